#pragma once
// The stored sound setting as the weapon pack reads it when a behaviour starts: the store is opened with the
// game's password and salt, 1 means on, any other stored value off, and an absent key keeps `current`.

namespace PackSoundKey {

bool SoundOn(bool current);

}  // namespace PackSoundKey
