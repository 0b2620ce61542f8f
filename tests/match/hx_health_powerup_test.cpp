// The health power-up in a match of three devices: the master heals the player who walks in, never past
// the maximum, and every other peer receives the new health through the damage relay; a dead or fully
// healthy player is not healed and the power-up stays; on a client it changes no health.

#include "match/hx_health_powerup.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/world.h"
#include "tests/match/relay_scene.h"

namespace {

class HealthPowerupTest : public RelayRoomTest {
protected:
    void SetUpScene() {
        RelaysInARoom();
        for (int i = 0; i < 3; ++i) {
            players[i] = MakeFramePlayer(i, 2);
            powerups[i] = On(i, [] {
                auto* powerup = GameObject::Create("Health")->AddComponent<hx_HealthPowerup>();
                powerup->Health = 25.0f;
                return Ref<hx_HealthPowerup>(powerup);
            });
        }
    }
    float Health(int i) {
        return On(i, [&] { return players[i].damage->CurrentHealth; });
    }
    void SetHealthEverywhere(float health) {
        for (int i = 0; i < 3; ++i) On(i, [&] { players[i].damage->CurrentHealth = health; });
    }
    void WalkIn(int i) {
        On(i, [&] { powerups[i]->OnTriggerEnter(*players[i].body); });
        Run(3);
    }

    FramePlayer players[3];
    Ref<hx_HealthPowerup> powerups[3];
};

TEST_F(HealthPowerupTest, TheMasterHealsUpToTheMaximumAndEveryPeerSeesIt) {
    SetUpScene();
    struct Case {
        float health;
        bool taken;
        float after;
    };
    const Case cases[] = {
        {50.0f, true, 75.0f},     // the full amount
        {90.0f, true, 100.0f},    // clamped at the maximum
        {100.0f, false, 100.0f},  // full health: it stays
        {0.0f, false, 0.0f},      // dead at 0: not brought back
        {-5.0f, false, -5.0f},    // dead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        SetHealthEverywhere(c.health);
        On(0, [&] { powerups[0]->GetGameObject().SetActive(false); });
        On(0, [&] { powerups[0]->GetGameObject().SetActive(true); });  // a fresh power-up
        WalkIn(0);
        On(0, [&] { EXPECT_EQ(powerups[0]->IsDepleted(), c.taken); });
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Health(i), c.after) << i;
    }
}

TEST_F(HealthPowerupTest, OnAClientThePowerupGoesButTheHealthIsTheMasters) {
    SetUpScene();
    SetHealthEverywhere(50.0f);
    WalkIn(1);
    On(1, [&] { EXPECT_TRUE(powerups[1]->IsDepleted()); });
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Health(i), 50.0f) << i;
}

}  // namespace

namespace {

class HealthPowerupSetupTest : public RelayRoomTest {};

TEST_F(HealthPowerupSetupTest, APowerupThatHealsNothingIsReportedAndStays) {
    RelaysInARoom();
    const FramePlayer player = MakeFramePlayer(0, 2);
    for (const float health : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(health);
        On(0, [&] {
            player.damage->CurrentHealth = 50.0f;
            auto* powerup = GameObject::Create("Broken")->AddComponent<hx_HealthPowerup>();
            powerup->Health = health;
            At(0).Log().Clear();
            powerup->OnTriggerEnter(*player.body);
            EXPECT_FALSE(powerup->IsDepleted());
            EXPECT_FLOAT_EQ(player.damage->CurrentHealth, 50.0f);
            EXPECT_TRUE(At(0).Log().Contains("heals nothing"));
        });
    }
}

}  // namespace
