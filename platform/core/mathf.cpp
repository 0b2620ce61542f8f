/*
 * Scalar and vector helpers for interpolation, stepping, angles and rounding, plus a 2D gradient
 * noise. They are stateless and build on each other: the angle functions rest on Repeat, integer
 * rounding on Round, and the interpolations clamp their factor first. The noise hashes the four
 * corners of the cell around a point through a fixed table, takes a gradient at each, and blends
 * the results with smoothed weights.
 */
#include "platform/core/mathf.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

// NaN fails both comparisons and comes back unchanged.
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
    // Equal ends would divide by zero, so they give 0. A descending range works too: from 20 to
    // 10, the value 15 gives -5 / -10 = 0.5.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic is flat at both ends, so motion starts and stops gently: t = 0.25 becomes 0.0625 *
    // 2.5 = 0.15625.
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    // Returning the target itself avoids overshoot and leaves no rounding residue. A negative
    // maxDelta never passes this test and moves away from the target.
    if (std::fabs(gap) <= maxDelta) return target;
    return current + (gap > 0.0f ? maxDelta : -maxDelta);
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 gap = target - current;
    const float distance = glm::length(gap);
    // The zero test matters when maxDistanceDelta is negative: the first test then fails, and the
    // division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + gap * (maxDistanceDelta / distance);
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0.0f)) return 0.0f;
    // Floor, unlike truncation, wraps negatives upwards: -30 with length 360 gives -30 + 360 =
    // 330. The clamp absorbs rounding error at the edges.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: from 10 to 350 is 340, so -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Round(float value) {
    // Spelled out rather than left to the floating-point environment's rounding mode.
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = Round(value);
    // 2^31 is exact as a float; anything at or past it does not fit.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
    // -2^31 itself fits an int, hence the strict comparison. Converting a float outside the range
    // would be undefined.
    if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

namespace {
// The gradient noise's lattice: a fixed shuffle of 0 to 255, read twice over so that an index plus one never
// wraps.
constexpr std::array<uint8_t, 256> PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Lattice(int i) {
    // Sums passed in reach 255 + 255 + 1 = 511; the mask folds them back into the table.
    return PERMUTATION[static_cast<size_t>(i & 255)];
}

float Fade(float t) {
    // First and second derivatives are zero at 0 and 1, so neighbouring cells join without a
    // visible crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The dot product of the offset (x, y) with one of eight gradients picked by the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    // 0.5 is the middle of the output range, and also the value at every whole-number point, where
    // the corner offset is zero.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The lattice repeats every 256 cells; the cell is taken modulo that so large inputs stay in range.
    const int cx = static_cast<int>(std::fmod(fx, 256.0f)) & 255;
    // fmod keeps the sign, so cell -1 stays -1 and the mask makes it 255, the neighbour of cell 0.
    const int cy = static_cast<int>(std::fmod(fy, 256.0f)) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    // Hashes the column, then adds the row; a and b are the left and right columns, and adding 1
    // gives the upper corners. Adjacent cells thus get the same gradient for a corner they share.
    const int a = Lattice(cx) + cy;
    const int b = Lattice(cx + 1) + cy;
    // Each gradient is applied to the offset from its own corner, hence the minus 1 for the right
    // and upper ones.
    const float bottom = LerpUnclamped(Gradient(Lattice(a), dx, dy), Gradient(Lattice(b), dx - 1.0f, dy), u);
    const float top = LerpUnclamped(Gradient(Lattice(a + 1), dx, dy - 1.0f),
                                    Gradient(Lattice(b + 1), dx - 1.0f, dy - 1.0f), u);
    // The noise lies within [-1, 1]; mapped onto [0, 1].
    return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}
