#pragma once
// The engine's scalar math: interpolation that clamps its factor, angles in degrees that wrap at 360, and
// rounding half to even, so gameplay code gets the same numbers on every device.

#include "platform/core/math_types.h"

class Mathf {
public:
    static float Clamp(float value, float min, float max);
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // From a to b by t, with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // From `from` to `to` by t clamped to [0, 1], eased with 3t² − 2t³.
    static float SmoothStep(float from, float to, float t);
    // From `current` toward `target` by at most `maxDelta`, never past it; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta);
    // The same along the straight line between two points.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

    // t wrapped into [0, length); 0 for a length that is not positive.
    static float Repeat(float t, float length);
    // The shortest signed turn from `current` to `target`, in (−180, 180] degrees.
    static float DeltaAngle(float current, float target);
    // From a toward b the shorter way around, by t clamped to [0, 1]; the result is not wrapped (350 toward
    // 10 by 0.5 gives 360).
    static float LerpAngle(float a, float b, float t);

    // Nearest integer, a half going to the even neighbour (0.5 → 0, 1.5 → 2, 2.5 → 2, −1.5 → −2).
    static float Round(float value);
    // The same as an int; NaN gives 0 and values beyond the int range give its ends.
    static int RoundToInt(float value);

    // Smooth gradient noise over the plane, in [0, 1]: 0.5 at every whole-numbered point, changing
    // gradually between them, the same numbers on every device. Non-finite input gives 0.5.
    static float PerlinNoise(float x, float y);
};
