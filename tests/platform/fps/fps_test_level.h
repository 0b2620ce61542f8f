#pragma once
// A small level to play the first-person framework in, as object templates: a floor, four walls, a spawn
// point per team, a pickup, a moving platform, a target dummy and a local player with the rig,
// controller, camera and handlers. Build puts it into the current device; the tests (FpsLevelTest) and the
// benchmarks use it.
//
//   top view (x right, z up), floor 40 x 40 with its top at y = 0:
//     wall North at z = 10 (face at 9.5), South at z = -10, East at x = 10, West at x = -10
//     SpawnRed (-5, 0.1, -5) tag "Red", SpawnBlue (5, 0.1, -5) tag "Blue", Pickup (0, 0.5, 5)
//     MovingPlatform 3 x 0.5 x 3, top at y = 1.25, travelling from (-6, 1, 6) to (-6, 1, 0)

#include <memory>
#include <string>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/touch/input_rig.h"

namespace fps_test_level {

inline constexpr const char* FLOOR = "Floor";
inline constexpr const char* WALL = "Wall";
inline constexpr const char* SPAWN_POINT = "SpawnPoint";
inline constexpr const char* PICKUP = "Pickup";
inline constexpr const char* MOVING_PLATFORM = "MovingPlatform";
inline constexpr const char* LOCAL_PLAYER = "LocalPlayer";
inline constexpr const char* RIG = "InputRig";

inline constexpr float WALL_NORTH_FACE = 9.5f;
inline constexpr float PLAYER_RADIUS = 0.5f;
inline constexpr float PLAYER_HEIGHT = 2.0f;
// Where a standing player's transform (at its feet) is above the ground it stands on: the skin width.
inline constexpr float STANDING_HEIGHT = 0.08f;

inline constexpr const char* TARGET_DUMMY = "TargetDummy";
inline constexpr const char* BULLET = "Bullet";
inline constexpr const char* MEDKIT = "Medkit";  // the item the level's pickup gives
inline constexpr float BULLET_DAMAGE = 10.0f;
inline constexpr int PISTOL_CLIP = 12;
inline constexpr float PISTOL_FIRE_RATE = 0.25f;  // seconds between shots
inline constexpr float DUMMY_HEALTH = 30.0f;
inline constexpr float PLAYER_HEALTH = 100.0f;
inline constexpr float RESPAWN_TIME = 3.0f;  // seconds from a player's death to its respawn
// On the floor, as an editor places them: the clearance test must not count the floor under the spot.
inline const Vector3 RED_SPAWN{-5.0f, 0.0f, -5.0f};
inline const Vector3 BLUE_SPAWN{5.0f, 0.0f, -5.0f};

void AddTemplates(TemplateRegistry& templates);
// Settings of a device that can build the level: named `name`, with the level's templates.
DeviceSettings Settings(const char* name);

// What Build placed.
struct Level {
    InputRig* rig = nullptr;
    Ref<GameObject> platform;
    Ref<GameObject> pickup;
};
// The level in the current device; with `withPlayer`, a local player standing at the origin facing north.
Level Build(bool withPlayer, hx_FPPlayerEventHandler** player);
// A local player from the template at `position`, facing north.
hx_FPPlayerEventHandler* SpawnPlayer(const Vector3& position);

}  // namespace fps_test_level
