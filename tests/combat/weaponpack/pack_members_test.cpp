// The pack's hit-scan members, each where it differs from the weapon template: the revolver's chambers, the
// pump and bolt shots, the shotgun's shell-by-shell reload, the shield, the machine gun's belt and reloads,
// the blaster, the minigun's spin, the two-barrel gun and the akimbo guns. The rules behind them as tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "combat/weaponpack/akimbo_shooter.h"
#include "combat/weaponpack/blaster.h"
#include "combat/weaponpack/machinegun.h"
#include "combat/weaponpack/minigun.h"
#include "combat/weaponpack/pack_member_rules.h"
#include "combat/weaponpack/pack_weapon_table.h"
#include "combat/weaponpack/revolver.h"
#include "combat/weaponpack/shield.h"
#include "combat/weaponpack/shotgun.h"
#include "combat/weaponpack/sniper.h"
#include "combat/weaponpack/thumper.h"
#include "platform/core/rotation_math.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

using namespace PackMemberRules;

// Row n of the table lists the models that show with n rounds in. Each row adds one chamber to the
// row before, which gives the loading order 5, 6, 3, 4, 2, 1.
TEST(PackMemberRules, TheRevolverLoadsItsChambersInItsOrderAndShowsTheLoadedOnes) {
    const std::vector<std::vector<int>> shown = {
        {}, {5}, {5, 6}, {3, 5, 6}, {3, 4, 5, 6}, {2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};
    for (int loaded = 0; loaded <= CHAMBERS; ++loaded) {
        for (int bullet = 1; bullet <= CHAMBERS; ++bullet) {
            const auto& row = shown[static_cast<size_t>(loaded)];
            const bool expected = std::find(row.begin(), row.end(), bullet) != row.end();
            EXPECT_EQ(ChamberShown(bullet, loaded), expected) << "bullet" << bullet << " with " << loaded;
        }
    }
    std::vector<int> order;
    // NextChamber takes the count already loaded: with 2 in, chambers 5 and 6 are full and the
    // answer is 3. With all six in it is 0, meaning no chamber is left.
    for (int loaded = 0; loaded <= CHAMBERS; ++loaded) order.push_back(NextChamber(loaded));
    EXPECT_EQ(order, (std::vector<int>{5, 6, 3, 4, 2, 1, 0}));
    // A capacity above six has no seventh chamber; every model shows.
    EXPECT_EQ(NextChamber(7), 0);
    EXPECT_TRUE(ChamberShown(1, 8));
}

// The count is the one before the shot. With 2 in, one round is left to bring up; with 1 in,
// nothing is left and no cycle follows.
TEST(PackMemberRules, APumpOrABoltFollowsOnlyAShotFiredWithTwoOrMoreRoundsIn) {
    for (int before : {0, 1, 2, 3, 8}) EXPECT_EQ(CyclesAfterShot(before), before >= 2) << before;
}

// From 1 to 6 rounds the next model is the count plus one and hiding starts at the count plus two:
// 3 rounds show models 1 to 4 and feed the fourth. Eight or more show all, with 9 lying past the
// last model and 0 meaning no next one. Seven leaves the belt alone, and zero or less hides
// everything.
TEST(PackMemberRules, TheBeltShowsTheLastRoundsAndFeedsTheNext) {
    struct Case {
        int magazine;
        bool changes, showAll;
        int hideFrom, next;
    };
    for (const Case& c : {Case{30, true, true, 9, 0}, Case{8, true, true, 9, 0}, Case{7, false, false, 9, 0},
                          Case{6, true, false, 8, 7}, Case{5, true, false, 7, 6}, Case{4, true, false, 6, 5},
                          Case{3, true, false, 5, 4}, Case{2, true, false, 4, 3}, Case{1, true, false, 3, 2},
                          Case{0, true, false, 1, 1}, Case{-2, true, false, 1, 1}}) {
        const BeltRow row = Belt(c.magazine);
        EXPECT_EQ(row.changes, c.changes) << c.magazine;
        EXPECT_EQ(row.showAll, c.showAll) << c.magazine;
        EXPECT_EQ(row.hideFrom, c.hideFrom) << c.magazine;
        EXPECT_EQ(row.next, c.next) << c.magazine;
    }
}

// The rows sit on both sides of each limit. A magazine of 1 to 6 reloads short, while 0 or 7 does
// not if the reserve is ample; a reserve of 5 makes it short even from empty, and 6 no longer
// does.
TEST(PackMemberRules, TheMachineGunReloadsShortWithABeltInOrALowReserve) {
    struct Case {
        int magazine, reserve;
        bool isShort;
    };
    for (const Case& c : {Case{4, 100, true}, Case{1, 100, true}, Case{6, 100, true}, Case{7, 100, false},
                          Case{0, 100, false}, Case{0, 5, true}, Case{50, 6, false}}) {
        EXPECT_EQ(ShortReload(c.magazine, c.reserve), c.isShort) << c.magazine << " and " << c.reserve;
    }
}

// The load is the smallest of half the capacity, the reserve and the room left, and not below
// zero. For a capacity of 4 with 3 in and 10 in reserve that is the smallest of 2, 10 and 1, so 1;
// with 5 in, it is 0.
TEST(PackMemberRules, ABarrelTakesHalfTheCapacityWithinTheReserveAndWhatTheMagazineLacks) {
    struct Case {
        int clip, magazine, reserve, taken;
    };
    for (const Case& c : {Case{2, 0, 10, 1}, Case{2, 1, 10, 1}, Case{2, 2, 10, 0}, Case{2, 0, 0, 0},
                          Case{4, 0, 10, 2}, Case{4, 0, 1, 1}, Case{4, 3, 10, 1}, Case{4, 5, 10, 0}}) {
        EXPECT_EQ(BarrelLoad(c.clip, c.magazine, c.reserve), c.taken)
            << c.magazine << "/" << c.clip << " with " << c.reserve;
    }
    // Agrees with the Thumper test below, where the shot taken with two rounds in flashes on the
    // left and the one taken with a single round in flashes on the right.
    EXPECT_FALSE(RightBarrel(2));
    EXPECT_TRUE(RightBarrel(1));
}

// Adds a frame clock to the weapon fixture, so that a test can name moments in seconds after an
// event such as a shot or the start of a reload. Tests call StartWhen to set the zero point and
// then At with rising times.
class PackMembersTest : public PackWeaponsFixture {
protected:
    // Seconds from Mark(): At(t) runs the frames up to t.
    void Mark() { frames = 0; }
    // Times count from the mark, not from the last call, so an earlier time runs no frame. The
    // 0.001 s slack keeps float rounding from adding a frame when the time is a whole number of
    // frames.
    void At(float seconds) {
        while (static_cast<float>(frames) * FRAME < seconds - 0.001f) {
            Step();
            ++frames;
        }
    }
    template <typename Condition>
    void StartWhen(Condition condition) {
        // RunUntil must give zero or more, the seconds it took. On failure the assertion returns
        // from this helper alone: the mark is not moved and the calling test goes on.
        ASSERT_GE(RunUntil(condition), 0.0f);
        Mark();
    }
    // A null reference counts as hidden. Only the part's own active flag is read, not those of its
    // parents.
    static bool Shown(const Ref<Transform>& part) { return part && part->GetGameObject().ActiveSelf(); }
    template <typename W>
    static bool Plays(W& w, const std::string& clip) {
        return w.myanimation->IsPlaying(clip);
    }

    // A shot of a pump or bolt weapon with `before` rounds in: whether the cycling clip follows the shot
    // clip, with its casing.
    template <typename W>
    void ExpectCycle(W& w, int before, const std::string& cycleAnim, bool cycles) {
        // Leaves the clock marked at the shot, so a caller can go on with At on the same time
        // line, as the blaster test does. Callers pick the reserve first, since it decides whether
        // a reload follows the last round.
        SCOPED_TRACE(::testing::Message() << before << " before the shot");
        w.currentammo = before;
        const float shot = (*w.myanimation)[w.fireAnim]->length;
        rig->TapButton("Fire1");
        StartWhen([&] { return w.currentammo == before - 1; });
        EXPECT_TRUE(w.myanimation->IsPlaying(w.fireAnim));
        // Just past the end of the shot clip, the cycling clip must have taken over, or nothing
        // when no cycle is due.
        At(shot + 0.05f);
        EXPECT_EQ(w.myanimation->IsPlaying(cycleAnim), cycles);
        // The casing is due shellejectdelay after the shot clip ends; the extra 0.1 s leaves room
        // for it to appear.
        At(shot + w.shellejectdelay + 0.1f);
        EXPECT_EQ(Copies(PackTemplates::SHELL), cycles ? 1 : 0);
    }

    // How far the retracted pose moves the member in one frame.
    template <typename W>
    float RetractMove(const PackWeaponTuning& row) {
        // A fresh device lets one test measure several weapons in a row. References into the
        // former device must not be used after this call.
        NewDevice();
        W& w = Drawn<W>(row);
        w.retract = true;
        const Vector3 before = w.GetTransform().localPosition.Value();
        Step();
        return glm::length(w.GetTransform().localPosition.Value() - before);
    }

    // Frames since the mark. Only At advances it, so a test that calls Step itself must count
    // those frames too if it goes on using the clock.
    int frames = 0;
};

// Two of six live means chambers 5 and 6 hold rounds. The other four drop their cases and are
// loaded as 3, 4, 2, 1, which takes the reserve from 10 to 6.
TEST_F(PackMembersTest, TheRevolverAtTwoOfSixWithTenInReserveDropsFourCasesAndLoadsThreeFourTwoOne) {
    revolver& w = Drawn<revolver>(PackWeaponTable::REVOLVER);
    w.currentammo = 2;
    w.ammo = 10;
    rig->TapButton("Reload");
    StartWhen([&] { return w.isreloading; });
    EXPECT_FALSE(selector->canswitch);
    // The cylinder opens; at 0.6 of its clip the live rounds stay shown, the spent cases drop after the
    // delay.
    const float open = 0.5f;
    // The opening clip lasts 0.5 s, so its 0.6 point is at 0.3 s and this looks at 0.35 s, before
    // shellejectdelay has passed.
    At(0.6f * open + 0.05f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(Shown(w.bullets[static_cast<size_t>(b - 1)]), b == 5 || b == 6) << b;
    At(0.6f * open + w.shellejectdelay + 0.05f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 4);
    std::vector<int> order;
    std::array<bool, 6> seen{};
    // Takes the shown state of the models as a baseline, so that the loop records a chamber only
    // on the frame it turns from hidden to shown.
    for (int b = 0; b < 6; ++b) seen[static_cast<size_t>(b)] = Shown(w.bullets[static_cast<size_t>(b)]);
    // The limit of 600 frames ends the loop even if the reload never finishes. Frames are counted
    // by hand here because the total is compared with the clip lengths below.
    while (w.isreloading && frames < 600) {
        Step();
        ++frames;
        for (int b = 0; b < 6; ++b) {
            if (!seen[static_cast<size_t>(b)] && Shown(w.bullets[static_cast<size_t>(b)]))
                order.push_back(b + 1);
            seen[static_cast<size_t>(b)] = Shown(w.bullets[static_cast<size_t>(b)]);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(w.currentammo, 6);
    EXPECT_EQ(w.ammo, 6);
    // The selector's slot 0 mirrors the reserve. Magazine and reserve are both 6 here; the
    // shotgun's reload test tells them apart.
    EXPECT_EQ(selector->WeaponsAmmo[0], 6);
    // Open, four chambers, close.
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 0.5f + 4 * 0.3f + 0.4f, 3 * FRAME);
    EXPECT_TRUE(selector->canswitch);
    EXPECT_TRUE(w.canaim);
}

// With a single round in reserve, one chamber is loaded after the 0.5 s opening and 0.3 s of
// loading, and the 0.4 s closing clip follows although two chambers are still empty.
TEST_F(PackMembersTest, TheRevolverLoadsWhatTheReserveHoldsThenCloses) {
    revolver& w = Drawn<revolver>(PackWeaponTable::REVOLVER);
    w.currentammo = 3;
    w.ammo = 1;
    rig->TapButton("Reload");
    StartWhen([&] { return w.isreloading; });
    At(0.5f + 0.3f + 0.05f);
    EXPECT_EQ(w.currentammo, 4);
    EXPECT_EQ(w.ammo, 0);
    EXPECT_TRUE(Plays(w, w.reloadlastAnim));
    At(0.5f + 0.3f + 0.4f + 0.05f);
    EXPECT_FALSE(w.isreloading);
}

// The row's currentammo is the capacity. Set to 8, it cannot be reached, because NextChamber gives
// 0 once six are in; the reload must still end, having taken 6 of the 20.
TEST_F(PackMembersTest, ARevolverRowAboveSixChambersLoadsSixAndStops) {
    PackWeaponTuning row = PackWeaponTable::REVOLVER;
    row.values.currentammo = 8;
    revolver& w = Drawn<revolver>(row);
    w.currentammo = 0;
    w.ammo = 20;
    // No button is pressed: an empty magazine with rounds in reserve starts the reload by itself.
    StartWhen([&] { return w.isreloading; });
    ASSERT_GE(RunUntil([&] { return !w.isreloading; }), 0.0f);
    EXPECT_EQ(w.currentammo, 6);
    EXPECT_EQ(w.ammo, 14);
    EXPECT_EQ(w.bulletactivator, 6);
}

TEST_F(PackMembersTest, TheRevolverKeepsItsCasesAndKicksTheCameraHarder) {
    revolver& w = Drawn<revolver>(PackWeaponTable::REVOLVER);
    rig->TapButton("Fire1");
    StartWhen([&] { return w.currentammo == 5; });
    At(0.5f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
    EXPECT_GT(recoil->rotationY, 0.0f);
    // Fired cases stay in the cylinder: every model still shows.
    for (const auto& bullet : w.bullets) EXPECT_TRUE(Shown(bullet));
}

TEST_F(PackMembersTest, TheShotgunAndTheSniperCycleOnlyAfterAShotWithTwoOrMoreRoundsIn) {
    for (int before : {2, 1}) {
        NewDevice();
        shotgun& gun = Drawn<shotgun>(PackWeaponTable::SHOTGUN);
        // An empty reserve keeps a reload from starting after the last round, so that only the
        // cycle clip is in question.
        gun.ammo = 0;
        ExpectCycle(gun, before, gun.pumpAnim, before >= 2);
        NewDevice();
        sniper& rifle = Drawn<sniper>(PackWeaponTable::SNIPER);
        rifle.ammo = 0;
        ExpectCycle(rifle, before, rifle.ejectshellAnim, before >= 2);
    }
}

// The same last shot as in the cycle test, but with a reserve: where the pump would have played,
// the opening clip of the reload does.
TEST_F(PackMembersTest, TheShotgunsLastShellHasNoPumpAndTheReloadFollowsTheShotClip) {
    shotgun& w = Drawn<shotgun>(PackWeaponTable::SHOTGUN);
    w.ammo = 4;
    ExpectCycle(w, 1, w.pumpAnim, false);
    EXPECT_TRUE(w.isreloading);
    EXPECT_TRUE(Plays(w, w.toreloadAnim));
}

// Without clips of its own the member must not get stuck waiting for one: it logs the gap, still
// fires, and a reload from empty still starts, ends and fills the magazine to 8.
TEST_F(PackMembersTest, AMemberRowWithoutItsOwnClipsIsLoggedAndTheWeaponStillWorks) {
    PackWeaponTuning row = PackWeaponTable::SHOTGUN;
    row.ownClips.clear();
    shotgun& w = Drawn<shotgun>(row);
    EXPECT_EQ(device->Log().Count("its row has no 'pumpAnim'"), 1);
    Hold("Fire1");
    RunFor(2.0f);
    EXPECT_LT(w.currentammo, 8);
    w.currentammo = 0;
    ASSERT_GE(RunUntil([&] { return w.isreloading; }), 0.0f);
    ASSERT_GE(RunUntil([&] { return !w.isreloading; }), 0.0f);
    EXPECT_EQ(w.currentammo, 8);
}

TEST_F(PackMembersTest, ReadyingAgainPutsOutTheSecondFlash) {
    Thumper& thumper = Drawn<Thumper>(PackWeaponTable::THUMPER);
    // With one round in, the shot comes from the right barrel, whose flash is the second one.
    thumper.currentammo = 1;
    rig->TapButton("Fire1");
    ASSERT_GE(RunUntil([&] { return Shown(thumper.muzzleRight); }), 0.0f);
    // Switching the object off in the middle of the flash cuts short whatever would have put it
    // out, so the DO_NORMAL message sent after switching it on again has to do that.
    thumper.GetGameObject().SetActive(false);
    thumper.GetGameObject().SetActive(true);
    PackDelivery::ToObjectAndChildren(&thumper.GetGameObject(), PackReceiver::OPTIONAL,
                                      PackMessages::DO_NORMAL);
    EXPECT_FALSE(Shown(thumper.muzzleRight));
    NewDevice();
    akimboShooter& pair = Drawn<akimboShooter>(PackWeaponTable::AKIMBO_SHOOTER);
    // Gives the turn to the second gun, so the first shot lights muzzle2.
    pair.fireleft = true;
    rig->TapButton("Fire1");
    ASSERT_GE(RunUntil([&] { return Shown(pair.muzzle2); }), 0.0f);
    pair.GetGameObject().SetActive(false);
    pair.GetGameObject().SetActive(true);
    PackDelivery::ToObjectAndChildren(&pair.GetGameObject(), PackReceiver::OPTIONAL, PackMessages::DO_NORMAL);
    EXPECT_FALSE(Shown(pair.muzzle2));
}

TEST_F(PackMembersTest, TheBlasterPumpsAfterEveryShotTheLastIncludedThenReloads) {
    blaster& w = Drawn<blaster>(PackWeaponTable::BLASTER);
    w.ammo = 10;
    // One round in is the case where the shotgun skips its pump; here the cycle is expected all
    // the same.
    ExpectCycle(w, 1, w.pumpAnim, true);
    EXPECT_FALSE(w.isreloading);
    // The reload waits for the pump clip.
    At(0.3f + 0.4f + 2 * FRAME);
    EXPECT_TRUE(w.isreloading);
}

TEST_F(PackMembersTest, APumpShotgunFiresAgainOnlyAfterTheShotAndThePump) {
    shotgun& w = Drawn<shotgun>(PackWeaponTable::SHOTGUN);
    Hold("Fire1");
    StartWhen([&] { return w.currentammo == 7; });
    // With the trigger held down, the gap between two shots is the 0.3 s shot clip plus the 0.5 s
    // pump, 0.8 s in all.
    const float gap = RunUntil([&] { return w.currentammo == 6; });
    EXPECT_NEAR(gap, 0.3f + 0.5f, 2 * FRAME);
}

TEST_F(PackMembersTest, TheShotgunLoadsShellByShellWithTheShellInHandAndDropsACaseAsItCloses) {
    shotgun& w = Drawn<shotgun>(PackWeaponTable::SHOTGUN);
    // Room for three shells but only two in reserve, so the reload must close at 7 rather than at
    // a full 8.
    w.currentammo = 5;
    w.ammo = 2;
    rig->TapButton("Reload");
    StartWhen([&] { return w.isreloading; });
    EXPECT_TRUE(Plays(w, w.toreloadAnim));
    EXPECT_FALSE(w.canaim);
    // Opening 0.4 s; each shell 0.5 s, in at 0.4 of it; closing 0.6 s with the case at 1.5 x 0.2 s.
    At(0.45f);
    EXPECT_TRUE(Shown(w.handshell));
    EXPECT_EQ(w.currentammo, 5);
    // The first shell goes in at 0.4 + 0.4 x 0.5 = 0.6 s. In that step the hand model hides, the
    // magazine gains one and the selector's count drops to 1.
    At(0.65f);
    EXPECT_FALSE(Shown(w.handshell));
    EXPECT_EQ(w.currentammo, 6);
    EXPECT_EQ(selector->WeaponsAmmo[0], 1);
    // The second shell starts at 0.9 s and goes in at 1.1 s, and its clip ends at 1.4 s, where the
    // closing clip begins.
    At(1.15f);
    EXPECT_EQ(w.currentammo, 7);
    EXPECT_EQ(w.ammo, 0);
    At(1.45f);
    EXPECT_TRUE(Plays(w, w.reloadlastAnim));
    // Looks just before and just after 1.7 s, so the case is tied to its moment and not merely to
    // the closing clip.
    At(1.4f + 0.3f - 0.03f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
    At(1.4f + 0.3f + 0.03f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 1);
    EXPECT_TRUE(w.isreloading);
    // Closing ends at 1.4 + 0.6 = 2.0 s, and only then are weapon switching and climbing given
    // back.
    At(2.05f);
    EXPECT_FALSE(w.isreloading);
    EXPECT_TRUE(selector->canswitch);
    EXPECT_TRUE(controller->canclimb);
}

// Fire is held for the whole half second, so a full magazine at the end shows that the throw
// blocked the shots. The pose must have sunk more than 0.1 below its normal height.
TEST_F(PackMembersTest, TheShotgunCannotFireDuringAGrenadeThrowAndPullsBack) {
    shotgun& w = Drawn<shotgun>(PackWeaponTable::SHOTGUN);
    rig->TapButton("ThrowGrenade");
    Hold("Fire1");
    RunFor(0.5f);
    EXPECT_TRUE(w.retract);
    EXPECT_EQ(w.currentammo, 8);
    EXPECT_LT(w.GetTransform().localPosition.Value().y,
              PackWeaponTable::SHOTGUN.values.normalposition.y - 0.1f);
}

TEST_F(PackMembersTest, TheSniperEndsAReloadWithTheBoltAndNoCase) {
    sniper& w = Drawn<sniper>(PackWeaponTable::SNIPER);
    w.currentammo = 2;
    w.ammo = 10;
    rig->TapButton("Reload");
    StartWhen([&] { return w.isreloading; });
    // Three rounds are in by now, yet the reload is not over: the clip runs to 2.2 s and the 0.6 s
    // bolt clip after it still counts as reloading, up to 2.8 s.
    At(1.1f + 0.05f);
    EXPECT_EQ(w.currentammo, 5);
    At(2.2f + 0.05f);
    EXPECT_TRUE(Plays(w, w.ejectshellAnim));
    EXPECT_TRUE(w.isreloading);
    At(2.2f + 0.6f + 0.05f);
    EXPECT_FALSE(w.isreloading);
    // The same bolt clip throws a casing after a shot, but here no round was spent, so none may
    // appear.
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
}

// Each distance is for a single frame, so dividing by FRAME gives the pace: 2 units a second for
// the generic weapon and the shotgun, 5 for the sniper and the machine gun, 1 for the akimbo guns.
TEST_F(PackMembersTest, EachMemberPullsBackAtItsOwnPace) {
    const float step = FRAME;  // speed 1
    EXPECT_NEAR(RetractMove<genericShooter>(PackWeaponTable::GENERIC_SHOOTER), 2.0f * step, 1e-4f);
    EXPECT_NEAR(RetractMove<shotgun>(PackWeaponTable::SHOTGUN), 2.0f * step, 1e-4f);
    // The sniper's speed of 1.5 does not count.
    EXPECT_NEAR(RetractMove<sniper>(PackWeaponTable::SNIPER), 5.0f * FRAME, 1e-4f);
    EXPECT_NEAR(RetractMove<machinegun>(PackWeaponTable::MACHINEGUN), 5.0f * FRAME, 1e-4f);
    EXPECT_NEAR(RetractMove<akimboShooter>(PackWeaponTable::AKIMBO_SHOOTER), step, 1e-4f);
}

TEST_F(PackMembersTest, HoldingAimRaisesTheShieldOnceWithoutFireOrCrosshairAndLettingGoLowersIt) {
    shield& w = Drawn<shield>(PackWeaponTable::SHIELD);
    // The crosshair has to be on to begin with, or finding it off later would prove nothing.
    ASSERT_TRUE(selector->AIM->ActiveSelf());
    Hold("Aim");
    Hold("Fire1");
    Step();
    Step();
    EXPECT_TRUE(w.isguarding);
    EXPECT_TRUE(Plays(w, w.guardAnim));
    EXPECT_FALSE(selector->AIM->ActiveSelf());
    EXPECT_FALSE(w.canfire);
    // Raised once: the clip runs out while the button stays down, and no shot goes.
    RunFor(1.0f);
    EXPECT_FALSE(Plays(w, w.guardAnim));
    EXPECT_EQ(w.currentammo, 15);
    // The aim button guards instead of aiming here, so spread and field of view stay at their
    // normal values.
    EXPECT_FLOAT_EQ(w.inaccuracy, w.spreadNormal);
    EXPECT_FLOAT_EQ(w.nextField, w.normalFOV);
    Let("Aim");
    Let("Fire1");
    Step();
    Step();
    EXPECT_FALSE(w.isguarding);
    EXPECT_TRUE(Plays(w, w.unguardAnim));
    // The lowering clip gets time to run out first; the crosshair is expected back after it.
    RunFor(0.5f);
    EXPECT_FALSE(Plays(w, w.unguardAnim));
    EXPECT_TRUE(selector->AIM->ActiveSelf());
}

// Aim stays held throughout. Running overrides it and lowers the shield, and when running ends the
// shield goes up again without a new press.
TEST_F(PackMembersTest, TheShieldGoesDownWhenRunningAndPlaysNoClipDuringAReload) {
    shield& w = Drawn<shield>(PackWeaponTable::SHIELD);
    Hold("Aim");
    RunFor(0.5f);
    controller->running = true;
    Step();
    EXPECT_FALSE(w.isguarding);
    EXPECT_TRUE(Plays(w, w.unguardAnim));
    // Lets the lowering clip finish, so that the check for no playing clip at all is about the
    // second raise alone.
    RunFor(0.5f);
    controller->running = false;
    w.isreloading = true;
    Step();
    EXPECT_TRUE(w.isguarding);
    EXPECT_FALSE(w.myanimation->IsPlaying());
}

TEST_F(PackMembersTest, TheBeltModelsFollowTheMagazine) {
    machinegun& w = Drawn<machinegun>(PackWeaponTable::MACHINEGUN);
    // Collects the shown models numbered from 1, to match the belt table; bullets itself is
    // indexed from 0.
    auto shownBelt = [&] {
        std::vector<int> shown;
        for (int b = 0; b < BELT; ++b)
            if (Shown(w.bullets[static_cast<size_t>(b)])) shown.push_back(b + 1);
        return shown;
    };
    w.currentammo = 30;
    Step();
    EXPECT_EQ(shownBelt(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // With the whole belt shown there is no single next round, so the reference is null.
    EXPECT_FALSE(w.nextbullet);
    w.currentammo = 6;
    Step();
    EXPECT_EQ(shownBelt(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(w.nextbullet.Get(), w.bullets[6].Get());
    w.currentammo = 3;
    Step();
    EXPECT_EQ(shownBelt(), (std::vector<int>{1, 2, 3, 4}));
    // Seven changes nothing: the belt stays as it was.
    w.currentammo = 7;
    Step();
    EXPECT_EQ(shownBelt(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w.nextbullet.Get(), w.bullets[3].Get());
    w.currentammo = 0;
    // Emptying the reserve as well keeps the empty magazine from starting a reload, which would
    // change the belt.
    w.ammo = 0;
    Step();
    EXPECT_TRUE(shownBelt().empty());
    EXPECT_EQ(w.nextbullet.Get(), w.bullets[0].Get());
}

// Five rounds feed model 6, which is bullets[5]. The shot leaves four, so model 6 goes dark and
// model 5, bullets[4], becomes the next one.
TEST_F(PackMembersTest, TheFedRoundHidesAsAShotStartsAndShowsWhileItsClipPlays) {
    machinegun& w = Drawn<machinegun>(PackWeaponTable::MACHINEGUN);
    w.currentammo = 5;
    Step();
    ASSERT_EQ(w.nextbullet.Get(), w.bullets[5].Get());
    Hold("Fire1");
    StartWhen([&] { return w.currentammo == 4; });
    EXPECT_FALSE(Shown(w.bullets[5]));
    Step();
    EXPECT_TRUE(Shown(w.bullets[4]));  // the round now fed, shown while the shot clip plays
    EXPECT_FALSE(Shown(w.bullets[5]));
}

// Covers a belt still in, an empty magazine, and a low reserve with 40 in. The first two fill up
// to 100; the last gains only the 5 left, giving 45.
TEST_F(PackMembersTest, TheMachineGunReloadsShortOrFullAndRefillsAtAThirdOfTheClip) {
    struct Case {
        int magazine, reserve;
        const char* clip;
        float length;
        int after;
    };
    for (const Case& c : {Case{4, 100, "reload2", 2.5f, 100}, Case{0, 100, "reload", 4.0f, 100},
                          Case{40, 5, "reload2", 2.5f, 45}}) {
        SCOPED_TRACE(c.clip);
        NewDevice();
        machinegun& w = Drawn<machinegun>(PackWeaponTable::MACHINEGUN);
        w.currentammo = c.magazine;
        w.ammo = c.reserve;
        rig->TapButton("Reload");
        StartWhen([&] { return w.isreloading; });
        EXPECT_TRUE(Plays(w, c.clip));
        // The length picks the expected sound, since only the short reload lasts 2.5 s.
        EXPECT_EQ(
            Count(w.myAudioSource->Played(), c.length == 2.5f ? "machinegun_reload2" : "machinegun_reload"),
            1);
        EXPECT_TRUE(Shown(w.clipShell));
        // The refill falls at 0.35 of the clip: 0.875 s for the short reload and 1.4 s for the
        // full one. The checks 0.03 s to either side pin that moment.
        At(0.35f * c.length - 0.03f);
        EXPECT_EQ(w.currentammo, c.magazine);
        At(0.35f * c.length + 0.03f);
        EXPECT_EQ(w.currentammo, c.after);
        At(c.length + 0.03f);
        EXPECT_FALSE(w.isreloading);
    }
}

TEST_F(PackMembersTest, TheDryMachineGunClicksOnlyFromTheFireAxis) {
    machinegun& w = Drawn<machinegun>(PackWeaponTable::MACHINEGUN);
    w.currentammo = 0;
    w.ammo = 0;
    // Holding the button leaves the axis alone, so the dry gun stays silent and keeps canreload.
    // Setting the axis afterwards brings the repeated clicks and clears both canreload and
    // canfire.
    Hold("Fire1");
    RunFor(1.0f);
    EXPECT_EQ(Count(w.myAudioSource->Played(), "machinegun_empty"), 0);
    EXPECT_TRUE(w.canreload);
    Let("Fire1");
    rig->SetAxis("Fire1", 1.0f);
    RunFor(1.0f);
    EXPECT_GE(Count(w.myAudioSource->Played(), "machinegun_empty"), 3);
    EXPECT_FALSE(w.canreload);
    EXPECT_FALSE(w.canfire);
}

// The reserve of 2 is less than the magazine lacks, so all of it goes in and 3 becomes 5. The
// magazine model is hidden while this reload runs, whereas the machine gun's stays shown.
TEST_F(PackMembersTest, TheBlasterReloadsAWholeMagazineFromThreeOfEightWithTwoToFiveAndNone) {
    blaster& w = Drawn<blaster>(PackWeaponTable::BLASTER);
    w.currentammo = 3;
    w.ammo = 2;
    rig->TapButton("Reload");
    StartWhen([&] { return w.isreloading; });
    EXPECT_FALSE(Shown(w.clipShell));
    At(1.8f + 0.05f);
    EXPECT_EQ(w.currentammo, 5);
    EXPECT_EQ(w.ammo, 0);
    EXPECT_FALSE(w.isreloading);
}

TEST_F(PackMembersTest, TheMinigunNeverFiresAtRestAndFiresAboutFiftyThreeFramesIntoAim) {
    minigun& w = Drawn<minigun>(PackWeaponTable::MINIGUN);
    EXPECT_FALSE(w.canfire);
    // Fire stays held from here to the end of the test, so aiming and the spin it brings are what
    // decide when rounds leave.
    Hold("Fire1");
    RunFor(2.0f);
    EXPECT_EQ(w.currentammo, 200);
    EXPECT_FALSE(selector->AIM->ActiveSelf());
    Hold("Aim");
    const float spunUp = RunUntil([&] { return w.currentammo < 200; });
    // The spin builds up frame by frame, so the limits are given in frames; wantedspeed must have
    // reached SPIN_FIRES by the first shot.
    EXPECT_GE(spunUp, 52 * FRAME);
    EXPECT_LE(spunUp, 55 * FRAME);
    EXPECT_GE(w.wantedspeed, minigun::SPIN_FIRES);
    EXPECT_TRUE(selector->AIM->ActiveSelf());  // the crosshair stays while aiming
    EXPECT_FLOAT_EQ(w.weaponfirer->inaccuracy, w.spreadAim);
    EXPECT_TRUE(w.servoAudioSource->IsPlaying());
    EXPECT_TRUE(w.servoAudioSource->loop);
    RunFor(0.5f);
    // Released: firing stops within a few frames; the spin sound goes on until the spin is nearly still.
    Let("Aim");
    const float stops = RunUntil([&] { return !w.canfire; });
    EXPECT_GE(stops, 0.0f);
    EXPECT_LE(stops, 6 * FRAME);
    // Fire is still down, so a count that stays the same for a second shows that the slowing
    // barrels alone hold the shots back.
    const int left = w.currentammo;
    RunFor(1.0f);
    EXPECT_EQ(w.currentammo, left);
    EXPECT_TRUE(w.servoAudioSource->IsPlaying());
    EXPECT_GE(RunUntil([&] { return w.wantedspeed < minigun::SPIN_SOUNDS; }), 0.0f);
    // One more frame is run before the sound is checked, after the spin has dropped below
    // SPIN_SOUNDS.
    Step();
    EXPECT_FALSE(w.servoAudioSource->IsPlaying());
}

TEST_F(PackMembersTest, ASpunUpMinigunFiresWhileRetractedAndRestsPitchedDown) {
    minigun& w = Drawn<minigun>(PackWeaponTable::MINIGUN);
    Hold("Aim");
    RunFor(2.0f);
    Hold("Fire1");
    // The pulled-back pose does not stop a spinning minigun, unlike the shotgun, which fires
    // nothing while retracted.
    w.retract = true;
    const int before = w.currentammo;
    RunFor(0.3f);
    EXPECT_LT(w.currentammo, before);
    w.retract = false;
    Let("Aim");
    Let("Fire1");
    RunFor(3.0f);
    EXPECT_EQ(w.wantedrotation, Vector3(minigun::REST_PITCH, 0.0f, 0.0f));
    // A negative pitch is read back as a positive angle below 360, so a pitch of -10, say, would
    // read as 350.
    EXPECT_NEAR(EulerAngles(w.GetTransform().localRotation.Value()).x, 360.0f + minigun::REST_PITCH, 0.1f);
}

TEST_F(PackMembersTest, TheMinigunThrowsItsCasesToTheOtherSide) {
    minigun& w = Drawn<minigun>(PackWeaponTable::MINIGUN);
    Hold("Aim");
    Hold("Fire1");
    ASSERT_GE(RunUntil([&] { return w.currentammo < 200; }), 0.0f);
    Let("Fire1");
    // A short wait, so that the casing is still rising when its velocity is read.
    RunFor(0.1f);
    Ref<GameObject> casing = GameObject::Find(PackTemplates::SHELL);
    ASSERT_TRUE(casing);
    // The push is (-30, 80, 0) in the casing's axes, which turn with the gun only about x.
    const Vector3 velocity = casing->GetComponent<Rigidbody>()->Velocity();
    EXPECT_LT(velocity.x, 0.0f);
    EXPECT_GT(velocity.y, 0.0f);
}

// Aim is still held, yet a single frame of running takes the barrel speed straight to zero instead
// of letting it fade as it does when aim is let go.
TEST_F(PackMembersTest, RunningStopsTheMinigunsSpin) {
    minigun& w = Drawn<minigun>(PackWeaponTable::MINIGUN);
    Hold("Aim");
    RunFor(1.0f);
    controller->running = true;
    Step();
    EXPECT_FLOAT_EQ(w.barrelsrotatespeed, 0.0f);
    EXPECT_FLOAT_EQ(w.pitchspeed, minigun::PITCH_IDLE);
}

// The count decides the barrel: 2 to 1 is the left, 1 to 0 the right, and each shot must leave the
// other flash off. The cases stay in the barrels until the reload.
TEST_F(PackMembersTest, TheThumperFlashesLeftThenRightAndReloadsBothBarrelsFromEmpty) {
    Thumper& w = Drawn<Thumper>(PackWeaponTable::THUMPER);
    w.ammo = 10;
    Hold("Fire1");
    ASSERT_GE(RunUntil([&] { return w.currentammo == 1; }), 0.0f);
    EXPECT_TRUE(Shown(w.muzzleLeft));
    EXPECT_FALSE(Shown(w.muzzleRight));
    ASSERT_GE(RunUntil([&] { return w.currentammo == 0; }), 0.0f);
    EXPECT_TRUE(Shown(w.muzzleRight));
    EXPECT_FALSE(Shown(w.muzzleLeft));
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
    Let("Fire1");
    // The full reload follows the shot clip; 2 s: cases after 0.3 s, a barrel at 0.5 and one at 0.7.
    StartWhen([&] { return w.isreloading; });
    EXPECT_TRUE(Plays(w, "reload"));
    At(0.35f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 2);
    // Half of the 2 s clip is 1.0 s and 0.7 of it is 1.4 s. Each barrel takes one round from the
    // reserve as it is loaded, so 10 goes to 9 and then to 8.
    At(1.0f - 0.03f);
    EXPECT_EQ(w.currentammo, 0);
    At(1.0f + 0.03f);
    EXPECT_EQ(w.currentammo, 1);
    EXPECT_EQ(w.ammo, 9);
    At(1.4f + 0.03f);
    EXPECT_EQ(w.currentammo, 2);
    EXPECT_EQ(w.ammo, 8);
    EXPECT_FALSE(selector->canswitch);
    At(2.0f + 0.03f);
    EXPECT_FALSE(w.isreloading);
    EXPECT_TRUE(w.canaim);
    EXPECT_TRUE(selector->canswitch);
    EXPECT_TRUE(controller->canclimb);
}

TEST_F(PackMembersTest, TheThumperReloadsTheSpentBarrelAloneAndStopsWhenTheReserveRunsOut) {
    struct Case {
        const char* name;
        int capacity, magazine, reserve;
        int cases, afterMagazine, afterReserve;
    };
    // With one of two in, only the spent case drops and the reserve goes from 10 to 9. A reserve
    // of one drops both cases but fills one barrel. At 3 of 4, a barrel could take 2 but there is
    // room for 1.
    for (const Case& c :
         {Case{"the spent barrel", 2, 1, 10, 1, 2, 9}, Case{"a reserve of one", 2, 0, 1, 2, 1, 0},
          Case{"a barrel never overfills", 4, 3, 10, 1, 4, 9}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        PackWeaponTuning row = PackWeaponTable::THUMPER;
        // The row's value sets the capacity; the weapon's own currentammo, set after drawing, is
        // what is loaded at the moment.
        row.values.currentammo = c.capacity;
        Thumper& w = Drawn<Thumper>(row);
        w.currentammo = c.magazine;
        w.ammo = c.reserve;
        rig->TapButton("Reload");
        StartWhen([&] { return w.isreloading; });
        EXPECT_TRUE(Plays(w, c.magazine > 0 ? "reload2" : "reload"));
        ASSERT_GE(RunUntil([&] { return !w.isreloading; }), 0.0f);
        EXPECT_EQ(Copies(PackTemplates::SHELL), c.cases);
        EXPECT_EQ(w.currentammo, c.afterMagazine);
        EXPECT_EQ(w.ammo, c.afterReserve);
    }
}

TEST_F(PackMembersTest, TheAkimboGunsFireInTurnAndTheTurnCarriesAcrossAReload) {
    akimboShooter& w = Drawn<akimboShooter>(PackWeaponTable::AKIMBO_SHOOTER);
    w.currentammo = 5;
    w.ammo = 50;
    Hold("Fire1");
    std::vector<int> guns;
    // Waits for the next shot and notes which gun fired, judged by whose source has played more
    // sounds: 1 for the first, 2 for the second, 3 if both did, 0 if neither.
    auto nextShot = [&] {
        const size_t one = w.fireAudioSource->Played().size();
        const size_t two = w.fireAudioSource2->Played().size();
        const int before = w.currentammo;
        ASSERT_GE(RunUntil([&] { return w.currentammo != before; }), 0.0f);
        // If the count still reads zero when the wait begins, the refill and the shot show up as
        // one change, so a full magazine less one is expected.
        EXPECT_EQ(w.currentammo, before == 0 ? w.clipSize - 1 : before - 1);
        guns.push_back(w.fireAudioSource->Played().size() > one ? 1 : 0);
        guns.back() += w.fireAudioSource2->Played().size() > two ? 2 : 0;
        EXPECT_TRUE(Shown(guns.back() == 1 ? w.muzzle : w.muzzle2));
    };
    for (int shot = 0; shot < 5; ++shot) nextShot();
    EXPECT_EQ(guns, (std::vector<int>{1, 2, 1, 2, 1}));
    ASSERT_GE(RunUntil([&] { return w.isreloading; }), 0.0f);
    ASSERT_GE(RunUntil([&] { return !w.isreloading; }), 0.0f);
    // The fifth shot came from gun 1, so the first one after the reload must come from gun 2; the
    // reload does not reset the turn.
    nextShot();
    EXPECT_EQ(guns.back(), 2);
    // Letting go right after the sixth shot keeps a seventh from adding a casing to the count.
    Let("Fire1");
    RunFor(0.5f);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 6);
}

TEST_F(PackMembersTest, TheAkimboGunsShowTheCrosshairWhileAimingAndDropTheAimAtOnceWhenPutAway) {
    akimboShooter& w = Drawn<akimboShooter>(PackWeaponTable::AKIMBO_SHOOTER);
    Hold("Aim");
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(w.nextField, w.aimFOV);
    EXPECT_TRUE(selector->AIM->ActiveSelf());
    PackDelivery::ToObjectAndChildren(&w.GetGameObject(), PackReceiver::OPTIONAL, PackMessages::DO_RETRACT);
    // No frame runs between the message and these checks, and aim is still held, so the message
    // handler itself must reset both fields of view.
    EXPECT_FLOAT_EQ(w.nextField, w.normalFOV);
    EXPECT_FLOAT_EQ(w.weaponnextfield, w.weaponnormalFOV);
}

}  // namespace
