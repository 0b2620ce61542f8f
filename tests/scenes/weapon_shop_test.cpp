// The weapon shop on the game's own scene: its rows, the detail panel's prices and button, purchases paid
// from the stored coins, the not-enough-coins panels, and the models without skins and extras.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "meta/buy_weapon_item_script.h"
#include "meta/configure_weapon_script.h"
#include "meta/monetization_manager.h"
#include "meta/shop_labels.h"
#include "meta/shop_scroll_list.h"
#include "meta/weapon_set_inventory.h"
#include "meta/weapon_shop_button.h"
#include "platform/store/preference_store.h"
#include "platform/store/secure_prefs.h"
#include "scenes/weapon_shop_scene.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Opens the weapon shop on a new device and checks prices, purchases and stored configurations
// through the same rows and buttons a player uses. OpenShop does the whole trip from boot to shop
// and fetches the scene's main components, so each test calls it first. A row click updates the
// total and the previewed model; the buy button then pays from the coins preference and writes the
// ownership and configuration keys. Models, skins and extras are counted from zero, while the
// weapon keys count from one: model 2 is stored as "Weapon3".
constexpr const char* COINS = ConstanteMoje::COIN_SCORE;

// A device of the game with the terms accepted, in the shop; `coins` (when not negative) stored first.
class WeaponShopTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test. The old scope is dropped before the device it refers
    // to, and the component pointers are fetched again because the previous ones died with their
    // scene.
    void OpenShop(int coins = -1) {
        scope.reset();
        device.reset();
        device = std::make_unique<Device>(GameDeviceSettings("shop"));
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        // With the default of -1 the coins key is not written at all, which differs from storing 0
        // for tests that check whether the key exists.
        if (coins >= 0) SecurePrefs::SetInt(COINS, coins);
        SecurePrefs::Save();
        device->Boot();
        ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
        GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
        ASSERT_TRUE(RunUntilScene(*device, SceneNames::WEAPON_SHOP_MENU));
        device->Step();
        inventory = World::Current().FindObjectOfType<WeaponSetInventory>();
        buy = World::Current().FindObjectOfType<BuyWeaponItemScript>();
        total = World::Current().FindObjectOfType<TotalPrice>();
        ASSERT_NE(inventory, nullptr);
        ASSERT_NE(buy, nullptr);
        ASSERT_NE(total, nullptr);
    }

    static ShopScrollList& ListOf(GameObject& object) { return *object.GetComponent<ShopScrollList>(); }
    static const std::vector<Ref<WeaponShopButton>>& Weapons() {
        return ListOf(*GameObject::Find("WeaponList")).Rows();
    }
    // Clicks a row; a skin or extra list is shown (and its rows built) by its weapon's row first.
    void ClickWeapon(int model) {
        ASSERT_TRUE(Weapons()[static_cast<size_t>(model)]->buttonComponent->Click());
        device->Step();
    }
    void ClickSkin(int model, int skin) {
        ASSERT_TRUE(ListOf(*inventory->weaponShopSkinLists[model]).Rows()[skin]->buttonComponent->Click());
    }
    void ClickExtra(int model, int extra) {
        ASSERT_TRUE(ListOf(*inventory->weaponShopExtraLists[model]).Rows()[extra]->buttonComponent->Click());
    }
    void Buy() { ASSERT_TRUE(buy->buttonComponent->Click()); }
    std::string ButtonText() const { return buy->buttonWithGlint->GetComponentInChildren<Text>()->text; }
    Color ButtonColor() const { return buy->buttonWithGlint->GetComponent<Image>()->color; }
    ConfigureWeaponScript& Model(int model) const {
        return *inventory->weaponShopItems[model]->GetComponent<ConfigureWeaponScript>();
    }
    // True when nothing written to the preferences is still waiting to be saved.
    static bool Saved() { return !DevicePiece<PreferenceStore>()->HasPendingChanges(); }
    static int PriceOf(int model) { return Weapons()[static_cast<size_t>(model)]->price; }

    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    WeaponSetInventory* inventory = nullptr;
    BuyWeaponItemScript* buy = nullptr;
    TotalPrice* total = nullptr;

    ~WeaponShopTest() override {
        scope.reset();
        device.reset();
    }
};

}  // namespace

