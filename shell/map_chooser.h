#pragma once
// The offline map chooser: one row per map of the editor's list, every map playable. A click on a row
// plays the click sound (when sound is on) and goes to the map's scene through the loading scene.

#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/ui/widgets.h"

// A map as the editor holds it.
struct Map {
    std::string mapName;       // the row's label
    std::string mapOrderName;  // the scene to load
    std::string icon;          // sprites
    bool unlocked = false;
    std::string lockIcon;
    bool isMultiplayer = false;
};

class MapScrollList;

class MapButton : public Behaviour {
public:
    Ref<Button> buttonComponent;  // the template's parts
    Ref<Text> nameLabel;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
    Map map;
    Ref<MapScrollList> mapScrollList;
    int buttonPosition = 0;  // the map's place in the list
    Ref<AudioSource> aSource;
    Ref<AudioClip> buttonClickFx;  // editor values
    float buttonFxVol = 1.0f;
    bool soundOn = true;

    void Setup(const Map& shown, MapScrollList& list, int position);
    void Start() override;
    void HandleClick();
    void PlayButtonFx(const Ref<AudioClip>& clip, float volume);

private:
    Subscription click;
};

class MapScrollList : public Behaviour {
public:
    std::vector<Map> mapList;  // editor values
    Ref<Transform> contentPanel;
    ObjectTemplate mapButtonPref;

    void Start() override;
    void RefreshDisplay();
    const std::vector<Ref<MapButton>>& Rows() const { return rows; }

private:
    std::vector<Ref<MapButton>> rows;
};
