#pragma once
// A button that opens the game-services platform's achievements screen (bound in the editor).

#include "platform/engine/behaviour.h"

class ShowAchievements : public Behaviour {
public:
    void ShowClick();
};
