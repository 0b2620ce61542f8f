// The master's checks of a push request, as a table: a request is made safe (its direction shortened to a
// unit, its point moved into the body's bounds) before it must be within the pusher's reach, unless the
// pusher stands inside the body, and must not point back at the pusher.

#include "match/hx_mp_push_check.h"

#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>

namespace {

// Comparisons with NaN are false, so limits on length or reach cannot be relied on to stop it; it
// needs a verdict of its own.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// A unit box whose faces are at x = ±0.5, y = 0.5 and 1.5, z = ±0.5, and a pusher 1.2 to its -x side.
hx_MPPushScene Scene(float reach = 2.0f, Vector3 pusherPosition = Vector3(-1.2f, 0.0f, 0.0f)) {
    hx_MPPushScene scene;
    // The second value is half the size on each axis, which is how 0.5 makes a box one unit wide.
    scene.body = Bounds{Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f)};
    scene.pusherPosition = pusherPosition;
    // The centre is one unit above the position, level with the middle of the box, so distances to
    // the near face run purely along x.
    scene.pusherCentre = pusherPosition + Vector3(0.0f, 1.0f, 0.0f);
    scene.reach = reach;
    return scene;
}

TEST(HxMpPushCheck, ARequestPassesOnlyWithinReachAndAwayFromThePusher) {
    // This point is 0.7 from the pusher's centre, which is why a reach of 0.71 passes below and
    // 0.69 does not. Measured from the pusher's position it would be about 1.22.
    const Vector3 face(-0.5f, 1.0f, 0.0f);  // where the pusher meets the box
    struct Case {
        const char* name;
        hx_MPPushRequest request;
        hx_MPPushScene scene;
        hx_MPPushVerdict verdict;
    };
    // A push at exactly right angles passes, but a backward part of only 0.01 is refused. For the
    // two inside and outside cases the centre moves from x = -0.4, within the box, to -0.6, just
    // beyond its face. The chosen corner is about 1.4 away in both, far over the reach of 0.01, so
    // only standing inside lets the push through.
    const Case cases[] = {
        {"away from the pusher", {Vector3(1, 0, 0), face}, Scene(), hx_MPPushVerdict::Accepted},
        {"toward the pusher", {Vector3(-1, 0, 0), face}, Scene(), hx_MPPushVerdict::TowardPusher},
        {"at right angles to the pusher", {Vector3(0, 0, 1), face}, Scene(), hx_MPPushVerdict::Accepted},
        {"slightly back toward the pusher",
         {Vector3(-0.01f, 0, 1), face},
         Scene(),
         hx_MPPushVerdict::TowardPusher},
        {"just within reach", {Vector3(1, 0, 0), face}, Scene(0.71f), hx_MPPushVerdict::Accepted},
        {"just out of reach", {Vector3(1, 0, 0), face}, Scene(0.69f), hx_MPPushVerdict::OutOfReach},
        {"a point far off the body is judged where it meets the body",
         {Vector3(1, 0, 0), Vector3(-50.0f, 1.0f, 0.0f)},
         Scene(),
         hx_MPPushVerdict::Accepted},
        {"from inside the body at any distance",
         {Vector3(1, 0, 0), Vector3(0.5f, 1.5f, 0.5f)},
         Scene(0.01f, Vector3(-0.4f, 0.0f, -0.4f)),
         hx_MPPushVerdict::Accepted},
        {"the same point from just outside the body",
         {Vector3(1, 0, 0), Vector3(0.5f, 1.5f, 0.5f)},
         Scene(0.01f, Vector3(-0.6f, 0.0f, -0.4f)),
         hx_MPPushVerdict::OutOfReach},
        {"no direction", {Vector3(0.0f), face}, Scene(), hx_MPPushVerdict::NoDirection},
        {"not-a-number direction", {Vector3(NaN, 0, 0), face}, Scene(), hx_MPPushVerdict::NotFinite},
        {"infinite direction", {Vector3(INF, 0, 0), face}, Scene(), hx_MPPushVerdict::NotFinite},
        {"not-a-number point",
         {Vector3(1, 0, 0), Vector3(-0.5f, NaN, 0)},
         Scene(),
         hx_MPPushVerdict::NotFinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Check writes the adjusted direction and point back into the request, so it gets a copy
        // and the table stays as written.
        hx_MPPushRequest request = c.request;
        // Comparing names makes a failure readable. One side is a std::string, so the text is
        // compared and not the pointers. The verdict is used as an index, so the names must stay
        // in the order of the enum.
        EXPECT_EQ(PUSH_VERDICT_NAMES[static_cast<int>(hx_MPPushCheck::Check(request, c.scene))],
                  std::string(PUSH_VERDICT_NAMES[static_cast<int>(c.verdict)]));
    }
}

TEST(HxMpPushCheck, AnAcceptedRequestIsAUnitPushAtAPointOfTheBody) {
    struct Case {
        const char* name;
        hx_MPPushRequest request;
        hx_MPPushRequest clamped;
    };
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while 0.25 is already below one and is not
    // lengthened. The far point is clamped on each axis separately, ending at the corner (-0.5,
    // 1.5, 0.5).
    const Case cases[] = {
        {"a fling", {Vector3(1e9f, 0, 0), Vector3(-0.5f, 1, 0)}, {Vector3(1, 0, 0), Vector3(-0.5f, 1, 0)}},
        {"a long slant",
         {Vector3(3, 0, 4), Vector3(-0.5f, 1, 0)},
         {Vector3(0.6f, 0, 0.8f), Vector3(-0.5f, 1, 0)}},
        {"a short nudge stays short",
         {Vector3(0.25f, 0, 0), Vector3(-0.5f, 1, 0)},
         {Vector3(0.25f, 0, 0), Vector3(-0.5f, 1, 0)}},
        {"a point far off",
         {Vector3(1, 0, 0), Vector3(-1e6f, 1e6f, 3)},
         {Vector3(1, 0, 0), Vector3(-0.5f, 1.5f, 0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hx_MPPushRequest request = c.request;
        // The adjusted values are only compared for an accepted request, so a failure here ends
        // the test, including the remaining cases.
        ASSERT_EQ(hx_MPPushCheck::Check(request, Scene()), hx_MPPushVerdict::Accepted);
        EXPECT_LT(glm::length(request.direction - c.clamped.direction), 1e-5f);
        EXPECT_LT(glm::length(request.point - c.clamped.point), 1e-5f);
    }
}

}  // namespace
