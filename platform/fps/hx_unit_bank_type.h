#pragma once
// A weapon with a magazine: an item that holds up to Capacity units of its unit type.

#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_unit_type.h"

class hx_UnitBankType : public hx_ItemType {
public:
    Ref<hx_UnitType> Unit;
    int Capacity = 10;  // units a full magazine holds

    hx_ItemKind Kind() const override { return hx_ItemKind::UnitBank; }
};
