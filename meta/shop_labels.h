#pragma once
// The labels of the weapon shop's detail panel: the weapon, skin and extra prices with their owned status,
// the total, the player's coins, the weapon's name and its three performance bars. When they start they
// show the first item of the first shop list under their PlayerInfoMenu.

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

struct Item;

// A price with its status: owned shows an empty status in green, not owned "UPGRADE" in yellow.
class ItemPriceLabel : public Behaviour {
public:
    Ref<Text> priceText;
    Ref<Text> statusText;
    int price = 0;

    void Start() override;
    void SetStatusText(bool unlocked);
    bool Owned() const { return owned; }
    int Price() const { return price; }

protected:
    void ShowPrice(int coins);
    // Where the price is written: the price text, or the first text among the label's children.
    virtual Text* PriceTarget() const { return priceText.Get(); }

private:
    bool owned = false;
};

class WeaponPrice : public ItemPriceLabel {
public:
    void SetWeaponPrice(int coins) { ShowPrice(coins); }
    bool GetWeaponStatus() const { return Owned(); }
    int GetWeaponPrice() const { return Price(); }
};

class SkinPrice : public ItemPriceLabel {
public:
    void SetSkinPrice(int coins) { ShowPrice(coins); }
    bool GetSkinStatus() const { return Owned(); }
    int GetSkinPrice() const { return Price(); }

protected:
    Text* PriceTarget() const override;
};

class ExtraPrice : public ItemPriceLabel {
public:
    void SetExtraPrice(int coins) { ShowPrice(coins); }
    bool GetExtraStatus() const { return Owned(); }
    int GetExtraPrice() const { return Price(); }

protected:
    Text* PriceTarget() const override;
};

class TotalPrice : public Behaviour {
public:
    Ref<Text> priceText;
    int totalPrice = 0;
    int weaponPrice = 0;
    int skinPrice = 0;
    int extraPrice = 0;

    void SetWeaponPrice(int coins) { weaponPrice = coins; }
    void SetSkinPrice(int coins) { skinPrice = coins; }
    void SetExtraPrice(int coins) { extraPrice = coins; }
    void SetTotalPrice();  // sums the three parts and shows the sum
};

// The player's coins, read from the store when it starts.
class AvailableCash : public Behaviour {
public:
    int availableCash = 0;
    Ref<Text> cashText;

    void Start() override;
    void SetCash(int cash);
};

// Markers of the weapon's name text and of its three bars (a bar's size shows a 0 to 1 value).
class WeaponName : public Behaviour {
public:
    void Start() override;
};
class FireRateScroll : public Behaviour {
public:
    void Start() override;
};
class DamageScroll : public Behaviour {
public:
    void Start() override;
};
class AccuracyScroll : public Behaviour {
public:
    void Start() override;
};

namespace ShopPanel {
// The first item of the first shop list under the label's PlayerInfoMenu; null when there is none.
const Item* FirstItem(const Behaviour& label);
// Shows a value on the scroll bar beside the marker.
void ShowBar(Behaviour* marker, float value);
// Shows a text on the marker's text.
void ShowText(Behaviour* marker, const std::string& text);
}  // namespace ShopPanel
