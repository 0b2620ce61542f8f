// The weapon selector: cycling and its wrap, the change's timeline, hiding for ladders, the reserve table
// and its labels, the pickups, and the stored sound setting.

#include "combat/weaponpack/weaponselector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/weaponpack/grenadepickup.h"
#include "combat/weaponpack/pack_rules.h"
#include "combat/weaponpack/throwgrenade.h"
#include "combat/weaponpack/trigger_clip.h"
#include "combat/weaponpack/trigger_weapon.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Adds rows of rifles and ready-made pickups to the pack rig. Most tests begin with Rifles(),
// which leaves weapon 0 drawn, and then drive the selector by the axis, by its fields or by direct
// calls.
class WeaponSelectorTest : public PackWeaponsFixture {
protected:
    bool Shown(const genericShooter& weapon) const { return weapon.GetGameObject().ActiveSelf(); }
    GameObject& Weapon(int index) { return selector->Weapons[static_cast<size_t>(index)]->GetGameObject(); }
    int Runs(GameObject& weapon, const std::string& clip) {
        int n = 0;
        // Counts the runs of the clip over the weapon's life so far, so a test compares totals or
        // takes a count beforehand.
        for (const AnimationRun& run : weapon.GetComponent<Animation>()->Runs())
            n += run.clip == clip ? 1 : 0;
        return n;
    }
    // Rig with `count` rifles, the first drawn; the clock past the first cycling interval.
    genericShooter& Rifles(int count) {
        MakeRig();
        PackWeaponTuning row = PackWeaponTable::GENERIC_SHOOTER;
        genericShooter* first = nullptr;
        for (int i = 0; i < count; ++i) {
            // Each rifle gets its own name, though the rest of the row is shared.
            row.name = "rifle" + std::to_string(i);
            genericShooter& placed = Place(row);
            if (first == nullptr) first = &placed;
        }
        Finish();
        RunFor(2.1f);
        return *first;
    }
    template <typename Pickup>
    Pickup& MakePickup() {
        // The pickup wakes when the construction ends, with its trigger collider already set up.
        // Tests then call OnTriggerEnter themselves instead of moving the rig into it.
        world().BeginConstruction();
        Ref<GameObject> object = GameObject::Create("pickup");
        object->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
        auto* pickup = object->AddComponent<Pickup>();
        world().EndConstruction();
        return *pickup;
    }
    Collider& PlayerCollider() {
        GameObject& root = selector->GetGameObject();
        // Uses the rig root's own collider if it has one, so repeated calls don't pile up new
        // ones.
        if (auto* own = root.GetComponent<Collider>()) return *own;
        return *root.AddComponent<SphereCollider>(0.5f);
    }
};

TEST(WeaponSelectorRules, CyclingStepsToOwnedWeaponsAndWrapsToWeaponZero) {
    struct Case {
        std::vector<bool> owned;
        int current, next, previous;
    };
    // Stepping forward takes the next owned weapon and falls back to weapon 0 when none is left,
    // even if 0 is not owned: from 1 of {no, yes, no} it gives 0. Stepping back from 0 searches
    // from the top of the list: {yes, no, yes} gives 2.
    const Case cases[] = {
        {{true, true, true}, 0, 1, 2},        {{true, true, true}, 2, 0, 1},
        {{true, false, true}, 0, 2, 2},       {{true, false, true}, 2, 0, 0},
        {{false, true, false}, 1, 0, 0},      {{false, false, true}, 0, 2, 2},
        {{true, false, false}, 0, 0, 0},      {{false, true, true, false}, 3, 0, 2},
        {{true, true, false, true}, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.current << " of " << c.owned.size());
        EXPECT_EQ(PackRules::NextWeapon(c.current, c.owned), c.next);
        EXPECT_EQ(PackRules::PreviousWeapon(c.current, c.owned), c.previous);
    }
}

TEST(WeaponSelectorRules, TheLabelShowsMagazineAndReserveAndNothingWithoutAReserve) {
    EXPECT_EQ(PackRules::AmmoLabel(20, 180), "20 / 180");
    EXPECT_EQ(PackRules::AmmoLabel(0, 0), "0 / 0");
    // The marker blanks the label even though three rounds are in the magazine.
    EXPECT_EQ(PackRules::AmmoLabel(3, NO_RESERVE), "");
}

