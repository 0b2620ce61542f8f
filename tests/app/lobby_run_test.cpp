#include "app/lobby_run.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(LobbyRun, ThreeDevicesMeetInALockedRoomAndAFourthFindsItAfterChangingRegion) {
    std::ostringstream out;
    EXPECT_EQ(RunLobby(LobbyRunOptions{}, out), 0) << out.str();
    const std::string text = out.str();
    for (const char* line : {
             "Ben scene MultiplayerModeMenu | lobby: [Ana's room  1 / 4  locked]",
             "Cai scene MultiplayerModeMenu | lobby: [Ana's room  2 / 4  locked  \"Password incorrect\"]",
             "notice \"Ana left the game\"",
             "room \"Ana's room\" of 4: Ben (master)",
             "Dan status: Reloading scene MultiplayerModeMenu",
             "lobby run: every step went as expected",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_LT(text.find("Dan scene LoadingScene"),
              text.find("Dan scene MultiplayerModeMenu | lobby: [Ana's room"))
        << "Dan sees the room only after the region change";
}

TEST(LobbyRun, AStepThatNeverCameIsReported) {
    std::ostringstream out;
    LobbyRunOptions options;
    options.seconds = 3.0;  // the script's later steps never come
    EXPECT_EQ(RunLobby(options, out), 1);
    EXPECT_NE(out.str().find("never got to: changes the region to eu"), std::string::npos) << out.str();
}
