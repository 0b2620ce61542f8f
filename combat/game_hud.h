#pragma once
// The player's heads-up display with the game's health bar: each frame the level's "Healthbar" slider
// shows the HUD's health as a fraction of 100 (looked up again while the level lacks it), before the
// framework's own health step. The ammunition text and the health label are still the framework's.

#include "platform/engine/game_object.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/ui/widgets.h"

class GameHUD : public hx_SimpleHUD {
public:
    static constexpr const char* HEALTH_BAR_NAME = "Healthbar";
    static constexpr float FULL_HEALTH = 100.0f;  // the formatted health of a full bar

    Ref<GameObject> sliderGO;  // taken when it wakes
    Ref<Slider> slider;

    void Awake() override;

protected:
    void UpdateHealth() override;

private:
    void FindHealthBar();
};
