// The box test of the physics world's broad-phase walk against Bullet's own (btRayAabb2 on the node's box
// grown by the query's box): the same answer for every box, at the edges where rounding decides too.

#include "platform/engine/segment_crossing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

struct Query {
    btVector3 from;
    btVector3 direction;  // unit, or zero for a sweep too short to have one
    btScalar length;
    btVector3 boxMin;
    btVector3 boxMax;
};

bool BulletMeets(const Query& q, const btDbvtAabbMm& volume) {
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] =
            q.direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / q.direction[i];
        signs[i] = inverse[i] < 0.0f ? 1u : 0u;
    }
    const btVector3 bounds[2] = {volume.Mins() - q.boxMax, volume.Maxs() - q.boxMin};
    btScalar entry = 1.0f;
    return btRayAabb2(q.from, inverse, signs, bounds, entry, 0.0f, q.length);
}

std::string Text(const btVector3& v) {
    return std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " + std::to_string(v.z());
}

void ExpectSameAnswers(const std::vector<Query>& queries, const std::vector<btDbvtAabbMm>& boxes, int& met) {
    for (const Query& q : queries) {
        const SegmentCrossing crossing(q.from, q.direction, q.length, q.boxMin, q.boxMax);
        for (const btDbvtAabbMm& box : boxes) {
            const bool bullet = BulletMeets(q, box);
            EXPECT_EQ(crossing.Meets(box), bullet)
                << "from " << Text(q.from) << " along " << Text(q.direction) << " for " << q.length
                << ", box " << Text(box.Mins()) << " to " << Text(box.Maxs());
            met += bullet ? 1 : 0;
        }
    }
}

TEST(SegmentCrossingTest, MeetsTheBoxesBulletsBoxTestMeets) {
    uint32_t seed = 11;
    const auto next = [&](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<btDbvtAabbMm> boxes;
    for (int i = 0; i < 200; ++i) {
        const btVector3 low(next(-10, 10), next(-10, 10), next(-10, 10));
        boxes.push_back(btDbvtAabbMm::FromMM(low, low + btVector3(next(0, 4), next(0, 4), next(0, 4))));
    }
    boxes.push_back(btDbvtAabbMm::FromMM(btVector3(1, 1, 1), btVector3(1, 1, 1)));  // a point
    const btVector3 sphere(0.4f, 0.4f, 0.4f);
    const btVector3 none(0, 0, 0);
    std::vector<Query> queries;
    for (int i = 0; i < 100; ++i) {
        const btVector3 from(next(-12, 12), next(-12, 12), next(-12, 12));
        const btVector3 slant = btVector3(next(-1, 1), next(-1, 1), next(-1, 1)).normalized();
        for (const btVector3& box : {none, sphere}) {
            queries.push_back({from, btVector3(0, -1, 0), next(0, 12), -box, box});
            queries.push_back({from, btVector3(1, 0, 0), next(0, 12), -box, box});
            queries.push_back({from, slant, next(0, 12), -box, box});
            queries.push_back({from, btVector3(0, 0, 0), 0.0f, -box, box});
        }
    }
    int met = 0;
    ExpectSameAnswers(queries, boxes, met);
    EXPECT_GT(met, 300) << "the queries meet many of the boxes";
}

// Starts and ends on a box's faces and corners (a crossing of zero, or one at the very end), a direction
// with a part too small to invert, and lengths without end.
TEST(SegmentCrossingTest, AgreesWithBulletOnTheEdges) {
    const btDbvtAabbMm box = btDbvtAabbMm::FromMM(btVector3(-1, -1, -1), btVector3(1, 1, 1));
    const btDbvtAabbMm flat = btDbvtAabbMm::FromMM(btVector3(-1, 0, -1), btVector3(1, 0, 1));
    const btVector3 none(0, 0, 0);
    const btVector3 down(0, -1, 0);
    const btVector3 tiny = btVector3(1, 1e-39f, 0);
    const btVector3 slant = btVector3(1, 1, 1).normalized();
    const std::vector<Query> queries = {
        {btVector3(0, 1, 0), down, 2.0f, none, none},                 // from the top face
        {btVector3(0, 1, 0), -down, 2.0f, none, none},                // away from it
        {btVector3(0, 3, 0), down, 2.0f, none, none},                 // ending on it
        {btVector3(1, 3, 1), down, 5.0f, none, none},                 // down an edge
        {btVector3(1.0001f, 3, 0), down, 5.0f, none, none},           // beside it
        {btVector3(-2, 1, 0), btVector3(1, 0, 0), 4.0f, none, none},  // along the top face
        {btVector3(-1, -1, -1), slant, 0.0f, none, none},             // from a corner, for nothing
        {btVector3(0, 0.5f, 0), down, 0.0f, none, none},              // too short to have a direction
        {btVector3(-2, 0, 0), tiny, 4.0f, none, none},                // a part that inverts to infinity
        {btVector3(-2, 1, 0), tiny, 4.0f, none, none},
        {btVector3(2, 1, 0), tiny, 4.0f, none, none},  // on the top face's plane, past the box
        {btVector3(-2, 0.5f, 0), btVector3(1, 0, 0), INF, none, none},
        {btVector3(0, 0.9f, 0), down, 10.0f, btVector3(-0.4f, -0.4f, -0.4f), btVector3(0.4f, 0.4f, 0.4f)},
        {btVector3(0, 1.4f, 0), -down, 10.0f, btVector3(-0.4f, -0.4f, -0.4f), btVector3(0.4f, 0.4f, 0.4f)},
    };
    int met = 0;
    ExpectSameAnswers(queries, {box, flat}, met);
    EXPECT_GT(met, 4);
}

}  // namespace
