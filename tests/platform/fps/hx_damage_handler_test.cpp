/*
 * Exercises how an object takes damage, dies and comes back. The tests build small object trees in
 * the fixture's world, send damage in by direct call or by message, and read back health, deaths
 * and whether the object is still active. CountingHandler puts a counter in front of the real
 * death step, while Relay listens to the global damage and kill events and samples the handler's
 * health as a hit is announced. Setup order matters: MaxHealth is set while construction is open,
 * and the multiplayer and master flags before the hits they govern.
 */
#include "platform/fps/hx_damage_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_fp_player_damage_handler.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_player_inventory.h"
#include "platform/fps/hx_sound_gate.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Counts the deaths that reach the object.
class CountingHandler : public WithMessages<CountingHandler, hx_DamageHandler> {
public:
    int deaths = 0;

protected:
    // The base step still runs after the count, so the object is put away as usual. Because the
    // count rises on every entry, a second death has to be stopped before this call for the tests
    // to see 1.
    void DeathStep() override {
        ++deaths;
        hx_DamageHandler::DeathStep();
    }
};

// Hears the damage and kill events as the match's relay does, with the health the target had by then.
class Relay : public Behaviour {
public:
    struct Heard {
        std::string target, source;
        float damage, healthThen;
    };
    std::vector<Heard> damage;
    std::vector<std::string> kills;
    // Has to be set before the first damage event arrives, because the damage listener reads
    // health through it. The kill listener does not use it.
    hx_DamageHandler* watched = nullptr;

    void Awake() override {
        onDamage = hx_Events::TRANSMIT_DAMAGE.Register(
            this, [this](Ref<Transform> target, Ref<Transform> source, float amount) {
                // An empty transform is recorded as "none". Health is read inside the callback, so
                // a hit of 4 on 10 health records 6 only when the handler lowers its health before
                // it sends the event.
                damage.push_back({target ? target->GetGameObject().GetName() : "none",
                                  source ? source->GetGameObject().GetName() : "none", amount,
                                  watched->CurrentHealth});
            });
        onKill = hx_Events::TRANSMIT_KILL.Register(
            this, [this](Ref<Transform> target) { kills.push_back(target->GetGameObject().GetName()); });
    }

private:
    // Letting go of a handle ends its listener, so both are kept as fields; as locals of Awake
    // they would stop listening as soon as it returned.
    Subscription onDamage;
    Subscription onKill;
};

class DamageHandlerTest : public EngineTest {
protected:
    // A 10-health target under a root object, with its collider on a child.
    CountingHandler* MakeTarget(float maxHealth = 10.0f) {
        root = GameObject::Create("dummy");
        body = GameObject::Create("body");
        // The collider sits one level below the handler, so messages and collider lookups have to
        // climb the hierarchy to find it.
        body->GetTransform().SetParent(&root->GetTransform());
        collider = body->AddComponent<BoxCollider>(Vector3(1.0f));
        // The handler fills its health from MaxHealth when it wakes. Holding construction open
        // lets the maximum be written first; set after the wake, it would leave CurrentHealth at
        // the default maximum.
        world().BeginConstruction();
        CountingHandler* handler = root->AddComponent<CountingHandler>();
        handler->MaxHealth = maxHealth;
        world().EndConstruction();
        return handler;
    }

    // These refer to the target built last. A test that calls MakeTarget in a loop replaces them
    // on each pass, and nothing here destroys the earlier target.
    Ref<GameObject> root;
    Ref<GameObject> body;
    BoxCollider* collider = nullptr;
};

}  // namespace

