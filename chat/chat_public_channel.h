#pragma once
// A channel known by its name, such as the room's channel; shown under the same name.

#include <string>

#include "chat/chat_channel.h"

class GameObject;

namespace Parlay {

class ChatPublicChannel : public ChatChannel {
public:
    // Adds the channel to `object`; null, and nothing added, when the chat already lists one of that name.
    static ChatPublicChannel* Create(const std::string& channelName, GameObject& object);

    std::string ChannelName() const override { return channelName; }
    std::string DisplayName() const override { return channelName; }

private:
    std::string channelName;
};

}  // namespace Parlay
