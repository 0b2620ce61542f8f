#pragma once
// Shows its object's ammunition text only while the gameplay controls are shown (the rig's "Gameplay").

#include "platform/engine/behaviour.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"

class AmmoTextNew : public Behaviour {
public:
    Ref<InputRig> rig;  // taken at start

    void Start() override;
    void Update() override;

private:
    Ref<Text> text;
};
