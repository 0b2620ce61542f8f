/*
 * Checks the options screen's sound, music, gyroscope and touch sensitivity controls against a
 * bare game manager. Each test sets the stored keys or the manager's state, builds a control with
 * its child buttons and slider, and steps the device so the control starts and reads them. It then
 * calls the control's methods directly, as the buttons and sliders would, and looks at the
 * colours, the live game state and SecurePrefs. Two rules run through the tests: showing a control
 * writes nothing, and every write is saved, so the store has no pending changes afterwards.
 */
#include "shell/settings_switches.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/input.h"
#include "shell/constante_moje.h"
#include "tests/shell/shell_fixture.h"

namespace {
// Marks a button that no control has coloured yet, which lets Highlight tell an untouched pair
// from a switched one.
constexpr Color EDITOR_GREY{0.5f, 0.5f, 0.5f, 1.0f};

// The options screen's controls as the scene builds them, on a game manager with its music playing.
class OptionsTest : public BareGameManagerTest {
protected:
    // Creates the game manager and its music before each test, since the fixture's music and
    // manager pointers are null until Make has run.
    OptionsTest() { Make(); }

    // Builds one switch: a control with an on button, an off button and a slider as children, each
    // button told apart by its marker component. The children must be in place before
    // EndConstruction, because the control looks them up itself. Prefs a test wants shown must be
    // stored before this call.
    template <typename Control, typename OnMarker, typename OffMarker>
    Control& MakeSwitch() {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("Control");
        auto* control = object->AddComponent<Control>();
        for (bool on : {true, false}) {
            auto button = GameObject::Create(on ? "On" : "Off");
            button->GetTransform().SetParent(&object->GetTransform());
            button->AddComponent<Image>()->color = EDITOR_GREY;
            if (on) {
                button->AddComponent<OnMarker>();
            } else {
                button->AddComponent<OffMarker>();
            }
        }
        auto slider = GameObject::Create("Slider");
        slider->GetTransform().SetParent(&object->GetTransform());
        // Starts at 1.0, which no test expects after start, so a control that failed to set its
        // slider would be noticed.
        slider->AddComponent<Slider>()->SetValue(1.0f);
        World::Current().EndConstruction();
        device.Step();
        return *control;
    }
    SoundSettings& Sound() { return MakeSwitch<SoundSettings, SoundOnButton, SoundOffButton>(); }
    MusicSettings& Music() { return MakeSwitch<MusicSettings, MusicOnButton, MusicOffButton>(); }

    // Names the state only when both buttons agree with it. A pair with one button coloured and
    // the other left alone gives "mixed", which matches no expected value and so fails the test.
    static std::string Highlight(const SwitchAndVolumeSettings& s) {
        if (s.OnImage()->color == SwitchColors::ACTIVE && s.OffImage()->color == SwitchColors::INACTIVE)
            return "on";
        if (s.OffImage()->color == SwitchColors::ACTIVE && s.OnImage()->color == SwitchColors::INACTIVE)
            return "off";
        if (s.OnImage()->color == EDITOR_GREY && s.OffImage()->color == EDITOR_GREY) return "editor";
        return "mixed";
    }
};

// Keeps a missing key apart from a stored 0, which the switches treat differently: off writes 0
// over a missing key but leaves a stored 0 alone.
std::optional<int> StoredInt(const char* key) {
    return SecurePrefs::HasKey(key) ? std::optional<int>(SecurePrefs::GetInt(key)) : std::nullopt;
}
}  // namespace

TEST_F(OptionsTest, AFreshInstallShowsBothVolumesAtPointThreeInTheEditorColours) {
    SoundSettings& sound = Sound();
    MusicSettings& musicControl = Music();
    // The casts give both pointers one type, without which the braced list could not be looped
    // over.
    for (const SwitchAndVolumeSettings* s : {static_cast<SwitchAndVolumeSettings*>(&sound),
                                             static_cast<SwitchAndVolumeSettings*>(&musicControl)}) {
        EXPECT_FLOAT_EQ(s->VolumeSlider()->Value(), 0.3f);
        EXPECT_FLOAT_EQ(s->volume, 0.3f);
        EXPECT_EQ(Highlight(*s), "editor");
    }
    // The defaults are only shown. Nothing may be written until the player changes something.
    EXPECT_EQ(device.Store().KeyCount(), 0u);
}

