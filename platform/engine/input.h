#pragma once
// Keys of one device. The driver presses and releases keys between frames; the frame sees the change.

#include <array>
#include <cstddef>

enum class KeyCode { ESCAPE, RETURN, SPACE, BACKSPACE, TAB, COUNT };

class InputState {
public:
    void Press(KeyCode key) { queued[Index(key)] = Change::PRESS; }
    void Release(KeyCode key) { queued[Index(key)] = Change::RELEASE; }
    // Press now and release on the following frame, as a tap does.
    void Tap(KeyCode key);

    // Applies what was queued since the last frame; called by the world as a frame begins.
    void BeginFrame();

    bool GetKey(KeyCode key) const { return held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up[Index(key)]; }

private:
    enum class Change { NONE, PRESS, RELEASE, TAP };
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::COUNT);
    std::array<Change, KEY_COUNT> queued{};
    std::array<bool, KEY_COUNT> held{}, down{}, up{};
};

// The engine's static input queries, answered by the current device.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};
