#pragma once
// What every single-player level holds, shared by the maps' and the range's builders: the static box
// geometry the navigation mesh is cut from, the player with its spawn points, the touch rig with the HUD,
// and the score manager with its labels and finish screen.

#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/game_object.h"

class InputRig;
class Transform;

namespace offline_level {

// A static box: floor, wall or cover.
void AddBox(const std::string& name, const Vector3& center, const Vector3& size);
// The floor, `size` metres square, walled round to `wallHeight`.
void AddWalledFloor(float size, float wallHeight);

// The level's common objects: the player at one of `starts` (each a spawn point), the rig with the HUD and
// the vehicles' button, the score manager (single-player on maps, off in the range) and its finish
// screen, whose play-again button reloads `scene`.
struct CommonParts {
    Ref<GameObject> player;
    Ref<GameObject> rig;
};
CommonParts AddCommonParts(const std::string& scene, const std::vector<Vector3>& starts, bool singlePlayer);

}  // namespace offline_level
