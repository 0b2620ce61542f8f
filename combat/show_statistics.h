#pragma once
// The scoreboard button: raises the scoreboard's event with true on the frame its touch button is pressed
// and false on the frame it is released, so the board shows while the button is held.

#include "platform/engine/behaviour.h"
#include "platform/touch/touch_button.h"

class ShowStatistics : public Behaviour {
public:
    Ref<TouchButton> button;  // on its own object, taken at start

    void Start() override;
    void Update() override;
};
