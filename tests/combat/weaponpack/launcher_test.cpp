// The projectile weapons, the bow's draw, and what they launch: the rocket, the arrow and the explosive prop.

#include <gtest/gtest.h>

#include "combat/weaponpack/pack_projectiles.h"
#include "combat/weaponpack/projectile_weapons.h"
#include "platform/engine/physics.h"
#include "platform/fps/hx_fp_controller.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Runs the launching weapons through button input and timed frames, and their projectiles on small
// scenes of boxes. Drawn() supplies a weapon ready in hand, Shoot() holds the trigger until the
// magazine drops, and Copies() counts what was spawned by name. The rocket and arrow fixtures skip
// the weapons and instantiate the projectile templates directly. NewDevice() separates weapons or
// cases within one test, so references taken before it are not used after it.
class LauncherTest : public PackWeaponsFixture {
protected:
    // A shot by holding "Fire1" until the magazine drops; the seconds it took, or -1.
    template <typename Member>
    float Shoot(Member& w) {
        // The drop in the magazine is what counts as the shot, so the number is taken before the
        // button goes down. The button is released afterwards even when nothing was fired, so it
        // cannot set off another shot.
        const int before = w.currentammo;
        Hold("Fire1");
        const float took = RunUntil([&] { return w.currentammo < before; }, 3.0f);
        Let("Fire1");
        return took;
    }
    // The loaded model is hidden by the shot and shown again at the refill, at the member's share of the
    // reload.
    template <typename Member>
    void LoadedModelComesBackAtTheRefill(Member& w, float share, float reloadLength) {
        // The order matters: shot, one frame for the model to hide, start of the reload, then the
        // refill. The spent magazine starts the reload without a press of "Reload", and the time
        // is counted from that start; a share of 0.6 of a 2 s clip would give 1.2 s.
        ASSERT_TRUE(w.loaded);
        EXPECT_TRUE(w.loaded->GetGameObject().ActiveSelf());
        ASSERT_GE(Shoot(w), 0.0f);
        Step();
        EXPECT_FALSE(w.loaded->GetGameObject().ActiveSelf());
        ASSERT_GE(RunUntil([&] { return w.isreloading; }), 0.0f);
        const float shown = RunUntil([&] { return w.loaded->GetGameObject().ActiveSelf(); });
        EXPECT_NEAR(shown, share * reloadLength, 2 * FRAME);
        // The round is back in the same frame as the model, not at the end of the reload.
        EXPECT_EQ(w.currentammo, 1);
    }
    // A static box: a wall, or with a body a movable target.
    GameObject& Box(const char* name, const Vector3& at, const Vector3& size, bool movable) {
        // The scene keeps the object, so the returned reference outlives this local one.
        Ref<GameObject> box = GameObject::Create(name);
        box->GetTransform().SetPosition(at);
        box->AddComponent<BoxCollider>(size);
        // Without gravity a movable box stays at rest until something pushes it, so its velocity
        // shows the push alone.
        if (movable) box->AddComponent<Rigidbody>()->SetUseGravity(false);
        return *box;
    }
};

TEST_F(LauncherTest, TheCrossbowAndTheRocketLauncherShowTheirLoadAtTheirShareOfTheReload) {
    LoadedModelComesBackAtTheRefill(Drawn<crossbow>(PackWeaponTable::CROSSBOW), 0.6f,
                                    PackWeaponTable::CROSSBOW.reloadAnim.length);
    NewDevice();
    LoadedModelComesBackAtTheRefill(Drawn<RPG>(PackWeaponTable::RPG_LAUNCHER), 0.4f,
                                    PackWeaponTable::RPG_LAUNCHER.reloadAnim.length);
}

