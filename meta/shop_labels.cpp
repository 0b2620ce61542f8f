/*
 * Fills the shop's detail panel, first from the first item of a list and later through the
 * setters. The starting labels share FirstItem, which climbs to the PlayerInfoMenu and searches
 * down for a ShopScrollList; when it finds nothing, they keep their present look. The coin display
 * reads the store instead.
 */
#include "meta/shop_labels.h"

#include "meta/shop_item.h"
#include "meta/shop_scroll_list.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/menu_markers.h"

namespace ShopPanel {

// The pointer leads into the list's own vector, so use it at once and don't keep it: adding or
// removing items can invalidate it.
const Item* FirstItem(const Behaviour& label) {
    const PlayerInfoMenu* menu = label.GetComponentInParent<PlayerInfoMenu>();
    if (menu == nullptr) return nullptr;
    const ShopScrollList* list = menu->GetComponentInChildren<ShopScrollList>(true);
    if (list == nullptr || list->itemList.empty()) return nullptr;
    return &list->itemList.front();
}

void ShowBar(Behaviour* marker, float value) {
    if (marker == nullptr) return;
    if (auto* bar = marker->GetComponent<Scrollbar>()) bar->SetSize(value);
}

void ShowText(Behaviour* marker, const std::string& text) {
    if (marker == nullptr) return;
    if (auto* shown = marker->GetComponent<Text>()) shown->text = text;
}

}  // namespace ShopPanel

// Writes only the text; `price` and the owned status keep their values until ShowPrice and
// SetStatusText are called.
void ItemPriceLabel::Start() {
    if (const Item* first = ShopPanel::FirstItem(*this)) {
        if (Text* target = PriceTarget()) target->text = ShopRules::Coins(first->price);
    }
}

// The status is recorded even without a status text, so Owned stays right for a label that shows
// none.
void ItemPriceLabel::SetStatusText(bool unlocked) {
    owned = unlocked;
    if (!statusText) return;
    statusText->text = unlocked ? "" : ShopRules::UPGRADE_TEXT;
    statusText->color = unlocked ? ShopRules::GREEN : ShopRules::YELLOW;
}

void ItemPriceLabel::ShowPrice(int coins) {
    price = coins;
    if (Text* target = PriceTarget()) target->text = ShopRules::Coins(coins);
}

Text* SkinPrice::PriceTarget() const {
    return GetGameObject().GetComponentInChildren<Text>(true);
}

Text* ExtraPrice::PriceTarget() const {
    return GetGameObject().GetComponentInChildren<Text>(true);
}

// The part setters leave the shown sum alone, so call this after them: 300, 50 and 0 give "350 C".
void TotalPrice::SetTotalPrice() {
    totalPrice = weaponPrice + skinPrice + extraPrice;
    if (priceText) priceText->text = ShopRules::Coins(totalPrice);
}

void AvailableCash::Start() {
    GameStore::Init();
    SetCash(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE, 0));
}

// Changes the display only; the stored coins are left to the caller.
void AvailableCash::SetCash(int cash) {
    availableCash = cash;
    if (cashText) cashText->text = ShopRules::Coins(cash);
}

void WeaponName::Start() {
    if (const Item* first = ShopPanel::FirstItem(*this)) ShopPanel::ShowText(this, first->itemName);
}

void FireRateScroll::Start() {
    if (const Item* first = ShopPanel::FirstItem(*this)) ShopPanel::ShowBar(this, first->fireRate);
}

void DamageScroll::Start() {
    if (const Item* first = ShopPanel::FirstItem(*this)) ShopPanel::ShowBar(this, first->damage);
}

void AccuracyScroll::Start() {
    if (const Item* first = ShopPanel::FirstItem(*this)) ShopPanel::ShowBar(this, first->accuracy);
}