TEST_F(WeaponSelectorTest, TheFirstWeaponIsDrawnHalfASecondAfterTheStart) {
    MakeRig();
    genericShooter& first = Place(PackWeaponTable::GENERIC_SHOOTER);
    Finish();
    // Weapons are inactive when the rig wakes; the selector's first change is what shows one.
    EXPECT_FALSE(Shown(first));
    const float drawn = RunUntil([&] { return Shown(first); });
    EXPECT_NEAR(drawn, weaponselector::CHANGE_SECONDS, 2 * FRAME);
    EXPECT_EQ(Runs(first.GetGameObject(), "ready"), 1);
    // The first change's "doRetract" went to the still inactive weapon 0: nothing heard it, nothing logged.
    EXPECT_EQ(Runs(first.GetGameObject(), "hide"), 0);
    EXPECT_EQ(device->Log().ErrorCount(), 0);
    // The reserve went into the table once, though the weapon was readied twice (message and start).
    Step();
    // A second entry of the same reserve would have made this 400.
    EXPECT_EQ(selector->WeaponsAmmo[0], 200);
    EXPECT_EQ(first.ammo, 200);
}

TEST_F(WeaponSelectorTest, AChangePutsTheOldWeaponAwayThenSwapsHalfASecondLater) {
    genericShooter& first = Rifles(2);
    GameObject& next = Weapon(1);
    rig->SetAxis("CycleWeapons", 1.0f);
    Step();
    // Released after a single frame, so a held axis can't cause a second step.
    rig->SetAxis("CycleWeapons", 0.0f);
    // The numbers change in the frame of the input, while the models swap only after the change
    // time has passed.
    EXPECT_EQ(selector->currentWeapon, 1);
    EXPECT_EQ(selector->previousWeapon, 0);
    EXPECT_EQ(Runs(first.GetGameObject(), "hide"), 1);
    // This is the total since the start, so the first draw played no switch sound.
    EXPECT_EQ(Count(selector->myaudioSource->Played(), "switch"), 1);
    const float swapped = RunUntil([&] { return next.ActiveSelf(); });
    EXPECT_NEAR(swapped, weaponselector::CHANGE_SECONDS, 2 * FRAME);
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(Runs(next, "ready"), 1);
}

TEST_F(WeaponSelectorTest, HeldAxisStepsEveryIntervalAndNeverDuringAReload) {
    genericShooter& first = Rifles(3);
    rig->SetAxis("CycleWeapons", 1.0f);
    std::vector<float> steps;
    int last = selector->currentWeapon;
    // The span has room for three steps: one at once and two more, each an interval later.
    for (int i = 0; i < static_cast<int>(4.5f / FRAME); ++i) {
        Step();
        if (selector->currentWeapon != last) steps.push_back(Time::time());
        last = selector->currentWeapon;
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[1] - steps[0], selector->selectInterval, 2 * FRAME);
    EXPECT_EQ(selector->currentWeapon, 0);  // 0 → 1 → 2 → wrapped to 0
    rig->SetAxis("CycleWeapons", 0.0f);
    // Waits out the interval of the last step, so from here only the reload can hold a change
    // back.
    RunFor(2.1f);
    // A reload holds canswitch clear for its length.
    first.currentammo = 5;
    rig->TapButton("Reload");
    Step();
    rig->SetAxis("CycleWeapons", 1.0f);
    // Stops 0.2 s before the reload ends, with the axis held all along. The 0.4 s below pass the
    // end, and the held axis then steps without a new press.
    RunFor(first.myanimation->operator[]("reload")->length - 0.2f);
    EXPECT_EQ(selector->currentWeapon, 0);
    RunFor(0.4f);
    EXPECT_EQ(selector->currentWeapon, 1);
}

TEST_F(WeaponSelectorTest, BackFromWeaponZeroLandsOnTheHighestOwnedWeapon) {
    Rifles(4);
    // Weapon 3 is placed but not owned, so stepping back from 0 has to pass over it and stop at 2.
    selector->HaveWeapons = {true, true, true, false};
    rig->SetAxis("CycleWeapons", -1.0f);
    Step();
    EXPECT_EQ(selector->currentWeapon, 2);
}

