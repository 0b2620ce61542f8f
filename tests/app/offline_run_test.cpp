/*
 * Plays offline levels through RunOffline and checks the printed walk from the menu into a level
 * and out again, the exit code, and the XP and coins left in the store. Play builds the options
 * and returns code and text; ExpectInOrder checks the sequence of events, while Lines and Has pick
 * out single values. One full level is played lazily by FullLevel and reused, because several
 * tests read the same run. The remaining tests cover the shooting ranges, a level cut short and
 * unknown level names.
 */
#include "app/offline_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/score_manager.h"
#include "tests/app/run_output.h"

namespace {

struct OfflineResult {
    int code = 0;
    std::string text;
};

// A test that needs a complete level leaves the seconds at their default; one that wants a run to
// stop early passes a smaller number.
OfflineResult Play(const std::string& level, unsigned seed,
                   double seconds = OfflineRunOptions::DEFAULT_SECONDS,
                   const std::filesystem::path& profile = {}) {
    std::ostringstream out;
    OfflineRunOptions options;
    options.level = level;
    options.seed = seed;
    options.seconds = seconds;
    options.profileDir = profile;
    const int code = RunOffline(options, out);
    return {code, out.str()};
}

using run_output::Has;
using run_output::Lines;

// Each line appears, in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    // The position moves past each match, so a part listed twice needs two occurrences: the
    // "scene: MenuScene" after the finish cannot be met by the one at the start.
    size_t at = 0;
    for (const std::string& part : parts) {
        const size_t found = text.find(part, at);
        // The assertion leaves only this helper. The calling test goes on with its own checks
        // after a failure here.
        ASSERT_NE(found, std::string::npos) << "\"" << part << "\" (in order)\n" << text;
        at = found + part.size();
    }
}

// A full level, played once and shared by the tests that read it.
const OfflineResult& FullLevel() {
    // The static is filled on the first call, whichever test makes it, so the tests can run alone
    // or in any order. They must only read it.
    static const OfflineResult result = Play("SPMap1U", 1);
    return result;
}

}  // namespace

TEST(OfflineRun, PlaysTheLevelTo50FromTheMenuAndBack) {
    const OfflineResult& run = FullLevel();
    const std::string& text = run.text;
    // Everything below parses lines of a finished level, so a failed run ends the test here.
    ASSERT_EQ(run.code, 0) << text;
    ExpectInOrder(
        text,
        {"scene: MenuScene", "press: [SinglePlayer]", "scene: SingleModeMenu", "press: [Desert Outpost]",
         "scene: SPMap1U", "team scores: ours 0, enemy 0", "an enemy soldier falls (kills 1)",
         "team scores: ours 1, enemy 0", "XP: 100 XP", "helicopter: you are in", "helicopter: you get out",
         "an enemy soldier falls (kills 50)",
         // The finished level's scores are stored as zeros, and the labels follow at once.
         "team scores: ours 0, enemy 0", "finish screen: Your team won !!! You received 2000 XP and 500 C",
         "scene: MenuScene", "offline run: finished: Your team won", "stored: XP "});
    EXPECT_EQ(Lines(text, "an enemy soldier falls").size(), 50u) << text;
    // The award reaches the labels with the finish: the 50th kill's 100 XP and the win's 2000 XP, and the
    // win's 500 coins (with the bonus of a rank it may reach).
    const size_t lastKill = text.find("(kills 50)");
    // Must hold before the text is cut: substr with npos would keep the whole run, and the values
    // "before" would already include the award.
    ASSERT_NE(lastKill, std::string::npos);
    const std::string before = text.substr(0, lastKill);
    // The last XP label before the 50th kill is the starting value. substr(4) drops "XP: " and
    // stoi stops at the space, so "XP: 4900 XP" gives 4900, and the last label of the run would
    // then have to be 7000.
    const int xpBefore = std::stoi(Lines(before, "XP: ").back().substr(4));
    // The prefix "coins: " has seven characters, hence the 7.
    const int coinsBefore = std::stoi(Lines(before, "coins: ").back().substr(7));
    EXPECT_EQ(std::stoi(Lines(text, "XP: ").back().substr(4)), xpBefore + 100 + 2000) << text;
    EXPECT_GE(std::stoi(Lines(text, "coins: ").back().substr(7)), coinsBefore + 500) << text;
    EXPECT_FALSE(Lines(text, "coin pickup taken: +").empty()) << text;
    EXPECT_FALSE(Lines(text, "a reward crate breaks").empty()) << text;
    EXPECT_FALSE(Has(text, "press never made")) << text;
    EXPECT_FALSE(Has(text, "errors logged")) << text;
}

TEST(OfflineRun, TheSameSeedPrintsTheSameRunAndAnotherSeedAnotherOne) {
    const OfflineResult& first = FullLevel();
    // This level is played in the same process as the shared one, so anything carried over from
    // one run to the next that reached the text would fail here too.
    EXPECT_EQ(Play("SPMap1U", 1).text, first.text);
    EXPECT_NE(Play("SPMap1U", 2).text, first.text);
}

