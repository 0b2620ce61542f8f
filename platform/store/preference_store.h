#pragma once
// One device's encrypted profile, kept in one file. Reads and writes work on memory; nothing reaches
// the file until Save(), which replaces it atomically, so a new store over the same file (a restart)
// sees saved data only. A file that cannot be opened is moved aside and logged; the store starts empty.
// Every operation before Initialise logs an error and does nothing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/preference_values.h"
#include "platform/store/profile_cipher.h"
#include "platform/store/profile_file.h"

class PreferenceStore {
public:
    // `operations` (the file system calls of its file) must outlive the store.
    explicit PreferenceStore(std::filesystem::path profilePath,
                             const FileOperations& operations = FileOperations::System());

    // Derives the key and, on the first call, loads the file. Again with the same values: nothing
    // changes. With other values: the key changes (a warning), memory is kept and the next save
    // rewrites the whole profile under the new key.
    void Initialise(std::string_view password, std::string_view salt);
    bool IsInitialised() const { return cipher.has_value(); }

    bool HasKey(std::string_view key) const;
    // A missing key or a value that does not parse as the type asked for reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes every pending change. On failure the old file stays and the changes stay pending.
    void Save();

    bool HasPendingChanges() const { return values.HasPendingChanges(); }
    std::size_t KeyCount() const { return values.Count(); }
    const std::filesystem::path& Path() const { return file.Path(); }

private:
    bool CheckInitialised(std::string_view operation, std::string_view key) const;

    ProfileFile file;
    PreferenceValues values;
    std::optional<ProfileCipher> cipher;  // set by the first Initialise
};
