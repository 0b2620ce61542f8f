/*
 * Follows an item pickup from touch to result. A collider entering its trigger leads to the
 * inventory above that collider, the item is given by its kind, and success or failure shows in
 * the pickup's state, its sound and the HUD text. A taken pickup is depleted and hidden, or
 * switched off and brought back later if it has a respawner. Most tests call OnTriggerEnter
 * themselves, which keeps physics out of the result; one lets the simulation deliver the touch.
 * The listener must exist before a pickup is made, because a pickup announces itself as soon as it
 * is enabled.
 */
#include "platform/fps/hx_item_pickup.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_sound_gate.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Hears what pickups announce: the HUD texts, the pickups taken and the ones back.
class Listener : public Behaviour {
public:
    std::vector<std::string> texts;
    std::vector<std::string> taken;
    int respawned = 0;
    void Awake() override {
        text =
            hx_Events::HUD_TEXT.Register(this, [this](Ref<Transform>, std::string t) { texts.push_back(t); });
        // Notes the name of the object that was handed over as the taker, which tells whether the
        // event carries the touching child or the player above it.
        pickup = hx_Events::TRANSMIT_PICKUP.Register(this, [this](Ref<hx_ItemPickup> p, Ref<Transform> to) {
            taken.push_back(p->GetGameObject().GetName() + " to " + to->GetGameObject().GetName());
        });
        back = hx_Events::TRANSMIT_PICKUP_RESPAWN.Register(this, [this](Ref<hx_ItemPickup>) { ++respawned; });
    }

private:
    Subscription text, pickup, back;
};

class PickupTest : public EngineTest {
protected:
    PickupTest() {
        medkit = world().Assets().Create<hx_ItemType>("Medkit");
        round = world().Assets().Create<hx_UnitType>("Round");
        rifle = world().Assets().Create<hx_UnitBankType>("Rifle");
        rifle->Unit = round;
        rifle->Capacity = 30;
        sound = world().Assets().Create<AudioClip>("pickup");
        failSound = world().Assets().Create<AudioClip>("fail");
        listener = GameObject::Create("listener")->AddComponent<Listener>();
        player = GameObject::Create("player");
        player->SetTag("Player");
        // Away from the pickups (before its collider is made), so only the touches a test makes count.
        player->GetTransform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
        body = GameObject::Create("body");
        body->GetTransform().SetParent(&player->GetTransform(), false);
        // The collider sits on a child, while the tag and the inventory belong to the player. A
        // touch therefore has to find both by looking upwards from the body.
        bodyCollider = body->AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
        inventory = player->AddComponent<hx_Inventory>();
    }

    hx_ItemPickup* MakePickup(hx_ItemType* type, int amount, bool respawns = false) {
        // The type, amount, sounds and respawner are set before EndConstruction, so the pickup is
        // complete by the time its construction ends.
        world().BeginConstruction();
        Ref<GameObject> object = GameObject::Create(type->GetName() + " pickup");
        object->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        object->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
        object->AddComponent<Renderer>();
        // Keeps the source from starting by itself, so that what Played lists comes from the
        // pickup.
        object->AddComponent<AudioSource>()->playOnAwake = false;
        hx_ItemPickup* pickup = object->AddComponent<hx_ItemPickup>();
        pickup->ItemType = type;
        pickup->Amount = amount;
        pickup->PickupSound = sound;
        pickup->PickupFailSound = failSound;
        if (respawns) {
            hx_Respawner* respawner = object->AddComponent<hx_Respawner>();
            // Equal bounds leave no random range: the pickup comes back after 1 second, which the
            // respawn test relies on.
            respawner->MinRespawnTime = respawner->MaxRespawnTime = 1.0f;
        }
        world().EndConstruction();
        return pickup;
    }
    const std::vector<std::string>& Played(const hx_ItemPickup* pickup) {
        return pickup->GetComponent<AudioSource>()->Played();
    }

    hx_ItemType* medkit = nullptr;
    hx_UnitType* round = nullptr;
    hx_UnitBankType* rifle = nullptr;
    AudioClip* sound = nullptr;
    AudioClip* failSound = nullptr;
    Listener* listener = nullptr;
    Ref<GameObject> player, body;
    BoxCollider* bodyCollider = nullptr;
    hx_Inventory* inventory = nullptr;
};

}  // namespace

