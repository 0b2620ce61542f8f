#pragma once
// What a player or an object holds: plain items (by type and id), unit banks (weapons with their loaded
// units) and internal unit banks (the ammunition carried per unit type), with an optional cap per type.
// While enabled it answers the targeted events "GetInventory", "TryGiveItem", "TryGiveItems",
// "TryGiveUnitBank" and "TryGiveUnits" for everything below its object, so a pickup or a relay finds it
// by sending upwards from whatever touched it. A bad amount or an unknown type name is logged and gives
// nothing.
//
//   Ref<hx_Inventory> inventory = hx_InventoryEvents::GET_INVENTORY.SendUpwards(recipient);
//   inventory->TryGiveUnitBank(*rifle, 30, 0);
//   inventory->TryGiveUnits(*rifleAmmo, 90);

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_item_instance.h"
#include "platform/fps/hx_target_event.h"
#include "platform/fps/hx_unit_bank_instance.h"
#include "platform/fps/hx_unit_bank_type.h"

class hx_Inventory;

namespace hx_InventoryEvents {
inline const hx_TargetEvent<Ref<hx_Inventory>()> GET_INVENTORY{"GetInventory"};
// type, id
inline const hx_TargetEvent<bool(Ref<hx_ItemType>, int)> TRY_GIVE_ITEM{"TryGiveItem"};
// type, amount
inline const hx_TargetEvent<bool(Ref<hx_ItemType>, int)> TRY_GIVE_ITEMS{"TryGiveItems"};
// type, units loaded, id
inline const hx_TargetEvent<bool(Ref<hx_UnitBankType>, int, int)> TRY_GIVE_UNIT_BANK{"TryGiveUnitBank"};
// unit type, amount
inline const hx_TargetEvent<bool(Ref<hx_UnitType>, int)> TRY_GIVE_UNITS{"TryGiveUnits"};
}  // namespace hx_InventoryEvents

class hx_Inventory : public Behaviour {
public:
    static constexpr int UNLIMITED = -1;

    void OnEnable() override;

    // One item of any kind: a plain item with the id, a unit bank with no units loaded, one unit.
    bool TryGiveItem(hx_ItemType& type, int id);
    // By the type's asset name, for names from data.
    bool TryGiveItem(std::string_view typeName, int id);
    // `amount` of a plain item, or that many units of a unit type; all or nothing.
    bool TryGiveItems(hx_ItemType& type, int amount);
    bool TryGiveUnitBank(hx_UnitBankType& type, int unitsLoaded, int id);
    // Into the internal bank of the unit, up to its cap; all or nothing.
    bool TryGiveUnits(hx_UnitType& type, int amount);
    // The item with the id (any one for id 0); a unit bank's loaded units are lost with it.
    bool TryRemoveItem(const hx_ItemType& type, int id);
    bool TryRemoveItems(const hx_ItemType& type, int amount);
    bool TryRemoveUnits(const hx_UnitType& type, int amount);

    // Items and unit banks of the type held; for a unit type, the units in its internal bank.
    int GetItemCount(const hx_ItemType& type) const;
    bool HaveItem(const hx_ItemType& type, int id = 0) const;
    // The item (or unit bank) of the type with the id, any one for id 0; null when none.
    hx_ItemInstance* GetItem(const hx_ItemType& type, int id = 0) const;
    hx_UnitBankInstance* GetInternalUnitBank(const hx_UnitType& type) const;
    // How many of a type (units for a unit type) the inventory may hold; UNLIMITED by default.
    void SetItemCap(const hx_ItemType& type, int cap);
    int GetItemCap(const hx_ItemType& type) const;

    const std::vector<std::unique_ptr<hx_ItemInstance>>& ItemInstances() const { return m_Items; }
    const std::vector<std::unique_ptr<hx_UnitBankInstance>>& UnitBankInstances() const { return m_UnitBanks; }
    const std::vector<std::unique_ptr<hx_UnitBankInstance>>& InternalUnitBanks() const {
        return m_InternalBanks;
    }

    // What the inventory holds now becomes what Reset returns it to.
    void SaveInitialState();
    // Back to the saved state (empty when none was saved).
    virtual void Reset();
    // Tells the listeners (the weapon handler) that the holdings changed.
    void Refresh() { onChanged.Invoke(); }

    Event<> onChanged;

private:
    struct Saved {
        Ref<hx_ItemType> type;
        Ref<hx_UnitType> unit;  // unit banks and internal banks
        int id = 0;
        int count = 0;
    };
    bool RefuseAmount(int amount, const char* what) const;
    bool HasRoom(const hx_ItemType& type, int more) const;
    hx_UnitBankInstance& InternalBank(hx_UnitType& type);

    std::vector<std::unique_ptr<hx_ItemInstance>> m_Items;
    std::vector<std::unique_ptr<hx_UnitBankInstance>> m_UnitBanks;
    std::vector<std::unique_ptr<hx_UnitBankInstance>> m_InternalBanks;
    std::map<const hx_ItemType*, int> m_Caps;
    std::vector<Saved> m_InitialItems, m_InitialUnitBanks, m_InitialInternalBanks;
};
