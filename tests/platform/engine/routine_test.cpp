#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/engine_fixture.h"

namespace {

constexpr Message<> PING{"Ping"};
constexpr Message<> MISSING{"Missing"};

class Sequencer : public WithMessages<Sequencer, Behaviour> {
public:
    std::vector<std::string> steps;
    // Stays at -1 until a wait ends. Frame counts are never negative, so -1 safely means "not
    // resumed"; tests that reuse the object put it back first.
    long long resumedOnFrame = -1;

    // Leaves one mark per frame, so the position of a routine's entry shows whether it ran before
    // or after Update.
    void Update() override { steps.push_back("Update"); }

    Routine WaitSeconds(float seconds) {
        // Recorded ahead of the first co_await, so it appears before StartCoroutine returns.
        steps.push_back("begin");
        co_await Wait(seconds);
        resumedOnFrame = Time::frameCount();
        steps.push_back("after wait");
    }
    Routine WaitFrame() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("next frame");
    }
    Routine WaitReal(float seconds) {
        co_await WaitRealtime(seconds);
        resumedOnFrame = Time::frameCount();
    }
    Routine Child() {
        co_await Wait(0.5f);
        steps.push_back("child done");
    }
    Routine Parent() {
        // Awaits the child directly instead of handing it to StartCoroutine, so the parent stays
        // suspended until the child's body has run to its end.
        co_await Child();
        steps.push_back("parent resumed");
    }

    // Steps `frames` times, one frame apart, noting each step.
    Routine Named(std::string label, int frames) {
        // `label` is a by-value parameter, so the coroutine frame holds its own copy across every
        // suspension and callers may pass a temporary string.
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            steps.push_back(label + " stepped");
        }
    }
    // On its first step starts a one-step routine of its own, then waits a frame and ends.
    Routine Spawner() {
        co_await NextFrame();
        StartCoroutine(Named("spawned", 1));
        steps.push_back("spawner started one");
        co_await NextFrame();
    }

    // Waits a frame, then destroys its own object at once, from inside the routine pass.
    Routine DestroyOwnObject() {
        co_await NextFrame();
        GameObject& own = GetGameObject();
        own.OwnerWorld().DestroyImmediate(&own);
    }

    void Ping() { steps.push_back("ping"); }
    // Maps the message to its method for Invoke. MISSING is left out of this table, and the last
    // test relies on that to get a failed call.
    static MessageHandlers Handlers() { return {Handler(PING, &Sequencer::Ping)}; }
};

}  // namespace

class RoutineTest : public EngineTest {
protected:
    // Each call replaces `object`, so with several behaviours it refers to the newest one only.
    Sequencer& Make() {
        object = GameObject::Create("seq");
        return *object->AddComponent<Sequencer>();
    }
    Ref<GameObject> object;
};

TEST_F(RoutineTest, StartRunsTheBodyToItsFirstWaitInsideTheCall) {
    Sequencer& s = Make();
    s.StartCoroutine(s.WaitFrame());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
    device.Step();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "Update", "next frame"})) << "resumes after Update";
    s.steps.clear();
    s.StartCoroutine(s.WaitFrame());  // started during a frame's routines pass: resumes on the next frame
    device.Step();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "Update", "next frame"}));
}

TEST_F(RoutineTest, WaitCountsScaledTimeAndRealtimeIgnoresTheScale) {
    Sequencer& s = Make();
    s.StartCoroutine(s.WaitSeconds(1.0f));
    // One second is 60 frames: after 59 the routine must still be waiting, and the next step
    // releases it.
    device.RunFrames(59);
    EXPECT_EQ(s.resumedOnFrame, -1);
    device.Step();
    EXPECT_EQ(s.resumedOnFrame, 60);

    Time::SetTimeScale(0.0f);
    s.resumedOnFrame = -1;
    s.StartCoroutine(s.WaitSeconds(0.5f));
    Sequencer& r = *object->AddComponent<Sequencer>();
    // Started on frame 60 and waiting 0.5 real seconds, or 30 frames, this one resumes on frame 90
    // even though the time scale is 0. The scaled wait beside it sees no time pass in all 120
    // frames.
    r.StartCoroutine(r.WaitReal(0.5f));
    device.RunFrames(120);
    EXPECT_EQ(s.resumedOnFrame, -1) << "scaled time stands still";
    EXPECT_EQ(r.resumedOnFrame, 90);
}

