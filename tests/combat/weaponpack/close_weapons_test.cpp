// The melee weapons, the chainsaw, the flamethrower and the thrown bottle.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/weaponpack/flamethrower.h"
#include "combat/weaponpack/molotov.h"
#include "combat/weaponpack/pack_melee.h"
#include "combat/weaponpack/pack_projectiles.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Counts the "Damage" it is sent.
class DamageCounter : public WithMessages<DamageCounter, Behaviour> {
public:
    float taken = 0.0f;
    // Kept beside the sum because some tests need to know how many messages came, not just how
    // much they added up to.
    int hits = 0;
    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &DamageCounter::Damage)}; }
    void Damage(float amount) {
        taken += amount;
        ++hits;
    }
};

// Adds to the weapon fixture what the close weapons share: a target in reach, a reading of an
// effect's rate, and the checks for blows and for grenades held back.
class CloseWeaponsTest : public PackWeaponsFixture {
protected:
    // A target 1 m ahead of the rig's camera, in the melee ray's reach.
    DamageCounter& Target(const char* tag = "Untagged") {
        Ref<GameObject> box = GameObject::Create("target");
        box->SetTag(tag);
        // The box is 1 m deep and centred at 1.5, which puts its near face 1 m ahead; its width
        // and height of 4 leave the aim plenty of room.
        box->GetTransform().SetPosition({0.0f, 0.0f, 1.5f});
        box->AddComponent<BoxCollider>(Vector3(4.0f, 4.0f, 1.0f));
        return *box->AddComponent<DamageCounter>();
    }
    // The scale of an effect's emission curve; its constant rate when it has no curve.
    static float Rate(const Ref<Transform>& effects) {
        const MinMaxCurve& rate =
            effects->GetGameObject().GetComponent<ParticleSystem>()->emission.rateOverTime;
        // Lets the tests compare curved and steady effects with one number, which is 0 for an
        // effect that is switched off.
        return rate.mode == CurveMode::Curve ? rate.curveMultiplier : rate.constant;
    }
    // Holding the grenade key while "Fire1" runs the weapon throws nothing; once it stops, the throw comes.
    void ExpectNoGrenadeWhileFiring() {
        // Fire goes down a frame ahead of the grenade key, so the weapon is already running when
        // the throw is asked for.
        Hold("Fire1");
        Step();
        Hold("ThrowGrenade");
        RunFor(0.5f);
        // Zero stands for no throw so far on this fresh device.
        EXPECT_FLOAT_EQ(selector->lastGrenade, 0.0f);
        // The grenade key stays down, so the throw that follows needs no new press.
        Let("Fire1");
        RunFor(0.6f);
        EXPECT_GT(selector->lastGrenade, 0.0f);
    }
    // Returns the seconds from the end of the press's frame to the first hit, looking for at most
    // 2 s. The weapon is not used in the body; passing it in makes the caller draw it first.
    template <typename Member>
    float BlowAfterPress(Member& w, DamageCounter& target) {
        static_cast<void>(w);
        rig->TapButton("Fire1");
        Step();
        return RunUntil([&] { return target.hits > 0; }, 2.0f);
    }
};

TEST_F(CloseWeaponsTest, AMeleeBlowLandsThreeTenthsOfASecondIntoTheSwing) {
    // The weapon is drawn while the argument is evaluated, before the target is put up.
    const auto blow = [this](auto& w) {
        DamageCounter& target = Target();
        const float at = BlowAfterPress(w, target);
        // Read as soon as the first hit arrives, so it is the damage of one blow.
        EXPECT_FLOAT_EQ(target.taken, raycastfire::MELEE_DAMAGE);
        return at;
    };
    EXPECT_NEAR(blow(Drawn<knife>(PackWeaponTable::KNIFE)), knife::BLOW_DELAY, 2 * FRAME);
    // A new world for each weapon, or the previous target would still stand in front of it.
    NewDevice();
    // The bat and the flashlight are held to the knife's delay, as the three share one timing.
    EXPECT_NEAR(blow(Drawn<baseballbat>(PackWeaponTable::BASEBALLBAT)), knife::BLOW_DELAY, 2 * FRAME);
    NewDevice();
    EXPECT_NEAR(blow(Drawn<flashlight>(PackWeaponTable::FLASHLIGHT)), knife::BLOW_DELAY, 2 * FRAME);
}

