/*
 * Builds the rows of the map list and turns a click on one into a scene change. MapScrollList
 * makes the rows and passes each its data through Setup, while a row's own Start hooks up its
 * click and finds the sound source. A click then hands the scene name to the GameManager.
 */
#include "shell/map_chooser.h"

#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/template_rows.h"

void MapButton::Setup(const Map& shown, MapScrollList& list, int position) {
    // The row keeps a copy, so a later edit of mapList shows only after RefreshDisplay.
    map = shown;
    mapScrollList = &list;
    buttonPosition = position;
    if (nameLabel) nameLabel->text = map.mapName;
    if (iconImage) iconImage->sprite = map.icon;
    if (lockImage) {
        lockImage->sprite = map.lockIcon;
        lockImage->GetGameObject().SetActive(!map.unlocked);
    }
}

void MapButton::Start() {
    // Reads SecurePrefs directly: for rows made by MapScrollList, its Start has already opened the
    // store. Without the key soundOn keeps its value.
    if (SecurePrefs::HasKey(ConstanteMoje::soundKey))
        soundOn = SecurePrefs::GetInt(ConstanteMoje::soundKey) == 1;
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
    if (buttonComponent) click = buttonComponent->onClick.Add(this, &MapButton::HandleClick);
    const Camera* camera = Camera::Main();
    aSource = camera != nullptr ? camera->GetComponent<AudioSource>() : nullptr;
    if (!aSource) return;  // no click sound in a scene whose main camera cannot play one
    aSource->spatialBlend = 0.0f;
    aSource->volume = 1.0f;
    aSource->playOnAwake = false;
}

void MapButton::HandleClick() {
    // Played before the lock test, so a locked row clicks too.
    PlayButtonFx(buttonClickFx, buttonFxVol);
    if (!map.unlocked) return;
    if (!GameManager::Instance) {
        Debug::LogError("MapButton: no GameManager; \"" + map.mapOrderName + "\" was not loaded.");
        return;
    }
    // The loading scene loads the name held in nivo, so it is set before the change begins.
    GameManager::Instance->setNivo(map.mapOrderName);
    GameManager::Instance->GoToNextScene(map.mapOrderName);
}

void MapButton::PlayButtonFx(const Ref<AudioClip>& clip, float volume) {
    if (!aSource) return;
    // Rows share the camera's one source, so volume and clip are set anew for each click.
    aSource->volume = volume;
    aSource->clip = clip;
    if (soundOn) aSource->Play();
}

void MapScrollList::Start() {
    GameStore::Init();
    RefreshDisplay();
}

void MapScrollList::RefreshDisplay() {
    RemoveRows(rows);
    for (size_t i = 0; i < mapList.size(); ++i) {
        // Every map is playable, whatever its stored key holds.
        mapList[i].unlocked = true;
        auto* button = MakeRow<MapButton>(mapButtonPref, contentPanel.Get(), "MapScrollList");
        // A failed row ends the loop; the rows made before it stay.
        if (button == nullptr) return;
        button->Setup(mapList[i], *this, static_cast<int>(i));
        rows.emplace_back(button);
    }
}
