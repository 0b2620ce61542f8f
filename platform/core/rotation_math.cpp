#include "platform/core/rotation_math.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace {

float WrappedDegrees(float radians) {
    const float degrees = Mathf::Repeat(glm::degrees(radians), 360.0f);
    return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

Vector3 EulerAngles(const Quaternion& rotation) {
    // Euler() builds Ry * Rx * Rz. In that matrix row 1 is (cos x sin z, cos x cos z, −sin x), column 2 is
    // (sin y cos x, −sin x, cos y cos x). glm's matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    if (std::abs(sinX) < 0.99999f) {
        return Vector3(WrappedDegrees(x), WrappedDegrees(std::atan2(m[2][0], m[2][2])),
                       WrappedDegrees(std::atan2(m[0][1], m[1][1])));
    }
    // With z = 0, column 0 is (cos y, 0, −sin y).
    return Vector3(WrappedDegrees(x), WrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0.0f);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) {
        Debug::Log("LookRotation: the viewing vector is zero; the rotation is the identity.");
        return IdentityRotation();
    }
    const Vector3 z = forward / length;
    const Vector3 side = glm::cross(up, z);
    const float sideLength = glm::length(side);
    if (!(sideLength > 1e-6f)) return Quaternion(Vector3(0, 0, 1), z);
    const Vector3 x = side / sideLength;
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 matrix = glm::mat4_cast(rotation);
    for (int column = 0; column < 3; ++column) matrix[column] *= scale[column];
    matrix[3] = Vector4(position, 1.0f);
    return matrix;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 0.0f) return IdentityRotation();
    const Vector3 a = from / glm::length(from);
    const Vector3 b = to / glm::length(to);
    const float d = glm::dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis across `a`.
        Vector3 across = glm::cross(Vector3(1, 0, 0), a);
        if (glm::length(across) < 1e-4f) across = glm::cross(Vector3(0, 0, 1), a);
        across = glm::normalize(across);
        return Quaternion(0.0f, across.x, across.y, across.z);
    }
    const Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}
