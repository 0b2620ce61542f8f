/*
 * Opens the store, then reads whether sound is on.
 */
#include "combat/weaponpack/stored_sound.h"

#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace StoredSound {

bool On(bool unset) {
    GameStore::Init();
    // Tested first so that a missing entry is not taken for a stored off.
    if (!SecurePrefs::HasKey(ConstanteMoje::soundKey)) return unset;
    return SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1;
}

}  // namespace StoredSound
