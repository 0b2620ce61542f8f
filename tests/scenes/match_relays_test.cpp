// Damage across devices in the match level: a player's shots, replayed on the master, hit the master's copy
// of the target; the master applies them and its relays carry the health, the death and the respawn, so
// the target's own device and the third one agree with it at every step, with and without latency.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "combat/info_text.h"
#include "match/hx_mp_network_player.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "scenes/match_level_relays.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

constexpr int SHOOTER = 1;              // device of player A
constexpr int TARGET = 2;               // device of player B; device 0 is the master
constexpr float BULLET_DAMAGE = 10.0f;  // the level's rifle bullet

class MatchRelaysTest : public MatchLevelTest, public ::testing::WithParamInterface<int> {
protected:
    MatchRelaysTest() : MatchLevelTest(3, GetParam()) {}

    hx_DamageHandler& TargetOn(int i) {
        hx_MPNetworkPlayer* player = PlayerOf(i, TARGET);
        EXPECT_NE(player, nullptr) << i;
        return *player->DamageHandler();
    }
    float HealthOn(int i) {
        return On(i, [&] { return TargetOn(i).CurrentHealth; });
    }
    bool DeadOn(int i) {
        return On(i, [&] { return TargetOn(i).IsDead(); });
    }
    // A holds the trigger (or lets go) on its own device, on the level's touch rig as the player would.
    void Trigger(bool down) {
        On(SHOOTER, [&] {
            InputRig* rig = World::Current().FindObjectOfType<InputRig>();
            ASSERT_NE(rig, nullptr);
            if (down) {
                rig->PressButton("Attack");
            } else {
                rig->ReleaseButton("Attack");
            }
        });
    }
    // Let what is in flight arrive everywhere: the shots announced before the trigger went up reach the
    // master and are replayed, one a frame, and the relays' calls come back.
    void Settle() { Run(8 * GetParam() + 40); }
};

TEST_P(MatchRelaysTest, AShootsBUntilBDiesAndEveryDeviceAgreesOnHealthDeathAndRespawn) {
    EnterOneAfterAnother(6.0f);
    ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
    for (int i = 0; i < 3; ++i) {
        On(i, [&] { EXPECT_EQ(hx_Gameplay::IsMaster(), i == 0) << i; });
    }
    // A and B face each other down a clear lane, B standing still.
    On(SHOOTER,
       [&] { PlayerOf(SHOOTER, SHOOTER)->SetPosition(Vector3(-3.0f, 0.0f, -4.0f), IdentityRotation()); });
    On(TARGET, [&] {
        PlayerOf(TARGET, TARGET)->SetPosition(Vector3(-3.0f, 0.0f, 4.0f), LookRotation(Vector3(0, 0, -1)));
    });
    RunSeconds(2.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HealthOn(i), 100.0f) << i;

    // A burst: B is hurt, by the same amount on every device.
    Trigger(true);
    RunUntil([&] { return HealthOn(0) <= 70.0f; }, 600);
    Trigger(false);
    Settle();
    const float hurt = HealthOn(0);
    EXPECT_GT(hurt, 0.0f);
    EXPECT_LT(hurt, 100.0f);
    // Each shot A fired hit once, replayed on the master from A's announcement.
    const int shots = On(SHOOTER, [&] { return PlayerOf(SHOOTER, SHOOTER)->Shots; });
    EXPECT_FLOAT_EQ(100.0f - hurt, BULLET_DAMAGE * static_cast<float>(shots));
    for (int i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(HealthOn(i), hurt) << i;

    // Firing on until B dies: dead on every device.
    Trigger(true);
    RunUntil([&] { return DeadOn(0); }, 900);
    Trigger(false);
    Settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(DeadOn(i));
        EXPECT_LE(HealthOn(i), 0.0f);
        On(i, [&] { EXPECT_TRUE(PlayerOf(i, TARGET)->Player()->Dead.Active()); });
    }

    // The master's respawner brings B back, alive at full health everywhere.
    RunUntil([&] { return !DeadOn(0); }, 600);
    Settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(DeadOn(i));
        EXPECT_FLOAT_EQ(HealthOn(i), 100.0f);
        On(i, [&] { EXPECT_FALSE(PlayerOf(i, TARGET)->Player()->Dead.Active()); });
    }
    // Where the master put B, B's own device and the third one put it too.
    RunSeconds(1.0f);
    const Vector3 placed = On(0, [&] { return PlayerOf(0, TARGET)->Position(); });
    for (int i = 1; i < 3; ++i) {
        const Vector3 at = On(i, [&] { return PlayerOf(i, TARGET)->Position(); });
        EXPECT_LT(glm::length(at - placed), 0.5f) << i;
    }
    // Nothing on the way was an error on any device.
    for (int i = 0; i < 3; ++i) {
        for (const LogEntry& line : At(i).Log().Entries())
            EXPECT_NE(line.type, LogType::Error) << line.message;
    }
}

