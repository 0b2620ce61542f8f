// The player's look: the gyroscope look and its pitch limits, the stored touch sensitivities, and the look
// helpers (MouseLook1, the scope camera's zoom, the head-look feeder).

#include <gtest/gtest.h>

#include <optional>

#include "combat/cursor_hit.h"
#include "combat/gyro_camera.h"
#include "combat/mouse_look1.h"
#include "combat/scope_camera_zoom.h"
#include "combat/touch_look_input.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/input.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/store/secure_prefs.h"
#include "tests/combat/hud_fixture.h"

namespace {

// Drives the look components frame by frame through a simulated input rig and gyroscope, then
// reads back the rotation, sensitivity or zoom they arrive at. The two table tests call the pure
// angle functions directly; the others build objects in the current world, feed axes, buttons or
// rotation rates, and step. Order matters in the fixture tests: stored settings, the game manager,
// gyroscope presence and the rig are put in place before MakePlayer, because the player's
// components take their mode and sensitivities from them as they start. The fixture's pointers
// refer to the last player made.
class LookTest : public HudTest {
protected:
    // A player with the game's camera and touch look under the rig.
    void MakePlayer() {
        // Components wake when construction ends, so the touch look and the camera find the
        // complete player, with its event handler, when they start.
        World::Current().BeginConstruction();
        Ref<GameObject> root = GameObject::Create("Player");
        player = root->AddComponent<hx_FPPlayerEventHandler>();
        input = root->AddComponent<TouchLookInput>();
        Camera& camera = MakeMainCamera(&root->GetTransform());
        view = camera.GetGameObject().AddComponent<GyroCamera>();
        World::Current().EndConstruction();
        Step(2);
    }

    // Owned by the world, not by the fixture. They stay null until MakePlayer runs, and a test
    // that calls NewDevice must call MakePlayer again before using them.
    hx_FPPlayerEventHandler* player = nullptr;
    TouchLookInput* input = nullptr;
    GyroCamera* view = nullptr;
};

}  // namespace

// Pitch comes in as 0 to 360 degrees, so values above 180 stand for negative ones. With limits of
// 60, 290 means -70 and is held at -60, which is returned as 300, while 330 means -30 and passes.
TEST(LimitPitch, HoldsThePitchWithinItsUpAndDownLimits) {
    struct Case {
        float pitch, up, down, limited;
    };
    const Case cases[] = {
        // The default 100 degrees change no pitch a camera reaches.
        {0, 100, 100, 0},
        {89, 100, 100, 89},
        {271, 100, 100, 271},
        {359, 100, 100, 359},
        // 60 up and down.
        {30, 60, 60, 30},
        {75, 60, 60, 60},
        {290, 60, 60, 300},
        {330, 60, 60, 330},
        {180, 60, 60, 180},  // straight behind: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GyroCamera::LimitPitch(c.pitch, c.up, c.down), c.limited) << c.pitch << " " << c.up;
    }
}

// One turn is added or taken off before clamping: -370 becomes -10, and -725 becomes -365, which
// fits within -400 to 400. Exactly -360 is not wrapped, or it would give 0 instead of the limit
// -60.
TEST(ClampAngle, WrapsOnceAroundThenClamps) {
    struct Case {
        float angle, min, max, clamped;
    };
    const Case cases[] = {
        {10, -60, 60, 10},  {-70, -60, 60, -60},  {70, -60, 60, 60},     {-370, -60, 60, -10},
        {370, -60, 60, 10}, {-360, -60, 60, -60}, {720, -360, 360, 360}, {-725, -400, 400, -365},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MouseLook1::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
    }
}