TEST_F(RoutineTest, ParentResumesWhenItsChildRoutineEnds) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Parent());
    // The child's 0.5 s takes exactly these 30 frames, so the parent has to resume in the same
    // frame in which the child ends, not one later.
    device.RunFrames(30);
    std::erase(s.steps, "Update");
    EXPECT_EQ(s.steps, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    Sequencer& s = Make();
    s.StartCoroutine(s.WaitSeconds(0.1f));
    s.SetEnabled(false);
    // The wait needs 6 frames, so 10 leave a margin.
    device.RunFrames(10);
    EXPECT_NE(s.resumedOnFrame, -1) << "a disabled behaviour's routines go on";

    s.resumedOnFrame = -1;
    s.StartCoroutine(s.WaitSeconds(0.1f));
    // Switching off and straight back on, with no frame between, is enough to drop the routine;
    // reactivation doesn't bring it back.
    object->SetActive(false);
    object->SetActive(true);
    device.RunFrames(10);
    EXPECT_EQ(s.resumedOnFrame, -1);

    object->SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(s.StartCoroutine(s.WaitSeconds(0.1f)), 0);
    EXPECT_TRUE(
        device.Log().Contains("Coroutine couldn't be started because the game object 'seq' is inactive!"));
}

// Covers a routine list that changes while it is being walked: the first routine leaves it and the
// second adds to it in the same pass. The third must neither be skipped nor stepped twice.
TEST_F(RoutineTest, ARoutineThatEndsWhileAnotherStartsOneSkipsNoneOfThePass) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Named("first", 1));  // ends in the next pass
    s.StartCoroutine(s.Spawner());
    s.StartCoroutine(s.Named("third", 2));
    device.Step();
    EXPECT_EQ(s.steps,
              (std::vector<std::string>{"Update", "first stepped", "spawner started one", "third stepped"}))
        << "the third routine steps in the pass, the one started in it waits for the next";
    s.steps.clear();
    device.Step();
    // The spawner also resumes in this pass but ends without recording anything. The spawned
    // routine comes after the third because it joined the list last.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"Update", "third stepped", "spawned stepped"}));
}

TEST_F(RoutineTest, ThePassVisitsOnlyBehavioursWithRoutinesInTheOrderTheyWereCreated) {
    std::vector<std::string> order;
    std::vector<Sequencer*> made;
    for (int i = 0; i < 4; ++i) made.push_back(&Make());
    // The lambda's capture lives in the `stepper` object, not in the coroutine frame, so `stepper`
    // and `order` must both outlive every routine started from it. The label and frame count are
    // parameters and are copied into the frame.
    auto stepper = [&order](std::string label, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            order.push_back(label);
        }
    };
    made[3]->StartCoroutine(stepper("fourth", 1));  // started first, created last
    made[1]->StartCoroutine(stepper("second", 2));
    EXPECT_EQ(device.GetWorld().RoutineRunnerCount(), 2u) << "the idle ones are not visited";
    device.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "fourth"})) << "creation order, not start order";
    device.Step();
    // The second behaviour's last step came in the previous frame, so this extra one gives the
    // pass time to drop it before the count is read.
    device.Step();
    EXPECT_EQ(device.GetWorld().RoutineRunnerCount(), 0u) << "a behaviour out of routines leaves the pass";
    order.clear();
    made[3]->StartCoroutine(stepper("fourth again", 1));
    made[0]->StartCoroutine(stepper("first", 1));
    device.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "fourth again"})) << "and comes back with a new one";
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectAtOnceAndThePassGoesOn) {
    Sequencer& doomed = Make();
    const Ref<Sequencer> doomedRef(&doomed);
    doomed.StartCoroutine(doomed.DestroyOwnObject());
    doomed.StartCoroutine(doomed.Named("after", 3));  // the same behaviour's next routine in the pass
    Ref<GameObject> other = GameObject::Create("other");
    Sequencer& later = *other->AddComponent<Sequencer>();
    later.StartCoroutine(later.Named("later", 1));
    device.Step();
    EXPECT_FALSE(object) << "destroyed inside its own routine";
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(later.steps, (std::vector<std::string>{"Update", "later stepped"})) << "the pass went on";
    device.RunFrames(3);  // nothing of the destroyed behaviour runs again
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    Sequencer& s = Make();
    const auto id = s.StartCoroutine(s.WaitSeconds(0.1f));
    EXPECT_TRUE(s.IsRunning(id));
    // Stopped before any frame runs, so the 10 frames below, well past the 6 that the wait needs,
    // must leave the field at -1.
    s.StopCoroutine(id);
    device.RunFrames(10);
    EXPECT_EQ(s.resumedOnFrame, -1);
}

