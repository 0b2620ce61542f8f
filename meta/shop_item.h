#pragma once
// A thing the weapon shop sells, as the editor holds it, and the three kinds of shop row. Ownership is one
// stored key per item: 1 means owned.

#include <string>

#include "platform/core/object.h"
#include "platform/ui/widgets.h"

enum class ButtonType { WEAPON_BUTTON = 0, SKIN_BUTTON = 1, EXTRA_BUTTON = 2 };

struct Item {
    std::string itemName;
    std::string itemOrderName;  // the ownership key
    int buttonWeaponIndex = 0;  // the preview model it belongs to; set from its list
    std::string icon;           // sprite
    int price = 0;              // coins
    float fireRate = 0.2f;      // 0 to 1, shown as bar sizes
    float damage = 0.1f;
    float accuracy = 0.5f;
    bool unlocked = false;     // owned: worked out when the rows are built, set on purchase
    Ref<Text> unlockedText{};  // not used
    Ref<Text> priceText{};     // the row's price text, once a row shows the item
    Ref<Image> lockIcon{};     // the row's lock image, once a row shows the item
};

namespace ShopRules {
// The models whose skin and extra rows the shop ignores (and whose configuration a purchase does not save).
inline bool SellsSkinsAndExtras(int modelIndex) {
    return modelIndex != 3 && modelIndex != 4 && modelIndex != 10 && modelIndex != 11 && modelIndex != 12;
}
// Main-list positions that are owned from the start.
inline bool IsFreeWeapon(int position) {
    return position == 0 || position == 7;
}
inline constexpr const char* PRICE_SUFFIX = " C";
inline constexpr const char* OWNED_TEXT = "Equiped";
inline constexpr const char* UPGRADE_TEXT = "UPGRADE";
inline constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
inline std::string Coins(int amount) {
    return std::to_string(amount) + PRICE_SUFFIX;
}
}  // namespace ShopRules
