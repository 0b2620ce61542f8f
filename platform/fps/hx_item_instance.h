#pragma once
// One item held in an inventory: its type and its id (0: none given).

#include "platform/fps/hx_item_type.h"

class hx_ItemInstance {
public:
    hx_ItemInstance(hx_ItemType& itemType, int id) : Type(&itemType), ID(id) {}
    virtual ~hx_ItemInstance() = default;

    Ref<hx_ItemType> Type;
    int ID = 0;
};
