#pragma once
// What the in-match menu's buttons share: the touch button on their object, the rig, the click sound, and
// one press a time. OnPress runs on the first frame the touch button is pressed or toggled, not again until
// it was let go, so holding a button never repeats its action. Without a rig the start ends with "InputRig
// is null" (the click keeps its defaults) and a press still runs, without what needs the rig.

#include "combat/button_click_sound.h"
#include "combat/touch_press_edge.h"
#include "platform/engine/behaviour.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"

class MenuButton : public Behaviour {
public:
    Ref<InputRig> rig;  // taken at start
    ButtonClickSound click;

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual const char* ButtonName() const = 0;
    // The click has played already.
    virtual void OnPress() = 0;

private:
    Ref<TouchButton> button;
    TouchPressEdge press;
};
