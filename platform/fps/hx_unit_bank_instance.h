#pragma once
// Units held together: a weapon's magazine (a unit bank item, up to its type's capacity) or an inventory's
// internal bank of one unit type (no capacity of its own: the inventory's cap for the unit applies).

#include <algorithm>
#include <limits>

#include "platform/fps/hx_item_instance.h"
#include "platform/fps/hx_unit_bank_type.h"

class hx_UnitBankInstance : public hx_ItemInstance {
public:
    static constexpr int UNLIMITED = -1;

    hx_UnitBankInstance(hx_ItemType& itemType, hx_UnitType& unit, int id, int capacity)
        : hx_ItemInstance(itemType, id), UnitType(&unit), Capacity(capacity) {}

    Ref<hx_UnitType> UnitType;
    int Count = 0;
    int Capacity = UNLIMITED;

    // Room for more units.
    int Space() const {
        return Capacity == UNLIMITED ? std::numeric_limits<int>::max() - Count : Capacity - Count;
    }
    // Adds what fits; returns how many were added.
    int Add(int units) {
        const int added = std::clamp(units, 0, Space());
        Count += added;
        return added;
    }
};
