#pragma once
// Values that change over a normalised time (0 at a cycle's start, 1 at its end): a curve of keys, and the
// constant-or-curve value that an effect's settings take.

#include <iterator>
#include <utility>
#include <vector>

// Keys joined by straight lines: before the first key the curve holds the first value, after the last key
// the last value; a curve without keys is 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    // Sorted by time; a key with a non-finite time or value is dropped with a log line.
    explicit AnimationCurve(std::vector<Key> keys);
    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

enum class CurveMode { Constant, Curve, Count };
constexpr const char* CURVE_MODE_NAMES[] = {"Constant", "Curve"};
static_assert(std::size(CURVE_MODE_NAMES) == static_cast<size_t>(CurveMode::Count));

// A constant, or a curve scaled by a multiplier.
struct MinMaxCurve {
    // Implicit, so that a setting can be given a plain number.
    MinMaxCurve(float value = 0.0f) : constant(value) {}
    MinMaxCurve(float multiplier, AnimationCurve shape)
        : mode(CurveMode::Curve), curve(std::move(shape)), curveMultiplier(multiplier) {}

    float Evaluate(float normalizedTime) const {
        return mode == CurveMode::Curve ? curve.Evaluate(normalizedTime) * curveMultiplier : constant;
    }

    CurveMode mode = CurveMode::Constant;
    float constant = 0.0f;
    AnimationCurve curve;
    float curveMultiplier = 1.0f;
};
