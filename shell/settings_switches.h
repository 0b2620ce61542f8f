#pragma once
// The options screen's sound and music controls: an on/off pair of images and a volume slider each. A
// control reads its stored keys when it starts and shows them, and stores what the player chooses with a
// save. The on/off images are found by their marker behaviours, the slider among the control's children.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

// Markers on the button images of the two pairs.
class SoundOnButton : public Behaviour {};
class SoundOffButton : public Behaviour {};
class MusicOnButton : public Behaviour {};
class MusicOffButton : public Behaviour {};

// The highlight of an on/off pair: the image of the active state cyan, the other white.
struct SwitchColors {
    static constexpr Color ACTIVE{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color INACTIVE{1.0f, 1.0f, 1.0f, 1.0f};
    static void Highlight(Image* onImage, Image* offImage, bool on);
};

// The shared rule of both controls: a flag key (1 on, 0 off) and a volume key.
class SwitchAndVolumeSettings : public Behaviour {
public:
    static constexpr float DEFAULT_VOLUME = 0.3f;

    float volume = DEFAULT_VOLUME;  // soundVolume / musicVolume: what the slider shows

    void Start() override;
    // The slider moved: takes its value.
    void ChangeVolume();

    Slider* VolumeSlider() const { return slider.Get(); }
    Image* OnImage() const { return onImage.Get(); }
    Image* OffImage() const { return offImage.Get(); }

protected:
    SwitchAndVolumeSettings(const char* flagKey, const char* volumeKey);
    // Stores the flag (and saves) only when it is missing or holds the other state; then highlights.
    void Switch(bool on);
    void SaveVolume();
    // The flag was stored as `on`.
    virtual void Switched(bool /*on*/) {}
    virtual void VolumeChanged() {}
    virtual Image* FindOnImage() const = 0;
    virtual Image* FindOffImage() const = 0;

    template <typename Marker>
    Image* MarkedImage() const {
        return ImageOf(GetGameObject().GetComponentInChildren<Marker>(true));
    }
    static Image* ImageOf(const Behaviour* marker);

private:
    const char* flagKey;
    const char* volumeKey;
    Ref<Slider> slider;
    Ref<Image> onImage;
    Ref<Image> offImage;
};

// Effect sounds: a change reaches the sound-playing components when they next start.
class SoundSettings : public SwitchAndVolumeSettings {
public:
    SoundSettings();
    void SoundOn() { Switch(true); }
    void SoundOff() { Switch(false); }
    void SaveSoundVolume() { SaveVolume(); }

private:
    Image* FindOnImage() const override { return MarkedImage<SoundOnButton>(); }
    Image* FindOffImage() const override { return MarkedImage<SoundOffButton>(); }
};

// Menu music: switching and the volume reach the game manager's music source at once.
class MusicSettings : public SwitchAndVolumeSettings {
public:
    MusicSettings();
    void MusicOn() { Switch(true); }
    void MusicOff() { Switch(false); }
    void SaveMusicVolume() { SaveVolume(); }

private:
    void Switched(bool on) override;
    void VolumeChanged() override;
    Image* FindOnImage() const override { return MarkedImage<MusicOnButton>(); }
    Image* FindOffImage() const override { return MarkedImage<MusicOffButton>(); }
};

// The gyroscope look switch, on its button (whose own image it colours), with the two sensitivity sliders
// it hides while gyroscope look is on.
class GyroButtonSettings : public Behaviour {
public:
    static constexpr Color ON_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color OFF_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color MISSING_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr const char* ON_TEXT = "Gyroscope is ON";
    static constexpr const char* OFF_TEXT = "Gyroscope is OFF";
    static constexpr const char* MISSING_TEXT = "Your Device Doesn't Have Gyroscope";

    Ref<GameObject> normalSenzitivityGO;  // editor values
    Ref<GameObject> zoomedSensitivityGO;
    Ref<Text> GyroscopeOffText;
    bool gyroButtonOn = false;

    void Start() override;
    void GyroButtonPressed();
    void SaveGyroState();

private:
    void Show(const Color& color, const char* text);
    void ShowSensitivity(bool shown);
};

// A look-sensitivity slider: edits the value without zoom, with zoom, or both (editor flags). The look input
// reads ten times the stored values.
class TouchSensitivitySettings : public Behaviour {
public:
    static constexpr float DEFAULT_UNZOOMED = 0.4f;
    static constexpr float DEFAULT_ZOOMED = 0.2f;

    float unzoomedTouchValue = DEFAULT_UNZOOMED;
    float zoomedTouchValue = DEFAULT_ZOOMED;
    bool isUnzoomedTouchScroll = false;  // editor values
    bool isZoomedTouchScroll = false;

    void Start() override;
    void ChangeUnzoomedTouchValue();
    void ChangeZoomedTouchValue();
    void SaveTouchSensitivityValues();

    Slider* SensitivitySlider() const { return slider.Get(); }

private:
    Ref<Slider> slider;
};
