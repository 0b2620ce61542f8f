#include "app/match_run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

struct RunCase {
    const char* name;
    MatchRunOptions options;
    const char* lastSpawned;  // the last device that must be spawned
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(MatchRunTest, EveryDeviceJoinsIsSpawnedFiresAndAgrees) {
    const RunCase& c = GetParam();
    std::ostringstream out;
    EXPECT_EQ(RunMatch(c.options, out), 0) << out.str();
    const std::string text = out.str();
    for (const char* line : {"Ana joins room \"match\" as actor", "Ana spawned in MPMap1 on team",
                             "Ana phase Playing", "fires at", "match run: every device agreed"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_NE(text.find(std::string(c.lastSpawned) + " spawned in MPMap1"), std::string::npos) << text;
    EXPECT_EQ(text.find("disagrees"), std::string::npos) << text;
    // The players' shots went out, and every device counted them alike (the final lines agree).
    EXPECT_EQ(text.find("Ana 0,"), std::string::npos) << text;
    EXPECT_NE(text.find("Ana final: phase Playing"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Runs, MatchRunTest,
                         ::testing::Values(RunCase{"TwoPlayers", {.players = 2, .seconds = 30.0}, "Ben"},
                                           RunCase{"FourPlayersSlowService",
                                                   {.players = 4, .latencyFrames = 3, .seconds = 30.0},
                                                   "Dan"}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(MatchRun, APlayerCountOutsideTheRoomsRangeIsRefusedWithALine) {
    for (int players : {0, 1, 11}) {
        std::ostringstream out;
        MatchRunOptions options;
        options.players = players;
        EXPECT_EQ(RunMatch(options, out), 1) << players;
        EXPECT_NE(out.str().find("match run: players must be 2 to 10"), std::string::npos) << out.str();
    }
}

}  // namespace
