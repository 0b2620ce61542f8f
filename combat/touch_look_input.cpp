/*
 * Loads both look sensitivities once in Start, and InputCamera then picks one of them by the zoom
 * button. Without a rig, Start leaves the defaults.
 */
#include "combat/touch_look_input.h"

#include "combat/hud_lookup.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/touch/input_rig.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

float TouchLookInput::StoredSensitivity(const char* key, float fallback) {
    // A stored 0.35 gives 3.5; the fallback is already on the final scale, so it is not
    // multiplied.
    return GameStore::HasKey(key) ? GameStore::GetFloat(key) * SCALE : fallback;
}

void TouchLookInput::Start() {
    InputRig* touchRig = HudLookup::RigOrLog(*this);
    if (touchRig == nullptr) return;
    touchRig->cursorZonesBlockLook = false;
    unzoomedSensitivity = StoredSensitivity(ConstanteMoje::unzoomedTouchValueKey, UNZOOMED_DEFAULT);
    zoomedSensitivity = StoredSensitivity(ConstanteMoje::zoomedTouchValueKey, ZOOMED_DEFAULT);
    MouseLookSensitivity = Vector2(unzoomedSensitivity);
}

void TouchLookInput::InputCamera() {
    const bool zooming = Rig()->GetButton(zoomButton);
    // Set ahead of the base call, which then runs with the value for the current zoom state.
    MouseLookSensitivity = Vector2(zooming ? zoomedSensitivity : unzoomedSensitivity);
    hx_FPInputMobile::InputCamera();
}
