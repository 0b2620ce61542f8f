// The weapon shop's preview, the wheel of fortune reached through a rewarded video, and the daily reward
// claimed on a network time from a time server on loopback, on the game's own scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "meta/configure_weapon_script.h"
#include "meta/daily_rewards.h"
#include "meta/daily_rewards_window.h"
#include "meta/spin_wheel.h"
#include "meta/weapon_set_inventory.h"
#include "platform/engine/camera.h"
#include "platform/engine/mouse_pointer.h"
#include "platform/net/sntp_client.h"
#include "platform/store/secure_prefs.h"
#include "scenes/weapon_shop_scene.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "tests/platform/net/loopback_sntp_server.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Each test boots the game to the menu on a profile folder of its own, then walks through the
// shop, the wheel or the daily reward by clicking the buttons found by name. Boot can run more
// than once in a test: the device is replaced while the folder stays, so a second boot acts as a
// restart with the saved preferences. When a test needs the date, Boot also starts a loopback
// server that replies with this fixed time, which makes claims and waiting times repeatable.
// Progress is checked through stored preferences, window texts and the scene that follows.
constexpr uint32_t SECONDS_AT_2024_05_01_NOON = 3'923'553'600;  // NTP seconds of 2024-05-01T12:00:00Z

// A device of the game on a profile that outlives it, booted to the menu with the terms accepted, asking
// the loopback time server when one serves.
class RewardScenesTest : public ::testing::Test {
protected:
    void Boot(bool withTime) {
        // On a second boot the old scope has to end before the device it refers to is replaced.
        scope.reset();
        device = std::make_unique<Device>(GameDeviceSettings("rewards", profile));
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        SecurePrefs::Save();
        if (withTime) {
            server = std::make_unique<LoopbackSntpServer>();
            ASSERT_TRUE(server->IsOpen());
            // One reply is queued per boot, carrying the fixed noon time.
            server->Serve({{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0)}});
            // Attached before Boot, so that the game finds the loopback address and the server's
            // port when it first asks for the time.
            device->Attach(
                std::make_shared<SntpSettings>(SntpSettings{.host = "127.0.0.1", .port = server->Port()}));
        }
        device->Boot();
        ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
        if (server) server->Finish();
    }
    // Gives null when no object with that name is found. The tests use this to tell that a button
    // is not on offer.
    static Button* FindButton(const std::string& name) {
        Ref<GameObject> object = GameObject::Find(name);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    static DailyRewardsWindow* Window() { return DailyRewards::instance->GetComponent<DailyRewardsWindow>(); }

    std::filesystem::path profile =
        std::filesystem::temp_directory_path() /
        ("zelmo-rewards-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<LoopbackSntpServer> server;
    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;

    ~RewardScenesTest() override {
        scope.reset();
        device.reset();
        // The folder goes last, once the device that uses it has been destroyed.
        std::filesystem::remove_all(profile);
    }
};

}  // namespace

TEST_F(RewardScenesTest, TheShopShowsTheDefaultModelAtTheFrontAndADragTurnsIt) {
    Boot(false);
    // Skin keys count from one and shop keys from zero, so the model behind WeaponShopKey7 takes
    // its skin from Weapon8Skin.
    SecurePrefs::SetInt("Weapon8Skin", 1);
    SecurePrefs::Save();
    GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::WEAPON_SHOP_MENU));
    device->Step();
    auto* set = World::Current().FindObjectOfType<WeaponSetInventory>();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->weaponShopItems.size(), static_cast<size_t>(weapon_shop_scene::WEAPON_COUNT));
    GameObject& shown = *set->weaponShopItems[weapon_shop_scene::DEFAULT_MODEL];
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(SecurePrefs::GetInt("WeaponShopKey7"), 1);
    // The default of -1 shows that a 0 was really written for this weapon and that the key is not
    // just missing.
    EXPECT_EQ(SecurePrefs::GetInt("WeaponShopKey0", -1), 0);
    EXPECT_EQ(shown.GetComponent<ConfigureWeaponScript>()->skinNumber, 1) << "dressed from its stored skin";

    const Vector3 at = Camera::Main()->WorldToScreenPoint(shown.GetTransform().Position());
    MousePointer::current->PointerDown({at.x, at.y});
    // The press gets a frame of its own, so the movement that follows is measured from it as a
    // drag.
    device->Step();
    MousePointer::current->PointerMove({at.x + 10.0f, at.y});
    MousePointer::current->PointerUp({at.x + 10.0f, at.y});
    device->Step();
    // The angle of a rotation is twice the arccosine of w, and the absolute value is needed
    // because q and -q are the same rotation. A drag of 10 pixels turns the model 0.8727 degrees,
    // or 0.08727 per pixel.
    EXPECT_NEAR(glm::degrees(2.0f * std::acos(std::fabs(shown.GetTransform().localRotation.Value().w))),
                0.8727f, 1e-3f);
}

