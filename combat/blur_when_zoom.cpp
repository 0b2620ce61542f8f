/*
 * Switches the view in and out of zoom as the touch button toggles. Start reads the stored optics
 * and the main camera's mask once, and sets the ready flag that Update waits for. ZoomOn then
 * chooses between the scoped and the plain zoom by the weapon in hand, while ZoomOff undoes either
 * kind through ZoomView with the mask saved at start.
 */
#include "combat/blur_when_zoom.h"

#include <string>

#include "combat/camera_controlled_zoom.h"
#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "combat/set_optics_script.h"
#include "combat/zoom_view.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_weapon_handler.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"

// The position in SCOPED_WEAPONS is the slot: weapon 7 stands third and gives 2, weapon 8 is not
// listed and gives -1.
int BlurWhenZoom::SlotOf(int weapon) {
    for (int slot = 0; slot < static_cast<int>(std::size(SCOPED_WEAPONS)); ++slot) {
        if (SCOPED_WEAPONS[slot] == weapon) return slot;
    }
    return -1;
}

int BlurWhenZoom::StoredOptic(int weapon) {
    if (weapon == FIXED_OPTIC_WEAPON) return 1;
    const int extra = GameStore::GetInt("Weapon" + std::to_string(weapon) + "Extra", 0);
    // Any value but 0 passes through as it is, so a stored 3 gives optic 3.
    return extra == 0 ? 1 : extra;
}

void BlurWhenZoom::Start() {
    button = GetComponent<TouchButton>();
    rig = HudLookup::RigOrLog(*this);
    // Leaving here keeps ready false, so Update ignores the button for good.
    if (!rig) return;
    const bool gyroscope =
        Input::SupportsGyroscope() && GameManager::Instance && GameManager::Instance->gyroscopeOn;
    rig->SetSwitchState(HudSwitches::GYROSCOPE, gyroscope);
    rig->SetSwitchState(HudSwitches::ZOOMED, false);
    rig->SetSwitchState(HudSwitches::ZOOMED_NON_OPTICS, false);
    if (Camera* main = Camera::Main()) {
        FindWeaponHandler();
        // Must be read before a zoom removes a layer, since both ZoomOn and ZoomOff start from it.
        // Without a main camera it stays -1, which has every layer's bit set.
        oldMask = main->cullingMask;
    }
    for (int n = 1; n <= WEAPONS; ++n) {
        const int slot = SlotOf(n);
        if (slot >= 0) weaponOptics[static_cast<size_t>(slot)] = StoredOptic(n);
    }
    if (optics) optics->SetActive(false);
    ready = true;
}

void BlurWhenZoom::FindWeaponHandler() {
    hx_WeaponHandler* handler = HudLookup::MainCameraWeaponHandler();
    weaponHandler = handler != nullptr ? Ref<GameObject>(&handler->GetGameObject()) : Ref<GameObject>();
}

void BlurWhenZoom::Update() {
    if (!ready || !rig || !button) return;
    if (button->JustToggled()) ZoomOn();
    if (button->JustUntoggled()) ZoomOff();
}

void BlurWhenZoom::ZoomOn() {
    if (!weaponHandler) {
        // Found now, used from the next toggle on.
        FindWeaponHandler();
        return;
    }
    if (crosshair) crosshair->SetActive(false);
    const hx_WeaponHandler* handler = weaponHandler->GetComponent<hx_WeaponHandler>();
    // Without a handler the weapon counts as 0, which has no slot, so the zoom goes on without
    // optics.
    const int weapon = handler != nullptr ? handler->CurrentWeaponIndex() : 0;
    const int slot = SlotOf(weapon);
    if (slot < 0) {
        // The crosshair was hidden above for every weapon; this one gets it back.
        if (weapon == CROSSHAIR_WEAPON && crosshair) crosshair->SetActive(true);
        rig->SetSwitchState(HudSwitches::ZOOMED_NON_OPTICS, true);
        return;
    }
    const int optic = weaponOptics[static_cast<size_t>(slot)];
    if (optics) {
        if (auto* pictures = optics->GetComponent<SetOpticsScript>()) pictures->SetOptics(optic);
    }
    Camera* main = Camera::Main();
    if (main != nullptr) {
        if (auto* zoom = main->GetComponent<CameraControlledZoom>()) zoom->SetZoomOptics(true, optic);
    }
    rig->SetSwitchState(HudSwitches::ZOOMED, true);
    if (optics) optics->SetActive(true);
    ZoomView::SetCameraEnabled(GameObject::FindWithTag(ZoomView::WEAPON_CAMERA_TAG), false);
    // Built from the mask saved at start, not the current one. The shift turns a layer number into
    // its bit: layer 3 would be 8, and only that bit is cleared.
    if (main != nullptr) main->cullingMask = oldMask & ~(1 << hx_Layer::BUILDINGS);
}

void BlurWhenZoom::ZoomOff() {
    ZoomView::End(*rig, crosshair, optics, GameObject::FindWithTag(ZoomView::WEAPON_CAMERA_TAG), oldMask);
}
