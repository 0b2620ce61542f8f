#pragma once
// The terms and sign-in dialog of the sign-in scene.

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/canvas_group.h"

class SignInDialog : public Behaviour {
public:
    static DeviceInstance<SignInDialog> Instance;

    Ref<CanvasGroup> cg;
    bool Visible = false;

    void Awake() override;
    void Show();
    void Hide();
    // Close button: continue to the menu without signing in.
    void HideAndContinue();
};
