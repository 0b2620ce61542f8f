#pragma once
// Keys of one device. The driver presses and releases keys between frames; the frame sees the change.

#include <array>
#include <cstddef>

#include "platform/engine/press_state.h"

enum class KeyCode { ESCAPE, RETURN, SPACE, BACKSPACE, TAB, COUNT };

class InputState {
public:
    void Press(KeyCode key) { keys[Index(key)].Press(); }
    void Release(KeyCode key) { keys[Index(key)].Release(); }
    // Press now and release on the following frame, as a tap does.
    void Tap(KeyCode key) { keys[Index(key)].Tap(); }

    // Applies what was queued since the last frame; called by the world as a frame begins.
    void BeginFrame() {
        for (PressState& key : keys) key.BeginFrame();
    }

    bool GetKey(KeyCode key) const { return keys[Index(key)].Held(); }
    bool GetKeyDown(KeyCode key) const { return keys[Index(key)].Down(); }
    bool GetKeyUp(KeyCode key) const { return keys[Index(key)].Up(); }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    std::array<PressState, static_cast<size_t>(KeyCode::COUNT)> keys{};
};

// The engine's static input queries, answered by the current device.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};
