/*
 * Runs the shop's buy button for a chosen weapon, skin and extra. SetBuyStatus sums the three
 * prices and sets the button's look; HandleClick then charges that sum against the stored coins,
 * marks the items owned and saves the weapon's configuration. ShowAllOwned finishes the purchase
 * by zeroing the prices on the panel and calling SetBuyStatus again. The sum is taken only in
 * SetBuyStatus, so a changed choice or price needs that call before the next press.
 */
#include "meta/buy_weapon_item_script.h"

#include "meta/click_sound.h"
#include "meta/configure_weapon_script.h"
#include "meta/monetization_manager.h"
#include "meta/shop_labels.h"
#include "meta/weapon_set_inventory.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"

void BuyWeaponItemScript::Start() {
    soundOn = ClickSound::GameSoundOn();
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
    if (buttonComponent) click = buttonComponent->onClick.Add(this, &BuyWeaponItemScript::HandleClick);
    aSource = ClickSound::CameraSource(true);
    if (notEnoughMoneyButton) notEnoughMoneyButton->SetActive(false);
    weaponItem = GameObject::FindWithTag(PANEL_TAG);
    weaponInventory = GameObject::FindWithTag(WeaponSetInventory::TAG);
}

void BuyWeaponItemScript::PlayButtonFx(const Ref<AudioClip>& clip, float volume) {
    ClickSound::Play(aSource.Get(), clip, volume, soundOn);
}

void BuyWeaponItemScript::EnableButton(bool isEnabled) {
    if (buttonWithGlint) buttonWithGlint->SetActive(isEnabled);
}

// The save label and green need all three status objects set and owned; an unset one counts as not
// owned, yet adds nothing to the price. Prices of 300, 0 and 150 give a total of 450.
void BuyWeaponItemScript::SetBuyStatus() {
    if (buttonComponent) buttonComponent->interactable = true;
    const bool allOwned = weaponStatus && weaponStatus->GetWeaponStatus() && skinStatus &&
                          skinStatus->GetSkinStatus() && extraStatus && extraStatus->GetExtraStatus();
    if (buttonWithGlint) {
        if (auto* image = buttonWithGlint->GetComponent<Image>())
            image->color = allOwned ? ShopRules::GREEN : ShopRules::YELLOW;
        if (auto* text = buttonWithGlint->GetComponentInChildren<Text>(true))
            text->text = allOwned ? SAVE_TEXT : BUY_TEXT;
    }
    totalPrice = (weaponStatus ? weaponStatus->GetWeaponPrice() : 0) +
                 (skinStatus ? skinStatus->GetSkinPrice() : 0) +
                 (extraStatus ? extraStatus->GetExtraPrice() : 0);
}

// Ownership is stored as 1 under the item's own order name. An empty reference is skipped, and an
// item without a lock icon is still unlocked but keeps its price label.
void BuyWeaponItemScript::MarkOwned(const ShopItemRef& ref) {
    Item* owned = ref.Get();
    if (owned == nullptr) return;
    SecurePrefs::SetInt(owned->itemOrderName, 1);
    owned->unlocked = true;
    if (!owned->lockIcon) return;
    owned->lockIcon->GetGameObject().SetActive(false);
    if (owned->priceText) {
        owned->priceText->text = ShopRules::OWNED_TEXT;
        owned->priceText->color = ShopRules::GREEN;
    }
}

void BuyWeaponItemScript::HandleClick() {
    // Read from the store on every press, so coins gained or spent since the last one count.
    const int coins = SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE, 0);
    availablCash = coins;
    const int modelIndex = currentWeaponIndex;
    // Having exactly the price is enough, and a total of 0 passes even with no coins, which lets
    // an owned choice go on to save its configuration. A refusal returns before anything is marked
    // or charged.
    if (coins < totalPrice) {
        const MonetizationManager* ads = MonetizationManager::Current();
        // The offer depends on whether a rewarded ad is loaded at this moment; with no manager or
        // no loaded ad, the play-more object is shown instead.
        GameObject* offer = ads != nullptr && ads->rewardedIsLoaded ? notEnoughMoneyButton.Get()
                                                                    : notEnoughMoneyPlayMore.Get();
        if (offer != nullptr) offer->SetActive(true);
        PlayButtonFx(buttonClickFx, buttonFxVol);
        return;
    }
    MarkOwned(currentWeaponItem);
    MarkOwned(currentSkinItem);
    MarkOwned(currentExtraItem);
    // With 500 coins and a total of 450, 50 are left and stored. A total of 0 skips the charge and
    // leaves the coin count untouched.
    if (totalPrice > 0) {
        availablCash -= totalPrice;  // the price is paid before the total is cleared
        totalPrice = 0;
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, availablCash);
        SecurePrefs::Save();
    }
    if (ShopRules::SellsSkinsAndExtras(modelIndex)) {
        const auto* inventory =
            weaponInventory ? weaponInventory->GetComponent<WeaponSetInventory>() : nullptr;
        // The index is checked against the preview list before use. Without a model or its
        // configuration only a warning is logged: the items stay owned and the charge stands.
        GameObject* model = inventory != nullptr && modelIndex >= 0 &&
                                    modelIndex < static_cast<int>(inventory->weaponShopItems.size())
                                ? inventory->weaponShopItems[static_cast<size_t>(modelIndex)].Get()
                                : nullptr;
        auto* configuration = model != nullptr ? model->GetComponent<ConfigureWeaponScript>() : nullptr;
        if (configuration != nullptr) {
            configuration->SaveWeaponConfiguration();
        } else {
            Debug::LogWarning("BuyWeaponItemScript: no preview model " + std::to_string(modelIndex) +
                              "; its configuration is not saved.");
        }
    }
    ShowAllOwned();
    PlayButtonFx(buttonClickFx, buttonFxVol);
}

void BuyWeaponItemScript::ShowAllOwned() {
    GameObject* panel = weaponItem.Get();
    if (panel == nullptr) return;
    if (auto* cash = panel->GetComponentInChildren<AvailableCash>(true)) cash->SetCash(availablCash);
    if (weaponStatus) {
        weaponStatus->SetWeaponPrice(0);
        weaponStatus->SetStatusText(true);
    }
    if (skinStatus) {
        skinStatus->SetSkinPrice(0);
        skinStatus->SetStatusText(true);
    }
    if (extraStatus) {
        extraStatus->SetExtraPrice(0);
        extraStatus->SetStatusText(true);
    }
    // The three parts are set to 0 before the total is refreshed, so the panel's total is worked
    // out from the cleared prices.
    if (auto* total = panel->GetComponentInChildren<TotalPrice>(true)) {
        total->SetWeaponPrice(0);
        total->SetSkinPrice(0);
        total->SetExtraPrice(0);
        total->SetTotalPrice();
    }
    // Comes last because it adds up the status objects' prices: cleared above, they give 0, so
    // another press on the same choice charges nothing.
    SetBuyStatus();
}
