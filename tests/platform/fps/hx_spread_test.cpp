// The seeded spread of a shot: equal seeds give equal directions, on any device and at any time; different
// seeds give different ones, evenly inside the spread; bad input keeps the aim.

#include "platform/fps/hx_spread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace {

// Turns the +z axis by the rotation, so two rotations are compared by where they point and a roll
// about the aim goes unnoticed.
Vector3 Forward(const Quaternion& q) {
    return q * Vector3(0, 0, 1);
}

// Returns degrees, the unit the spread is given in. The clamp matters for nearly parallel vectors:
// rounding can push their dot product just past 1, where acos gives NaN. Neither vector may have
// zero length.
float AngleBetween(const Vector3& a, const Vector3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

DeviceSettings Named(const char* name) {
    DeviceSettings s;
    s.name = name;
    return s;
}

}  // namespace

TEST(HxSpread, EqualSeedsGiveEqualDirectionsOnEveryDevice) {
    const Quaternion aim = Euler(Vector3(-10.0f, 35.0f, 0.0f));
    Device owner(Named("owner"));
    Device peer(Named("peer"));
    // The negative seed and the largest int are there because arithmetic on the seed must hold up
    // at the ends of the range, not just for small counts.
    for (const int seed : {1, 2, 3, 17, 1000, -5, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(seed);
        Quaternion onOwner, onPeer;
        {
            // The owner goes through the overload that turns a transform in place, the peer
            // through the one that returns a rotation, so the two forms are held to the same
            // result as well.
            DeviceScope scope(owner);
            Ref<GameObject> muzzle = GameObject::Create("muzzle");
            muzzle->GetTransform().SetRotation(aim);
            hx_Spread::Apply(muzzle->GetTransform(), seed, 4.0f);
            onOwner = muzzle->GetTransform().Rotation();
        }
        {
            DeviceScope scope(peer);
            peer.Step();  // another moment on another device changes nothing
            onPeer = hx_Spread::Apply(aim, seed, 4.0f);
        }
        EXPECT_EQ(Forward(onOwner), Forward(onPeer));
        EXPECT_EQ(hx_Spread::Apply(aim, seed, 4.0f), onPeer) << "a repeat of the draw";
    }
}

TEST(HxSpread, DifferentSeedsSpreadEvenlyInsideTheCone) {
    const Quaternion aim = Euler(Vector3(0.0f, 90.0f, 0.0f));
    const float spread = 3.0f;
    std::set<std::pair<float, float>> seen;
    int quadrants[4] = {};
    int outerHalf = 0;
    const int draws = 400;
    for (int seed = 1; seed <= draws; ++seed) {
        const Vector2 offset = hx_Spread::Offset(seed, spread);
        seen.insert({offset.x, offset.y});
        EXPECT_LE(glm::length(offset), spread + 1e-4f) << "seed " << seed;
        // A negative x adds 1 and a negative y adds 2, so an offset of (-1, 2) counts in quadrant
        // 1 and (-1, -2) in quadrant 3.
        ++quadrants[(offset.x >= 0 ? 0 : 1) + (offset.y >= 0 ? 0 : 2)];
        // For a spread of 3 the dividing radius is about 2.12. Picking the radius itself evenly
        // would crowd the middle and leave only some 117 of 400 draws outside it, below the lower
        // bound of 160 checked at the end.
        if (glm::length(offset) > spread / std::sqrt(2.0f)) ++outerHalf;
        // The direction strays by the offset's size.
        const float strayed = AngleBetween(Forward(hx_Spread::Apply(aim, seed, spread)), Forward(aim));
        EXPECT_NEAR(strayed, glm::length(offset), 0.05f) << "seed " << seed;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(draws)) << "every seed its own direction";
    // An even share is 100 of the 400 draws; more than 50 is asked for, which leaves room for
    // chance but not for an empty side.
    for (const int inQuadrant : quadrants) EXPECT_GT(inQuadrant, draws / 8) << "every side of the aim";
    // The outer ring holds half the disc's area, so about half the draws.
    EXPECT_GT(outerHalf, draws * 4 / 10);
    EXPECT_LT(outerHalf, draws * 6 / 10);
}

TEST(HxSpread, NoSpreadOrBadInputKeepsTheAim) {
    const Quaternion aim = Euler(Vector3(5.0f, 10.0f, 0.0f));
    Device device(Named("spread"));
    DeviceScope scope(device);
    EXPECT_EQ(hx_Spread::Apply(aim, 7, 0.0f), aim);
    // Zero is a valid spread and must stay silent, unlike the bad values below, which must be
    // logged.
    EXPECT_FALSE(device.Log().Contains("hx_Spread"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Quaternion aim;
        float spread;
    };
    for (const Case& c : {Case{"negative spread", aim, -1.0f}, Case{"non-finite spread", aim, nan},
                          Case{"infinite spread", aim, std::numeric_limits<float>::infinity()},
                          Case{"non-finite aim", Quaternion(nan, 0, 0, 0), 2.0f}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a message left by the case before cannot satisfy the check.
        device.Log().Clear();
        const Quaternion out = hx_Spread::Apply(c.aim, 7, c.spread);
        EXPECT_TRUE(device.Log().Contains("the aim was kept"));
        // NaN equals nothing, itself included, so the case with the broken aim skips the
        // comparison and is judged by the log alone.
        if (c.aim == aim) {
            EXPECT_EQ(out, aim);
        }
    }
}
