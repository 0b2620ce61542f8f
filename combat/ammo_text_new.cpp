#include "combat/ammo_text_new.h"

#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "platform/engine/game_object.h"

void AmmoTextNew::Start() {
    text = GetComponent<Text>();
}

void AmmoTextNew::Update() {
    // The level's rig may be switched on after the HUD starts: looked up until it is there.
    if (!rig) rig = HudLookup::Rig(*this);
    if (!rig || !text) return;
    text->SetEnabled(rig->GetSwitchState(HudSwitches::GAMEPLAY));
}
