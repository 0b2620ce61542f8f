#pragma once
// Opens the game-services platform's achievements screen: through ShowClick (bound in the editor), and for
// every click of a button named "AchievButton" on the UI's device-wide click event while it is enabled.

#include "platform/engine/behaviour.h"

class ShowAchievements : public Behaviour {
public:
    static constexpr const char* BUTTON_NAME = "AchievButton";

    void OnEnable() override;
    void ShowClick();
};
