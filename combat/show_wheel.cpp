/*
 * Drives the two-part weapon wheel from one touch toggle and keeps the held weapon's picture
 * current. Start gathers the rig, handler and cameras and sets `ready` last, so Update does
 * nothing when no rig was found. Each Update first refreshes the references and the weapon index,
 * then acts on toggle edges, then on the rig buttons. The rig's two switch states tell which half
 * is on, and SetHalves is the one place that writes them.
 */
#include "combat/show_wheel.h"

#include <algorithm>

#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "combat/wheel_weapon_controller.h"
#include "combat/zoom_view.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

void ShowWheel::Start() {
    button = GetComponent<TouchButton>();
    rig = HudLookup::RigOrLog(*this);
    if (!rig) return;
    if (Camera* main = Camera::Main()) {
        weaponHandler = HudLookup::MainCameraWeaponHandler();
        oldMask = main->cullingMask;
    }
    weaponCamera = GameObject::FindWithTag(WEAPON_CAMERA_TAG);
    SetHalves(false, false);
    ready = true;
}

void ShowWheel::Update() {
    if (!ready || !rig) return;
    FindMissing();
    Image* picture = GetComponent<Image>();
    // An index past the end of the list leaves the previous sprite in place.
    if (picture != nullptr && weaponIndex >= 0 && weaponIndex < static_cast<int>(weaponPic.size()))
        picture->sprite = weaponPic[weaponIndex];
    if (button && button->JustToggled()) OpenWheel();
    if (button && button->JustUntoggled()) CloseWheel();
    if (rig->GetButtonDown("Wheel1")) SetHalves(true, false);
    // Checked last, so the second half wins if both buttons go down in one frame.
    if (rig->GetButtonDown("Wheel2")) SetHalves(false, true);
}

void ShowWheel::FindMissing() {
    if (!weaponCamera) weaponCamera = GameObject::FindWithTag(WEAPON_CAMERA_TAG);
    if (weaponHandler) {
        // Handler indices count from 1 here and the picture list from 0: 3 gives entry 2, while 1
        // and 0 both give entry 0.
        weaponIndex = std::max(weaponHandler->CurrentWeaponIndex() - 1, 0);
    } else if (GameObject::Find(PLAYER_CAMERA_NAME)) {
        weaponHandler = HudLookup::MainCameraWeaponHandler();
    }
}

void ShowWheel::OpenWheel() {
    if (weaponWheel1) weaponWheel1->SetActive(true);
    RefreshHalves();
    if (weaponWheel2) weaponWheel2->SetActive(true);
    SetHalves(true, false);
    EndZoom();
}

void ShowWheel::CloseWheel() {
    if (weaponWheel1) weaponWheel1->SetActive(false);
    if (weaponWheel2) weaponWheel2->SetActive(false);
    SetHalves(false, false);
    EndZoom();
}

void ShowWheel::SetHalves(bool first, bool second) {
    rig->SetSwitchState(HudSwitches::SHOW_WHEEL, first);
    rig->SetSwitchState(HudSwitches::SHOW_WHEEL2, second);
}

void ShowWheel::RefreshHalves() {
    for (const Ref<GameObject>& half : {weaponWheel1, weaponWheel2}) {
        if (!half) continue;
        if (auto* controller = half->GetComponentInChildren<WheelWeaponController>(true))
            controller->ShowWeapons();
    }
}

void ShowWheel::EndZoom() {
    ZoomView::End(*rig, crosshair, optics, weaponCamera, oldMask);
}
