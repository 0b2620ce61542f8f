#pragma once
// The vehicles as an editor would keep them, as object templates a level places: a helicopter (rotors,
// fuel, burning health, its orbit camera and exit point) and a wheeled vehicle that blows apart; with
// their explosion, wreck and spark. Also a small level that holds one of each, the player with the
// use ray and its two cameras, a floor and the touch rig.

#include "platform/core/math_types.h"

class TemplateRegistry;

namespace VehicleTemplates {

inline constexpr const char* HELICOPTER = "Helicopter";
inline constexpr const char* JEEP = "Jeep";
inline constexpr const char* EXPLOSION = "VehicleExplosion";
inline constexpr const char* HELICOPTER_WRECK = "HelicopterWreck";
inline constexpr const char* ROTOR_SPARK = "RotorSpark";
inline constexpr const char* TEST_LEVEL = "VehicleTestLevel";

// Where the helicopter's pilot is held and put down, in the helicopter's own axes.
inline const Vector3 HELICOPTER_SEAT(0.0f, 1.0f, 0.0f);
inline const Vector3 HELICOPTER_EXIT(3.0f, -0.5f, 0.0f);
inline constexpr float HELICOPTER_EXIT_YAW = 90.0f;  // degrees the player faces on getting out
inline constexpr float HELICOPTER_MASS = 600.0f;     // kg
inline const Vector3 HELICOPTER_SIZE(2.0f, 2.0f, 6.0f);
inline const Vector3 JEEP_SIZE(2.0f, 1.2f, 4.0f);
inline const Vector3 JEEP_EXIT(-2.5f, -0.3f, 0.0f);
inline constexpr int WHEEL_COUNT = 4;

// In the test level: the player, looking along +z, and the two vehicles, each beyond its reach.
inline const Vector3 PLAYER_AT(0.0f, 0.0f, 0.0f);
inline const Vector3 HELICOPTER_AT(0.0f, 1.0f, 10.0f);
inline const Vector3 JEEP_AT(-10.0f, 0.6f, 10.0f);
inline constexpr float EYE_HEIGHT = 1.6f;  // m of the player's view above its feet

// Adds the templates; false when one of the names is taken already.
bool AddTemplates(TemplateRegistry& templates);
// Builds the test level in the current world; the templates must be in its registry.
void BuildTestLevel();

}  // namespace VehicleTemplates
