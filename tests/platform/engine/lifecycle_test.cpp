/*
 * Drives a simulated device frame by frame and checks which behaviour callbacks run, in what order
 * and in which frame. Most tests attach a Recorder that appends "label.Callback" strings to a
 * Calls vector, step the device and compare the vector, so a missing, extra or reordered callback
 * fails alike. The vector is cleared between phases so that a comparison covers one phase. The
 * fixture supplies the world, device and registry, except in the two-device test, which builds its
 * own devices and selects one with a DeviceScope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/collider.h"
#include "platform/engine/physics.h"

#include "tests/platform/engine/engine_fixture.h"

using Calls = std::vector<std::string>;

TEST_F(EngineTest, SceneObjectsWakeTogetherThenStartBeforeTheirFirstUpdate) {
    Calls calls;
    // The builder runs when the scene loads, during the first Step. "built" marks the end of
    // construction, so both Awakes landing after it shows that waking is held back until the whole
    // scene exists.
    registry->Add("Scene", [&] {
        auto a = GameObject::Create("a");
        a->AddComponent<Recorder>(&calls, "A");
        auto b = GameObject::Create("b");
        b->AddComponent<Recorder>(&calls, "B");
        calls.push_back("built");
    });
    world().Clock().fixedDeltaTime = 1.0 / 60.0;  // one fixed step per frame
    device.Boot();
    device.Step();  // the load happens at the end of this frame
    // Waking goes object by object, A's Awake and OnEnable before B's, not all the Awakes first.
    // There is no Start or Update yet because the load came after this frame's updates.
    EXPECT_EQ(calls, (Calls{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    calls.clear();
    const Subscription arrivals = world().onFrameBegin.Add([&] { calls.push_back("messages arrive"); });
    device.Step();
    // From here each phase covers both objects before the next one begins, so A can count on B
    // having started by its own first FixedUpdate.
    EXPECT_EQ(calls, (Calls{"messages arrive", "A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                            "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI"}));
}

TEST_F(EngineTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    Calls calls;
    auto object = GameObject::Create("doomed");
    object->AddComponent<Recorder>(&calls);
    world().Destroy(object.Get());
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    device.Step();
    EXPECT_FALSE(object);
    // Awake and OnEnable ran inside AddComponent, before any frame. The object was already marked
    // when the step began, so no Start or Update falls between them and the teardown.
    EXPECT_EQ(calls, (Calls{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(EngineTest, DestroyImmediateRunsTheCallbacksAndRemovesTheObjectBeforeItReturns) {
    for (bool alreadyDoomed : {false, true}) {
        SCOPED_TRACE(alreadyDoomed ? "already waiting for the end of the frame" : "alive");
        Calls calls;
        auto parent = GameObject::Create("parent");
        auto object = GameObject::Create("doomed");
        object->GetTransform().SetParent(&parent->GetTransform());
        object->AddComponent<Recorder>(&calls);
        auto child = GameObject::Create("child");
        child->GetTransform().SetParent(&object->GetTransform());
        // A full frame first, so that Start and the first updates are over and only teardown
        // callbacks can follow the clear.
        device.Step();
        calls.clear();
        if (alreadyDoomed) world().Destroy(object.Get());
        world().DestroyImmediate(object.Get());
        EXPECT_FALSE(object);
        EXPECT_FALSE(child) << "children go with it";
        // The surviving parent must drop its entry for the removed child, or its child list would
        // point at a deleted transform.
        EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
        EXPECT_EQ(calls, (Calls{"R.OnDisable", "R.OnDestroy"}));
        device.Step();
        EXPECT_EQ(calls, (Calls{"R.OnDisable", "R.OnDestroy"})) << "nothing runs twice at the frame's end";
    }
}

TEST_F(EngineTest, HolderOfADestroyedObjectSeesItGone) {
    auto target = GameObject::Create("target");
    Calls calls;
    auto* recorder = target->AddComponent<Recorder>(&calls);
    // A Ref does not keep its target alive: it reads empty once the target is gone. The raw
    // `recorder` pointer gives no such sign and must not be used after the step below.
    Ref<Recorder> held(recorder);
    auto child = GameObject::Create("child");
    child->GetTransform().SetParent(&target->GetTransform());
    world().Destroy(target.Get());
    device.Step();
    EXPECT_FALSE(held);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("target"), nullptr);
}

TEST_F(EngineTest, DestroyingOneComponentAtTheFramesEndLeavesTheObjectAndTheOthers) {
    Calls calls;
    auto object = GameObject::Create("crate");
    object->AddComponent<Recorder>(&calls, "Keep");
    Ref<Recorder> doomed(object->AddComponent<Recorder>(&calls, "Gone"));
    Ref<BoxCollider> box(object->AddComponent<BoxCollider>());
    // At the default rate 60 frames hold about 50 fixed steps, so some frames would have none and
    // the exact lists compared below would vary.
    world().Clock().targetFrameRate = 50;  // one fixed step a frame
    device.Step();
    calls.clear();

    world().Destroy(doomed.Get());
    world().Destroy(box.Get());
    EXPECT_TRUE(doomed) << "it goes at the frame's end";
    device.Step();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(box);
    EXPECT_TRUE(object);
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1)))
        << "the collider left the physics world";
    EXPECT_EQ(calls, (Calls{"Keep.FixedUpdate", "Keep.Update", "Keep.LateUpdate", "Keep.OnGUI",
                            "Gone.OnDisable", "Gone.OnDestroy"}))
        << "it sits out the rest of its last frame";
    calls.clear();
    device.Step();
    EXPECT_EQ(calls, (Calls{"Keep.FixedUpdate", "Keep.Update", "Keep.LateUpdate", "Keep.OnGUI"}))
        << "the other one runs on";

    // The transform is not a component to destroy alone; a component of an object destroyed in the same
    // frame ends once, with its object.
    world().Destroy(&object->GetTransform());
    // The request is refused and logged, and the object lives on with its transform.
    EXPECT_TRUE(device.Log().Contains("Destroying the transform component is not allowed"));
    Recorder* last = object->GetComponent<Recorder>();
    world().Destroy(object.Get());
    // Both requests cover the same behaviour, once through its object and once directly. The count
    // of 1 below shows that OnDestroy does not run for each.
    world().Destroy(last);
    calls.clear();
    device.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Keep.OnDestroy"), 1);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndDeactivationDisables) {
    Calls calls;
    auto parent = GameObject::Create("parent");
    // The child's own active flag is never touched: it is inactive through its parent, which is
    // enough to hold back Awake when the Recorder is added.
    parent->SetActive(false);
    auto child = GameObject::Create("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    child->AddComponent<Recorder>(&calls);
    device.Step();
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // Activation wakes the child inside SetActive, with no frame needed; Start still waits for the
    // next step.
    EXPECT_EQ(calls, (Calls{"R.Awake", "R.OnEnable"}));
    calls.clear();
    device.Step();
    EXPECT_EQ(calls.front(), "R.Start");
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (Calls{"R.OnDisable"}));
    calls.clear();
    device.Step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EngineTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    Calls calls;
    auto object = GameObject::Create("o");
    // Holds back waking until EndConstruction. Without the pair, AddComponent would run Awake and
    // OnEnable at once and the disable would come too late.
    world().BeginConstruction();
    auto* r = object->AddComponent<Recorder>(&calls);
    r->SetEnabled(false);
    world().EndConstruction();
    device.Step();
    EXPECT_EQ(calls, (Calls{"R.Awake"}));
    r->SetEnabled(true);
    device.Step();
    // The list was not cleared, so entry 0 is still "R.Awake". Entry 1 comes from SetEnabled
    // itself and entry 2 from the frame after it.
    EXPECT_EQ(calls[1], "R.OnEnable");
    EXPECT_EQ(calls[2], "R.Start");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "R.Update"), calls.end());
}

namespace {
// Hears `source` while enabled through a handler with no owner object, so only dropping the subscription
// stops it.
class EnabledListener : public Behaviour {
public:
    EnabledListener(Event<>* event, int* count) : source(event), heard(count) {}
    void OnEnable() override {
        // WhileEnabled takes over the subscription and drops it at disable. The handler copies the
        // counter pointer instead of capturing `this`, so it does not depend on the behaviour.
        WhileEnabled(source->Add([count = heard] { ++*count; }));
    }

private:
    Event<>* source;
    int* heard;
};
}  // namespace

TEST_F(EngineTest, ASubscriptionKeptWhileEnabledGoesAtEachDisableAndComesBackWithOnEnable) {
    Event<> ping;
    int heard = 0;
    auto object = GameObject::Create("listener");
    auto* listener = object->AddComponent<EnabledListener>(&ping, &heard);
    // Adding the listener to an active object already ran OnEnable, so this ping is heard without
    // a frame in between.
    ping.Invoke();
    EXPECT_EQ(heard, 1);

    listener->SetEnabled(false);
    ping.Invoke();
    EXPECT_EQ(heard, 1) << "disabled: the subscription was dropped";
    // A count of zero shows that the handler is gone from the event, not merely skipped while
    // disabled.
    EXPECT_EQ(ping.Count(), 0u);
    listener->SetEnabled(true);
    ping.Invoke();
    EXPECT_EQ(heard, 2) << "OnEnable subscribed again, once";

    object->SetActive(false);
    ping.Invoke();
    EXPECT_EQ(heard, 2) << "a deactivated object's behaviours are disabled too";
    object->SetActive(true);
    ping.Invoke();
    EXPECT_EQ(heard, 3);

    world().DestroyImmediate(object.Get());
    ping.Invoke();
    EXPECT_EQ(heard, 3) << "destroyed";
    EXPECT_EQ(ping.Count(), 0u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    auto object = GameObject::Create("o");
    Calls calls;
    object->AddComponent<Recorder>(&calls);
    auto count = [&] { return std::count(calls.begin(), calls.end(), "R.FixedUpdate"); };
    device.RunFrames(60);
    // Sixty frames give about 50 fixed steps at full speed and about 25 at scale 0.5. The
    // tolerance of 1 allows for a step falling just across the boundary; at scale 0 the count must
    // be exactly none.
    EXPECT_NEAR(count(), 50, 1);
    calls.clear();
    Time::SetTimeScale(0.5f);
    device.RunFrames(60);
    EXPECT_NEAR(count(), 25, 1);
    calls.clear();
    Time::SetTimeScale(0.0f);
    device.RunFrames(60);
    EXPECT_EQ(count(), 0);
}

TEST_F(EngineTest, KeyTapIsReleasedOnTheFollowingFrame) {
    world().Keys().Tap(KeyCode::ESCAPE);
    device.Step();
    // Each step moves the tap on by one state: down in the first frame, up in the second, neither
    // in the third.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::ESCAPE));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::ESCAPE));
    device.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::ESCAPE));
    device.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::ESCAPE));
}

// A rotation rate reaches the game only from a gyroscope that is there and switched on.
TEST_F(EngineTest, GyroscopeReadsZeroUnlessPresentAndOn) {
    struct Case {
        bool present;
        bool enabled;
        float expectedY;
    };
    for (const Case& c : {Case{false, false, 0.0f}, Case{false, true, 0.0f}, Case{true, false, 0.0f},
                          Case{true, true, 2.0f}}) {
        Gyroscope& gyro = world().Keys().Gyro();
        gyro.SetPresent(c.present);
        gyro.SetEnabled(c.enabled);
        // The rate is fed in all four cases, so a zero reading comes from the two flags and not
        // from missing data.
        gyro.FeedRotationRate(Vector3{0.0f, 2.0f, 0.0f});
        EXPECT_EQ(Input::SupportsGyroscope(), c.present);
        EXPECT_EQ(Input::gyro().Enabled(), c.present && c.enabled);
        EXPECT_EQ(Input::gyro().RotationRate().y, c.expectedY);
    }
}

TEST(Devices, TwoDevicesKeepTheirOwnWorlds) {
    DeviceSettings sa;
    sa.name = "a";
    DeviceSettings sb;
    sb.name = "b";
    Device a(sa);
    Device b(sb);
    {
        DeviceScope scope(a);
        GameObject::Create("only-on-a");
        // Inside the scope the static calls act on device a; its stopped clock must not show in b.
        Time::SetTimeScale(0.0f);
    }
    // No DeviceScope is open here, so the device has to select its own world while it runs.
    b.RunFrames(3);
    DeviceScope scope(b);
    EXPECT_EQ(GameObject::Find("only-on-a"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NE(a.ProfileDir(), b.ProfileDir());
}

namespace {
constexpr Message<> EXPLODE{"Explode"};

class Thrower : public WithMessages<Thrower, Behaviour> {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the total shows how often Update was entered: a throw does
        // not take the behaviour out of later frames.
        ++updates;
        throw std::runtime_error("broken script");
    }
    void Explode() { throw std::out_of_range("bad index"); }
    Routine Fail() {
        // Waiting a frame first makes the throw happen when the routine is resumed, not inside
        // StartCoroutine.
        co_await NextFrame();
        throw std::logic_error("routine failed");
    }
    static MessageHandlers Handlers() { return {Handler(EXPLODE, &Thrower::Explode)}; }
};
}  // namespace

TEST_F(EngineTest, ThrowingGameCodeIsLoggedAndTheFrameGoesOn) {
    Calls calls;
    auto object = GameObject::Create("broken");
    auto* thrower = object->AddComponent<Thrower>();
    GameObject::Create("healthy")->AddComponent<Recorder>(&calls);
    thrower->StartCoroutine(thrower->Fail());
    object->SendMessage(EXPLODE);
    device.RunFrames(3);
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "R.Update"), 3);
    EXPECT_EQ(device.Log().Count("Exception in broken.Update: broken script"), 3);
    EXPECT_TRUE(device.Log().Contains("Exception in broken.Explode: bad index"));
    // Once, against three for Update: a routine that throws is not resumed, while a throwing
    // behaviour is called again next frame.
    EXPECT_EQ(device.Log().Count("A routine threw an exception and was stopped: routine failed"), 1);
}