TEST_F(OptionsTest, AStoredFlagAndVolumeAreShownWhenTheScreenStarts) {
    SecurePrefs::SetInt(ConstanteMoje::soundKey, 0);
    SecurePrefs::SetFloat(ConstanteMoje::soundVolumeKey, 0.8f);
    SecurePrefs::SetInt(ConstanteMoje::musicKey, 2);  // anything but 1 shows off
    SoundSettings& sound = Sound();
    MusicSettings& musicControl = Music();
    EXPECT_EQ(Highlight(sound), "off");
    EXPECT_FLOAT_EQ(sound.VolumeSlider()->Value(), 0.8f);
    EXPECT_EQ(Highlight(musicControl), "off");
    // The flag is stored but the volume is not, so the volume still falls back to its default: the
    // two are read independently.
    EXPECT_FLOAT_EQ(musicControl.volume, 0.3f);
}

TEST_F(OptionsTest, EachSwitchStoresOnlyWhenTheKeyIsMissingOrHoldsTheOtherState) {
    struct Case {
        std::optional<int> before;
        bool pressOn;
        std::optional<int> after;
        bool stored;  // a write (and save) happened
    };
    // On writes 1 only over a missing key or 0, and off writes 0 only over a missing key or 1. A
    // stored 2 is neither state, so it survives both presses: after on the button is lit as on,
    // yet the key still holds 2, which a newly started screen shows as off.
    const Case cases[] = {
        {std::nullopt, true, 1, true},  {0, true, 1, true},  {1, true, 1, false},  {2, true, 2, false},
        {std::nullopt, false, 0, true}, {1, false, 0, true}, {0, false, 0, false}, {2, false, 2, false},
    };
    for (const bool isMusic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(isMusic ? "music " : "sound ") + (c.pressOn ? "on from " : "off from ") +
                         (c.before ? std::to_string(*c.before) : "missing"));
            const char* key = isMusic ? ConstanteMoje::musicKey : ConstanteMoje::soundKey;
            SecurePrefs::DeleteKey(key);
            if (c.before) SecurePrefs::SetInt(key, *c.before);
            // Flushes the setup's own writes, so any pending change found after the press comes
            // from the press.
            SecurePrefs::Save();
            // Starting from the opposite state makes a switch visible. With key 0 and on pressed,
            // the music starts disabled: the music control must enable it, while the sound control
            // must leave it disabled.
            music->SetEnabled(!c.pressOn);  // the menu music as the other state left it
            // The two controls name their on and off methods differently, so only the highlight
            // check can go through the shared base.
            SwitchAndVolumeSettings* control = nullptr;
            if (isMusic) {
                MusicSettings& m = Music();
                control = &m;
                c.pressOn ? m.MusicOn() : m.MusicOff();
            } else {
                SoundSettings& s = Sound();
                control = &s;
                c.pressOn ? s.SoundOn() : s.SoundOff();
            }
            EXPECT_EQ(StoredInt(key), c.after);
            EXPECT_FALSE(device.Store().HasPendingChanges());
            EXPECT_EQ(Highlight(*control), c.pressOn ? "on" : "off");
            // Only the music control switches the menu music, and only when it stored.
            EXPECT_EQ(music->IsEnabled(), isMusic && c.stored ? c.pressOn : !c.pressOn);
        }
    }
}

TEST_F(OptionsTest, MusicOffWithNoStoredKeyStopsTheMenuMusicAtOnce) {
    // Without this premise, finding the music silent after the press would prove nothing.
    ASSERT_TRUE(music->IsPlaying());
    Music().MusicOff();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(StoredInt(ConstanteMoje::musicKey), 0);
}

