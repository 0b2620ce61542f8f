/*
 * Checks the immediate-mode GUI by letting small behaviours draw in OnGUI and reading back what
 * the pass recorded. Stepping the device runs a pass; presses and typed text are handed in between
 * steps and reach the matching control when it is next drawn. A test therefore usually steps once,
 * acts, steps again and then looks at the behaviour's own fields. Text measuring, calls made
 * outside a device and the clipboard are tested alongside.
 */
#include "platform/engine/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/gui_pass.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// A small menu drawn every pass: a title, two buttons inside a window and a name field.
class Menu : public Behaviour {
public:
    std::vector<std::string> clicked;
    std::string nickname = "Player";
    Rect windowBack;

    void OnGUI() override {
        GUI::SetDepth(1);
        GUI::SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        GUI::Label(Rect{10, 10, 200, 40}, "Main menu", GUIStyle{32, TextAlign::Center, false, Color{}});
        // Colour carries over to the controls that follow, so it is put back to the default here;
        // otherwise the window's buttons would be recorded in red too.
        GUI::SetColor(Color{});
        // The function runs inside this call, so the buttons are recorded right after the window
        // and carry its id, 7.
        windowBack = GUI::Window(
            7, Rect{50, 60, 300, 200},
            [this](int) {
                if (GUI::Button(Rect{60, 80, 100, 30}, "Map 1")) clicked.push_back("Map 1");
                if (GUI::Button(Rect{60, 120, 100, 30}, "Quit")) clicked.push_back("Quit");
            },
            "Levels");
        // The name goes to the next control drawn, so this call must stay directly before the text
        // field; typed text finds the field by that name.
        GUI::SetNextControlName("NameField");
        // The field keeps no text of its own between passes. Its result has to be stored and
        // passed in again, or typed text would be lost after one pass.
        nickname = GUI::TextField(Rect{10, 300, 200, 30}, nickname, 8);
    }
};

class GuiTest : public EngineTest {
protected:
    GuiTest() : menu(GameObject::Create("Menu")->AddComponent<Menu>()) {}
    // Needs a current device, which the fixture's scope provides; the result is dereferenced
    // unchecked.
    GuiPass& Pass() { return *GuiPass::Current("test"); }
    Menu* menu;
};

TEST_F(GuiTest, APassRecordsEachControlWithItsRectTextStyleDepthAndWindow) {
    device.Step();
    // A copy of the recorded controls, so the reference taken into it below stays valid for the
    // whole test.
    const std::vector<GuiControl> drawn = Pass().Drawn();
    std::vector<std::string> kinds;
    for (const GuiControl& c : drawn)
        kinds.push_back(std::string(GUI_CONTROL_KIND_NAMES[static_cast<size_t>(c.kind)]) + " " + c.text);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Label Main menu", "Window Levels", "Button Map 1",
                                               "Button Quit", "TextField Player"}));
    const GuiControl& title = drawn[0];
    EXPECT_EQ(title.rect, (Rect{10, 10, 200, 40}));
    EXPECT_EQ(title.style.fontSize, 32);
    EXPECT_EQ(title.style.alignment, TextAlign::Center);
    EXPECT_EQ(title.depth, 1);
    EXPECT_EQ(title.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // -1 means outside any window. The window's own entry has it as well; only the controls drawn
    // inside carry the id.
    EXPECT_EQ(drawn[1].window, -1);
    EXPECT_EQ(drawn[2].window, 7);
    EXPECT_EQ(drawn[2].color, Color{});
    EXPECT_EQ(drawn[4].window, -1);
    EXPECT_EQ(drawn[4].controlName, "NameField");
    EXPECT_EQ(menu->windowBack, (Rect{50, 60, 300, 200}));
    ASSERT_NE(Pass().Find("Quit", GuiControlKind::Button), nullptr);
    EXPECT_EQ(Pass().Find("Quit", GuiControlKind::Label), nullptr);
}

TEST_F(GuiTest, APressedLabelClicksInTheNextPassOnly) {
    // The button must have been drawn in a previous pass, or the press would be logged as finding
    // none.
    device.Step();
    Pass().Press("Map 1");
    EXPECT_TRUE(menu->clicked.empty());
    device.Step();
    EXPECT_EQ(menu->clicked, std::vector<std::string>{"Map 1"});
    // The click was used up by the pass that returned it, so two more passes add nothing.
    device.RunFrames(2);
    EXPECT_EQ(menu->clicked, std::vector<std::string>{"Map 1"});
}

