#pragma once
// The game-services component on the game manager's object: sign-in and sign-out.

#include "shell/game_services_sign_in.h"

class QuilletService : public GameServicesSignIn {
public:
    // Goes on to the menu at once; the sign-in result arrives later.
    void SignIn() override;
    void SignOut() override;
};
