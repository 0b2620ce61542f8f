// The shop run the README shows: a daily reward claimed on the run's own network time, a weapon bought,
// an outfit part changed and switched off, and a wheel spin through the rewarded video; the profile the run
// leaves holds what it printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/main_job.h"
#include "platform/device/device.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_store.h"
#include "tests/app/run_output.h"

namespace {
using run_output::Has;

// The prize the wheel printed: "wheel: your reward <key>".
std::string WonPrize(const std::string& out) {
    const std::string mark = "wheel: your reward ";
    const size_t at = out.find(mark);
    if (at == std::string::npos) return "";
    const size_t from = at + mark.size();
    return out.substr(from, out.find('\n', from) - from);
}
}  // namespace

TEST(ShopRun, BuysAWeaponChangesTheOutfitSpinsTheWheelAndKeepsWhatItPrinted) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "zelmo-shop-run";
    std::filesystem::remove_all(profile);
    MainJobOptions options;
    options.profileDir = profile;
    options.acceptTerms = true;
    options.coins = 1000;
    options.ownTimeServer = true;
    options.seconds = 30.0;
    options.player.presses = {"Claim", "OK", "Shop", "Assault Rifle", "UPGRADE & SAVE", "Back", "Outfit",
                              "Pilot", "ON", "Back", "Shop",          "Free spin",      "SPIN", "OK"};
    std::ostringstream printed;
    ASSERT_EQ(RunMainJob(options, printed), 0);
    const std::string out = printed.str();
    for (const char* line : {"daily reward: Recieved 50 Coins!", "coins: 1050 C",
                             "weapon Assault Rifle: 900 C", "buy button: UPGRADE & SAVE, yellow",
                             "weapon Assault Rifle: Equiped", "coins: 150 C", "buy button: SAVE, green",
                             "HelmetKey 2 Pilot: 300, chosen", "GooglKey switch: OFF", "wheel: spinning"}) {
        EXPECT_TRUE(Has(out, line)) << line << "\n" << out;
    }
    EXPECT_FALSE(Has(out, "press never made")) << out;
    EXPECT_FALSE(Has(out, "errors logged")) << out;
    const std::string prize = WonPrize(out);
    ASSERT_FALSE(prize.empty()) << out;

    const run_output::StoredProfile stored(profile);
    EXPECT_EQ(SecurePrefs::GetInt("CoinsScore"), 150);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3"), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3SkinItem0"), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Skin", -1), 0);
    EXPECT_EQ(SecurePrefs::GetInt("HelmetKey"), 2);
    EXPECT_EQ(SecurePrefs::GetInt("GooglKey"), 99);
    EXPECT_EQ(SecurePrefs::GetInt(prize), 1);
    EXPECT_EQ(SecurePrefs::GetInt("LastReward"), 1);
    std::filesystem::remove_all(profile);
}
