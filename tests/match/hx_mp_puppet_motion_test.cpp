/*
 * Checks the arithmetic that moves a puppet toward its reported state, using plain values in and
 * out with no world or players. Most of the functions ease: they cover a share of the remaining
 * distance equal to the frame time multiplied by a speed, capped at 1 so that a long frame lands
 * on the target instead of passing it. Correct yields a position, and Constrain takes such a
 * position and holds it within limits; here each is tested with its own inputs.
 */
#include "match/hx_mp_puppet_motion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// At this frame time a speed of 5 covers half the distance, while a speed of 10 or more already
// lands on the target. Tests that need to see such a speed at work use a shorter frame.
constexpr float DT = 0.1f;

// Compares each axis on its own, so a failure shows which one is off. The text names the table
// row, as these tests set no trace.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(HxMpPuppetMotion, CorrectionEasesAfterPredictionOrJumpsWhileGrowingIn) {
    struct Case {
        const char* name;
        bool predict, growingIn;
        Vector3 expected;
    };
    // From the origin toward (10, 0, 0) with a velocity of (0, 0, 10) over one frame of 0.1 s.
    for (const Case& c : {
             // Prediction first moves by velocity x dt to (0, 0, 1), then a tenth of the way to
             // the target, giving (1, 0, 0.9). Without prediction the velocity plays no part.
             // Growing in ignores both prediction and easing.
             Case{"prediction, then dt x 1", true, false,
                  Vector3(0.0f, 0.0f, 1.0f) * 0.9f + Vector3(1.0f, 0, 0)},
             Case{"no prediction, dt x 5", false, false, Vector3(5.0f, 0.0f, 0.0f)},
             Case{"growing in jumps onto the target", true, true, Vector3(10.0f, 0.0f, 0.0f)},
         }) {
        hx_MPPuppetSettings settings;
        settings.PredictPosition = c.predict;
        hx_MPFreeMove move;
        move.target = Vector3(10.0f, 0.0f, 0.0f);
        move.velocity = Vector3(0.0f, 0.0f, 10.0f);
        move.dt = DT;
        move.growingIn = c.growingIn;
        ExpectNear(hx_MPPuppetMotion::Correct(settings, move), c.expected, c.name);
    }
}

