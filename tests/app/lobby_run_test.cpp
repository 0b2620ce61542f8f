/*
 * Runs the scripted lobby in the process and checks the text it prints and the code it returns.
 * Each test makes a fresh run, so none depends on another's output. The first four need a run that
 * succeeds with default options and then look for fragments of its log; the last cuts the run
 * short to see the failure reported.
 */
#include "app/lobby_run.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

// The output of a lobby run that went as expected.
std::string SuccessfulRun() {
    std::ostringstream out;
    // EXPECT_EQ does not stop the test: after a failed run the output is still returned and
    // searched, and the whole log is printed with the failure.
    EXPECT_EQ(RunLobby(LobbyRunOptions{}, out), 0) << out.str();
    return out.str();
}

// Looks for each fragment anywhere in the text, so the order of the list proves nothing. Tests
// that care about order compare positions themselves.
void ExpectLines(const std::string& text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace

TEST(LobbyRun, ThreeDevicesMeetInALockedRoomAndAFourthFindsItAfterChangingRegion) {
    const std::string text = SuccessfulRun();
    ExpectLines(
        text,
        {
            "Ben scene MultiplayerModeMenu | lobby: [Ana's room  1 / 4  locked]",
            "Cai scene MultiplayerModeMenu | lobby: [Ana's room  2 / 4  locked  \"Password incorrect\"]",
            "notice \"Ana left the game\"",
            "room \"Ana's room\" of 4: Ben (master)",
            "Dan status: Reloading scene MultiplayerModeMenu",
            "lobby run: every step went as expected",
        });
    // Compares the first places the two texts occur. If the loading scene is never printed, find
    // gives npos, the largest value, and the check fails.
    EXPECT_LT(text.find("Dan scene LoadingScene"),
              text.find("Dan scene MultiplayerModeMenu | lobby: [Ana's room"))
        << "Dan sees the room only after the region change";
}

// The private talk appears under the other player's name: Ben has a tab for Ana, and Ana reads his
// "ready?" under Ben.
TEST(LobbyRun, ThePlayersInTheRoomChatAsTheirChatShowsIt) {
    const std::string text = SuccessfulRun();
    ExpectLines(text, {
                          "Cai chat tabs: [Ana's room*]",
                          "Ben chat [Ana's room] Ana: hi all",
                          "Cai chat [Ana's room] Ben: hey Ana [smile]",
                          "Ana chat [Ana's room] Cai: <color=red>gg</color>",
                          "Ben chat tabs: [Ana's room] [Ana*]",
                          "Ana chat tabs: [Ana's room*] [Ben]",
                          "Ana chat [Ben] Ben: ready?",
                      });
}

TEST(LobbyRun, JoiningTheRoomTakesItsPlayersIntoTheSecondMapOnTwoTeams) {
    const std::string text = SuccessfulRun();
    ExpectLines(
        text,
        {
            "Ana scene MPMap2 | banner \"WELCOME TO GAME ROOM: Ana's room\"",
            "Ana scene MPMap2 | banner \"YOUR TEAM IS: RED\"",
            "Ben scene MPMap2 | banner \"YOUR TEAM IS: BLUE\"",
            "Cai scene MPMap2 | banner \"YOUR TEAM IS: BLUE\"",
            "banner \"Cai joined team : BLUE\"",
            "Ben final: scene MPMap2 | in the match, team Blue | room \"Ana's room\" of 4: Ben (master)",
            "Cai final: scene MPMap2 | in the match, team Blue",
        });
    // The room's loading view shows on joining and is gone with the lobby once the map is up.
    EXPECT_LT(text.find("Cai scene MultiplayerModeMenu | black view \"Setting game room ...\""),
              text.find("Cai scene MPMap2"));
    // The two texts may each occur in the log, but not in the same line, so the log is checked
    // line by line.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.find("scene MPMap2") != std::string::npos &&
                     line.find("black view") != std::string::npos)
            << line;
    }
}

// Fay, Gus, Hal and Ivy fill team A, so Jon's pick of it changes nothing and he ends up in B. Some
// fragments stop in mid-line, such as "[Jon, Bot", so that the rest of the line is left open.
TEST(LobbyRun, FivePlayersTakeTheWaitingRoomIntoTheMatch) {
    const std::string text = SuccessfulRun();
    ExpectLines(text, {
                          "Fay scene WaitingRoomMenu | waiting room: A [] B [] | room \"friends\"",
                          "Jon scene WaitingRoomMenu | waiting room: A [] B [] | room \"friends\"",
                          "Fay countdown 00:20",
                          "Jon * picks team A, which is full: nothing happens",
                          "Hal scene WaitingRoomMenu | waiting room: A [Fay, Gus, Hal, Ivy] B [Jon] | room",
                          "Fay countdown 00:00",
                          "Fay scene WaitingRoomMenu | waiting room: A [Fay, Gus, Hal, Ivy] B [Jon, Bot",
                          "| starting the game | room \"friends\" closed",
                          "Jon scene MPMap1 | room \"friends\" closed | in the match, team",
                      });
    // The same teams with a bot are expected in Fay's view above, so this checks that the bot does
    // not show in Gus's.
    EXPECT_EQ(text.find("Gus scene WaitingRoomMenu | waiting room: A [Fay, Gus, Hal, Ivy] B [Jon, Bot"),
              std::string::npos)
        << "only the master shows bots";
    EXPECT_EQ(text.find("waiting room: expected"), std::string::npos) << text;
}

// Three seconds end the run before the region change, so it must return 1 and name that step in
// its output. This shows that the 0 the other tests ask for is not returned regardless of what
// happened.
TEST(LobbyRun, AStepThatNeverCameIsReported) {
    std::ostringstream out;
    LobbyRunOptions options;
    options.seconds = 3.0;  // the script's later steps never come
    EXPECT_EQ(RunLobby(options, out), 1);
    EXPECT_NE(out.str().find("never got to: changes the region to eu"), std::string::npos) << out.str();
}
