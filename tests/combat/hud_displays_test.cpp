// The HUD's displays: the info toast, the health bar's colour, the ammunition texts, the crosshair's
// animator, the scoreboard button's event and the barrel spinners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ammo_text_new.h"
#include "combat/ammo_text_tova.h"
#include "combat/barrels_rotate.h"
#include "combat/barrels_rotate2.h"
#include "combat/crosshair_script.h"
#include "combat/health_bar.h"
#include "combat/info_text.h"
#include "combat/show_statistics.h"
#include "match/show_statistics_event.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine_clock.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "tests/combat/hud_fixture.h"

namespace {

// Tests start on the device that HudTest's constructor made, with rig null; those that loop over a
// table of cases call NewDevice again, which clears the rig.
class HudDisplaysTest : public HudTest {
protected:
    // An object with the given components added in one construction, configured before they wake.
    template <typename T, typename... Also>
    T& Make(const std::string& name, const std::function<void(T&)>& configure = {}) {
        World::Current().BeginConstruction();
        // The object goes under the touch rig if one exists by now, otherwise at the root, so a
        // test that wants it under the rig calls MakeRig before Make.
        Ref<GameObject> object =
            World::Current().CreateObject(name, rig != nullptr ? &rig->GetTransform() : nullptr);
        (object->AddComponent<Also>(), ...);
        // T goes on last, after the Also components in the order they are listed, because the
        // comma fold runs left to right.
        T* behaviour = object->AddComponent<T>();
        if (configure) configure(*behaviour);
        World::Current().EndConstruction();
        return *behaviour;
    }
};

}  // namespace

// The two toasts start at 0 s and about 1 s. The labels are still on at 1.9 s and off by 2.1 s, so
// the hiding is timed from the first Show and the second does not extend it.
TEST_F(HudDisplaysTest, TwoToastsWithinTheirTimeHideWhenTheFirstOneEnds) {
    World::Current().BeginConstruction();
    Ref<GameObject> toastObject = GameObject::Create("Toast");
    World::Current().CreateObject("Label", &toastObject->GetTransform())->AddComponent<Text>();
    World::Current().CreateObject("Picture", &toastObject->GetTransform())->AddComponent<Image>();
    InfoText* toast = toastObject->AddComponent<InfoText>();
    World::Current().EndConstruction();
    Step();
    ASSERT_EQ(InfoText::Instance.Get(), toast);
    EXPECT_FALSE(toast->textLabel->IsEnabled());
    EXPECT_FALSE(toast->imageLabel->IsEnabled());

    const float start = Time::time();
    toast->textLabel->text = "Picked up a rifle.";
    InfoText::Instance->Show();
    device->RunFor(1.0);
    toast->textLabel->text = "Picked up 30 rounds.";
    InfoText::Instance->Show();
    EXPECT_TRUE(toast->textLabel->IsEnabled());
    while (Time::time() - start < 1.9f) Step();
    EXPECT_TRUE(toast->textLabel->IsEnabled());
    EXPECT_EQ(toast->textLabel->text, "Picked up 30 rounds.");
    while (Time::time() - start < 2.1f) Step();
    EXPECT_FALSE(toast->textLabel->IsEnabled()) << "the first toast's end hides the second item";
    EXPECT_FALSE(toast->imageLabel->IsEnabled());
    // The second sequence ends later without showing anything again.
    device->RunFor(1.5);
    // The clock now stands near 3.6 s, past the 3 s at which a two-second toast begun at 1 s would
    // end.
    EXPECT_FALSE(toast->textLabel->IsEnabled());
}

