/*
 * Checks how a player drops items from its inventory and how the dropped pickup then behaves. The
 * fixture builds an offline player with a dropper whose table pairs each item type with a pickup
 * template, plus a listener that records two events: drops transmitted to other machines and
 * pickups registered. The tests drive the drop from both ends: TryDropItem takes from the
 * inventory and tosses a pickup forward, while ClientDrop places one from a type name, position,
 * ID and amount. Time has to be run after a drop before the pickup lies still and can be taken.
 */
#include "platform/fps/hx_player_item_dropper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_toss_motion.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Hears the drops the master transmits and the pickups made during play.
class DropListener : public Behaviour {
public:
    std::vector<std::string> transmitted;
    std::vector<int> registered;
    void Awake() override {
        drop = hx_Events::TRANSMIT_DROP_ITEM.Register(
            this, [this](std::string type, Vector3, float, Ref<Transform> player, int id, int units) {
                // The whole drop is folded into one string, such as "Rifle by player id N x9", so
                // a single comparison covers type, dropper, ID and amount.
                transmitted.push_back(type + " by " + player->GetGameObject().GetName() + " id " +
                                      std::to_string(id) + " x" + std::to_string(units));
            });
        made = hx_Events::REGISTER_PICKUP.Register(
            this, [this](Ref<hx_ItemPickup> p) { registered.push_back(p->ID); });
    }

private:
    Subscription drop, made;
};

class DropperTest : public EngineTest {
protected:
    DropperTest() {
        round = world().Assets().Create<hx_UnitType>("Round");
        rifle = world().Assets().Create<hx_UnitBankType>("Rifle");
        rifle->Unit = round;
        rifle->Capacity = 30;
        // Both types get a template named after them, "RoundPickup" and "RiflePickup", and the
        // names in the Drops table below must match these exactly.
        for (hx_ItemType* type : std::vector<hx_ItemType*>{round, rifle}) {
            templates->Add(type->GetName() + "Pickup", [type](GameObject& root) {
                root.AddComponent<SphereCollider>(0.3f)->SetTrigger(true);
                root.AddComponent<hx_ItemPickup>()->ItemType = type;
            });
        }
        listener = GameObject::Create("listener")->AddComponent<DropListener>();
        player = GameObject::Create("player");
        // The player stands off the origin so that a drop placed relative to the world instead of
        // the player would show: the expected landing spot is (2, 0, 1.5), which is 1.5 in front.
        player->GetTransform().SetPosition(Vector3(2.0f, 0.0f, 0.0f));
        inventory = player->AddComponent<hx_Inventory>();
        dropper = player->AddComponent<hx_PlayerItemDropper>();
        dropper->Drops = {{rifle, ObjectTemplate("RiflePickup")}, {round, ObjectTemplate("RoundPickup")}};
    }
    hx_UnitType* round = nullptr;
    hx_UnitBankType* rifle = nullptr;
    DropListener* listener = nullptr;
    Ref<GameObject> player;
    hx_Inventory* inventory = nullptr;
    hx_PlayerItemDropper* dropper = nullptr;
};

}  // namespace

TEST_F(DropperTest, ADroppedItemLeavesTheInventoryAndLandsAsAPickupWithItsUnits) {
    struct Case {
        const char* name;
        hx_ItemType* type;
        int units;
        int amount;
    };
    // One rifle with 12 rounds loaded and 40 loose rounds, so the two cases start from counts of 1
    // and 40.
    inventory->TryGiveUnitBank(*rifle, 12, 0);
    inventory->TryGiveUnits(*round, 40);
    for (const Case& c :
         {Case{"a weapon with what it has loaded", rifle, 1, 12}, Case{"some ammunition", round, 15, 15}}) {
        SCOPED_TRACE(c.name);
        const int before = inventory->GetItemCount(*c.type);
        ASSERT_TRUE(dropper->TryDropItem(*c.type, c.units));
        // A weapon leaves as one item whatever it has loaded, while ammunition leaves by its
        // units: 40 - 15 leaves 25.
        EXPECT_EQ(inventory->GetItemCount(*c.type), before - (c.type == rifle ? 1 : c.units));
        hx_ItemPickup* pickup = nullptr;
        // The first case's pickup is still in the world during the second, so the pickup is chosen
        // by its item type.
        for (hx_ItemPickup* p : world().FindObjectsOfType<hx_ItemPickup>()) {
            if (p->ItemType == c.type) pickup = p;
        }
        ASSERT_NE(pickup, nullptr);
        // For the rifle the amount is its 12 loaded rounds, not the 1 unit dropped; for loose
        // rounds it is the 15 units.
        EXPECT_EQ(pickup->Amount, c.amount);
        // The ID derives from the landing position, not from where the toss starts.
        EXPECT_EQ(pickup->ID, hx_ItemPickup::PositionToID(Vector3(2.0f, 0.0f, 1.5f)));
        device.RunFor(1.0);
        EXPECT_LT(glm::length(pickup->GetTransform().Position() - Vector3(2.0f, 0.0f, 1.5f)), 1e-3f)
            << "the toss ends in front of the player";
        EXPECT_FALSE(pickup->GetComponent<hx_TossMotion>()->IsMoving());
    }
    EXPECT_EQ(listener->registered.size(), 2u);
    EXPECT_TRUE(listener->transmitted.empty()) << "offline nothing is transmitted";
}