TEST_F(LauncherTest, OnlyTheMagazineGunsReloadByHand) {
    struct Case {
        const char* name;
        bool reloads;
    };
    // Leaving one round makes room for a reload without emptying the magazine, which would start
    // one by itself. The tap gets two frames to take effect.
    const auto tapReload = [this](auto& w) {
        w.currentammo = 1;
        rig->TapButton("Reload");
        Step();
        Step();
        return w.isreloading;
    };
    // Three rounds each, one left.
    const auto three = [](PackWeaponTuning row) {
        row.values.currentammo = 3;
        return row;
    };
    EXPECT_TRUE(tapReload(Drawn<slugger>(three(PackWeaponTable::SLUGGER))));
    NewDevice();
    EXPECT_TRUE(tapReload(Drawn<pulser>(three(PackWeaponTable::PULSER))));
    NewDevice();
    EXPECT_FALSE(tapReload(Drawn<crossbow>(three(PackWeaponTable::CROSSBOW))));
    NewDevice();
    EXPECT_FALSE(tapReload(Drawn<bow>(three(PackWeaponTable::BOW))));
    NewDevice();
    EXPECT_FALSE(tapReload(Drawn<RPG>(three(PackWeaponTable::RPG_LAUNCHER))));
}

TEST_F(LauncherTest, AShotLaunchesOneProjectileAndOnlyTheSluggerThrowsItsOwnCasing) {
    slugger& gun = Drawn<slugger>(PackWeaponTable::SLUGGER);
    ASSERT_GE(Shoot(gun), 0.0f);
    EXPECT_EQ(Copies("slug"), 1);
    // Fails only if the weapon's own shell is visible while it reloads; either one alone is fine.
    EXPECT_FALSE(gun.clipShell->GetGameObject().ActiveSelf() && gun.isreloading);
    RunFor(0.15f);
    Ref<GameObject> casing = GameObject::Find(PackTemplates::SHELL);
    ASSERT_TRUE(casing);
    const Vector3 v = casing->GetComponent<Rigidbody>()->Velocity();
    // The ratio is compared instead of the speeds, so mass and the length of the physics step
    // cancel out: 80 up to 20 sideways is 4.
    EXPECT_NEAR(v.y / v.x, 80.0f / 20.0f, 0.05f);

    NewDevice();
    pulser& quick = Drawn<pulser>(PackWeaponTable::PULSER);
    EXPECT_FALSE(quick.clipShell);
    ASSERT_GE(Shoot(quick), 0.0f);
    // Twice the wait that was enough for the slugger's casing, so a count of zero means that none
    // was thrown and not that it is late.
    RunFor(0.3f);
    EXPECT_EQ(Copies("pulse"), 1);
    EXPECT_EQ(Copies(PackTemplates::SHELL), 0);
}

TEST_F(LauncherTest, FourLaunchersRetractAtFiveMetresASecondAndTheRocketLauncherByItsStep) {
    // Two frames at 5 m/s. The rocket launcher's figure below is two frames at 2 × 0.5 = 1 m/s, a
    // fifth of that.
    EXPECT_NEAR(RetractedMove(Drawn<crossbow>(PackWeaponTable::CROSSBOW)), 2 * 5.0f * FRAME, 1e-4f);
    NewDevice();
    EXPECT_NEAR(RetractedMove(Drawn<RPG>(PackWeaponTable::RPG_LAUNCHER)), 2 * 2.0f * 0.5f * FRAME, 1e-4f);
}

// The bow: a row of three arrows so a drawn bow can shoot more than once.
class BowTest : public LauncherTest {
protected:
    bow& Bow() {
        PackWeaponTuning row = PackWeaponTable::BOW;
        row.values.currentammo = 3;
        return Drawn<bow>(row);
    }
    static constexpr float DRAW = 0.5f;    // the row's draw clip
    static constexpr float UNDRAW = 0.3f;  // its undraw clip
    // About 0.364 s, the gap expected between two arrows while the bow stays drawn.
    static constexpr float SHOT = 0.4f / 1.1f;
};

