#pragma once
// Fades and shakes that run on the device's animation step (scaled time). A tween whose target is
// destroyed ends quietly without its completion callback.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"

class CanvasGroup;
class Transform;

class TweenHandle {
public:
    TweenHandle() = default;
    struct State;
    explicit TweenHandle(std::shared_ptr<State> s) : state(std::move(s)) {}
    TweenHandle& OnComplete(std::function<void()> callback);
    void Kill();
    bool IsActive() const;

private:
    std::shared_ptr<State> state;
};

class Tween {
public:
    // Fades the group's alpha from its current value to `to` over `duration` seconds.
    static TweenHandle Fade(CanvasGroup& group, float to, float duration);
    // Shakes the local scale around its current value and restores it at the end.
    static TweenHandle ShakeScale(Transform& target, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut);
    // Active tweens of the current device.
    static int ActiveCount();
};