TEST_F(RewardScenesTest, TheRewardedVideoLeadsToTheWheelWhichUnlocksAPrizeAndReturnsToTheShop) {
    Boot(false);
    GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::WEAPON_SHOP_MENU));
    device->Step();
    Button* video = FindButton("WatchVideoForSpinButton");
    ASSERT_NE(video, nullptr) << "offered once the video has loaded";
    video->Click();
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::WOF));
    device->Step();
    auto* wheel = World::Current().FindObjectOfType<SpinWheel>();
    ASSERT_NE(wheel, nullptr);
    FindButton("SpinButton")->Click();
    ASSERT_TRUE(wheel->spinning);
    // The prize is already settled when the spin starts, so its key can be read here and checked
    // once the wheel has stopped.
    const std::string won = wheel->prize[static_cast<size_t>(wheel->itemNumber)];
    // Covers all the turns of this spin, whose number is random, and a little over a second for
    // the reward to appear.
    device->RunFor(wheel->randomTime * SpinWheel::SECONDS_PER_TURN + 1.1);
    EXPECT_EQ(SecurePrefs::GetInt(won), 1);
    EXPECT_TRUE(wheel->yourReward->ActiveSelf());
    FindButton("RewardOKButton")->Click();
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::WEAPON_SHOP_MENU));
}

TEST_F(RewardScenesTest, TheDailyRewardIsClaimedOnTheNetworkTimeAndARestartOffersNoSecondClaim) {
    Boot(true);
    device->Step();
    ASSERT_TRUE(DailyRewards::instance);
    EXPECT_TRUE(Window()->IsShown()) << "opens by itself with day 1 to claim";
    EXPECT_EQ(DailyRewards::instance->AvailableReward(), 1);
    FindButton("ClaimButton")->Click();
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 50);
    EXPECT_EQ(Window()->textReward->text, "Recieved 50 Coins!");
    // The stored moment is the server's noon and not the clock of the machine running the test.
    EXPECT_EQ(SecurePrefs::GetString(DailyRewards::LAST_REWARD_TIME), "2024-05-01T12:00:00.0000000Z");
    FindButton("CloseRewardButton")->Click();
    EXPECT_FALSE(Window()->IsShown());

    // Back to the menu keeps the one daily-reward object.
    DailyRewards* first = DailyRewards::instance.Get();
    GameManager::Instance->GoToNextScene(SceneNames::SINGLE_MODE_MENU);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::SINGLE_MODE_MENU));
    GameManager::Instance->GoToNextScene(SceneNames::MENU);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
    device->Step();
    // The same address and a count of one show that returning to the menu neither replaced the
    // object nor added a second.
    EXPECT_EQ(DailyRewards::instance.Get(), first);
    EXPECT_EQ(World::Current().FindObjectsOfType<DailyRewards>().size(), 1u);

    Boot(true);  // a restart: what was saved, and the same network time
    device->Step();
    EXPECT_EQ(DailyRewards::instance->AvailableReward(), 0);
    EXPECT_FALSE(Window()->IsShown());
    FindButton("DailyRewardButton")->Click();
    device->Step();
    EXPECT_TRUE(Window()->IsShown());
    // The server gives the same noon again, so nearly the full 24 hours remain. Only the first 15
    // characters are compared, which end with the hours, so minutes and seconds do not matter.
    EXPECT_EQ(Window()->textTimeDue->text.substr(0, 15), "Come back in 23");
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 50);
}

TEST_F(RewardScenesTest, TheLastDaysThousandOffersTheWheelThroughTheRewardedVideo) {
    // This first boot only opens the profile so that values can be stored in it. The second one
    // reads them as a returning player's.
    Boot(false);
    // Day 6 claimed 30 hours before the network time the next boot measures.
    SecurePrefs::SetString(DailyRewards::LAST_REWARD_TIME, "2024-04-30T06:00:00.0000000Z");
    SecurePrefs::SetInt(DailyRewards::LAST_REWARD, 6);
    SecurePrefs::Save();
    Boot(true);
    device->Step();
    // Thirty hours are enough for the next day's reward to be due and not so many that the series
    // starts again, so day 6 leads to day 7.
    ASSERT_EQ(DailyRewards::instance->AvailableReward(), 7);
    FindButton("ClaimButton")->Click();
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 1000);
    EXPECT_EQ(FindButton("CloseRewardButton"), nullptr) << "the wheel's button stands in for the close";
    FindButton("SpinTheWheelButton")->Click();
    EXPECT_FALSE(Window()->IsShown());
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::WOF));
}
