/*
 * Each Routine owns one coroutine frame, and the condition it waits for lives in that frame's
 * promise. Awaiting a wait or another routine fills in the condition, and Step tests it against
 * the current world's clock, a predicate or a child before resuming the body.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace {
// Tolerance for deadlines reached by summing frame times.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. Nothing escapes, so the coroutine goes on to its final
        // suspend and counts as done; a parent awaiting it resumes as after a normal end.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(std::string("A routine threw an exception and was stopped: ") + error.what());
    } catch (...) {
        Debug::LogException("A routine threw an exception and was stopped.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        // Emptying the source leaves one owner, so the frame is destroyed once.
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::Begin() {
    // Does not look at the wait, so it is meant for a routine that has not started yet.
    if (handle && !handle.done()) handle.resume();
}

bool Routine::WaitIsOver() {
    WaitCondition& wait = handle.promise().wait;
    const EngineClock& clock = World::Current().Clock();
    switch (wait.kind) {
        case WaitCondition::Kind::NONE:
            return true;
        case WaitCondition::Kind::SCALED_TIME:
            // Ten frames of 0.1 sum to just under 1.0 in doubles; the tolerance lets a one-second
            // wait end on the tenth frame, not the eleventh.
            return clock.time + TIME_EPSILON >= wait.until;
        case WaitCondition::Kind::REAL_TIME:
            return clock.realtimeSinceStartup + TIME_EPSILON >= wait.until;
        case WaitCondition::Kind::NEXT_FRAME:
            return clock.frameCount > wait.afterFrame;
        case WaitCondition::Kind::PREDICATE:
            return !wait.ready || wait.ready();
        case WaitCondition::Kind::CHILD:
            // Testing the wait is also what advances the child, so a chain of nested routines
            // moves on from its outermost Step.
            return !wait.child || !wait.child->Step();
    }
    return true;
}

bool Routine::Step() {
    if (Done()) return false;
    if (!WaitIsOver()) return true;
    // Must be cleared before resuming, because the body stores its next wait during resume. This
    // also releases the finished child or the predicate.
    handle.promise().wait = {};
    handle.resume();
    return !handle.done();
}

bool Routine::await_suspend(Handle parent) {
    auto child = std::make_shared<Routine>(std::move(*this));
    child->Begin();
    // Returning false resumes the parent at once, so a child that never waits costs no frame.
    if (child->Done()) return false;
    parent.promise().wait.kind = WaitCondition::Kind::CHILD;
    parent.promise().wait.child = std::move(child);
    return true;
}

WaitAwaiter Wait(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::SCALED_TIME;
    c.until = World::Current().Clock().time + seconds;
    return {std::move(c)};
}

WaitAwaiter WaitRealtime(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::REAL_TIME;
    c.until = World::Current().Clock().realtimeSinceStartup + seconds;
    return {std::move(c)};
}

WaitAwaiter NextFrame() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::NEXT_FRAME;
    // Called on frame 10, this is over once the count reaches 11.
    c.afterFrame = World::Current().Clock().frameCount;
    return {std::move(c)};
}

WaitAwaiter Until(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::PREDICATE;
    c.ready = std::move(predicate);
    return {std::move(c)};
}
