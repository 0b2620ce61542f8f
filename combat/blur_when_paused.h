#pragma once
// The pause button: while its touch button is pressed or toggled the in-match menu is shown ("ShowMenu"
// on, the menu's object active). An interstitial is asked for once per press, on its first frame, not
// every frame it is held. The match does not pause.

#include "combat/touch_press_edge.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"

class BlurWhenPaused : public Behaviour {
public:
    Ref<InputRig> rig;  // taken at start
    Ref<GameObject> menuButtons;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<TouchButton> button;
    TouchPressEdge press;
};
