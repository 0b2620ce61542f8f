#include "combat/ammo_text_new.h"

#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "platform/engine/game_object.h"

void AmmoTextNew::Start() {
    text = GetComponent<Text>();
    rig = HudLookup::RigOrLog(*this);
}

void AmmoTextNew::Update() {
    if (!rig || !text) return;
    text->SetEnabled(rig->GetSwitchState(HudSwitches::GAMEPLAY));
}
