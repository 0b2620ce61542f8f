/*
 * Passes the result of CanChat to the chosen animator each frame; without a Chat instance the
 * parameter is false, and without an animator nothing is done.
 */
#include "chat/chat_connection_status_ui.h"

#include "chat/chat.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"

namespace Parlay {

Animator* ChatConnectionStatusUI::animator() {
    if (OverrideAnimator) return OverrideAnimator.Get();
    if (!_animator) _animator = GetComponent<Animator>();
    return _animator.Get();
}

void ChatConnectionStatusUI::Update() {
    Animator* target = animator();
    if (target == nullptr) return;
    const Chat* chat = Chat::Instance();
    target->SetBool(IsOnlineParameterName, chat != nullptr && chat->CanChat());
}

}  // namespace Parlay