TEST_F(RoutineTest, InvokeCallsByNameAfterTheDelayAndRepeatsUntilCancelled) {
    Sequencer& s = Make();
    s.Invoke(PING, 0.5f);
    // The delay of 0.5 s is 30 frames, so the call is due on the step after these 29.
    device.RunFrames(29);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 0);
    device.Step();
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 1);

    s.steps.clear();
    s.InvokeRepeating(PING, 0.0f, 0.1f);
    device.RunFrames(30);  // 0.5 s: calls at 0, 0.1, ... 0.5
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 6);
    s.CancelInvoke(PING);
    EXPECT_FALSE(s.IsInvoking(PING));
    s.steps.clear();
    device.RunFrames(30);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 0);

    // The name has no entry in Handlers(), so the result is a logged message rather than a call.
    s.Invoke(MISSING, 0.0f);
    device.Step();
    EXPECT_TRUE(device.Log().Contains("Missing couldn't be called"));
}

TEST_F(RoutineTest, InvokeByARunTimeNameKeepsTheNameAndChecksItWhenDue) {
    Sequencer& s = Make();
    {
        std::string fromEditor = "Ping";  // gone before the call comes due
        s.Invoke(MessageName(fromEditor), 0.25f);
        fromEditor = "Pong";
    }
    EXPECT_TRUE(s.IsInvoking(PING)) << "a constant of the same name finds it";
    device.RunFrames(14);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 0);
    device.Step();
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 1);
    EXPECT_FALSE(s.IsInvoking(MessageName("Ping")));

    const std::string pending = "Ping";
    s.Invoke(MessageName(pending), 0.1f);
    EXPECT_TRUE(s.IsInvoking(MessageName(pending)));
    s.CancelInvoke(PING);
    device.RunFrames(12);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "ping"), 1) << "cancelled by the constant";

    const std::string unknown = "Pingg";
    s.Invoke(MessageName(unknown), 0.0f);
    EXPECT_FALSE(device.Log().Contains("Pingg")) << "checked when due, not when asked";
    device.Step();
    EXPECT_TRUE(device.Log().Contains("Trying to Invoke method: " + s.GetGameObject().GetName() +
                                      ".Pingg couldn't be called."));
}

// A behaviour destroyed with routines still running leaves the pass at once, whether it joined it before
// this frame or in it; the other runners stay.
TEST_F(RoutineTest, ADestroyedBehaviourLeavesThePassWithItsRoutines) {
    Sequencer& kept = Make();
    Sequencer& listed = Make();
    kept.StartCoroutine(kept.Named("kept", 5));
    listed.StartCoroutine(listed.Named("listed", 5));
    device.Step();
    EXPECT_EQ(device.GetWorld().RoutineRunnerCount(), 2u);
    world().Destroy(&listed.GetGameObject());
    device.Step();
    EXPECT_EQ(device.GetWorld().RoutineRunnerCount(), 1u) << "the destroyed one is out of the pass";
    kept.steps.clear();
    device.RunFrames(2);
    EXPECT_EQ(kept.steps, (std::vector<std::string>{"Update", "kept stepped", "Update", "kept stepped"}));
}
