// Two devices in one process: what one device's code does to the other's objects happens in the other.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/device/device.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

namespace {
// Notes which device was current when each of its callbacks ran.
class DeviceProbe : public Behaviour {
public:
    void Awake() override { Note(); }
    void OnEnable() override { Note(); }
    void Update() override { Note(); }
    void OnDisable() override { Note(); }
    // The address is kept so that it can be compared with &a or &b, a Device being usable as a
    // DeviceContext.
    void Note() { seen.push_back(&DeviceContext::Current()); }
    std::vector<DeviceContext*> seen;
};

// Steps another device from inside its Update, then throws from within that device's scope.
class OtherDeviceStepper : public Behaviour {
public:
    // Must be set before the first step, since Update dereferences it without a check. Assigning
    // it right after AddComponent is early enough.
    Device* other = nullptr;
    void Update() override {
        // A local, so its destructor runs as the exception unwinds, before a caller gets to handle
        // it.
        DeviceScope scope(*other);
        other->GetWorld().Step();
        throw std::runtime_error("thrown while the other device was current");
    }
};

DeviceSettings Named(const char* name) {
    DeviceSettings s;
    s.name = name;
    return s;
}

// Holds the two devices but no scope; each test picks the current device itself with DeviceScope.
class TwoDevices : public ::testing::Test {
protected:
    Device a{Named("a")};
    Device b{Named("b")};
};
}  // namespace

TEST_F(TwoDevices, AComponentAddedFromAnotherDeviceRunsInItsObjectsDevice) {
    Ref<GameObject> onA;
    {
        DeviceScope scope(a);
        onA = GameObject::Create("on-a");
    }
    DeviceScope scope(b);
    // Adding gives Awake and OnEnable, and the deactivation below gives OnDisable. The step then
    // adds no fourth entry, because an inactive object gets no Update.
    auto* probe = onA->AddComponent<DeviceProbe>();
    onA->SetActive(false);
    a.Step();
    EXPECT_EQ(probe->seen, (std::vector<DeviceContext*>{&a, &a, &a}))
        << "Awake, OnEnable and OnDisable ran in device a";
    EXPECT_EQ(&DeviceContext::Current(), &b) << "and b is current again afterwards";
    // Activating notes another OnEnable, so the last entry after the step is the Update.
    onA->SetActive(true);
    a.Step();
    EXPECT_EQ(probe->seen.back(), &a) << "its Update too";
}

TEST_F(TwoDevices, ACallbackThatMakesAnotherDeviceCurrentLeavesItsOwnForTheCallbacksAfterIt) {
    DeviceProbe* onB = nullptr;
    {
        DeviceScope scope(b);
        onB = GameObject::Create("probe-b")->AddComponent<DeviceProbe>();
    }
    DeviceProbe* onA = nullptr;
    {
        DeviceScope scope(a);
        // Created before probe-a so that its Update, with the switch to b and the throw, comes
        // first in the step.
        GameObject::Create("stepper")->AddComponent<OtherDeviceStepper>()->other = &b;
        onA = GameObject::Create("probe-a")->AddComponent<DeviceProbe>();
    }
    // Stepped from device b's code, as a world steps in its device's frame.
    DeviceScope scope(b);
    // Each step of a also steps b through the stepper, so two calls give both probes two Updates
    // on top of Awake and OnEnable. The exception ends only the stepper's Update: probe-a still
    // gets its own, and the log gains one line per step.
    a.GetWorld().Step();
    a.GetWorld().Step();
    EXPECT_EQ(onA->seen, (std::vector<DeviceContext*>{&a, &a, &a, &a}))
        << "Awake, OnEnable and both Updates ran in device a, after the stepper's Update";
    EXPECT_EQ(onB->seen, (std::vector<DeviceContext*>{&b, &b, &b, &b}))
        << "device b's Updates, stepped from a, ran in b";
    EXPECT_EQ(a.Log().Count("Exception in stepper.Update: thrown while the other device was current"), 2);
}

TEST_F(TwoDevices, AViewAddedFromAnotherDeviceRegistersWithItsOwnDevicesClient) {
    auto service = std::make_shared<RoomService>(RoomServiceSettings{});
    // Both clients share one service, so a view that only one of them finds is registered with the
    // client, not with what they share.
    RoomClient& clientA = RoomClient::AttachTo(a, service);
    RoomClient& clientB = RoomClient::AttachTo(b, service);
    World& worldA = a.GetWorld();
    DeviceScope scope(b);
    // Awake is held back until EndConstruction, which leaves time to set viewId. Run inside
    // AddComponent, it would register the view before it had the 7.
    worldA.BeginConstruction();
    Ref<GameObject> object = worldA.CreateObject("view");
    auto* view = object->AddComponent<RoomView>();
    view->viewId = 7;  // a scene view's editor-set id, registered on Awake
    worldA.EndConstruction();
    EXPECT_EQ(clientA.FindView(7), view);
    EXPECT_FALSE(clientB.FindView(7)) << "device b's client never heard of it";
}

TEST_F(TwoDevices, InstanceIdsCountPerDevice) {
    int firstOnA = 0;
    int secondOnA = 0;
    {
        DeviceScope scope(a);
        firstOnA = GameObject::Create("x")->GetInstanceID();
        secondOnA = GameObject::Create("y")->GetInstanceID();
    }
    DeviceScope scope(b);
    EXPECT_EQ(GameObject::Create("z")->GetInstanceID(), firstOnA) << "b's count does not see a's objects";
    Ref<GameObject> onA = a.GetWorld().CreateObject("made-from-b");
    EXPECT_GT(onA->GetInstanceID(), secondOnA) << "an object made in a's world from b's code takes a's ids";
    // "w" is the second object of b's world and gets the id a's second object got. Had
    // "made-from-b" drawn from b's count, "w" would be one further on.
    EXPECT_EQ(GameObject::Create("w")->GetInstanceID(), secondOnA) << "and leaves b's count where it was";
}

TEST(NoDevice, StaticEngineCallsLogAndAnswerEmpty) {
    ASSERT_FALSE(DeviceContext::HasCurrent());
    // Current() can be called with no scope open and still gives a context with a log.
    LogBook& log = DeviceContext::Current().Log();
    // The log is not this test's own and may hold earlier lines, so the test compares counts
    // before and after.
    const int before = log.Count("outside any device");
    EXPECT_FALSE(GameObject::Create("nowhere"));
    EXPECT_FALSE(GameObject::Find("nowhere"));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::ESCAPE));
    EXPECT_EQ(Random::Range(3, 9), 3);
    // One line for each of the five calls above; Random::Range answers its lower bound.
    EXPECT_EQ(log.Count("outside any device"), before + 5);
}
