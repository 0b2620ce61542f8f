/*
 * Builds what the level shows before the own player exists, together with the way out of the match
 * and a remote soldier's name tag. The score manager, touch rig and minimap circle are made
 * switched off, then handed by reference to the waiting camera's spawn wait. Builders that need
 * the score manager or the rig later look them up by name with FindLevelObject, so
 * AddSpawnWaitAndExit has to run before them.
 */
#include "scenes/match_level_collide.h"

#include "match/exit_button.h"
#include "match/hx_mp_player_collision_manager.h"
#include "match/hx_name_tag.h"
#include "match/spawning_time.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mini_map.h"
#include "platform/ui/widgets.h"
#include "scenes/match_scenes.h"
#include "scenes/score_labels.h"
#include "scenes/ui_builder.h"
#include "shell/score_manager.h"

namespace match_scenes {

namespace {

constexpr float BODY_HEIGHT = 1.0f;               // the renderer's point, mid-body
constexpr float HEAD_HEIGHT = 2.0f;               // the tag's point; its label floats above it
const Vector3 WAITING_VIEW{0.0f, 25.0f, -30.0f};  // over the level, looking on from one end

Ref<GameObject> Inactive(const char* name, Transform* parent = nullptr) {
    // The object is switched off before the caller adds any component to it, so nothing is ever
    // added to it while it is active.
    Ref<GameObject> object = ui_builder::MakeObject(name, parent);
    object->SetActive(false);
    return object;
}

// The score manager of the match: XP, coins, the two team scores and the clock, shown from the spawn on.
Ref<GameObject> AddScoreManager() {
    Ref<GameObject> object = Inactive(SCORE_MANAGER);
    ScoreManager& manager = score_labels::AddScoreManager(*object);
    manager.isMultiPlayer = true;
    // The clock text hangs under the manager, so it stays hidden until the manager is switched on.
    manager.timeText = ui_builder::MakeText("TimeText", &object->GetTransform(), "");
    return object;
}

void AddExitButton() {
    Ref<GameObject> canvas = ui_builder::MakeObject("ExitCanvas");
    canvas->AddComponent<Canvas>();
    Button* button = ui_builder::MakeButton("ExitButton", &canvas->GetTransform(), "Exit");
    auto* exit = button->GetGameObject().AddComponent<ExitButton>();
    // The listener holds a plain pointer to the ExitButton, which sits on the button's own object,
    // so the two share one lifetime.
    EditorListeners::Keep(button->GetGameObject(), button->onClick.Add(exit, &ExitButton::Exit));
}

}  // namespace

void AddSpawnWaitAndExit() {
    Ref<GameObject> rig = Inactive(TOUCH_RIG);
    rig->AddComponent<InputRig>();
    Ref<GameObject> scoreManager = AddScoreManager();
    Ref<GameObject> circle = Inactive("MiniMapCircle");
    circle->AddComponent<MiniMap>();

    Ref<GameObject> waiting = ui_builder::MakeObject("WaitingCamera");
    waiting->GetTransform().SetPosition(WAITING_VIEW);
    // The negated position is the direction to the origin: from (0, 25, -30) the camera looks
    // along (0, -25, 30), about 40 degrees downwards.
    waiting->GetTransform().SetRotation(LookRotation(-WAITING_VIEW));
    waiting->AddComponent<Camera>();
    auto* wait = waiting->AddComponent<SpawningTime>();
    wait->scoreManager = scoreManager;
    wait->rig = rig;
    wait->miniMapCircle = circle;

    ui_builder::MakeObject("PlayerCollisionManager")->AddComponent<hx_MPPlayerCollisionManager>();
    AddExitButton();
}

Ref<GameObject> FindLevelObject(const char* name) {
    for (Transform* t : World::Current().FindObjectsOfType<Transform>(true)) {
        // Only roots count, so a child of the same name is passed over. With two roots of one
        // name, the first one met wins.
        if (t->Parent() == nullptr && t->GetGameObject().GetName() == name)
            return Ref<GameObject>(&t->GetGameObject());
    }
    return {};
}

void AddNameTag(GameObject& root) {
    Ref<GameObject> body = ui_builder::MakeObject("BodyMesh", &root.GetTransform());
    // Both heights are local to the root: with an unrotated, unscaled root at y = 3, the body
    // point lies at 4 and the tag at 5.
    body->GetTransform().localPosition = Vector3(0.0f, BODY_HEIGHT, 0.0f);
    body->AddComponent<Renderer>();
    Ref<GameObject> tag = ui_builder::MakeObject("NameTag", &root.GetTransform());
    tag->GetTransform().localPosition = Vector3(0.0f, HEAD_HEIGHT, 0.0f);
    tag->AddComponent<hx_NameTag>();
}

}  // namespace match_scenes
