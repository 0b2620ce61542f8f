#pragma once
// A button that opens the game-services platform's leaderboard screen (bound in the editor).

#include "platform/engine/behaviour.h"

class ShowLeaderboard : public Behaviour {
public:
    void ShowClick();
};
