#pragma once
// Closes the in-match menu as resume does, then asks the score manager to restart the level's offline
// scores: it zeroes both team scores and saves XP and coins. The player stays where they are; no scene is
// loaded.

#include "combat/menu_button.h"

class RestartGameButton : public MenuButton {
protected:
    const char* ButtonName() const override { return "RestartGameButton"; }
    void OnPress() override;
};
