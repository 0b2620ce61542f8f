/*
 * Adds a named channel to an object; the checks for a chat and for a duplicate name come before
 * AddComponent, so a refusal leaves the object untouched.
 */
#include "chat/chat_public_channel.h"

#include "chat/chat.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Parlay {

ChatPublicChannel* ChatPublicChannel::Create(const std::string& channelName, GameObject& object,
                                             const std::string& shownName) {
    Chat* chat = Chat::Instance();
    if (chat == nullptr) {
        Debug::LogWarning("ChatPublicChannel: no Chat in the scene; channel '" + channelName +
                          "' not created.");
        return nullptr;
    }
    if (chat->ExistsPublicChannel(channelName)) return nullptr;
    auto* channel = object.AddComponent<ChatPublicChannel>();
    channel->channelName = channelName;
    // Empty when the caller gave none; DisplayName then falls back to channelName.
    channel->shownName = shownName;
    return channel;
}

}  // namespace Parlay