TEST_F(CloseWeaponsTest, SwingsDrawFromEveryClipAndSoundTheirRowListsForTheGrip) {
    // Holds fire for 20 s so that repeated swings can get round to each clip and sound, then
    // compares what was seen with the row's lists.
    const auto drawsAll = [this](auto& w, const PackWeaponTuning& row, const char* clipField) {
        std::set<std::string> swung;
        Hold("Fire1");
        for (int i = 0; i < static_cast<int>(20.0f / FRAME); ++i) {
            Step();
            // The animation shows just its current clip, so it is sampled each frame; the set
            // drops the repeats.
            if (w.myanimation->IsPlaying()) swung.insert(w.myanimation->clip);
        }
        Let("Fire1");
        for (const PackOwnClip& own : row.ownClips) {
            // The row keeps the clips of several fields in one list, so those belonging to other
            // fields are passed over.
            if (own.field != clipField) continue;
            EXPECT_TRUE(swung.count(own.clip.name)) << own.clip.name;
        }
        for (const PackOwnSound& own : row.ownSounds) {
            if (own.field != "fireSounds") continue;
            EXPECT_GT(Count(w.fireAudioSource->Played(), own.sound.name), 0) << own.sound.name;
        }
        // The loops above find missing clips; the size finds extra ones, since a third clip would
        // make it more than 2.
        return swung.size();
    };
    EXPECT_EQ(drawsAll(Drawn<knife>(PackWeaponTable::KNIFE), PackWeaponTable::KNIFE, "fireAnimsA"), 2u);
    NewDevice();
    EXPECT_EQ(drawsAll(Drawn<baseballbat>(PackWeaponTable::BASEBALLBAT), PackWeaponTable::BASEBALLBAT,
                       "fireAnimsA"),
              2u);
}

TEST_F(CloseWeaponsTest, TheBatCannotSwingDuringAGrenadeThrowButTheKnifeCan) {
    const auto swingsRetracted = [this](auto& w) {
        // The flag is set by hand, which tests the weapon's own check without a grenade in play.
        w.retract = true;
        Hold("Fire1");
        RunFor(0.3f);
        Let("Fire1");
        return w.myanimation->IsPlaying();
    };
    EXPECT_FALSE(swingsRetracted(Drawn<baseballbat>(PackWeaponTable::BASEBALLBAT)));
    NewDevice();
    EXPECT_TRUE(swingsRetracted(Drawn<knife>(PackWeaponTable::KNIFE)));
}

TEST_F(CloseWeaponsTest, TheBatRetractsAtFiveMetresASecondAndTheKnifeByItsStep) {
    // Both moves cover two frames. The bat's rate is 5, the knife's 2.0 * 0.5 = 1, a fifth of it.
    EXPECT_NEAR(RetractedMove(Drawn<baseballbat>(PackWeaponTable::BASEBALLBAT)), 2 * 5.0f * FRAME, 1e-4f);
    NewDevice();
    EXPECT_NEAR(RetractedMove(Drawn<knife>(PackWeaponTable::KNIFE)), 2 * 2.0f * 0.5f * FRAME, 1e-4f);
}

TEST_F(CloseWeaponsTest, HeldAimChangesTheKnifesGripOnceAChangeClip) {
    knife& k = Drawn<knife>(PackWeaponTable::KNIFE);
    Hold("Aim");
    RunFor(1.0f);
    std::vector<std::string> changes;
    for (const AnimationRun& run : k.myanimation->Runs())
        if (run.clip == k.switchA || run.clip == k.switchB) changes.push_back(run.clip);
    // 0.4 s change clips: the first at once, then each time one ends.
    ASSERT_GE(changes.size(), 2u);
    // Changes that start at 0, 0.4 and 0.8 s fit into the one second held; a fourth would start at
    // 1.2 s.
    EXPECT_LE(changes.size(), 3u);
    // The knife starts in grip A, so its first change goes to B and the next one back.
    EXPECT_EQ(changes[0], k.switchB);
    EXPECT_EQ(changes[1], k.switchA);
    // The grip picks the put-away clip.
    const bool gripA = k.isA;
    // The grip was read just before this call, so the expected clip rests on the grip held when
    // the knife is put away.
    k.doRetract();
    EXPECT_TRUE(k.myanimation->IsPlaying(gripA ? k.hideA : k.hideB));
}

