/*
 * Settles the password and salt of the encrypted preferences and puts a lazy open in front of the
 * reads. HasKey, GetInt and GetFloat each pass through EnsureOpen, so their callers need no
 * earlier Init.
 */
#include "shell/game_store.h"

#include <cstdlib>

#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"

namespace {
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so it gives the fallback.
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}
// Opens the store unless it is open already (the same key again would only be derived for nothing).
void EnsureOpen() {
    const PreferenceStore* store = DevicePiece<PreferenceStore>();
    if (store == nullptr || !store->IsInitialised()) GameStore::Init();
}
}  // namespace

void GameStore::Init() {
    SecurePrefs::Init(Password(), Salt());
}

std::string GameStore::Password() {
    return Setting("ZELMO_STORE_PASSWORD", ConstanteMoje::zplayKey1);
}

std::string GameStore::Salt() {
    return Setting("ZELMO_STORE_SALT", ConstanteMoje::zplayKey2);
}

bool GameStore::HasKey(std::string_view key) {
    EnsureOpen();
    return SecurePrefs::HasKey(key);
}

int GameStore::GetInt(std::string_view key, int fallback) {
    EnsureOpen();
    return SecurePrefs::GetInt(key, fallback);
}

float GameStore::GetFloat(std::string_view key, float fallback) {
    EnsureOpen();
    return SecurePrefs::GetFloat(key, fallback);
}

bool GameStore::SoundOn() {
    // The key test comes first: a missing key gives true without a read, a stored 0 or 2 gives
    // false.
    return !HasKey(ConstanteMoje::soundKey) || GetInt(ConstanteMoje::soundKey) == 1;
}
