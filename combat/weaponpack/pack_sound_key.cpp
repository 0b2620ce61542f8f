/*
 * Opens the preference store, then answers from the stored sound flag, or from the caller's value
 * when none is stored.
 */
#include "combat/weaponpack/pack_sound_key.h"

#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace PackSoundKey {

bool SoundOn(bool current) {
    GameStore::Init();
    if (!SecurePrefs::HasKey(ConstanteMoje::soundKey)) return current;
    return SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1;
}

}  // namespace PackSoundKey
