// Playing the test level through the touch rig, as a player would: walk to a wall and stop there, jump and
// land, shoot a target dummy until it dies, be killed and come back at the team's spawn point.

#include <gtest/gtest.h>

#include <vector>

#include "fps_level_fixture.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_player_damage_handler.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_player_inventory.h"

namespace {

class FpsPlayTest : public FpsLevelTest {
protected:
    Vector3 Position() { return player->GetTransform().Position(); }
};

TEST_F(FpsPlayTest, TheRigWalksThePlayerToAWallItStopsAtThenJumpsAndLands) {
    rig->SetAxis("Vertical", 1.0f);
    // At 4 s the player should already be pressed against the wall: the face at 9.5 less the
    // radius of 0.5 puts its centre near z = 9.
    RunSeconds(4.0f);
    const float stopped = Position().z;
    EXPECT_NEAR(stopped, fps_test_level::WALL_NORTH_FACE - fps_test_level::PLAYER_RADIUS, 0.15f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Position().z, stopped) << "still pressing, but the wall holds";
    rig->SetAxis("Vertical", 0.0f);
    EXPECT_TRUE(player->Grounded.Get());

    const float ground = Position().y;
    float highest = ground;
    rig->TapButton("Jump");
    // The frame of the jump's peak isn't known beforehand, so the height is sampled after each of
    // 90 frames (1.5 s), long enough to land again as well.
    for (int frame = 0; frame < 90; ++frame) {
        Run(1);
        highest = std::max(highest, Position().y);
    }
    EXPECT_GT(highest, ground + 0.5f);
    EXPECT_TRUE(player->Grounded.Get());
    EXPECT_NEAR(Position().y, ground, 0.05f);
    EXPECT_NEAR(Position().z, stopped, 0.05f);
}

TEST_F(FpsPlayTest, WalkingOverThePickupPutsItsItemInTheInventory) {
    hx_Inventory* inventory = player->GetComponent<hx_PlayerInventory>();
    const hx_ItemType* medkit = world().Assets().Find<hx_ItemType>(fps_test_level::MEDKIT);
    ASSERT_NE(medkit, nullptr);
    EXPECT_EQ(inventory->GetItemCount(*medkit), 0);
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(2.0f);  // past the pickup 5 m north
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1);
    EXPECT_TRUE(pickup->GetComponent<hx_ItemPickup>()->IsDepleted());
}

TEST_F(FpsPlayTest, HoldingAttackShootsATargetDummyUntilItDies) {
    Ref<GameObject> dummy = ObjectTemplate(fps_test_level::TARGET_DUMMY)
                                .Instantiate(Vector3(6.0f, 0.0f, 0.0f), IdentityRotation());
    hx_DamageHandler* target = dummy->GetComponent<hx_DamageHandler>();
    // Gives the weapon time to be drawn, since the shots below depend on the pistol being in hand.
    RunSeconds(0.5f);
    ASSERT_EQ(player->CurrentWeaponIndex.Get(), 1) << "the pistol is drawn at the start";

    // Turn right, to face the dummy: 18 units of look axis at 5 degrees each.
    rig->SetAxis("Mouse X", 18.0f);
    // The axis is held for exactly one frame, because it turns the player again on each frame it
    // stays set: 18 x 5 = 90 degrees, from north (+z) to the dummy on +x.
    Run(1);
    rig->SetAxis("Mouse X", 0.0f);
    Run(1);
    ASSERT_NEAR(player->Rotation.Get().y, 90.0f, 1e-3f);

    // Each shot takes one bullet's damage, one shot per fire interval, until the dummy dies.
    rig->PressButton("Attack");
    std::vector<float> healths;
    for (int frame = 0; frame < 120 && !target->IsDead(); ++frame) {
        // Health is compared across single frames and stored only when it changes, so 30 health
        // and 10 damage give 20, 10, 0. Two hits within one frame would show up as a drop of 20
        // and fail the comparison. Three shots 0.25 s apart need about half a second, well inside
        // the 120 frames.
        const float before = target->CurrentHealth;
        Run(1);
        if (target->CurrentHealth != before) healths.push_back(target->CurrentHealth);
    }
    rig->ReleaseButton("Attack");
    Run(1);
    EXPECT_EQ(healths, (std::vector<float>{20.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(target->IsDead());
    EXPECT_FALSE(dummy->ActiveSelf()) << "a dummy without a respawner is put away";
    EXPECT_LT(player->CurrentWeaponAmmoCount.Get(), fps_test_level::PISTOL_CLIP);
}

TEST_F(FpsPlayTest, AKilledPlayerComesBackAtItsTeamsSpawnPoint) {
    hx_FPPlayerDamageHandler* health = player->GetComponent<hx_FPPlayerDamageHandler>();
    ASSERT_NE(health, nullptr);
    // Damage equal to full health kills in one message, and the handler is expected to be dead on
    // return, before any frame is stepped.
    player->GetGameObject().SendMessage(hx_HitMessages::DAMAGE, fps_test_level::PLAYER_HEALTH);
    EXPECT_TRUE(health->IsDead());

    // 2.5 s after death is still short of the 3 s respawn time; the further second below carries
    // it to 3.5 s.
    RunSeconds(fps_test_level::RESPAWN_TIME - 0.5f);
    EXPECT_TRUE(health->IsDead());
    EXPECT_LT(glm::length(Position() - Vector3(0.0f, fps_test_level::STANDING_HEIGHT, 0.0f)), 0.05f)
        << "the dead player stays where it fell";

    RunSeconds(1.0f);
    EXPECT_FALSE(health->IsDead());
    EXPECT_FLOAT_EQ(health->CurrentHealth, fps_test_level::PLAYER_HEALTH);
    const Vector3 back = Position();
    const Vector3 spawn = fps_test_level::RED_SPAWN;
    // Height is left out of the distance, since the spawn point lies at y = 0 while a standing
    // player's transform is slightly above the floor.
    EXPECT_LE(glm::length(Vector3(back.x - spawn.x, 0.0f, back.z - spawn.z)), 1.0f + 1e-3f)
        << "within its radius";

    Run(30);
    EXPECT_TRUE(player->Grounded.Get()) << "it stands on the floor again";
    rig->SetAxis("Vertical", 1.0f);
    RunSeconds(1.0f);
    // Starting near z = -5, the player has open floor ahead, so a gain of 3 m in one second shows
    // that input drives it again after the respawn.
    EXPECT_GT(Position().z, back.z + 3.0f) << "and the rig walks it on";
}

}  // namespace
