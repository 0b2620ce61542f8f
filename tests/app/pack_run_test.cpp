#include "app/pack_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string PackOutput(uint32_t seed, double seconds) {
    std::ostringstream out;
    EXPECT_EQ(RunPack(PackRunOptions{.seconds = seconds, .seed = seed}, out), 0);
    return out.str();
}

// The lines of the run that start with `prefix` after their time stamp, in order.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t stamp = line.find("] ");
        if (stamp != std::string::npos && line.compare(stamp + 2, prefix.size(), prefix) == 0)
            found.push_back(line.substr(stamp + 2));
    }
    return found;
}

}  // namespace

TEST(PackRun, ThePlayerClimbsTakesABlastAndHealsWithoutErrors) {
    const std::string text = PackOutput(1, 35.0);
    for (const char* line : {"the pack level is loaded; health 100", "climbing the ladder at height",
                             "off the ladder at height 5", "explosion at (8.0, 7.0)", "hurt: 14",
                             "health back to 100", "end: health 100"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("errors logged"), std::string::npos) << text;
    EXPECT_EQ(text.find("gave up"), std::string::npos) << "every step reaches its goal\n" << text;
}

TEST(PackRun, ThePlayerShootsHitsReloadsChangesWeaponsThrowsAGrenadeAndClimbs) {
    const std::string text = PackOutput(1, 35.0);
    const std::vector<std::string> hits = Lines(text, "shot: hit ");
    EXPECT_GE(Lines(text, "shot: ").size(), 10u) << text;
    EXPECT_FALSE(hits.empty()) << text;
    EXPECT_NE(std::find_if(hits.begin(), hits.end(),
                           [](const std::string& hit) { return hit.find("Target") != std::string::npos; }),
              hits.end())
        << "a target is hit\n"
        << text;
    // A reload ends with a full magazine in the label.
    const std::vector<std::string> reloads = Lines(text, "reloaded: ammo \"20 / ");
    EXPECT_FALSE(reloads.empty()) << text;
    // The first weapon, then another one.
    const std::vector<std::string> drawn = Lines(text, "weapon drawn: ");
    ASSERT_GE(drawn.size(), 2u) << text;
    EXPECT_NE(
        std::find_if(drawn.begin(), drawn.end(), [&](const std::string& d) { return d != drawn.front(); }),
        drawn.end())
        << "a weapon change\n"
        << text;
    EXPECT_FALSE(Lines(text, "grenade thrown from").empty()) << text;
    EXPECT_FALSE(Lines(text, "grenades \"").empty()) << "the grenade count shown\n" << text;
    EXPECT_FALSE(Lines(text, "climbing the ladder").empty()) << text;
    EXPECT_GE(Lines(text, "picked up ").size(), 4u) << "every pickup of the level\n" << text;
}

TEST(PackRun, TheSameSeedPrintsTheSameRun) {
    EXPECT_EQ(PackOutput(3, 12.0), PackOutput(3, 12.0));
    EXPECT_NE(PackOutput(1, 12.0), PackOutput(2, 12.0))
        << "the seed picks the glance, the target and the route";
}
