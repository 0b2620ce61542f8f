// The shooting range's levels: a walled lane with boards sliding to and fro across it and a few reward
// crates.

#include <string>

#include "combat/back_to_menu_button.h"
#include "combat/moving_obj.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/widgets.h"
#include "scenes/offline_level.h"
#include "scenes/offline_level_parts.h"
#include "scenes/ui_builder.h"
#include "shell/scene_names.h"

namespace offline_level {

namespace {

constexpr float RANGE_SIZE = 40.0f;
constexpr float RANGE_WALL_HEIGHT = 3.0f;
constexpr float LANE_HALF_WIDTH = 8.0f;  // the targets slide between x = -8 and x = 8
constexpr float FIRST_TARGET_Z = 5.0f;
constexpr float TARGET_SPACING = 5.0f;
constexpr float TARGET_SPEED = 0.05f;  // metres per 1/60 s: 3 m/s
constexpr float SPEED_STEP = 0.02f;    // each later level's targets are faster
constexpr int FIRST_LEVEL_TARGETS = 2;
const Vector3 RANGE_START(0.0f, 0.1f, -15.0f);

Ref<Transform> EndPoint(const std::string& name, const Vector3& at) {
    Ref<GameObject> point = ui_builder::MakeObject(name);
    point->GetTransform().SetPosition(at);
    return Ref<Transform>(&point->GetTransform());
}

int LevelIndex(const std::string& name) {
    for (int k = 0; k < static_cast<int>(std::size(SceneNames::SHOOTING_RANGES)); ++k) {
        if (name == SceneNames::SHOOTING_RANGES[k]) return k;
    }
    return 0;
}

}  // namespace

void BuildShootingRange(const std::string& name) {
    const int level = LevelIndex(name);
    CommonParts parts = AddCommonParts(name, {RANGE_START}, false);
    AddWalledFloor(RANGE_SIZE, RANGE_WALL_HEIGHT);
    for (int i = 0; i < FIRST_LEVEL_TARGETS + level; ++i) {
        const float z = FIRST_TARGET_Z + TARGET_SPACING * static_cast<float>(i);
        // Every other board starts at the far end, heading back first.
        const float x = i % 2 == 0 ? -LANE_HALF_WIDTH : LANE_HALF_WIDTH;
        Ref<GameObject> target =
            ObjectTemplate(RANGE_TARGET).Instantiate(Vector3(x, 0.0f, z), IdentityRotation());
        target->SetName(std::string(RANGE_TARGET) + std::to_string(i + 1));
        auto* slide = target->AddComponent<MovingObj>();
        slide->pointA = EndPoint("PointA" + std::to_string(i + 1), Vector3(-LANE_HALF_WIDTH, 0.0f, z));
        slide->pointB = EndPoint("PointB" + std::to_string(i + 1), Vector3(LANE_HALF_WIDTH, 0.0f, z));
        slide->speed = TARGET_SPEED + SPEED_STEP * static_cast<float>(level);
    }
    for (float x : {-4.0f, 4.0f})
        ObjectTemplate(CRATE).Instantiate(Vector3(x, 0.0f, -8.0f), IdentityRotation());
    // Back to the chooser, outside the in-match menu too.
    Ref<GameObject> back = ui_builder::MakeObject(RANGE_BACK_BUTTON, &parts.rig->GetTransform());
    back->AddComponent<TouchButton>();
    back->AddComponent<Image>();
    back->AddComponent<BackToMenuButton>();
}

}  // namespace offline_level
