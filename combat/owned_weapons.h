#pragma once
// Which of the 16 weapon numbers the player owns: weapons 1 and 8 always, any other when the shop (or the
// wheel of fortune) stored "Weapon"+k as 1.

namespace OwnedWeapons {

inline constexpr int WEAPONS = 16;
inline constexpr int FREE[] = {1, 8};

bool IsOwned(int k);

}  // namespace OwnedWeapons
