#pragma once
// The game-services sign-in of the start-up road, on the game manager's object. It never holds up the way
// to the menu: a sign-in goes on to "MenuScene" at once, and its result only updates "kavo_login".

#include "shell/game_services_sign_in.h"

class QuilletService : public GameServicesSignIn {
public:
    // Makes the game-services platform the one the game's social calls go to.
    void Start() override;
    void SignIn() override;
    void SignOut() override;
};
