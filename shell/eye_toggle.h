#pragma once
// The eye next to a password field: on shows the password plainly, off masks it.

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class EyeToggle : public Behaviour {
public:
    Ref<InputField> passwordField;  // editor value
    Ref<Toggle> toggle;             // its own toggle, taken when it is created

    void Awake() override;
    void OnToggleChanged(bool on);

private:
    Subscription toggleChanged;
};
