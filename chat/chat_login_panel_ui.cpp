#include "chat/chat_login_panel_ui.h"

#include "chat/chat.h"
#include "platform/engine/animator.h"

namespace Parlay {

void ChatLoginPanelUI::Drive(ChatPanelUI& panel) const {
    // Without a Chat in the scene the chat cannot chat: the panel stays open, showing no login under way.
    const Chat* chat = Chat::Instance();
    const bool canChat = chat != nullptr && chat->CanChat();
    panel.SetIsOpened(!canChat);
    Animator* target = panel.animator();
    if (target == nullptr) return;
    if (!LoginResultParameterName.empty()) target->SetFloat(LoginResultParameterName, canChat ? 1.0f : 0.0f);
    if (!IsLoginProcessingParameterName.empty())
        target->SetBool(IsLoginProcessingParameterName, chat != nullptr && chat->IsConnecting());
}

}  // namespace Parlay
