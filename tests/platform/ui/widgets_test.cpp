/*
 * Checks buttons, choosers, fades and text through their public calls, on a button that sits under
 * a panel with a canvas group. Clicks are made directly with Click, whose result says whether the
 * click got through, and listeners write into a counter or a list that the test compares
 * afterwards. Fades need frames to run, while the click, chooser and text checks read their
 * results straight after the call.
 */
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/tween.h"
#include "tests/platform/engine/engine_fixture.h"

class WidgetsTest : public EngineTest {
protected:
    WidgetsTest() {
        panel = GameObject::Create("panel");
        group = panel->AddComponent<CanvasGroup>();
        auto object = GameObject::Create("button");
        object->GetTransform().SetParent(&panel->GetTransform());
        button = object->AddComponent<Button>();
        counting = button->onClick.Add([this] { ++clicks; });
    }
    Ref<GameObject> panel;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Holds the counting listener's subscription for as long as the fixture lives.
    Subscription counting;
};

TEST_F(WidgetsTest, ClickReachesOnlyAControlATouchCouldReach) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    // One barrier at a time: the button's own state, its parent's activity, the group above it,
    // then a group on the button itself.
    const Case cases[] = {
        {"button not interactable", [&] { button->interactable = false; },
         [&] { button->interactable = true; }},
        {"button disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"parent inactive", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
        {"group lets touches through", [&] { group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; }},
        // After the button was asked about without one: what it remembers of its own object must go.
        {"a group added on the button",
         [&] { button->GetGameObject().AddComponent<CanvasGroup>()->interactable = false; },
         [&] { world().Destroy(button->GetComponent<CanvasGroup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        EXPECT_FALSE(button->Click());
        // No frame runs before the next click, so undoing a barrier must count at once. In the
        // last case the group is only marked for destruction and must already have stopped
        // denying.
        c.unblock();
        EXPECT_TRUE(button->Click());
    }
    // Six cases with one successful click each; a blocked click that still reached the listener
    // would raise the count.
    EXPECT_EQ(clicks, 6);
}

TEST_F(WidgetsTest, ChoosersAnnounceOnlyRealChanges) {
    auto* toggle = GameObject::Create("toggle")->AddComponent<Toggle>();
    auto* dropdown = GameObject::Create("dropdown")->AddComponent<Dropdown>();
    dropdown->options = {"2", "4", "6"};
    std::vector<std::string> heard;
    const Subscription toggled =
        toggle->onValueChanged.Add([&](bool on) { heard.push_back(on ? "on" : "off"); });
    const Subscription chosen =
        dropdown->onValueChanged.Add([&](int i) { heard.push_back(std::to_string(i)); });
    // The toggle starts off, so this is no change and stays unheard. The click then turns it on
    // and is heard, and the quiet setter turns it off unheard.
    toggle->SetIsOn(false);
    toggle->Click();
    toggle->SetIsOnWithoutNotify(false);
    dropdown->SetValue(0);
    dropdown->Choose(9);  // clamped to the last entry
    dropdown->SetValueWithoutNotify(1);
    // The "2" heard is the index that 9 was clamped to, not the option with that text. The quiet
    // change to index 1 shows only in the caption, "4".
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "2"}));
    EXPECT_EQ(dropdown->CaptionText(), "4");
}

