/*
 * Sends pointer input into the event system and checks which objects are hit, which handlers hear
 * about it and which control ends up selected. Input is queued and delivered by the next Step(),
 * so the Pointer helper queues, steps and returns what was heard. Recorders write entries such as
 * "panel.Click@10,100" into one shared list, so comparing lists checks the receiver, the kind, the
 * position and the order together. The press picks the handler, and whether the pointer then moves
 * far enough decides between a click and a drag.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "tests/platform/ui/ui_fixture.h"

using Names = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    // Keeps the order of the raycast, so a comparison checks which object is on top as well as
    // what is hit.
    Names HitNames(Vector2 at) const {
        Names names;
        for (const RaycastResult& hit : events->RaycastAll(at)) names.push_back(hit.gameObject->GetName());
        return names;
    }
    // Runs the pointer steps in one frame and answers what the recorders heard.
    Names Pointer(const std::function<void()>& steps) {
        // Emptied first, so the answer holds only what this one frame delivered.
        heard.clear();
        steps();
        Step();
        return heard;
    }
    // Recorders are given the address of this list, so it is cleared in place and must stay the
    // same object throughout a test.
    Names heard;
};

TEST_F(EventSystemTest, TheRaycastHitsGraphicsUnderThePointerTopFirst) {
    RectTransform* back = Box("back", nullptr, Rect{0, 0, 400, 400});
    Box("backChild", back, Rect{50, 50, 100, 100});
    Box("front", nullptr, Rect{200, 200, 400, 300});
    // This box, seeThrough, hidden and disabledImage each cover the full 800 by 600 area, so any
    // one of them being hit by mistake would show up in every case below.
    Box("container", nullptr, Rect{0, 0, 800, 600}, false);
    Box("seeThrough", nullptr, Rect{0, 0, 800, 600})->GetGameObject().GetComponent<Image>()->raycastTarget =
        false;
    Box("hidden", nullptr, Rect{0, 0, 800, 600})->GetGameObject().SetActive(false);
    RectTransform* grouped = Box("grouped", nullptr, Rect{0, 0, 800, 100});
    // The box spans y from 0 to 100 across the full width, so the cases at (5, 5) and (700, 50)
    // lie inside it and must pass through.
    grouped->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Box("disabledImage", nullptr, Rect{0, 0, 800, 600})
        ->GetGameObject()
        .GetComponent<Image>()
        ->SetEnabled(false);
    Ref<GameObject> label = GameObject::Create("label");
    label->GetTransform().SetParent(&back->GetTransform(), false);
    // At 20 by 20 around the corner at (0, 0) it reaches 10 units each way, so the point (5, 5) is
    // inside it.
    label->AddComponent<RectTransform>()->SetSizeDelta({20, 20});  // around back's lower-left corner
    label->AddComponent<Text>();

    Canvas* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    // The sorting order outranks creation order: 5 puts this canvas above the fixture's own, and
    // -1 puts the next one below it although it is created last.
    popup->sortingOrder = 5;
    Box("popupBox", &popup->GetTransform(), Rect{350, 350, 100, 100});
    Canvas* under = GameObject::Create("Under")->AddComponent<Canvas>();
    under->sortingOrder = -1;
    Box("underBox", &under->GetTransform(), Rect{0, 0, 800, 600});

    struct Case {
        Vector2 at;
        Names hits;
    };
    // At (300, 300) both back, which reaches to 400, and front, which starts at 200, are hit, and
    // the later sibling front comes first. At (550, 450) back has ended and only front and
    // underBox remain.
    const Case cases[] = {
        {{100, 100}, {"backChild", "back", "underBox"}},
        {{300, 300}, {"front", "back", "underBox"}},
        {{380, 380}, {"popupBox", "front", "back", "underBox"}},
        {{550, 450}, {"front", "underBox"}},
        {{5, 5}, {"label", "back", "underBox"}},
        {{700, 50}, {"underBox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(HitNames(c.at), c.hits);
    }
    popup->SetEnabled(false);
    EXPECT_EQ(HitNames({380, 380}), (Names{"front", "back", "underBox"})) << "a disabled canvas is not hit";
}

TEST_F(EventSystemTest, AClickIsAPressAndReleaseOnTheSameHandlerWithoutADrag) {
    RectTransform* panel = Box("panel", nullptr, Rect{0, 0, 400, 400});
    panel->GetGameObject().AddComponent<PointerRecorder>(&heard, "panel");
    // Has no recorder, so a click on it has to climb to the panel's.
    RectTransform* row = Box("row", panel, Rect{0, 0, 400, 50});
    RectTransform* other = Box("other", nullptr, Rect{400, 0, 100, 100});
    other->GetGameObject().AddComponent<PointerRecorder>(&heard, "other");
    Box("plain", nullptr, Rect{0, 400, 100, 100});

    struct Case {
        const char* what;
        std::function<void()> steps;
        Names heard;
    };
    // A move of 5 on both axes still clicks and one of 30 drags.
    const Case cases[] = {
        {"on the panel",
         [&] {
             events->PointerDown({10, 100}), events->PointerUp({10, 100});
         },
         {"panel.Click@10,100"}},
        {"on a row without a handler: its parent's",
         [&] {
             events->PointerDown({10, 10}), events->PointerUp({12, 12});
         },
         {"panel.Click@12,12"}},
        {"released on another handler",
         [&] {
             // Crosses the panel's edge at x = 400 with a move of only 7: too short for a drag,
             // and with different handlers at press and release there is no click either.
             events->PointerDown({395, 50}), events->PointerUp({402, 50});
         },
         {}},
        {"released on an object with no handler",
         [&] {
             // The release lands on plain, which has no handler, so the panel's press finds no
             // partner.
             events->PointerDown({10, 395}), events->PointerUp({10, 402});
         },
         {}},
        {"released far away: a drag",
         [&] {
             // No move is sent: the release itself carries the pointer past the threshold, so
             // begin, drag and end all arrive at (450, 50). They go to the panel although the
             // point lies on other.
             events->PointerDown({10, 100}), events->PointerUp({450, 50});
         },
         {"panel.BeginDrag@450,50", "panel.Drag@450,50", "panel.EndDrag@450,50"}},
        {"moved less than the drag threshold",
         [&] {
             events->PointerDown({10, 100});
             events->PointerMove({15, 105});
             events->PointerUp({15, 105});
         },
         {"panel.Click@15,105"}},
        {"dragged, then released back where it went down",
         [&] {
             // Once begun, a drag remains one: coming back to the starting point does not turn it
             // into a click. The release reports a last Drag at its own position before the
             // EndDrag.
             events->PointerDown({10, 100});
             events->PointerMove({40, 100});
             events->PointerUp({10, 100});
         },
         {"panel.BeginDrag@40,100", "panel.Drag@40,100", "panel.Drag@10,100", "panel.EndDrag@10,100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pointer(c.steps), c.heard);
    }
    (void)row;
    EXPECT_EQ(Pointer([&] {
                  events->PointerDown({450, 50});
              }),
              Names{})
        << "nothing is delivered before the release";
    EXPECT_EQ(Pointer([&] {
                  events->PointerUp({450, 50});
              }),
              Names{"other.Click@450,50"})
        << "press and release may lie in different frames";
}

TEST_F(EventSystemTest, PointerInputWaitsForTheNextFrame) {
    Box("panel", nullptr, Rect{0, 0, 400, 400})
        ->GetGameObject()
        .AddComponent<PointerRecorder>(&heard, "panel");
    events->PointerDown({10, 10});
    events->PointerUp({10, 10});
    // Neither the handlers nor the pointer position may change before the step.
    EXPECT_EQ(heard, Names{});
    EXPECT_EQ(events->PointerPosition(), Vector2(0.0f));
    Step();
    EXPECT_EQ(heard, Names{"panel.Click@10,10"});
    EXPECT_EQ(events->PointerPosition(), Vector2(10, 10));
}

TEST_F(EventSystemTest, ADragGoesToThePressedHandlerUntilTheRelease) {
    RectTransform* tab = Box("tab", nullptr, Rect{0, 0, 100, 30});
    tab->GetGameObject().AddComponent<PointerRecorder>(&heard, "tab");
    Box("elsewhere", nullptr, Rect{300, 300, 100, 100})
        ->GetGameObject()
        .AddComponent<PointerRecorder>(&heard, "elsewhere");
    EXPECT_EQ(Pointer([&] {
                  events->PointerDown({10, 10});
                  // 15 units are enough for a drag, and this first move delivers both BeginDrag
                  // and Drag. The next one ends over elsewhere, whose recorder hears nothing
                  // because the drag belongs to tab.
                  events->PointerMove({10, 25});
                  events->PointerMove({350, 350});
              }),
              (Names{"tab.BeginDrag@10,25", "tab.Drag@10,25", "tab.Drag@350,350"}));
    EXPECT_TRUE(events->IsPointerPressed());
    EXPECT_EQ(Pointer([&] {
                  events->PointerUp({350, 350});
              }),
              Names{"tab.EndDrag@350,350"})
        << "the end goes to the dragged handler, and a drag clicks nothing";
    EXPECT_FALSE(events->IsPointerPressed());
    EXPECT_EQ(Pointer([&] {
                  // The point lies on tab, so only the missing press keeps the move from reaching
                  // it.
                  events->PointerMove({10, 10});
              }),
              Names{})
        << "a move without a press drags nothing";
}

TEST_F(EventSystemTest, AHandlerThatGoesAwayMidDragIsLeftOut) {
    RectTransform* tab = Box("tab", nullptr, Rect{0, 0, 100, 30});
    tab->GetGameObject().AddComponent<PointerRecorder>(&heard, "tab");
    // Starts the drag; what is heard here does not matter to the test.
    Pointer([&] {
        events->PointerDown({10, 10});
        events->PointerMove({10, 40});
    });
    // Gone before the next frame, while the event system still has a drag under way for it. tab
    // must not be used after this.
    world().DestroyImmediate(&tab->GetGameObject());
    EXPECT_EQ(Pointer([&] {
                  events->PointerMove({10, 80});
                  events->PointerUp({10, 80});
              }),
              Names{});
    // The release ends the press even though no handler is left to hear about it.
    EXPECT_FALSE(events->IsPointerPressed());
}

TEST_F(EventSystemTest, APressSelectsTheInteractableControlItLandsOn) {
    RectTransform* fieldBox = Box("field", nullptr, Rect{0, 0, 200, 40});
    auto* field = fieldBox->GetGameObject().AddComponent<InputField>();
    // Lies over the whole field, so the press hits this text first and the selection has to be
    // found on its parent.
    Box("fieldText", fieldBox, Rect{0, 0, 200, 40})->GetGameObject().AddComponent<Text>();
    auto* locked = Box("locked", nullptr, Rect{300, 0, 100, 40})->GetGameObject().AddComponent<Button>();
    locked->interactable = false;
    Box("background", nullptr, Rect{0, 100, 800, 100});

    struct Case {
        const char* what;
        Vector2 at;
        const GameObject* selected;
    };
    // The order matters: the second and fourth cases follow one that selected the field, so they
    // also show that such a press clears the selection.
    const Case cases[] = {
        {"the field's own text", {10, 10}, &field->GetGameObject()},
        {"a control that is not interactable", {310, 10}, nullptr},
        {"the field again", {190, 30}, &field->GetGameObject()},
        {"the background", {10, 150}, nullptr},
        {"nothing at all", {700, 500}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pointer([&] { events->PointerDown(c.at), events->PointerUp(c.at); });
        EXPECT_EQ(events->CurrentSelectedGameObject(), c.selected);
    }
    // Selecting from code takes effect without a step, unlike a press.
    field->Select();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &field->GetGameObject());
    world().DestroyImmediate(&field->GetGameObject());
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

TEST_F(EventSystemTest, APointerClickPressesButtonsAndToggles) {
    auto* button = Box("button", nullptr, Rect{0, 0, 100, 40})->GetGameObject().AddComponent<Button>();
    auto* toggle = Box("toggle", nullptr, Rect{200, 0, 100, 40})->GetGameObject().AddComponent<Toggle>();
    int clicks = 0;
    Subscription clicked = button->onClick.Add(button, [&] { ++clicks; });
    Pointer([&] { events->PointerDown({10, 10}), events->PointerUp({10, 10}); });
    Pointer([&] { events->PointerDown({210, 10}), events->PointerUp({210, 10}); });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle->IsOn());
    // Only clicks from the pointer are tried here; the count must stay at the 1 it reached above.
    button->interactable = false;
    Pointer([&] { events->PointerDown({10, 10}), events->PointerUp({10, 10}); });
    EXPECT_EQ(clicks, 1) << "a button that is not interactable ignores the pointer as it ignores Click()";
}

TEST_F(EventSystemTest, OnlyTheFirstEventSystemOfADeviceDeliversEvents) {
    Box("panel", nullptr, Rect{0, 0, 400, 400})
        ->GetGameObject()
        .AddComponent<PointerRecorder>(&heard, "panel");
    EventSystem* second = GameObject::Create("second")->AddComponent<EventSystem>();
    EXPECT_TRUE(device.Log().Contains("EventSystem: the device already has one"));
    // The point lies on the panel, so the input would be heard if the second system delivered
    // anything.
    EXPECT_EQ(Pointer([&] { second->PointerDown({10, 10}), second->PointerUp({10, 10}); }), Names{});
    EXPECT_EQ(EventSystem::current.Get(), events);
}
