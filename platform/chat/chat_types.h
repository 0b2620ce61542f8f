#pragma once
// The plain types of the chat service: the client's states, disconnect causes, transports, the online
// status codes, debug levels and the limits the service keeps. Each enum has its name table beside it.

#include <array>
#include <cstddef>
#include <string>

enum class ChatState {
    UNINITIALIZED,
    CONNECTING_TO_NAME_SERVER,
    CONNECTED_TO_NAME_SERVER,
    AUTHENTICATING,
    CONNECTING_TO_FRONT_END,
    CONNECTED_TO_FRONT_END,
    DISCONNECTING,
    DISCONNECTED,
    COUNT
};
const char* ChatStateName(ChatState state);

enum class ChatDisconnectCause {
    NONE,
    DISCONNECT_BY_CLIENT_LOGIC,
    DISCONNECT_BY_SERVER,
    INVALID_AUTHENTICATION,
    USER_ID_IN_USE,
    EXCEPTION_ON_CONNECT,
    COUNT
};
const char* ChatDisconnectCauseName(ChatDisconnectCause cause);

// The transport a client asks for. The in-process service carries every kind the same way; the kind is
// kept so the game's choice can be read back.
enum class ConnectionProtocol { UDP, TCP, WEB_SOCKET, WEB_SOCKET_SECURE, COUNT };
const char* ConnectionProtocolName(ConnectionProtocol protocol);

enum class DebugLevel { OFF, ERROR, WARNING, INFO, ALL, COUNT };
const char* DebugLevelName(DebugLevel level);

// Online status codes a user publishes to the users who have them as a friend.
namespace ChatUserStatus {
constexpr int OFFLINE = 0;
constexpr int INVISIBLE = 1;
constexpr int ONLINE = 2;
constexpr int AWAY = 3;
constexpr int DND = 4;
constexpr int LFG = 5;
constexpr int PLAYING = 6;
}  // namespace ChatUserStatus

// What the service checks on every request. A request over a limit is refused whole and logged; nothing
// is cut to fit.
struct ChatLimits {
    size_t maxMessageBytes = 2048;      // a message value as it is written on the wire
    size_t maxChannelNameLength = 384;  // bytes: a room's channel name, its longest written form, fits
    size_t maxUserIdLength = 64;        // bytes
    size_t maxChannelsPerUser = 32;     // public channels one user is subscribed to at a time
    size_t historyPerChannel = 100;     // messages a public channel keeps for later subscribers
    size_t maxIdleChannels = 256;       // channels nobody holds kept for their history, the latest left
    size_t maxFriends = 128;            // friends one user watches
    int publishesPerWindow =
        10;  // messages, status changes and malformed requests one connection may send ...
    int publishWindowFrames = 60;  // ... within this many service ticks
};

// A private channel's name: the owner's user id, this separator, the other user's id. A public channel's
// name may not contain it, so the two kinds never meet.
constexpr char PRIVATE_CHANNEL_SEPARATOR = ':';

// A user id is made of these characters only, so no two ids look alike and none holds a channel separator,
// a blank or a control byte.
constexpr const char* CHAT_USER_ID_ALPHABET = "A-Z a-z 0-9 . _ -";
bool IsChatUserId(const std::string& userId);

struct ChatAuthenticationValues {
    std::string userId;
};
