/*
 * Builds a curve's key list and reads interpolated values from it. The constructor leaves the keys
 * finite and in time order, which Evaluate's binary search needs.
 */
#include "platform/engine/curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

AnimationCurve::AnimationCurve(std::vector<Key> given) : keys(std::move(given)) {
    const size_t before = keys.size();
    std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    if (keys.size() != before) {
        Debug::LogError("AnimationCurve: " + std::to_string(before - keys.size()) +
                        " key(s) with a non-finite time or value were dropped.");
    }
    // Stable, so keys sharing a time keep their given order and form a step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value;  // also a NaN time
    if (time >= keys.back().time) return keys.back().value;
    // The returns above guarantee a key on both sides. The later one is strictly after `time`, so
    // the divisor is above zero. Keys (0,0) and (1,10) at 0.25 give 2.5.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}
