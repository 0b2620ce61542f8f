#pragma once
// Opens the game-services platform's leaderboard screen: through ShowClick (bound in the editor), and for
// every click of a button named "LeaderButton" on the UI's device-wide click event while it is enabled.

#include "platform/engine/behaviour.h"

class ShowLeaderboard : public Behaviour {
public:
    static constexpr const char* BUTTON_NAME = "LeaderButton";

    void OnEnable() override;
    void ShowClick();
};
