/*
 * Start launches a routine that waits HIDE_DELAY, then looks the panel up and closes it; with no
 * panel found by then it only logs a warning.
 */
#include "chat/chat_hide.h"

#include "chat/chat_panel_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Parlay {

void ChatHide::Start() {
    StartCoroutine(HideLater());
}

Routine ChatHide::HideLater() {
    co_await Wait(HIDE_DELAY);
    ChatPanelUI* panel = chatPanelUI();
    if (panel == nullptr) {
        Debug::LogWarning("ChatHide: '" + GetGameObject().GetName() + "' has no chat panel to close.");
        co_return;
    }
    panel->SetIsOpened(false);
}

}  // namespace Parlay
