/*
 * Exercises an inventory that keeps three things apart: plain items, weapons that carry their own
 * magazine, and loose units held in an internal bank. The tests drive it directly, through its
 * give, remove, save and reset calls, and from a child object through targeted events that climb
 * to it. Refused calls must return false and leave the counts alone, and accepted changes are
 * announced through onChanged.
 */
#include "platform/fps/hx_inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_player_inventory.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class InventoryTest : public EngineTest {
protected:
    // The rifle's magazine takes bullets, the same unit type that the tests also give loose, so
    // magazine and internal bank can be told apart. The hand is a child of the player and has no
    // inventory of its own, so an event sent from it has to climb to reach one.
    InventoryTest() {
        medkit = world().Assets().Create<hx_ItemType>("Medkit");
        bullets = world().Assets().Create<hx_UnitType>("Bullets");
        rifle = world().Assets().Create<hx_UnitBankType>("Rifle");
        rifle->Unit = bullets;
        rifle->Capacity = 30;
        player = GameObject::Create("player");
        hand = GameObject::Create("hand");
        hand->GetTransform().SetParent(&player->GetTransform());
        inventory = player->AddComponent<hx_PlayerInventory>();
    }
    hx_ItemType* medkit = nullptr;
    hx_UnitType* bullets = nullptr;
    hx_UnitBankType* rifle = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> hand;
    hx_Inventory* inventory = nullptr;
};

}  // namespace

TEST_F(InventoryTest, ItemsUnitBanksAndInternalBanksAreCountedApartAndKeepTheirCaps) {
    struct Step {
        const char* name;
        std::function<bool(hx_Inventory&)> act;
        bool succeeds;
        // Totals expected after the step. The bullets are the loose ones: the 12 loaded into the
        // rifle leave this number at 0.
        int medkits, rifles, bulletsCarried;
    };
    // The steps run in order on one inventory, so each starts from what the one before left.
    // Medkits go 1, then 1 + 2 = 3, which is the cap, so two more are refused whole. Bullets go to
    // 90; 20 more would make 110, over the cap of 100, and none are added. One more makes 91,
    // removing 41 leaves 50, and asking for 51 fails. The rifle was given with id 7 but is removed
    // with id 0, so 0 matches an item whatever its id.
    const std::vector<Step> steps = {
        {"a plain item", [&](hx_Inventory& i) { return i.TryGiveItem(*medkit, 4); }, true, 1, 0, 0},
        {"two more at once", [&](hx_Inventory& i) { return i.TryGiveItems(*medkit, 2); }, true, 3, 0, 0},
        {"past the cap: all or nothing", [&](hx_Inventory& i) { return i.TryGiveItems(*medkit, 2); }, false,
         3, 0, 0},
        {"a weapon with 12 loaded", [&](hx_Inventory& i) { return i.TryGiveUnitBank(*rifle, 12, 7); }, true,
         3, 1, 0},
        {"units go to the internal bank", [&](hx_Inventory& i) { return i.TryGiveUnits(*bullets, 90); }, true,
         3, 1, 90},
        {"units past their cap", [&](hx_Inventory& i) { return i.TryGiveUnits(*bullets, 20); }, false, 3, 1,
         90},
        {"a unit given as an item is one unit", [&](hx_Inventory& i) { return i.TryGiveItem(*bullets, 0); },
         true, 3, 1, 91},
        {"removing units", [&](hx_Inventory& i) { return i.TryRemoveUnits(*bullets, 41); }, true, 3, 1, 50},
        {"more units than carried", [&](hx_Inventory& i) { return i.TryRemoveUnits(*bullets, 51); }, false, 3,
         1, 50},
        {"removing an item by id", [&](hx_Inventory& i) { return i.TryRemoveItem(*medkit, 4); }, true, 2, 1,
         50},
        {"an id nobody holds", [&](hx_Inventory& i) { return i.TryRemoveItem(*medkit, 4); }, false, 2, 1, 50},
        {"the weapon goes with its magazine", [&](hx_Inventory& i) { return i.TryRemoveItem(*rifle, 0); },
         true, 2, 0, 50},
    };
    // The caps must stand before the first step, since the refusals in the table depend on them.
    inventory->SetItemCap(*medkit, 3);
    inventory->SetItemCap(*bullets, 100);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.act(*inventory), step.succeeds);
        EXPECT_EQ(inventory->GetItemCount(*medkit), step.medkits);
        EXPECT_EQ(inventory->GetItemCount(*rifle), step.rifles);
        EXPECT_EQ(inventory->GetItemCount(*bullets), step.bulletsCarried);
    }
}

TEST_F(InventoryTest, AUnitBankLoadsUpToItsCapacity) {
    // Asking for 50 still succeeds; the surplus over the capacity of 30 is not loaded and, as the
    // last check shows, does not go to the internal bank either.
    ASSERT_TRUE(inventory->TryGiveUnitBank(*rifle, 50, 3));
    // GetItem gives the general item type, and the cast yields null for an item that is not a unit
    // bank, so the pointer is asserted before its fields are read.
    const auto* bank = dynamic_cast<hx_UnitBankInstance*>(inventory->GetItem(*rifle, 3));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Count, 30);
    EXPECT_EQ(bank->UnitType, bullets);
    EXPECT_TRUE(inventory->HaveItem(*rifle, 3));
    EXPECT_FALSE(inventory->HaveItem(*rifle, 4));
    EXPECT_EQ(inventory->GetInternalUnitBank(*bullets), nullptr)
        << "a magazine is not the carried ammunition";
}

