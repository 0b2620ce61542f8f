#include "fps_test_level.h"

#include <cmath>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"

namespace fps_test_level {

namespace {

constexpr int LOCAL_PLAYER_LAYER = 30;

void BuildLocalPlayer(GameObject& root) {
    root.SetTag("Player");
    root.SetLayer(LOCAL_PLAYER_LAYER);
    root.AddComponent<hx_FPPlayerEventHandler>();
    CharacterController* capsule = root.AddComponent<CharacterController>();
    capsule->SetHeight(PLAYER_HEIGHT);
    capsule->SetRadius(PLAYER_RADIUS);
    hx_FPController* controller = root.AddComponent<hx_FPController>();
    controller->normalHeight = PLAYER_HEIGHT;
    root.AddComponent<hx_FPInputMobile>();
    root.AddComponent<hx_SimpleHUD>();
    root.AddComponent<hx_FPBodyAnimator>();

    Ref<GameObject> body = GameObject::Create("Body");
    body->GetTransform().SetParent(&root.GetTransform(), false);
    body->AddComponent<Animator>();

    Ref<GameObject> eye = GameObject::Create("FPSCamera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->GetTransform().SetParent(&root.GetTransform(), false);
    eye->GetTransform().localPosition = Vector3(0.0f, 0.8f, 0.0f);
    eye->AddComponent<Camera>();
    eye->AddComponent<hx_FPCamera>();
    eye->AddComponent<hx_SimpleCrosshair>();
}

}  // namespace

void AddTemplates(TemplateRegistry& templates) {
    templates.Add(FLOOR,
                  [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f)); });
    templates.Add(WALL, [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 1.0f)); });
    templates.Add(SPAWN_POINT, [](GameObject&) {});
    templates.Add(PICKUP, [](GameObject& root) {
        SphereCollider* trigger = root.AddComponent<SphereCollider>(0.5f);
        trigger->SetTrigger(true);
    });
    templates.Add(MOVING_PLATFORM, [](GameObject& root) {
        root.AddComponent<BoxCollider>(Vector3(3.0f, 0.5f, 3.0f));
        hx_MovingPlatform* moving = root.AddComponent<hx_MovingPlatform>();
        moving->waypoints = {Vector3(-6.0f, 1.0f, 6.0f), Vector3(-6.0f, 1.0f, 0.0f)};
        moving->speed = 1.0f;
        moving->startMode = hx_MovingPlatform::StartMode::OnPlayerEnter;
    });
    templates.Add(LOCAL_PLAYER, BuildLocalPlayer);
    templates.Add(RIG, [](GameObject& root) { root.AddComponent<InputRig>(); });
}

}  // namespace fps_test_level

namespace {

DeviceSettings LevelSettings(const std::shared_ptr<TemplateRegistry>& templates) {
    DeviceSettings s;
    s.name = "fps-level";
    s.templates = templates;
    return s;
}

std::shared_ptr<TemplateRegistry> LevelTemplates() {
    auto templates = std::make_shared<TemplateRegistry>();
    fps_test_level::AddTemplates(*templates);
    return templates;
}

Ref<GameObject> Place(const char* name, const Vector3& at) {
    return ObjectTemplate(name).Instantiate(at, IdentityRotation());
}

void PlaceWall(const Vector3& at, const Vector3& size) {
    Ref<GameObject> wall = Place(fps_test_level::WALL, at);
    wall->GetComponent<BoxCollider>()->SetSize(size);
}

}  // namespace

FpsLevelTest::FpsLevelTest() : templates(LevelTemplates()), device(LevelSettings(templates)), scope(device) {
    using namespace fps_test_level;
    Place(FLOOR, Vector3(0.0f, -0.5f, 0.0f));
    PlaceWall(Vector3(0.0f, 2.0f, 10.0f), Vector3(20.0f, 4.0f, 1.0f));
    PlaceWall(Vector3(0.0f, 2.0f, -10.0f), Vector3(20.0f, 4.0f, 1.0f));
    PlaceWall(Vector3(10.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 20.0f));
    PlaceWall(Vector3(-10.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 20.0f));
    Place(SPAWN_POINT, Vector3(-5.0f, 0.0f, -5.0f))->SetTag("Red");
    Place(SPAWN_POINT, Vector3(5.0f, 0.0f, -5.0f))->SetTag("Blue");
    Place(PICKUP, Vector3(0.0f, 0.5f, 5.0f));
    platform = Place(MOVING_PLATFORM, Vector3(-6.0f, 1.0f, 6.0f));
    rig = Place(RIG, Vector3(0.0f))->GetComponent<InputRig>();
    player = SpawnPlayer(Vector3(0.0f, STANDING_HEIGHT, 0.0f));
    Run(2);
}

hx_FPPlayerEventHandler* FpsLevelTest::SpawnPlayer(const Vector3& position) {
    return Place(fps_test_level::LOCAL_PLAYER, position)->GetComponent<hx_FPPlayerEventHandler>();
}

void FpsLevelTest::Run(int frames) {
    for (int i = 0; i < frames; ++i) device.Step();
}

void FpsLevelTest::RunSeconds(float seconds) {
    Run(static_cast<int>(std::lround(seconds * 60.0f)));
}