TEST_F(WeaponSelectorTest, WhileHiddenOnlyTheForwardAxisSteps) {
    Rifles(3);
    selector->hideweapons = true;
    // Lets the weapon be put away first, so the cases run in the hidden state.
    RunFor(0.3f);
    struct Case {
        const char* name;
        float axis;
        bool button;
        bool steps;
    };
    for (const Case& c : {Case{"button", 0.0f, true, false}, Case{"backward axis", -1.0f, false, false},
                          Case{"forward axis", 1.0f, false, true}}) {
        SCOPED_TRACE(c.name);
        const int before = selector->currentWeapon;
        rig->SetAxis("CycleWeapons", c.axis);
        if (c.button) rig->TapButton("CycleWeapons");
        Step();
        rig->SetAxis("CycleWeapons", 0.0f);
        EXPECT_EQ(selector->currentWeapon != before, c.steps);
        // Waits out the cycling interval, so a refused step in the next case is due to the hiding
        // and not to the step before.
        RunFor(2.1f);
    }
}

TEST_F(WeaponSelectorTest, AClimbPutsTheWeaponAwayAndBringsItBackReadied) {
    genericShooter& first = Rifles(2);
    selector->hideweapons = true;
    const float hidden = RunUntil([&] { return !Shown(first); });
    EXPECT_NEAR(hidden, weaponselector::HIDE_SECONDS, 2 * FRAME);
    selector->hideweapons = false;
    // Coming back takes the same time as going away, counted from the frame the flag is cleared.
    const float back = RunUntil([&] { return Shown(first); });
    EXPECT_NEAR(back, weaponselector::HIDE_SECONDS, 2 * FRAME);
    EXPECT_EQ(Runs(first.GetGameObject(), "hide"), 1);
}

TEST_F(WeaponSelectorTest, AClimbShorterThanTheHideStillEndsWithTheWeaponShownReadiedOnce) {
    genericShooter& first = Rifles(2);
    const int readies = Runs(first.GetGameObject(), "ready");
    selector->hideweapons = true;
    Step();
    Step();
    // Cleared after two frames, while the weapon is still being put away. The hide runs to its end
    // and the return follows it, which gives one "hide" and one more "ready".
    selector->hideweapons = false;
    RunFor(1.0f);
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(Runs(first.GetGameObject(), "hide"), 1);
    EXPECT_EQ(Runs(first.GetGameObject(), "ready"), readies + 1);
    // This field trails the request; once both match, no hide or return is left to do.
    EXPECT_EQ(selector->oldhideweapons, false);
}

TEST_F(WeaponSelectorTest, ALadderWaitsForTheReloadToEndBeforePuttingTheWeaponAway) {
    genericShooter& first = Rifles(2);
    first.currentammo = 5;
    rig->TapButton("Reload");
    Step();
    // The second step lets the reload get going before its flag is checked.
    Step();
    ASSERT_TRUE(first.isreloading);
    selector->hideweapons = true;
    RunFor(1.0f);
    // A second after the ladder's request the reload is still running, so the weapon must stay in
    // view.
    EXPECT_TRUE(Shown(first));
    const float hidden = RunUntil([&] { return !Shown(first); });
    EXPECT_GT(hidden, 0.0f);
    // The magazine was filled before the weapon went away, so the hide did not cut the reload
    // short.
    EXPECT_EQ(first.currentammo, 20);
    EXPECT_TRUE(selector->canswitch);
    selector->hideweapons = false;
    RunFor(0.3f);
    EXPECT_TRUE(Shown(first));
    // The weapon must not come back still marked as reloading, or it would stay blocked.
    EXPECT_FALSE(first.isreloading);
}

TEST_F(WeaponSelectorTest, TheLabelFollowsShotsReloadsAndPickups) {
    genericShooter& first = Rifles(2);
    EXPECT_EQ(selector->ammotext->text, "20 / 200");
    EXPECT_EQ(selector->grenadetext->text, "10");
    rig->TapButton("Fire1");
    RunFor(0.1f);
    // A shot lowers the magazine and leaves the reserve as it was.
    EXPECT_EQ(selector->ammotext->text, "19 / 200");
    selector->PickAmmo(0, 5);
    // The rounds go into the table first and reach the weapon and its label over the following
    // frames, hence two steps.
    Step();
    Step();
    EXPECT_EQ(selector->ammotext->text, "19 / 205");
    // A reserve equal to the magazine count still shows.
    first.currentammo = 20;
    selector->WeaponsAmmo[0] = 20;
    Step();
    Step();
    EXPECT_EQ(selector->ammotext->text, "20 / 20");
    selector->WeaponsAmmo[0] = NO_RESERVE;
    Step();
    EXPECT_EQ(selector->ammotext->text, "");
}

