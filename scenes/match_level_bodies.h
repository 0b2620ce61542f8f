#pragma once
// The match level's networked bodies as an editor would place them: a pushable crate, a moving platform
// with the switch that starts it, and a parked helicopter and jeep, each with a scene view of its own.

namespace match_level_bodies {

inline constexpr const char* CRATE = "MPCrate";
inline constexpr const char* LIFT = "MPLift";
inline constexpr const char* LIFT_SWITCH = "MPLiftSwitch";
// Scene view ids (below a player's block of 1000), the same on every peer.
inline constexpr int CRATE_VIEW = 101;
inline constexpr int LIFT_VIEW = 102;
inline constexpr int LIFT_SWITCH_VIEW = 103;
inline constexpr int HELICOPTER_VIEW = 104;
inline constexpr int JEEP_VIEW = 105;

// Adds them to the level being built.
void AddBodies();

}  // namespace match_level_bodies
