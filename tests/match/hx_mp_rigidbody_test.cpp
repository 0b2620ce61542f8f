// Networked bodies on three devices in one room, with a latency of 0 and of several frames: only the
// clients' copies ease toward the master's pose (the master and a device outside multiplayer never do),
// a copy keeps its last good pose when an update is not whole and finite, who controls a body follows the
// master client (also when the master leaves), and a newcomer makes the master nudge the bodies players
// stand on.

#include "match/hx_mp_rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "match/hx_mp_pushable_rigidbody.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/room/room_stream.h"
#include "tests/match/match_bodies.h"

namespace {

constexpr int CRATE_VIEW = 41;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

float Gap(const hx_MPRigidbody& body, const Vector3& to) {
    return glm::length(body.GetTransform().Position() - to);
}

float Yaw(const Transform& t) {
    float yaw = EulerAngles(t.localRotation.Value()).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class RigidbodyTest : public BodiesTest {
protected:
    void SetUp() override { EnterRoom(); }
};

TEST_P(RigidbodyTest, OnlyClientsEaseTowardTheMastersPoseAndTheirCopiesAreKinematic) {
    const Vector3 start(0.0f, 1.0f, 0.0f);
    const std::vector<Ref<hx_MPRigidbody>> crate = MakeBodies<hx_MPRigidbody>(CRATE_VIEW, start);
    // Device 2 plays on its own: outside multiplayer the framework's master flag reads true.
    On(2, [] { hx_Gameplay::SetMultiplayer(false); });
    Run(10);
    const Vector3 moved(3.0f, 1.0f, -2.0f);
    const Quaternion turned = Euler(Vector3(0.0f, 90.0f, 0.0f));
    On(0, [&] {
        crate[0]->GetTransform().SetPosition(moved);
        crate[0]->GetTransform().SetRotation(turned);
    });
    // The master's own copy is given a pose to ease to, as if it had heard one: it must not move by it.
    const Vector3 elsewhere(-9.0f, 1.0f, 9.0f);
    On(0, [&] {
        RoomStream heard(false, {Value(elsewhere), Value(IdentityRotation())});
        crate[0]->OnSerializeView(heard, MessageInfo{});
    });

    // A client closes the gap step by step, never past the target.
    float lastGap = Gap(*crate[1], moved);
    for (int frame = 0; frame < 90; ++frame) {
        Run();
        const float gap = Gap(*crate[1], moved);
        EXPECT_LE(gap, lastGap + 1e-5f) << "frame " << frame;
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 1e-3f);
    EXPECT_NEAR(Yaw(crate[1]->GetTransform()), 90.0f, 0.01f);

    struct Case {
        int device;
        bool kinematic;
        Vector3 at;
    };
    for (const Case& c : {Case{0, false, moved}, Case{1, true, moved}, Case{2, true, start}}) {
        SCOPED_TRACE("device " + std::to_string(c.device));
        EXPECT_LT(Gap(*crate[static_cast<size_t>(c.device)], c.at), 1e-4f);
        EXPECT_EQ(crate[static_cast<size_t>(c.device)]->GetRigidbody()->IsKinematic(), c.kinematic);
    }
    // The offline device heard the master's pose but does not follow it.
    EXPECT_LT(glm::length(crate[2]->LastPosition() - moved), 1e-4f);
}

TEST_P(RigidbodyTest, ACopyKeepsItsLastGoodPoseWhenAnUpdateIsNotWholeAndFinite) {
    const std::vector<Ref<hx_MPRigidbody>> crate = MakeBodies<hx_MPRigidbody>(CRATE_VIEW, Vector3(0, 1, 0));
    Run(10);
    const Vector3 good(1.0f, 2.0f, 3.0f);
    const Quaternion goodTurn = Euler(Vector3(0.0f, 30.0f, 0.0f));
    struct Case {
        const char* name;
        ValueArray stream;
    };
    const Case cases[] = {
        {"not-a-number position", {Value(Vector3(NaN, 0, 0)), Value(IdentityRotation())}},
        {"infinite rotation", {Value(Vector3(0.0f)), Value(Quaternion(INF, 0, 0, 0))}},
        {"rotation of no length", {Value(Vector3(0.0f)), Value(Quaternion(0, 0, 0, 0))}},
        {"position of the wrong type", {Value(5), Value(IdentityRotation())}},
        {"rotation missing", {Value(Vector3(0.0f))}},
    };
    On(1, [&] {
        RoomStream first(false, {Value(good), Value(goodTurn)});
        crate[1]->OnSerializeView(first, MessageInfo{});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            RoomStream bad(false, c.stream);
            crate[1]->OnSerializeView(bad, MessageInfo{});
            EXPECT_EQ(crate[1]->LastPosition(), good);
            EXPECT_NEAR(std::abs(glm::dot(crate[1]->LastRotation(), goodTurn)), 1.0f, 1e-6f);
        }
    });
    EXPECT_TRUE(At(1).Log().Contains("refused a pose update"));
}

TEST_P(RigidbodyTest, APromotedMasterTakesOverItsBodiesWhenTheMasterLeaves) {
    const std::vector<Ref<hx_MPRigidbody>> crate = MakeBodies<hx_MPRigidbody>(CRATE_VIEW, Vector3(0, 1, 0));
    const std::vector<Ref<hx_MPPushableRigidbody>> pushable =
        MakeBodies<hx_MPPushableRigidbody>(CRATE_VIEW + 1, Vector3(4, 1, 0));
    Run(5);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(crate[static_cast<size_t>(i)]->GetRigidbody()->IsKinematic()) << i;
        EXPECT_TRUE(pushable[static_cast<size_t>(i)]->GetRigidbody()->IsKinematic()) << i;
    }
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return Client(1).IsMasterClient(); });
    Run(GetParam() + 3);
    EXPECT_FALSE(crate[1]->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(pushable[1]->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(crate[2]->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(pushable[2]->GetRigidbody()->IsKinematic());
}

INSTANTIATE_TEST_SUITE_P(Latency, RigidbodyTest, ::testing::Values(0, 4));

// The nudge needs a newcomer: devices 0 and 1 are in the room first, device 2 joins later.
class NudgeTest : public BodiesTest {};

TEST_P(NudgeTest, ANewcomerMakesTheMasterSinkAndLaterTurnTheBodiesPlayersStandOn) {
    service->SetLatencyFrames(GetParam());
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "arena");
    Join(1, "arena");
    for (int i = 0; i < 3; ++i) match.push_back(MakeMatchObject(i));
    SetFlags();
    const Vector3 at(0.0f, 1.0f, 0.0f);
    const Vector3 otherAt(5.0f, 1.0f, 0.0f);
    const Vector3 pushableAt(-5.0f, 1.0f, 0.0f);
    std::vector<Ref<hx_MPRigidbody>> stoodOn, free;
    std::vector<Ref<hx_MPPushableRigidbody>> pushable;
    for (int i = 0; i < 2; ++i) {
        stoodOn.push_back(MakeBody<hx_MPRigidbody>(i, CRATE_VIEW, at));
        free.push_back(MakeBody<hx_MPRigidbody>(i, CRATE_VIEW + 1, otherAt));
        pushable.push_back(MakeBody<hx_MPPushableRigidbody>(i, CRATE_VIEW + 2, pushableAt));
    }
    // Device 1's player stands on the crate and on the pushable body, as each device sees it.
    for (int i = 0; i < 2; ++i) {
        Ref<FakePlayer> standing = MakeStandIn(i, Actor(1), at + Vector3(0.0f, 0.5f, 0.0f));
        On(i, [&] {
            standing->Player()->Platform.Set(
                Ref<Transform>(&stoodOn[static_cast<size_t>(i)]->GetTransform()));
        });
        Ref<FakePlayer> second = MakeStandIn(i, Actor(0), pushableAt + Vector3(0.0f, 0.5f, 0.0f));
        On(i, [&] {
            second->Player()->Platform.Set(Ref<Transform>(&pushable[static_cast<size_t>(i)]->GetTransform()));
        });
    }
    Run(10);

    Join(2, "arena");
    RunUntil([&] { return stoodOn[0]->GetTransform().Position().y < at.y - 0.05f; });
    // Sunk at once on the master, not turned yet; the others stay; the client does not nudge its copy.
    EXPECT_NEAR(stoodOn[0]->GetTransform().Position().y, at.y - hx_MPRigidbody::NUDGE_DROP, 1e-4f);
    EXPECT_NEAR(Yaw(stoodOn[0]->GetTransform()), 0.0f, 1e-4f);
    EXPECT_EQ(free[0]->GetTransform().Position(), otherAt);
    EXPECT_EQ(pushable[0]->GetTransform().Position(), pushableAt);
    Run(30);
    EXPECT_NEAR(Yaw(stoodOn[0]->GetTransform()), 0.0f, 1e-4f);
    Run(45);  // past a second after the sink
    EXPECT_NEAR(Yaw(stoodOn[0]->GetTransform()), hx_MPRigidbody::NUDGE_TURN_DEGREES, 1e-3f);
    EXPECT_NEAR(stoodOn[0]->GetTransform().Position().y, at.y - hx_MPRigidbody::NUDGE_DROP, 1e-4f);
    EXPECT_NEAR(Yaw(pushable[0]->GetTransform()), 0.0f, 1e-4f);
    // The client's copy follows the master's pose, the sink and the turn, and only that.
    Run(60);
    EXPECT_NEAR(stoodOn[1]->GetTransform().Position().y, at.y - hx_MPRigidbody::NUDGE_DROP, 1e-3f);
    EXPECT_NEAR(Yaw(stoodOn[1]->GetTransform()), hx_MPRigidbody::NUDGE_TURN_DEGREES, 1e-3f);
}

TEST_P(NudgeTest, BodiesMadeBeforeJoiningLearnOnJoiningThatTheMasterSimulatesThem) {
    service->SetLatencyFrames(GetParam());
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "arena");
    const Ref<hx_MPRigidbody> crate = MakeBody<hx_MPRigidbody>(2, CRATE_VIEW, Vector3(0, 1, 0));
    const Ref<hx_MPPushableRigidbody> pushable =
        MakeBody<hx_MPPushableRigidbody>(2, CRATE_VIEW + 1, Vector3(3, 1, 0));
    Run(3);
    // Outside a room nobody else simulates them.
    EXPECT_FALSE(crate->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(pushable->GetRigidbody()->IsKinematic());
    Join(2, "arena");
    Run(2);
    EXPECT_TRUE(crate->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(pushable->GetRigidbody()->IsKinematic());
}

INSTANTIATE_TEST_SUITE_P(Latency, NudgeTest, ::testing::Values(0, 4));

}  // namespace
