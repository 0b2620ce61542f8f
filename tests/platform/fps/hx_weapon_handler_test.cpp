// The weapon handler and its shooters on an armed player: switching by 1-based index (0 none, unknown
// indices refused), firing at the fire rate while Attack is held, rounds and clips, reloads (by hand and
// automatic), the seeded shot with its hooks, the fire step's flash and sound, and the melee blow.

#include "platform/fps/hx_fp_weapon_handler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon_melee_attack.h"
#include "platform/fps/hx_fp_weapon_shooter.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_spread.h"
#include "platform/fps/hx_weapon_reloader.h"
#include "weapon_fixture.h"

using weapon_test::DamageTarget;

namespace {

// The indices follow the order in which Build adds the weapons, so reordering them there means
// changing these too.
constexpr int PISTOL = 1;
constexpr int SHOTGUN = 2;
constexpr int KNIFE = 3;

// A shooter whose silencer hook counts its calls, as the game's would read its stored keys.
class CountingShooter : public hx_FPWeaponShooter {
public:
    int silencerRefreshes = 0;

protected:
    // The base version is not called, so silencerOn keeps whatever a test assigns to it, even when
    // the weapon is drawn again.
    void RefreshSilencer() override { ++silencerRefreshes; }
};

// Shortcuts into one spawned player. The plain pointers do not keep it alive, so an Armed is of
// use only while that player exists.
struct Armed {
    hx_FPPlayerEventHandler* player = nullptr;
    hx_WeaponHandler* handler = nullptr;
    Ref<GameObject> eye;
    hx_FPWeapon* weapon(int k) const { return handler->GetWeapon(k); }
    // There is no null check on the weapon, so k must name an existing one, from 1 to the weapon
    // count. Asking for the base type also finds the CountingShooter that Build adds.
    hx_Shooter* shooter(int k) const { return weapon(k)->GetComponent<hx_Shooter>(); }
};

// The constructor registers the templates, but Build runs when one is instantiated. A test
// therefore changes startWeapon, reloadAutomatically or firstPerson before it calls Spawn; a later
// change does not reach a player already built.
class WeaponHandlerTest : public weapon_test::WeaponTest {
protected:
    WeaponHandlerTest() {
        templates->Add("Bullet", [](GameObject& root) {
            auto* bullet = root.AddComponent<hx_HitscanBullet>();
            bullet->Damage = 10.0f;
            bullet->Range = 50.0f;
        });
        // A pellet is nothing but a tagged object. With no bullet behaviour on it, it stays where
        // it was fired, so tests can find it and compare its pose.
        templates->Add("Pellet", [](GameObject& root) { root.SetTag("Pellet"); });
        templates->Add("Armed", [this](GameObject& root) { Build(root); });
    }

