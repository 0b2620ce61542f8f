// The helicopter of the test level: the collective's dead zone, hover and descent, the fuel reserve that
// stops the rotor being driven, an empty helicopter that nothing turns, and the fuel label of a pilot.

#include "combat/helicopter_controller_new.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/physics.h"
#include "tests/combat/vehicle_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 60;

class HelicopterTest : public VehicleTest {
protected:
    // One frame of the pilot holding the collective at `collective` with the rotor at `rotor`.
    float RotorAfterOneFrame(float collective, float rotor, float fuel) {
        heli->Status(true);
        rig->SetAxis(VehicleControls::HELI_VERTICAL2, collective);
        heli->rotor_Velocity = rotor;
        heli->fuel = fuel;
        Step();
        return heli->rotor_Velocity;
    }
};

TEST_F(HelicopterTest, TheCollectiveHasADeadZoneAroundNothingAndHoversOnlyAtExactlyNothing) {
    const float sinking =
        VehicleTemplates::HELICOPTER_MASS * std::fabs(Physics::Gravity().y) / heli->max_Rotor_Force;
    struct Case {
        float collective;
        float expected;
    };
    const Case cases[] = {
        {0.1f, 0.5f},
        {-0.1f, 0.5f},
        {0.2f, 0.5f},
        {-0.2f, 0.5f},
        {0.5f, 0.5f + 0.5f * HelicopterControllerNEW::CLIMB_RATE},
        {-0.5f, Mathf::Lerp(0.5f, sinking, FRAME / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collective);
        EXPECT_NEAR(RotorAfterOneFrame(c.collective, 0.5f, 100.0f), c.expected, 1e-6f);
    }
    // At exactly nothing the rotor eases towards the hover speed.
    const float hovering = RotorAfterOneFrame(0.0f, 0.5f, 100.0f);
    EXPECT_GT(hovering, Mathf::Lerp(0.5f, HelicopterControllerNEW::HOVER_MIN, FRAME / 6) - 1e-6f);
    EXPECT_LT(hovering, Mathf::Lerp(0.5f, HelicopterControllerNEW::HOVER_MAX, FRAME / 6) + 1e-6f);
}

TEST_F(HelicopterTest, WithTheFuelAtItsReserveOrBelowTheRotorCannotClimbNorHoverAndBelowItWindsDown) {
    // A rotor this slow burns no fuel, so the tank stays where the case puts it.
    const float rotor = 0.15f;
    struct Case {
        const char* name;
        float fuel;
        float collective;
        float expected;
        bool noFuelSound;
    };
    const Case cases[] = {
        {"above the reserve, climbing", 0.31f, 1.0f, rotor + HelicopterControllerNEW::CLIMB_RATE, false},
        {"at the reserve, climbing", 0.3f, 1.0f, rotor, false},
        {"at the reserve, hovering", 0.3f, 0.0f, rotor, false},
        {"below the reserve, climbing", 0.2f, 1.0f, Mathf::Lerp(rotor, 0.0f, FRAME / 15), true},
        {"empty, hovering", 0.0f, 0.0f, Mathf::Lerp(rotor, 0.0f, FRAME / 15), true},
    };
    AudioSource* noFuel = heli->noFuelSoundGO->GetComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noFuel->SetEnabled(false);
        EXPECT_NEAR(RotorAfterOneFrame(c.collective, rotor, c.fuel), c.expected, 1e-6f);
        EXPECT_EQ(noFuel->IsEnabled(), c.noFuelSound);
    }
}

TEST_F(HelicopterTest, AnEmptyHelicopterWithItsRotorStillTurningIsNotTurnedByAnything) {
    GetInHelicopter();
    // The pilot hovers it, then leaves it with the stick pushed over.
    heli->rotor_Velocity = 0.8f;
    rig->SetAxis(VehicleControls::HELI_VERTICAL1, 1.0f);
    rig->SetAxis(VehicleControls::HELI_HORIZONTAL2, 1.0f);
    Step(3);
    heli->Status(false);
    rig->SetAxis(VehicleControls::HELI_VERTICAL1, 0.0f);
    rig->SetAxis(VehicleControls::HELI_HORIZONTAL2, 0.0f);
    heli->GetComponent<Rigidbody>()->SetAngularVelocity(Vector3(0.0f));
    Step(180);
    EXPECT_GT(heli->rotor_Velocity, 0.5f);  // still winding down
    EXPECT_EQ(heli->torqueValue, Vector3(0.0f));
    EXPECT_EQ(heli->controlTorque, Vector3(0.0f));
    EXPECT_LT(glm::length(heli->GetComponent<Rigidbody>()->AngularVelocity()), 0.05f);
}

TEST_F(HelicopterTest,
       APilotClimbsOffTheGroundLevelAndFacingTheSameWayThenSinksOnceLetDownAndFlyingBurnsFuel) {
    GetInHelicopter();
    const Vector3 start = heli->GetTransform().Position();
    // Spun up already, the tail rotor holding against the main rotor's turn.
    heli->rotor_Velocity = 0.9f;
    heli->tail_Rotor_Velocity = heli->max_Rotor_Force * 0.9f / heli->max_tail_Rotor_Force;
    rig->SetAxis(VehicleControls::HELI_VERTICAL2, 0.5f);
    Step(120);
    const Vector3 up = heli->GetTransform().Position();
    EXPECT_GT(up.y - start.y, 1.0f);
    EXPECT_GT(glm::dot(heli->GetTransform().Up(), Vector3(0.0f, 1.0f, 0.0f)), 0.99f);
    // The tail rotor cancels the main rotor's turn.
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(EulerAngles(heli->GetTransform().Rotation()).y, 0.0f)), 2.0f);
    EXPECT_NEAR(heli->fuel, 100.0f - 0.9f / 3 * 2.0f, 0.05f);
    rig->SetAxis(VehicleControls::HELI_VERTICAL2, -1.0f);
    Step(300);
    EXPECT_LT(heli->rotor_Velocity, 0.5f);
    EXPECT_LT(heli->GetComponent<Rigidbody>()->Velocity().y, 0.0f);
}

TEST_F(HelicopterTest, TheFuelLabelShowsWhileAPilotIsIn) {
    auto fuelShown = [] {
        return GuiPass::Current("test")->Find(" Fuel: ", GuiControlKind::Label) != nullptr;
    };
    Step();
    EXPECT_FALSE(fuelShown());
    heli->Status(true);
    heli->fuel = 42.125f;
    Step();
    EXPECT_TRUE(fuelShown());
    EXPECT_NE(GuiPass::Current("test")->Find("42.12", GuiControlKind::Label), nullptr);
    heli->Status(false);
    Step();
    EXPECT_FALSE(fuelShown());
}

}  // namespace
