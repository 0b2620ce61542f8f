#pragma once
// The local axis a weapon preview turns about when dragged.

#include <cstddef>
#include <iterator>

enum class WeaponRotationType { X_ROTATED_WEAPON = 0, Y_ROTATED_WEAPON = 1, Z_ROTATED_WEAPON = 2, Count };

constexpr const char* WEAPON_ROTATION_TYPE_NAMES[] = {"X_ROTATED_WEAPON", "Y_ROTATED_WEAPON",
                                                      "Z_ROTATED_WEAPON"};
static_assert(std::size(WEAPON_ROTATION_TYPE_NAMES) == static_cast<size_t>(WeaponRotationType::Count));