    // A player at (0, 1, 0) looking along +z: pistol, shotgun and knife under its weapon handler.
    void Build(GameObject& root) {
        root.AddComponent<hx_FPPlayerEventHandler>();
        Ref<GameObject> eye = GameObject::Create("Eye");
        eye->GetTransform().SetParent(&root.GetTransform(), false);
        Ref<GameObject> weapons = GameObject::Create("Weapons");
        weapons->GetTransform().SetParent(&root.GetTransform(), false);
        hx_WeaponHandler* handler = nullptr;
        // The automatic reload setting is given to the first-person handler alone, so
        // reloadAutomatically has no effect on a plain one.
        if (firstPerson) {
            auto* fp = weapons->AddComponent<hx_FPWeaponHandler>();
            fp->ReloadAutomatically = reloadAutomatically;
            handler = fp;
        } else {
            handler = weapons->AddComponent<hx_WeaponHandler>();
        }
        handler->StartWeapon = startWeapon;
        struct Kind {
            const char* name;
            hx_WeaponAnimationType type;
            hx_WeaponAmmo ammo;
            const char* projectile;
            int count;
            float spread;
        };
        // The shotgun has no spare clip and fires six projectiles a shot, which gives the spread
        // tests something to compare. The pistol has no spread, so its bullets go straight at a
        // target ahead.
        for (const Kind& k : {Kind{"Pistol", hx_WeaponAnimationType::Firearm, {12, 12, 2}, "Bullet", 1, 0.0f},
                              Kind{"Shotgun", hx_WeaponAnimationType::Firearm, {2, 2, 0}, "Pellet", 6, 5.0f},
                              Kind{"Knife", hx_WeaponAnimationType::Melee, {0, 0, 0}, "", 1, 0.0f}}) {
            Ref<GameObject> object = GameObject::Create(k.name);
            object->GetTransform().SetParent(&weapons->GetTransform(), false);
            // Keeps the source silent on waking, so the list of played sounds holds just what the
            // test caused.
            object->AddComponent<AudioSource>()->playOnAwake = false;
            auto* weapon = object->AddComponent<hx_FPWeapon>();
            weapon->AnimationType = k.type;
            weapon->Ammunition = k.ammo;
            auto* shooter = object->AddComponent<CountingShooter>();
            shooter->CameraObject = eye;
            shooter->ProjectileTemplate = ObjectTemplate(k.projectile);
            shooter->ProjectileCount = k.count;
            shooter->Spread = k.spread;
            // 14 frames last 0.233 s, short of the rate, and 15 last 0.25 s, so the 15th frame
            // after a shot is the first that allows another.
            shooter->FireRate = 0.24f;  // a shot every 15 frames of 1/60 s
            // The knife carries no rounds at all, so a use of 1 would have its blow refused as an
            // empty clip.
            shooter->AmmoUse = k.type == hx_WeaponAnimationType::Melee ? 0 : 1;
            if (k.type == hx_WeaponAnimationType::Melee)
                object->AddComponent<hx_FPWeaponMeleeAttack>()->Damage = 50;
            // The knife gets no reloader. For the firearms, 1 second is 60 frames, which the frame
            // counts in the reload tests are built around.
            if (k.type == hx_WeaponAnimationType::Firearm)
                object->AddComponent<hx_WeaponReloader>()->ReloadTime = 1.0f;
        }
    }

    Armed Spawn() {
        Ref<GameObject> root = ObjectTemplate("Armed").Instantiate(Vector3(0, 1, 0), IdentityRotation());
        Armed armed;
        armed.player = root->GetComponent<hx_FPPlayerEventHandler>();
        // The true argument extends the search to inactive objects, so the handler is found
        // whatever is switched off.
        armed.handler = root->GetComponentInChildren<hx_WeaponHandler>(true);
        armed.eye = &root->GetTransform().Find("Eye")->GetGameObject();
        Frames(1);  // starts, and draws the start weapon
        return armed;
    }
    // Holds Attack for `frames` frames and lets go.
    void HoldAttack(const Armed& armed, int frames) {
        // A failed ASSERT returns from this helper alone, not from the test that called it, so the
        // test would go on without the attack.
        ASSERT_TRUE(armed.player->Attack.TryStart());
        Frames(frames);
        armed.player->Attack.Stop();
    }

    int startWeapon = PISTOL;
    bool reloadAutomatically = true;
    bool firstPerson = true;  // false: the plain handler a remote player's copy carries
};

}  // namespace

TEST_F(WeaponHandlerTest, WeaponsSwitchByOneBasedIndexWithZeroForNoneAndUnknownIndicesRefused) {
    Armed armed = Spawn();
    EXPECT_EQ(armed.handler->WeaponCount(), 3);
    EXPECT_EQ(armed.handler->CurrentWeaponIndex(), PISTOL) << "the start weapon is drawn";
    struct Case {
        const char* name;
        int index;
        bool accepted;
        int current;
    };
    // The cases build on one another, since all use the same player. The refused indices expect 0
    // because the -1 case before them has put the weapon away, and a refusal leaves that
    // unchanged.
    const Case cases[] = {
        {"the shotgun", SHOTGUN, true, SHOTGUN},
        {"the knife", KNIFE, true, KNIFE},
        {"none", 0, true, 0},
        {"the pistol", PISTOL, true, PISTOL},
        {"-1 is none too", -1, true, 0},
        {"one past the last", 4, false, 0},
        {"far out", 99, false, 0},
        {"below none", -2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a refusal logged earlier cannot satisfy the check two lines
        // down.
        device.Log().Clear();
        EXPECT_EQ(armed.player->SetWeapon.TryStart(c.index), c.accepted);
        EXPECT_EQ(device.Log().Contains("there is no weapon"), !c.accepted);
        Frames(1);
        EXPECT_FALSE(armed.player->SetWeapon.Active()) << "the activity ends once the switch is done";
        EXPECT_EQ(armed.handler->CurrentWeaponIndex(), c.current);
        // The index the player publishes must agree with the handler's own, as other code reads it
        // from there.
        EXPECT_EQ(armed.player->CurrentWeaponIndex.Get(), c.current);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(armed.weapon(k)->GetGameObject().ActiveSelf(), k == c.current) << "weapon " << k;
    }
    // Started without asking: still refused, logged, and the activity ends.
    device.Log().Clear();
    // Start skips the question that TryStart asks first, so here the handler itself has to turn
    // the index down when it comes to make the switch.
    armed.player->SetWeapon.Start(7);
    Frames(1);
    EXPECT_TRUE(device.Log().Contains("there is no weapon 7"));
    EXPECT_FALSE(armed.player->SetWeapon.Active());
    EXPECT_EQ(armed.handler->CurrentWeaponIndex(), 0);
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(KNIFE));
    Frames(1);
    EXPECT_EQ(armed.player->CurrentWeaponType.Get(), 2) << "melee";
}

