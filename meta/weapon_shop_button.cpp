/*
 * Fills one shop row from its list item and turns clicks on it into a selection. HandleClick finds
 * the inventory and the detail panel, then SelectWeapon or PreviewSkinOrExtra changes the models,
 * the labels and the current items of the BuyWeaponItemScript. That script and the total are
 * refreshed last, from what the branch has set. Setup must come before any click, as it supplies
 * the item, the price and the position used there.
 */
#include "meta/weapon_shop_button.h"

#include "meta/buy_weapon_item_script.h"
#include "meta/click_sound.h"
#include "meta/configure_weapon_script.h"
#include "meta/shop_labels.h"
#include "meta/weapon_set_inventory.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"

namespace {

template <typename T>
T* InPanel(GameObject& panel) {
    return panel.GetComponentInChildren<T>(true);
}

// Null for an index out of range, an empty reference or a model without the script. SelectWeapon
// then skips the dressing, while PreviewSkinOrExtra gives up with a warning.
ConfigureWeaponScript* Model(const WeaponSetInventory& inventory, int index) {
    if (index < 0 || index >= static_cast<int>(inventory.weaponShopItems.size())) return nullptr;
    GameObject* model = inventory.weaponShopItems[static_cast<size_t>(index)].Get();
    return model != nullptr ? model->GetComponent<ConfigureWeaponScript>() : nullptr;
}

// The first item of a model's skin or extra list; none when the list is missing or empty.
ShopItemRef FirstOf(const std::vector<Ref<GameObject>>& lists, int index) {
    if (index < 0 || index >= static_cast<int>(lists.size()) || !lists[static_cast<size_t>(index)]) return {};
    auto* list = lists[static_cast<size_t>(index)]->GetComponentInChildren<ShopScrollList>(true);
    if (list == nullptr || list->itemList.empty()) return {};
    // Names the list and place 0 instead of copying the item, so Get() looks it up when it is
    // needed.
    return {Ref<ShopScrollList>(list), 0};
}

// The bounds check lets one loop over the models also drive the skin and extra lists, which may be
// shorter.
void SetActive(const std::vector<Ref<GameObject>>& objects, size_t i, bool on) {
    if (i < objects.size() && objects[i]) objects[i]->SetActive(on);
}

}  // namespace

// Works in both directions: the row takes its texts and values from the item, and the item
// receives the row's lock image and price text, so code holding the item can reach them.
void WeaponShopButton::Setup(ShopScrollList& list, int position, ButtonType type) {
    buttonType = type;
    shopScrollList = &list;
    item = {Ref<ShopScrollList>(&list), position};
    // Not checked here: position must be a valid index into itemList.
    Item& shown = list.itemList[static_cast<size_t>(position)];
    if (nameLabel) nameLabel->text = shown.itemName;
    if (iconImage) iconImage->sprite = shown.icon;
    shown.lockIcon = lockImage;
    if (priceText) priceText->text = ShopRules::Coins(shown.price);
    shown.priceText = priceText;
    // These are copies, so a later change to the item's price or bars needs another Setup to reach
    // the row. The unlocked flag is not copied; clicks read it from the item.
    price = shown.price;
    fireRate = shown.fireRate;
    damage = shown.damage;
    accuracy = shown.accuracy;
    buttonPosition = position;
    if (shown.unlocked) {
        if (priceText) {
            priceText->text = ShopRules::OWNED_TEXT;
            priceText->color = ShopRules::GREEN;
        }
        if (lockImage) lockImage->GetGameObject().SetActive(false);
    } else {
        if (lockImage) lockImage->GetGameObject().SetActive(true);
        if (priceText) priceText->GetGameObject().SetActive(true);
    }
    // A button already assigned is kept; otherwise the one on this object is used.
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
    if (buttonComponent) click = buttonComponent->onClick.Add(this, &WeaponShopButton::HandleClick);
}