TEST_F(DropperTest, OnlyTheMasterDropsAndTellsTheOthersWhoDroppedWhat) {
    inventory->TryGiveUnitBank(*rifle, 9, 0);
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(false);
    // The refused drop must also leave the inventory untouched, or a client would lose an item
    // that nobody else saw fall.
    EXPECT_FALSE(dropper->TryDropItem(*rifle));
    EXPECT_EQ(inventory->GetItemCount(*rifle), 1);
    hx_Gameplay::SetMaster(true);
    EXPECT_TRUE(dropper->TryDropItem(*rifle));
    const int id = hx_ItemPickup::PositionToID(Vector3(2.0f, 0.0f, 1.5f));
    EXPECT_EQ(listener->transmitted,
              std::vector<std::string>{"Rifle by player id " + std::to_string(id) + " x9"});
    // The only rifle went with the drop before, so a master is refused too when the inventory
    // holds none.
    EXPECT_FALSE(dropper->TryDropItem(*rifle)) << "nothing left to drop";
}

TEST_F(DropperTest, AClientDropPlacesThePickupByTypeNameAndRefusesUnknownNames) {
    const Ref<hx_ItemPickup> placed =
        dropper->ClientDrop("Round", Vector3(0.0f, 0.0f, 5.0f), 90.0f, 4321, 25);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->ID, 4321);
    EXPECT_EQ(placed->Amount, 25);
    EXPECT_EQ(listener->registered, std::vector<int>{4321});
    EXPECT_FALSE(dropper->ClientDrop("Bazooka", Vector3(0.0f), 0.0f, 1, 1));
    EXPECT_TRUE(device.Log().Contains("no pickup to drop for 'Bazooka'"));
    // The refused name must not register a pickup either, so the count stays at the one from the
    // first call.
    EXPECT_EQ(listener->registered.size(), 1u);
}

TEST_F(DropperTest, APickupInTheAirIsNotTakenAndANonFiniteTossIsRefused) {
    const Ref<hx_ItemPickup> placed = dropper->ClientDrop("Round", Vector3(0.0f, 0.0f, 5.0f), 0.0f, 1, 5);
    ASSERT_TRUE(placed);
    Ref<GameObject> other = GameObject::Create("other");
    other->SetTag("Player");
    hx_Inventory* otherInventory = other->AddComponent<hx_Inventory>();
    // The trigger is raised by hand, without running a frame, so the pickup is still in flight and
    // must give nothing.
    placed->OnTriggerEnter(*other->AddComponent<BoxCollider>(Vector3(1.0f)));
    EXPECT_EQ(otherInventory->GetItemCount(*round), 0);
    device.RunFor(1.0);
    // The same contact after a second, with the toss over, gives all 5 rounds.
    placed->OnTriggerEnter(*other->GetComponent<BoxCollider>());
    EXPECT_EQ(otherInventory->GetItemCount(*round), 5);

    hx_TossMotion* toss = GameObject::Create("thing")->AddComponent<hx_TossMotion>();
    // A NaN target would spread into the object's position, so the toss has to refuse it before
    // moving and say so in the log.
    toss->Toss(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    EXPECT_FALSE(toss->IsMoving());
    EXPECT_TRUE(device.Log().Contains("refused a non-finite target"));
}
