#include "platform/engine/engine_clock.h"

#include "platform/core/device_context.h"
#include "platform/engine/world.h"

namespace {
// Outside any device: a stopped clock, after the error line.
[[gnu::noinline]] const EngineClock& StoppedClock(const char* call) {
    static const EngineClock stopped;
    World::Active(call);
    return stopped;
}

// The current device's clock. Behaviours ask for the time many times a frame, so the common case is the
// plain read of the current world, with the error path kept out of line.
inline const EngineClock& ClockFor(const char* call) {
    if (World* world = DeviceContext::CurrentWorld()) return world->Clock();
    return StoppedClock(call);
}
}  // namespace

float Time::time() {
    return static_cast<float>(ClockFor("Time.time").time);
}
float Time::timeSinceLevelLoad() {
    const EngineClock& c = ClockFor("Time.timeSinceLevelLoad");
    return static_cast<float>(c.time - c.levelLoadedAt);
}
float Time::deltaTime() {
    const EngineClock& c = ClockFor("Time.deltaTime");
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(ClockFor("Time.unscaledDeltaTime").unscaledDeltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(ClockFor("Time.unscaledTime").unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(ClockFor("Time.realtimeSinceStartup").realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(ClockFor("Time.fixedDeltaTime").fixedDeltaTime);
}
float Time::fixedTime() {
    return static_cast<float>(ClockFor("Time.fixedTime").fixedTime);
}
float Time::timeScale() {
    return static_cast<float>(ClockFor("Time.timeScale").timeScale);
}
void Time::SetTimeScale(float scale) {
    if (World* world = World::Active("Time.timeScale"))
        world->Clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
long long Time::frameCount() {
    return ClockFor("Time.frameCount").frameCount;
}
