/*
 * Checks the conversions between angles in degrees, quaternions, viewing vectors and matrices.
 * Rotations are compared by where they send an axis or through SameRotation, because their
 * components may differ in sign for the same turn, while angles and vectors are compared within a
 * tolerance. The case of a zero viewing vector also reads a log line, so it makes a device current
 * first.
 */
#include "platform/core/rotation_math.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "tests/platform/core/near_vector.h"

namespace {

// Two rotations are the same when they turn every axis alike (q and −q included).
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this limit passes a difference of up to about half a degree. Normalizing first keeps a
    // drifted length from counting as an angle.
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-5f;
}

}  // namespace

TEST(RotationMath, EulerAnglesGiveBackTheAnglesEulerWasBuiltFrom) {
    // Angles as the conversion reports them: each in [0, 360), x in [0, 90] or [270, 360).
    for (const Vector3& angles :
         {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 45, 0), Vector3(0, 0, 60), Vector3(10, 20, 30),
          Vector3(350, 270, 5), Vector3(80, 190, 359), Vector3(300, 0.5f, 180), Vector3(0, 180, 0)}) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        EXPECT_TRUE(Near(EulerAngles(Euler(angles)), angles, 2e-3f));
    }
}

TEST(RotationMath, EulerAnglesWrapIntoTheirRangeAndSurviveLookingStraightUpOrDown) {
    struct Case {
        Vector3 given, reported;
    };
    // The hard row is −1e-5: floats just below 360 lie about 3e-5 apart, so −1e-5 + 360 rounds to
    // 360 itself, which the half-open range checked below does not allow. In the rows at ±90 the
    // whole turn is reported in y and z is zero.
    for (const Case& c :
         {Case{Vector3(-10, -90, 0), Vector3(350, 270, 0)}, Case{Vector3(0, 400, 0), Vector3(0, 40, 0)},
          Case{Vector3(0, 360, 0), Vector3(0, 0, 0)}, Case{Vector3(0, -1e-5f, 0), Vector3(0, 0, 0)},
          Case{Vector3(90, 30, 0), Vector3(90, 30, 0)}, Case{Vector3(-90, 30, 0), Vector3(270, 30, 0)}}) {
        SCOPED_TRACE(testing::Message() << c.given.x << ", " << c.given.y << ", " << c.given.z);
        const Vector3 reported = EulerAngles(Euler(c.given));
        // 0 and 360 are the same angle; the wrap may land on either side of it.
        for (int i = 0; i < 3; ++i) {
            // The remainder is the signed distance to the nearest multiple of 360: 359.99 against
            // 0 gives −0.01, where a plain difference would give 359.99.
            const float delta = std::remainder(reported[i] - c.reported[i], 360.0f);
            EXPECT_NEAR(delta, 0.0f, 2e-2f) << "axis " << i;
            EXPECT_GE(reported[i], 0.0f);
            EXPECT_LT(reported[i], 360.0f);
        }
    }
    // Straight up or down, y and z turn about one axis: any split is right if it rebuilds the rotation.
    for (const Vector3& angles : {Vector3(90, 30, 40), Vector3(270, 100, 20)}) {
        EXPECT_TRUE(SameRotation(Euler(EulerAngles(Euler(angles))), Euler(angles)));
    }
}

TEST(RotationMath, LookRotationPointsForwardWithUpAsCloseAsAllowed) {
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    // Up loses its part along forward and is then normalized. For forward (1, 1, 0) and up (0, 1,
    // 0) that leaves (−0.5, 0.5, 0); for forward (0, 0, 1) and up (0, 3, 3) it leaves (0, 3, 0).
    for (const Case& c : {Case{Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, 1, 0)},
                          Case{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 1, 0)},
                          Case{Vector3(0, 0, -5), Vector3(0, 1, 0), Vector3(0, 1, 0)},
                          Case{Vector3(1, 1, 0), Vector3(0, 1, 0), glm::normalize(Vector3(-1, 1, 0))},
                          Case{Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(1, 0, 0)},
                          Case{Vector3(0, 0, 1), Vector3(0, 3, 3), Vector3(0, 1, 0)}}) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3(0, 0, 1), glm::normalize(c.forward)));
        EXPECT_TRUE(Near(q * Vector3(0, 1, 0), c.expectedUp));
    }
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(1, 0, 0)), Euler(Vector3(0, 90, 0))));
}

TEST(RotationMath, LookRotationAlongUpOrAtNothingStillGivesARotation) {
    // With forward along up their cross product is zero and the roll is open, so only the
    // direction and the unit length are checked.
    for (const Vector3& forward : {Vector3(0, 1, 0), Vector3(0, -2, 0)}) {
        const Quaternion q = LookRotation(forward);
        EXPECT_TRUE(Near(q * Vector3(0, 0, 1), glm::normalize(forward)));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    DeviceContext device("math");
    // LookRotation takes no device; its line goes to the log of the current one, which this scope
    // makes the device read below.
    DeviceScope scope(device);
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(0)), IdentityRotation()));
    EXPECT_TRUE(
        device.Log().Contains("LookRotation: the viewing vector is zero; the rotation is the identity."));
}

TEST(RotationMath, SlerpTakesTheShorterWayAndClampsItsFactor) {
    // The two yaws are 20 degrees apart through 0 and 340 the other way, so halfway is 0 by the
    // short way and 180 by the long one.
    const Quaternion from = Euler(Vector3(0, 10, 0));
    const Quaternion to = Euler(Vector3(0, 350, 0));
    struct Case {
        float t, yaw;
    };
    for (const Case& c : {Case{0, 10}, Case{0.5f, 0}, Case{1, 350}, Case{-1, 10}, Case{2, 350}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(SameRotation(Slerp(from, to, c.t), Euler(Vector3(0, c.yaw, 0))));
        // The same through the other sign of the target.
        EXPECT_TRUE(SameRotation(Slerp(from, -to, c.t), Euler(Vector3(0, c.yaw, 0))));
    }
    EXPECT_TRUE(
        SameRotation(Slerp(IdentityRotation(), Euler(Vector3(0, 90, 0)), 0.5f), Euler(Vector3(0, 45, 0))));
}

TEST(RotationMath, TrsScalesThenRotatesThenMoves) {
    const Matrix4x4 m = TRS(Vector3(1, 2, 3), Euler(Vector3(0, 90, 0)), Vector3(2, 2, 2));
    // The order shows in the result: (0, 0, 2) turns into (2, 0, 0) and moves to (3, 2, 3),
    // whereas moving before turning would end at (5, 2, −1).
    const Vector4 moved = m * Vector4(0, 0, 1, 1);  // forward, scaled to 2, turned onto +x, moved
    EXPECT_NEAR(moved.x, 3.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 3.0f, 1e-5f);
    const Matrix4x4 turnOnly = TRS(Vector3(0.0f), LookRotation({10, 10, 5}, {5, 10, 10}), Vector3(1.0f));
    // A w of 0 makes this a direction, which the translation does not touch.
    const Vector4 forward = turnOnly * Vector4(0, 0, 1, 0);
    const Vector3 along = glm::normalize(Vector3(10, 10, 5));
    EXPECT_NEAR(forward.x, along.x, 1e-5f);
    EXPECT_NEAR(forward.y, along.y, 1e-5f);
    EXPECT_NEAR(forward.z, along.z, 1e-5f);
    EXPECT_FLOAT_EQ(turnOnly[3][3], 1.0f);
}