void WeaponShopButton::Start() {
    // Read once, so a sound setting changed later does not reach this row by itself.
    soundOn = ClickSound::GameSoundOn();
    aSource = ClickSound::CameraSource(false);
}

void WeaponShopButton::PlayButtonFx(const Ref<AudioClip>& clip, float volume) {
    ClickSound::Play(aSource.Get(), clip, volume, soundOn);
}

void WeaponShopButton::HandleClick() {
    Ref<GameObject> inventoryObject = GameObject::FindWithTag(WeaponSetInventory::TAG);
    Ref<GameObject> panel = GameObject::FindWithTag(BuyWeaponItemScript::PANEL_TAG);
    auto* inventory = inventoryObject ? inventoryObject->GetComponent<WeaponSetInventory>() : nullptr;
    auto* buy = panel ? InPanel<BuyWeaponItemScript>(*panel) : nullptr;
    const Item* shown = item.Get();
    // Without the inventory, the buy script or the item, the click has no effect and makes no
    // sound.
    if (inventory == nullptr || buy == nullptr || shown == nullptr) return;
    availableCash = SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE, 0);
    // For a skin or extra row this is the model it belongs to. For a weapon row SelectWeapon
    // replaces it with the row's own position.
    buy->currentWeaponIndex = shown->buttonWeaponIndex;
    TotalPrice* total = InPanel<TotalPrice>(*panel);
    switch (buttonType) {
        case ButtonType::WEAPON_BUTTON:
            SelectWeapon(*shown, *inventory, *panel, *buy);
            break;
        case ButtonType::SKIN_BUTTON:
        case ButtonType::EXTRA_BUTTON:
            PreviewSkinOrExtra(*shown, *inventory, *panel, *buy);
            PlayButtonFx(buttonClickFx, buttonFxVol);
            break;
    }
    // Has to follow the switch, which sets the chosen items and the separate prices that the
    // status and the total are refreshed for.
    buy->SetBuyStatus();
    if (total != nullptr) total->SetTotalPrice();
}

void WeaponShopButton::SelectWeapon(const Item& shown, WeaponSetInventory& inventory, GameObject& panel,
                                    BuyWeaponItemScript& buy) {
    buy.EnableButton(true);
    // The label's text is preferred; the item's name serves only when the row has no label.
    ShopPanel::ShowText(InPanel<WeaponName>(panel), nameLabel ? nameLabel->text : shown.itemName);
    ShopPanel::ShowBar(InPanel<FireRateScroll>(panel), fireRate);
    ShopPanel::ShowBar(InPanel<DamageScroll>(panel), damage);
    ShopPanel::ShowBar(InPanel<AccuracyScroll>(panel), accuracy);
    auto* weaponLabel = InPanel<WeaponPrice>(panel);
    auto* skinLabel = InPanel<SkinPrice>(panel);
    auto* extraLabel = InPanel<ExtraPrice>(panel);
    auto* total = InPanel<TotalPrice>(panel);
    if (weaponLabel != nullptr) weaponLabel->SetWeaponPrice(price);
    if (auto* cash = InPanel<AvailableCash>(panel)) cash->SetCash(availableCash);
    for (size_t i = 0; i < inventory.weaponShopItems.size(); ++i) {
        // Row position and model index must agree: row 2 activates entry 2 of the models, skin
        // lists and extra lists and deactivates the others. Reordering one list alone would pair a
        // weapon with the wrong model.
        const bool chosen = static_cast<int>(i) == buttonPosition;
        SetActive(inventory.weaponShopItems, i, chosen);
        SetActive(inventory.weaponShopSkinLists, i, chosen);
        SetActive(inventory.weaponShopExtraLists, i, chosen);
        if (chosen && inventory.weaponShopItems[i] && inventory.cameraFrontPosition)
            inventory.weaponShopItems[i]->GetTransform().SetPosition(
                inventory.cameraFrontPosition->Position());
    }
    // A skin or extra previewed earlier is dropped: the model shows what is stored again, so a purchase
    // or save now stores nothing that was not paid for.
    if (ConfigureWeaponScript* model = Model(inventory, buttonPosition)) model->DressFromStore();
    if (weaponLabel != nullptr) {
        weaponLabel->SetStatusText(shown.unlocked);
        weaponLabel->SetWeaponPrice(shown.unlocked ? 0 : price);
    }
    // An owned weapon counts as 0, so only a skin or extra chosen afterwards can add a cost.
    if (total != nullptr) total->SetWeaponPrice(shown.unlocked ? 0 : price);
    // The model the row shows is the one whose configuration a purchase saves.
    buy.currentWeaponIndex = buttonPosition;
    buy.currentWeaponItem = item;
    // The weapon's own lists supply these defaults, replacing a skin or extra chosen for the
    // weapon selected before.
    buy.currentSkinItem = FirstOf(inventory.weaponShopSkinLists, buttonPosition);
    buy.currentExtraItem = FirstOf(inventory.weaponShopExtraLists, buttonPosition);
    if (!buy.currentSkinItem.Get() || !buy.currentExtraItem.Get())
        Debug::LogWarning("WeaponShopButton: model " + std::to_string(buttonPosition) +
                          " has no skin or extra list with an item; the weapon is sold without them.");
    PlayButtonFx(buttonClickFx, buttonFxVol);
    // The first skin and extra come at no charge and are marked as owned. A weapon priced 500 and
    // not yet owned thus enters the total as 500, 0 and 0.
    if (skinLabel != nullptr) {
        skinLabel->SetSkinPrice(0);
        skinLabel->SetStatusText(true);
    }
    if (extraLabel != nullptr) {
        extraLabel->SetExtraPrice(0);
        extraLabel->SetStatusText(true);
    }
    if (total != nullptr) {
        total->SetSkinPrice(0);
        total->SetExtraPrice(0);
    }
}

