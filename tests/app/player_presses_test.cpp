// The presses of the main job's player: any usable button or toggle of the screen by its label, in order,
// with a dialog on screen taking the presses while it is shown, and the presses never made reported.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/main_job.h"

namespace {
// The check on the code does not stop the test, so the output still reaches the caller and its
// messages. Presses that were never made do not change the code: those runs must return 0 as well.
std::string RunJob(const MainJobOptions& options) {
    std::ostringstream out;
    EXPECT_EQ(RunMainJob(options, out), 0);
    return out.str();
}
// The terms are accepted and the consent question has its answer in advance, so the menus are
// reached without a press from the list. A test about the dialogs takes these two answers back.
MainJobOptions Pressing(std::deque<std::string> presses, double seconds) {
    MainJobOptions options;
    options.acceptTerms = true;
    options.player.personalisedAds = false;
    options.seconds = seconds;
    options.player.presses = std::move(presses);
    return options;
}
// Whether the lines appear in the output in this order.
::testing::AssertionResult InOrder(const std::string& out, const std::vector<std::string>& lines) {
    // Returns a result instead of asserting, so the failure names the first line that is missing
    // and the caller can add the whole output to it.
    size_t at = 0;
    for (const std::string& line : lines) {
        at = out.find(line, at);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "missing, or out of order: " << line;
        // Stepping past the match makes repeated lines count separately: each "press: [Back]" in a
        // list needs its own in the output.
        at += line.size();
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(PlayerPresses, DriveTheMenusByTheirLabels) {
    // "Back" stands here three times. A press has only a label, so each one goes to the button
    // that carries it on the screen shown at that moment.
    const std::string out = RunJob(Pressing(
        {"SinglePlayer", "Back", "Multiplayer", "Back", "Shop", "Back", "Achievements", "Leaderboard"},
        14.0));
    EXPECT_TRUE(InOrder(
        out, {"scene: MenuScene",
              "buttons: [SinglePlayer] [Multiplayer] [Shop] [Outfit] [Achievements] "
              "[Leaderboard] [X]",
              "press: [No, show less relevant ads]", "press: [SinglePlayer]", "scene: SingleModeMenu",
              "press: [Back]", "scene: MenuScene", "press: [Multiplayer]", "scene: MultiplayerModeMenu",
              "press: [Back]", "scene: MenuScene", "press: [Shop]", "scene: WeaponShopMenu", "press: [Back]",
              "scene: MenuScene", "press: [Achievements]", "game services: show achievements",
              "press: [Leaderboard]", "game services: show leaderboard"}))
        << out;
    EXPECT_EQ(out.find("press never made"), std::string::npos) << out;
    EXPECT_EQ(out.find("errors logged"), std::string::npos) << out;
}

// "Shop" is first in the queue while two dialogs without that label are open. It must not hold
// them up: they are answered automatically, and the press is made once the menu can take it.
TEST(PlayerPresses, AWaitingPressLeavesADialogWithoutItsLabelToTheAutoPress) {
    MainJobOptions options = Pressing({"Shop"}, 8.0);
    options.acceptTerms = false;
    // An empty optional means that no answer was given, whereas false is an answer. Here the
    // automatic press has to choose.
    options.player.personalisedAds.reset();
    const std::string out = RunJob(options);
    EXPECT_TRUE(InOrder(out, {"dialog: \"Sign in\"", "press: [Continue without signing in]",
                              "dialog: \"Your privacy matters\"", "press: [No, show less relevant ads]",
                              "press: [Shop]", "scene: WeaponShopMenu"}))
        << out;
}

TEST(PlayerPresses, PressesNeverMadeAreReportedWhenTheRunEnds) {
    struct Case {
        const char* what;
        bool autoPress;
        std::deque<std::string> presses;
        std::vector<std::string> report;
    };
    // In the first case "Shop" names a real button, but presses are made strictly in order, so it
    // waits behind the misspelt one until the run ends. The two reports therefore have different
    // reasons.
    const Case cases[] = {
        {"a label that no screen shows",
         true,
         {"Shopp", "Shop"},
         {"press never made: [Shopp]: no usable button or toggle with that label was on screen",
          "press never made: [Shop]: it waited behind [Shopp]"}},
        // The consent dialog stays, as nothing answers it: the menu's buttons under it are not pressed.
        {"a menu button under a dialog",
         false,
         {"Shop"},
         {"press never made: [Shop]: no usable button or toggle with that label was on screen"}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to every failure in this pass of the loop.
        SCOPED_TRACE(c.what);
        MainJobOptions options = Pressing(c.presses, 6.0);
        // No consent answer is given in either case, so the dialog closes only where autoPress is
        // on.
        options.player.personalisedAds.reset();
        options.player.autoPress = c.autoPress;
        const std::string out = RunJob(options);
        EXPECT_TRUE(InOrder(out, c.report)) << out;
        // Both queues hold "Shop", so this scene would appear if a press had jumped the queue or
        // reached through the dialog.
        EXPECT_EQ(out.find("scene: WeaponShopMenu"), std::string::npos) << out;
    }
}
