/*
 * Keeps preferences in memory and stores them as one sealed document. Initialise derives the key
 * and loads the file; until then the other operations log an error and do nothing or return the
 * fallback. Whether cipher holds a value is what marks the store as initialised.
 */
#include "platform/store/preference_store.h"

#include <utility>

#include "platform/core/log.h"

namespace {
constexpr const char* OWNER = "PreferenceStore";
}

PreferenceStore::PreferenceStore(std::filesystem::path profilePath, const FileOperations& operations)
    : file(std::move(profilePath), OWNER, operations), values(OWNER) {}

void PreferenceStore::Initialise(std::string_view password, std::string_view salt) {
    const ProfileCipher::Key key = ProfileCipher::DeriveKey(password, salt);
    if (cipher) {
        // The same password and salt change nothing: the file is not read again and unsaved
        // changes stay.
        if (cipher->HasKey(key)) return;
        Debug::LogWarning(std::string(OWNER) + ": initialised again with another password and salt for '" +
                          file.Path().string() + "'; the next save uses the new key");
        // The values in memory are kept and only the key changes.
        cipher->SetKey(key);
        values.MarkPending();  // the file on disk is still under the old key
        return;
    }
    // The cipher has to exist before the load, because the callback opens the bytes with it.
    cipher.emplace(key);
    const std::string fileName = file.Path().string();
    file.Load([this, &fileName](std::string_view bytes) {
        const ProfileCipher::Opened opened = cipher->Open(bytes);
        // Bytes that do not open are reported before LoadJson, so they do not reach the values.
        if (!opened.ok) return opened.problem;
        return values.LoadJson(opened.document, fileName);
    });
}

bool PreferenceStore::CheckInitialised(std::string_view operation, std::string_view key) const {
    if (cipher) return true;
    std::string line = std::string(OWNER) + ": " + std::string(operation);
    // Save passes an empty key and is logged as "Save called before Initialise"; GetInt of "gold"
    // is logged as "GetInt('gold') called before Initialise".
    if (!key.empty()) line += "('" + std::string(key) + "')";
    Debug::LogError(line + " called before Initialise; ignored");
    return false;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return CheckInitialised("HasKey", key) && values.Has(key);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return CheckInitialised("GetInt", key) ? values.GetInt(key, fallback) : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return CheckInitialised("GetFloat", key) ? values.GetFloat(key, fallback) : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    return CheckInitialised("GetString", key) ? values.GetString(key, std::move(fallback)) : fallback;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (CheckInitialised("SetInt", key)) values.SetInt(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (CheckInitialised("SetFloat", key)) values.SetFloat(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (CheckInitialised("SetString", key)) values.SetString(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (CheckInitialised("DeleteKey", key)) values.Delete(key);
}

void PreferenceStore::Save() {
    // The check comes first because the next line dereferences cipher, which is empty before
    // Initialise.
    if (!CheckInitialised("Save", {}) || !values.HasPendingChanges()) return;
    // The changes stay pending unless the write succeeds, so a later Save tries again.
    if (file.WriteAtomically(cipher->Seal(values.ToJson()))) values.MarkSaved();
}
