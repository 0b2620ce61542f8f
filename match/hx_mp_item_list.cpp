/*
 * Sets what a recipient holds of an item type to a given amount in two attempts: MatchExisting
 * changes a holding that is already there, and only when it reports none does GiveAnew ask upwards
 * from the recipient for a new one. Type names are resolved through a map that Awake fills, so a
 * lookup by name finds nothing before Awake has run. Inventories come from InventoryOf, whose
 * cache is shared by all calls on the device. Kind() picks the branch in both attempts, and the
 * static casts rely on it being right.
 */
#include "match/hx_mp_item_list.h"

#include <algorithm>
#include <memory>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/fps/hx_inventory.h"

using namespace hx_InventoryEvents;

namespace {

// One cache entry. The weak pointer does not keep the recipient's life record alive, so Usable can
// see when it has gone.
struct Remembered {
    std::weak_ptr<ObjectLife> recipient;  // tells the recipient from a later object at the same address
    Ref<hx_Inventory> inventory;
};

DeviceInstance<hx_MPItemList> instance;

struct ItemListStatics {
    // The key is an address used for comparison only and is not dereferenced; liveness is judged
    // from the entry.
    std::map<const ObjectLife*, Remembered> inventories;
};
DeviceLocal<ItemListStatics> statics;

// The record can outlive its object, so both are tested. An inventory that is switched off also
// fails, which makes InventoryOf ask again.
bool Usable(const Remembered& entry) {
    return !entry.recipient.expired() && entry.recipient.lock()->object != nullptr && entry.inventory &&
           entry.inventory->IsActiveAndEnabled();
}

// Drops every entry whose recipient or inventory went, so the cache holds live recipients only.
void Prune(std::map<const ObjectLife*, Remembered>& inventories) {
    std::erase_if(inventories, [](const auto& entry) { return !Usable(entry.second); });
}

}  // namespace

// Clearing first keeps names from an earlier run out. Empty slots are skipped, and of two types
// with the same name the later one stays.
void hx_MPItemList::Awake() {
    m_ItemTypesByString.clear();
    for (const Ref<hx_ItemType>& type : ItemTypes) {
        if (type) m_ItemTypesByString.insert_or_assign(type->GetName(), type);
    }
}

hx_MPItemList* hx_MPItemList::Instance() {
    return instance.OrFound();
}

size_t hx_MPItemList::RememberedRecipients() {
    return statics->inventories.size();
}

hx_Inventory* hx_MPItemList::InventoryOf(Transform& recipient) {
    auto& inventories = statics->inventories;
    const ObjectLife* key = recipient.Life().get();
    if (auto found = inventories.find(key); found != inventories.end()) {
        if (Usable(found->second)) return found->second.inventory.Get();
        // The stale entry goes before the new search, so a search that finds nothing leaves no
        // trace of it.
        inventories.erase(found);
    }
    const Ref<hx_Inventory> inventory = GET_INVENTORY.SendUpwards(recipient);
    if (!inventory) return nullptr;
    // Pruning is done only when an entry is about to be added, so a cache hit does not pay for a
    // walk through the map.
    Prune(inventories);
    inventories.insert_or_assign(key, Remembered{recipient.Life(), inventory});
    return inventory.Get();
}

bool hx_MPItemList::TryGiveItem(Transform& recipient, const std::string& itemTypeName, int amount) {
    hx_MPItemList* list = Instance();
    if (list == nullptr) return false;
    const auto found = list->m_ItemTypesByString.find(itemTypeName);
    if (found == list->m_ItemTypesByString.end() || !found->second) return false;
    return list->TryGiveItem(&recipient, *found->second, amount);
}

bool hx_MPItemList::TryGiveItem(Transform* recipient, hx_ItemType& type, int amount) {
    const std::string self = GetGameObject().GetName();
    if (recipient == nullptr) {
        Debug::LogWarning("Warning (" + self + ") Recipient was null.");
        return false;
    }
    hx_Inventory* inventory = InventoryOf(*recipient);
    if (inventory == nullptr) {
        Debug::LogError("Error (" + self + ") Failed to find an enabled inventory on '" +
                        recipient->GetGameObject().GetName() + "'.");
        return false;
    }
    if (MatchExisting(*inventory, type, amount)) return true;
    return GiveAnew(*recipient, type, amount);
}

bool hx_MPItemList::MatchExisting(hx_Inventory& inventory, hx_ItemType& type, int amount) {
    switch (type.Kind()) {
        case hx_ItemKind::UnitBank: {
            // The cast gives null both for a weapon not held and for an item of another class, and
            // both lead to GiveAnew. With a capacity of 30, an amount of 45 loads 30.
            auto* bank = dynamic_cast<hx_UnitBankInstance*>(inventory.GetItem(type));
            if (bank == nullptr) return false;
            // A magazine never holds more than its capacity, whatever a peer says.
            bank->Count =
                bank->Capacity == hx_UnitBankInstance::UNLIMITED ? amount : std::min(amount, bank->Capacity);
            // Comes after the count is written, so the refresh works with the new number.
            inventory.Refresh();
            return true;
        }
        case hx_ItemKind::Unit: {
            hx_UnitBankInstance* bank = inventory.GetInternalUnitBank(static_cast<hx_UnitType&>(type));
            if (bank == nullptr) return false;
            bank->Count = amount;
            inventory.Refresh();
            return true;
        }
        case hx_ItemKind::Item: {
            // Only the difference is moved: 5 held and 2 wanted removes 3, 2 held and 5 wanted
            // gives 3, and equal numbers do neither. The result is true even if the change is
            // turned down, so GiveAnew does not add to an existing holding.
            const int held = inventory.GetItemCount(type);
            if (held < 1) return false;
            if (amount < held) static_cast<void>(inventory.TryRemoveItems(type, held - amount));
            if (amount > held) static_cast<void>(inventory.TryGiveItems(type, amount - held));
            return true;
        }
        // Count is not a kind of item; it falls through to false.
        case hx_ItemKind::Count:
            break;
    }
    return false;
}

// Returns the answer of whoever handles the request, so a refusal reaches the caller of
// TryGiveItem.
bool hx_MPItemList::GiveAnew(Transform& recipient, hx_ItemType& type, int amount) {
    switch (type.Kind()) {
        case hx_ItemKind::Item:
            // One item, whatever the amount: a plain item is given by id.
            return TRY_GIVE_ITEM.SendUpwards(recipient, Ref<hx_ItemType>(&type), 0);
        case hx_ItemKind::UnitBank:
            return TRY_GIVE_UNIT_BANK.SendUpwards(
                recipient, Ref<hx_UnitBankType>(&static_cast<hx_UnitBankType&>(type)), amount, 0);
        case hx_ItemKind::Unit:
            // No loose ammunition held and none to hold: nothing to give.
            if (amount == 0) return true;
            return TRY_GIVE_UNITS.SendUpwards(recipient, Ref<hx_UnitType>(&static_cast<hx_UnitType&>(type)),
                                              amount);
        case hx_ItemKind::Count:
            break;
    }
    return false;
}
