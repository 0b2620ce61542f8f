/*
 * Runs timers against the simulated clock of the fixture's device and compares the game time of
 * each call with the time it was due. A timer is started with a delay, a callback and options, and
 * is followed through a handle whose copies share it. The tests cover the schedule, then the ways
 * a timer ends early: cancelling, reusing its handle, loading a scene or losing its owner. Refused
 * timers come last; they must leave a log entry, no running timer and no later call.
 */
#include "platform/fps/hx_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// The most a call may be late, since a timer can run only on a frame and its due time may fall
// between two.
constexpr float FRAME = 1.0f / 60.0f;

class TimerTest : public EngineTest {
protected:
    // The game time of each call, for a timer started now.
    std::vector<float> fired;
    std::function<void()> Record() {
        return [this] { fired.push_back(Time::time()); };
    }
};

// Starts a timer in its Awake, as an object of a freshly loaded scene would.
class StartsTimerOnWake : public Behaviour {
public:
    // Read through the component when the timer runs, not when it starts, so it may still be set
    // after AddComponent has returned, as the scene below does.
    int* calls = nullptr;
    void Awake() override {
        // The handle is dropped and the timer runs all the same; nobody needs to hold one to keep
        // it alive.
        hx_Timer::In(0.1f, [this] { ++*calls; });
    }
};

}  // namespace

TEST_F(TimerTest, RunsItsIterationsAtTheDelayAndThenEveryInterval) {
    struct Case {
        const char* name;
        float delay;
        hx_TimerOptions options;
        std::vector<float> due;
    };
    const Case cases[] = {
        {"once after the delay", 0.5f, {}, {0.5f}},
        {"no delay, two iterations a second apart", 0.0f, {.iterations = 2, .interval = 1.0f}, {0.0f, 1.0f}},
        {"three at half-second steps", 0.25f, {.iterations = 3, .interval = 0.5f}, {0.25f, 0.75f, 1.25f}},
        {"the interval defaults to the delay", 0.7f, {.iterations = 2}, {0.7f, 1.4f}},
        {"a short interval does not drift with the frame",
         0.0f,
         {.iterations = 6, .interval = 0.1f},
         {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        // The clock runs on from case to case, so due times count from here and not from zero.
        const float start = Time::time();
        hx_Timer::Handle timer = hx_Timer::In(c.delay, Record(), c.options);
        // The last call of any case is due at 1.4 s, so running for 3 s would also show iterations
        // too many.
        device.RunFor(3.0);
        ASSERT_EQ(fired.size(), c.due.size());
        for (size_t i = 0; i < c.due.size(); ++i) {
            // Measured from the start and not from the call before, so lateness that added up over
            // the iterations would break the one-frame limit.
            const float late = fired[i] - (start + c.due[i]);
            EXPECT_GE(late, -1e-4f) << "iteration " << i << " ran early";
            EXPECT_LT(late, FRAME + 1e-4f) << "iteration " << i << " ran more than a frame late";
        }
        EXPECT_FALSE(timer.Active());
        EXPECT_EQ(timer.IterationsLeft(), 0);
    }
}

TEST_F(TimerTest, ACancelledTimerNeverRunsAgainAndRestartingAHandleCancelsWhatItHeld) {
    hx_Timer::Handle forever = hx_Timer::In(0.1f, Record(), {.iterations = hx_TimerOptions::FOREVER});
    // Calls fall at 0.1, 0.2 and 0.3 s; stopping midway to the next keeps the count of 3 clear of
    // rounding.
    device.RunFor(0.35);
    ASSERT_EQ(fired.size(), 3u);
    // An endless timer does not count down: the marker is still there after three calls.
    EXPECT_EQ(forever.IterationsLeft(), hx_TimerOptions::FOREVER);
    hx_Timer::Handle copy = forever;
    copy.Cancel();
    EXPECT_FALSE(forever.Active()) << "copies of a handle refer to one timer";
    device.RunFor(1.0);
    EXPECT_EQ(fired.size(), 3u);

    int first = 0;
    int second = 0;
    hx_Timer::Handle field;
    hx_Timer::In(field, 0.2f, [&] { ++first; });
    // Starting into a handle that already holds a timer cancels that one first, so the callback
    // before never runs.
    hx_Timer::In(field, 0.2f, [&] { ++second; });
    device.RunFor(0.5);
    EXPECT_EQ(first, 0) << "the timer the handle held before was not cancelled";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(hx_Timer::Count(), 0);
}

TEST_F(TimerTest, ASceneLoadCancelsTheTimersOfTheSceneBeforeButKeepsTheOthers) {
    int newSceneCalls = 0;
    registry->Add("next", [&] {
        GameObject::Create("waker")->AddComponent<StartsTimerOnWake>()->calls = &newSceneCalls;
    });
    int ended = 0;
    int kept = 0;
    hx_Timer::In(0.5f, [&] { ++ended; });
    hx_Timer::In(0.5f, [&] { ++kept; }, {.cancelOnSceneLoad = false});
    // Both timers were started before the load and are due after it. The default options end the
    // first with its scene; the second has opted out.
    SceneManager::LoadScene("next");
    device.RunFor(1.0);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(newSceneCalls, 1) << "a timer the new scene started while it loaded ended with the old scene";
}

TEST_F(TimerTest, ATimerWithAnOwnerEndsSilentlyWithIt) {
    Ref<GameObject> owner = GameObject::Create("owner");
    int calls = 0;
    hx_Timer::Handle timer = hx_Timer::In(0.2f, [&] { ++calls; }, {.owner = owner.Get()});
    // The owner goes well before the 0.2 s are up, and the timer must end without a call or an
    // error.
    world().Destroy(owner.Get());
    device.RunFor(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timer.Active());
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

TEST_F(TimerTest, BadTimersAreLoggedAndNotStarted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float delay;
        hx_TimerOptions options;
        bool callback;
    };
    const Case cases[] = {
        {"negative delay", -1.0f, {}, true},
        {"NaN delay", nan, {}, true},
        {"infinite delay", inf, {}, true},
        {"NaN interval", 0.1f, {.interval = nan}, true},
        {"no iterations", 0.1f, {.iterations = 0}, true},
        {"iterations below FOREVER", 0.1f, {.iterations = -5}, true},
        {"no callback", 0.1f, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        std::function<void()> callback;
        // Left empty, the std::function stands for a missing callback, so that case is refused for
        // this reason alone.
        if (c.callback) callback = Record();
        const hx_Timer::Handle timer = hx_Timer::In(c.delay, callback, c.options);
        EXPECT_FALSE(timer.Active());
        EXPECT_EQ(hx_Timer::Count(), 0);
        EXPECT_TRUE(device.Log().Contains("hx_Timer: refused a timer"));
    }
    // Runs past the delay of 0.1 s that several cases use, to show that a refused timer was not
    // kept for later.
    device.RunFor(1.0);
    EXPECT_TRUE(fired.empty());
}
