#include "platform/core/mathf.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

float Mathf::Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Mathf::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (std::fabs(gap) <= maxDelta) return target;
    return current + (gap > 0.0f ? maxDelta : -maxDelta);
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 gap = target - current;
    const float distance = glm::length(gap);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + gap * (maxDistanceDelta / distance);
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Round(float value) {
    // Spelled out rather than left to the floating-point environment's rounding mode.
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = Round(value);
    // 2^31 is exact as a float; anything at or past it does not fit.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