TEST_F(WeaponHandlerTest, HoldingAttackFiresAtTheFireRateAndTakesARoundEachShot) {
    // The target stands 10 ahead in the line of fire, well within the bullet's range of 50, and is
    // wide enough to be hit by each shot.
    DamageTarget* dummy = Target("dummy", Vector3(0, 1, 10), 0, Vector3(4, 4, 1));
    Armed armed = Spawn();
    // The next shot would fall on frame 60, just after the hold ends. Four shots take the clip
    // from 12 to 8 and leave the spare clips at 2.
    HoldAttack(armed, 60);  // shots at frames 0, 15, 30 and 45
    EXPECT_EQ(dummy->got.size(), 4u);
    EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), 8);
    EXPECT_EQ(armed.player->CurrentWeaponAmmoCount.Get(), 8);
    EXPECT_EQ(armed.player->CurrentWeaponClipCount.Get(), 2);
    Frames(30);
    EXPECT_EQ(dummy->got.size(), 4u) << "nothing once Attack is let go";
}

TEST_F(WeaponHandlerTest, AnEmptyClipRefusesTheShotAndReloadsByItselfWhenAllowed) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "reloading automatically" : "no automatic reload");
        reloadAutomatically = automatic;
        Armed armed = Spawn();
        armed.weapon(PISTOL)->Ammunition.Ammo = 2;
        // The shots leave on frames 0 and 15. The attempt on frame 30, the 31st frame, meets the
        // empty clip and is what sets off the automatic reload.
        HoldAttack(armed, 31);  // two shots, then the empty clip
        EXPECT_EQ(armed.shooter(PISTOL)->ShotCount(), 2);
        EXPECT_EQ(armed.player->Reload.Active(), automatic);
        Frames(61);  // past the reloader's second
        EXPECT_FALSE(armed.player->Reload.Active());
        // A reload fills the clip to 12 and takes one of the two spares. Without it both counts
        // stay as the last shot left them.
        EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), automatic ? 12 : 0);
        EXPECT_EQ(armed.weapon(PISTOL)->ClipCount(), automatic ? 1 : 2);
        // The scene is not cleared between the two passes, so this player is switched off before
        // the next one is spawned.
        armed.player->GetGameObject().SetActive(false);
    }
}

