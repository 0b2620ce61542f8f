// The helicopter's health in the test level: from half its hit points on it burns 20 a second with its
// controls off, so 50 are gone in 2.5 s; it then detonates once, after its delay, through an invoke by
// name: one explosion, one wreck, the helicopter gone; damage after that changes nothing.

#include "combat/helicopter_health_new.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/audio_source.h"
#include "tests/combat/vehicle_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 60;

class HealthTest : public VehicleTest {
protected:
    int Count(std::string_view name) const {
        int found = 0;
        for (const auto& object : device->GetWorld().Objects()) {
            if (object->GetName() == name && !object->IsDestroying()) ++found;
        }
        return found;
    }
    bool FireSounds() const { return health->particle->GetComponent<AudioSource>()->IsEnabled(); }
};

TEST_F(HealthTest, AboveHalfItDoesNotBurn) {
    health->ApplyDamage(49.0f);
    heli->Status(true);
    Step(60);
    EXPECT_FLOAT_EQ(health->hitPoints, 51.0f);
    EXPECT_TRUE(heli->controlsEnabled);
    EXPECT_FALSE(FireSounds());
}

TEST_F(HealthTest, AtHalfItBurnsFromFiftyToNothingInTwoAndAHalfSecondsThenDetonatesOnceAfterItsDelay) {
    health->detonationDelay = 1.0f;
    heli->Status(true);
    health->ApplyDamage(50.0f);
    Step();
    EXPECT_TRUE(FireSounds());
    EXPECT_FALSE(heli->controlsEnabled);
    heli->Status(true);  // a pilot's controls are switched off again each frame
    const float burnt = SecondsUntil([&] { return health->hitPoints <= 0.0f; }) + FRAME;
    EXPECT_NEAR(burnt, 2.5f, 1.5f * FRAME);
    EXPECT_FALSE(heli->controlsEnabled);
    EXPECT_TRUE(health->IsInvoking(VehicleMessages::DETONATE));
    Step(static_cast<int>(0.9f / FRAME));
    EXPECT_TRUE(heli);
    EXPECT_EQ(Count(VehicleTemplates::EXPLOSION), 0);
    const float waited = SecondsUntil([&] { return !heli; });
    EXPECT_NEAR(waited, 0.1f, 1.5f * FRAME);
    Step(30);
    EXPECT_EQ(Count(VehicleTemplates::EXPLOSION), 1);
    EXPECT_EQ(Count(VehicleTemplates::HELICOPTER_WRECK), 1);
}

TEST_F(HealthTest, DamageThatTakesItToNothingDetonatesItOnceAndLaterDamageIsIgnored) {
    health->ApplyDamage(60.0f);
    health->ApplyDamage(60.0f);
    const float left = health->hitPoints;
    EXPECT_TRUE(health->IsInvoking(VehicleMessages::DETONATE));
    health->ApplyDamage(60.0f);
    EXPECT_FLOAT_EQ(health->hitPoints, left);
    // Called again before the pending invoke comes due, it still explodes once.
    health->Detonate();
    EXPECT_TRUE(health->destroyed);
    health->Detonate();
    Step(3);
    EXPECT_FALSE(heli);
    EXPECT_EQ(Count(VehicleTemplates::EXPLOSION), 1);
    EXPECT_EQ(Count(VehicleTemplates::HELICOPTER_WRECK), 1);
}

}  // namespace