TEST_F(WidgetsTest, FadeRunsOnScaledTimeAndEndsQuietlyWithItsTarget) {
    group->alpha = 0.0f;
    bool completed = false;
    Tween::Fade(*group, 1.0f, 0.3f).OnComplete([&] { completed = true; });
    // Half of the 0.3 seconds, so alpha should be near 0.5; the next 0.2 seconds carry the fade
    // past its end.
    device.RunFor(0.15);
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    device.RunFor(0.2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(completed);

    completed = false;
    Tween::Fade(*group, 0.0f, 0.3f).OnComplete([&] { completed = true; });
    // The target goes before the second fade has run a frame. The 0.5 seconds that follow would
    // have been enough to finish it, so a silent callback and no active tween show that it was
    // dropped.
    world().Destroy(panel.Get());
    device.RunFor(0.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(WidgetsTest, TheDeviceHearsEveryClickThatReachesAButtonWithItsName) {
    std::vector<std::string> heard;
    const Subscription own = button->onClick.Add([&] { heard.push_back("own"); });
    const Subscription any =
        Button::AnyClicked.Register([&](const std::string& name) { heard.push_back(name); });
    const Subscription mine =
        Button::AddClickOfName(panel.Get(), "button", [&] { heard.push_back("named"); });
    const Subscription other =
        Button::AddClickOfName(panel.Get(), "other", [&] { heard.push_back("other"); });
    // Another device's listeners hear only that device's clicks.
    Device second(MakeSettings());
    // Declared outside the scope below so that the registration is still held when the first
    // device's button is clicked.
    Subscription elsewhere;
    {
        DeviceScope there(second);
        elsewhere =
            Button::AnyClicked.Register([&](const std::string&) { heard.push_back("second device"); });
    }
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(heard, (std::vector<std::string>{"own", "button", "named"}))
        << "after the button's own listeners";
    heard.clear();
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(heard, std::vector<std::string>{}) << "a click that does not reach the button is not announced";
    button->interactable = true;
    // Takes the button along with the panel, and also ends the named listener the panel owns,
    // although its subscription is still held here. The new button has the same name, so that
    // listener would answer if it had stayed.
    world().Destroy(panel.Get());
    device.Step();
    auto* survivor = GameObject::Create("button")->AddComponent<Button>();
    ASSERT_TRUE(survivor->Click());
    EXPECT_EQ(heard, std::vector<std::string>{"button"}) << "a listener goes with its owner";
}

TEST_F(WidgetsTest, TextIsLaidOutInFixedWidthCells) {
    auto* label = GameObject::Create("text")->AddComponent<Text>();
    label->GetTransform().SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    label->fontSize = 10.0f;  // cells 5 wide, 10 high
    label->width = 15.0f;     // three cells a line
    // Shown indices: a 0, b 1, the break 2, c 3, d 4, e 5, f 6. The tags take no cells.
    label->text = "ab<br>c<link=x>de</link>f";
    ASSERT_EQ(label->Shown(), "ab\ncdef");
    // Lines: "ab" and its break; "cde", full; "f".
    struct Case {
        float x, y;
        int index;
    };
    // The text hangs down from (100, 50), so the lines cover y 40 to 50, 30 to 40 and 20 to 30.
    // Point (114, 31) is column 2 of the second line: 3 + 2 = 5. Point (100, 30) lies on an edge
    // and belongs to the lower line, giving 6. The break has a cell of its own, index 2; past a
    // line's end, left of the text or above it the answer is -1.
    for (const Case& c :
         {Case{102, 45, 0}, Case{109, 41, 1}, Case{112, 45, 2}, Case{117, 45, -1}, Case{102, 35, 3},
          Case{114, 31, 5}, Case{100, 30, 6}, Case{107, 25, -1}, Case{99, 45, -1}, Case{102, 51, -1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(label->CharacterIndexAt(Vector2(c.x, c.y)), c.index);
    }
    // Centre and lookup must undo each other for each shown character, the break included.
    for (int i = 0; i < static_cast<int>(label->Shown().size()); ++i) {
        EXPECT_EQ(label->CharacterIndexAt(label->CharacterCenter(i)), i);
    }
    // An index past the end gives the label's own position.
    EXPECT_EQ(label->CharacterCenter(99), Vector2(100.0f, 50.0f)) << "no such character";
    label->width = 0.0f;
    // With no wrapping "cdef" is one line, so column 3 of the second line is 3 + 3 = 6.
    EXPECT_EQ(label->CharacterIndexAt(Vector2(117, 35)), 6) << "no width: the line runs on";
    label->richText = false;
    EXPECT_EQ(label->Shown(), label->text);
    EXPECT_EQ(label->CharacterIndexAt(Vector2(117, 45)), 3) << "plain text shows its tags";
    // Huge and NaN coordinates must be turned away before they become a column, since converting
    // such a float to an integer is undefined.
    EXPECT_EQ(label->CharacterIndexAt(Vector2(1e30f, 45.0f)), -1);
    EXPECT_EQ(label->CharacterIndexAt(Vector2(std::nanf(""), 45.0f)), -1);
    // Cells of no size would mean dividing by zero, so no character is found even at the text's
    // corner.
    label->fontSize = 0.0f;
    EXPECT_EQ(label->CharacterIndexAt(Vector2(100, 50)), -1);
}