TEST_P(MatchRelaysTest, TheLevelsPickupPowerupAndBarrelAreTheMastersOnEveryDevice) {
    EnterOneAfterAnother(6.0f);
    ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
    Ref<GameObject> ammoPickups[3];
    Ref<GameObject> healthPowerups[3];
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            ammoPickups[i] = GameObject::Find("AmmoPickup");
            healthPowerups[i] = GameObject::Find("HealthPowerup");
            ASSERT_TRUE(ammoPickups[i] && healthPowerups[i]) << i;
        });
    }
    // B walks onto the ammunition: the master sees its copy there and every copy of B gets the rounds.
    const Vector3 ammoAt = ammoPickups[0]->GetTransform().Position();
    On(TARGET, [&] { PlayerOf(TARGET, TARGET)->SetPosition(ammoAt - Vector3(0.0f, 0.5f, 0.0f)); });
    RunSeconds(2.0f);
    Settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        On(i, [&] {
            const hx_Inventory* inventory =
                PlayerOf(i, TARGET)->GetGameObject().GetComponentInChildren<hx_Inventory>(true);
            ASSERT_NE(inventory, nullptr);
            const hx_ItemType* ammo =
                World::Current().Assets().Find<hx_ItemType>(match_level_relays::AMMO_TYPE);
            ASSERT_NE(ammo, nullptr);
            EXPECT_EQ(inventory->GetItemCount(*ammo), match_level_relays::AMMO_PICKUP_AMOUNT);
            EXPECT_FALSE(ammoPickups[i]->ActiveSelf());
            // Only B was shown the pickup's toast, on its own device (it has gone again by now).
            ASSERT_TRUE(InfoText::Instance);
            EXPECT_EQ(InfoText::Instance->textLabel->text.find("Picked up") != std::string::npos,
                      i == TARGET);
        });
    }

    // Hurt on the master, B walks into the health power-up: healed by its amount on every device.
    On(0, [&] { TargetOn(0).Damage(40.0f); });
    Settle();
    const Vector3 healthAt = healthPowerups[0]->GetTransform().Position();
    On(TARGET, [&] { PlayerOf(TARGET, TARGET)->SetPosition(healthAt - Vector3(0.0f, 0.5f, 0.0f)); });
    RunSeconds(2.0f);
    Settle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(HealthOn(i), 60.0f + match_level_relays::HEALTH_POWERUP_HEALTH) << i;
    }

    // The master brings the power-up back; each other device shows it again half a second after its own
    // respawn, so it does not flicker where the master's has not settled.
    for (int i = 0; i < 3; ++i) On(i, [&] { EXPECT_FALSE(healthPowerups[i]->ActiveSelf()) << i; });
    // B steps off first, or it would take the power-up again as it comes back.
    On(TARGET, [&] { PlayerOf(TARGET, TARGET)->SetPosition(healthAt + Vector3(0.0f, -0.5f, -5.0f)); });
    RunUntil([&] { return On(0, [&] { return healthPowerups[0]->ActiveSelf(); }); }, 1200);
    for (int i = 1; i < 3; ++i) {
        RunUntil([&] { return On(i, [&] { return healthPowerups[i]->ActiveSelf(); }); }, 60);
        On(i, [&] { EXPECT_FALSE(healthPowerups[i]->GetComponent<Renderer>()->enabled) << i; });
    }
    RunSeconds(0.6f);
    for (int i = 0; i < 3; ++i) {
        On(i, [&] { EXPECT_TRUE(healthPowerups[i]->GetComponent<Renderer>()->enabled) << i; });
    }

    // The barrel is worn down, destroyed and brought back, the same on every device.
    const auto barrel = [&](int i) {
        return On(i, [&] {
            const Ref<RoomView> view = Client(i).FindView(match_level_relays::BARREL_VIEW);
            return view ? view->GetComponent<hx_DamageHandler>() : nullptr;
        });
    };
    for (int i = 0; i < 3; ++i) ASSERT_NE(barrel(i), nullptr) << i;
    On(0, [&] { barrel(0)->Damage(20.0f); });
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(On(i, [&] { return barrel(i)->CurrentHealth; }), 30.0f) << i;
    On(0, [&] { barrel(0)->Damage(30.0f); });
    Settle();
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(barrel(i)->IsDead()) << i;
            EXPECT_FALSE(barrel(i)->GetGameObject().ActiveSelf()) << i;
        });
    }
    RunSeconds(11.0f);
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_FALSE(barrel(i)->IsDead()) << i;
            EXPECT_TRUE(barrel(i)->GetGameObject().ActiveSelf()) << i;
            EXPECT_FLOAT_EQ(barrel(i)->CurrentHealth, barrel(i)->MaxHealth) << i;
        });
    }
    for (int i = 0; i < 3; ++i) {
        for (const LogEntry& line : At(i).Log().Entries())
            EXPECT_NE(line.type, LogType::Error) << line.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Latency, MatchRelaysTest, ::testing::Values(0, 3, 8),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Frames" + std::to_string(param.param);
                         });

}  // namespace
