#include "platform/fps/hx_spread.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_finite.h"

namespace {

// SplitMix64: a few integer steps that spread consecutive seeds over the whole range, exact on every
// platform (the standard library's distributions are not specified bit for bit).
uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// In [0, 1), from the top 24 bits: exactly representable as a float.
float Fraction(uint64_t& state) {
    return static_cast<float>(Mix(state) >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

Vector2 hx_Spread::Offset(int seed, float spreadDegrees) {
    uint64_t state = static_cast<uint64_t>(static_cast<uint32_t>(seed));
    const float angle = Fraction(state) * 2.0f * std::numbers::pi_v<float>;
    // The square root keeps the points even over the disc instead of crowding its centre.
    const float radius = std::sqrt(Fraction(state)) * spreadDegrees;
    return Vector2(radius * std::cos(angle), radius * std::sin(angle));
}

Quaternion hx_Spread::Apply(const Quaternion& aim, int seed, float spreadDegrees) {
    if (!std::isfinite(spreadDegrees) || spreadDegrees < 0.0f || !hx_IsFinite(aim)) {
        Debug::LogError("hx_Spread: a spread of " + std::to_string(spreadDegrees) +
                        " degrees on a finite aim was expected; the aim was kept.");
        return aim;
    }
    if (spreadDegrees == 0.0f) return aim;
    const Vector2 offset = Offset(seed, spreadDegrees);
    return aim * Euler(Vector3(offset.x, offset.y, 0.0f));
}

void hx_Spread::Apply(Transform& target, int seed, float spreadDegrees) {
    target.SetRotation(Apply(target.Rotation(), seed, spreadDegrees));
}