TEST_F(DamageHandlerTest, HealthFallsToZeroAndTheHandlerDiesOnce) {
    struct Case {
        const char* name;
        std::vector<float> hits;
        float health;
        int deaths;
    };
    // With hits of 4, 6 and 5, health goes 10, 6, 0, and the last hit meets a dead handler, so
    // health stays 0 and the count stays 1. A single hit of 15 must stop at 0 and not leave -5.
    const Case cases[] = {
        {"a light hit", {3.0f}, 7.0f, 0},
        {"no damage", {0.0f}, 10.0f, 0},
        {"exactly the health", {10.0f}, 0.0f, 1},
        {"more than the health stops at 0", {15.0f}, 0.0f, 1},
        {"hits after death change nothing", {4.0f, 6.0f, 5.0f}, 0.0f, 1},
        {"hits add up", {2.5f, 2.5f, 2.5f}, 2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each case starts the death count at 0 and carries no damage over from
        // the case before.
        CountingHandler* handler = MakeTarget();
        EXPECT_EQ(handler->CurrentHealth, 10.0f) << "a handler wakes at its maximum health";
        for (const float hit : c.hits) handler->Damage(hit);
        EXPECT_FLOAT_EQ(handler->CurrentHealth, c.health);
        EXPECT_EQ(handler->deaths, c.deaths);
        EXPECT_EQ(handler->IsDead(), c.deaths > 0);
        EXPECT_EQ(root->ActiveSelf(), c.deaths == 0) << "a dead object without a respawner is put away";
    }
}

TEST_F(DamageHandlerTest, DieTwiceIsOneDeathAndResetBringsItBackForTheNextOne) {
    CountingHandler* handler = MakeTarget();
    handler->Die();
    // The first death put the object away. Activating it again makes sure the second Die is turned
    // down because the handler is already dead, and not merely because its object is inactive.
    root->SetActive(true);
    handler->Die();
    EXPECT_EQ(handler->deaths, 1);
    // Reset clears the dead state and refills health to the maximum, so the hit of 10 below is a
    // full new death and takes the count from 1 to 2.
    handler->Reset();
    EXPECT_FALSE(handler->IsDead());
    EXPECT_EQ(handler->CurrentHealth, 10.0f);
    handler->Damage(10.0f);
    EXPECT_EQ(handler->deaths, 2);
}

TEST_F(DamageHandlerTest, TheDamageMessageReachesTheHandlerFromBelowByConstantOrByName) {
    CountingHandler* handler = MakeTarget();
    // Both sends start at the child and climb to the root. The constant and the plain name must
    // lead to the same method: 10 - 2 - 3 = 5.
    body->SendMessageUpwards(hx_HitMessages::DAMAGE, 2.0f);
    body->SendMessageUpwards(MessageName("Damage"), Value(3.0f));
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 5.0f);
    // The name matches but the value is a string, so the message has to be turned away before it
    // touches health, which stays at 5.
    body->SendMessageUpwards(MessageName("Damage"), Value(std::string("lots")));
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 5.0f);
    EXPECT_GT(device.Log().ErrorCount(), 0) << "a damage of the wrong type is reported";
}

TEST_F(DamageHandlerTest, BadDamageIsLoggedAndChangesNothing) {
    // NaN compares false with every number, so a test for amounts below zero would not catch it,
    // and subtracting it would turn health into NaN for good. Infinity is refused as well,
    // although it is positive.
    for (const float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // Cleared on each pass so that the refusal found below belongs to this value and not to
        // the previous one.
        device.Log().Clear();
        CountingHandler* handler = MakeTarget();
        handler->Damage(hx_DamageInfo{.Damage = bad, .Source = &body->GetTransform()});
        EXPECT_EQ(handler->CurrentHealth, 10.0f);
        EXPECT_FALSE(handler->IsDead());
        // The refused record is dropped whole: the source that came with it is not remembered
        // either.
        EXPECT_FALSE(handler->Source());
        EXPECT_TRUE(device.Log().Contains("refused damage"));
    }
}

// The component's enabled flag and its object's active flag each block damage. The handler is
// enabled again before the object is switched off, so the second hit is stopped by the inactive
// object alone.
TEST_F(DamageHandlerTest, ADisabledOrInactiveHandlerTakesNoDamage) {
    CountingHandler* handler = MakeTarget();
    handler->SetEnabled(false);
    handler->Damage(5.0f);
    handler->Die();
    EXPECT_EQ(handler->CurrentHealth, 10.0f);
    handler->SetEnabled(true);
    root->SetActive(false);
    handler->Damage(5.0f);
    EXPECT_EQ(handler->CurrentHealth, 10.0f);
    EXPECT_EQ(handler->deaths, 0);
}

TEST_F(DamageHandlerTest, TheDamageRecordKeepsSourceAndType) {
    CountingHandler* handler = MakeTarget();
    Ref<GameObject> shooter = GameObject::Create("shooter");
    Ref<GameObject> bullet = GameObject::Create("bullet");
    handler->Damage(
        hx_DamageInfo{.Damage = 1.0f, .Source = &bullet->GetTransform(), .Type = hx_DamageType::Bullet});
    EXPECT_EQ(handler->Source(), &bullet->GetTransform())
        << "the source stands for a missing original source";
    // When both are given, the original source wins, so the hit is credited to the shooter and not
    // to the bullet that carried it.
    handler->Damage(hx_DamageInfo{.Damage = 1.0f,
                                  .Source = &bullet->GetTransform(),
                                  .OriginalSource = &shooter->GetTransform(),
                                  .Type = hx_DamageType::Explosion});
    EXPECT_EQ(handler->Source(), &shooter->GetTransform());
    EXPECT_EQ(handler->LastDamage().Type, hx_DamageType::Explosion);
    EXPECT_STREQ(hx_DamageTypeName(handler->LastDamage().Type), "Explosion");
    // The bullet of the same hit still exists at this point. Source must nevertheless read as
    // empty: falling back to the bullet now would credit the wrong object.
    world().DestroyImmediate(shooter.Get());
    EXPECT_FALSE(handler->Source()) << "a source that is gone reads as none";
}

