#pragma once
// Closes the in-match menu: "ShowMenu" off and the menu's root object deactivated. The match goes on
// throughout; the menu never stopped it.

#include "combat/menu_button.h"

class ResumeGameButton : public MenuButton {
public:
    // The closing step, shared with the restart button: the switch (when there is a rig) and the object
    // carrying InGameMenu among `button`'s parents.
    static void CloseMenu(const Component& button, InputRig* rig);

protected:
    const char* ButtonName() const override { return "ResumeGameButton"; }
    void OnPress() override { CloseMenu(*this, rig.Get()); }
};
