#pragma once
// The buy button of the shop's detail panel. It pays the total of the selected weapon, skin and extra from
// the stored coins, marks the three owned and stores the weapon's configuration; owned items cost nothing,
// so with a total of 0 it only saves. Short of coins it buys nothing and opens the rewarded-video offer
// when a video is loaded, or else the panel that asks the player to play more.

#include "meta/shop_scroll_list.h"
#include "platform/core/subscription.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class WeaponPrice;
class SkinPrice;
class ExtraPrice;

class BuyWeaponItemScript : public Behaviour {
public:
    static constexpr const char* PANEL_TAG = "WeaponItem";  // the detail panel
    static constexpr const char* SAVE_TEXT = "SAVE";
    static constexpr const char* BUY_TEXT = "UPGRADE & SAVE";

    Ref<GameObject> buttonWithGlint;  // its image colour and child text show the state
    Ref<Button> buttonComponent;
    ShopItemRef currentWeaponItem, currentSkinItem, currentExtraItem;  // none: index -1
    int currentWeaponIndex = 0;  // the model whose configuration a purchase saves
    int totalPrice = 0;
    int availablCash = 0;
    Ref<WeaponPrice> weaponStatus;
    Ref<SkinPrice> skinStatus;
    Ref<ExtraPrice> extraStatus;
    Ref<GameObject> notEnoughMoneyButton;    // the rewarded-video offer
    Ref<GameObject> notEnoughMoneyPlayMore;  // asks the player to play more
    Ref<GameObject> weaponItem;              // found by tag when it starts
    Ref<GameObject> weaponInventory;
    Ref<AudioSource> aSource;
    Ref<AudioClip> buttonClickFx;  // editor values
    float buttonFxVol = 1.0f;
    bool soundOn = true;

    void Start() override;
    void HandleClick();
    void SetBuyStatus();
    void EnableButton(bool isEnabled);
    void PlayButtonFx(const Ref<AudioClip>& clip, float volume);

private:
    void MarkOwned(const ShopItemRef& ref);
    void ShowAllOwned();
    Subscription click;
};