TEST_F(DamageHandlerTest, TheMasterTransmitsEachHitAfterLoweringHealthAndTheDeathOnce) {
    struct Case {
        const char* name;
        bool multiplayer, master;
        float health;
        size_t damageEvents, killEvents;
    };
    // The two hits of 4 and 6 take health from 10 to 6 to 0, which gives the master two damage
    // events and one kill. Offline the same arithmetic runs in silence, and a client leaves health
    // at 10 because it waits for the master's word.
    const Case cases[] = {
        {"offline: applied, nothing transmitted", false, false, 0.0f, 0, 0},
        {"the master: applied and transmitted", true, true, 0.0f, 2, 1},
        {"a client: left to the master", true, false, 10.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are static and outlast a case, so both are written every time; otherwise the
        // previous case's role would carry over.
        hx_Gameplay::SetMultiplayer(c.multiplayer);
        hx_Gameplay::SetMaster(c.master);
        CountingHandler* handler = MakeTarget();
        Relay* relay = GameObject::Create("relay")->AddComponent<Relay>();
        relay->watched = handler;
        Ref<GameObject> shooter = GameObject::Create("shooter");
        Ref<GameObject> gun = GameObject::Create("gun");
        // The hits name the gun, which is a child, so the event can say "shooter" only if the
        // sender climbs to the root first.
        gun->GetTransform().SetParent(&shooter->GetTransform());
        handler->Damage(hx_DamageInfo{.Damage = 4.0f, .Source = &gun->GetTransform()});
        handler->Damage(hx_DamageInfo{.Damage = 6.0f, .Source = &gun->GetTransform()});
        EXPECT_FLOAT_EQ(handler->CurrentHealth, c.health);
        // This stops the test on a mismatch, because the checks below index the first recorded
        // event.
        ASSERT_EQ(relay->damage.size(), c.damageEvents);
        EXPECT_EQ(relay->kills.size(), c.killEvents);
        if (c.damageEvents > 0) {
            EXPECT_EQ(relay->damage[0].target, "dummy") << "the target is the damaged object's root";
            EXPECT_EQ(relay->damage[0].source, "shooter") << "the source is the root of what hit";
            EXPECT_EQ(relay->damage[0].damage, 4.0f);
            EXPECT_EQ(relay->damage[0].healthThen, 6.0f);
            EXPECT_EQ(relay->kills, std::vector<std::string>{"dummy"});
        }
        // A relay left alive would go on hearing the next case's events while still reading the
        // health of this case's target.
        world().DestroyImmediate(&relay->GetGameObject());
    }
}

TEST_F(DamageHandlerTest, AClientDiesWhenTheRelayTellsItWithoutTransmittingAgain) {
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(false);
    CountingHandler* handler = MakeTarget();
    Relay* relay = GameObject::Create("relay")->AddComponent<Relay>();
    relay->watched = handler;
    // Health is written directly because a client ignores Damage. Die must still work there, since
    // that is how the master's decision is carried out, but it must stay silent or the kill would
    // be announced a second time.
    handler->CurrentHealth = 0.0f;
    handler->Die();
    EXPECT_EQ(handler->deaths, 1);
    EXPECT_TRUE(relay->kills.empty());
}

TEST_F(DamageHandlerTest, AColliderLeadsToItsNearestHandlerUntilEitherIsGone) {
    CountingHandler* handler = MakeTarget();
    // The limb joins the tree after the handler has woken, so a list of colliders gathered once at
    // wake-up would miss it.
    Ref<GameObject> limb = GameObject::Create("limb");
    limb->GetTransform().SetParent(&body->GetTransform());
    SphereCollider* limbCollider = limb->AddComponent<SphereCollider>(0.2f);
    Ref<GameObject> shield = GameObject::Create("shield");
    shield->GetTransform().SetParent(&root->GetTransform());
    BoxCollider* shieldCollider = shield->AddComponent<BoxCollider>(Vector3(1.0f));
    hx_DamageHandler* shieldHandler = shield->AddComponent<hx_DamageHandler>();
    Ref<GameObject> wall = GameObject::Create("wall");
    BoxCollider* wallCollider = wall->AddComponent<BoxCollider>(Vector3(1.0f));

    struct Case {
        const char* name;
        const Collider* collider;
        const hx_DamageHandler* handler;
    };
    const Case cases[] = {
        {"a collider below the handler", collider, handler},
        {"a collider added after the handler woke", limbCollider, handler},
        {"a collider with its own handler", shieldCollider, shieldHandler},
        {"a collider with no handler above it", wallCollider, nullptr},
    };
    // The lookup remembers its answers. The first pass makes it climb the tree and the second must
    // get the same results from memory, including the null for the wall.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " (looked up)" : " (remembered)"));
            EXPECT_EQ(hx_DamageHandler::GetDamageHandlerOfCollider(*c.collider), c.handler);
        }
    }
    // The step completes the destruction. After it the remembered shield handler must be discarded
    // and the search must go on past the shield to the handler on the root.
    world().Destroy(shieldHandler);
    device.Step();
    EXPECT_EQ(hx_DamageHandler::GetDamageHandlerOfCollider(*shieldCollider), handler)
        << "the remembered handler is gone; the next one up answers";
}

