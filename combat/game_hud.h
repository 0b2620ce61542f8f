#pragma once
// The player's heads-up display with the game's health bar and texts: each frame the level's "Healthbar"
// slider shows the HUD's health as a fraction of 100 and "AmmoText" the held weapon's rounds and clips
// ("12/3"), each looked up again while the level lacks it. In the GUI pass the health text (the bar's child
// marked HealthTextNew) shows the health with "%"; the framework's own ammunition drawing is left out, its
// messages stay.

#include <string>

#include "platform/engine/game_object.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/ui/widgets.h"

// Marks the health bar's child whose text shows the health.
class HealthTextNew : public Behaviour {};

class GameHUD : public hx_SimpleHUD {
public:
    static constexpr const char* HEALTH_BAR_NAME = "Healthbar";
    static constexpr const char* AMMO_TEXT_NAME = "AmmoText";
    static constexpr float FULL_HEALTH = 100.0f;  // the formatted health of a full bar

    Ref<GameObject> sliderGO;  // taken when it wakes
    Ref<Slider> slider;
    Ref<GameObject> healthText;
    Ref<GameObject> ammoText;

    // The ammunition text for `rounds` and `clips`.
    static std::string AmmoLabel(int rounds, int clips);

    void Awake() override;

protected:
    void UpdateHealth() override;
    void UpdateAmmo() override;
    void DrawHealth() override;
    void DrawAmmo() override {}

private:
    void FindHealthBar();

    int shownRounds = -1;  // what the ammunition text shows, so it is rebuilt only when it changes
    int shownClips = -1;
    int shownHealth = -1;
};
