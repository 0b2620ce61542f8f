// The item list sets a recipient's inventory to given amounts by item-type name: each kind of holding is
// brought to the amount or given anew, and the "Items" stat of a player round-trips through it. Recipients'
// inventories are remembered only while both live, and a failed lookup is not remembered.

#include "match/hx_mp_item_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/hx_dm_player_stats.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_unit_bank_type.h"
#include "tests/match/match_fixture.h"
#include "tests/match/match_players.h"

namespace {

class ItemListTest : public MatchTest {
protected:
    ItemListTest() : MatchTest(1) {
        On(0, [&] {
            AssetStore& assets = World::Current().Assets();
            ammo = assets.Create<hx_UnitType>("RifleAmmo");
            rifle = assets.Create<hx_UnitBankType>("Rifle");
            // The rifle is loaded with the same unit type that can be held loose, so its magazine
            // and the loose rounds are counted apart in the tests. The capacity of 30 is what cuts
            // the request for 99 below.
            rifle->Unit = ammo;
            rifle->Capacity = 30;
            medkit = assets.Create<hx_ItemType>("Medkit");
            // This type exists as an asset but is left out of the list, which separates "not
            // listed" from "no such name" in the cases below.
            auto* unlisted = assets.Create<hx_ItemType>("Grenade");
            static_cast<void>(unlisted);
            World& world = World::Current();
            world.BeginConstruction();
            list = GameObject::Create("ItemList")->AddComponent<hx_MPItemList>();
            // The empty last slot is deliberate input: a name that matches nothing has to get past
            // it without an error. The types are assigned before construction ends.
            list->ItemTypes = {Ref<hx_ItemType>(ammo), Ref<hx_ItemType>(rifle), Ref<hx_ItemType>(medkit),
                               Ref<hx_ItemType>()};
            world.EndConstruction();
        });
    }

    // A recipient below an object with an inventory, as a player's body sits below its root.
    Ref<Transform> MakeRecipient(const std::string& name, bool withInventory = true) {
        // The result is the child "Body", while the inventory sits on its parent, so a lookup that
        // checked just the recipient's own object would fail.
        return On(0, [&] {
            auto root = GameObject::Create(name);
            if (withInventory) root->AddComponent<hx_Inventory>();
            auto body = World::Current().CreateObject("Body", &root->GetTransform());
            return Ref<Transform>(&body->GetTransform());
        });
    }
    // Both the parent and its inventory are dereferenced unchecked. Call this just for recipients
    // that have an inventory above them, not for one made with withInventory false.
    hx_Inventory& InventoryAbove(const Ref<Transform>& recipient) {
        return *recipient->Parent()->GetGameObject().GetComponent<hx_Inventory>();
    }