TEST(OfflineRun, TheStoredXpAndCoinsAreWhatTheLevelLastShowed) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "zelmo-offline-run";
    // XP and coins left by an interrupted earlier run would be added to this one's, so the
    // directory goes first. remove_all does not fail when it is not there.
    std::filesystem::remove_all(profile);
    const OfflineResult run = Play("SPMap1U", 1, OfflineRunOptions::DEFAULT_SECONDS, profile);
    ASSERT_EQ(run.code, 0) << run.text;
    const std::vector<std::string> xp = Lines(run.text, "XP: ");
    const std::vector<std::string> coins = Lines(run.text, "coins: ");
    // Both lists are read with back() below, which is undefined on an empty vector.
    ASSERT_FALSE(xp.empty());
    ASSERT_FALSE(coins.empty());

    {
        // The stored values are read while this object lives, and the block ends its life before
        // the directory is removed.
        const run_output::StoredProfile stored(profile);
        const int storedXp = SecurePrefs::GetInt(ScoreManager::HIGH_SCORE_KEY);
        const int storedCoins = SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE);
        // The award is in both: the win's 2000 XP and 500 coins on top of the kills' and pickups'.
        EXPECT_GE(storedXp, 50 * 100 + 2000);
        // A lower bound only, since pickups and a rank's bonus add an amount that this test does
        // not fix.
        EXPECT_GE(storedCoins, 500);
        // The last labels of the level, and the menu's after it, show what was stored.
        EXPECT_EQ(xp.back(), "XP: " + std::to_string(storedXp) + " XP");
        EXPECT_EQ(coins.back(), "coins: " + std::to_string(storedCoins) + " C");
        EXPECT_TRUE(Has(run.text,
                        "stored: XP " + std::to_string(storedXp) + ", coins " + std::to_string(storedCoins)))
            << run.text;
    }
    std::filesystem::remove_all(profile);
}

TEST(OfflineRun, ARangeLevelIsReachedThroughItsChooserAndLeftForItOnceEveryTargetWentDown) {
    const OfflineResult run = Play("ShootingRange1", 1);
    ASSERT_EQ(run.code, 0) << run.text;
    ExpectInOrder(
        run.text,
        {"press: [SinglePlayer]", "scene: SingleModeMenu", "press: [Shooting range]",
         "scene: ChooseSceneShootingRange", "press: [Range 1]", "scene: ShootingRange1",
         "press: RangeBackButton (every target went down and the crates are broken: back to the chooser)",
         "scene: ChooseSceneShootingRange", "offline run: range done"});
    // The order in which the two targets fall is left open, so they are checked apart from the
    // sequence above.
    for (const char* target : {"RangeTarget1", "RangeTarget2"})
        EXPECT_TRUE(Has(run.text, std::string("a sliding target goes down: ") + target)) << run.text;
    EXPECT_EQ(Lines(run.text, "a reward crate breaks").size(), 2u) << run.text;
    EXPECT_FALSE(Has(run.text, "range Range 1 is locked")) << run.text;
    EXPECT_FALSE(Has(run.text, "errors logged")) << run.text;
}

// The press on the locked range is made and printed, but no scene follows it. The run then has to
// end with 1 instead of counting the press as a success.
TEST(OfflineRun, ALockedRangeLevelIsNeverReached) {
    const OfflineResult run = Play("ShootingRange2", 1, 20.0);
    EXPECT_EQ(run.code, 1);
    ExpectInOrder(run.text, {"range Range 2 is locked: its button opens nothing", "press: [Range 2]",
                             "offline run: the level was never reached"});
    EXPECT_FALSE(Has(run.text, "scene: ShootingRange2")) << run.text;
}

TEST(OfflineRun, ALevelThatDoesNotFinishInTimeExitsNonZero) {
    // Forty seconds are enough to enter the level but not to finish it, and the same number must
    // come back in the message.
    const OfflineResult run = Play("SPMap1U", 1, 40.0);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Has(run.text, "scene: SPMap1U")) << "it got into the level\n" << run.text;
    EXPECT_TRUE(Has(run.text, "offline run: the level did not finish within 40 s")) << run.text;
    EXPECT_FALSE(Has(run.text, "finish screen:")) << run.text;
    // The kills' XP since the last store is lost with the level cut short, as the game would lose it.
    EXPECT_TRUE(Has(run.text, "which is not what was stored: the level was cut short")) << run.text;
}

TEST(OfflineRun, ALevelNameItDoesNotKnowIsRefused) {
    // Names are matched exactly: the list has a number past the last level, a level in lower case,
    // a multiplayer map and the menu's own scene.
    for (const char* name : {"", "SPMap6U", "spmap1u", "MPMap1", "MenuScene"}) {
        const OfflineResult run = Play(name, 1);
        EXPECT_EQ(run.code, 1) << name;
        EXPECT_TRUE(Has(run.text, "there is no offline level \"" + std::string(name) +
                                      "\"; the levels are SPMap1U, SPMap2U, SPMap3U, SPMap4U, SPMap5U"))
            << run.text;
        // The refusal has to come before any scene is loaded, so not even the menu may be printed.
        EXPECT_FALSE(Has(run.text, "scene:")) << "nothing starts\n" << run.text;
    }
}
