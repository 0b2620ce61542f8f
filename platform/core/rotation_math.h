#pragma once
// Rotations in the engine's convention (see math_types.h): Euler angles back from a rotation, look
// rotations and the shortest-path interpolation between two rotations.

#include "platform/core/math_types.h"

// The Euler angles, in degrees each in [0, 360), that Euler() turns back into `rotation`. When x is ±90
// (looking straight up or down) y and z turn about the same axis; the whole turn is then given to y.
Vector3 EulerAngles(const Quaternion& rotation);

// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as that allows. A zero
// forward is logged and gives the identity; a forward along `up` turns +Z onto it by the shortest arc.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

// The shortest turn that takes the direction `from` onto `to`; the identity when either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// From a to b the shorter way around, by t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// The matrix that scales by `scale`, then rotates by `rotation`, then moves by `position`.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
