/*
 * Checks the float helpers against tables of worked values, mostly at their edges: factors outside
 * 0 to 1, negative steps, angles half a turn apart, exact halves, and values an int cannot hold.
 * Exact comparison is used where the result must be exact, and a tolerance where rounding may
 * creep in. The noise is checked by its properties instead of by fixed values: its range, how
 * gradually it moves, and that it repeats.
 */
#include "platform/core/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/core/near_vector.h"

TEST(Mathf, InterpolationClampsItsFactor) {
    struct Case {
        float a, b, t, lerp, smooth;
    };
    // SmoothStep weighs by t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, so 1.5625
    // between 0 and 10. The last row runs downwards, 10 - 20 * 0.84375 = -6.875.
    for (const Case& c : {Case{0, 10, -1, 0, 0}, Case{0, 10, 0, 0, 0}, Case{0, 10, 0.25f, 2.5f, 1.5625f},
                          Case{0, 10, 0.5f, 5, 5}, Case{0, 10, 1, 10, 10}, Case{0, 10, 2, 10, 10},
                          Case{10, -10, 0.75f, -5, -6.875f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::SmoothStep(c.a, c.b, c.t), c.smooth);
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(Mathf::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 8), 0.5f), Vector3(1, 2, 4));
    EXPECT_EQ(Mathf::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 8), 3.0f), Vector3(2, 4, 8));
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Equal ends would divide by zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 30), 0.0f);
}

TEST(Mathf, MoveTowardsStepsByAtMostTheDeltaAndStopsAtTheTarget) {
    struct Case {
        float current, target, delta, result;
    };
    // A negative delta moves away from the target: from 0 towards 10 by -2 ends at -2. Nothing
    // stops it on that side.
    for (const Case& c : {Case{0, 10, 3, 3}, Case{10, 0, 3, 7}, Case{0, 10, 10, 10}, Case{0, 10, 25, 10},
                          Case{5, 5, 1, 5}, Case{0, 10, -2, -2}, Case{0, 10, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target << " by " << c.delta);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.delta), c.result);
    }
    struct VectorCase {
        Vector3 current, target;
        float delta;
        Vector3 result;
    };
    // The step is measured along the line, not per axis: (3, 4, 0) is 5 away, so a step of 1 gives
    // (3/5, 4/5, 0). A start already on the target has no direction and must stay put.
    for (const VectorCase& c :
         {VectorCase{{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
          VectorCase{{1, 1, 1}, {1, 1, 11}, 4, {1, 1, 5}}, VectorCase{{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
          VectorCase{{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}}, VectorCase{{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
          VectorCase{{0, 0, 0}, {0, 0, 10}, -1, {0, 0, -1}}}) {
        SCOPED_TRACE(testing::Message() << "by " << c.delta);
        EXPECT_TRUE(Near(Mathf::MoveTowards(c.current, c.target, c.delta), c.result));
    }
}

TEST(Mathf, AnglesWrapAndTurnTheShorterWay) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180, so half a turn is 180 whichever way it is asked. From
    // 10 to 350 the difference of 340 becomes -20.
    for (const Case& c : {Case{0, 90, 90}, Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180},
                          Case{0, -180, 180}, Case{180, 0, 180}, Case{0, 540, 180}, Case{-720, 45, 45},
                          Case{90, 90, 0}, Case{0, 181, -179}, Case{0, -181, 179}}) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
    struct LerpCase {
        float a, b, t, result;
    };
    // The result starts from a and is not wrapped: halfway from 350 to 10 is 350 + 20 / 2 = 360,
    // not 0. The factor is clamped as in Lerp.
    for (const LerpCase& c : {LerpCase{350, 10, 0.5f, 360}, LerpCase{10, 350, 0.5f, 0},
                              LerpCase{0, 270, 0.5f, -45}, LerpCase{0, 90, 2, 90}, LerpCase{0, 90, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b << " by " << c.t);
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.result);
    }
    struct RepeatCase {
        float t, length, result;
    };
    // Results stay from 0 up to but not including the length, for negative input too: -10 becomes
    // 350. A length of zero or less gives 0.
    for (const RepeatCase& c : {RepeatCase{370, 360, 10}, RepeatCase{-10, 360, 350}, RepeatCase{360, 360, 0},
                                RepeatCase{5, 0, 0}, RepeatCase{5, -3, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.result);
    }
}

TEST(Mathf, RoundingTakesAHalfToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    // 0.49999997f is the largest float below a half; adding 0.5 to it in float gives exactly 1, so
    // rounding by "add a half and floor" would fail that row.
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0},
                          Case{-1.5f, -2}, Case{-2.5f, -2}, Case{0.49999997f, 0}, Case{2.5000002f, 3},
                          Case{-2.4f, -2}, Case{-2.6f, -3}, Case{7.0f, 7}, Case{16777216.0f, 16777216}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
        // Round may give -0 for -0.5, which compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded));
    }
}

TEST(Mathf, RoundingToAnIntKeepsBadValuesInRange) {
    // Converting NaN or an out-of-range float to int is undefined in C++, so these have to be
    // caught before the cast.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
    // This is 2^31, one more than the largest int. No float equals that largest int, so the check
    // must already stop at this value, while -2^31 below is a valid int.
    EXPECT_EQ(Mathf::RoundToInt(2147483648.0f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
}

TEST(Mathf, PerlinNoiseIsHalfOnTheLatticeAndSmoothInRangeBetween) {
    for (float x : {0.0f, 1.0f, 7.0f, -3.0f, 255.0f, 1000.0f}) {
        SCOPED_TRACE(x);
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 2.0f), 0.5f);
    }
    // Both start at the far end of the range, so the first sample replaces them.
    float low = 1.0f;
    float high = 0.0f;
    // x stays off the lattice while y walks from 0 to 20 in steps of 0.01, crossing many cells and
    // the borders between them.
    float previous = Mathf::PerlinNoise(0.37f, 0.0f);
    for (int i = 1; i <= 2000; ++i) {
        const float y = static_cast<float>(i) * 0.01f;
        const float value = Mathf::PerlinNoise(0.37f, y);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        // A hundredth of a cell along it moves the value by little: the noise is gradual, not random.
        ASSERT_LT(std::fabs(value - previous), 0.05f) << y;
        previous = value;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.4f);  // and it does wander
    EXPECT_GT(high, 0.6f);
    // The same point gives the same value; another point another.
    EXPECT_EQ(Mathf::PerlinNoise(2.5f, 3.25f), Mathf::PerlinNoise(2.5f, 3.25f));
    EXPECT_NE(Mathf::PerlinNoise(2.5f, 3.25f), Mathf::PerlinNoise(3.25f, 2.5f));
    // NaN gives the middle value, so a bad coordinate does not spread into the caller's sums.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.2f), 0.5f);
}
