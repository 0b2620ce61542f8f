/*
 * Drives the options screen's sound, music, gyroscope and touch sensitivity controls. Starting a
 * control brings its widgets in line with the stored settings or, for the gyroscope, with the game
 * manager. Player input then changes values in memory, and separate save methods write the
 * volumes, the gyroscope state and the sensitivities to SecurePrefs. The sound and music flags are
 * stored by the press itself. Music and gyroscope changes also go to the game manager, when there
 * is one.
 */
#include "shell/settings_switches.h"

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"

void SwitchColors::Highlight(Image* onImage, Image* offImage, bool on) {
    if (onImage != nullptr) onImage->color = on ? ACTIVE : INACTIVE;
    if (offImage != nullptr) offImage->color = on ? INACTIVE : ACTIVE;
}

// Keeps the two key pointers without copying the text, so the strings must outlive the control.
SwitchAndVolumeSettings::SwitchAndVolumeSettings(const char* flag, const char* volumeStoreKey)
    : flagKey(flag), volumeKey(volumeStoreKey) {}

// A null marker gives a null image, which Highlight skips, so a control without its on/off images
// still works.
Image* SwitchAndVolumeSettings::ImageOf(const Behaviour* marker) {
    return marker != nullptr ? marker->GetComponent<Image>() : nullptr;
}

void SwitchAndVolumeSettings::Start() {
    GameStore::Init();
    slider = GetGameObject().GetComponentInChildren<Slider>(true);
    // These are virtual calls into the subclass, so they belong here and not in the base
    // constructor, where the overrides are not yet in place.
    onImage = FindOnImage();
    offImage = FindOffImage();
    // The default of 0.3 is only held in memory; the key stays missing until SaveVolume.
    volume = SecurePrefs::HasKey(volumeKey) ? SecurePrefs::GetFloat(volumeKey) : DEFAULT_VOLUME;
    if (slider) slider->SetValue(volume);
    // Without the flag the images keep their editor colours.
    if (SecurePrefs::HasKey(flagKey))
        SwitchColors::Highlight(OnImage(), OffImage(), SecurePrefs::GetInt(flagKey) == 1);
}

void SwitchAndVolumeSettings::Switch(bool on) {
    const int other = on ? 0 : 1;
    // With 1 stored, Switch(true) has other = 0 and writes nothing, while Switch(false) has other
    // = 1, stores 0 and calls Switched(false). A missing flag is stored either way.
    if (!SecurePrefs::HasKey(flagKey) || SecurePrefs::GetInt(flagKey) == other) {
        SecurePrefs::SetInt(flagKey, on ? 1 : 0);
        SecurePrefs::Save();
        Switched(on);
    }
    SwitchColors::Highlight(OnImage(), OffImage(), on);
}

// Changes the value in memory only; without a later SaveVolume the next Start shows the stored
// volume again.
void SwitchAndVolumeSettings::ChangeVolume() {
    if (!slider) return;
    volume = slider->Value();
    VolumeChanged();
}

void SwitchAndVolumeSettings::SaveVolume() {
    SecurePrefs::SetFloat(volumeKey, volume);
    SecurePrefs::Save();
}

SoundSettings::SoundSettings()
    : SwitchAndVolumeSettings(ConstanteMoje::soundKey, ConstanteMoje::soundVolumeKey) {}

MusicSettings::MusicSettings()
    : SwitchAndVolumeSettings(ConstanteMoje::musicKey, ConstanteMoje::musicVolumeKey) {}

namespace {
AudioSource* MenuMusic() {
    return GameManager::Instance ? GameManager::Instance->MusicSource() : nullptr;
}
}  // namespace

void MusicSettings::Switched(bool on) {
    if (AudioSource* music = MenuMusic()) music->SetEnabled(on);
}

void MusicSettings::VolumeChanged() {
    // ChangeVolume sets `volume` before it calls this hook, so the music gets the new value.
    if (AudioSource* music = MenuMusic()) music->volume = volume;
}

void GyroButtonSettings::Start() {
    if (!normalSenzitivityGO || !zoomedSensitivityGO) return;
    // The state shown comes from the game manager, not from the key SaveGyroState writes.
    if (GameManager::Instance && GameManager::Instance->gyroscopeOn) {
        gyroButtonOn = true;
        Show(ON_COLOR, ON_TEXT);
    } else {
        gyroButtonOn = false;
        if (Input::SupportsGyroscope()) {
            Show(OFF_COLOR, OFF_TEXT);
        } else {
            Show(MISSING_COLOR, MISSING_TEXT);
        }
    }
    ShowSensitivity(!gyroButtonOn);
}

void GyroButtonSettings::GyroButtonPressed() {
    // Without a gyroscope a press changes nothing, so the text from Start stays.
    if (!Input::SupportsGyroscope()) return;
    gyroButtonOn = !gyroButtonOn;
    ShowSensitivity(!gyroButtonOn);
    if (gyroButtonOn) {
        Show(ON_COLOR, ON_TEXT);
    } else {
        Show(OFF_COLOR, OFF_TEXT);
    }
    // The camera code reads it when it starts.
    if (GameManager::Instance) GameManager::Instance->gyroscopeOn = gyroButtonOn;
}

void GyroButtonSettings::SaveGyroState() {
    SecurePrefs::SetInt(ConstanteMoje::gyroButtonOnOff, gyroButtonOn ? 1 : 0);
    SecurePrefs::Save();
}

void GyroButtonSettings::Show(const Color& color, const char* text) {
    if (auto* image = GetComponent<Image>()) image->color = color;
    if (GyroscopeOffText) GyroscopeOffText->text = text;
}

void GyroButtonSettings::ShowSensitivity(bool shown) {
    if (normalSenzitivityGO) normalSenzitivityGO->SetActive(shown);
    if (zoomedSensitivityGO) zoomedSensitivityGO->SetActive(shown);
}

void TouchSensitivitySettings::Start() {
    GameStore::Init();
    slider = GetGameObject().GetComponentInChildren<Slider>(true);
    if (isUnzoomedTouchScroll) {
        unzoomedTouchValue = SecurePrefs::GetFloat(ConstanteMoje::unzoomedTouchValueKey, DEFAULT_UNZOOMED);
        if (slider) slider->SetValue(unzoomedTouchValue);
    }
    if (isZoomedTouchScroll) {
        zoomedTouchValue = SecurePrefs::GetFloat(ConstanteMoje::zoomedTouchValueKey, DEFAULT_ZOOMED);
        if (slider) slider->SetValue(zoomedTouchValue);
    }
}

void TouchSensitivitySettings::ChangeUnzoomedTouchValue() {
    if (slider) unzoomedTouchValue = slider->Value();
}

void TouchSensitivitySettings::ChangeZoomedTouchValue() {
    if (slider) zoomedTouchValue = slider->Value();
}

void TouchSensitivitySettings::SaveTouchSensitivityValues() {
    // Only the flagged values are written, so a slider for one sensitivity does not overwrite the
    // other's key with its own untouched default.
    if (isZoomedTouchScroll) SecurePrefs::SetFloat(ConstanteMoje::zoomedTouchValueKey, zoomedTouchValue);
    if (isUnzoomedTouchScroll)
        SecurePrefs::SetFloat(ConstanteMoje::unzoomedTouchValueKey, unzoomedTouchValue);
    SecurePrefs::Save();
}
