#pragma once
// A channel known by its name, such as the room's channel; shown under the same name, or under the name it
// was made for (the room's name, for the room's channel).

#include <string>

#include "chat/chat_channel.h"

class GameObject;

namespace Parlay {

class ChatPublicChannel : public ChatChannel {
public:
    // Adds the channel to `object`; null, and nothing added, when the chat already lists one of that name.
    static ChatPublicChannel* Create(const std::string& channelName, GameObject& object,
                                     const std::string& shownName = {});

    std::string ChannelName() const override { return channelName; }
    std::string DisplayName() const override { return shownName.empty() ? channelName : shownName; }

private:
    std::string channelName;
    std::string shownName;
};

}  // namespace Parlay