TEST_F(InventoryTest, ResetReturnsToTheSavedStateAndEveryChangeIsAnnounced) {
    inventory->TryGiveItem(*medkit, 1);
    inventory->TryGiveUnitBank(*rifle, 10, 2);
    inventory->TryGiveUnits(*bullets, 60);
    inventory->SaveInitialState();
    int changes = 0;
    // Subscribed after the setup and the save, so the count covers just the changes below.
    const Subscription changed = inventory->onChanged.Add([&] { ++changes; });
    // The medkit was given with id 1; id 0 removes it all the same, and that is the first of the
    // three changes counted.
    inventory->TryRemoveItem(*medkit, 0);
    // Writes the magazine directly, past the inventory's methods, so no change is announced for
    // it. The reset must still undo it, which proves that the saved state does not share this live
    // count.
    static_cast<hx_UnitBankInstance*>(inventory->GetItem(*rifle))->Count = 0;
    inventory->TryRemoveUnits(*bullets, 60);
    inventory->TryGiveItems(*medkit, 3);
    // One for the medkit removed, one for the units and one for the three medkits given together.
    EXPECT_EQ(changes, 3);
    // Puts back several items and units but announces itself once, taking the count from 3 to 4.
    inventory->Reset();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1);
    EXPECT_TRUE(inventory->HaveItem(*medkit, 1));
    EXPECT_EQ(static_cast<hx_UnitBankInstance*>(inventory->GetItem(*rifle, 2))->Count, 10);
    EXPECT_EQ(inventory->GetItemCount(*bullets), 60);
}

TEST_F(InventoryTest, TheInventoryAnswersTargetedEventsFromBelowWhileEnabled) {
    using namespace hx_InventoryEvents;
    EXPECT_EQ(GET_INVENTORY.SendUpwards(hand->GetTransform()), inventory);
    EXPECT_TRUE(TRY_GIVE_ITEM.SendUpwards(hand->GetTransform(), medkit, 0));
    // One medkit from the event before and two here make the 3 checked below. The event with a
    // null type is refused and adds nothing.
    EXPECT_TRUE(TRY_GIVE_ITEMS.SendUpwards(hand->GetTransform(), medkit, 2));
    EXPECT_TRUE(TRY_GIVE_UNIT_BANK.SendUpwards(hand->GetTransform(), rifle, 5, 0));
    EXPECT_TRUE(TRY_GIVE_UNITS.SendUpwards(hand->GetTransform(), bullets, 8));
    EXPECT_FALSE(TRY_GIVE_ITEM.SendUpwards(hand->GetTransform(), Ref<hx_ItemType>(), 0)) << "no type";
    EXPECT_EQ(inventory->GetItemCount(*medkit), 3);
    EXPECT_EQ(inventory->GetItemCount(*rifle), 1);
    EXPECT_EQ(inventory->GetItemCount(*bullets), 8);
    // A disabled inventory no longer answers, and no other one sits above the hand, so the sender
    // gets an empty result instead of an error.
    inventory->SetEnabled(false);
    EXPECT_FALSE(GET_INVENTORY.SendUpwards(hand->GetTransform()));
    EXPECT_FALSE(TRY_GIVE_ITEM.SendUpwards(hand->GetTransform(), medkit, 0));
}

TEST_F(InventoryTest, ItemsByNameAndBadAmountsAreCheckedAndLogged) {
    // The name is looked up among the item types; "Medkit" is the name that the fixture gave the
    // asset when creating it.
    EXPECT_TRUE(inventory->TryGiveItem("Medkit", 9));
    EXPECT_TRUE(inventory->HaveItem(*medkit, 9));
    struct Case {
        const char* name;
        std::function<bool()> act;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an unknown item name", [&] { return inventory->TryGiveItem("Bazooka", 0); },
         "no item type named 'Bazooka'"},
        {"no items", [&] { return inventory->TryGiveItems(*medkit, 0); }, "refused to give 0"},
        {"negative units", [&] { return inventory->TryGiveUnits(*bullets, -5); }, "refused to give units -5"},
        {"negative loaded units", [&] { return inventory->TryGiveUnitBank(*rifle, -1, 0); },
         "refused unit bank"},
        {"removing none", [&] { return inventory->TryRemoveItems(*medkit, 0); }, "refused to remove 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the expected text has to come from the call made in that case.
        device.Log().Clear();
        EXPECT_FALSE(c.act());
        EXPECT_TRUE(device.Log().Contains(c.logged));
    }
    // The one medkit is the one given by name at the start; the refused calls left no trace in the
    // counts.
    EXPECT_EQ(inventory->GetItemCount(*medkit), 1);
    EXPECT_EQ(inventory->GetItemCount(*bullets), 0);
    EXPECT_EQ(inventory->GetItemCount(*rifle), 0);
}