TEST_F(BowTest, ItFiresOnlyAfterACompletedDrawAndNeverShowsTheCrosshair) {
    bow& b = Bow();
    // "Fire1" alone for twice the length of a draw: no arrow may leave. It stays held, so the
    // first arrow after "Aim" marks the end of the draw.
    Hold("Fire1");
    RunFor(1.0f);
    EXPECT_EQ(Copies("arrow"), 0);
    EXPECT_FALSE(selector->AIM->ActiveSelf());
    Hold("Aim");
    const float first = RunUntil([&] { return Copies("arrow") > 0; });
    EXPECT_NEAR(first, DRAW, 3 * FRAME);
    // The sound belongs to the start of a draw, so holding "Aim" must not play it again.
    EXPECT_EQ(Count(b.myAudioSource->Played(), "bow_draw"), 1);
    EXPECT_FALSE(selector->AIM->ActiveSelf());
    // Drawn with "Aim" held, it fires again when the shot clip is over.
    const float again = RunUntil([&] { return Copies("arrow") > 1; });
    EXPECT_NEAR(again, SHOT, 3 * FRAME);
    // Releasing "Aim" undraws the bow. One of the three arrows is still left, so the count staying
    // at 2 comes from the bow being undrawn and not from an empty magazine.
    Let("Fire1");
    Let("Aim");
    RunFor(1.0f);
    EXPECT_FALSE(b.canfire);
    Hold("Fire1");
    RunFor(1.0f);
    EXPECT_EQ(Copies("arrow"), 2);
    EXPECT_FALSE(selector->AIM->ActiveSelf());
}

TEST_F(BowTest, AnUndrawDuringTheDrawLeavesItUndrawn) {
    bow& b = Bow();
    Hold("Fire1");
    Hold("Aim");
    // Stops a fifth of the way into the draw. The undraw is then over after 0.3 s and the
    // interrupted draw would have completed after 0.4 s, both inside the 0.8 s that follow.
    RunFor(0.1f);
    Let("Aim");
    // The undraw ends first, the draw's wait after it; the bow must not count as drawn then.
    RunFor(DRAW + UNDRAW);
    // "Fire1" is still held, so a bow wrongly counted as drawn would have shot by now.
    EXPECT_EQ(Copies("arrow"), 0);
    EXPECT_FALSE(b.canfire);
}

TEST_F(BowTest, AnUndrawDuringTheShotClipLeavesItUndrawn) {
    bow& b = Bow();
    Hold("Aim");
    RunFor(DRAW + 0.1f);
    ASSERT_TRUE(b.canfire);
    // The arrow leaves within the next two frames, so "Aim" is released while the shot clip is
    // still running. With the trigger held and two arrows left, a bow drawn again at the clip's
    // end would fire.
    Hold("Fire1");
    Step();
    Step();
    ASSERT_EQ(Copies("arrow"), 1);
    Let("Aim");
    RunFor(2.0f);
    EXPECT_EQ(Copies("arrow"), 1);
    EXPECT_FALSE(b.canfire);
}

TEST_F(BowTest, AReloadLeavesItUndrawnAndItDrawsAgainAfter) {
    // Uses the row as it stands and not Bow(), because here the first arrow must spend the
    // magazine and start a reload.
    bow& b = Drawn<bow>(PackWeaponTable::BOW);
    Hold("Aim");
    Hold("Fire1");
    ASSERT_GE(RunUntil([&] { return Copies("arrow") == 1; }), 0.0f);
    ASSERT_GE(RunUntil([&] { return b.isreloading; }), 0.0f);
    EXPECT_FALSE(b.canfire);
    ASSERT_GE(RunUntil([&] { return !b.isreloading; }), 0.0f);
    // "Aim" and "Fire1" have been held throughout, so the next arrow has to wait for a whole new
    // draw counted from the end of the reload.
    const float next = RunUntil([&] { return Copies("arrow") == 2; });
    EXPECT_NEAR(next, DRAW, 3 * FRAME);
}

class RocketTest : public LauncherTest {
protected:
    // Without rotation it flies along +z. The reference is good only until the rocket explodes or
    // expires.
    rocket& Launch(const Vector3& at) {
        Ref<GameObject> copy = ObjectTemplate("rocket").Instantiate(at, IdentityRotation());
        return *copy->GetComponent<rocket>();
    }
};

