#pragma once
// What a chat client tells the game. A behaviour implements it beside its engine base (`class Chat : public
// Behaviour, public ChatClientListener`); while the behaviour is enabled the device's chat client calls it,
// in the order such behaviours were enabled (see EnabledListeners). Every call comes from inside the
// client's Service(), never from another of its operations, so a listener's lists change only while it
// services the client.

#include <string>
#include <vector>

#include "platform/chat/chat_types.h"
#include "platform/core/value.h"

class ChatClientListener {
public:
    virtual ~ChatClientListener() = default;

    virtual void DebugReturn(DebugLevel level, const std::string& message) = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnConnected() = 0;
    virtual void OnChatStateChange(ChatState state) = 0;
    virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                               const ValueArray& messages) = 0;
    virtual void OnPrivateMessage(const std::string& sender, const Value& message,
                                  const std::string& channelName) = 0;
    virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) = 0;
    virtual void OnUnsubscribed(const std::vector<std::string>& channels) = 0;
    virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage,
                                const Value& message) = 0;
    virtual void OnUserSubscribed(const std::string& channel, const std::string& user) = 0;
    virtual void OnUserUnsubscribed(const std::string& channel, const std::string& user) = 0;
};
