/*
 * Start launches a coroutine that looks up the room client and the ChatUI only after the delay, so
 * either may still appear during that second.
 */
#include "chat/chat_ui_auto_login.h"

#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/room/room_client.h"

namespace Parlay {

ChatUI* ChatUIAutoLogin::chatUI() {
    if (!_chatUI) _chatUI = GetComponent<ChatUI>();
    return _chatUI.Get();
}

void ChatUIAutoLogin::Start() {
    StartCoroutine(LoginLater());
}

Routine ChatUIAutoLogin::LoginLater() {
    co_await Wait(LOGIN_DELAY);
    RoomClient* room = RoomClient::Current();
    ChatUI* ui = chatUI();
    if (room == nullptr || ui == nullptr) {
        // Either missing piece ends the attempt; when both are missing, the warning names the room
        // client.
        Debug::LogWarning(
            std::string("ChatUIAutoLogin: no automatic chat login: ") +
            (room == nullptr ? "the device has no room client" : "there is no ChatUI on its object") + ".");
        co_return;
    }
    ui->ConnectAsRoomPlayer();
}

}  // namespace Parlay
