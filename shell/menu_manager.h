#pragma once
// The menu scene's singleton: offers the consent dialog on the first menu visit and opens the exit dialog
// on the back key.

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"

class MenuManager : public Behaviour {
public:
    static DeviceInstance<MenuManager> Instance;

    bool backPressed = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Bound to the UI's back action.
    void BackPressedFromUI() { backPressed = true; }
};
