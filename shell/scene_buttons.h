#pragma once
// Buttons of the menus that change scene or leave the game.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

// Bound in the editor: marks the level finished, shows an interstitial and goes to `sceneName`.
class MenuButton : public Behaviour {
public:
    std::string sceneName;
    void ButtonClick();
};

// Wires its button when it starts: a click goes to `sceneToOpen`.
class MenuButtonScript : public Behaviour {
public:
    Ref<Button> button;
    std::string sceneToOpen;
    void Start() override;
    void OnMenuButtonPressed();

private:
    Subscription click;
};

// Wires its button when it starts: a click shows an interstitial, then the exit dialog.
class XButtonScript : public Behaviour {
public:
    Ref<Button> button;
    void Start() override;
    void ShowExitMenu();

private:
    Subscription click;
};

// Bound in the editor: signs out of the game services and quits.
class QuitGameButton : public Behaviour {
public:
    void Click();
};