TEST_F(CloseWeaponsTest, WeaponsWithoutAReserveKeepTheOneMarkerAndTakeNoAmmunition) {
    // Draws the weapon through its argument, sends it the message to return to normal and gives it
    // time to report. The label must be empty and the weapon's entry, slot 0, must hold the marker
    // and not a count.
    const auto marked = [this](auto& w) {
        PackDelivery::ToObjectAndChildren(&w.GetGameObject(), PackReceiver::OPTIONAL,
                                          PackMessages::DO_NORMAL);
        RunFor(0.2f);
        EXPECT_EQ(selector->ammotext->text, "");
        return selector->WeaponsAmmo[0];
    };
    EXPECT_EQ(marked(Drawn<knife>(PackWeaponTable::KNIFE)), NO_RESERVE);
    NewDevice();
    EXPECT_EQ(marked(Drawn<baseballbat>(PackWeaponTable::BASEBALLBAT)), NO_RESERVE);
    NewDevice();
    EXPECT_EQ(marked(Drawn<chainsaw>(PackWeaponTable::CHAINSAW)), NO_RESERVE);
    // The flashlight keeps an entry but has no receiver: a pickup for it is no error.
    NewDevice();
    Drawn<flashlight>(PackWeaponTable::FLASHLIGHT);
    selector->PickAmmo(0, 10);
    // The pickup raises the stored entry, while the count on display stays at 0 because the
    // flashlight reports none.
    EXPECT_EQ(selector->WeaponsAmmo[0], 10);
    EXPECT_EQ(selector->currentammo, 0);
    EXPECT_EQ(device->Log().ErrorCount(), 0);
}

// Draws the saw once per test and keeps plain pointers to it and its blade trigger. They belong to
// the current device, so a test here must not call NewDevice and go on using them.
class ChainsawTest : public CloseWeaponsTest {
protected:
    void SetUp() override {
        saw = &Drawn<chainsaw>(PackWeaponTable::CHAINSAW);
        trigger = saw->Trigger();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the pointer unchecked.
        ASSERT_NE(trigger, nullptr);
    }
    chainsaw* saw = nullptr;
    triggerdamage* trigger = nullptr;
};

TEST_F(ChainsawTest, SawingRunsTheChainAndTheBladeDealsFiveASecondWithBloodOrSparks) {
    Hold("Fire1");
    Step();
    Step();
    EXPECT_TRUE(trigger->setOn);
    Ref<Material> chain = saw->blade->GetGameObject().GetComponent<Renderer>()->GetMaterial();
    // The panning value is 1 while the chain runs and returns to 0 after the release below.
    EXPECT_FLOAT_EQ(chain->GetFloat(chainsaw::PANNING), 1.0f);
    EXPECT_TRUE(saw->myanimation->IsPlaying(saw->fireAnim));
    EXPECT_TRUE(saw->fireAudioSource->IsPlaying());

    struct Case {
        const char* tag;
        float blood, sparks;
    };
    for (const Case& c :
         {Case{"flesh", PackEffects::BLOOD_RATE, 0.0f}, Case{"wall", 0.0f, PackEffects::SPARK_RATE}}) {
        SCOPED_TRACE(c.tag);
        DamageCounter& target = Target(c.tag);
        auto* collider = target.GetGameObject().GetComponent<Collider>();
        // Leaving contact turns off both effects and the sound, so each row starts from a quiet
        // blade.
        trigger->OnTriggerExit(*collider);
        // One second of physics steps in contact.
        const int steps = static_cast<int>(1.0f / Time::fixedDeltaTime() + 0.5f);
        // The step count adds 0.5 before the cast so that it rounds: with a step of 0.02 s, a
        // quotient a hair under 50 still gives 50, not 49.
        for (int i = 0; i < steps; ++i) trigger->OnTriggerStay(*collider);
        // A contact deals 5 times the current deltaTime. These calls come from the test, between
        // frames, so that value is the same for all of them and goes into the expected sum.
        EXPECT_NEAR(target.taken, 5.0f * Time::deltaTime() * static_cast<float>(steps), 1e-3f);
        EXPECT_FLOAT_EQ(Rate(trigger->bloodparticles), c.blood);
        EXPECT_FLOAT_EQ(Rate(trigger->particles), c.sparks);
        EXPECT_TRUE(trigger->myAudioSource->IsPlaying());
        trigger->OnTriggerExit(*collider);
        EXPECT_FLOAT_EQ(Rate(trigger->bloodparticles), 0.0f);
        EXPECT_FLOAT_EQ(Rate(trigger->particles), 0.0f);
        EXPECT_FALSE(trigger->myAudioSource->IsPlaying());
        // Taken out of the scene so that the next row's target meets the blade alone.
        target.GetGameObject().SetActive(false);
    }
    Let("Fire1");
    Step();
    Step();
    EXPECT_FALSE(trigger->setOn);
    EXPECT_FLOAT_EQ(chain->GetFloat(chainsaw::PANNING), 0.0f);
    EXPECT_FALSE(saw->fireAudioSource->IsPlaying());
}