TEST_F(WeaponHandlerTest, ReloadStartsOnlyWithSomethingToReloadAndBlocksFiringUntilDone) {
    Armed armed = Spawn();
    AudioClip* clack = world().Assets().Create<AudioClip>("clack");
    armed.weapon(PISTOL)->GetComponent<hx_WeaponReloader>()->ReloadSound = clack;
    struct Case {
        const char* name;
        int weapon;
        int ammo, clips;
        bool starts;
    };
    // The case that starts a reload comes last on purpose: it leaves the pistol drawn and
    // reloading, which the checks after the loop carry on from. A case added after it would find
    // that reload running.
    const Case cases[] = {
        {"a full clip", PISTOL, 12, 2, false},           {"no spare clip", PISTOL, 3, 0, false},
        {"a melee weapon", KNIFE, 0, 0, false},          {"no weapon", 0, 0, 0, false},
        {"a used clip and a spare", PISTOL, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(armed.player->SetWeapon.TryStart(c.weapon));
        Frames(1);
        // With index 0 there is no current weapon, so there is nothing to set counts on.
        if (hx_FPWeapon* w = armed.handler->CurrentWeapon()) {
            w->Ammunition.Ammo = c.ammo;
            w->Ammunition.Clips = c.clips;
        }
        EXPECT_EQ(armed.player->Reload.TryStart(), c.starts);
    }
    AudioSource* audio = armed.weapon(PISTOL)->GetComponent<AudioSource>();
    // One entry, although five reloads were asked for: the four refused ones made no sound.
    EXPECT_EQ(audio->Played(), std::vector<std::string>{"clack"});
    const int shotsBefore = armed.shooter(PISTOL)->ShotCount();
    EXPECT_FALSE(armed.player->Fire.Try()) << "no shot while reloading";
    // 50 frames are short of the 1 second reload and the further 12 pass it, at 62. The counts
    // change at the end of the reload, not at its start.
    Frames(50);
    EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), 3) << "not yet";
    Frames(12);
    // The clip goes from 3 to 12, not to 15: a reload fills it up and does not add the rounds that
    // were left.
    EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), 12);
    EXPECT_EQ(armed.weapon(PISTOL)->ClipCount(), 1);
    EXPECT_TRUE(armed.player->Fire.Try());
    EXPECT_EQ(armed.shooter(PISTOL)->ShotCount(), shotsBefore + 1);

    // A switch cancels a running reload: the clip stays as it was.
    armed.weapon(PISTOL)->Ammunition.Ammo = 5;
    ASSERT_TRUE(armed.player->Reload.TryStart());
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(SHOTGUN));
    Frames(1);
    EXPECT_FALSE(armed.player->Reload.Active());
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(PISTOL));
    // 90 frames would have been enough for the cancelled reload to finish, so an unchanged clip
    // shows that returning to the pistol did not resume it.
    Frames(90);
    EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), 5);
    EXPECT_EQ(armed.weapon(PISTOL)->ClipCount(), 1);
}

// Replaces the four hooks of a shot with ones that record their order, then compares each pellet
// with the rotation that the spread formula gives for its seed.
TEST_F(WeaponHandlerTest, AShotAnnouncesFirstThenSpreadsItsProjectilesBySeedTimesK) {
    Armed armed = Spawn();
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(SHOTGUN));
    Frames(1);
    hx_Shooter* shotgun = armed.shooter(SHOTGUN);
    std::vector<std::string> calls;
    int shots = 0;
    const Quaternion aim = Euler(Vector3(-5.0f, 20.0f, 0.0f));
    shotgun->SendFireEventFunction = [&] {
        calls.push_back("announce");
        ++shots;  // as the owner's own handler of the announcement counts the shot
    };
    shotgun->FireSeedFunction = [&] {
        calls.push_back("seed");
        // The announcement raises the count first, so the seed reads 100. Were the seed read
        // earlier it would be 0, and the pellet rotations below would not match.
        return shots * 100;
    };
    shotgun->FirePositionFunction = [&] {
        calls.push_back("position");
        return Vector3(1, 2, 3);
    };
    shotgun->FireRotationFunction = [&] {
        calls.push_back("rotation");
        return aim;
    };
    ASSERT_TRUE(armed.player->Fire.Try());
    EXPECT_EQ(calls.front(), "announce") << "the announcement goes before pose and seed are read";
    // Each hook runs once for the whole shot, not once for each of the six projectiles.
    EXPECT_EQ(calls.size(), 4u);
    const std::vector<Ref<GameObject>> pellets = GameObject::FindGameObjectsWithTag("Pellet");
    ASSERT_EQ(pellets.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Matching pellets to k relies on the tag search returning them in the order they were
        // fired.
        const Transform& pellet = pellets[static_cast<size_t>(k - 1)]->GetTransform();
        EXPECT_EQ(pellet.Position(), Vector3(1, 2, 3));
        // Compared exactly, without a tolerance: the k-th pellet has seed 100 * k, from 100 to
        // 600, and the same input has to give the same bits.
        EXPECT_EQ(pellet.Rotation(), hx_Spread::Apply(aim, 100 * k, 5.0f));
    }
    // The adjuster of a replayed shot is turned as the first projectile was.
    Ref<GameObject> adjuster = world().CreateObject("FireTransform");
    adjuster->GetTransform().SetRotation(aim);
    shotgun->ApplySpread(adjuster->GetTransform(), 100);
    EXPECT_EQ(adjuster->GetTransform().Rotation(), pellets[0]->GetTransform().Rotation());
    // 2147483647 * 2 is 4294967294, which wraps around 32 bits to -2. Signed overflow is undefined
    // in C++, so the product must not be formed as a plain int.
    EXPECT_EQ(hx_Shooter::ProjectileSeed(std::numeric_limits<int>::max(), 2), -2) << "wraps, no overflow";
}

