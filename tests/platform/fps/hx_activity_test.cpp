// The rules of an activity: when a try succeeds, what Start and Stop always do, and whose conditions count.

#include "platform/fps/hx_activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {

// Each test gets a fresh device, made current for the length of the test, because objects are
// created and destroyed in whichever device is current.
class ActivityTest : public ::testing::Test {
protected:
    ActivityTest() : device(DeviceSettings{}), scope(device) {}

    // An object that owns conditions and listeners, as a component of the player would.
    Ref<GameObject> Owner(const char* name) { return GameObject::Create(name); }

    // The declaration order matters: members are built from the top and destroyed from the bottom,
    // so the scope is entered after the device exists and left before the device goes.
    Device device;
    DeviceScope scope;
    hx_Activity crouch{"Crouch"};
    std::vector<std::string> heard;
};

TEST_F(ActivityTest, TryStartAsksEveryConditionAndRefusesAnActiveActivity) {
    struct Case {
        const char* name;
        bool alreadyActive;
        std::vector<bool> conditions;
        bool started;
    };
    const Case cases[] = {
        {"no conditions", false, {}, true},
        {"all allow", false, {true, true}, true},
        {"the first refuses", false, {false, true}, false},
        {"the last refuses", false, {true, false}, false},
        {"already active", true, {true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hx_Activity run{"Run"};
        Ref<GameObject> owner = Owner("owner");
        // The handles have to live until after TryStart. A dropped handle takes its condition with
        // it, and a refusing case would then start.
        std::vector<Subscription> conditions;
        for (const bool allow : c.conditions)
            conditions.push_back(run.AddStartCondition(owner.Get(), [allow] { return allow; }));
        // Started before the listener below is added, so `starts` counts only what TryStart itself
        // causes.
        if (c.alreadyActive) run.Start();
        int starts = 0;
        Subscription on = run.OnStart(owner.Get(), [&starts] { ++starts; });

        EXPECT_EQ(run.TryStart(), c.started);
        // An activity that was already active stays active when the try is refused; the refusal
        // changes nothing.
        EXPECT_EQ(run.Active(), c.started || c.alreadyActive);
        EXPECT_EQ(starts, c.started ? 1 : 0);
    }
}

TEST_F(ActivityTest, TryStopNeedsAnActiveActivityAndEveryStopCondition) {
    struct Case {
        const char* name;
        bool active;
        bool conditionAllows;
        bool stopped;
    };
    const Case cases[] = {
        {"active, allowed", true, true, true},
        {"active, refused", true, false, false},
        {"inactive", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hx_Activity climb{"Climb"};
        Ref<GameObject> owner = Owner("owner");
        Subscription condition = climb.AddStopCondition(owner.Get(), [&c] { return c.conditionAllows; });
        if (c.active) climb.Start();
        int stops = 0;
        Subscription on = climb.OnStop(owner.Get(), [&stops] { ++stops; });

        EXPECT_EQ(climb.TryStop(), c.stopped);
        // For "active, refused" this is true && !false, so the activity must still be active. For
        // "inactive" it is false from the start, and the allowing condition makes no difference.
        EXPECT_EQ(climb.Active(), c.active && !c.stopped);
        EXPECT_EQ(stops, c.stopped ? 1 : 0);
    }
}

TEST_F(ActivityTest, StartAndStopActWithoutAskingAndStopOnAnInactiveOneIsSilent) {
    Ref<GameObject> owner = Owner("owner");
    // Both conditions refuse for the whole test, so whatever starts or stops below does so without
    // their consent.
    Subscription refuse = crouch.AddStartCondition(owner.Get(), [] { return false; });
    Subscription refuseStop = crouch.AddStopCondition(owner.Get(), [] { return false; });
    Subscription a = crouch.OnStart(owner.Get(), [this] { heard.push_back("start"); });
    Subscription b = crouch.OnStop(owner.Get(), [this] { heard.push_back("stop"); });

    // Nothing is active yet, so this Stop is not heard. Both Starts are heard, even the second one
    // on an active activity, then the first Stop is heard and the last is silent: start, start,
    // stop.
    crouch.Stop();
    crouch.Start();
    crouch.Start();
    crouch.Stop();
    crouch.Stop();

    EXPECT_EQ(heard, (std::vector<std::string>{"start", "start", "stop"}));
    EXPECT_FALSE(crouch.Active());
}

TEST_F(ActivityTest, TheArgumentIsKeptUntilTheNextStartAndConditionsSeeTheOneTried) {
    hx_Activity setWeapon{"SetWeapon"};
    Ref<GameObject> owner = Owner("owner");
    std::vector<int> asked;
    // A condition may take the argument of the try. It gets the value being tried, not the one
    // kept from an earlier start, and `asked` records the order in which values arrive.
    Subscription onlyTwo = setWeapon.AddStartCondition(owner.Get(), [&asked](int weapon) {
        asked.push_back(weapon);
        return weapon == 2;
    });

    EXPECT_FALSE(setWeapon.TryStart(3));
    EXPECT_FALSE(setWeapon.Active());
    EXPECT_TRUE(setWeapon.TryStart(2));
    EXPECT_EQ(setWeapon.Argument(), 2);
    EXPECT_TRUE(setWeapon.HasArgument());
    setWeapon.Stop();
    EXPECT_EQ(setWeapon.Argument(), 2) << "a stop keeps the argument";

    // A plain Start clears the kept 2, and Argument then reads 0, so only HasArgument tells "no
    // argument" from an argument of 0. It asks no condition either, which is why `asked` still
    // ends as {3, 2}.
    setWeapon.Start();  // put the weapon away: no argument
    EXPECT_FALSE(setWeapon.HasArgument());
    EXPECT_EQ(setWeapon.Argument(), 0);
    EXPECT_EQ(asked, (std::vector<int>{3, 2}));
}

TEST_F(ActivityTest, ConditionsAndListenersGoWithTheirHandleOrTheirOwner) {
    Ref<GameObject> keeper = Owner("keeper");
    Ref<GameObject> doomed = Owner("doomed");
    Subscription dropped = crouch.AddStartCondition(keeper.Get(), [] { return false; });
    Subscription byDoomed = crouch.AddStartCondition(doomed.Get(), [] { return false; });
    Subscription listener = crouch.OnStart(doomed.Get(), [this] { heard.push_back("doomed heard"); });

    // Two ways out for a condition: this one leaves through its handle while its owner lives on,
    // the other through its owner while its handle is still held. Either one left behind would
    // make TryStart fail.
    dropped.Reset();
    device.GetWorld().DestroyImmediate(doomed.Get());

    EXPECT_TRUE(crouch.TryStart()) << "neither a dropped condition nor a gone owner's refuses";
    EXPECT_TRUE(heard.empty());
}

}  // namespace