TEST_F(ChainsawTest, ABodyInTheRunningBladeTakesFiveASecond) {
    DamageCounter& target = Target("flesh");
    target.GetGameObject().GetTransform().SetPosition(saw->bladecollider->Position());
    // Kinematic, so neither gravity nor the contact moves it out of the blade.
    target.GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
    Hold("Fire1");
    RunFor(0.2f);
    // The first 0.2 s cover the start of the saw; subtracting what they dealt leaves one second of
    // steady sawing.
    const float before = target.taken;
    RunFor(1.0f);
    // One second at the trigger's rate per second equals the rate itself, so the field serves as
    // the expected amount.
    EXPECT_NEAR(target.taken - before, trigger->damage, 0.2f);
    // The damage must come in many small portions through the second, not in one lump.
    EXPECT_GT(target.hits, 40);
}

TEST_F(ChainsawTest, RetractedItStopsTheBladeAndDealsNothing) {
    Hold("Fire1");
    Step();
    // Fire is still held, so it is the retraction that stops the blade.
    saw->retract = true;
    Step();
    Step();
    EXPECT_FALSE(trigger->setOn);
    DamageCounter& target = Target("flesh");
    // The contact is reported by hand to show that a blade switched off ignores it, wherever the
    // target stands.
    trigger->OnTriggerStay(*target.GetGameObject().GetComponent<Collider>());
    EXPECT_EQ(target.hits, 0);
}

class FlamethrowerTest : public CloseWeaponsTest {
protected:
    void SetUp() override { flamer = &Drawn<flamethrower>(PackWeaponTable::FLAMETHROWER); }
    flamethrower* flamer = nullptr;
};

TEST_F(FlamethrowerTest, FortyUnitsFlameForEightSecondsThenItReloadsByItself) {
    Hold("Fire1");
    Step();
    Step();
    EXPECT_FLOAT_EQ(Rate(flamer->flames), PackEffects::FLAME_RATE);
    EXPECT_TRUE(flamer->flamelight->GetGameObject().ActiveSelf());
    EXPECT_EQ(selector->currentammo, 40);
    const float burnt = RunUntil([&] { return flamer->fuel <= 0.0f; }, 10.0f);
    // 40 units in 8 s is 5 units a second; the margin is three frames.
    EXPECT_NEAR(burnt, 8.0f, 3 * FRAME);
    Step();
    // Nothing was pressed for this: fire is still held and the empty tank starts the reload.
    EXPECT_TRUE(flamer->isreloading);
    EXPECT_FALSE(flamer->flamelight->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Rate(flamer->flames), 0.0f);
    RunFor(PackWeaponTable::FLAMETHROWER.reloadAnim.length);
    EXPECT_NEAR(flamer->fuel, 40.0f, 1e-3f);
    EXPECT_NEAR(flamer->fuelReserve, 160.0f, 0.2f);
    // The tank's 40 units came out of the reserve. The reserve is a fraction, compared within 0.2,
    // but the selector's whole number must be exactly 160.
    EXPECT_EQ(selector->WeaponsAmmo[0], 160);
}

