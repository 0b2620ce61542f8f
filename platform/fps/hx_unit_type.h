#pragma once
// Ammunition: counted in unit banks, a weapon's magazine or the inventory's own bank for the unit.

#include "platform/fps/hx_item_type.h"

class hx_UnitType : public hx_ItemType {
public:
    hx_ItemKind Kind() const override { return hx_ItemKind::Unit; }
};
