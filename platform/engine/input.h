#pragma once
// Keys of one device. The driver presses and releases keys between frames; the frame sees the change.

#include <array>
#include <cstddef>

#include "platform/core/math_types.h"
#include "platform/engine/press_state.h"

enum class KeyCode { ESCAPE, RETURN, SPACE, BACKSPACE, TAB, KEYPAD_ENTER, COUNT };

// The device's gyroscope. Whether the device has one is the driver's to say (a phone without one is a
// case the game handles); the game switches it on; the driver feeds its rotation rate, which reads zero
// while the gyroscope is absent or off.
class Gyroscope {
public:
    bool Present() const { return present; }
    void SetPresent(bool has) { present = has; }

    bool Enabled() const { return present && enabled; }
    void SetEnabled(bool on) { enabled = on; }

    // Radians a second about the device's own axes.
    Vector3 RotationRate() const { return Enabled() ? rotationRate : Vector3{}; }
    void FeedRotationRate(const Vector3& rate) { rotationRate = rate; }

private:
    bool present = false;
    bool enabled = false;
    Vector3 rotationRate{};
};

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

    Gyroscope& Gyro() { return gyro; }
    const Gyroscope& Gyro() const { return gyro; }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    std::array<PressState, static_cast<size_t>(KeyCode::COUNT)> keys{};
    Gyroscope gyro;
};

// The engine's static input queries, answered by the current device.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The current device's gyroscope; outside any device, one that is absent.
    static Gyroscope& gyro();
    static bool SupportsGyroscope() { return gyro().Present(); }
};