TEST_F(OptionsTest, VolumesFollowTheSliderAndAreStoredOnlyBySaving) {
    SoundSettings& sound = Sound();
    MusicSettings& musicControl = Music();
    sound.VolumeSlider()->SetValue(0.7f);
    // Called by hand after moving the slider: it takes the slider's value into effect without
    // touching the store.
    sound.ChangeVolume();
    musicControl.VolumeSlider()->SetValue(0.9f);
    musicControl.ChangeVolume();
    EXPECT_FLOAT_EQ(music->volume, 0.9f) << "the music volume applies at once";
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::soundVolumeKey));
    sound.SaveSoundVolume();
    musicControl.SaveMusicVolume();
    EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(ConstanteMoje::soundVolumeKey), 0.7f);
    EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(ConstanteMoje::musicVolumeKey), 0.9f);
    EXPECT_FALSE(device.Store().HasPendingChanges());
}

namespace {
class GyroTest : public OptionsTest {
protected:
    // Sets the hardware and the manager's flag before the button is built, because the button
    // picks its text, colour and slider visibility when it starts. The flag comes from the
    // manager, not from the stored key.
    GyroButtonSettings& MakeGyro(bool hasGyroscope, bool managerOn) {
        World::Current().Keys().Gyro().SetPresent(hasGyroscope);
        manager->gyroscopeOn = managerOn;
        World::Current().BeginConstruction();
        auto button = GameObject::Create("GyroButton");
        button->AddComponent<Image>();
        auto* gyro = button->AddComponent<GyroButtonSettings>();
        gyro->normalSenzitivityGO = GameObject::Create("Normal");
        gyro->zoomedSensitivityGO = GameObject::Create("Zoomed");
        gyro->GyroscopeOffText = GameObject::Create("Text")->AddComponent<Text>();
        World::Current().EndConstruction();
        device.Step();
        return *gyro;
    }
    static Color ColorOf(const GyroButtonSettings& g) { return g.GetComponent<Image>()->color; }
    // True only when both sliders are active, so a false result does not say which one is hidden.
    // The tests for the on state look at one slider directly.
    static bool SlidersShown(const GyroButtonSettings& g) {
        return g.normalSenzitivityGO->ActiveSelf() && g.zoomedSensitivityGO->ActiveSelf();
    }
};
}  // namespace

TEST_F(GyroTest, ADeviceWithoutAGyroscopeShowsRedAndIgnoresTheButton) {
    GyroButtonSettings& gyro = MakeGyro(false, false);
    EXPECT_EQ(gyro.GyroscopeOffText->text, "Your Device Doesn't Have Gyroscope");
    EXPECT_EQ(ColorOf(gyro), GyroButtonSettings::MISSING_COLOR);
    // The press must change nothing: the text, the button's flag, the manager's flag and the
    // sliders all stay as they were after start.
    gyro.GyroButtonPressed();
    EXPECT_EQ(gyro.GyroscopeOffText->text, "Your Device Doesn't Have Gyroscope");
    EXPECT_FALSE(gyro.gyroButtonOn);
    EXPECT_FALSE(manager->gyroscopeOn);
    EXPECT_TRUE(SlidersShown(gyro));
}

TEST_F(GyroTest, ThePressFlipsTheLookAndHidesTheSlidersWhileOnAndSavingStoresIt) {
    GyroButtonSettings& gyro = MakeGyro(true, false);
    EXPECT_EQ(gyro.GyroscopeOffText->text, "Gyroscope is OFF");
    EXPECT_EQ(ColorOf(gyro), GyroButtonSettings::OFF_COLOR);
    gyro.GyroButtonPressed();
    EXPECT_EQ(gyro.GyroscopeOffText->text, "Gyroscope is ON");
    EXPECT_EQ(ColorOf(gyro), GyroButtonSettings::ON_COLOR);
    // The press reaches the game manager at once, so the look changes before anything is saved.
    EXPECT_TRUE(manager->gyroscopeOn);
    EXPECT_FALSE(gyro.normalSenzitivityGO->ActiveSelf());
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::gyroButtonOnOff)) << "stored only by saving";
    gyro.SaveGyroState();
    EXPECT_EQ(StoredInt(ConstanteMoje::gyroButtonOnOff), 1);
    gyro.GyroButtonPressed();
    EXPECT_TRUE(SlidersShown(gyro));
    gyro.SaveGyroState();
    // Off is stored as an explicit 0 and the key is not removed.
    EXPECT_EQ(StoredInt(ConstanteMoje::gyroButtonOnOff), 0);
    EXPECT_FALSE(device.Store().HasPendingChanges());
}

