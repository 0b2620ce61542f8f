#pragma once
// A small level to play the first-person framework in, as object templates: a floor, four walls, a spawn
// point per team, a pickup, a moving platform and a local player with the rig, controller, camera and
// handlers. FpsLevelTest builds it in a device of its own and steps it.
//
//   top view (x right, z up), floor 40 x 40 with its top at y = 0:
//     wall North at z = 10 (face at 9.5), South at z = -10, East at x = 10, West at x = -10
//     SpawnRed (-5, 0, -5) tag "Red", SpawnBlue (5, 0, -5) tag "Blue", Pickup (0, 0.5, 5)
//     MovingPlatform 3 x 0.5 x 3, top at y = 1.25, travelling from (-6, 1, 6) to (-6, 1, 0)

#include <gtest/gtest.h>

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
// Where a standing player's transform is above the ground it stands on: half the capsule and the skin.
inline constexpr float STANDING_HEIGHT = PLAYER_HEIGHT / 2 + 0.08f;

void AddTemplates(TemplateRegistry& templates);

}  // namespace fps_test_level

// A device with the level built and a local player standing at the origin, facing +z (north).
class FpsLevelTest : public ::testing::Test {
protected:
    FpsLevelTest();

    World& world() { return device.GetWorld(); }
    // Steps whole frames of 1/60 s.
    void Run(int frames);
    void RunSeconds(float seconds);
    // Another player from the template, at `position`.
    hx_FPPlayerEventHandler* SpawnPlayer(const Vector3& position);

    std::shared_ptr<TemplateRegistry> templates;
    Device device;
    DeviceScope scope;
    InputRig* rig = nullptr;
    hx_FPPlayerEventHandler* player = nullptr;
    Ref<GameObject> platform;
};
