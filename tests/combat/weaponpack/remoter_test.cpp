// The remote bomb: placing, sticking, detonating and reloading.

#include <gtest/gtest.h>

#include "combat/weaponpack/remoter.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Bomb() builds the whole rig and runs it until the remoter is drawn, so each test calls it before
// anything that needs a world with weapons.
class RemoterTest : public PackWeaponsFixture {
protected:
    static constexpr float PLACE = 0.8f;  // the row's placing clip
    static constexpr float DETONATE = 0.6f;
    static constexpr float RELOAD = 0.8f;  // its ready clip

    remoter& Bomb() { return Drawn<remoter>(PackWeaponTable::REMOTER); }
    // A wall across the view, its near face 1 m ahead of the weapon.
    GameObject& Wall() {
        // The box is 1 m thick and centred at z = 2, so its near face lies at z = 1.5, where the
        // stuck bomb is expected.
        Ref<GameObject> wall = GameObject::Create("wall");
        wall->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        wall->AddComponent<BoxCollider>(Vector3(10.0f, 10.0f, 1.0f));
        return *wall;
    }
    void Press() {
        rig->TapButton("Fire1");
        Step();
    }
};

TEST_F(RemoterTest, APlacedBombSticksFacingOutAndExplodesAfterTheDelayThenTheWeaponReloads) {
    remoter& w = Bomb();
    GameObject& wall = Wall();
    ASSERT_EQ(w.currentammo, 1);
    ASSERT_EQ(w.ammo, 3);
    Press();
    EXPECT_EQ(w.currentammo, 0);
    const float placed = RunUntil([&] { return Copies("remotebomb") == 1; });
    // The bomb appears halfway through the placing clip: 0.5 × 0.8 = 0.4 s after the press, give
    // or take two frames.
    EXPECT_NEAR(placed, 0.5f * PLACE, 2 * FRAME);
    EXPECT_FALSE(w.handbomb->GetGameObject().ActiveSelf());
    Ref<Transform> bomb = w.bombInstance;
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->Parent(), &wall.GetTransform());
    EXPECT_NEAR(bomb->Position().z, 1.5f, 1e-3f);
    // The wall's near face points back along -z, so the bomb's forward follows the surface and not
    // the view.
    EXPECT_NEAR(bomb->Forward().z, -1.0f, 1e-3f);
    Step();
    EXPECT_EQ(bomb->GetGameObject().GetComponent<Rigidbody>(), nullptr);
    ASSERT_GE(RunUntil([&] { return w.bombready; }), 0.0f);

    Press();
    const float exploded = RunUntil([&] { return Copies("explosion") == 1; });
    EXPECT_NEAR(exploded, remotebomb().waitdetonate, 2 * FRAME);
    EXPECT_FALSE(w.bombready);
    ASSERT_GE(RunUntil([&] { return w.isreloading; }), 0.0f);
    EXPECT_TRUE(w.handbomb->GetGameObject().ActiveSelf());
    RunFor(0.5f * RELOAD + 2 * FRAME);
    // The round moves halfway through the reload: the magazine goes from 0 to 1 and the reserve
    // from 3 to 2, in the weapon and in the selector's table alike.
    EXPECT_EQ(w.currentammo, 1);
    EXPECT_EQ(w.ammo, 2);
    EXPECT_EQ(selector->WeaponsAmmo[0], 2);
}

TEST_F(RemoterTest, AMissedRayLeavesALooseBombThatStillGoesOff) {
    remoter& w = Bomb();
    Press();
    ASSERT_GE(RunUntil([&] { return w.bombready; }), 0.0f);
    ASSERT_TRUE(w.bombInstance);
    // No wall is built here, so the bomb gets no parent and keeps its body.
    EXPECT_EQ(w.bombInstance->Parent(), nullptr);
    EXPECT_NE(w.bombInstance->GetGameObject().GetComponent<Rigidbody>(), nullptr);
    Press();
    RunFor(1.0f);
    EXPECT_EQ(Copies("explosion"), 1);
}

TEST_F(RemoterTest, ADestroyedBombIsSkippedAndTheReloadStillFollows) {
    remoter& w = Bomb();
    Press();
    ASSERT_GE(RunUntil([&] { return w.bombready; }), 0.0f);
    world().Destroy(&w.bombInstance->GetGameObject());
    // The step lets the destruction take effect before the trigger is pressed.
    Step();
    Press();
    EXPECT_EQ(Count(w.fireAudioSource->Played(), "remoter_detonate"), 1);
    ASSERT_GE(RunUntil([&] { return w.isreloading; }), 0.0f);
    RunFor(RELOAD);
    EXPECT_EQ(Copies("explosion"), 0);
    EXPECT_EQ(w.currentammo, 1);
}

TEST_F(RemoterTest, EmptyEverywhereItPlacesNothingAndClicks) {
    remoter& w = Bomb();
    w.currentammo = 0;
    // With the reserve empty too, no reload can refill the magazine.
    w.ammo = 0;
    Press();
    RunFor(1.0f);
    EXPECT_EQ(Copies("remotebomb"), 0);
    EXPECT_EQ(Count(w.myAudioSource->Played(), "remoter_empty"), 1);
}

TEST_F(RemoterTest, TheFieldsOfViewStayNormalAndThereIsNoCrosshair) {
    remoter& w = Bomb();
    Hold("Aim");
    RunFor(3.0f);
    EXPECT_NEAR(mainCamera->fieldOfView, w.normalFOV, 0.05f);
    EXPECT_NEAR(weaponCamera->fieldOfView, w.weaponnormalFOV, 0.05f);
    EXPECT_FALSE(selector->AIM->ActiveSelf());
}

}  // namespace
