#pragma once
// The framework's timers: a callback after a delay, repeated for a number of iterations at an interval, on
// the device's scaled game time. A per-device pump (a kept object whose Update is the timer pass) runs the
// due timers each frame; a timer started with cancel-on-scene-load (the default) is dropped when a scene
// loads. A repeating timer carries its remainder over, so it does not drift with the frame length.
//
//   hx_Timer::In(0.1f, [] { /* ... */ });
//   hx_Timer::In(0.0f, refresh, {.iterations = 2, .interval = 1.0f});       // now-ish, then 1 s later
//   unfreeze = hx_Timer::In(1.0f, draw, {.cancelOnSceneLoad = false, .owner = this});

#include <functional>
#include <memory>

#include "platform/core/object.h"

struct hx_TimerOptions {
    static constexpr int FOREVER = -1;
    int iterations = 1;      // how many times the callback runs; FOREVER until cancelled
    float interval = -1.0f;  // seconds between iterations; below 0: the delay
    bool cancelOnSceneLoad = true;
    const Object* owner = nullptr;  // when given, the timer ends silently once its owner is destroyed
};

class hx_Timer {
public:
    // One started timer; copies refer to the same timer. An empty handle is inactive.
    class Handle {
    public:
        struct State;  // the timer itself, shared by its handles and the device's list

        Handle() = default;
        bool Active() const;
        void Cancel();
        // Seconds until the next iteration (0 when inactive).
        float TimeLeft() const;
        int IterationsLeft() const;  // FOREVER for an endless timer, 0 when inactive

    private:
        friend class hx_Timer;
        explicit Handle(std::shared_ptr<State> timer) : state(std::move(timer)) {}
        std::shared_ptr<State> state;
    };

    // Starts a timer on the current device; a negative or non-finite delay or interval, zero iterations or
    // an empty callback is logged and starts nothing (an inactive handle).
    static Handle In(float delay, std::function<void()> callback, hx_TimerOptions options = {});
    // The same into `handle`, cancelling the timer it held first, as a timer field is restarted.
    static void In(Handle& handle, float delay, std::function<void()> callback, hx_TimerOptions options = {});
    // Cancels every timer of the current device.
    static void CancelAll();
    // Timers running on the current device.
    static int Count();

    // The timer pass: runs the timers that are due. Called once a frame by the device's pump.
    static void Step();
    // Drops the timers that end with their scene, once scene `sceneId` has loaded.
    static void OnSceneLoaded(int sceneId);
};
