// Pushing a networked body on three devices in one room, with a latency of 0 and of several frames: a
// client's controller raises "Push" on its copy, the master pushes its own copy after the body's shared
// rate window and the reach and direction checks, and every copy knows from the start who simulates it.
// A push the master accepts gives the floating body a velocity change of the default push force, so the
// master's copy's speed counts the pushes it took.

#include "match/hx_mp_pushable_rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "match/hx_mp_body_calls.h"
#include "platform/fps/hx_fp_controller.h"
#include "tests/match/match_bodies.h"

namespace {

constexpr int CRATE_VIEW = 42;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
const Vector3 CRATE_AT(0.0f, 1.0f, 0.0f);  // a unit box: faces at x = ±0.5
const Vector3 FACE(-0.5f, 1.0f, 0.0f);     // where a pusher on the -x side meets it
const Vector3 FAR_FACE(0.5f, 1.0f, 0.0f);

class PushTest : public BodiesTest {
protected:
    void SetUp() override {
        EnterRoom();
        crate = MakeBodies<hx_MPPushableRigidbody>(CRATE_VIEW, CRATE_AT);
        for (int i = 1; i < 3; ++i) pusher.push_back(MakeStandIn(0, Actor(i), Vector3(-1.2f, 0.0f, 0.0f)));
        Run(10);
    }

    // Device i's player walks into its copy of the crate, as its controller reports it.
    void Push(int i, const Vector3& direction, const Vector3& point = FACE) {
        On(i, [&] {
            hx_ControllerEvents::PUSH.Send(crate[static_cast<size_t>(i)]->GetGameObject(), direction, point);
        });
    }
    // How many pushes the master's copy took since it was last stilled.
    int Pushes() {
        return static_cast<int>(std::lround(glm::length(crate[0]->GetRigidbody()->Velocity()) /
                                            hx_FPController::DEFAULT_PUSH_FORCE));
    }
    void Still() {
        On(0, [&] {
            crate[0]->GetRigidbody()->SetVelocity(Vector3(0.0f));
            crate[0]->GetTransform().SetPosition(CRATE_AT);
        });
        Run(2);
    }
    // To the service and on to the master, then a fixed step.
    void Arrive() { Run(2 * GetParam() + 3); }
    void Place(int i, const Vector3& at) {
        On(0, [&] { pusher[static_cast<size_t>(i - 1)]->GetTransform().SetPosition(at); });
    }

    std::vector<Ref<hx_MPPushableRigidbody>> crate;
    std::vector<Ref<FakePlayer>> pusher;  // on the master: the players of devices 1 and 2
};

TEST_P(PushTest, EveryCopyKnowsWhoSimulatesItFromTheStart) {
    EXPECT_FALSE(crate[0]->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(crate[1]->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(crate[2]->GetRigidbody()->IsKinematic());
}

TEST_P(PushTest, TheMasterPushesOnlyWithinReachAndAwayFromThePusher) {
    struct Case {
        const char* name;
        Vector3 direction;
        Vector3 pusherAt;
        float height;  // the pusher's reach
        int pushes;
        Vector3 point = FACE;
    };
    const Case cases[] = {
        {"away from the pusher", Vector3(1, 0, 0), Vector3(-1.2f, 0, 0), 2.0f, 1},
        {"toward the pusher", Vector3(-1, 0, 0), Vector3(-1.2f, 0, 0), 2.0f, 0},
        {"at right angles to the pusher", Vector3(0, 0, 1), Vector3(-1.2f, 0, 0), 2.0f, 1},
        {"a fling is one push", Vector3(1e9f, 0, 0), Vector3(-1.2f, 0, 0), 2.0f, 1},
        {"out of reach", Vector3(1, 0, 0), Vector3(-4.0f, 0, 0), 2.0f, 0},
        {"inside the body, however short the reach", Vector3(1, 0, 0), Vector3(-0.3f, 0, 0.3f), 0.01f, 1,
         FAR_FACE},
        {"just outside it with that reach", Vector3(1, 0, 0), Vector3(-0.8f, 0, 0.3f), 0.01f, 0, FAR_FACE},
        {"a direction that is not a number", Vector3(NaN, 0, 0), Vector3(-1.2f, 0, 0), 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(1, c.pusherAt);
        On(0, [&] { pusher[0]->Player()->Height.Set(c.height); });
        Still();
        Push(1, c.direction, c.point);
        Arrive();
        EXPECT_EQ(Pushes(), c.pushes);
        if (c.pushes > 0) {
            EXPECT_GT(glm::dot(crate[0]->GetRigidbody()->Velocity(), c.direction), 0.0f);
        }
    }
    EXPECT_TRUE(At(0).Log().Contains("is not finite"));
    // The clients' copies are moved by the master's stream only.
    EXPECT_EQ(glm::length(crate[1]->GetRigidbody()->Velocity()), 0.0f);
}

TEST_P(PushTest, OneWindowForTheBodyWhoeverAsksAndWhateverBecomesOfTheRequest) {
    Place(2, Vector3(-1.2f, 0.0f, 0.3f));
    struct Step {
        int device;
        Vector3 direction;
        int frames;  // before the next request: 2 frames are 0.033 s, 4 are 0.067 s
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int pushes;
    };
    const Case cases[] = {
        {"two pushers 0.03 s apart", {{1, Vector3(1, 0, 0), 2}, {2, Vector3(1, 0, 0), 0}}, 1},
        {"two pushers 0.07 s apart", {{1, Vector3(1, 0, 0), 4}, {2, Vector3(1, 0, 0), 0}}, 2},
        {"one pusher twice 0.03 s apart", {{1, Vector3(1, 0, 0), 2}, {1, Vector3(1, 0, 0), 0}}, 1},
        {"a refused request still takes the window",
         {{2, Vector3(-1, 0, 0), 2}, {1, Vector3(1, 0, 0), 0}},
         0},
        {"a request that is not a number takes it too",
         {{2, Vector3(NaN, 0, 0), 2}, {1, Vector3(1, 0, 0), 0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Still();
        Run(5);  // any window of the case before has passed
        for (const Step& step : c.steps) {
            Push(step.device, step.direction);
            Run(step.frames);
        }
        Arrive();
        EXPECT_EQ(Pushes(), c.pushes);
    }
}

INSTANTIATE_TEST_SUITE_P(Latency, PushTest, ::testing::Values(0, 4));

}  // namespace
