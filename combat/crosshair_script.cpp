#include "combat/crosshair_script.h"

#include "combat/hud_lookup.h"
#include "platform/engine/game_object.h"

void CrosshairScript::Start() {
    anim = GetComponent<Animator>();
}

void CrosshairScript::Update() {
    // The level's rig may be switched on after the HUD starts: looked up until it is there.
    if (!rig) rig = HudLookup::Rig(*this);
    if (!rig || !anim) return;
    const Controls& controls = isORMA ? KIT_CONTROLS : GAME_CONTROLS;
    if (rig->GetButtonDown(controls.fire)) {
        anim->SetBool("Shoot", true);
    }
    if (rig->GetButtonUp(controls.fire)) anim->SetBool("Shoot", false);
    for (const char* control : controls.move) {
        if (rig->GetButtonDown(control)) {
            anim->SetBool("Moving", true);
            break;
        }
    }
    for (const char* control : controls.move) {
        if (rig->GetButtonUp(control)) {
            anim->SetBool("Moving", false);
            break;
        }
    }
}
