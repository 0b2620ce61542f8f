#pragma once
// The rising edge of a touch button's pressed-or-toggled state. A button that stays pressed, or a toggle
// that stays toggled, reads as pressed-or-toggled every frame; one-shot actions (a scene load, a
// disconnect, an ad request, a save) go on the frame it becomes so, and again only after it was let go.

#include "platform/touch/touch_button.h"

class TouchPressEdge {
public:
    // Call once a frame; true on the first frame of each press or toggle. A missing button reads released.
    bool Rose(const TouchButton* button) {
        const bool now = button != nullptr && button->PressedOrToggled();
        const bool rose = now && !before;
        before = now;
        return rose;
    }

    // For a button that went away: its next press counts from released, as the button itself lets go.
    void Reset() { before = false; }

private:
    bool before = false;  // pressed-or-toggled in the previous call
};