TEST_F(GyroTest, StartsOnWhenTheGameManagerHasGyroscopeLookOn) {
    // No key is stored in this test, so the manager's flag alone has to turn the button on.
    GyroButtonSettings& gyro = MakeGyro(true, true);
    EXPECT_TRUE(gyro.gyroButtonOn);
    EXPECT_EQ(gyro.GyroscopeOffText->text, "Gyroscope is ON");
    EXPECT_FALSE(gyro.zoomedSensitivityGO->ActiveSelf());
}

TEST_F(OptionsTest, SensitivitySlidersShowTheirDefaultsAndStoreOnlyTheValueTheyEdit) {
    struct Case {
        bool unzoomed, zoomed;
        std::optional<float> storedUnzoomed, storedZoomed;  // before
        float shown;                                        // the slider, after start
    };
    // The flags choose which value the one slider stands for. In the third case 0.9 and 0.1 are
    // both stored, and the unzoomed control must show 0.9 and ignore the other.
    const Case cases[] = {
        {true, false, std::nullopt, std::nullopt, 0.4f},
        {false, true, std::nullopt, std::nullopt, 0.2f},
        {true, false, 0.9f, 0.1f, 0.9f},
        {false, true, 0.9f, 0.15f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unzoomed) + std::to_string(c.zoomed) + std::to_string(c.shown));
        // The cases share one store, so both keys are cleared or a default case could pick up an
        // earlier value.
        SecurePrefs::DeleteKey(ConstanteMoje::unzoomedTouchValueKey);
        SecurePrefs::DeleteKey(ConstanteMoje::zoomedTouchValueKey);
        if (c.storedUnzoomed) SecurePrefs::SetFloat(ConstanteMoje::unzoomedTouchValueKey, *c.storedUnzoomed);
        if (c.storedZoomed) SecurePrefs::SetFloat(ConstanteMoje::zoomedTouchValueKey, *c.storedZoomed);
        World::Current().BeginConstruction();
        auto object = GameObject::Create("Sensitivity");
        auto* control = object->AddComponent<TouchSensitivitySettings>();
        // Set before EndConstruction because the control needs the flags at start to choose its
        // value.
        control->isUnzoomedTouchScroll = c.unzoomed;
        control->isZoomedTouchScroll = c.zoomed;
        auto slider = GameObject::Create("Slider");
        slider->GetTransform().SetParent(&object->GetTransform());
        slider->AddComponent<Slider>();
        World::Current().EndConstruction();
        device.Step();
        EXPECT_FLOAT_EQ(control->SensitivitySlider()->Value(), c.shown);
        // Differs from each default and stored value above, so finding it in the store shows that
        // it came from this edit.
        control->SensitivitySlider()->SetValue(0.55f);
        c.unzoomed ? control->ChangeUnzoomedTouchValue() : control->ChangeZoomedTouchValue();
        // Both keys are removed between the edit and the save, so whichever key exists afterwards
        // was written by the save. For the unzoomed control only the unzoomed key may come back.
        SecurePrefs::DeleteKey(ConstanteMoje::unzoomedTouchValueKey);
        SecurePrefs::DeleteKey(ConstanteMoje::zoomedTouchValueKey);
        control->SaveTouchSensitivityValues();
        EXPECT_EQ(SecurePrefs::HasKey(ConstanteMoje::unzoomedTouchValueKey), c.unzoomed);
        EXPECT_EQ(SecurePrefs::HasKey(ConstanteMoje::zoomedTouchValueKey), c.zoomed);
        const char* edited =
            c.unzoomed ? ConstanteMoje::unzoomedTouchValueKey : ConstanteMoje::zoomedTouchValueKey;
        EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(edited), 0.55f);
        EXPECT_FALSE(device.Store().HasPendingChanges());
    }
}
