/*
 * Opens the menu from the touch button's state; letting the button go does not close it here.
 */
#include "combat/blur_when_paused.h"

#include "combat/hud_lookup.h"
#include "combat/hud_switches.h"
#include "platform/engine/game_object.h"

void BlurWhenPaused::Start() {
    button = GetComponent<TouchButton>();
    rig = HudLookup::RigOrLog(*this);
    if (!rig) return;
    rig->SetSwitchState(HudSwitches::SHOW_MENU, false);
}

void BlurWhenPaused::OnDisable() {
    press.Reset();
}

void BlurWhenPaused::Update() {
    if (!rig) return;
    // Asked before the return below, so that frames with the button up are seen too and the next
    // press counts as new.
    const bool firstFrame = press.Rose(button.Get());
    if (!button || !button->PressedOrToggled()) return;
    rig->SetSwitchState(HudSwitches::SHOW_MENU, true);
    if (menuButtons) menuButtons->SetActive(true);
    if (firstFrame) HudLookup::ShowInterstitial();
}
