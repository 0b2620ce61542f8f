/*
 * Works out ownership for each item and builds its row, in list order. Rows get the list and an
 * index rather than a copy of the item.
 */
#include "meta/shop_scroll_list.h"

#include "meta/weapon_shop_button.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"
#include "shell/template_rows.h"

void ShopScrollList::Start() {
    GameStore::Init();
    AddButtons();
}

void ShopScrollList::AddButtons() {
    for (size_t i = 0; i < itemList.size(); ++i) {
        Item& item = itemList[i];
        item.buttonWeaponIndex = buttonWeaponIndex;
        // Position 7 is free only in the main list; elsewhere its key must hold exactly 1.
        item.unlocked = (isMainWeaponList && ShopRules::IsFreeWeapon(static_cast<int>(i))) ||
                        SecurePrefs::GetInt(item.itemOrderName, 0) == 1;
        auto* row = MakeRow<WeaponShopButton>(weaponShopButtonPref, contentPanel.Get(), "ShopScrollList");
        if (row == nullptr) return;
        row->Setup(*this, static_cast<int>(i), buttonType);
        rows.emplace_back(row);
    }
}