TEST_F(DamageHandlerTest, APlayerStaysWhenItDiesAndPlaysItsSoundsWhileTheSettingAllows) {
    for (const bool soundSetting : {true, false}) {
        SCOPED_TRACE(soundSetting ? "sound on" : "sound off");
        // The setting is passed as a function that holds its own copy of the loop value. It has to
        // be in place before the step below, in which the handler starts and takes it.
        hx_SoundGate::SetStoredSource([soundSetting] { return soundSetting; });
        world().BeginConstruction();
        Ref<GameObject> player = GameObject::Create("player");
        AudioSource* audio = player->AddComponent<AudioSource>();
        // Keeps the source quiet when it wakes, so the played list holds nothing but the handler's
        // own sounds.
        audio->playOnAwake = false;
        auto* handler = player->AddComponent<hx_FPPlayerDamageHandler>();
        world().EndConstruction();
        auto death = std::make_unique<AudioClip>();
        death->SetName("death");
        auto respawn = std::make_unique<AudioClip>();
        respawn->SetName("respawn");
        handler->DeathSound = death.get();
        handler->RespawnSound = respawn.get();
        device.Step();  // the handler starts and takes the setting

        // Hits and resets both come in pairs, yet the played list must hold one death and one
        // respawn, so neither a second hit nor a second reset may repeat a sound.
        handler->Damage(1.0f);
        handler->Damage(1.0f);
        EXPECT_TRUE(handler->IsDead());
        EXPECT_TRUE(player->ActiveSelf()) << "a player is not put away when it dies";
        handler->Reset();
        handler->Reset();
        const std::vector<std::string> expected =
            soundSetting ? std::vector<std::string>{"death", "respawn"} : std::vector<std::string>{};
        EXPECT_EQ(audio->Played(), expected);
        EXPECT_NE(dynamic_cast<hx_PlayerDamageHandler*>(handler), nullptr);
    }
}

// Three components cooperate on one player: the damage handler answers the health values of the
// event handler and switches its Dead activity, and the inventory is restored when the player
// comes back.
TEST_F(DamageHandlerTest, APlayersHandlerProvidesItsHealthAndDrivesTheDeadActivity) {
    world().BeginConstruction();
    Ref<GameObject> player = GameObject::Create("player");
    auto* events = player->AddComponent<hx_PlayerEventHandler>();
    auto* handler = player->AddComponent<hx_PlayerDamageHandler>();
    handler->MaxHealth = 10.0f;
    auto* inventory = player->AddComponent<hx_PlayerInventory>();
    world().EndConstruction();
    hx_ItemType* medkit = world().Assets().Create<hx_ItemType>("Medkit");
    // Saved before the medkit is given, so the initial state holds none. Saved afterwards, it
    // would include the medkit and the count after the respawn would be 1.
    inventory->SaveInitialState();
    inventory->TryGiveItem(*medkit, 0);

    int deadStarts = 0;
    const Subscription started = events->Dead.OnStart([&] { ++deadStarts; });
    handler->Damage(4.0f);
    EXPECT_FLOAT_EQ(events->Health.Get(), 6.0f);
    EXPECT_FLOAT_EQ(events->MaxHealth.Get(), 10.0f);
    // The write passes through to the handler and raises its health from 6 to 8, so the hit of 8
    // below brings it exactly to 0.
    events->Health.Set(8.0f);
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 8.0f) << "setting the player's health sets the handler's";

    handler->Damage(8.0f);
    // Dying again while dead must not start the Dead activity again, which is why the start count
    // below is still 1.
    handler->Die();
    EXPECT_TRUE(events->Dead.Active());
    EXPECT_EQ(deadStarts, 1);
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1)
        << "the inventory keeps its items while the player is dead";
    handler->Reset();
    EXPECT_FALSE(events->Dead.Active());
    EXPECT_FLOAT_EQ(events->Health.Get(), 10.0f);
    EXPECT_EQ(inventory->GetItemCount(*medkit), 0)
        << "the respawn returns the inventory to its initial state";

    handler->SetEnabled(false);
    EXPECT_FALSE(events->Health.IsBound()) << "a disabled handler no longer provides the health";
}
