#pragma once
// The ads-settings button: opens the consent dialog again, every time it is pressed.

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class AdsSettingsButton : public Behaviour {
public:
    Ref<Button> adsSetting;  // its own button, taken when it starts

    void Start() override;
    void OnClick();

private:
    Subscription click;
};
