#pragma once
// What the game manager asks of the game-services component on its object, recorded: the shell tests run
// without the services code that implements it.

#include <functional>

#include "shell/game_services_sign_in.h"

class FakeGameServices : public GameServicesSignIn {
public:
    void SignIn() override { ++signIns; }
    void SignOut() override {
        ++signOuts;
        if (onSignOut) onSignOut();
    }

    int signIns = 0;
    int signOuts = 0;
    std::function<void()> onSignOut;  // runs inside each call, to see what came before it
};
