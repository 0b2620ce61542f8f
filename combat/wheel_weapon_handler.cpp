/*
 * Puts wheel selection ahead of the base handler's weapon change, which runs whatever the wheel
 * did. The rig, the weapon camera and the kind of player are looked up on demand and kept, and a
 * lookup that fails is tried again on a later call.
 */
#include "combat/wheel_weapon_handler.h"

#include <string>

#include "combat/find_player_class.h"
#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_player_event_handler.h"

void WheelWeaponHandler::UpdateWeaponChange() {
    // The order matters: FindRigAndCamera fills rig, which the switch tests then dereference.
    if (IsFirstPerson() && FindRigAndCamera() &&
        (rig->GetSwitchState(HudSwitches::SHOW_WHEEL) || rig->GetSwitchState(HudSwitches::SHOW_WHEEL2))) {
        for (int k = 1; k <= WHEEL_WEAPONS; ++k) {
            if (!rig->GetButtonDown("Weapon" + std::to_string(k) + "Button")) continue;
            if (k != CurrentWeaponIndex()) {
                if (!Player()->SetWeapon.TryStart(k))
                    Debug::Log("The wheel's weapon " + std::to_string(k) + " cannot be drawn now.");
                // Both halves close even when the draw was refused.
                rig->SetSwitchState(HudSwitches::SHOW_WHEEL, false);
                rig->SetSwitchState(HudSwitches::SHOW_WHEEL2, false);
            }
            // The lowest pressed number wins: with 3 and 7 pressed together only 3 counts, even if
            // it is the held weapon.
            break;
        }
    }
    hx_FPWeaponHandler::UpdateWeaponChange();
}

bool WheelWeaponHandler::IsFirstPerson() {
    // A player does not change its kind: asked once, the marker's search is not repeated every frame.
    if (firstPerson < 0 && Player() != nullptr)
        firstPerson = Player()->GetComponent<hx_FPBodyAnimator>() != nullptr ||
                      FindPlayerClass::IsLocal(Player()->GetTransform());
    // Without a player the value stays -1, which answers false here and asks again next time.
    return firstPerson == 1;
}

bool WheelWeaponHandler::FindRigAndCamera() {
    if (!rig) rig = HudLookup::Rig(*this);
    if (!rig) return false;
    if (!weaponCamera) {
        Camera* main = Camera::Main();
        Transform* child = main != nullptr ? main->GetTransform().Find(WEAPON_CAMERA_NAME) : nullptr;
        if (child != nullptr) weaponCamera = Ref<GameObject>(&child->GetGameObject());
    }
    return static_cast<bool>(weaponCamera);
}
