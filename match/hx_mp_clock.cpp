#include "match/hx_mp_clock.h"

#include "platform/core/device_context.h"
#include "platform/engine/engine_clock.h"

namespace {
struct ClockState {
    double m_EndTime = 0.0;   // real time at which the matchClock runs out, seconds
    float m_Duration = 0.0f;  // length of the current period; 0: no period was ever set
};
DeviceLocal<ClockState> matchClock;

double Now() {
    return Time::realtimeSinceStartup();
}
}  // namespace

bool hx_MPClock::Running() {
    return matchClock->m_Duration == 0.0f || matchClock->m_EndTime > Now();
}

float hx_MPClock::TimeLeft() {
    return static_cast<float>(matchClock->m_EndTime - Now());
}

float hx_MPClock::Duration() {
    return matchClock->m_Duration;
}

void hx_MPClock::Set(float duration) {
    Set(duration, duration);
}

void hx_MPClock::Set(float timeLeft, float totalDuration) {
    matchClock->m_EndTime = Now() + timeLeft;
    matchClock->m_Duration = totalDuration;
}

void hx_MPClock::Reset() {
    matchClock = ClockState{};
}
