#pragma once
// Sets a recipient's inventory to given amounts by item-type name, as a received "Items" stat names them:
// an item held is brought to the amount (a weapon's loaded units, the loose ammunition of a unit type, the
// count of a plain item), one not held is given anew. The names are the asset names of ItemTypes, which must
// list every item and unit type a player can carry.
//
// Recipients' inventories are remembered per device by the recipient's handle: an entry goes once its
// recipient or its inventory is gone, or the inventory stops answering, and a failed lookup is never kept,
// so an inventory that arrives later is still found.
//   hx_MPItemList::TryGiveItem(player->GetTransform(), "RifleAmmo", 30);

#include <map>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_item_type.h"

class hx_Inventory;

class hx_MPItemList : public Behaviour {
public:
    std::vector<Ref<hx_ItemType>> ItemTypes;  // editor-set

    void Awake() override;

    // The scene's item list (remembered while it lives), or null.
    static hx_MPItemList* Instance();

    // False without an item list in the scene, for a name not among its ItemTypes, or an empty entry.
    static bool TryGiveItem(Transform& recipient, const std::string& itemTypeName, int amount);
    // Brings the recipient's holding of `type` to `amount`, or gives it anew.
    bool TryGiveItem(Transform* recipient, hx_ItemType& type, int amount);

    // The recipient's inventory, found by asking upwards from it; null (not remembered) when none answers.
    static hx_Inventory* InventoryOf(Transform& recipient);
    // Remembered recipients on this device, for the tests of the cache's bounds.
    static size_t RememberedRecipients();

private:
    // The holding already there set to `amount`; false when the inventory holds none of the type.
    static bool MatchExisting(hx_Inventory& inventory, hx_ItemType& type, int amount);
    static bool GiveAnew(Transform& recipient, hx_ItemType& type, int amount);

    std::map<std::string, Ref<hx_ItemType>> m_ItemTypesByString;
};