TEST(HxMpPuppetMotion, ConstrainSnapsClampsAndPullsOntoTheGround) {
    // The two parts of maxDeviation treat zero differently: x is the distance that triggers a
    // snap, and 0 turns it off, while y is the rise allowed above the reported height, and 0
    // allows none.
    struct Case {
        const char* name;
        Vector2 maxDeviation;
        Vector3 corrected, lastReported, target;
        float ground, velocityY;
        Vector3 expected;
        bool snapped;
    };
    // Taken from the default settings, so the expected resting height follows if the default
    // changes.
    const float skin = hx_MPPuppetSettings{}.SkinWidth;
    // The order of the limits matters when a report lies below the ground. With a report of -3 and
    // a rise of 1 the height is capped at -2, and the ground at 2 then lifts it to 2; the other
    // way round it would end underground. The pull onto the ground needs a falling velocity and a
    // small gap: 0.4 is pulled, 0.6 is not.
    for (const Case& c : {
             Case{"6 units off with a limit of 5 is snapped",
                  {5, 1},
                  {6, 0, 0},
                  {0, 0, 0},
                  {0, 0, 0},
                  0,
                  0,
                  {0, 0, 0},
                  true},
             Case{"4 units off is kept", {5, 1}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {4, 0, 0}, false},
             Case{"no limit never snaps", {0, 1}, {60, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {60, 0, 0}, false},
             Case{"at most 1 above the reported height",
                  {5, 1},
                  {0, 6, 0},
                  {0, 3, 0},
                  {0, 3, 0},
                  0,
                  0,
                  {0, 4, 0},
                  false},
             Case{"no rise allowed", {5, 0}, {0, 3.5f, 0}, {0, 3, 0}, {0, 3, 0}, 0, 0, {0, 3, 0}, false},
             Case{
                 "never below the ground", {5, 1}, {0, -2, 0}, {0, 0, 0}, {0, -3, 0}, 0, 0, {0, 0, 0}, false},
             Case{"the ground wins over a report below it",
                  {5, 1},
                  {0, 1, 0},
                  {0, -3, 0},
                  {0, -3, 0},
                  2,
                  0,
                  {0, 2, 0},
                  false},
             Case{"falling within range is pulled down at dt x 20",
                  {5, 1},
                  {0, 0.4f, 0},
                  {0, 0.4f, 0},
                  {0, 0.4f, 0},
                  0,
                  -1,
                  {0, skin, 0},
                  false},
             Case{"rising within range is left",
                  {5, 1},
                  {0, 0.4f, 0},
                  {0, 0.4f, 0},
                  {0, 0.4f, 0},
                  0,
                  1,
                  {0, 0.4f, 0},
                  false},
             Case{"falling out of range is left",
                  {5, 1},
                  {0, 0.6f, 0},
                  {0, 0.6f, 0},
                  {0, 0.6f, 0},
                  0,
                  -1,
                  {0, 0.6f, 0},
                  false},
         }) {
        hx_MPPuppetSettings settings;
        settings.MaxDeviation = c.maxDeviation;
        hx_MPFreeMove move;
        move.lastReported = c.lastReported;
        move.target = c.target;
        move.velocityValueY = c.velocityY;
        move.dt = DT;  // dt x 20 = 2, clamped to 1: the ground snap lands in one frame
        const hx_MPPuppetMotion::Constrained out =
            hx_MPPuppetMotion::Constrain(settings, move, c.corrected, c.ground);
        ExpectNear(out.position, c.expected, c.name);
        // Only the distance snap sets the flag; the height limits and the pull to the ground
        // change the position but leave it false.
        EXPECT_EQ(out.snapped, c.snapped) << c.name;
    }
}

// The table above always lands in one frame, so this test uses a short frame to show the easing
// itself.
TEST(HxMpPuppetMotion, GroundSnapEasesBySmallFrames) {
    hx_MPPuppetSettings settings;
    hx_MPFreeMove move;
    move.target = move.lastReported = Vector3(0.0f, 0.4f, 0.0f);
    move.velocityValueY = -1.0f;
    move.dt = 0.01f;  // factor 0.2
    const auto out = hx_MPPuppetMotion::Constrain(settings, move, move.target, 0.0f);
    // A fifth of the way from 0.4 down to the skin width, which is where the puppet comes to rest,
    // not at the ground height itself.
    EXPECT_NEAR(out.position.y, 0.4f + (settings.SkinWidth - 0.4f) * 0.2f, 1e-5f);
}

TEST(HxMpPuppetMotion, ClimbingAndPlatformEaseAtTheirSpeeds) {
    const Vector3 from(0.0f), to(10.0f, 0.0f, 0.0f);
    // 0.05 x 10 gives a factor of 0.5, so half of the 10 units are covered.
    ExpectNear(hx_MPPuppetMotion::Climb(from, to, 0.05f, false), Vector3(5.0f, 0, 0), "climb dt x 10");
    ExpectNear(hx_MPPuppetMotion::Climb(from, to, 0.05f, true), to, "climb while growing in");
    ExpectNear(hx_MPPuppetMotion::OnPlatform(from, to, 0.02f, false), Vector3(2.0f, 0, 0),
               "platform dt x 10");
    // 0.5 x 10 would be a factor of 5 and would carry the puppet to x = 50 without the cap.
    ExpectNear(hx_MPPuppetMotion::OnPlatform(from, to, 0.5f, false), to, "factor clamped to 1");
}

TEST(HxMpPuppetMotion, VelocityFollowsInputOnAPlatformAndEasesOtherwise) {
    // Both velocities passed in are 9 on every axis, so any use of them on a platform would show
    // in the result.
    ExpectNear(hx_MPPuppetMotion::Velocity(true, Vector2(1.0f, 2.0f), Vector3(9.0f), Vector3(9.0f), DT),
               Vector3(-1.0f, 0.0f, 2.0f), "platform: left x input x, forward x input y");
    // Off the platform the input is ignored: the velocity goes halfway from 0 to 4.
    ExpectNear(
        hx_MPPuppetMotion::Velocity(false, Vector2(1.0f, 2.0f), Vector3(0.0f), Vector3(4.0f, 0, 0), 0.05f),
        Vector3(2.0f, 0, 0), "free: eased at dt x 10");
}

TEST(HxMpPuppetMotion, RotationEasesTheShorterWayAround) {
    // The factor is 0.5. The first angle goes from 10 halfway to -10, which is 0. The second goes
    // from 350 to 10 by way of +20, so half is +10.
    const Vector2 r =
        hx_MPPuppetMotion::Rotation(Vector2(10.0f, 350.0f), Vector3(-10.0f, 10.0f, 0.0f), 0.05f);
    EXPECT_NEAR(r.x, 0.0f, 1e-4f);
    // The result is left at 360 and not wrapped to 0, so callers must not expect an angle below
    // 360. Plain interpolation would have given 180.
    EXPECT_NEAR(r.y, 360.0f, 1e-4f);  // through 0, not back through 180
}

TEST(HxMpPuppetMotion, WeaponSyncTreatsMinusOneAndZeroAlike) {
    struct Case {
        int reported, current;
        bool switching;
        int switchingTo;
        bool starts;
    };
    // A switch already heading for the reported weapon is not started again, but one heading
    // elsewhere is. The target only counts while switching is true: with 0 reported, 1 held and an
    // idle target of 0, a switch still starts.
    for (const Case& c : {
             Case{2, 2, false, 0, false},
             Case{2, 1, true, 2, false},
             Case{2, 1, true, 3, true},
             Case{-1, 0, false, 0, false},
             Case{0, -1, false, 0, false},
             Case{-1, 1, false, 0, true},
             Case{0, 1, false, 0, true},
             Case{3, 1, false, 0, true},
         }) {
        EXPECT_EQ(hx_MPPuppetMotion::ShouldSwitchWeapon(c.reported, c.current, c.switching, c.switchingTo),
                  c.starts)
            << "reported " << c.reported << ", holding " << c.current << ", switching " << c.switching
            << " to " << c.switchingTo;
    }
}

}  // namespace