TEST_F(WeaponHandlerTest, EqualSeedsFireEqualShotsOnTwoDevices) {
    // A second device made from the same settings, with a world of its own, stands in for another
    // player's machine.
    Device other(MakeSettings());
    std::vector<Quaternion> here, there;
    for (Device* d : {&device, &other}) {
        // Makes d the current device until the end of the loop body, so the template and the tag
        // search below work on its world and not on the other one.
        DeviceScope inside(*d);
        Ref<GameObject> root = ObjectTemplate("Armed").Instantiate(Vector3(0, 1, 0), IdentityRotation());
        // Steps d itself, which is why the player is built by hand here and not through Spawn.
        d->Step();
        auto* player = root->GetComponent<hx_FPPlayerEventHandler>();
        ASSERT_TRUE(player->SetWeapon.TryStart(SHOTGUN));
        d->Step();
        hx_Shooter* shotgun = root->GetComponentInChildren<hx_FPWeaponHandler>()->CurrentShooter();
        shotgun->FireSeedFunction = [] { return 3; };
        ASSERT_TRUE(player->Fire.Try());
        for (const Ref<GameObject>& pellet : GameObject::FindGameObjectsWithTag("Pellet"))
            (d == &device ? here : there).push_back(pellet->GetTransform().Rotation());
    }
    // Two empty lists would be equal as well, so the count is checked before the comparison.
    ASSERT_EQ(here.size(), 6u);
    EXPECT_EQ(here, there);
}