TEST_F(GuiTest, APressOfALabelNotDrawnIsLoggedAndWaitsForAPassThatDrawsIt) {
    device.Step();
    menu->SetEnabled(false);
    device.Step();
    EXPECT_TRUE(Pass().Drawn().empty());  // a frame that draws nothing has an empty pass
    Pass().Press("Quit");
    EXPECT_TRUE(device.Log().Contains("GUI: no button labelled 'Quit' was drawn in the last pass"));
    // The menu is still disabled, so this pass draws nothing and the press has to survive it. It
    // is delivered by the first pass that draws the button again.
    device.Step();
    menu->SetEnabled(true);
    device.Step();
    EXPECT_EQ(menu->clicked, std::vector<std::string>{"Quit"});
}

// Two buttons with one label: a press is one click, for the first of them.
class TwinButtons : public Behaviour {
public:
    std::vector<int> clicked;
    void OnGUI() override {
        for (int i = 0; i < 2; ++i) {
            // Both calls are made in each pass. The first takes the press, so the second, with the
            // same label, finds none left and only index 0 is noted.
            if (GUI::Button(Rect{0, 40.0f * i, 80, 30}, "Fire")) clicked.push_back(i);
        }
    }
};

TEST_F(GuiTest, OnePressClicksOnlyTheFirstButtonWithItsLabel) {
    TwinButtons* twins = GameObject::Create("Twins")->AddComponent<TwinButtons>();
    device.Step();
    Pass().Press("Fire");
    device.Step();
    EXPECT_EQ(twins->clicked, std::vector<int>{0});
}

// A label in its own tint between two plain ones, with the GUI colour set before them.
class TintedLabels : public Behaviour {
public:
    void OnGUI() override {
        GUI::SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        GUI::Label(Rect{0, 0, 80, 20}, "before");
        GUI::Label(Rect{0, 20, 80, 20}, "tinted", GUIStyle{}, Color{0.0f, 0.0f, 1.0f, 0.5f});
        GUI::Label(Rect{0, 40, 80, 20}, "after");
    }
};

