#pragma once
// Shows its object's ammunition text only while the gameplay controls are shown (the rig's "Gameplay"). The
// rig is looked up each frame until it is there, since a level may switch it on after the HUD starts.

#include "platform/engine/behaviour.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"

class AmmoTextNew : public Behaviour {
public:
    Ref<InputRig> rig;  // the active rig, once there is one

    void Start() override;
    void Update() override;

private:
    Ref<Text> text;
};