TEST_F(RocketTest, ItExplodesWhereItHitsAWall) {
    MakeRig();
    Finish();
    // Centred at z = 20 and 1 m thick, so the face the rocket meets is at 19.5, where the
    // explosion is expected.
    Box("wall", {0.0f, 0.0f, 20.0f}, {10.0f, 10.0f, 1.0f}, false);
    Launch({0.0f, 0.0f, 2.0f});
    ASSERT_GE(RunUntil([&] { return Copies("explosion") > 0; }, 3.0f), 0.0f);
    Step();
    EXPECT_EQ(Copies("rocket"), 0);
    Ref<GameObject> blast = GameObject::Find("explosion");
    EXPECT_NEAR(blast->GetTransform().Position().z, 19.5f, 1.0f);
}

TEST_F(RocketTest, IntoTheSkyItIsGoneAfterFiveSecondsOnLevelsWithAndWithoutAShooter) {
    for (bool withRig : {true, false}) {
        SCOPED_TRACE(withRig ? "pack rig" : "no rig");
        // Comes before each case, so the second one really has no rig.
        NewDevice();
        if (withRig) {
            MakeRig();
            Finish();
        }
        Launch({0.0f, 0.0f, 2.0f});
        // Brackets the life: still there at 4.9 s, gone at 5.1 s. Running out of time must not
        // cause an explosion, which is checked as well.
        RunFor(4.9f);
        EXPECT_EQ(Copies("rocket"), 1);
        RunFor(0.2f);
        EXPECT_EQ(Copies("rocket"), 0);
        EXPECT_EQ(Copies("explosion"), 0);
    }
}

TEST_F(RocketTest, ItPassesThroughTheFrameworkPlayerOrElseThePackRig) {
    MakeRig();
    Finish();
    auto* rigCapsule = GameObject::Find(weaponselector::RIG_NAME)->GetComponent<CharacterController>();
    // Launched from inside the rig, where a contact would come at once if the pair were not
    // ignored. No framework player exists yet, so the rig is the one to pass through.
    rocket& packOnly = Launch({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(Physics::GetIgnoreCollision(*packOnly.GetGameObject().GetComponent<Collider>(), *rigCapsule));

    Ref<GameObject> framework = GameObject::Create("frameworkPlayer");
    // Far from the rig, so the second rocket starts within this player's capsule alone.
    framework->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    auto* capsule = framework->AddComponent<CharacterController>();
    framework->AddComponent<hx_FPController>();
    rocket& withFramework = Launch({30.0f, 0.0f, 0.0f});
    // Held as a reference that empties on destruction, so the check after the step can tell
    // whether the rocket survived.
    Ref<Collider> later = withFramework.GetGameObject().GetComponent<Collider>();
    Step();
    ASSERT_TRUE(later);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*later, *capsule));
    // The framework player takes precedence: once there is one, the rig is an ordinary obstacle
    // again for new rockets.
    EXPECT_FALSE(Physics::GetIgnoreCollision(*later, *rigCapsule));
}

TEST_F(RocketTest, TwoContactsInOneFrameMakeOneExplosion) {
    rocket& r = Launch({0.0f, 0.0f, 0.0f});
    Step();
    // Called directly, twice without a step between, since the rocket is still alive until the
    // frame ends and could otherwise spawn a second explosion.
    r.OnCollisionEnter(Collision{});
    r.OnCollisionEnter(Collision{});
    Step();
    EXPECT_EQ(Copies("explosion"), 1);
}

