/*
 * Centres a 20 by 20 label on the screen whenever Shown allows it: at 1920 by 1080 its corner
 * lands on 950, 530. The player is looked up once, in Awake, and kept for the zoom test.
 */
#include "platform/fps/hx_simple_crosshair.h"

#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/screen.h"
#include "platform/fps/hx_player_event_handler.h"

void hx_SimpleCrosshair::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
}

bool hx_SimpleCrosshair::Shown() const {
    if (Hide || !IsActiveAndEnabled()) return false;
    return !(HideOnZoom && player != nullptr && player->Zoom.Active());
}

void hx_SimpleCrosshair::OnGUI() {
    if (!Shown()) return;
    GUIStyle style;
    style.alignment = TextAlign::Center;
    const float x = static_cast<float>(Screen::Width()) / 2.0f;
    const float y = static_cast<float>(Screen::Height()) / 2.0f;
    GUI::Label(Rect{x - 10.0f, y - 10.0f, 20.0f, 20.0f}, MARK, style);
}