TEST_F(PickupTest, ATouchGivesTheItemByItsKindDepletesThePickupAndAnnouncesIt) {
    struct Case {
        const char* name;
        hx_ItemType* type;
        // What the amount means depends on the kind of item. For ammunition, 30 is the number of
        // units given, so the count is 30 and the text is plural. For a weapon, 12 is what its
        // magazine holds, so the count is 1 and the text speaks of one rifle.
        int amount;
        int count;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a plain item", medkit, 1, 1, "Picked up a Medkit."},
        {"ammunition", round, 30, 30, "Picked up 30 Rounds."},
        {"a weapon with its magazine loaded", rifle, 12, 1, "Picked up a Rifle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->texts.clear();
        listener->taken.clear();
        hx_ItemPickup* pickup = MakePickup(c.type, c.amount);
        pickup->OnTriggerEnter(*bodyCollider);
        EXPECT_EQ(inventory->GetItemCount(*c.type), c.count);
        EXPECT_TRUE(pickup->IsDepleted());
        EXPECT_FALSE(pickup->GetComponent<Renderer>()->enabled);
        EXPECT_EQ(listener->texts, std::vector<std::string>{c.message});
        // The event names the object that touched the pickup, the body, and not the player that
        // holds the inventory.
        EXPECT_EQ(listener->taken, std::vector<std::string>{pickup->GetGameObject().GetName() + " to body"});
        EXPECT_EQ(Played(pickup), std::vector<std::string>{"pickup"});
        pickup->OnTriggerEnter(*bodyCollider);
        EXPECT_EQ(inventory->GetItemCount(*c.type), c.count) << "a depleted pickup gives nothing more";
    }
    // Confirms where the rifle's amount went: into its magazine, not into the number of rifles.
    EXPECT_EQ(static_cast<hx_UnitBankInstance*>(inventory->GetItem(*rifle))->Count, 12);
}

TEST_F(PickupTest, APickupNobodyCanTakeStaysAndSaysSo) {
    struct Case {
        const char* name;
        // Brings about the reason for the refusal: a cap of 0, a cap of 1 against an amount of 2,
        // or a disabled inventory. In the second case one medkit would fit, but nothing is handed
        // over in part.
        std::function<void()> arrange;
        int amount;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"the inventory is full", [&] { inventory->SetItemCap(*medkit, 0); }, 1,
         "Can't pick up a Medkit right now."},
        {"several that do not fit", [&] { inventory->SetItemCap(*medkit, 1); }, 2,
         "Can't pick up 2 Medkits right now."},
        {"no inventory above the toucher", [&] { inventory->SetEnabled(false); }, 1,
         "Can't pick up a Medkit right now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->texts.clear();
        // Undoes what the previous case arranged. This has to come before arrange, or it would
        // wipe out the new condition.
        inventory->SetEnabled(true);
        inventory->SetItemCap(*medkit, hx_Inventory::UNLIMITED);
        c.arrange();
        hx_ItemPickup* pickup = MakePickup(medkit, c.amount);
        pickup->OnTriggerEnter(*bodyCollider);
        EXPECT_FALSE(pickup->IsDepleted());
        EXPECT_TRUE(pickup->GetComponent<Renderer>()->enabled);
        EXPECT_EQ(listener->texts, std::vector<std::string>{c.message});
        EXPECT_EQ(Played(pickup), std::vector<std::string>{"fail"});
        // The list is not cleared between cases, so it has to stay empty through all of them.
        EXPECT_TRUE(listener->taken.empty());
    }
}

TEST_F(PickupTest, OnlyRecipientsOnTheAuthorityTakeOnTouchAndAClientTakesWhenTheRelaySays) {
    hx_ItemPickup* pickup = MakePickup(medkit, 1);
    Ref<GameObject> enemy = GameObject::Create("enemy");
    enemy->SetTag("Enemy");
    // The enemy has a working inventory, so its tag is the one reason left for the pickup to
    // refuse it.
    hx_Inventory* enemyInventory = enemy->AddComponent<hx_Inventory>();
    pickup->OnTriggerEnter(*enemy->AddComponent<BoxCollider>(Vector3(1.0f)));
    EXPECT_FALSE(pickup->IsDepleted()) << "only objects with a recipient tag take pickups";
    EXPECT_EQ(enemyInventory->GetItemCount(*medkit), 0);

    // Multiplayer without being master makes this device a client. The same touch that works in
    // single player must now change nothing here.
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(false);
    pickup->OnTriggerEnter(*bodyCollider);
    EXPECT_FALSE(pickup->IsDepleted()) << "a client leaves the decision to the master";
    // Giving the item directly skips the question of who decides. That is how a client applies a
    // pickup the master has already granted, and it is announced like a touch.
    EXPECT_TRUE(pickup->TryGiveTo(body->GetTransform()));
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1);
    EXPECT_EQ(listener->taken.size(), 1u) << "a replayed pickup is announced as well";
}

