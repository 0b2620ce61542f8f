// The outfit screen on the game's own scene: a row click stores the part's row, switches the part on,
// saves and dresses the soldier tagged "Player"; the on/off switches store 99 and 1.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "meta/inventory_scroll_list.h"
#include "meta/on_off_inventory.h"
#include "platform/engine/renderer.h"
#include "platform/store/preference_store.h"
#include "platform/store/secure_prefs.h"
#include "scenes/outfit_screen.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/player_set_inventory.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Each test boots a fresh device to the menu, lets the test store its own preferences there, and
// then opens the outfit screen. From then on a test clicks list rows and switches and reads the
// outcome in three places: the stored preference, the switch's text, and the soldier's active
// parts and materials. The lookups go through OutfitCode, whose rule for a part gives the
// preference key that is also the tag of that part's list. Open has to succeed before any helper
// is used, because the helpers search the loaded scene.
class OutfitScreenTest : public ::testing::Test {
protected:
    // Boots to the menu with the terms accepted, stores what `before` stores, then opens the outfit screen.
    void Open(const std::function<void()>& before = {}) {
        // The scope is built on the device and has to exist before GameStore and SecurePrefs are
        // used below.
        device = std::make_unique<Device>(GameDeviceSettings("outfit"));
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        SecurePrefs::Save();
        device->Boot();
        ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
        // Runs after the boot but before the outfit scene loads, so the screen starts from these
        // values. A 99 stored here shows up as a switch that is already off.
        if (before) before();
        SecurePrefs::Save();
        GameManager::Instance->GoToNextScene(outfit_screen::SCENE);
        ASSERT_TRUE(RunUntilScene(*device, outfit_screen::SCENE));
        device->Step();
        soldier = GameObject::FindWithTag(ConstanteMoje::PLAYER_TAG)->GetComponent<PlayerSetInventory>();
        ASSERT_NE(soldier, nullptr);
    }
    static InventoryScrollList& List(OutfitPart part) {
        return *GameObject::FindWithTag(OutfitCode::Rule(part).key)->GetComponent<InventoryScrollList>();
    }
    // Gives null when the scene has no switch for the part, which is what the tests expect for
    // Uniform and Head. SwitchText has no such case and needs a part from SWITCHED.
    static OnOffInventory* Switch(OutfitPart part) {
        Ref<GameObject> object = GameObject::Find(std::string(OutfitCode::Name(part)) + " on/off");
        return object ? object->GetComponent<OnOffInventory>() : nullptr;
    }
    static std::string SwitchText(OutfitPart part) {
        return Switch(part)->GetComponentInChildren<Text>()->text;
    }
    static void ClickRow(OutfitPart part, int row) {
        ASSERT_TRUE(List(part).Rows()[static_cast<size_t>(row)]->buttonComponent->Click());
    }
    static bool Saved() { return !DevicePiece<PreferenceStore>()->HasPendingChanges(); }
    static std::string MaterialOf(const Ref<GameObject>& part) {
        return part->GetComponent<Renderer>()->GetMaterial()->GetName();
    }

    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    PlayerSetInventory* soldier = nullptr;

    ~OutfitScreenTest() override {
        // The scope refers to the device, so it has to go first.
        scope.reset();
        device.reset();
    }
};

constexpr OutfitPart SWITCHED[] = {OutfitPart::Goggles, OutfitPart::HelmetTop, OutfitPart::Mask,
                                   OutfitPart::Hood};

}  // namespace

TEST_F(OutfitScreenTest, ARowClickStoresTheRowSwitchesThePartOnSavesAndDressesAndCostsNothing) {
    Open([] {
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 123);
        SecurePrefs::SetInt("HelmetKey", 99);
    });
    EXPECT_EQ(SwitchText(OutfitPart::HelmetTop), "OFF") << "a stored 99 starts the switch off";
    EXPECT_TRUE(Switch(OutfitPart::HelmetTop)->off);
    EXPECT_EQ(SwitchText(OutfitPart::Goggles), "ON");
    EXPECT_FALSE(soldier->helmetTop->ActiveSelf());

    ClickRow(OutfitPart::HelmetTop, 0);
    // The default of -1 tells a stored row 0 apart from a key that was never written.
    EXPECT_EQ(SecurePrefs::GetInt("HelmetKey", -1), 0);
    EXPECT_EQ(SwitchText(OutfitPart::HelmetTop), "ON");
    EXPECT_FALSE(Switch(OutfitPart::HelmetTop)->off);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(soldier->helmetTop->ActiveSelf());
    EXPECT_EQ(MaterialOf(soldier->helmetTop), "OutfitHelmet0");
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 123);
    EXPECT_EQ(List(OutfitPart::HelmetTop).Rows()[1]->priceText->text, "200") << "shown, never paid";
}

TEST_F(OutfitScreenTest, UniformAndHeadRowsNeverTouchASwitch) {
    Open([] {
        for (OutfitPart part : SWITCHED) SecurePrefs::SetInt(OutfitCode::Rule(part).key, 99);
    });
    ClickRow(OutfitPart::Uniform, 2);
    ClickRow(OutfitPart::Head, 3);
    EXPECT_EQ(SecurePrefs::GetInt("UniformKey"), 2);
    EXPECT_EQ(SecurePrefs::GetInt("HeadKey"), 3);
    // The material's name ends in the chosen row, so row 2 gives OutfitBody2 and row 3 gives
    // OutfitHead3.
    EXPECT_EQ(MaterialOf(soldier->body), "OutfitBody2");
    EXPECT_EQ(MaterialOf(soldier->head), "OutfitHead3");
    for (OutfitPart part : SWITCHED) {
        SCOPED_TRACE(OutfitCode::Name(part));
        EXPECT_EQ(SwitchText(part), "OFF");
        EXPECT_EQ(SecurePrefs::GetInt(OutfitCode::Rule(part).key), 99);
    }
    EXPECT_EQ(Switch(OutfitPart::Uniform), nullptr);
    EXPECT_EQ(Switch(OutfitPart::Head), nullptr);
}

TEST_F(OutfitScreenTest, SwitchingAPartOffAndOnAgainStoresRowOne) {
    Open();
    // MaskKey goes from 3 to 99 when switched off and to 1 when switched on again. Starting from
    // row 3 makes a restored choice distinguishable from the fixed row 1.
    ClickRow(OutfitPart::Mask, 3);
    ASSERT_TRUE(Switch(OutfitPart::Mask)->buttonComponent->Click());
    EXPECT_EQ(SecurePrefs::GetInt("MaskKey"), 99);
    EXPECT_EQ(SwitchText(OutfitPart::Mask), "OFF");
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(soldier->helmetBottom->ActiveSelf());
    ASSERT_TRUE(Switch(OutfitPart::Mask)->buttonComponent->Click());
    EXPECT_EQ(SecurePrefs::GetInt("MaskKey"), 1) << "not the row chosen before";
    EXPECT_EQ(SwitchText(OutfitPart::Mask), "ON");
    EXPECT_TRUE(soldier->helmetBottom->ActiveSelf());
    EXPECT_EQ(MaterialOf(soldier->helmetBottom), "OutfitHelmet1");
}