TEST_F(LookTest, TheStoredSensitivitiesAreTimesTenWithDefaultsFourAndTwo) {
    struct Case {
        std::optional<float> unzoomed, zoomed;  // stored on the settings screen's 0-to-1 scale
        float lookUnzoomed, lookZoomed;
    };
    // A stored zero counts as a value: 0.0 gives a sensitivity of 0, and only a missing key falls
    // back to the default.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 4, 2},
        {0.4f, 0.2f, 4, 2},
        {1.0f, 0.05f, 10, 0.5f},
        {0.0f, std::nullopt, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookUnzoomed);
        // Each case needs an empty store. The last one expects the zoomed default of 2 although
        // the case before it stored 0.05.
        NewDevice();
        if (c.unzoomed) SecurePrefs::SetFloat("unzoomedTouchValue", *c.unzoomed);
        if (c.zoomed) SecurePrefs::SetFloat("zoomedTouchValue", *c.zoomed);
        MakeRig();
        MakePlayer();
        EXPECT_FLOAT_EQ(input->MouseLookSensitivity.x, c.lookUnzoomed);
        EXPECT_FLOAT_EQ(input->MouseLookSensitivity.y, c.lookUnzoomed);
        // Holding "Zoom" looks with the zoomed one and starts the Zoom activity; letting go goes back.
        rig->PressButton("Zoom");
        Step(2);
        EXPECT_FLOAT_EQ(input->MouseLookSensitivity.x, c.lookZoomed);
        EXPECT_TRUE(player->Zoom.Active());
        rig->ReleaseButton("Zoom");
        Step(2);
        EXPECT_FLOAT_EQ(input->MouseLookSensitivity.x, c.lookUnzoomed);
        EXPECT_FALSE(player->Zoom.Active());
    }
}

TEST_F(LookTest, WithoutARigTheSensitivitiesAreNotReadAndTheLineSaysWhy) {
    // If this were read it would give 9, so finding the default afterwards shows that the stored
    // value was passed over.
    SecurePrefs::SetFloat("unzoomedTouchValue", 0.9f);
    MakePlayer();
    EXPECT_TRUE(Log().Contains("InputRig is null"));
    EXPECT_FLOAT_EQ(input->unzoomedSensitivity, TouchLookInput::UNZOOMED_DEFAULT);
}

