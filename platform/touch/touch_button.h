#pragma once
// One on-screen touch button. A driver (or a test) presses and releases it between frames; the frame
// that applies the change reports it for exactly that frame. A toggle button flips its toggled state on
// each press. A button under a rig drives the rig's button named `rigButton` (held while pressed, or for
// a toggle button while toggled). A disabled button takes no presses and reads as released and untoggled.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/press_state.h"

class InputRig;

class TouchButton : public Behaviour {
public:
    std::string rigButton;  // the rig button this one drives; empty: none
    bool toggle = false;    // each press flips the toggled state

    void Press();
    void Release();
    void Tap();

    bool Pressed() const { return finger.Held(); }
    bool JustPressed() const { return finger.Down(); }
    bool JustReleased() const { return finger.Up(); }
    bool Toggled() const { return toggled; }
    bool JustToggled() const { return toggled && toggledChanged; }
    bool JustUntoggled() const { return !toggled && toggledChanged; }
    bool PressedOrToggled() const { return Pressed() || Toggled(); }

    // What this button gives the rig button it drives: for a toggle button its toggled state, else its
    // finger.
    bool DrivesHeld() const { return toggle ? Toggled() : Pressed(); }
    bool DrivesDown() const { return toggle ? JustToggled() : JustPressed(); }
    bool DrivesUp() const { return toggle ? JustUntoggled() : JustReleased(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Accepts(const char* what) const;
    void BeginFrame();

    PressState finger;
    bool toggled = false;
    bool toggledChanged = false;  // toggled changed in this frame
};