TEST_F(FlamethrowerTest, EmptyEverywhereTheFlameStopsAndFireClicks) {
    // At 5 units a second, half a unit lasts 0.1 s, so fire is held on an empty tank for most of
    // the second.
    flamer->fuel = 0.5f;
    flamer->fuelReserve = 0.0f;
    Hold("Fire1");
    RunFor(1.0f);
    EXPECT_LE(flamer->fuel, 0.0f);
    EXPECT_FALSE(flamer->flamelight->GetGameObject().ActiveSelf());
    EXPECT_FALSE(flamer->fireAudioSource->IsPlaying());
    EXPECT_GE(Count(flamer->myAudioSource->Played(), "flamethrower_empty"), 1);
    // With no reserve there is nothing to load, so running dry must not start a reload.
    EXPECT_FALSE(flamer->isreloading);
}

TEST_F(FlamethrowerTest, EachFlameParticleThatHitsSendsFive) {
    DamageCounter& target = Target();
    auto* burn = flamer->flames->GetGameObject().GetComponent<flamedamage>();
    ASSERT_NE(burn, nullptr);
    burn->OnParticleCollision(target.GetGameObject());
    burn->OnParticleCollision(target.GetGameObject());
    // Two reported hits make two full portions: the amount goes by particle, not by time.
    EXPECT_FLOAT_EQ(target.taken, 2 * flamedamage::FLAME_DAMAGE);
}

class MolotovTest : public CloseWeaponsTest {
protected:
    void SetUp() override { bottle = &Drawn<molotov>(PackWeaponTable::MOLOTOV); }
    static constexpr float THROW = 1.0f;   // the row's throw clip
    static constexpr float RELOAD = 1.0f;  // its reload clip
    molotov* bottle = nullptr;
};

TEST_F(MolotovTest, TheBottleLeavesAtSixtyFourHundredthsWithItsForceAndTheHandReloads) {
    // One bottle in the hand and five spare make the six throws that a later test counts.
    ASSERT_EQ(bottle->currentammo, 1);
    ASSERT_EQ(bottle->ammo, 5);
    RunFor(1.5f);  // the ready clip, then idling
    rig->TapButton("Fire1");
    Step();
    const float released = RunUntil([&] { return Copies("molotovcocktail") == 1; });
    // The bottle appears 0.64 of the way through the throw clip, which is 0.64 s for a clip of 1
    // s; the hand is empty from then on.
    EXPECT_NEAR(released, 0.64f * THROW, 2 * FRAME);
    EXPECT_EQ(bottle->currentammo, 0);
    RunFor(0.05f);
    Ref<GameObject> thrown = GameObject::Find("molotovcocktail");
    ASSERT_TRUE(thrown);
    const Vector3 v = thrown->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    // The force is 50 up for 200 forward, a ratio of 0.25. Comparing the ratio keeps the bottle's
    // mass and the length of the step out of the test.
    EXPECT_NEAR(v.y / v.z, 50.0f / 200.0f, 1e-3f);
    // RunUntil's result is checked against zero so that a reload that does not begin stops the
    // test here.
    ASSERT_GE(RunUntil([&] { return bottle->isreloading; }), 0.0f);
    EXPECT_FALSE(selector->canswitch);
    ASSERT_GE(RunUntil([&] { return !bottle->isreloading; }), 0.0f);
    EXPECT_EQ(bottle->currentammo, 1);
    // Reloading moves one bottle from the spares to the hand: 5 and 0 become 4 and 1.
    EXPECT_EQ(bottle->ammo, 4);
    EXPECT_EQ(selector->ammotext->text, PackRules::AmmoLabel(1, 4));
}

