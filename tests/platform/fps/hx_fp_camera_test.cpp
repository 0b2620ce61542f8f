// The first-person camera: look input turns body and camera within the pitch limits, the Rotation value
// turns the view, what holds the view still, and the field of view.

#include "platform/fps/hx_fp_camera.h"

#include <gtest/gtest.h>

#include <limits>

#include "fps_level_fixture.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"

namespace {

// The helpers read the angles back from the transforms, yaw from the player's body and pitch from
// the camera below it, so a test can compare what is shown with what the Rotation value says.
class FPCameraTest : public FpsLevelTest {
protected:
    hx_FPCamera* Eye() { return player->GetComponentInChildren<hx_FPCamera>(); }
    float BodyYaw() { return EulerAngles(player->GetTransform().Rotation()).y; }
    // Euler angles can come back in the range 0 to 360, where a pitch of -15 reads as 345. Values
    // above 180 are brought down by 360 to compare with signed limits.
    float EyePitch() {
        const float p = EulerAngles(Eye()->GetTransform().localRotation).x;
        return p > 180.0f ? p - 360.0f : p;
    }
};

TEST_F(FPCameraTest, LookAxesTurnTheBodyByYawAndTheCameraByPitchWithinTheLimits) {
    struct Case {
        const char* name;
        Vector2 axes;  // rig "Mouse X", "Mouse Y" for one frame
        float pitch, yaw;
    };
    // With a sensitivity of 5, an axis of 40 asks for 200 degrees of pitch and is held at 90. Yaw
    // has no limit but wraps: -4 × 5 = -20 becomes 340.
    const Case cases[] = {
        {"right", {2.0f, 0.0f}, 0.0f, 10.0f},       // 2 × sensitivity 5
        {"up", {0.0f, 3.0f}, -15.0f, 0.0f},         // looking up is a negative pitch
        {"far down", {0.0f, -40.0f}, 90.0f, 0.0f},  // held at the down limit
        {"far up", {0.0f, 40.0f}, -90.0f, 0.0f},   {"left past north", {-4.0f, 0.0f}, 0.0f, 340.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turning accumulates, so each case has to start again from zero.
        player->Rotation.Set(Vector2(0.0f, 0.0f));
        rig->SetAxis("Mouse X", c.axes.x);
        rig->SetAxis("Mouse Y", c.axes.y);
        Run(1);
        rig->SetAxis("Mouse X", 0.0f);
        rig->SetAxis("Mouse Y", 0.0f);
        // A further frame with the axes at rest shows that the view stays where the single frame
        // of input left it.
        Run(1);
        EXPECT_NEAR(player->Rotation.Get().x, c.pitch, 1e-3f);
        EXPECT_NEAR(player->Rotation.Get().y, c.yaw, 1e-3f);
        EXPECT_NEAR(EyePitch(), c.pitch, 1e-2f);
        // Compares headings around the circle, so a body yaw just below 360 still matches an
        // expected 0.
        EXPECT_NEAR(Mathf::DeltaAngle(BodyYaw(), c.yaw), 0.0f, 1e-2f);
    }
}

TEST_F(FPCameraTest, SettingTheRotationValueTurnsTheViewAtOnce) {
    // Yaw wraps to 450 − 360 = 90. No frame runs before the checks, so the setter itself has to
    // turn both transforms.
    player->Rotation.Set(Vector2(30.0f, 450.0f));
    EXPECT_EQ(player->Rotation.Get(), Vector2(30.0f, 90.0f));
    EXPECT_NEAR(Mathf::DeltaAngle(BodyYaw(), 90.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(EyePitch(), 30.0f, 1e-2f);

    // One non-finite component refuses the whole value: the yaw of 0 is usable here, yet the yaw
    // stays at 90.
    player->Rotation.Set(Vector2(std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_EQ(player->Rotation.Get(), Vector2(30.0f, 90.0f));
}

TEST_F(FPCameraTest, FreezeNoGameplayInputAndDeathHoldTheView) {
    struct Case {
        const char* name;
        void (*hold)(hx_PlayerEventHandler&, bool);
    };
    const Case cases[] = {
        {"Freeze", [](hx_PlayerEventHandler& p, bool on) { p.SetState(hx_PlayerEventHandler::FREEZE, on); }},
        {"gameplay input off", [](hx_PlayerEventHandler& p, bool on) { p.InputAllowGameplay.Set(!on); }},
        {"dead", [](hx_PlayerEventHandler& p, bool on) { on ? p.Dead.Start() : p.Dead.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->Rotation.Set(Vector2(0.0f));
        c.hold(*player, true);
        rig->SetAxis("Mouse X", 3.0f);
        Run(3);
        EXPECT_EQ(player->Rotation.Get(), Vector2(0.0f));
        // The axis is released and a frame passes while the hold is still on, so no leftover look
        // turns the view once it is lifted.
        rig->SetAxis("Mouse X", 0.0f);
        Run(1);
        c.hold(*player, false);
    }
}

TEST_F(FPCameraTest, TheFieldOfViewFollowsTheFrameworkValueUnlessAnOpticOwnsIt) {
    Camera* view = Eye()->GetComponent<Camera>();
    Eye()->setRenderingFieldOfView(45.0f);
    Run(1);
    EXPECT_FLOAT_EQ(view->fieldOfView, 45.0f);

    Eye()->setCameraIsZoomed(true);
    // Plays the part of the optic by writing the camera's field directly. The 70 set next must be
    // kept as the framework value without overwriting this 20.
    view->fieldOfView = 20.0f;
    Eye()->setRenderingFieldOfView(70.0f);
    Run(1);
    EXPECT_FLOAT_EQ(view->fieldOfView, 20.0f);
    EXPECT_FLOAT_EQ(Eye()->getRenderView(), 70.0f);
}

}  // namespace
