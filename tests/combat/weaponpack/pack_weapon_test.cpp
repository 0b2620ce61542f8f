// The weapon template's steps, run over every member of the pack that keeps the step: reload arithmetic,
// cadence, poses, spread, fields of view, crosshair, grenades, the dry click, and what readying clears.

#include "combat/weaponpack/pack_weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/weaponpack/akimbo_shooter.h"
#include "combat/weaponpack/blaster.h"
#include "combat/weaponpack/generic_shooter.h"
#include "combat/weaponpack/machinegun.h"
#include "combat/weaponpack/minigun.h"
#include "combat/weaponpack/pack_rules.h"
#include "combat/weaponpack/pack_weapon_table.h"
#include "combat/weaponpack/projectile_weapons.h"
#include "combat/weaponpack/revolver.h"
#include "combat/weaponpack/shield.h"
#include "combat/weaponpack/shotgun.h"
#include "combat/weaponpack/sniper.h"
#include "combat/weaponpack/thumper.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Each member with its table row: a new member adds its row here and its class to PackMembers.
template <typename Member>
struct MemberRow;
// The primary template is declared but not defined, so a class listed in PackMembers without a row
// here fails to compile rather than running against the wrong tuning.
#define MEMBER_ROW(Member, ROW)                                               \
    template <>                                                               \
    struct MemberRow<Member> {                                                \
        static const PackWeaponTuning& Get() { return PackWeaponTable::ROW; } \
    }
MEMBER_ROW(genericShooter, GENERIC_SHOOTER);
MEMBER_ROW(revolver, REVOLVER);
MEMBER_ROW(shotgun, SHOTGUN);
MEMBER_ROW(sniper, SNIPER);
MEMBER_ROW(shield, SHIELD);
MEMBER_ROW(machinegun, MACHINEGUN);
MEMBER_ROW(blaster, BLASTER);
MEMBER_ROW(minigun, MINIGUN);
MEMBER_ROW(Thumper, THUMPER);
MEMBER_ROW(akimboShooter, AKIMBO_SHOOTER);
MEMBER_ROW(slugger, SLUGGER);
MEMBER_ROW(pulser, PULSER);
MEMBER_ROW(crossbow, CROSSBOW);
MEMBER_ROW(bow, BOW);
MEMBER_ROW(RPG, RPG_LAUNCHER);

// Whether "Fire1" alone fires a readied member (the minigun waits for its barrels to spin).
template <typename Member>
constexpr bool FIRES_WHEN_DRAWN = true;
template <>
constexpr bool FIRES_WHEN_DRAWN<minigun> = false;

// The typed suite builds this fixture once per test and member. Expected times and counts come
// from the member's own row, so retuning the table does not break the tests. The base is a
// dependent type inside a typed test, which is why the bodies reach everything through this->.
template <typename Member>
class PackWeaponStepTest : public PackWeaponsFixture {
protected:
    // Hands back a weapon that is already drawn, so tests can act on it at once. Those that need a
    // second fresh weapon call NewDevice first.
    Member& Weapon() { return Drawn<Member>(MemberRow<Member>::Get()); }
    const PackWeaponTuning& Row() const { return MemberRow<Member>::Get(); }
    float ReloadLength() const { return Row().reloadAnim.length; }
    // The clip plays at fireAnimSpeed, so its real duration is length divided by speed: a 0.5 s
    // clip at speed 2 lasts 0.25 s.
    float ShotLength() const { return Row().fireAnim.length / Row().values.fireAnimSpeed; }
    // The row's starting currentammo doubles as the magazine size, because a placed weapon takes
    // its clipSize from it.
    int Capacity() const { return Row().values.currentammo; }
};

using PackMembers = ::testing::Types<genericShooter, revolver, shotgun, sniper, shield, machinegun, blaster,
                                     minigun, Thumper, akimboShooter, slugger, pulser, crossbow, bow, RPG>;
TYPED_TEST_SUITE(PackWeaponStepTest, PackMembers);

// PackWeaponSteps tells at compile time whether the member still uses the template's version of a
// step. GTEST_SKIP returns from the enclosing function, so the macro has to stand in the test body
// itself, before the weapon is built.
#define SKIP_UNLESS_KEPT(step) \
    if (!PackWeaponSteps<TypeParam>::step) GTEST_SKIP() << "the member has its own " #step

