#include "platform/engine/engine_clock.h"

#include "platform/engine/world.h"

float Time::time() {
    return static_cast<float>(World::Current().Clock().time);
}
float Time::deltaTime() {
    const EngineClock& c = World::Current().Clock();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().Clock().unscaledDeltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().Clock().realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(World::Current().Clock().fixedDeltaTime);
}
float Time::fixedTime() {
    return static_cast<float>(World::Current().Clock().fixedTime);
}
float Time::timeScale() {
    return static_cast<float>(World::Current().Clock().timeScale);
}
void Time::SetTimeScale(float scale) {
    World::Current().Clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
long long Time::frameCount() {
    return World::Current().Clock().frameCount;
}
