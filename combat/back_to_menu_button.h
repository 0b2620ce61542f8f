#pragma once
// Leaves the level for a menu: the score manager stores the progress, the plain preference "Game Type"
// goes back to 0, an interstitial is asked for, and the scene loader goes to the main menu (single-player
// levels) or to the shooting-range chooser.

#include "combat/menu_button.h"

class BackToMenuButton : public MenuButton {
public:
    static constexpr const char* GAME_TYPE_KEY = "Game Type";

    bool isSinglePlayerMode = false;

    // The scene this button goes to.
    const char* Target() const;

protected:
    const char* ButtonName() const override { return "BackToMenuButton"; }
    void OnPress() override;
};