// The amount moved is the smaller of the gap and the reserve, and never below zero.
TEST(PackWeaponRules, ReloadTakesOnlyWhatTheMagazineLacks) {
    struct Case {
        int clip, magazine, reserve, taken;
    };
    // With 15 of 20 loaded the gap is 5 and 200 in reserve covers it, so 5 move; with 5 loaded the
    // gap is 15 but just 3 are left, so 3 move. The last case is overfull, 7 in a clip of 6: its
    // gap of -1 must give 0, or a reload would push a round back into the reserve.
    for (const Case& c : {Case{20, 15, 200, 5}, Case{20, 5, 3, 3}, Case{20, 20, 200, 0}, Case{20, 0, 0, 0},
                          Case{20, 0, 20, 20}, Case{6, 7, 10, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.magazine << "/" << c.clip << " with " << c.reserve);
        EXPECT_EQ(PackRules::ReloadTaken(c.clip, c.magazine, c.reserve), c.taken);
    }
}

// The first row sets all three flags and each of the next two drops the strongest one left, which
// pins the whole order. The last row shows that retracting needs no other flag.
TEST(PackWeaponRules, PosePriorityIsRetractedRunningAimingNormal) {
    struct Case {
        bool retract, running, aiming;
        PackPose pose;
    };
    for (const Case& c :
         {Case{true, true, true, PackPose::RETRACTED}, Case{false, true, true, PackPose::RUNNING},
          Case{false, false, true, PackPose::AIMING}, Case{false, false, false, PackPose::NORMAL},
          Case{true, false, false, PackPose::RETRACTED}}) {
        EXPECT_EQ(PackRules::ChoosePose(c.retract, c.running, c.aiming), c.pose)
            << c.retract << c.running << c.aiming;
    }
}

// Both checks are static_asserts, so a break shows up as a compile error and the body has nothing
// to do at run time.
TEST(PackWeaponRules, AMemberThatDeclaresAStepNoLongerKeepsIt) {
    // Declaring F7 hides the inherited one, and the trait must notice that by itself: F7 no longer
    // counts as kept while F6, left alone, still does.
    struct OwnPose : PackWeapon<OwnPose> {
        void F7() {}
    };
    static_assert(PackWeaponSteps<genericShooter>::F7 && PackWeaponSteps<genericShooter>::setreload);
    static_assert(!PackWeaponSteps<OwnPose>::F7 && PackWeaponSteps<OwnPose>::F6);
}

// Follows one reload through its start, the moment before the refill, the moment after it and its
// end. All three steps must be the template's, since a member with its own version of one may time
// or count the refill differently.
TYPED_TEST(PackWeaponStepTest, AReloadRefillsHalfWayAndBlocksSwitchingAndClimbingForItsLength) {
    SKIP_UNLESS_KEPT(setreload);
    SKIP_UNLESS_KEPT(reload);
    SKIP_UNLESS_KEPT(Refill);
    struct Case {
        int magazine, reserve, afterMagazine, afterReserve;
    };
    // An empty magazine reloads by itself; one with rounds left on "Reload".
    const int full = this->Capacity();
    // With a capacity of 20 the last two cases read 15 and 200 giving 20 and 195, then 15 and 3
    // giving 18 and 0: a short reserve fills the magazine in part and is used up.
    for (const Case& c : {Case{0, 200, full, 200 - full}, Case{0, 1, 1, 0}, Case{full - 1, 3, full, 2},
                          Case{full - 5, 200, full, 195}, Case{full - 5, 3, full - 2, 0}}) {
        // Magazines smaller than five make full - 5 negative, which is no real state, so those
        // cases are dropped.
        if (c.magazine < 0) continue;
        SCOPED_TRACE(::testing::Message() << c.magazine << " and " << c.reserve);
        // F1 is the step that answers the "Reload" button. A member without the template's F1 is
        // tested just with the magazines that start empty.
        if (c.magazine > 0 && !PackWeaponSteps<TypeParam>::F1) continue;
        // Each case gets a new device, so no timer, clip or lock from the previous reload can leak
        // into it.
        this->NewDevice();
        TypeParam& w = this->Weapon();
        w.currentammo = c.magazine;
        w.ammo = c.reserve;
        this->rig->TapButton("Reload");
        this->Step();
        this->Step();
        EXPECT_TRUE(w.isreloading);
        EXPECT_FALSE(this->selector->canswitch);
        EXPECT_FALSE(this->controller->canclimb);
        EXPECT_FALSE(w.canaim);
        // Not every member has a separate clip model, hence the null check. Where there is one, it
        // stays hidden from the start of the reload until the refill.
        if (w.clipShell) {
            EXPECT_FALSE(w.clipShell->GetGameObject().ActiveSelf());
        }
        // REFILL_AT is a fraction of the reload clip. Two frames have already run, so waiting
        // refill minus 3 frames stops one frame short of the refill, and the 4 frames after that
        // end three frames past it. The rounds must move inside that narrow window.
        const float refill = this->ReloadLength() * TypeParam::REFILL_AT;
        const float rest = this->ReloadLength() - refill;
        this->RunFor(refill - 3 * PackWeaponsFixture::FRAME);
        EXPECT_EQ(w.currentammo, c.magazine);
        this->RunFor(4 * PackWeaponsFixture::FRAME);
        EXPECT_EQ(w.currentammo, c.afterMagazine);
        EXPECT_EQ(w.ammo, c.afterReserve);
        // The selector keeps its own copy of the reserve for the weapon's slot, and the refill has
        // to update both or the two counts drift apart.
        EXPECT_EQ(this->selector->WeaponsAmmo[0], c.afterReserve);
        if (w.clipShell) {
            EXPECT_TRUE(w.clipShell->GetGameObject().ActiveSelf());
        }
        // The refill does not end the reload: the weapon stays locked for the rest of the clip,
        // and the locks are released together at its end.
        EXPECT_TRUE(w.isreloading);
        this->RunFor(rest);
        EXPECT_FALSE(w.isreloading);
        EXPECT_TRUE(this->selector->canswitch);
        EXPECT_TRUE(this->controller->canclimb);
        EXPECT_TRUE(w.canaim);
    }
}

// One weapon serves all three cases. That works because the first two must not start a reload, and
// the wait after each case is longer than a whole reload.
TYPED_TEST(PackWeaponStepTest, TheManualReloadWaitsForAGapAndAReserve) {
    SKIP_UNLESS_KEPT(F1);
    TypeParam& w = this->Weapon();
    struct Case {
        const char* name;
        int magazine, reserve;
        bool reloads;
    };
    const int full = this->Capacity();
    // A single missing round and a single spare one are the smallest numbers that allow a reload;
    // taking away either one must block it.
    for (const Case& c : {Case{"full", full, 200, false}, Case{"no reserve", full - 1, 0, false},
                          Case{"a gap and a reserve", full - 1, 1, true}}) {
        SCOPED_TRACE(c.name);
        w.currentammo = c.magazine;
        w.ammo = c.reserve;
        this->rig->TapButton("Reload");
        this->Step();
        this->Step();
        EXPECT_EQ(w.isreloading, c.reloads);
        this->RunFor(this->ReloadLength() + 0.1f);
    }
}

// Measures time from the moment fire is held, first up to the opening shot and then between shots.
TYPED_TEST(PackWeaponStepTest, HeldFireShootsOnceAShotClipAndNeverDuringTheReadyClip) {
    SKIP_UNLESS_KEPT(fire);
    if (!FIRES_WHEN_DRAWN<TypeParam>) GTEST_SKIP() << "the member fires only once it is spun up";
    const int full = this->Capacity();
    // The weapon is placed by hand instead of through Weapon(), because the draw is part of what
    // is measured and Weapon() returns after it. Fire is held as soon as the rig is finished.
    this->MakeRig();
    TypeParam& w = this->template Place<TypeParam>(this->Row());
    this->Finish();
    this->Hold("Fire1");
    // Drawn after the 0.5 s change; the ready clip then runs before the first shot.
    const float firstShot = this->RunUntil([&] { return w.currentammo < full; });
    // The wait is the weapon change plus the ready clip. With a ready clip of 0.8 s the first
    // round would leave at about 1.3 s, give or take five frames.
    EXPECT_NEAR(firstShot, weaponselector::CHANGE_SECONDS + this->Row().readyAnim.length,
                5 * PackWeaponsFixture::FRAME);
    std::vector<float> gaps;
    // One round is already gone, so full - 1 remain, and the cap keeps a small magazine from
    // running dry mid-measurement. A capacity of 6 gives five gaps; a capacity of 1 gives none.
    for (int shot = 0; shot < std::min(5, full - 1); ++shot) {
        const int before = w.currentammo;
        gaps.push_back(this->RunUntil([&] { return w.currentammo < before; }));
    }
    for (float gap : gaps) {
        // A shot can only begin on a frame, so each gap may differ from the clip's real duration
        // by a frame below or two above.
        EXPECT_GE(gap, this->ShotLength() - PackWeaponsFixture::FRAME);
        EXPECT_LE(gap, this->ShotLength() + 2 * PackWeaponsFixture::FRAME);
    }
}

// Fire stays held throughout, so the weapon has every chance to shoot during the reload.
TYPED_TEST(PackWeaponStepTest, TheLastRoundStartsTheReloadAndNoShotComesUntilItIsOver) {
    SKIP_UNLESS_KEPT(fire);
    SKIP_UNLESS_KEPT(reload);
    SKIP_UNLESS_KEPT(setreload);
    if (!FIRES_WHEN_DRAWN<TypeParam>) GTEST_SKIP() << "the member fires only once it is spun up";
    TypeParam& w = this->Weapon();
    this->Hold("Fire1");
    w.currentammo = 1;
    this->RunUntil([&] { return w.isreloading; });
    EXPECT_EQ(w.currentammo, 0);
    const float reloading = this->RunUntil([&] { return !w.isreloading; });
    // The rounds arrive part way through the clip while fire is still held. A full magazine at the
    // end therefore proves that no shot slipped out in the second part of the reload.
    EXPECT_EQ(w.currentammo, this->Capacity());
    EXPECT_NEAR(reloading, this->ReloadLength(), 2 * PackWeaponsFixture::FRAME);
}

// Sets the inputs of the pose choice directly and reads back everything the chosen pose controls.
// Six steps share that work, so a member that replaces one of them is left out.
TYPED_TEST(PackWeaponStepTest, ThePoseDecidesFiringSpreadFieldsOfViewAndCrosshair) {
    SKIP_UNLESS_KEPT(F7);
    SKIP_UNLESS_KEPT(PoseRetracted);
    SKIP_UNLESS_KEPT(PoseRunning);
    SKIP_UNLESS_KEPT(PoseSteady);
    SKIP_UNLESS_KEPT(HoldPose);
    SKIP_UNLESS_KEPT(CrosshairShown);
    TypeParam& w = this->Weapon();
    const PackWeaponValues& v = this->Row().values;
    struct Case {
        const char* name;
        bool retract, running, aim;
        bool canfire;
        float spread, field, weaponField;
        bool crosshair;
    };
    // Aiming changes the spread and both fields of view but not the permission to fire. Running
    // and retracting forbid firing and go back to the normal spread and fields, even with the aim
    // key held. The crosshair belongs to the normal pose alone.
    const Case cases[] = {
        {"normal", false, false, false, true, v.spreadNormal, v.normalFOV, v.weaponnormalFOV, true},
        {"aiming", false, false, true, true, v.spreadAim, v.aimFOV, v.weaponaimFOV, false},
        {"running ignores aiming", false, true, true, false, v.spreadNormal, v.normalFOV, v.weaponnormalFOV,
         false},
        {"retracted over running", true, true, true, false, v.spreadNormal, v.normalFOV, v.weaponnormalFOV,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.retract = c.retract;
        this->controller->running = c.running;
        if (c.aim) this->Hold("Aim");
        this->Step();
        this->Step();
        EXPECT_EQ(w.canfire, c.canfire);
        EXPECT_FLOAT_EQ(w.inaccuracy, c.spread);
        EXPECT_FLOAT_EQ(w.nextField, c.field);
        EXPECT_FLOAT_EQ(w.weaponnextfield, c.weaponField);
        EXPECT_EQ(this->selector->AIM->ActiveSelf(), c.crosshair);
        // The running tilt is checked only when retracting does not override it, since the
        // retracted pose outranks it.
        if (c.running && !c.retract) {
            EXPECT_EQ(w.wantedrotation, Vector3(v.runXrotation, v.runYrotation, 0.0f));
        }
        // Returns to the normal pose for two frames, so that each case starts from the same state
        // and a value left by the last one cannot pass for a result.
        this->Let("Aim");
        w.retract = false;
        this->controller->running = false;
        this->Step();
        this->Step();
    }
}

// The order of the steps within a frame shows here: the weapon hands its spread to the hit-scan
// before the pose of that frame has picked a new one.
TYPED_TEST(PackWeaponStepTest, TheHitScanGetsTheSpreadOneFrameLateAndTheCamerasEaseTowardsTheirFields) {
    SKIP_UNLESS_KEPT(F2);
    SKIP_UNLESS_KEPT(PoseSteady);
    if (!TypeParam::HIT_SCAN) GTEST_SKIP() << "no hit-scan";
    TypeParam& w = this->Weapon();
    const PackWeaponValues& v = this->Row().values;
    // Checks the starting point first; without it the late change below could not be told from a
    // value that was never set.
    ASSERT_FLOAT_EQ(w.weaponfirer->inaccuracy, v.spreadNormal);
    const float before = this->mainCamera->fieldOfView;
    this->Hold("Aim");
    this->Step();
    // After one frame the weapon has the aiming spread while the hit-scan still fires with the
    // normal one. The second frame brings them level. Swapping the two steps would make them agree
    // at once.
    EXPECT_FLOAT_EQ(w.inaccuracy, v.spreadAim);
    EXPECT_FLOAT_EQ(w.weaponfirer->inaccuracy, v.spreadNormal);
    this->Step();
    EXPECT_FLOAT_EQ(w.weaponfirer->inaccuracy, v.spreadAim);
    // Strictly between the old field and the aimed one: the camera has started to move but has not
    // jumped. Four seconds later both cameras have settled to within 0.05 degrees.
    EXPECT_LT(this->mainCamera->fieldOfView, before);
    EXPECT_GT(this->mainCamera->fieldOfView, v.aimFOV);
    this->RunFor(4.0f);
    EXPECT_NEAR(this->mainCamera->fieldOfView, v.aimFOV, 0.05f);
    EXPECT_NEAR(this->weaponCamera->fieldOfView, v.weaponaimFOV, 0.05f);
}

TYPED_TEST(PackWeaponStepTest, HeldGrenadeKeyThrowsAtMostOnceASecondAndNotWhileAClipPlays) {
    SKIP_UNLESS_KEPT(F6);
    SKIP_UNLESS_KEPT(GrenadeReady);
    TypeParam& w = this->Weapon();
    // The ready clip is started by hand so that the key is already held while a clip plays. The
    // time of the last throw must stay at zero until the clip is stopped.
    w.myanimation->Play(w.readyAnim);
    this->Hold("ThrowGrenade");
    this->Step();
    this->Step();
    EXPECT_FLOAT_EQ(this->selector->lastGrenade, 0.0f);
    w.myanimation->Stop();
    std::vector<float> throws;
    // Throws are found by watching lastGrenade change, and the value it changes to is the time of
    // the throw. In 3.5 s of holding the key, an interval of just over a second leaves room for at
    // least three throws, so at least two gaps are compared.
    for (int i = 0; i < static_cast<int>(3.5f / PackWeaponsFixture::FRAME); ++i) {
        const float last = this->selector->lastGrenade;
        this->Step();
        if (this->selector->lastGrenade != last) throws.push_back(this->selector->lastGrenade);
    }
    ASSERT_GE(throws.size(), 3u);
    for (size_t i = 1; i < throws.size(); ++i) {
        // The interval must be exceeded, not just reached, and the next throw follows within two
        // frames of that.
        EXPECT_GT(throws[i] - throws[i - 1], TypeParam::GRENADE_INTERVAL);
        EXPECT_LE(throws[i] - throws[i - 1], TypeParam::GRENADE_INTERVAL + 2 * PackWeaponsFixture::FRAME);
    }
}

TYPED_TEST(PackWeaponStepTest, AGrenadeLeavesTheArmAfterASecondWithItsPushAndIsSpentThen) {
    SKIP_UNLESS_KEPT(setThrowGrenade);
    TypeParam& w = this->Weapon();
    this->rig->TapButton("ThrowGrenade");
    this->Step();
    this->Step();
    EXPECT_TRUE(w.retract);
    EXPECT_TRUE(w.grenadethrower->GetGameObject().ActiveSelf());
    // Two frames have already passed, so this stops two frames short of one second and the next
    // wait ends two frames past it. Before the release neither the thrown object nor the drop in
    // the count may appear, since both happen together.
    this->RunFor(1.0f - 4 * PackWeaponsFixture::FRAME);
    EXPECT_EQ(this->Copies("grenade"), 0);
    EXPECT_EQ(this->selector->grenade, weaponselector::START_GRENADES);
    this->RunFor(4 * PackWeaponsFixture::FRAME);
    ASSERT_EQ(this->Copies("grenade"), 1);
    EXPECT_EQ(this->selector->grenade, weaponselector::START_GRENADES - 1);
    // Lets the physics run so that the push has become a velocity before it is read.
    this->RunFor(0.1f);
    Ref<GameObject> grenade = GameObject::Find("grenade");
    ASSERT_TRUE(grenade);
    const Vector3 velocity = grenade->GetComponent<Rigidbody>()->Velocity();
    EXPECT_GT(velocity.z, 0.0f);
    // The push is in the arm's axes; a weapon held upright throws it at this slope (the minigun rests
    // pitched down).
    if (PackWeaponSteps<TypeParam>::PoseSteady) {
        EXPECT_NEAR(velocity.y / velocity.z, 0.25f, 0.01f);
    }
    // The release was already more than a second in, so another full throw clip is certain to pass
    // the end of the arm's animation. Only then is the weapon brought back and the arm hidden.
    this->RunFor(this->Row().throwAnim.length);
    EXPECT_FALSE(w.retract);
    EXPECT_FALSE(w.grenadethrower->GetGameObject().ActiveSelf());
}

// With no rounds in the magazine or the reserve neither a shot nor a reload is possible, which
// leaves the click as the only response to held fire.
TYPED_TEST(PackWeaponStepTest, DryFireClicksEachTimeTheSourceFallsSilent) {
    SKIP_UNLESS_KEPT(F9);
    SKIP_UNLESS_KEPT(DryClick);
    TypeParam& w = this->Weapon();
    w.currentammo = 0;
    w.ammo = 0;
    this->Hold("Fire1");
    this->RunFor(1.0f);
    const int clicks = this->Count(w.myAudioSource->Played(), this->Row().emptySound.name);
    // A 0.3 s click, again as soon as it has ended.
    EXPECT_GE(clicks, 3);
    // Clicks starting at 0, 0.3, 0.6 and 0.9 s make four in one second. Three are accepted because
    // each restart can slip by a frame or so.
    EXPECT_LE(clicks, 4);
    EXPECT_FALSE(w.canfire);
    EXPECT_EQ(w.currentammo, 0);
}

TYPED_TEST(PackWeaponStepTest, APickupWhileDryWithFireHeldReloadsOnTheNextFrame) {
    SKIP_UNLESS_KEPT(F9);
    TypeParam& w = this->Weapon();
    w.currentammo = 0;
    w.ammo = 0;
    // The selector's copy is emptied along with the weapon's, so that both agree that the reserve
    // is gone before the pickup.
    this->selector->WeaponsAmmo[0] = 0;
    this->rig->SetAxis("Fire1", 1.0f);
    // The frame a click starts leaves the weapon refusing reloads; the rounds arrive right then.
    ASSERT_GE(this->RunUntil([&] { return !w.canreload; }), 0.0f);
    // Ten more than a full magazine, so that after the reload exactly 10 must remain. The weapon
    // has to see the new reserve immediately, without a frame in between.
    this->selector->PickAmmo(0, this->Capacity() + 10);
    EXPECT_EQ(w.ammo, this->Capacity() + 10);
    // A single frame is the point of the test: the refusal set by the click must not outlast the
    // frame that set it.
    this->Step();
    EXPECT_TRUE(w.isreloading);
    EXPECT_GE(this->RunUntil([&] { return !w.isreloading; }), 0.0f);
    EXPECT_EQ(w.currentammo, this->Capacity());
    EXPECT_EQ(w.ammo, 10);
}

TYPED_TEST(PackWeaponStepTest, ReadyingAgainClearsWhatAPutAwayWeaponLeftInFlight) {
    SKIP_UNLESS_KEPT(onstart);
    TypeParam& w = this->Weapon();
    GameObject& object = w.GetGameObject();
    struct Case {
        const char* name;
        const char* button;
    };
    for (const Case& c :
         {Case{"a throw", "ThrowGrenade"}, Case{"a reload", "Reload"}, Case{"a shot", "Fire1"}}) {
        SCOPED_TRACE(c.name);
        // One round short of full, so that the same magazine allows a shot and also leaves a gap
        // for the reload.
        w.currentammo = this->Capacity() - 1;
        this->rig->TapButton(c.button);
        this->Step();
        this->Step();
        // Put away in the middle of it, as a switch or a ladder does, then drawn again.
        object.SetActive(false);
        this->Step();
        object.SetActive(true);
        // Activating the object does not ready it here; the message does, as in a normal draw. It
        // must clear every lock, including those held by the selector and the controller, or the
        // player could be left unable to switch or climb.
        PackDelivery::ToObjectAndChildren(&object, PackReceiver::OPTIONAL, PackMessages::DO_NORMAL);
        EXPECT_FALSE(w.retract);
        EXPECT_FALSE(w.isreloading);
        EXPECT_TRUE(w.canaim);
        EXPECT_TRUE(w.canreload);
        EXPECT_TRUE(this->selector->canswitch);
        EXPECT_TRUE(this->controller->canclimb);
        if (w.muzzle) {
            EXPECT_FALSE(w.muzzle->GetGameObject().ActiveSelf());
        }
        EXPECT_FALSE(w.grenadethrower->GetGameObject().ActiveSelf());
        // Gives the newly readied weapon time to settle before the next button is pressed on it.
        this->RunFor(1.5f);
    }
}

// The arm is put away at 0.5 s, half way to the release. The further second runs to 1.5 s, well
// past the moment it would have thrown, and the grenade must be neither created nor counted as
// spent.
TYPED_TEST(PackWeaponStepTest, AnArmPutAwayBeforeTheReleaseKeepsItsGrenade) {
    SKIP_UNLESS_KEPT(setThrowGrenade);
    TypeParam& w = this->Weapon();
    this->rig->TapButton("ThrowGrenade");
    this->RunFor(0.5f);
    w.GetGameObject().SetActive(false);
    this->RunFor(1.0f);
    EXPECT_EQ(this->Copies("grenade"), 0);
    EXPECT_EQ(this->selector->grenade, weaponselector::START_GRENADES);
}

TYPED_TEST(PackWeaponStepTest, PickAmmoReplacesTheReserve) {
    SKIP_UNLESS_KEPT(pickAmmo);
    TypeParam& w = this->Weapon();
    // The number in the message is the new total, not an addition: whatever the row started with,
    // the reserve is 7 afterwards.
    PackDelivery::ToObjectAndChildren(&w.GetGameObject(), PackReceiver::REQUIRED, PackMessages::PICK_AMMO, 7);
    EXPECT_EQ(w.ammo, 7);
}

}  // namespace

namespace {

class PlacePackWeaponTest : public PackWeaponsFixture {};

TEST_F(PlacePackWeaponTest, TheRowIsTheWeaponsEditorValues) {
    // A copy, so the edits below leave the shared table untouched for the other tests.
    PackWeaponTuning row = PackWeaponTable::GENERIC_SHOOTER;
    row.name = "carbine";
    row.values.currentammo = 30;
    row.values.ammo = 90;
    row.values.damage = 35.0f;
    row.reloadAnim = {"reload", 1.5f};
    row.throwAnim = {"throwAnim", 1.4f};
    row.throwforce = 300.0f;
    // The rig has to exist before the weapon is placed in it, and the values are read only after
    // Finish and the 0.5 s change have run.
    MakeRig();
    genericShooter& carbine = Place(row);
    Finish();
    RunFor(1.2f);
    EXPECT_EQ(carbine.GetGameObject().GetName(), "carbine");
    EXPECT_EQ(selector->Weapons.size(), 1u);
    EXPECT_EQ(carbine.clipSize, 30);
    EXPECT_EQ(selector->WeaponsAmmo[0], 90);
    EXPECT_FLOAT_EQ(carbine.weaponfirer->damage, 35.0f);
    EXPECT_FLOAT_EQ((*carbine.myanimation)["reload"]->length, 1.5f);
    EXPECT_FALSE(carbine.muzzle->GetGameObject().ActiveSelf());
    // The arm starts hidden, but its components can still be reached through the weapon's
    // reference to it.
    GameObject& arm = carbine.grenadethrower->GetGameObject();
    EXPECT_FALSE(arm.ActiveSelf());
    // An assertion rather than an expectation, because the next lines dereference the component.
    ASSERT_NE(arm.GetComponent<throwgrenade>(), nullptr);
    EXPECT_FLOAT_EQ(arm.GetComponent<throwgrenade>()->throwforce, 300.0f);
    EXPECT_FLOAT_EQ((*arm.GetComponent<Animation>())["throwAnim"]->length, 1.4f);
    // The rays leave from the recoil camera.
    EXPECT_EQ(carbine.rayfirer->Parent(), links.recoilCamera);
}

}  // namespace
