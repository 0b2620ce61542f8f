#pragma once
// One list of the weapon shop: the weapons, or one weapon's skins or extras. When it starts it works out
// which items the player owns (the first and the eighth weapon are free, any other item is owned when its
// key holds 1) and shows a row for each.

#include <vector>

#include "meta/shop_item.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class WeaponShopButton;

class ShopScrollList : public Behaviour {
public:
    std::vector<Item> itemList;  // editor values
    Ref<Transform> contentPanel;
    ObjectTemplate weaponShopButtonPref;
    ButtonType buttonType = ButtonType::WEAPON_BUTTON;
    int buttonWeaponIndex = 0;  // the model the list belongs to
    bool isMainWeaponList = false;

    void Start() override;
    void AddButtons();
    // Builds the rows again, beside the ones already there.
    void RefreshDisplay() { AddButtons(); }
    const std::vector<Ref<WeaponShopButton>>& Rows() const { return rows; }

private:
    std::vector<Ref<WeaponShopButton>> rows;
};

// An item of a list, named by the list and its place there: it reads as gone with the list.
struct ShopItemRef {
    Ref<ShopScrollList> list;
    int index = -1;

    Item* Get() const {
        if (!list || index < 0 || index >= static_cast<int>(list->itemList.size())) return nullptr;
        return &list->itemList[static_cast<size_t>(index)];
    }
};
