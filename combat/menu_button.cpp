/*
 * Detects the press, plays the click, then hands over to the subclass.
 */
#include "combat/menu_button.h"

#include "combat/hud_lookup.h"
#include "platform/engine/game_object.h"

void MenuButton::Start() {
    button = GetComponent<TouchButton>();
    rig = HudLookup::RigOrLog(*this);
    if (!rig) return;
    click.Start(ButtonName());
}

void MenuButton::OnDisable() {
    // A press remembered across disabling could keep the next one from counting as new.
    press.Reset();
}

void MenuButton::Update() {
    if (!press.Rose(button.Get())) return;
    click.Play();
    OnPress();
}
