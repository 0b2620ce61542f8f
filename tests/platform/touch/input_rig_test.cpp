/*
 * Drives the input rig and its touch buttons frame by frame and checks what readers see in each
 * frame. Buttons, axes and the pointer are queued by one call and applied by the next
 * device.Step(), so the tests follow the pattern of input, step, read. Switches, and the release
 * caused by hiding the rig or disabling a touch button, take effect at once. Touch buttons add a
 * toggle state of their own and pass their state on to the rig button they name.
 */
#include "platform/touch/input_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/touch/touch_button.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// One frame's reading of a rig button: held, down, up.
struct Reading {
    bool held, down, up;
    bool operator==(const Reading&) const = default;
};

class InputRigTest : public EngineTest {
protected:
    InputRigTest() : rig(GameObject::Create("TouchRig")->AddComponent<InputRig>()) {}

    // All three questions are asked without a step in between, so they describe the same frame.
    Reading Read(const std::string& button) {
        return {rig->GetButton(button), rig->GetButtonDown(button), rig->GetButtonUp(button)};
    }
    // Places the button below the rig's object and sets its fields before the next step. An empty
    // drives names no rig button.
    TouchButton* AddTouchButton(const std::string& name, const std::string& drives, bool toggle) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetParent(&rig->GetTransform(), false);
        TouchButton* button = object->AddComponent<TouchButton>();
        button->rigButton = drives;
        button->toggle = toggle;
        return button;
    }

    InputRig* rig;
};

TEST_F(InputRigTest, ButtonEdgesLastOneFrameAndHeldLastsUntilRelease) {
    EXPECT_EQ(Read("Fire1"), (Reading{false, false, false}));  // never given: released
    rig->PressButton("Fire1");
    EXPECT_EQ(Read("Fire1"), (Reading{false, false, false}));  // seen from the next frame on
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{true, true, false}));
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{true, false, false}));
    // The button is already held, so Down must stay false; only a change from released to held
    // makes an edge.
    rig->PressButton("Fire1");  // pressing a held button again is no new edge
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{true, false, false}));
    rig->ReleaseButton("Fire1");
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{false, false, true}));
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{false, false, false}));
}

TEST_F(InputRigTest, ATapIsDownOneFrameAndUpTheNext) {
    // Press and release come from one call but are applied a frame apart. Applied in the same
    // frame, they would leave no frame in which the button reads as held.
    rig->TapButton("Pause");
    std::vector<Reading> frames;
    for (int i = 0; i < 3; ++i) {
        device.Step();
        frames.push_back(Read("Pause"));
    }
    EXPECT_EQ(frames,
              (std::vector<Reading>{{true, true, false}, {false, false, true}, {false, false, false}}));
}

// What Update sees is what the frame applied: every reader of one frame agrees on the edge.
class DownCounter : public Behaviour {
public:
    InputRig* rig = nullptr;
    int downs = 0;
    // Adds one for each frame in which Down is true, so a single press counted twice or missed
    // shows up in the total. The rig is used unchecked and must be set before the first frame.
    void Update() override { downs += rig->GetButtonDown("Weapon3Button") ? 1 : 0; }
};

TEST_F(InputRigTest, BehavioursSeeADownInTheFrameThatAppliedIt) {
    DownCounter* counter = GameObject::Create("Counter")->AddComponent<DownCounter>();
    counter->rig = rig;
    rig->TapButton("Weapon3Button");
    // The tap takes two frames, down and up; the further ones would reveal an edge that lasts too
    // long.
    device.RunFrames(4);
    EXPECT_EQ(counter->downs, 1);
}

TEST_F(InputRigTest, AxesAndPointerChangeWithTheNextFrameAndRefuseNonFiniteValues) {
    EXPECT_EQ(rig->GetAxis("Horizontal"), 0.0f);
    rig->SetAxis("Horizontal", -0.5f);
    rig->SetPointerPosition({120.0f, 40.0f});
    // Still the old value, because no step has run since SetAxis.
    EXPECT_EQ(rig->GetAxis("Horizontal"), 0.0f);
    device.Step();
    EXPECT_EQ(rig->GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(rig->GetPointerPosition(), Vector2(120.0f, 40.0f));
    device.Step();
    EXPECT_EQ(rig->GetAxis("Horizontal"), -0.5f);  // an axis stays where it was put

    rig->SetAxis("Horizontal", std::nanf(""));
    // One bad coordinate refuses the whole position: y is finite, yet the pointer stays at (120,
    // 40) and does not become (120, 0).
    rig->SetPointerPosition({INFINITY, 0.0f});
    device.Step();
    EXPECT_EQ(rig->GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(rig->GetPointerPosition(), Vector2(120.0f, 40.0f));
    EXPECT_TRUE(
        device.Log().Contains("InputRig: the axis 'Horizontal' was given a value that is not a finite"));
}

TEST_F(InputRigTest, SwitchesReadOnUntilSetAndChangeAtOnce) {
    EXPECT_TRUE(rig->GetSwitchState("ShowWheel"));
    rig->SetSwitchState("ShowWheel", false);
    EXPECT_FALSE(rig->GetSwitchState("ShowWheel"));
    // Names are matched whole: turning off "ShowWheel" leaves "ShowWheel2" at its default of on.
    EXPECT_TRUE(rig->GetSwitchState("ShowWheel2"));
    rig->SetSwitchState("ShowWheel", true);
    EXPECT_TRUE(rig->GetSwitchState("ShowWheel"));
}

TEST_F(InputRigTest, AHiddenRigLetsGoAndSeesNothingUntilShownAgain) {
    rig->PressButton("Run");
    device.Step();
    ASSERT_TRUE(rig->GetButton("Run"));
    rig->GetGameObject().SetActive(false);
    // No step is needed: hiding the rig drops the held button at once.
    EXPECT_FALSE(rig->GetButton("Run"));
    rig->PressButton("Fire1");  // queued while hidden: applied once shown
    device.Step();
    EXPECT_FALSE(rig->GetButton("Fire1"));
    rig->GetGameObject().SetActive(true);
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{true, true, false}));
    // The hold was dropped, not paused, so "Run" does not return with the rig, while the press
    // queued during the hiding does take effect.
    EXPECT_FALSE(rig->GetButton("Run"));
}

