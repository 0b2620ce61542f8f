/*
 * Puts a request to a vote of conditions and, if none refuses, flips the flag and raises an event.
 * The Try forms end in the same Begin and Stop as forced calls, so listeners hear both alike.
 */
#include "platform/fps/hx_activity.h"

void hx_Activity::Begin(bool withArgument, int value) {
    // All state is set before the event, so a start listener already reads the new argument.
    active = true;
    hasArgument = withArgument;
    argument = withArgument ? value : 0;
    started.Invoke();
}

bool hx_Activity::TryBegin(bool withArgument, int value) {
    if (active) return false;
    if (!Allowed(startConditions, withArgument ? value : 0)) return false;
    Begin(withArgument, value);
    return true;
}

void hx_Activity::Stop() {
    if (!active) return;
    // Cleared first, so a listener that calls Stop again returns at once.
    active = false;
    stopped.Invoke();
}

bool hx_Activity::TryStop() {
    if (!active) return false;
    if (!Allowed(stopConditions, argument)) return false;
    Stop();
    return true;
}

bool hx_Activity::Allowed(const Event<int, bool&>& conditions, int value) {
    // With no conditions added this stays true and the request passes.
    bool allowed = true;
    conditions.Invoke(value, allowed);
    return allowed;
}

Subscription hx_Activity::AddStartCondition(const Object* owner, Condition condition) {
    return AddStartCondition(owner, [c = std::move(condition)](int) { return c(); });
}

Subscription hx_Activity::AddStartCondition(const Object* owner, std::function<bool(int)> condition) {
    return startConditions.Add(owner, [c = std::move(condition)](int value, bool& allowed) {
        if (allowed && !c(value)) allowed = false;
    });
}

Subscription hx_Activity::AddStopCondition(const Object* owner, Condition condition) {
    return stopConditions.Add(owner, [c = std::move(condition)](int, bool& allowed) {
        if (allowed && !c()) allowed = false;
    });
}