TEST_F(WeaponSelectorTest, RoundsForAPutAwayWeaponWaitForItInTheTable) {
    Rifles(2);
    selector->PickAmmo(1, 30);
    // Weapon 1 has not been drawn yet, so the table holds just the 30 rounds and not the rifle's
    // own 200.
    EXPECT_EQ(selector->WeaponsAmmo[1], 30);
    rig->SetAxis("CycleWeapons", 1.0f);
    Step();
    rig->SetAxis("CycleWeapons", 0.0f);
    RunFor(1.5f);
    auto* next = Weapon(1).GetComponent<genericShooter>();
    // On its first draw the rifle adds its own 200 to the 30 that were waiting.
    EXPECT_EQ(next->ammo, 230);
    // Its reload writes the whole reserve back.
    next->currentammo = 10;
    rig->TapButton("Reload");
    RunFor(2.5f);
    // Filling the magazine from 10 to 20 takes 10 rounds, so 230 becomes 220 in the table and in
    // the weapon.
    EXPECT_EQ(selector->WeaponsAmmo[1], 220);
    EXPECT_EQ(next->ammo, 220);
}

TEST_F(WeaponSelectorTest, NoReserveIsOneMarkerThatNothingAddsTo) {
    MakeRig();
    Place(PackWeaponTable::GENERIC_SHOOTER);
    Finish();
    Step();
    // Marked by the editor's table, by the weapon, or both: one marker either way.
    for (int editor : {0, NO_RESERVE}) {
        selector->WeaponsAmmo = {editor};
        // Called twice because a weapon is readied more than once; adding up the -1 values would
        // drift away from the marker.
        selector->InitCurrentWeaponAmmo(-1);
        selector->InitCurrentWeaponAmmo(-1);
        EXPECT_EQ(selector->WeaponsAmmo[0], NO_RESERVE);
    }
    // Readying, updating and picking up are the three ways rounds reach the table, and none of
    // them may replace the marker.
    selector->InitCurrentWeaponAmmo(50);
    selector->UpdateCurrentWeaponAmmo(50);
    selector->PickAmmo(0, 30);
    EXPECT_EQ(selector->WeaponsAmmo[0], NO_RESERVE);
    EXPECT_TRUE(device->Log().Contains("which has no reserve"));
}

TEST_F(WeaponSelectorTest, WeaponNumbersOutsideTheListAreLoggedAndSkipped) {
    Rifles(2);
    const std::vector<int> before = selector->WeaponsAmmo;
    // The list holds weapons 0 and 1, so 2 is the first number past its end and -1 the last before
    // its start.
    selector->PickAmmo(2, 30);
    selector->PickAmmo(-1, 30);
    auto& weaponPickup = MakePickup<TriggerWeapon>();
    weaponPickup.weaponNumber = 9;
    Step();
    weaponPickup.OnTriggerEnter(PlayerCollider());
    // Forces a bad number into the field itself, so the selector's own frame has to cope with it,
    // and not just its methods.
    selector->currentWeapon = 5;
    Step();
    selector->StartCoroutine(selector->selectWeapon(5));
    // Restored before the run, so that the coroutine's own bad number is what is left to handle.
    selector->currentWeapon = 0;
    RunFor(1.0f);
    EXPECT_EQ(selector->WeaponsAmmo, before);
    // The two calls, the weapon pickup, the selector's frame and the coroutine all use bad
    // numbers; at least four log entries must come of them.
    EXPECT_GE(device->Log().Count("outside the 2 weapons"), 4);
}

