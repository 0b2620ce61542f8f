#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts one with StartCoroutine, which runs the body up
// to its first wait inside the call; the engine resumes it after Update once its wait is over.
//
//   Routine Blink() { co_await Wait(1.0f); light.SetActive(false); }

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

class Routine;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { NONE, SCALED_TIME, REAL_TIME, NEXT_FRAME, PREDICATE, CHILD };
    Kind kind = Kind::NONE;
    double until = 0.0;              // SCALED_TIME / REAL_TIME deadline, seconds
    long long afterFrame = 0;        // NEXT_FRAME: resumes once the frame count exceeds this
    std::function<bool()> ready;     // PREDICATE
    std::shared_ptr<Routine> child;  // CHILD: resumes once the child has finished
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle || handle.done(); }
    // Resumes the body if its wait is over; returns whether it is still running.
    bool Step();
    // Runs the body up to its first wait.
    void Begin();

    // Awaiting a routine runs it as a child: the parent resumes once the child has finished.
    bool await_ready() const { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const {}

private:
    bool WaitIsOver();
    Handle handle;
};

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
    void await_resume() const {}
};

// Waits `seconds` of scaled game time.
WaitAwaiter Wait(float seconds);
// Waits `seconds` of real time, unaffected by the time scale.
WaitAwaiter WaitRealtime(float seconds);
// Resumes on the next frame.
WaitAwaiter NextFrame();
// Resumes on the first frame on which the predicate holds. Name the awaiter before awaiting it when the
// predicate holds anything that owns (a handle, a string):
//
//   WaitAwaiter ended = Until([source] { return !source->IsPlaying(); });
//   co_await ended;
//
// GCC 12 destroys the temporaries of a `co_await Until(...)` expression twice, which releases such a
// capture twice.
WaitAwaiter Until(std::function<bool()> predicate);