// A touch button's own tests, frame by frame, for a plain and a toggle button pressed twice.
TEST_F(InputRigTest, TouchButtonsReportPressesAndToggles) {
    // Each row is one frame: the action is carried out, the device steps, and the six flags are
    // what the button must then report.
    struct Frame {
        const char* action;  // "press", "release" or "" before the frame
        bool pressed, justPressed, justReleased, toggled, justToggled, justUntoggled;
    };
    struct Case {
        bool toggle;
        std::vector<Frame> frames;
    };
    // A toggle button flips on the press, not on the release. Its first press turns it on, it
    // stays on through the release and the idle frame, and its second press turns it off. So
    // justToggled is true only in frame 0 and justUntoggled only in frame 3.
    const std::vector<Case> cases = {
        {false,
         {{"press", true, true, false, false, false, false},
          {"", true, false, false, false, false, false},
          {"release", false, false, true, false, false, false},
          {"press", true, true, false, false, false, false},
          {"release", false, false, true, false, false, false}}},
        {true,
         {{"press", true, true, false, true, true, false},
          {"release", false, false, true, true, false, false},
          {"", false, false, false, true, false, false},
          {"press", true, true, false, false, false, true},
          {"release", false, false, true, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle ? "toggle" : "plain");
        TouchButton* button = AddTouchButton(c.toggle ? "ToggleButton" : "PlainButton", "", c.toggle);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Frame& f = c.frames[i];
            if (std::string(f.action) == "press") button->Press();
            if (std::string(f.action) == "release") button->Release();
            device.Step();
            EXPECT_EQ(button->Pressed(), f.pressed);
            EXPECT_EQ(button->JustPressed(), f.justPressed);
            EXPECT_EQ(button->JustReleased(), f.justReleased);
            EXPECT_EQ(button->Toggled(), f.toggled);
            EXPECT_EQ(button->JustToggled(), f.justToggled);
            EXPECT_EQ(button->JustUntoggled(), f.justUntoggled);
            // The toggle button separates the two halves: in frame 1 the finger is up but the
            // toggle still counts, and in frame 4 both are off.
            EXPECT_EQ(button->PressedOrToggled(), f.pressed || f.toggled);
        }
    }
}

TEST_F(InputRigTest, TouchButtonsDriveTheRigButtonTheyName) {
    TouchButton* fire = AddTouchButton("FireButton", "Fire1", false);
    TouchButton* zoom = AddTouchButton("ZoomButton", "Zoom", true);
    EXPECT_EQ(rig->FindTouchButton("ZoomButton"), zoom);
    EXPECT_EQ(rig->FindTouchButton("NoSuchButton"), nullptr);

    fire->Press();
    // A tap counts as one press for the toggle, so this one turns it on and the next one turns it
    // off.
    zoom->Tap();
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{true, true, false}));
    EXPECT_EQ(Read("Zoom"), (Reading{true, true, false}));
    device.Step();  // the zoom finger is up again, but the toggle keeps the rig button held
    EXPECT_EQ(Read("Zoom"), (Reading{true, false, false}));
    fire->Release();
    // The finger goes down again in the coming frame, yet the rig button reads as released: for a
    // toggle button the rig follows the toggle and not the finger.
    zoom->Tap();
    device.Step();
    EXPECT_EQ(Read("Fire1"), (Reading{false, false, true}));
    EXPECT_EQ(Read("Zoom"), (Reading{false, false, true}));
}

TEST_F(InputRigTest, ADisabledTouchButtonTakesNoPressAndLetsGo) {
    TouchButton* weapon = AddTouchButton("Weapon1", "Weapon1Button", true);
    weapon->Press();
    device.Step();
    ASSERT_TRUE(weapon->Toggled());
    weapon->SetEnabled(false);
    // Checked without a step: disabling clears the toggle and lets go of the rig button at once.
    EXPECT_FALSE(weapon->PressedOrToggled());
    EXPECT_FALSE(rig->GetButton("Weapon1Button"));
    weapon->Press();
    EXPECT_TRUE(device.Log().Contains("TouchButton 'Weapon1' is not enabled; the press did nothing."));
    // Enabling must bring back neither the old toggle nor the press refused in between.
    weapon->SetEnabled(true);
    device.Step();
    EXPECT_FALSE(weapon->Pressed());
    EXPECT_FALSE(rig->GetButton("Weapon1Button"));
}

TEST_F(InputRigTest, ATouchButtonGoneWithItsObjectNoLongerDrivesTheRig) {
    TouchButton* fire = AddTouchButton("FireButton", "Fire1", false);
    fire->Press();
    device.Step();
    ASSERT_TRUE(rig->GetButton("Fire1"));
    // The object is checked only after a step. From then on fire must not be used, which is why
    // the last check looks the button up by name.
    world().Destroy(&fire->GetGameObject());
    device.Step();
    EXPECT_FALSE(rig->GetButton("Fire1"));
    EXPECT_EQ(rig->FindTouchButton("FireButton"), nullptr);
}

}  // namespace
