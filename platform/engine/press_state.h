#pragma once
// One pressable control (a key, a named button, a touch button): a driver queues presses and releases
// between frames, and the frame that applies them reports the edges. Down and up are true for exactly
// the one frame in which the control changed; held stays until released.

class PressState {
public:
    void Press() { queued = Change::PRESS; }
    void Release() { queued = Change::RELEASE; }
    // Press now and release on the following frame, as a tap does.
    void Tap() { queued = Change::TAP; }

    // Applies what was queued since the last frame; called once as each frame begins.
    void BeginFrame() {
        down = false;
        up = false;
        const Change change = queued;
        queued = Change::NONE;
        switch (change) {
            case Change::NONE:
                break;
            case Change::PRESS:
                SetHeld(true);
                break;
            case Change::RELEASE:
                SetHeld(false);
                break;
            case Change::TAP:
                SetHeld(true);
                queued = Change::RELEASE;  // released on the next frame
                break;
        }
    }
    // Forgets the current state (a control that went away), keeping what was queued for later.
    void Clear() { held = down = up = false; }

    bool Held() const { return held; }
    bool Down() const { return down; }
    bool Up() const { return up; }

private:
    enum class Change { NONE, PRESS, RELEASE, TAP };
    void SetHeld(bool on) {
        down = on && !held;
        up = !on && held;
        held = on;
    }
    Change queued = Change::NONE;
    bool held = false;
    bool down = false;
    bool up = false;
};
