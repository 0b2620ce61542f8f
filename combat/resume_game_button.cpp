/*
 * The rig's switch goes first and needs no menu, so it is off even when the parent search fails
 * and only a warning is left. A null rig skips that step silently.
 */
#include "combat/resume_game_button.h"

#include "combat/hud_switches.h"
#include "combat/in_game_menu.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

void ResumeGameButton::CloseMenu(const Component& button, InputRig* rig) {
    if (rig != nullptr) rig->SetSwitchState(HudSwitches::SHOW_MENU, false);
    InGameMenu* menu = button.GetComponentInParent<InGameMenu>();
    if (menu == nullptr) {
        Debug::LogWarning("The menu button " + button.GetGameObject().GetName() +
                          " has no InGameMenu among its parents; nothing to close.");
        return;
    }
    menu->GetGameObject().SetActive(false);
}
