#include "platform/engine/engine_clock.h"

#include "platform/engine/world.h"

namespace {
// The current device's clock; outside any device a stopped one, after an error line.
const EngineClock& ClockFor(const char* call) {
    static const EngineClock stopped;
    World* world = World::Active(call);
    return world != nullptr ? world->Clock() : stopped;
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