TEST_F(LookTest, TheGyroscopeSettingWithoutAGyroscopeLeavesTouchLookInCharge) {
    struct Case {
        const char* name;
        bool present, setting, gyroLook;
    };
    for (const Case& c : {Case{"on, present", true, true, true}, Case{"on, absent", false, true, false},
                          Case{"off, present", true, false, false}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        SecurePrefs::SetInt("gyroButtonOnOff", c.setting ? 1 : 0);  // the game manager reads it as it starts
        MakeGameManager();
        Step();
        // Set before the player exists, because the camera settles on gyroscope or touch look
        // while MakePlayer steps.
        Input::gyro().SetPresent(c.present);
        MakeRig();
        MakePlayer();
        EXPECT_EQ(view->gyroAction, c.gyroLook);
        EXPECT_EQ(Input::gyro().Enabled(), c.gyroLook);

        // A swipe turns the view only under touch look; the device's turn only under gyroscope look.
        const float yaw = player->Rotation.Get().y;
        rig->SetAxis("Mouse X", 2.0f);
        Step();
        // The axis goes back to zero so that the swipe cannot add to the yaw measured for the
        // gyroscope below.
        rig->SetAxis("Mouse X", 0.0f);
        Step();
        EXPECT_EQ(player->Rotation.Get().y != yaw, !c.gyroLook);
        const float before = player->Rotation.Get().y;
        Input::gyro().FeedRotationRate(Vector3(0.0f, -0.6f, 0.0f));  // turning right
        Step(30);
        Input::gyro().FeedRotationRate(Vector3(0.0f));
        EXPECT_EQ(player->Rotation.Get().y != before, c.gyroLook);
    }
}

TEST_F(LookTest, GyroscopeLookKeepsThePitchWithinItsLimits) {
    SecurePrefs::SetInt("gyroButtonOnOff", 1);
    MakeGameManager();
    Step();
    Input::gyro().SetPresent(true);
    MakeRig();
    MakePlayer();
    ASSERT_TRUE(view->gyroAction);
    // Lowered from the default 100 so that a limit is reached within the tilt.
    view->maxPitchUpAngle = 60.0f;
    view->maxPitchDownAngle = 60.0f;
    Input::gyro().FeedRotationRate(Vector3(-0.5f, 0.0f, 0.0f));  // tilting forward: looking down
    Step(120);
    EXPECT_NEAR(view->Pitch(), 60.0f, 1.5f);
    Input::gyro().FeedRotationRate(Vector3(0.5f, 0.0f, 0.0f));
    // Twice as many steps as the first tilt, because the view has to travel from 60 to -60, 120
    // degrees instead of 60. Pitch() is signed, positive when looking down.
    Step(240);
    EXPECT_NEAR(view->Pitch(), -60.0f, 1.5f);
    // No turn while time stands still.
    Time::SetTimeScale(0.0f);
    const Vector2 held = player->Rotation.Get();
    Input::gyro().FeedRotationRate(Vector3(0.0f, 1.0f, 0.0f));
    Step(10);
    EXPECT_EQ(player->Rotation.Get(), held);
}

TEST_F(LookTest, MouseLookTurnsByTheAxesOnlyWithACameraAndTheCursorLocked) {
    MakeRig();
    World::Current().BeginConstruction();
    auto* look = GameObject::Create("Turret")->AddComponent<MouseLook1>();
    World::Current().EndConstruction();
    rig->SetAxis("Mouse X", 1.0f);
    rig->SetAxis("Mouse Y", 0.5f);
    Step(3);
    // No camera: nothing turns, and one line says so.
    EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
    // Three frames ran without a camera, so a count of one shows that the line is not repeated
    // every frame.
    EXPECT_EQ(Log().Count("no camera tagged MainCamera"), 1);

    Camera& camera = MakeMainCamera();
    camera.fieldOfView = 60.0f;
    look->offsetX = 4.0f;
    Step();
    // 4 + 1 x 15 / 30 x 60 = 34; 0.5 x 15 / 30 x 60 = 15.
    EXPECT_FLOAT_EQ(look->rotationX, 34.0f);
    EXPECT_FLOAT_EQ(look->rotationY, 15.0f);
    // The offset is used up by the frame that applies it; left at 4, it would be added again on
    // the next step.
    EXPECT_FLOAT_EQ(look->offsetX, 0.0f);
    Step();
    // Another 30 would make 64. The vertical angle goes from 15 to 30 in the same step, which is
    // the value the unlocked cursor must leave alone.
    EXPECT_FLOAT_EQ(look->rotationX, 60.0f) << "clamped to maximumX";

    rig->cursorLock = InputRig::CursorLock::None;
    Step();
    EXPECT_FLOAT_EQ(look->rotationY, 30.0f) << "the cursor lock None holds it still";

    // One axis alone, with its divisor 60.
    rig->cursorLock = InputRig::CursorLock::Locked;
    look->axes = MouseLook1::RotationAxes::MouseY;
    look->rotationY = 0.0f;
    Step();
    // 0.5 x 15 / 60 x 60 = 7.5. The horizontal axis is still held at 1, so the unchanged 60 below
    // shows that this mode ignores it.
    EXPECT_FLOAT_EQ(look->rotationY, 7.5f);
    EXPECT_FLOAT_EQ(look->rotationX, 60.0f);
}

TEST_F(LookTest, TheScopeCameraShowsLastFramesZoomAndZoomOutWinsWhenBothAreHeld) {
    MakeRig();
    World::Current().BeginConstruction();
    Ref<GameObject> object = GameObject::Create("ScopeCamera");
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 10.0f;
    auto* scoped = object->AddComponent<ScopeCameraZoom>();
    World::Current().EndConstruction();
    Step();
    // The zoom starts from the camera's own field of view, even though 10 lies below minZoom.
    EXPECT_FLOAT_EQ(scoped->zoom, 10.0f);
    rig->PressButton("ZoomIn");
    rig->PressButton("ZoomOut");
    Step(2);
    // A larger field of view is a wider picture, so the rise shows ZoomOut acting while ZoomIn is
    // held too.
    EXPECT_GT(scoped->zoom, 10.0f) << "towards minZoom (20)";
    EXPECT_LT(camera->fieldOfView, scoped->zoom) << "the camera shows the frame before";
}

TEST_F(LookTest, TheHeadLookTargetFollowsTheCursorObject) {
    World::Current().BeginConstruction();
    auto* head = GameObject::Create("Soldier")->AddComponent<HeadLookController>();
    Ref<GameObject> cursor = GameObject::Create("Cursor");
    cursor->AddComponent<CursorHit>()->headLookVehicle = Ref<HeadLookController>(head);
    World::Current().EndConstruction();
    // Moved only after both components woke, so the target must come from a frame's update and not
    // from the start.
    cursor->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    Step();
    EXPECT_EQ(head->target, Vector3(1.0f, 2.0f, 3.0f));
}
