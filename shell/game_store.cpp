/*
 * Hands the secure preferences their password and salt, each looked up in the environment on every
 * call and otherwise taken from the shipped constants.
 */
#include "shell/game_store.h"

#include <cstdlib>

#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"

namespace {
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the fallback applies.
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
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
