#pragma once
// A conversation with one other user: the chat client's private channel with that user, shown under the
// user's room nickname (the id itself for a user not in the room). Its messages go out as private messages,
// encrypted when asked.

#include <string>

#include "chat/chat_channel.h"

class GameObject;

namespace Parlay {

class ChatPrivateChannel : public ChatChannel {
public:
    // Adds the channel to `object`; null, and nothing added, for the local user's own id or a user who
    // already has a listed private channel.
    static ChatPrivateChannel* Create(const std::string& username, GameObject& object);

    bool Encrypt = false;  // sent with every private message of this channel

    const std::string& Username() const { return username; }
    void SetUsername(std::string user) { username = std::move(user); }

    std::string ChannelName() const override;
    std::string DisplayName() const override;

    void Awake() override;

private:
    std::string username;
};

}  // namespace Parlay
