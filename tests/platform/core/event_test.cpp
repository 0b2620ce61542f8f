/*
 * Exercises Event and the Subscription handles it returns: adding a handler yields a handle, and
 * the handler stays registered while that handle lives, the event exists and its owner, if it has
 * one, is alive. Most cases log calls as strings and compare the whole sequence, which proves
 * order as well as presence. The harder ones change the list while an invoke is walking it, by
 * dropping, adding, nesting or destroying the event itself. The last two use scenes and buttons to
 * show that handles stored on objects disappear with them.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/editor_listeners.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Deriving from Object is what lets an event see that its owner has been destroyed.
struct Owner : Object {
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

using Calls = std::vector<std::string>;

// Listens to the device's frame-begin hook for as long as it lives, as a scene object would.
class FrameListener : public Behaviour {
public:
    // The handle has to be stored in a member: dropped here, it would remove the handler at once.
    // As a member it goes when the component is destroyed, so no explicit removal is needed.
    void Awake() override { listening = World::Current().onFrameBegin.Add(this, &FrameListener::OnFrame); }
    void OnFrame() { ++frames; }
    int frames = 0;

private:
    Subscription listening;
};

}  // namespace

class EventTest : public EngineTest {
protected:
    Event<int> event;
    Calls calls;

    // The handler records its name followed by the value, so "a" invoked with 1 logs "a1". The
    // caller must keep the returned handle, or the handler is gone before the event is invoked.
    Subscription Note(const std::string& name) {
        return event.Add([this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }
};

TEST_F(EventTest, HandlersRunInTheOrderTheyWereAddedAndGoWhenTheirHandleIsDropped) {
    Subscription a = Note("a");
    Subscription b = Note("b");
    Subscription c = Note("c");
    event.Invoke(1);
    b.Reset();
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsActive());
    EXPECT_EQ(event.Count(), 2u);
    event.Invoke(2);
    {
        // This handle lives only for the block, so d hears 3 and misses 4.
        Subscription d = Note("d");
        event.Invoke(3);
    }
    event.Invoke(4);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1", "a2", "c2", "a3", "c3", "d3", "a4", "c4"}));
}

TEST_F(EventTest, AHandlerRemovedDuringAnInvokeDoesNotRunLaterInIt) {
    // Declared before the handler that captures it by reference and filled in afterwards, so that
    // the earlier handler can drop one that has not had its turn yet.
    Subscription later;
    Subscription first = event.Add([&](int) {
        calls.push_back("first");
        later.Reset();
    });
    later = Note("later");
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"first"}));
    EXPECT_EQ(event.Count(), 1u) << "the dropped entry is compacted once the invoke is over";
}

TEST_F(EventTest, AHandlerMayDropItselfAndTheOthersStillRun) {
    Subscription self;
    // Assigned in a second step because the lambda needs the variable to exist before it can refer
    // to it.
    self = event.Add([&](int) {
        calls.push_back("self");
        self.Reset();  // the running handler stays alive until the invoke is over
        calls.push_back("still running");
    });
    Subscription after = Note("after");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"self", "still running", "after1", "after2"}));
}

TEST_F(EventTest, AHandlerAddedDuringAnInvokeRunsFromTheNextOne) {
    std::vector<Subscription> added;
    Subscription adder = event.Add([&](int value) {
        // The outer vector keeps the new handle alive after the handler returns. Adding only on
        // value 1 makes the second invoke show the new handler alone.
        if (value == 1) added.push_back(Note("added"));
    });
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"added2"}));
}

TEST_F(EventTest, AnInvokeInsideAnInvokeRunsEveryLiveHandlerAndCompactsOnlyAtTheEnd) {
    Subscription early = Note("early");
    Subscription outer = event.Add([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        // The nested invoke runs to its end while the outer one is paused on this second entry.
        if (depth == 0) event.Invoke(1);
    });
    Subscription doomed;
    Subscription dropper = event.Add([&](int depth) {
        calls.push_back("dropper" + std::to_string(depth));
        if (depth != 1) return;
        // One entry before the outer invoke's place and one after it: neither may shift the outer walk.
        early.Reset();
        doomed.Reset();
        EXPECT_EQ(event.Count(), 3u) << "dropped entries leave the count at once";
    });
    doomed = Note("doomed");
    Subscription last = Note("last");
    event.Invoke(0);
    // The nested pass logs early1, outer1, dropper1 and last1, skipping doomed, which was dropped
    // just before its turn. The outer pass then resumes at dropper0, skips doomed as well and ends
    // with last0.
    EXPECT_EQ(calls,
              (Calls{"early0", "outer0", "early1", "outer1", "dropper1", "last1", "dropper0", "last0"}));
    calls.clear();
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"outer1", "dropper1", "last1"}));
}

TEST_F(EventTest, AHandlerWhoseOwnerIsDestroyedIsSkippedAndPruned) {
    auto owner = std::make_unique<Owner>();
    auto other = std::make_unique<Owner>();
    const Subscription byMethod = event.Add(owner.get(), &Owner::Hear);
    // The lambda reaches the owner through the test's own pointer, which is null after the reset
    // below. Running it then would dereference null, so the Ref passed as owner is what keeps it
    // from being called.
    const Subscription byRef =
        event.Add(Ref<Owner>(owner.get()), [&](int value) { owner->Hear(value * 10); });
    const Subscription survivor = event.Add(other.get(), &Owner::Hear);
    event.Invoke(1);
    EXPECT_EQ(owner->heard, (std::vector<int>{1, 10}));
    EXPECT_EQ(event.Count(), 3u);

    owner.reset();  // its handles live on elsewhere, as a listener kept by another object would
    event.Invoke(2);
    EXPECT_EQ(other->heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(event.Count(), 1u) << "the dead owner's entries are dropped by the invoke that skipped them";
    EXPECT_FALSE(byMethod.IsActive());
    EXPECT_TRUE(survivor.IsActive());
}

TEST_F(EventTest, AddingPrunesEntriesWhoseOwnerIsGone) {
    auto owner = std::make_unique<Owner>();
    const Subscription gone = event.Add(owner.get(), &Owner::Hear);
    owner.reset();
    // No invoke happens in this test, so the count of one can only come from Add clearing out the
    // dead entry.
    const Subscription fresh = Note("fresh");
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, AMissingOwnerIsLoggedAndAddsNothing) {
    auto owner = std::make_unique<Owner>();
    const Ref<Owner> destroyed(owner.get());
    owner.reset();
    // Both ways of naming an owner are covered, a Ref whose object is gone and a null pointer.
    // Each logs one line and returns an inactive handle instead of registering a handler that
    // could never run.
    const Subscription byRef = event.Add(destroyed, [&](int) { calls.push_back("ran"); });
    const Subscription byNull = event.Add(static_cast<Owner*>(nullptr), &Owner::Hear);
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_FALSE(byRef.IsActive());
    EXPECT_EQ(device.Log().Count("an owner that is missing or destroyed"), 2);
}

TEST_F(EventTest, AHandleOutlivingItsEventIsSafeToDrop) {
    // The optional lets the test end the event's life while its handles are still in scope.
    auto shortLived = std::make_optional<Event<int>>();
    Subscription kept = shortLived->Add([](int) {});
    Subscription destroyedLater = shortLived->Add([](int) {});
    EXPECT_TRUE(kept.IsActive());
    shortLived.reset();
    EXPECT_FALSE(kept.IsActive());
    kept.Reset();
    // Moving a handle must also work after its event is gone; the result is simply inactive.
    Subscription moved = std::move(destroyedLater);
    EXPECT_FALSE(moved.IsActive());
}

TEST_F(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto shortLived = std::make_optional<Event<int>>();
    Subscription first = shortLived->Add([&](int) {
        calls.push_back("first");
        // Destroying the event differs from dropping a handle: a dropped handler is skipped for
        // the rest of the invoke, while here the second one still gets its turn.
        shortLived.reset();
    });
    Subscription second = shortLived->Add([&](int) { calls.push_back("second"); });
    shortLived->Invoke(1);
    EXPECT_EQ(calls, (Calls{"first", "second"})) << "the invoke that began finishes on the entries it held";
    EXPECT_FALSE(first.IsActive());
}

TEST_F(EventTest, AMovedHandleKeepsTheHandlerAndAnEmptiedOneRemovesNothing) {
    Subscription original = Note("moved");
    Subscription moved = std::move(original);
    original.Reset();  // empty after the move: removes nothing
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"moved1"}));
    EXPECT_TRUE(moved.IsActive());

    Subscription replaced = Note("replaced");
    replaced = std::move(moved);  // drops the handler it held, takes over the moved one
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"moved1", "moved2"}));
    EXPECT_EQ(event.Count(), 1u);

    std::vector<Subscription> held;
    held.push_back(std::move(replaced));
    for (int i = 0; i < 8; ++i) held.push_back(Note("grown"));  // the vector moves the handles as it grows
    EXPECT_EQ(event.Count(), 9u);
    // Nine handles were moved about by the growing vector. Reaching zero only now shows that the
    // emptied sources removed nothing and the final owners removed their handlers.
    held.clear();
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventTest, SceneObjectsListeningToADeviceWideEventDoNotPileUpAcrossLoads) {
    registry->Add("Listening", [] { GameObject::Create("listener")->AddComponent<FrameListener>(); });
    // Hooks the platform registered itself are counted first, so the check measures only what the
    // scene adds. A listener left behind by each load would bring the excess to three by the last
    // round.
    const size_t platformHooks = world().onFrameBegin.Count();
    for (int load = 0; load < 3; ++load) {
        SceneManager::LoadScene("Listening");
        device.RunFrames(2);
        EXPECT_EQ(world().onFrameBegin.Count(), platformHooks + 1) << "after load " << load;
    }
    auto* listener = World::Current().FindObjectOfType<FrameListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->frames, 1) << "the listener of the last load heard only the frame after its load";
}

TEST_F(EventTest, EditorWiringGoesWithTheObjectItIsKeptOn) {
    auto target = GameObject::Create("target");
    Ref<FrameListener> listener = target->AddComponent<FrameListener>();
    auto buttonObject = GameObject::Create("button");
    auto* button = buttonObject->AddComponent<Button>();
    // Keep hands the handle to the button's object, so the wiring lasts as long as the button
    // rather than the target. Two identical registrations stay separate, and one click therefore
    // calls OnFrame twice.
    EditorListeners::Keep(*buttonObject, button->onClick.Add(listener, &FrameListener::OnFrame));
    EditorListeners::Keep(*buttonObject, button->onClick.Add(listener, &FrameListener::OnFrame));
    ASSERT_TRUE(button->Click());
    // No frame has been stepped yet, so both calls come from the click and none from the frame
    // hook.
    EXPECT_EQ(listener->frames, 2);
    EXPECT_EQ(buttonObject->GetComponents<EditorListeners>().size(), 1u) << "one list holds them all";

    const size_t hooks = world().onFrameBegin.Count();
    world().Destroy(target.Get());
    // The step lets the destruction take effect before the hooks are counted.
    device.Step();
    EXPECT_EQ(world().onFrameBegin.Count(), hooks - 1) << "the target's own subscription went with it";
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(button->onClick.Count(), 0u) << "the wiring to the destroyed target was skipped and pruned";
}