TEST_F(GuiTest, ATintedLabelTakesItsTintAndLeavesTheGuiColourAsItWas) {
    // The fixture's menu would otherwise add its own controls and upset the count and the indexes
    // below.
    menu->SetEnabled(false);
    GameObject::Create("Tinted")->AddComponent<TintedLabels>();
    device.Step();
    const std::vector<GuiControl> drawn = Pass().Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(drawn[1].text, "tinted");
    EXPECT_EQ(drawn[1].color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(drawn[1].rect, (Rect{0, 20, 80, 20}));
    EXPECT_EQ(drawn[2].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The tint applies to one label alone: the pass still has the red set before it, as does the
    // label drawn afterwards.
    EXPECT_EQ(Pass().color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(GuiTest, ATextFieldTakesWhatWasTypedIntoItsNameCutToItsLimit) {
    struct Case {
        std::string typed, expected;
    };
    // The menu's limit is 8 characters, so "LongerThanEight" keeps its first eight, "LongerTh".
    for (const Case& c : {Case{"Alpha", "Alpha"}, Case{"LongerThanEight", "LongerTh"}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        Pass().Type("NameField", c.typed);
        device.Step();
        EXPECT_EQ(menu->nickname, c.expected);
        device.Step();  // stays what was typed, now that the menu keeps it
        EXPECT_EQ(menu->nickname, c.expected);
    }
    Pass().Type("NameField", "Delta");
    device.Step();
    menu->nickname = "";  // the game clears the field; the typing does not come back
    device.Step();
    EXPECT_EQ(menu->nickname, "");
    Pass().Type("NameField", "Charlie");
    // Typed text is held by control name, so text for a field that is not drawn neither replaces
    // nor blocks what waits for NameField.
    Pass().Type("OtherField", "Bravo");
    device.Step();
    EXPECT_EQ(menu->nickname, "Charlie");
}

TEST(GuiStyle, MeasuresTheLongestLineAndEveryLineAtItsFontSize) {
    struct Case {
        const char* text;
        int fontSize;
        Vector2 size;
    };
    for (const Case& c : {Case{"", 10, {0, 12}}, Case{"Ammo", 10, {20, 12}}, Case{"ab\nabcd\n", 20, {40, 72}},
                          Case{"abc", 0, {18, 14.4f}}}) {
        SCOPED_TRACE(c.text);
        GUIStyle style;
        style.fontSize = c.fontSize;
        const Vector2 measured = style.CalcSize(c.text);
        EXPECT_FLOAT_EQ(measured.x, c.size.x);
        EXPECT_FLOAT_EQ(measured.y, c.size.y);
    }
}

// A log in a scroll view with its scrollbar and a backdrop.
class ScrollingLog : public Behaviour {
public:
    // Starts far beyond the end on purpose: with 300 of content in a view of 100 the furthest
    // position is 200, and the view must return that.
    Vector2 scroll{0.0f, 1000.0f};
    float bar = 50.0f;
    float contentHeight = 300.0f;
    void OnGUI() override {
        GUI::DrawTexture(Rect{0, 0, 640, 480}, Texture2D{"Black"});
        scroll = GUI::BeginScrollView(Rect{16, 0, 200, 100}, scroll, Rect{0, 0, 180, contentHeight});
        GUI::Label(Rect{0, 0, 180, 23}, "line 1");
        GUI::EndScrollView();
        bar = GUI::VerticalScrollbar(Rect{0, 0, 16, 100}, bar, 100, 0, contentHeight);
        GUI::Label(Rect{0, 120, 100, 20}, "after");
    }
};

TEST_F(GuiTest, AScrollViewAndAScrollbarKeepTheirPositionsWithinTheContent) {
    menu->SetEnabled(false);
    ScrollingLog* log = GameObject::Create("Log")->AddComponent<ScrollingLog>();
    device.Step();
    EXPECT_FLOAT_EQ(log->scroll.y, 200.0f) << "the bottom: the content's height less the view's";
    EXPECT_FLOAT_EQ(log->bar, 50.0f);
    const std::vector<GuiControl> drawn = Pass().Drawn();
    // Ending the scroll view records no control; it only makes later ones, such as "after", lie
    // outside it again.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].kind, GuiControlKind::Texture);
    EXPECT_EQ(drawn[0].text, "Black");
    EXPECT_EQ(drawn[1].kind, GuiControlKind::ScrollView);
    EXPECT_EQ(drawn[2].scrollView, 1) << "the line lies inside the view";
    EXPECT_EQ(drawn[3].kind, GuiControlKind::Scrollbar);
    EXPECT_EQ(drawn[4].scrollView, -1);
    // 50 of content less 100 of view would be -50, so the lower bound of 0 has to win for both the
    // view and the scrollbar.
    log->contentHeight = 50.0f;  // shorter than the view: nothing to scroll
    log->bar = 500.0f;
    device.Step();
    EXPECT_FLOAT_EQ(log->scroll.y, 0.0f);
    EXPECT_FLOAT_EQ(log->bar, 0.0f) << "a thumb larger than the range stays at its top";
}

TEST_F(GuiTest, FocusStaysWithTheNamedControl) {
    // Focus is asked for before the field has ever been drawn, and must still be there after the
    // pass that draws it.
    GUI::FocusControl("NameField");
    device.Step();
    EXPECT_EQ(GUI::GetNameOfFocusedControl(), "NameField");
}

// Uses no fixture, because the fixture would make a device current.
TEST(GuiOutsideADevice, CallsLogAndDrawNothing) {
    ASSERT_FALSE(DeviceContext::HasCurrent());
    LogBook& log = DeviceContext::Current().Log();
    // Other calls made outside a device may already have logged matching lines, so the total is
    // compared with this starting count. The four new ones come from two labels, one colour change
    // and one button.
    const int before = log.Count("outside any device");
    GUI::Label(Rect{0, 0, 10, 10}, "nowhere");
    GUI::Label(Rect{0, 0, 10, 10}, "nowhere", GUIStyle{}, Color{});
    GUI::SetColor(Color{});
    EXPECT_FALSE(GUI::Button(Rect{0, 0, 10, 10}, "nowhere"));
    EXPECT_EQ(log.Count("GUI.Label was called outside any device"), 2);
    EXPECT_EQ(log.Count("outside any device"), before + 4);
}

}  // namespace

TEST_F(GuiTest, TheClipboardKeepsTheLastCopyForItsDeviceOnly) {
    EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "");
    GUIUtility::SetSystemCopyBuffer("room-42");
    GUIUtility::SetSystemCopyBuffer("room-43");
    EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "room-43");
    device.RunFrames(3);
    EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "room-43") << "it outlives the frame";
    {
        Device second(MakeSettings());
        // Declared after the device so that it ends first: the fixture's device is current again
        // before the second one is destroyed.
        DeviceScope inSecond(second);
        EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "") << "another device has its own clipboard";
        GUIUtility::SetSystemCopyBuffer("other");
    }
    EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "room-43");
}
