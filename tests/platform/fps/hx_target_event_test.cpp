/*
 * Checks events that are sent to one object of a hierarchy, or upwards from it until an object
 * with a listener is found. The fixture builds root > middle > leaf with holders on the upper two,
 * whose held counts of 1 and 2 tell which of them answered. Listeners register against a transform
 * together with an owner and stay while the subscription is held, the owner lives and the target
 * exists. The tests end each of these in turn, then cover several listeners on one object, a
 * required receiver and a second device.
 */
#include "platform/fps/hx_target_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// One event object serves the whole program, while its listeners are kept apart by device, as the
// last test shows. With a result type the first listener answers, and 0 comes back when there is
// none.
const hx_TargetEvent<int(std::string)> COUNT_OF{"CountOf"};
const hx_TargetEvent<void(float)> HEARD{"Heard"};

// Answers how many of an item it holds, as an inventory answers for the objects below it.
class Holder : public Behaviour {
public:
    int held = 0;
    std::vector<float> heard;
    // Registering here and withdrawing in OnDisable makes the enabled state decide whether the
    // holder answers, which the test of withdrawn listeners switches off and on.
    void OnEnable() override {
        countOf = COUNT_OF.Register(GetTransform(), this, &Holder::CountOf);
        onHeard = HEARD.Register(GetTransform(), this, &Holder::Hear);
    }
    void OnDisable() override {
        countOf.Reset();
        onHeard.Reset();
    }
    int CountOf(std::string) { return held; }
    void Hear(float value) { heard.push_back(value); }

private:
    // Holding the subscription keeps the listener registered; Reset ends it.
    Subscription countOf;
    Subscription onHeard;
};

class TargetEventTest : public EngineTest {
protected:
    // root > middle > leaf, with holders on root and middle.
    void SetUp() override {
        root = GameObject::Create("root");
        middle = GameObject::Create("middle");
        leaf = GameObject::Create("leaf");
        middle->GetTransform().SetParent(&root->GetTransform());
        leaf->GetTransform().SetParent(&middle->GetTransform());
        rootHolder = root->AddComponent<Holder>();
        rootHolder->held = 1;
        middleHolder = middle->AddComponent<Holder>();
        middleHolder->held = 2;
    }
    Ref<GameObject> root, middle, leaf;
    Holder* rootHolder = nullptr;
    Holder* middleHolder = nullptr;
};

}  // namespace

TEST_F(TargetEventTest, TheNearestListenerUpwardsAnswersAndASendToOneObjectStaysThere) {
    EXPECT_EQ(COUNT_OF.SendUpwards(leaf->GetTransform(), "ammo"), 2);
    EXPECT_EQ(COUNT_OF.SendUpwards(root->GetTransform(), "ammo"), 1);
    EXPECT_EQ(COUNT_OF.Send(leaf->GetTransform(), "ammo"), 0) << "nobody listens on the leaf itself";
    EXPECT_EQ(COUNT_OF.Send(middle->GetTransform(), "ammo"), 2);
    HEARD.SendUpwards(leaf->GetTransform(), 0.5f);
    EXPECT_EQ(middleHolder->heard, std::vector<float>{0.5f});
    EXPECT_TRUE(rootHolder->heard.empty()) << "the walk stops at the first object that listens";
    EXPECT_EQ(device.Log().ErrorCount(), 0) << "an optional receiver that is missing is no error";
}

TEST_F(TargetEventTest, AWithdrawnOrDestroyedListenerIsPassedOver) {
    middleHolder->SetEnabled(false);
    EXPECT_EQ(COUNT_OF.SendUpwards(leaf->GetTransform(), "ammo"), 1);
    middleHolder->SetEnabled(true);
    EXPECT_EQ(COUNT_OF.SendUpwards(leaf->GetTransform(), "ammo"), 2);
    world().Destroy(middleHolder);
    // Destroy is given a step to take effect before the walk is tried again, unlike
    // DestroyImmediate in the next test.
    device.Step();
    EXPECT_EQ(COUNT_OF.SendUpwards(leaf->GetTransform(), "ammo"), 1);
    EXPECT_EQ(COUNT_OF.ListenerCount(middle->GetTransform()), 0);
}

TEST_F(TargetEventTest, AListenerWhoseOwnerIsGoneNoLongerAnswers) {
    Ref<GameObject> target = GameObject::Create("target");
    Ref<GameObject> leaving = GameObject::Create("leaving");
    Ref<GameObject> staying = GameObject::Create("staying");
    // Both subscriptions are held to the end of the test, so it is the owner's destruction that
    // silences the first listener, not a dropped subscription.
    const Subscription first =
        COUNT_OF.Register(target->GetTransform(), leaving.Get(), [](std::string) { return 7; });
    const Subscription second =
        COUNT_OF.Register(target->GetTransform(), staying.Get(), [](std::string) { return 8; });
    EXPECT_EQ(COUNT_OF.Send(target->GetTransform(), "ammo"), 7);
    world().DestroyImmediate(leaving.Get());
    EXPECT_EQ(COUNT_OF.Send(target->GetTransform(), "ammo"), 8);
    EXPECT_EQ(COUNT_OF.ListenerCount(target->GetTransform()), 1);
    world().DestroyImmediate(target.Get());
    Ref<GameObject> later = GameObject::Create("later");
    EXPECT_EQ(COUNT_OF.Send(later->GetTransform(), "ammo"), 0)
        << "a new object never hears an old one's listeners";
}

TEST_F(TargetEventTest, EveryListenerOfAnEventWithoutResultRunsAndNoneIsRequiredUnlessAsked) {
    // Its held count stays 0, so the answer of 2 further down comes from middleHolder, which
    // registered first.
    Holder* second = middle->AddComponent<Holder>();
    HEARD.Send(middle->GetTransform(), 1.0f);
    EXPECT_EQ(middleHolder->heard.size(), 1u);
    EXPECT_EQ(second->heard.size(), 1u);
    EXPECT_EQ(COUNT_OF.Send(middle->GetTransform(), "ammo"), 2) << "the first listener answers";

    // REQUIRED changes only the report: the result is still 0, but the missing listener is logged
    // with the event's name.
    EXPECT_EQ(COUNT_OF.SendUpwards(hx_Receiver::REQUIRED, GameObject::Create("loose")->GetTransform(), "x"),
              0);
    EXPECT_TRUE(device.Log().Contains("Target event \"CountOf\""));
}

TEST_F(TargetEventTest, ListenersBelongToTheirDevice) {
    DeviceSettings settings = MakeSettings();
    settings.name = "other";
    Device other(settings);
    DeviceScope otherScope(other);
    // The same walk gives 2 on the fixture's device; inside the other device's scope it finds
    // nobody, though the objects are the same.
    EXPECT_EQ(COUNT_OF.SendUpwards(leaf->GetTransform(), "ammo"), 0);
}
