/*
 * Plays whole matches through RunMatch and judges them only by the exit code and the text they
 * print. PlayMatch gathers both into a Ran, and the tests then look for phrases in the text, count
 * them or pull names out with regular expressions. The parameterised test checks two complete
 * games for each player count, while the others cover seeds, refused options and what the drivers
 * do in a longer run. No state is shared, as each call has its own stream.
 */
#include "app/match_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Ran {
    int code = 0;
    std::string text;
};

// The stream is local, so the text holds this run alone and two results can be compared whole.
Ran PlayMatch(const MatchRunOptions& options) {
    std::ostringstream out;
    const int code = RunMatch(options, out);
    return {code, out.str()};
}

// Counts occurrences that do not overlap, since the search resumes after the whole match: "aa" is
// found once in "aaa". The part must not be empty, or the search would stay where it is and never
// end.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Two short games with their pauses (long enough for the results board), everyone in before the first ends.
struct RunCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    MatchRunOptions options;
    const char* lastSpawned;  // the last device that must be spawned
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of the raw
// bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(MatchRunTest, EveryDevicePlaysTwoGamesAndShowsThemAlike) {
    const RunCase& c = GetParam();
    const Ran ran = PlayMatch(c.options);
    const std::string& text = ran.text;
    EXPECT_EQ(ran.code, 0) << text;
    for (const char* line : {"Ana joins room \"match\" as actor", "Ana spawned in MPMap1 on team",
                             "Ana banner: WELCOME TO GAME ROOM: match",
                             "Ana banner: YOUR TEAM IS: ", " joined team : ", "fires at", "Ana clock 25",
                             "Ana a game starts", "match run: game 1 ended", "match run: game 2 ended"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_NE(text.find(std::string(c.lastSpawned) + " spawned in MPMap1"), std::string::npos) << text;
    EXPECT_EQ(text.find("disagrees"), std::string::npos) << text;
    EXPECT_EQ(text.find("did not see"), std::string::npos) << text;
    // Every device shows both ends, their results and boards, with a block per team.
    const size_t both = 2u * static_cast<size_t>(c.options.players);
    // Two games on each device make 8 occurrences with four players and 4 with two. The exact
    // count fails both for a device that missed a board and for one that printed it twice.
    for (const char* line :
         {"the game ends: ALPHA ", "result: GAME OVER: ", "scoreboard:", "  ALPHA (Blue)", "  BRAVO (Red)"})
        EXPECT_EQ(Count(text, line), both) << line << "\n" << text;
    EXPECT_NE(text.find("Ana final: phase "), std::string::npos) << text;
    // The drivers fire at enemies only.
    std::map<std::string, std::string> teams;
    // The teams are gathered in a first pass over the whole text, before any shot is judged. A
    // later spawn of the same name overwrites its earlier team.
    const std::regex spawned(R"((\w+) spawned in MPMap1 on team (\w+))");
    for (std::sregex_iterator m(text.begin(), text.end(), spawned), end; m != end; ++m)
        teams[(*m)[1]] = (*m)[2];
    const std::regex fires(R"((\w+) fires at (\w+))");
    // Without this count the loop would pass for a match in which nobody fired.
    size_t bursts = 0;
    // A name that never spawned reads as an empty team, so a pair of two such names counts as
    // equal and fails.
    for (std::sregex_iterator m(text.begin(), text.end(), fires), end; m != end; ++m, ++bursts)
        EXPECT_NE(teams[(*m)[1]], teams[(*m)[2]]) << m->str();
    EXPECT_GT(bursts, 0u);
}

// Two games of 25 s with one pause of 8 s between them take 58 s, which leaves 6 s of the 64 for
// joining and for the second board.
INSTANTIATE_TEST_SUITE_P(
    Runs, MatchRunTest,
    ::testing::Values(
        RunCase{
            "FourPlayers", {.players = 4, .seconds = 64.0, .gameLength = 25.0f, .pauseLength = 8.0f}, "Dan"},
        RunCase{"TwoPlayersSlowService",
                {.players = 2, .latencyFrames = 3, .seconds = 64.0, .gameLength = 25.0f, .pauseLength = 8.0f},
                "Ben"}),
    [](const auto& run) { return std::string(run.param.name); });

TEST(MatchRun, TheSameSeedPrintsTheSameMatchAndAnotherSeedAnother) {
    const MatchRunOptions options{
        .seed = 5, .players = 4, .seconds = 40.0, .gameLength = 20.0f, .pauseLength = 5.0f};
    const Ran first = PlayMatch(options);
    const Ran again = PlayMatch(options);
    EXPECT_EQ(first.code, again.code);
    EXPECT_EQ(first.text, again.text);
    // Only the seed differs from the first run, so a difference in the text can come from nothing
    // else.
    MatchRunOptions other = options;
    other.seed = 6;
    EXPECT_NE(PlayMatch(other).text, first.text);
}

TEST(MatchRun, OptionsOutOfRangeAreRefusedWithALine) {
    // NaN compares false with every number, so a plain "not above zero" test written as x <= 0
    // would let it through. It has its own row for that reason.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        MatchRunOptions options;
        const char* line;
    };
    // Each row changes one field and leaves the others at their defaults, so the refusal belongs
    // to that field. The player counts include 1 and 11, the nearest values outside 2 to 10.
    for (const Bad& bad : {
             Bad{{.players = 0}, "match run: players must be 2 to 10, not 0"},
             Bad{{.players = 1}, "match run: players must be 2 to 10, not 1"},
             Bad{{.players = 11}, "match run: players must be 2 to 10, not 11"},
             Bad{{.gameLength = 0.0f}, "match run: the game and pause lengths must be positive seconds"},
             Bad{{.gameLength = nan}, "match run: the game and pause lengths must be positive seconds"},
             Bad{{.pauseLength = -1.0f}, "match run: the game and pause lengths must be positive seconds"},
         }) {
        const Ran ran = PlayMatch(bad.options);
        EXPECT_EQ(ran.code, 1) << bad.line;
        EXPECT_NE(ran.text.find(bad.line), std::string::npos) << ran.text;
    }
}

}  // namespace

TEST(MatchRun, TheDriversZoomDrawFromTheWheelAndSeeThePickupToast) {
    const Ran ran = PlayMatch({.players = 4, .seconds = 120.0, .gameLength = 25.0f, .pauseLength = 8.0f});
    const std::string& text = ran.text;
    EXPECT_EQ(ran.code, 0) << text;
    EXPECT_NE(text.find(" draws weapon "), std::string::npos) << text;
    EXPECT_NE(text.find(" toast: Picked up 30 RifleAmmos."), std::string::npos) << text;
    EXPECT_EQ(text.find("disagrees"), std::string::npos) << text;
    // Every driver zoomed and drew from the wheel.
    const std::regex final(R"((\w+) final: .*; zoom toggles (\d+), wheel picks (\d+))");
    // Counts the final lines, so the checks in the loop cannot pass by matching nothing: four
    // players must give four lines.
    int drivers = 0;
    // The dot of the pattern does not match a line break, so the name and both counters come from
    // one line of the text.
    for (std::sregex_iterator m(text.begin(), text.end(), final), end; m != end; ++m, ++drivers) {
        EXPECT_GT(std::stoi((*m)[2]), 0) << m->str();
        EXPECT_GT(std::stoi((*m)[3]), 0) << m->str();
    }
    EXPECT_EQ(drivers, 4) << text;
}
