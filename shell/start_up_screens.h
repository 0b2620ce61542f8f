#pragma once
// The drivers of the splash and sign-in scenes.

#include "platform/engine/behaviour.h"

// Waits 1 s, then loads the sign-in scene directly.
class SplashScreen : public Behaviour {
public:
    void Start() override;

private:
    Routine Run();
};

// Waits 1 s, then signs in silently or shows the terms and sign-in dialog.
class SignInScreen : public Behaviour {
public:
    void Start() override;

private:
    Routine Run();
};