    hx_UnitType* ammo = nullptr;
    hx_UnitBankType* rifle = nullptr;
    hx_ItemType* medkit = nullptr;
    Ref<hx_MPItemList> list;
};

TEST_F(ItemListTest, EachKindOfHoldingIsBroughtToTheAmountOrGivenAnew) {
    // One row is one scenario: before fills the inventory, given is the expected return value, and
    // held reads back the quantity that expected is compared with.
    struct Case {
        const char* what;
        std::function<void(hx_Inventory&)> before;
        const char* name;
        int amount;
        bool given;
        std::function<int(hx_Inventory&)> held;
        int expected;
    };
    const auto loose = [&](hx_Inventory& i) { return i.GetItemCount(*ammo); };
    // A weapon that is not held reads as -1, so it cannot be mistaken for a held weapon with an
    // empty magazine, which reads as 0.
    const auto loaded = [&](hx_Inventory& i) {
        auto* bank = dynamic_cast<hx_UnitBankInstance*>(i.GetItem(*rifle));
        return bank != nullptr ? bank->Count : -1;
    };
    // This counts weapons, not rounds: giving "Rifle" with amount 12 must yield one rifle holding
    // 12 rounds, not twelve rifles.
    const auto rifles = [&](hx_Inventory& i) { return i.GetItemCount(*rifle); };
    const auto medkits = [&](hx_Inventory& i) { return i.GetItemCount(*medkit); };
    const auto nothing = [](hx_Inventory&) {};
    // The amount means different things by kind. With 90 loose rounds held, 30 gives 30 and not
    // 120. For a weapon it is the rounds loaded, so 99 ends at the capacity of 30. For a plain
    // item it is the count if some are held, but 4 requested with none held gives 1.
    const Case cases[] = {
        {"ammunition held is set, not added", [&](hx_Inventory& i) { i.TryGiveUnits(*ammo, 90); },
         "RifleAmmo", 30, true, loose, 30},
        {"ammunition not held is given", nothing, "RifleAmmo", 30, true, loose, 30},
        {"a held weapon is loaded with the amount", [&](hx_Inventory& i) { i.TryGiveUnitBank(*rifle, 5, 0); },
         "Rifle", 12, true, loaded, 12},
        {"a held weapon holds no more than its magazine",
         [&](hx_Inventory& i) { i.TryGiveUnitBank(*rifle, 5, 0); }, "Rifle", 99, true, loaded, 30},
        {"a weapon not held is given loaded", nothing, "Rifle", 12, true, loaded, 12},
        {"a weapon not held is one weapon", nothing, "Rifle", 12, true, rifles, 1},
        {"plain items held are raised", [&](hx_Inventory& i) { i.TryGiveItems(*medkit, 2); }, "Medkit", 5,
         true, medkits, 5},
        {"plain items held are lowered", [&](hx_Inventory& i) { i.TryGiveItems(*medkit, 4); }, "Medkit", 1,
         true, medkits, 1},
        {"a plain item not held is given once whatever the amount", nothing, "Medkit", 4, true, medkits, 1},
        {"a type outside the list gives nothing", nothing, "Grenade", 1, false, medkits, 0},
        {"an unknown name gives nothing", nothing, "Bazooka", 1, false, medkits, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recipient per row keeps one row's holdings out of the next, and the counter keeps
        // the object names distinct.
        const Ref<Transform> recipient = MakeRecipient("Recipient" + std::to_string(n++));
        On(0, [&] {
            hx_Inventory& inventory = InventoryAbove(recipient);
            c.before(inventory);
            // Cleared after the preparation step, so the error check below sees just what the
            // tested call logged.
            At(0).Log().Clear();
            EXPECT_EQ(hx_MPItemList::TryGiveItem(*recipient, c.name, c.amount), c.given);
            EXPECT_EQ(c.held(inventory), c.expected);
            // A name the list does not know is no error.
            for (const LogEntry& line : At(0).Log().Entries())
                EXPECT_NE(line.type, LogType::Error) << line.message;
        });
    }
}

TEST_F(ItemListTest, MissingRecipientsInventoriesAndListsGiveFalse) {
    const Ref<Transform> bare = MakeRecipient("Bare", false);
    On(0, [&] {
        // This overload takes the item type itself, so the name lookup plays no part and the null
        // recipient alone decides the result.
        EXPECT_FALSE(list->TryGiveItem(nullptr, *medkit, 1));
        EXPECT_TRUE(At(0).Log().Contains("Warning (ItemList) Recipient was null."));
        EXPECT_FALSE(hx_MPItemList::TryGiveItem(*bare, "Medkit", 1));
        EXPECT_TRUE(At(0).Log().Contains("Error (ItemList) Failed to find an enabled inventory on 'Body'."));
        // The list has to be gone before the next call in this same block, hence the immediate
        // destroy.
        World::Current().DestroyImmediate(&list->GetGameObject());
        At(0).Log().Clear();
        // The recipient still has no inventory, which logged an error above. No error this time
        // shows that the call ended at the absent list, before any inventory search.
        EXPECT_FALSE(hx_MPItemList::TryGiveItem(*bare, "Medkit", 1));
        EXPECT_FALSE(At(0).Log().Contains("Error"));
    });
}

TEST_F(ItemListTest, AnInventoryFoundLateIsUsedAndGoneRecipientsAreForgotten) {
    const Ref<Transform> late = MakeRecipient("Late", false);
    On(0, [&] {
        EXPECT_FALSE(hx_MPItemList::TryGiveItem(*late, "Medkit", 1));
        EXPECT_EQ(hx_MPItemList::RememberedRecipients(), 0u);
        // The miss was not kept: the inventory added since is found.
        late->Parent()->GetGameObject().AddComponent<hx_Inventory>();
        // The remembered count goes 0, 1, 2, 1, 1 through this test; this first success is what
        // adds "Late".
        EXPECT_TRUE(hx_MPItemList::TryGiveItem(*late, "Medkit", 1));
        EXPECT_EQ(hx_MPItemList::RememberedRecipients(), 1u);
    });
    const Ref<Transform> other = MakeRecipient("Other");
    const Ref<Transform> third = MakeRecipient("Third");
    On(0, [&] {
        EXPECT_TRUE(hx_MPItemList::TryGiveItem(*other, "Medkit", 1));
        EXPECT_EQ(hx_MPItemList::RememberedRecipients(), 2u);
        // A disabled inventory no longer answers: the recipient looks again, and finds none.
        InventoryAbove(late).SetEnabled(false);
        // The count falls from 2 to 1 because the entry for "Late" is removed when its inventory
        // stops answering, while "Other" stays.
        EXPECT_FALSE(hx_MPItemList::TryGiveItem(*late, "Medkit", 2));
        EXPECT_EQ(hx_MPItemList::RememberedRecipients(), 1u);
        // A destroyed recipient is dropped, so the cache holds no dead objects.
        World::Current().DestroyImmediate(&other->Parent()->GetGameObject());
        // Destroying the root took its Body with it, so "Other" is dead here. This call drops that
        // entry and adds "Third", which is why the count stays at 1.
        EXPECT_TRUE(hx_MPItemList::TryGiveItem(*third, "Medkit", 1));
        EXPECT_EQ(hx_MPItemList::RememberedRecipients(), 1u);
    });
}

TEST_F(ItemListTest, APlayersItemsStatRoundTripsThroughTheFrameworkInventory) {
    // Two separate players stand for the sending and the receiving side, each with its own
    // inventory on the root.
    const auto [source, target] = On(0, [&] {
        const auto make = [&](int id) {
            auto root = GameObject::Create("Player" + std::to_string(id));
            auto* player = root->AddComponent<FakePlayer>();
            player->id = id;
            player->frameworkInventory = true;
            root->AddComponent<hx_Inventory>();
            return root->AddComponent<hx_DMPlayerStats>();
        };
        return std::pair{Ref<hx_DMPlayerStats>(make(1)), Ref<hx_DMPlayerStats>(make(2))};
    });
    On(0, [&] {
        hx_Inventory& held = *source->GetComponent<hx_Inventory>();
        held.TryGiveUnitBank(*rifle, 17, 0);
        held.TryGiveUnits(*ammo, 60);
        held.TryGiveItems(*medkit, 2);
        const Value items = source->Get("Items");
        // The map is keyed by item-type name. For the rifle the value is the 17 rounds loaded, not
        // the count of one weapon, while the loose rounds appear under their own name.
        EXPECT_EQ(items,
                  Value(ValueMap{{"Rifle", Value(17)}, {"RifleAmmo", Value(60)}, {"Medkit", Value(2)}}));
        // The receiving copy held some of each, as a player's copy on another peer does.
        hx_Inventory& copy = *target->GetComponent<hx_Inventory>();
        // The starting amounts differ from the sent ones in both directions: 30 must fall to 17, 5
        // rise to 60 and 1 rise to 2. The medkit held beforehand matters, since a plain item not
        // held would be given once and the target would end with 1 instead of 2.
        copy.TryGiveUnitBank(*rifle, 30, 0);
        copy.TryGiveUnits(*ammo, 5);
        copy.TryGiveItems(*medkit, 1);
        target->Set("Items", items);
        EXPECT_EQ(target->Get("Items"), items);
    });
}

}  // namespace
