// The vehicle's orbit camera: angles brought within a turn and clamped, and the camera kept at its
// distance from the point above its target, the distance moved by the scroll axis within its limits.

#include "combat/vehicle_camera_new.h"

#include <gtest/gtest.h>

#include "tests/combat/vehicle_fixture.h"

namespace {

TEST(VehicleCameraNEW, ClampAngleBringsAnAngleWithinATurnThenClampsIt) {
    struct Case {
        float angle, expected;
    };
    for (const Case& c : {Case{-370.0f, -10.0f}, Case{370.0f, 10.0f}, Case{-360.0f, -20.0f},
                          Case{100.0f, 80.0f}, Case{-30.0f, -20.0f}, Case{45.0f, 45.0f}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(VehicleCameraNEW::ClampAngle(c.angle, -20.0f, 80.0f), c.expected);
    }
}

TEST_F(VehicleTest, TheOrbitCameraCirclesTheSeatAtItsDistanceWithinItsLimits) {
    GetInHelicopter();
    auto* orbit = heliSeat->vehicleCam->GetComponent<VehicleCameraNEW>();
    auto distance = [&] {
        const Vector3 looked = orbit->target->Position() + Vector3(0.0f, orbit->targetHeight, 0.0f);
        return glm::distance(orbit->GetTransform().Position(), looked);
    };
    Step();
    EXPECT_NEAR(distance(), orbit->dis, 1e-3f);
    struct Case {
        float scroll;
        float expected;
    };
    for (const Case& c : {Case{0.1f, 9.0f}, Case{1.0f, 5.0f}, Case{-5.0f, 20.0f}}) {
        SCOPED_TRACE(c.scroll);
        orbit->dis = 10.0f;
        rig->SetAxis(VehicleControls::MOUSE_SCROLL_WHEEL, c.scroll);
        Step();
        EXPECT_NEAR(orbit->dis, c.expected, 1e-4f);
        EXPECT_NEAR(distance(), c.expected, 1e-3f);
    }
    rig->SetAxis(VehicleControls::MOUSE_SCROLL_WHEEL, 0.0f);
    rig->SetAxis(VehicleControls::MOUSE_Y, -100.0f);  // far past the highest pitch
    Step();
    EXPECT_FLOAT_EQ(orbit->y, orbit->yMaxLimit);
}

}  // namespace