TEST_F(WeaponHandlerTest, TheFireStepFlashesAndSoundsUnlessSilencedOrMuted) {
    AudioClip* bang = world().Assets().Create<AudioClip>("bang");
    AudioClip* pfft = world().Assets().Create<AudioClip>("pfft");
    struct Case {
        const char* name;
        bool silenced, soundOn;
        int flashes;
        std::vector<std::string> played;
    };
    // The silencer suppresses the flash and swaps the sound. Muting takes away the sound alone,
    // and the flash still shows.
    const Case cases[] = {
        {"plain", false, true, 1, {"bang"}},
        {"silenced", true, true, 0, {"pfft"}},
        {"muted", false, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Armed armed = Spawn();
        hx_Shooter* pistol = armed.shooter(PISTOL);
        Ref<GameObject> flash = world().CreateObject("Flash");
        auto* effect = flash->AddComponent<ParticleSystem>();
        // The effect may already have played when it was added, so the flashes are counted from
        // this value and not from zero.
        const int playedOnAwake = effect->PlayCount();
        pistol->MuzzleFlash = effect;
        pistol->SoundFire = bang;
        pistol->SoundFireSilencer = pfft;
        pistol->PitchRange = Vector2(0.8f, 0.9f);
        pistol->silencerOn = c.silenced;
        pistol->soundOn = c.soundOn;
        // At half speed the pitch range of 0.8 to 0.9 becomes 0.4 to 0.45, the bounds checked
        // below.
        Time::SetTimeScale(0.5f);
        ASSERT_TRUE(armed.player->Fire.Try());
        // Back to normal before any more frames run, as the next case steps the world again.
        Time::SetTimeScale(1.0f);
        EXPECT_EQ(effect->PlayCount() - playedOnAwake, c.flashes);
        AudioSource* audio = armed.weapon(PISTOL)->GetComponent<AudioSource>();
        EXPECT_EQ(audio->Played(), c.played);
        EXPECT_GE(pistol->LastFirePitch(), 0.4f) << "the pitch range times the time scale";
        EXPECT_LE(pistol->LastFirePitch(), 0.45f);
        // When muted, no sound reaches the source, so its pitch need not follow the one computed
        // for the shot.
        if (!c.played.empty()) {
            EXPECT_EQ(audio->pitch, pistol->LastFirePitch());
        }
        armed.player->GetGameObject().SetActive(false);
    }
}

TEST_F(WeaponHandlerTest, AKnifeHurtsWhatIsWithinItsReach) {
    struct Case {
        const char* name;
        float distance;
        bool hurts;
    };
    // The second player and target stand 20 to the side, because those of the first case are still
    // in the scene and must stay out of the blow.
    float x = 0.0f;
    for (const Case& c : {Case{"within reach", 1.5f, true}, Case{"beyond reach", 3.0f, false}}) {
        SCOPED_TRACE(c.name);
        startWeapon = KNIFE;
        Armed armed = Spawn();
        armed.player->GetTransform().SetPosition(Vector3(x, 1, 0));
        // The extra 0.5 places the near face of a target one unit deep at the named distance, as
        // reach counts to the surface and not to the centre.
        DamageTarget* dummy = Target("dummy", Vector3(x, 1, c.distance + 0.5f));
        ASSERT_TRUE(armed.player->Fire.Try()) << "a knife needs no rounds";
        EXPECT_EQ(dummy->got,
                  c.hurts ? std::vector<std::string>{"dummy Damage 50"} : std::vector<std::string>{});
        x += 20.0f;
    }
}

TEST_F(WeaponHandlerTest, AFirstPersonShooterAimsWithTheCameraAndRefreshesWhenDrawn) {
    Armed armed = Spawn();
    auto* pistol = static_cast<CountingShooter*>(armed.shooter(PISTOL));
    auto* shotgun = static_cast<CountingShooter*>(armed.shooter(SHOTGUN));
    EXPECT_EQ(pistol->ProjectileSpawnPoint.Get(), &armed.eye->GetTransform());
    EXPECT_EQ(pistol->DefaultSpawnPoint().Get(), &armed.eye->GetTransform());
    // Refreshes may already have happened before this draw, so the test counts the increase and
    // not the total.
    const int before = shotgun->silencerRefreshes;
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(SHOTGUN));
    Frames(1);
    EXPECT_EQ(shotgun->silencerRefreshes, before + 1) << "each draw decides the silencer again";
    // A spawn point of its own is kept.
    Ref<GameObject> muzzle = world().CreateObject("Muzzle");
    // The refresh gives a shooter the camera as its spawn point, as checked above for the pistol,
    // but must not replace one that was set explicitly.
    shotgun->ProjectileSpawnPoint = &muzzle->GetTransform();
    shotgun->RefreshFirePoint();
    EXPECT_EQ(shotgun->ProjectileSpawnPoint.Get(), &muzzle->GetTransform());
    EXPECT_EQ(shotgun->FirePosition(), muzzle->GetTransform().Position());
}

TEST_F(WeaponHandlerTest, ADisabledHandlerFiresNothingAndCatchesUpOnTheSwitchWhenEnabled) {
    Armed armed = Spawn();
    armed.handler->SetEnabled(false);
    EXPECT_FALSE(armed.player->Fire.Try());
    // The request is accepted even though the handler is disabled. It waits there, with the pistol
    // still drawn, until the handler is enabled and a frame has run.
    EXPECT_TRUE(armed.player->SetWeapon.TryStart(SHOTGUN));
    Frames(1);
    EXPECT_EQ(armed.handler->CurrentWeaponIndex(), PISTOL);
    armed.handler->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(armed.handler->CurrentWeaponIndex(), SHOTGUN);
    EXPECT_TRUE(armed.player->Fire.Try());
}

