#pragma once
// The framework's physics layers, by what the level puts on them.

namespace hx_Layer {
inline constexpr int IGNORE_RAYCAST = 2;
inline constexpr int WATER = 4;
inline constexpr int MOVABLE_OBJECT = 21;
inline constexpr int RAGDOLL = 22;
inline constexpr int REMOTE_PLAYER = 23;
inline constexpr int IGNORE_BULLETS = 24;
inline constexpr int BUILDINGS = 25;  // houses and walls: an optic's scoped view leaves them out
inline constexpr int PICKUP = 26;
inline constexpr int TRIGGER = 27;
inline constexpr int DEBRIS = 29;  // what breaks off and falls (shells, dropped items): cleared between games
inline constexpr int LOCAL_PLAYER = 30;
}  // namespace hx_Layer