// A movable target that counts its damage through an explosive prop with hit points to spare.
class ArrowTest : public LauncherTest {
protected:
    // The target's front face is at z = 2.5 and the arrow starts at z = 1, pointing at it. With
    // 1000 hit points, one hit lowers the number without setting the prop off.
    void SetUp() override {
        target = &Box("target", {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, true);
        prop = target->AddComponent<explosive>();
        prop->hitpoints = 1000.0f;
        Ref<GameObject> copy = ObjectTemplate("arrow").Instantiate({0.0f, 0.0f, 1.0f}, IdentityRotation());
        shot = copy->GetComponent<arrow>();
        Step();
    }
    // Builds the contact by hand, at the middle of the front face (3 - 0.5 = 2.5), so that a test
    // chooses the moment of the hit.
    Collision Hit() const {
        Collision hit;
        hit.collider = target->GetComponent<Collider>();
        hit.gameObject = target;
        hit.point = {0.0f, 0.0f, 2.5f};
        return hit;
    }
    GameObject* target = nullptr;
    explosive* prop = nullptr;
    arrow* shot = nullptr;
};

TEST_F(ArrowTest, ItSticksDealsFiftyAndPushesAHundredAlongItsFlight) {
    Rigidbody* body = target->GetComponent<Rigidbody>();
    // Cleared first, so that the velocity read later comes from this hit alone.
    body->SetVelocity(Vector3(0.0f));
    shot->OnCollisionEnter(Hit());
    EXPECT_FLOAT_EQ(prop->hitpoints, 950.0f);
    EXPECT_TRUE(shot->Stuck());
    EXPECT_EQ(shot->GetTransform().Parent(), &target->GetTransform());
    Step();
    // The arrow's own body has to go, or physics would keep moving it apart from its new parent.
    EXPECT_EQ(shot->GetGameObject().GetComponent<Rigidbody>(), nullptr);
    // 100 along +z for one physics step, on a body of mass 1.
    EXPECT_NEAR(body->Velocity().z / Time::fixedDeltaTime(), arrow::PUSH, 5.0f);
    // It rides with the target, and stays past an unstuck arrow's life.
    target->GetTransform().SetPosition({5.0f, 0.0f, 3.0f});
    EXPECT_NEAR(shot->GetTransform().Position().x, 5.0f, 1e-3f);
    RunFor(shot->waitTime + 1.0f);
    EXPECT_EQ(Copies("arrow"), 1);
}

TEST_F(ArrowTest, AnArrowThatHitsNothingIsGoneAfterItsLife) {
    // The target is moved aside and the arrow pitched from +z to straight up, so nothing lies in
    // its way.
    target->GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    shot->GetTransform().SetRotation(Euler(Vector3(-90.0f, 0.0f, 0.0f)));
    // Half a second before the end of its life and half a second after, a margin that also covers
    // the frame already spent in SetUp().
    RunFor(shot->waitTime - 0.5f);
    EXPECT_EQ(Copies("arrow"), 1);
    RunFor(1.0f);
    EXPECT_EQ(Copies("arrow"), 0);
}

TEST_F(LauncherTest, AnExplosivePropGoesOffAfterTwoHitsOfFiftyNotOne) {
    Ref<GameObject> barrel = GameObject::Create("barrel");
    auto* prop = barrel->AddComponent<explosive>();
    prop->spawnobject = ObjectTemplate("debris");
    prop->explosion = ObjectTemplate("explosion");
    // The blast's push starts 3 m below the prop, so what it reaches lies low beside it.
    GameObject& near = Box("near", {0.0f, -1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, true);
    // Out of the blast's reach at 6 m; having no gravity, it must keep a velocity of exactly zero.
    GameObject& far = Box("far", {0.0f, 0.0f, 6.0f}, {0.5f, 0.5f, 0.5f}, true);
    Step();
    PackDelivery::ToObjectAndParents(barrel.Get(), PackReceiver::REQUIRED, PackMessages::DAMAGE, 50.0f);
    // Time for a wrongly triggered explosion to show before the second hit is sent.
    RunFor(0.2f);
    EXPECT_EQ(Copies("barrel"), 1);
    PackDelivery::ToObjectAndParents(barrel.Get(), PackReceiver::REQUIRED, PackMessages::DAMAGE, 50.0f);
    Step();
    Step();
    EXPECT_EQ(Copies("barrel"), 0);
    EXPECT_EQ(Copies("debris"), 1);
    EXPECT_EQ(Copies("explosion"), 1);
    RunFor(0.1f);
    // The push starts at y = -3 and this box is at y = -1, z = 1, so the direction is (0, 2, 1):
    // both up and outwards.
    EXPECT_GT(near.GetComponent<Rigidbody>()->Velocity().z, 0.0f);
    EXPECT_GT(near.GetComponent<Rigidbody>()->Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(glm::length(far.GetComponent<Rigidbody>()->Velocity()), 0.0f);
}

}  // namespace