TEST_F(WeaponHandlerTest, ARemoteCopysHandlerFiresWithoutCountingRounds) {
    firstPerson = false;
    Armed armed = Spawn();
    // With an empty clip, a handler that counted rounds would refuse this shot, and the count must
    // not drop below zero afterwards either.
    armed.weapon(PISTOL)->Ammunition.Ammo = 0;
    EXPECT_TRUE(armed.player->Fire.Try()) << "the owner counted the rounds of the shot it announced";
    EXPECT_EQ(armed.weapon(PISTOL)->AmmoCount(), 0);
    // No frame has passed since the first shot, so the 0.24 s between shots is not over yet.
    EXPECT_FALSE(armed.player->Fire.Try()) << "the fire rate still holds";
    EXPECT_FALSE(armed.player->AutoReload.Try()) << "nothing to reload automatically";
}

TEST_F(WeaponHandlerTest, ACopyThatReplaysAnnouncedShotsDoesNotFireFromItsAttack) {
    firstPerson = false;
    Armed armed = Spawn();
    armed.handler->FireWhileAttacking = false;
    // The same hold gives four shots when attacking fires, as in the fire rate test, so a count of
    // zero is down to the flag.
    HoldAttack(armed, 60);
    EXPECT_EQ(armed.shooter(PISTOL)->ShotCount(), 0) << "the held Attack only shows";
    // A replayed shot comes through Fire directly and not through Attack, so the flag must not
    // block it.
    EXPECT_TRUE(armed.player->Fire.Try()) << "the replayed shot still leaves";
    EXPECT_EQ(armed.shooter(PISTOL)->ShotCount(), 1);
}

TEST_F(WeaponHandlerTest, ARefreshTakesInWeaponsAddedAfterWakingAndShowsOnlyTheDrawnOne) {
    Armed armed = Spawn();
    // Being a child of the handler does not make the rifle one of its weapons. The list is taken
    // at waking and changes here with the explicit refresh, which gives the newcomer index 4.
    Ref<GameObject> rifle = world().CreateObject("Rifle", &armed.handler->GetTransform());
    rifle->AddComponent<hx_FPWeapon>();
    rifle->AddComponent<hx_Shooter>();
    EXPECT_EQ(armed.handler->WeaponCount(), 3);
    EXPECT_FALSE(armed.player->SetWeapon.TryStart(4)) << "not yet one of its weapons";
    armed.handler->RefreshWeapons();
    EXPECT_EQ(armed.handler->WeaponCount(), 4);
    EXPECT_FALSE(rifle->ActiveSelf()) << "only the drawn weapon shows";
    EXPECT_TRUE(armed.weapon(PISTOL)->GetGameObject().ActiveSelf());
    ASSERT_TRUE(armed.player->SetWeapon.TryStart(4));
    Frames(1);
    EXPECT_EQ(armed.handler->CurrentShooter(), rifle->GetComponent<hx_Shooter>());
    // A weapon that goes away reads as none, and is not drawn.
    world().Destroy(rifle.Get());
    Frames(1);
    EXPECT_EQ(armed.handler->CurrentWeapon(), nullptr);
    EXPECT_FALSE(armed.player->Fire.Try());
}

TEST_F(WeaponHandlerTest, TheAutomaticReloadNeedsTheSettingAHeldWeaponAndOneThatIsNoMeleeWeapon) {
    struct Case {
        const char* name;
        bool automatic;
        int held;
        bool reloads;
    };
    // Each refusal differs from the accepted case in one condition, so a failure points to the
    // condition that was not honoured.
    for (const Case& c :
         {Case{"an empty pistol", true, PISTOL, true}, Case{"the setting off", false, PISTOL, false},
          Case{"no weapon held", true, 0, false}, Case{"the knife", true, KNIFE, false}}) {
        SCOPED_TRACE(c.name);
        reloadAutomatically = c.automatic;
        Armed armed = Spawn();
        armed.weapon(PISTOL)->Ammunition.Ammo = 0;
        armed.weapon(KNIFE)->Ammunition = {0, 5, 2};  // even a knife with a clip is not reloaded by itself
        // In the pistol cases this asks for the weapon already drawn, which has to be accepted as
        // well.
        ASSERT_TRUE(armed.player->SetWeapon.TryStart(c.held));
        Frames(1);
        EXPECT_EQ(armed.player->AutoReload.Try(), c.reloads);
        EXPECT_EQ(armed.player->Reload.Active(), c.reloads);
        armed.player->GetGameObject().SetActive(false);
    }
}