TEST_F(WeaponSelectorTest, PickupsGiveOnTheFirstTouchByThePlayerAndGo) {
    Rifles(2);
    auto& rounds = MakePickup<TriggerClip>();
    rounds.weaponNumber = 1;
    rounds.ammo = 25;
    auto& grenades = MakePickup<grenadepickup>();
    auto& owned = MakePickup<TriggerWeapon>();
    owned.weaponNumber = 1;
    // Ownership is taken away so that the pickup has something to give.
    selector->HaveWeapons[1] = false;
    Step();
    Ref<GameObject> stranger = GameObject::Create("crate");
    auto* other = stranger->AddComponent<SphereCollider>(0.5f);
    // The crate has no player tag, so its touch must neither give the rounds nor use the pickup
    // up.
    rounds.OnTriggerEnter(*other);
    EXPECT_EQ(selector->WeaponsAmmo[1], 0);
    for (PackPickup* pickup : std::vector<PackPickup*>{&rounds, &grenades, &owned}) {
        pickup->OnTriggerEnter(PlayerCollider());
        // The second touch comes in the same frame, before the pickup has left the world, and must
        // give nothing: 25 rounds and not 50, one grenade and not two.
        pickup->OnTriggerEnter(PlayerCollider());
    }
    EXPECT_EQ(selector->WeaponsAmmo[1], 25);
    EXPECT_EQ(selector->grenade, weaponselector::START_GRENADES + 1);
    EXPECT_TRUE(selector->HaveWeapons[1]);
    // One sound for each of the three pickups, none for the second touches or the crate.
    EXPECT_EQ(Count(selector->myaudioSource->Played(), "switch"), 3);
    Step();
    EXPECT_EQ(Copies("pickup"), 0);
}

TEST_F(WeaponSelectorTest, WithoutARigRootThePickupsAndTheArmSayWhyAndDoNothing) {
    world().BeginConstruction();
    auto& pickup = *GameObject::Create("pickup")->AddComponent<grenadepickup>();
    auto& arm = *GameObject::Create("arm")->AddComponent<throwgrenade>();
    world().EndConstruction();
    Step();
    Ref<GameObject> player = GameObject::Create("someone");
    // The tag gets this object past the pickup's player check, but its name is not the rig's, so
    // the lookup of the rig is what fails.
    player->SetTag("Player");
    pickup.OnTriggerEnter(*player->AddComponent<SphereCollider>(0.5f));
    arm.throwstuff();
    // Gives a throw time to run its course, so a late grenade would be counted too.
    RunFor(1.5f);
    EXPECT_GE(device->Log().Count("no object named \"playerController\""), 2);
    EXPECT_EQ(Copies("grenade"), 0);
}

TEST_F(WeaponSelectorTest, DestroyedWeaponsAndHitScanReadAsGone) {
    genericShooter& first = Rifles(2);
    // Takes effect at once, so the very next shot already finds the component gone.
    world().DestroyImmediate(&first.rayfirer->GetGameObject());
    Hold("Fire1");
    RunFor(0.2f);
    // The trigger is held over many frames, yet the missing part is reported a single time.
    EXPECT_EQ(device->Log().Count("is missing its hit-scan component"), 1);
    Let("Fire1");
    world().DestroyImmediate(&Weapon(1));
    rig->SetAxis("CycleWeapons", 1.0f);
    RunFor(1.0f);
    // Ownership is kept apart from the weapon object, so the selector still steps to number 1
    // although its weapon is destroyed.
    EXPECT_EQ(selector->currentWeapon, 1);
    selector->hideweapons = true;
    RunFor(0.5f);
    // The hide must complete its bookkeeping even with no weapon to put away.
    EXPECT_EQ(selector->oldhideweapons, true);
}

TEST_F(WeaponSelectorTest, StoredSoundOffSilencesChangesAndPickups) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        bool sounds;
    };
    for (const Case& c : {Case{"nothing stored", -1, true}, Case{"on", 1, true}, Case{"off", 0, false},
                          Case{"any other value", 2, false}}) {
        SCOPED_TRACE(c.name);
        // A new device drops the world and the stored values of the case before, which "nothing
        // stored" depends on.
        NewDevice();
        // Written before the rig is built, because the selector takes the setting over as it
        // starts up. With nothing stored the sound is on; otherwise only 1 turns it on, so 2
        // counts as off.
        if (c.stored >= 0) SecurePrefs::SetInt(ConstanteMoje::soundKey, c.stored);
        Rifles(2);
        EXPECT_EQ(selector->soundOn, c.sounds);
        rig->SetAxis("CycleWeapons", 1.0f);
        Step();
        auto& pickup = MakePickup<grenadepickup>();
        Step();
        pickup.OnTriggerEnter(PlayerCollider());
        // Two sounds are one for the weapon change and one for the pickup.
        EXPECT_EQ(Count(selector->myaudioSource->Played(), "switch"), c.sounds ? 2 : 0);
    }
}

}  // namespace
