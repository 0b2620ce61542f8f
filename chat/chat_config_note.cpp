/*
 * Takes the Chat instance at start or retries each frame until there is one, then waits for its
 * AppId to pass IsGuid, deactivates its own object and logs that.
 */
#include "chat/chat_config_note.h"

#include "chat/chat.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

void ChatConfigNote::Start() {
    chat = Parlay::Chat::Instance();
}

void ChatConfigNote::Update() {
    if (!chat) {
        chat = Parlay::Chat::Instance();
        return;
    }
    if (!Parlay::Chat::IsGuid(chat->AppId)) return;
    GetGameObject().SetActive(false);
    Debug::Log(
        "Your Chat App Id is correctly configured. Going to disable the UI hint for configuration in "
        "hierarchy. Remove: '" +
        GetGameObject().GetName() + "' from the hierarchy. (Click to highlight)");
}