TEST_F(WeaponShopTest, AFreshProfileShowsTheFirstAndEighthWeaponsEquipedAndTheOthersWithTheirPrices) {
    OpenShop();
    ASSERT_EQ(Weapons().size(), static_cast<size_t>(weapon_shop_scene::WEAPON_COUNT));
    for (int i = 0; i < weapon_shop_scene::WEAPON_COUNT; ++i) {
        SCOPED_TRACE(i);
        const WeaponShopButton& row = *Weapons()[static_cast<size_t>(i)];
        // Index 7 is the eighth weapon, the second one owned from the start.
        const bool free = i == 0 || i == 7;
        // An unowned row shows its price with the coin sign, so a price of 300 reads "300 C".
        EXPECT_EQ(row.priceText->text, free ? "Equiped" : std::to_string(row.price) + " C");
        EXPECT_EQ(row.priceText->color == ShopRules::GREEN, free);
        EXPECT_EQ(row.lockImage->GetGameObject().ActiveSelf(), !free);
    }
    EXPECT_EQ(World::Current().FindObjectOfType<WeaponName>()->GetComponent<Text>()->text, "Pistol")
        << "the panel starts with the first weapon";
}

TEST_F(WeaponShopTest, AnOwnedWeaponCostsNothingAndOffersSaveAndAnUnownedOneItsPrice) {
    OpenShop();
    ClickWeapon(7);
    EXPECT_EQ(total->totalPrice, 0);
    EXPECT_EQ(buy->totalPrice, 0);
    EXPECT_EQ(ButtonText(), "SAVE");
    EXPECT_EQ(ButtonColor(), ShopRules::GREEN);
    EXPECT_EQ(total->priceText->text, "0 C");

    ClickWeapon(2);
    EXPECT_EQ(total->totalPrice, PriceOf(2));
    EXPECT_EQ(total->priceText->text, std::to_string(PriceOf(2)) + " C");
    EXPECT_EQ(ButtonText(), "UPGRADE & SAVE");
    EXPECT_EQ(ButtonColor(), ShopRules::YELLOW);
    const WeaponPrice* label = World::Current().FindObjectOfType<WeaponPrice>();
    EXPECT_EQ(label->statusText->text, "UPGRADE");
    EXPECT_TRUE(inventory->weaponShopItems[2]->ActiveSelf());
    EXPECT_FALSE(inventory->weaponShopItems[7]->ActiveSelf());
    EXPECT_TRUE(inventory->weaponShopSkinLists[2]->ActiveSelf());

    ClickSkin(2, 1);
    // Taken from the list's own item data, so the expected sum follows the shop's prices when they
    // are changed.
    const int skinPrice = ListOf(*inventory->weaponShopSkinLists[2]).itemList[1].price;
    EXPECT_EQ(total->totalPrice, PriceOf(2) + skinPrice) << "a previewed skin adds its price";
    EXPECT_EQ(Model(2).skinNumber, 1);
}

TEST_F(WeaponShopTest, CoinsEqualToTheTotalBuyTheWeaponWithItsFirstSkinAndExtraAndSaveItsConfiguration) {
    OpenShop(0);
    const int price = PriceOf(2);
    // The price is read from the row, and 250 is added for skin 1. The balance then reaches
    // exactly 0 only if the skin costs 250: at 200, 50 coins would remain.
    SecurePrefs::SetInt(COINS, price + 250);
    ClickWeapon(2);
    ClickSkin(2, 1);
    Buy();
    EXPECT_EQ(SecurePrefs::GetInt(COINS), 0) << "the whole total is paid";
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3"), 1);
    // Two kinds of key: "Weapon3SkinItem1" records that skin 1 is owned, while "Weapon3Skin" holds
    // the number of the skin chosen.
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3SkinItem1"), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3ExtraItem0"), 1) << "the first extra comes with the weapon";
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Skin", -1), 1) << "the configuration is stored";
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Weapons()[2]->priceText->text, "Equiped");
    EXPECT_FALSE(Weapons()[2]->lockImage->GetGameObject().ActiveSelf());
    EXPECT_EQ(ButtonText(), "SAVE");
    EXPECT_EQ(World::Current().FindObjectOfType<AvailableCash>()->cashText->text, "0 C");

    // Selecting the row again recomputes the total, which must now see the weapon as owned.
    ClickWeapon(2);
    EXPECT_EQ(total->totalPrice, 0) << "owned now";
}