TEST_F(HudDisplaysTest, TheHealthBarRunsFromRedWhenEmptyToGreenWhenFull) {
    HealthBar& bar = Make<HealthBar, Slider>("Healthbar");
    World::Current().BeginConstruction();
    // The fill image is assigned after Make has closed its own construction but before the first
    // frame runs, so the bar has it by the time that frame colours it.
    bar.Fill = GameObject::Create("Fill")->AddComponent<Image>();
    World::Current().EndConstruction();
    Step();
    // The slider runs up to 1 and starts full, so the values set below are fractions of full
    // health.
    EXPECT_FLOAT_EQ(bar.slider->maxValue, 1.0f);
    EXPECT_FLOAT_EQ(bar.slider->Value(), 1.0f);
    struct Case {
        float value;
        Color colour;
    };
    for (const Case& c : {Case{1.0f, {0.0f, 1.0f, 0.0f, 1.0f}}, Case{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                          Case{0.25f, {0.75f, 0.25f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(c.value);
        bar.slider->SetValue(c.value);  // as the player's HUD fills it
        Step();
        // Red is one minus the value and green is the value: 0.25 gives 0.75 red and 0.25 green.
        // Both are exact in binary, so comparing with plain equality holds.
        EXPECT_EQ(bar.Fill->color, c.colour);
    }
}

TEST_F(HudDisplaysTest, TheAmmoTextShowsOnlyWithTheGameplayControlsOfARigThatMayComeLater) {
    AmmoTextNew& ammo = Make<AmmoTextNew, Text>("AmmoText");
    Text* text = ammo.GetComponent<Text>();
    // These frames run with no rig in the world, and waiting for one must not fill the log.
    Step(2);
    EXPECT_FALSE(Log().Contains("InputRig is null"));
    MakeRig();
    // The last true matters: the behaviour has to go on running while its Text is disabled, or the
    // text would never come back.
    for (bool gameplay : {true, false, true}) {
        rig->SetSwitchState("Gameplay", gameplay);
        Step();
        EXPECT_EQ(text->IsEnabled(), gameplay);
    }
}

TEST_F(HudDisplaysTest, TheOldAmmoLabelWritesOnlyWhenANumberChanged) {
    AmmoTextTOVA& label = Make<AmmoTextTOVA, Text>("AmmoTOVA");
    Text* text = label.GetComponent<Text>();
    Step();
    // The first frame writes the label even though both numbers are still zero.
    EXPECT_EQ(text->text, "Ammo : 0 / 0");
    label.ammoGui = 12;
    label.ammoGui2 = 3;
    Step();
    EXPECT_EQ(text->text, "Ammo : 12 / 3");
    // A marker put in from outside: a label rewritten every frame would replace it in the next
    // step, while one that writes only on a change leaves it alone.
    text->text = "untouched";
    Step();
    EXPECT_EQ(text->text, "untouched");
    label.showMags = false;
    // A number changes together with the flag, so this frame has a reason to write. With showMags
    // off, only ammoGui2 appears: "2", not "12 / 2".
    label.ammoGui2 = 2;
    Step();
    EXPECT_EQ(text->text, "Ammo : 2");
}

TEST_F(HudDisplaysTest, TheCrosshairFollowsFireAndTheMoveControls) {
    struct Case {
        bool isORMA;
        std::vector<std::string> fire;  // the fire control, then a move control
    };
    for (const Case& c : {Case{false, {"Fire", "Joystick Move Y"}}, Case{true, {"Attack", "Horizontal"}}}) {
        SCOPED_TRACE(c.isORMA);
        NewDevice();
        MakeRig();
        CrosshairScript& crosshair =
            Make<CrosshairScript, Animator>("Crosshair", [&](CrosshairScript& s) { s.isORMA = c.isORMA; });
        Step();
        Animator* anim = crosshair.anim.Get();
        ASSERT_NE(anim, nullptr);
        rig->PressButton(c.fire[0]);
        rig->PressButton(c.fire[1]);
        Step();
        EXPECT_TRUE(anim->GetBool("Shoot"));
        EXPECT_TRUE(anim->GetBool("Moving"));
        rig->ReleaseButton(c.fire[0]);
        rig->ReleaseButton(c.fire[1]);
        Step();
        EXPECT_FALSE(anim->GetBool("Shoot"));
        EXPECT_FALSE(anim->GetBool("Moving"));
        // The other set's names do nothing.
        rig->PressButton(c.isORMA ? "Fire" : "Attack");
        Step();
        // Shoot was already false with both controls released, so only a reaction to the other
        // set's button could make it true here.
        EXPECT_FALSE(anim->GetBool("Shoot"));
    }
}

TEST_F(HudDisplaysTest, TheScoreboardButtonRaisesTrueOnPressAndFalseOnRelease) {
    MakeRig();
    auto& button = MakeButton<ShowStatistics>("StatisticsButton", &rig->GetTransform());
    std::vector<bool> raised;
    // The handler writes into raised by reference, so raised is declared first and outlives the
    // subscription.
    Subscription heard =
        ShowStatisticsEvent::OnShowStatistics.Register([&](bool shown) { raised.push_back(shown); });
    Step();
    Touch(button).Press();
    // The button is held for several frames, yet a single true is expected: the event follows the
    // change, not the held state.
    Step(3);
    Touch(button).Release();
    Step(2);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(HudDisplaysTest, BarrelsSpinUpAndTheirServoFollowsTheSoundSetting) {
    struct Case {
        int soundKey;  // -1: not stored
        float rotateVolume;
    };
    for (const Case& c : {Case{-1, 0.8f}, Case{1, 0.5f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.soundKey);
        NewDevice();
        // Each case starts on a fresh profile, so the setting is stored after NewDevice and before
        // the spinners are built.
        if (c.soundKey >= 0) SecurePrefs::SetInt(ConstanteMoje::soundKey, c.soundKey);
        Ref<GameObject> gun = GameObject::Create("Minigun");
        World::Current().BeginConstruction();
        auto* servo = gun->AddComponent<AudioSource>();
        servo->volume = 0.8f;
        auto* spin = gun->AddComponent<BarrelsRotate>();
        spin->servoAudioSource = servo;
        spin->barrels =
            Ref<Transform>(&World::Current().CreateObject("Barrels", &gun->GetTransform())->GetTransform());
        Ref<GameObject> gun2 = GameObject::Create("Minigun2");
        auto* servo2 = gun2->AddComponent<AudioSource>();
        // This starting volume differs from the 0.5 expected below, so the check shows that
        // BarrelsRotate2 sets it, and does so whatever the sound setting is.
        servo2->volume = 0.1f;
        auto* spin2 = gun2->AddComponent<BarrelsRotate2>();
        spin2->servoAudioSource = servo2;
        World::Current().EndConstruction();
        Step();
        // With nothing stored the servo keeps its own 0.8 and sound counts as on; a stored 1 sets
        // 0.5, and a stored 0 silences it.
        EXPECT_FLOAT_EQ(servo->volume, c.rotateVolume);
        EXPECT_EQ(spin->soundOn, c.soundKey != 0);
        EXPECT_FLOAT_EQ(servo2->volume, 0.5f);

        float lastSpeed = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            // The speed must grow on every frame and still be short of its target after all 120,
            // so it eases towards the target and neither jumps to it nor overshoots.
            EXPECT_GT(spin->wantedspeed, lastSpeed);
            lastSpeed = spin->wantedspeed;
        }
        EXPECT_LT(spin->wantedspeed, BarrelSpinner::TARGET_SPEED);
        EXPECT_GT(servo->pitch, 0.0f);
        EXPECT_LT(servo->pitch, BarrelSpinner::TARGET_PITCH);
        EXPECT_NE(spin->barrels->localRotation.Value(), IdentityRotation());
    }
}
