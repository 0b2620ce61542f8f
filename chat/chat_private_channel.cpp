/*
 * Attaches a conversation with one user to an object and works out both of its names on demand
 * from the stored user id, so a changed nickname shows at the next call.
 */
#include "chat/chat_private_channel.h"

#include "chat/chat.h"
#include "chat/chat_room_names.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/room/room_client.h"

namespace Parlay {

ChatPrivateChannel* ChatPrivateChannel::Create(const std::string& username, GameObject& object) {
    Chat* chat = Chat::Instance();
    if (chat == nullptr) {
        Debug::LogWarning("ChatPrivateChannel: no Chat in the scene; channel with '" + username +
                          "' not created.");
        return nullptr;
    }
    if (username == chat->UserId() || chat->ExistsPrivateChannel(username)) return nullptr;
    auto* channel = object.AddComponent<ChatPrivateChannel>();
    // Set after AddComponent because Awake clears the name.
    channel->username = username;
    return channel;
}

std::string ChatPrivateChannel::ChannelName() const {
    Chat* chat = Chat::Instance();
    return chat != nullptr ? chat->GetPrivateChannelNameByUser(username) : std::string();
}

std::string ChatPrivateChannel::DisplayName() const {
    // Looks in the room client of this object's own device, which need not be the current one.
    return ChatRoomNames::ShownName(username, GetGameObject().OwnerDevice().Piece<RoomClient>());
}

void ChatPrivateChannel::Awake() {
    username.clear();
}

}  // namespace Parlay
