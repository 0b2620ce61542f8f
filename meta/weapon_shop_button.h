#pragma once
// One row of a shop list. A click on a weapon row selects the weapon: its model comes to the front, dressed
// as stored, with its own skin and extra lists, and the detail panel shows its name, bars, price and the
// player's coins; the weapon's first skin and extra come with it. A click on a skin or extra row previews
// it on the model and adds its price to the total.

#include "meta/shop_item.h"
#include "meta/shop_scroll_list.h"
#include "platform/core/subscription.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class BuyWeaponItemScript;
class WeaponSetInventory;

class WeaponShopButton : public Behaviour {
public:
    Ref<Button> buttonComponent;  // the template's parts
    Ref<Text> nameLabel;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
    Ref<Text> priceText;
    float fireRate = 0.1f;
    float damage = 0.2f;
    float accuracy = 0.3f;
    int price = 0;
    ButtonType buttonType = ButtonType::WEAPON_BUTTON;
    ShopItemRef item;
    Ref<ShopScrollList> shopScrollList;
    int buttonPosition = 0;  // the item's place in its list
    int availableCash = 0;   // the coins at the last click
    Ref<AudioSource> aSource;
    Ref<AudioClip> buttonClickFx;  // editor values
    float buttonFxVol = 1.0f;
    bool soundOn = true;

    void Setup(ShopScrollList& list, int position, ButtonType type);
    void Start() override;
    void HandleClick();
    void PlayButtonFx(const Ref<AudioClip>& clip, float volume);

private:
    void SelectWeapon(const Item& shown, WeaponSetInventory& inventory, GameObject& panel,
                      BuyWeaponItemScript& buy);
    // A skin or extra row; nothing for a model without skins and extras to sell.
    void PreviewSkinOrExtra(const Item& shown, WeaponSetInventory& inventory, GameObject& panel,
                            BuyWeaponItemScript& buy);
    Subscription click;
};
