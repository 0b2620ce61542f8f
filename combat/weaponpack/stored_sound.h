#pragma once
// The stored sound setting as the pack's behaviours read it when they start: the encrypted profile opened
// with the game's password and salt, then "soundKey": 1 means on, any other stored value off.

namespace StoredSound {

// The setting, or `unset` when nothing is stored.
bool On(bool unset);

}  // namespace StoredSound
