/*
 * Runs the weapon pack's level through RunPack and reads what happened from the printed lines.
 * Short runs cover the first part of the road (climbing, a blast, shooting, reloading, pickups)
 * and use only the text, because the exit code is not yet 0 there. Runs of the default length go
 * through the rooms and must return 0, fight the enemies and end with a table that WeaponLines
 * picks out and compares with pack_level::WeaponSlots.
 */
#include "app/pack_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "combat/weaponpack/pack_weapon_tuning.h"
#include "scenes/pack_level.h"
#include "tests/app/run_output.h"

namespace {

struct PackResult {
    int code = 0;
    std::string text;
};

// Only the seed and the length are set; the other options keep their defaults.
PackResult RunFor(uint32_t seed, double seconds) {
    std::ostringstream out;
    const int code = RunPack(PackRunOptions{.seconds = seconds, .seed = seed}, out);
    return {code, out.str()};
}

// What a run prints; a part of the road ends before the rooms, where the exit rule is not yet met.
std::string PackOutput(uint32_t seed, double seconds) {
    return RunFor(seed, seconds).text;
}

using run_output::Lines;

}  // namespace

TEST(PackRun, ThePlayerClimbsTakesABlastAndHealsWithoutErrors) {
    const std::string text = PackOutput(1, 35.0);
    // These lines are looked for anywhere in the text, so their order is not checked.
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
    // Counts every shot whatever its outcome, as "shot: hit " lines begin with "shot: " too.
    EXPECT_GE(Lines(text, "shot: ").size(), 10u) << text;
    EXPECT_FALSE(hits.empty()) << text;
    // One hit that names a target is enough; the others may have struck something else.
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
    // The first entry is read with front() below, and a change needs at least two draws.
    ASSERT_GE(drawn.size(), 2u) << text;
    // Drawing the same weapon twice is no change, so one of the lines has to differ from the
    // first.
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

// Twelve seconds are enough for two seeds to part, which keeps the four runs short.
TEST(PackRun, TheSameSeedPrintsTheSameRun) {
    EXPECT_EQ(PackOutput(3, 12.0), PackOutput(3, 12.0));
    EXPECT_NE(PackOutput(1, 12.0), PackOutput(2, 12.0))
        << "the seed picks the glance, the target and the route";
}

namespace {

// The lines that end the whole road, one per weapon of the rig, in slot order.
std::vector<std::string> WeaponLines(const std::string& text) {
    // The prefix also finds the "weapon drawn: " lines printed along the road. Those have no ":
    // shots " and are removed, which leaves the closing table in its printed order.
    std::vector<std::string> found = Lines(text, "weapon ");
    std::erase_if(found, [](const std::string& line) { return line.find(": shots ") == std::string::npos; });
    return found;
}

}  // namespace

TEST(PackRun, TheWholeRoadFightsTheEnemiesWithEveryWeaponAndEndsWithALinePerWeapon) {
    // The length comes from a default PackRunOptions, so this test follows the default when it
    // changes.
    const PackResult run = RunFor(1, PackRunOptions{}.seconds);
    const std::string& text = run.text;
    EXPECT_EQ(run.code, 0) << text;
    EXPECT_EQ(text.find("errors logged"), std::string::npos) << text;
    EXPECT_EQ(text.find("gave up"), std::string::npos) << "every step reaches its goal\n" << text;
    // The enemies as the player sees them, the door, the light, the crates and the player's hurts.
    for (const char* line :
         {"notices the player", "chases the player", "attacks", "stops and watches the player",
          "dies, killed with", "hurt: 50 hit points, health 95", "the door opens", "the door is open",
          "roomLight broken", "roomCrate1 broken", "barrel1 goes off", "roomCrate3 broken",
          "enemies killed 10, crates broken 3"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    const std::vector<std::string> weapons = WeaponLines(text);
    // Must stop the test on a mismatch, because the loop uses the same index for the printed lines
    // and the slots.
    ASSERT_EQ(weapons.size(), pack_level::WeaponSlots().size()) << text;
    int kills = 0;
    for (size_t i = 0; i < weapons.size(); ++i) {
        const std::string& name = pack_level::WeaponSlots()[i].row->name;
        // rfind with position 0 can match only at the very start, so a result of 0 means the line
        // begins with this text. It ties line i to the weapon of slot i.
        EXPECT_EQ(weapons[i].rfind("weapon " + name + ": shots ", 0), 0u) << weapons[i];
        // The space and the comma fence the number in: "shots 10," does not contain "shots 0,".
        EXPECT_EQ(weapons[i].find("shots 0,"), std::string::npos) << "every weapon fired: " << weapons[i];
        // The 6 skips "kills ", and stoi stops at the first character that is not a digit, so
        // "kills 3" adds 3.
        kills += std::stoi(weapons[i].substr(weapons[i].find("kills ") + 6));
    }
    EXPECT_GT(kills, 0) << text;
}

TEST(PackRun, ARunThatNeverReachesTheRoomsFails) {
    // The yard alone: the first two weapons fire, no enemy is met.
    const PackResult run = RunFor(1, 30.0);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.text.find("pack run: revolver was never fired"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("pack run: no enemy died"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("pack run: genericShooter"), std::string::npos) << run.text;
    EXPECT_EQ(WeaponLines(run.text).size(), pack_level::WeaponSlots().size())
        << "the table is printed anyway";
}

TEST(PackRun, TheSameSeedPrintsTheSameWholeRoad) {
    const PackResult first = RunFor(2, PackRunOptions{}.seconds);
    // A run that failed early could still repeat itself exactly, so the first one must also have
    // succeeded.
    EXPECT_EQ(first.code, 0) << first.text;
    EXPECT_EQ(first.text, RunFor(2, PackRunOptions{}.seconds).text);
}