void WeaponShopButton::PreviewSkinOrExtra(const Item& shown, WeaponSetInventory& inventory, GameObject& panel,
                                          BuyWeaponItemScript& buy) {
    const int model = shown.buttonWeaponIndex;
    // Returning here or at the missing model leaves the current skin, extra and prices as they
    // were; HandleClick still plays the sound and refreshes the status.
    if (!ShopRules::SellsSkinsAndExtras(model)) return;
    ConfigureWeaponScript* configuration = Model(inventory, model);
    if (configuration == nullptr) {
        Debug::LogWarning("WeaponShopButton: the shop has no preview model " + std::to_string(model) +
                          "; the row changes nothing.");
        return;
    }
    auto* total = InPanel<TotalPrice>(panel);
    // The flag is read at the click and the price comes from Setup, so a row unlocked since then
    // costs 0 even though its price still holds the old amount.
    const int cost = shown.unlocked ? 0 : price;
    if (buttonType == ButtonType::SKIN_BUTTON) {
        // The row's position doubles as the skin number, so the skin list must keep the order
        // SetSkin expects.
        configuration->SetSkin(buttonPosition);
        if (auto* label = InPanel<SkinPrice>(panel)) {
            label->SetStatusText(shown.unlocked);
            label->SetSkinPrice(cost);
        }
        if (total != nullptr) total->SetSkinPrice(cost);
        buy.currentSkinItem = item;
        return;
    }
    // Only extras get this far. Unlike a skin, an extra also changes the accuracy bar, and
    // SetExtra needs the model index as well as the row's position.
    configuration->SetExtra(buttonPosition, model);
    ShopPanel::ShowBar(InPanel<AccuracyScroll>(panel), accuracy);
    if (auto* label = InPanel<ExtraPrice>(panel)) {
        label->SetStatusText(shown.unlocked);
        label->SetExtraPrice(cost);
    }
    if (total != nullptr) total->SetExtraPrice(cost);
    // Recorded as a reference to the list item, like the skin, so the buy script works on the item
    // itself.
    buy.currentExtraItem = item;
}