TEST_F(WeaponShopTest, OneCoinShortOpensTheOfferThatFitsAndChangesNoKey) {
    struct Case {
        bool videoLoaded;
        const char* shown;
        const char* hidden;
    };
    // Both cases open a new shop, so keys and panels of the first cannot affect the second. A
    // loaded video must bring up one panel, a missing one the other.
    for (const Case c : {Case{true, "NotEnoughMoney", "NotEnoughMoneyPlayMore"},
                         Case{false, "NotEnoughMoneyPlayMore", "NotEnoughMoney"}}) {
        SCOPED_TRACE(c.shown);
        OpenShop(0);
        // The highest balance that must still be refused: for a price of 1000 this stores 999.
        SecurePrefs::SetInt(COINS, PriceOf(2) - 1);
        // Saved here so that the Saved check at the end can fail only because of something written
        // by the clicks.
        SecurePrefs::Save();
        // Set after OpenShop, because the manager belongs to the device that OpenShop has just
        // created.
        MonetizationManager::Current()->rewardedIsLoaded = c.videoLoaded;
        // Counted after the preparation and before the clicks, so any key added by the refused
        // purchase changes the number.
        const size_t keys = DevicePiece<PreferenceStore>()->KeyCount();
        ClickWeapon(2);
        Buy();
        EXPECT_TRUE(buy->notEnoughMoneyButton->ActiveSelf() == c.videoLoaded);
        EXPECT_TRUE(GameObject::Find(c.shown));
        EXPECT_FALSE(GameObject::Find(c.hidden));
        EXPECT_EQ(SecurePrefs::GetInt(COINS), PriceOf(2) - 1);
        EXPECT_FALSE(SecurePrefs::HasKey("Weapon3"));
        EXPECT_FALSE(SecurePrefs::HasKey("Weapon3Skin"));
        EXPECT_EQ(DevicePiece<PreferenceStore>()->KeyCount(), keys);
        EXPECT_TRUE(Saved());
    }
}

TEST_F(WeaponShopTest, SavingAnOwnedWeaponWritesNoCoinsAndStoresTheConfigurationOfTheModelShown) {
    OpenShop();
    // Confirms the starting point: no coins key exists, so its absence after the purchase shows
    // that a total of 0 writes nothing.
    ASSERT_FALSE(SecurePrefs::HasKey(COINS));
    ClickWeapon(7);
    Buy();
    EXPECT_FALSE(SecurePrefs::HasKey(COINS));
    EXPECT_EQ(SecurePrefs::GetInt("Weapon8"), 1);
    EXPECT_TRUE(SecurePrefs::HasKey("Weapon8Skin")) << "the model the row shows";
    EXPECT_FALSE(SecurePrefs::HasKey("Weapon1Skin")) << "not the list's own model";
}

TEST_F(WeaponShopTest, ChoosingTheWeaponAgainDropsAnUnpaidPreview) {
    OpenShop(0);
    // Exactly the weapon's price. If the previewed skin or extra were still charged after the
    // second click, the coins would fall short and the purchase would be refused.
    SecurePrefs::SetInt(COINS, PriceOf(2));
    ClickWeapon(2);
    ClickSkin(2, 1);
    ClickExtra(2, 1);
    // Makes sure that the preview really took hold; without this the zeros checked later would
    // prove nothing.
    ASSERT_EQ(Model(2).skinNumber, 1);
    ASSERT_EQ(Model(2).silencerOn, 1);
    ClickWeapon(2);  // the prices go back to the weapon's alone
    EXPECT_EQ(Model(2).skinNumber, 0);
    EXPECT_EQ(Model(2).silencerOn, 0);
    Buy();
    // The default of -1 means the 0 was really stored: the weapon is saved with its first skin and
    // without the silencer.
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Skin", -1), 0);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Silencer", -1), 0);
    EXPECT_FALSE(SecurePrefs::HasKey("Weapon3SkinItem1"));
    EXPECT_EQ(SecurePrefs::GetInt(COINS), 0);
}

TEST_F(WeaponShopTest, TheModelsWithoutSkinsAndExtrasIgnoreTheirRowsAndSaveNoConfiguration) {
    // Zero-based, so the keys written are Weapon4, Weapon5, Weapon11, Weapon12 and Weapon13.
    for (int model : {3, 4, 10, 11, 12}) {
        SCOPED_TRACE(model);
        // More coins than needed, so an unchanged total comes from the ignored rows and not from a
        // refused purchase.
        OpenShop(100000);
        ClickWeapon(model);
        // Compared with its earlier value instead of 0, so the test does not depend on which skin
        // number these models start with.
        const int skinBefore = Model(model).skinNumber;
        ClickSkin(model, 1);
        ClickExtra(model, 1);
        EXPECT_EQ(total->totalPrice, PriceOf(model));
        EXPECT_EQ(Model(model).skinNumber, skinBefore);
        EXPECT_EQ(Model(model).silencerOn, 0);
        Buy();
        const std::string weapon = "Weapon" + std::to_string(model + 1);
        EXPECT_EQ(SecurePrefs::GetInt(weapon), 1);
        EXPECT_FALSE(SecurePrefs::HasKey(weapon + "Skin"));
        EXPECT_FALSE(SecurePrefs::HasKey(weapon + "SkinItem1"));
        // The weapon alone is paid for: at a price of 3000, 97000 coins must remain.
        EXPECT_EQ(SecurePrefs::GetInt(COINS), 100000 - PriceOf(model));
    }
}