TEST_F(PickupTest, APickupWithARespawnerVanishesAndComesBackAnnounced) {
    hx_ItemPickup* pickup = MakePickup(medkit, 1, true);
    EXPECT_EQ(listener->respawned, 1) << "a pickup announces itself when enabled";
    pickup->OnTriggerEnter(*bodyCollider);
    // With a respawner the whole object is switched off, whereas a pickup without one stays active
    // and just hides its renderer.
    EXPECT_FALSE(pickup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pickup->Respawner()->IsWaiting());
    // Runs past the 1 second delay with 0.2 seconds to spare.
    device.RunFor(1.2);
    EXPECT_TRUE(pickup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pickup->IsDepleted());
    EXPECT_TRUE(pickup->GetComponent<Renderer>()->enabled);
    // One announcement from when the pickup was made and one from its return.
    EXPECT_EQ(listener->respawned, 2);
    pickup->OnTriggerEnter(*bodyCollider);
    // The second medkit shows that the returned pickup can be taken again, not merely seen.
    EXPECT_EQ(inventory->GetItemCount(*medkit), 2);
}

TEST_F(PickupTest, ThePhysicsTriggerHandsThePlayerThePickup) {
    hx_ItemPickup* pickup = MakePickup(medkit, 1);
    // The body is moved by setting the player's position, so its rigidbody is kinematic and not
    // driven by forces.
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    player->GetTransform().SetPosition(Vector3(5.0f, 1.0f, 0.0f));
    // A step with the player 5 units away shows that the pickup is not taken before the two
    // overlap.
    device.Step();
    EXPECT_FALSE(pickup->IsDepleted());
    // The body's centre is now 0.5 above the pickup's centre, so the box and the sphere overlap. A
    // few frames are run to let the simulation report it.
    player->GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    device.RunFrames(3);
    EXPECT_TRUE(pickup->IsDepleted());
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1);
}

TEST_F(PickupTest, SoundsFollowTheManagersSettingTakenWhenThePickupIsMade) {
    hx_SoundGate::SetManagerSource([] { return false; });
    hx_ItemPickup* pickup = MakePickup(medkit, 1);
    // The setting changes to true before the touch, yet no sound is played: the pickup goes by the
    // value that held while it was made. The item is still given, so the setting affects sound
    // alone.
    hx_SoundGate::SetManagerSource([] { return true; });
    pickup->OnTriggerEnter(*bodyCollider);
    EXPECT_TRUE(pickup->IsDepleted());
    EXPECT_TRUE(Played(pickup).empty());
}

TEST_F(PickupTest, EveryPeerComputesTheSameIdFromThePosition) {
    // The expected ids follow x * 10000 + y * 1000 + z * 100, made positive and cut to a whole
    // number. (1, 2, 3) gives 10000 + 2000 + 300 = 12300, (0.5, -5, 0) gives 5000 - 5000 = 0, and
    // z = -0.019 gives -1.9 and so 1. Different positions can therefore share an id. For x =
    // 214748 the product 2147480000 has no exact float, and the nearest is 2147480064. Infinity
    // plus minus infinity is not a number, which becomes 0.
    struct Case {
        Vector3 position;
        int id;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int most = std::numeric_limits<int>::max();
    // Positions no int can hold are clamped: far out, infinite or not a number.
    for (const Case& c :
         {Case{{1.0f, 2.0f, 3.0f}, 12300}, Case{{-1.0f, 0.0f, 0.0f}, 10000}, Case{{0.5f, -5.0f, 0.0f}, 0},
          Case{{0.0f, 0.0f, -0.019f}, 1}, Case{{214748.0f, 0.0f, 0.0f}, 2147480064},
          Case{{1.0e6f, 0.0f, 0.0f}, most}, Case{{-1.0e6f, 0.0f, 0.0f}, most}, Case{{inf, 0.0f, 0.0f}, most},
          Case{{nan, 0.0f, 0.0f}, 0}, Case{{inf, 0.0f, -inf}, 0}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(hx_ItemPickup::PositionToID(c.position), c.id);
    }
}

TEST_F(PickupTest, APickupWithoutAnItemTypeIsReported) {
    hx_ItemPickup* pickup = MakePickup(medkit, 1);
    // Cleared after construction, so the pickup has to notice the lack when it is asked to give,
    // not when it is made.
    pickup->ItemType = nullptr;
    EXPECT_FALSE(pickup->TryGiveTo(body->GetTransform()));
    EXPECT_TRUE(device.Log().Contains("has no item type"));
}