TEST_F(MolotovTest, AfterSixThrowsTheHandIsEmptyAndFireClicks) {
    Hold("Fire1");
    // Six throws, each with a second of throwing and one of loading, take 12 s; the other 2 s are
    // for clicks on the empty hand.
    RunFor(6 * (THROW + RELOAD) + 2.0f);
    // Early bottles may have burst by now and left debris, so bottles and debris are counted
    // together.
    EXPECT_EQ(Copies("molotovcocktail") + Copies("debris"), 6);
    EXPECT_EQ(bottle->currentammo, 0);
    EXPECT_EQ(bottle->ammo, 0);
    EXPECT_FALSE(bottle->canfire);
    EXPECT_GE(Count(bottle->myAudioSource->Played(), "molotov_empty"), 1);
    // Put away empty, the hand slides down instead of playing its put-away clip.
    bottle->doRetract();
    EXPECT_TRUE(bottle->retract);
    EXPECT_FALSE(bottle->myanimation->IsPlaying(bottle->hideAnim));
}

TEST_F(MolotovTest, OneThrowAtATimeAndAnEmptyHandLoadsBeforeItThrows) {
    RunFor(1.5f);
    bottle->fire();
    // With the clip stopped, the second call cannot be refused merely because an animation is
    // playing; the throw under way has to refuse it.
    bottle->myanimation->Stop();
    bottle->fire();
    RunFor(THROW);
    EXPECT_EQ(Copies("molotovcocktail"), 1);
    EXPECT_EQ(bottle->currentammo, 0);
    // Lets the reload after the first throw finish, so the fields set below are not overwritten by
    // it.
    RunFor(RELOAD + 0.5f);
    // A hand emptied some other way (a throw cut short) with spares left: a press loads, never throws.
    bottle->currentammo = 0;
    bottle->ammo = 3;
    bottle->myanimation->Stop();
    bottle->fire();
    EXPECT_TRUE(bottle->isreloading);
    RunFor(RELOAD + 0.1f);
    // Still the one bottle from the first throw: the press moved a spare into the hand, taking 3
    // spares to 2.
    EXPECT_EQ(Copies("molotovcocktail"), 1);
    EXPECT_EQ(bottle->currentammo, 1);
    EXPECT_EQ(bottle->ammo, 2);
}

TEST_F(CloseWeaponsTest, TheChainsawAndTheFlamethrowerThrowNoGrenadeWhileTheyRun) {
    Drawn<chainsaw>(PackWeaponTable::CHAINSAW);
    ExpectNoGrenadeWhileFiring();
    // The flamethrower gets its own device, where lastGrenade is back at zero as the helper
    // expects.
    NewDevice();
    Drawn<flamethrower>(PackWeaponTable::FLAMETHROWER);
    ExpectNoGrenadeWhileFiring();
}

TEST_F(CloseWeaponsTest, ACocktailBurstsOnContactOrAtFiftyDamageAndOnlyOnce) {
    // Bottles start 5 m up, so they do not meet the floor during the few frames that the test
    // runs.
    const auto throwOne = [](float x) {
        return ObjectTemplate("molotovcocktail").Instantiate({x, 5.0f, 0.0f}, IdentityRotation());
    };
    Ref<GameObject> first = throwOne(0.0f);
    auto* cocktail = first->GetComponent<molotovcocktail>();
    // Contact, more than fifty damage and an update all come before the next frame, giving the
    // bottle several reasons to burst at once; one explosion and one set of debris must result.
    cocktail->OnCollisionEnter(Collision{});
    cocktail->Damage(60.0f);
    cocktail->Update();
    Step();
    EXPECT_EQ(Copies("explosion"), 1);
    EXPECT_EQ(Copies("debris"), 1);

    // Placed 10 m to the side of the first burst, so that its damage is what the test sends.
    Ref<GameObject> next = throwOne(10.0f);
    // 49 leaves the bottle one point short, and the explosion count stays at 1; the single point
    // sent next brings the sum to 50 and bursts it.
    PackDelivery::ToObjectAndParents(next.Get(), PackReceiver::REQUIRED, PackMessages::DAMAGE, 49.0f);
    Step();
    EXPECT_EQ(Copies("explosion"), 1);
    PackDelivery::ToObjectAndParents(next.Get(), PackReceiver::REQUIRED, PackMessages::DAMAGE, 1.0f);
    Step();
    Step();
    EXPECT_EQ(Copies("explosion"), 2);
}

}  // namespace
