#pragma once
// What the shell asks of the game-services component that rides on the game manager's object.

#include "platform/engine/behaviour.h"

class GameServicesSignIn : public Behaviour {
public:
    // Signs in and goes on to the menu.
    virtual void SignIn() = 0;
    virtual void SignOut() = 0;
};
