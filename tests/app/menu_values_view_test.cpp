/*
 * Runs the main job once with a scripted list of presses and checks that the values of the
 * settings, ranks and map screens are printed in the order in which the presses reach them.
 */
#include "app/menu_values_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/main_job.h"

// The walk the README shows: the options, the ladder and the map chooser, each printing what it shows.
TEST(MenuValuesView, TheSettingsRunWalksTheOptionsTheLadderAndTheMapChooser) {
    MainJobOptions options;
    options.acceptTerms = true;
    options.gyroscope = true;
    // The nine presses below have to fit into these 16 seconds; one left over would show up as
    // "press never made".
    options.seconds = 16.0;
    // The presses are made in this order, and each label must be on the screen that the one before
    // it opened. "Back" is therefore listed after the settings and again after the ranks.
    options.player.presses = {"Settings", "Sound off", "Music off",    "Gyroscope", "Back",
                              "Ranks",    "Back",      "SinglePlayer", "Harbour"};
    std::ostringstream out;
    // A failed run stops the test here, as the search below would only report its first missing
    // line.
    ASSERT_EQ(RunMainJob(options, out), 0);
    const std::string text = out.str();
    size_t at = 0;
    // In order: the options as a fresh install shows them, each press's change, then the ladder and maps.
    for (const char* line : {"sound: not set, volume 0.30",
                             "music: not set, volume 0.30",
                             "gyroscope: Gyroscope is OFF",
                             "look sensitivity: 0.40",
                             "look sensitivity zoomed: 0.20",
                             "nickname: player",
                             "press: [Sound off]",
                             "sound: off, volume 0.30",
                             "press: [Music off]",
                             "music: off, volume 0.30",
                             "music: off",
                             "press: [Gyroscope]",
                             "gyroscope: Gyroscope is ON",
                             "press: [Back]",
                             "rank: Recruit",
                             "coins: 0 C",
                             "XP: 0 XP",
                             "press: [Ranks]",
                             "rank Recruit: 0%",
                             "rank Shooter 3rd class: 0%, locked",
                             "scene: SingleModeMenu",
                             "map Desert Outpost -> SPMap1U, playable",
                             "map Harbour -> SPMap2U, playable",
                             "press: [Harbour]",
                             "scene: SPMap2U"}) {
        // The search goes on from the start of the last match, not from its end. Order is kept,
        // but an entry that begins like the one before it can match at the same place, so lines
        // that must be distinct need different words.
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("press never made"), std::string::npos) << text;
    EXPECT_EQ(text.find("errors logged"), std::string::npos) << text;
}
