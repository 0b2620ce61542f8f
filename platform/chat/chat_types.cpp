/*
 * Turns the chat enums into printable names through tables indexed by enumerator value, and checks
 * which characters a user id holds.
 */
#include "platform/chat/chat_types.h"

#include <algorithm>
#include <iterator>

namespace {
// Entries must follow the enum's order: the assertion below compares only the counts, so a swapped
// pair would compile and print wrong names.
constexpr const char* STATE_NAMES[] = {
    "Uninitialized",        "ConnectingToNameServer", "ConnectedToNameServer", "Authenticating",
    "ConnectingToFrontEnd", "ConnectedToFrontEnd",    "Disconnecting",         "Disconnected"};
static_assert(std::size(STATE_NAMES) == static_cast<size_t>(ChatState::COUNT));

constexpr const char* CAUSE_NAMES[] = {
    "None",        "DisconnectByClientLogic", "DisconnectByServer", "InvalidAuthentication",
    "UserIdInUse", "ExceptionOnConnect"};
static_assert(std::size(CAUSE_NAMES) == static_cast<size_t>(ChatDisconnectCause::COUNT));

constexpr const char* PROTOCOL_NAMES[] = {"Udp", "Tcp", "WebSocket", "WebSocketSecure"};
static_assert(std::size(PROTOCOL_NAMES) == static_cast<size_t>(ConnectionProtocol::COUNT));

constexpr const char* LEVEL_NAMES[] = {"Off", "Error", "Warning", "Info", "All"};
static_assert(std::size(LEVEL_NAMES) == static_cast<size_t>(DebugLevel::COUNT));

template <typename E, size_t N>
const char* NameOf(const char* const (&names)[N], E value) {
    // The cast turns a negative value into a huge one, so one comparison covers both ends. COUNT
    // gives "?" as well, for example 8 with the 8 state names.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "?";
}
}  // namespace

const char* ChatStateName(ChatState state) {
    return NameOf(STATE_NAMES, state);
}
const char* ChatDisconnectCauseName(ChatDisconnectCause cause) {
    return NameOf(CAUSE_NAMES, cause);
}
const char* ConnectionProtocolName(ConnectionProtocol protocol) {
    return NameOf(PROTOCOL_NAMES, protocol);
}
const char* DebugLevelName(DebugLevel level) {
    return NameOf(LEVEL_NAMES, level);
}

bool IsChatUserId(const std::string& userId) {
    // True for an empty id, so HandleConnect tests for that separately. The explicit ranges do not
    // depend on the locale.
    return std::all_of(userId.begin(), userId.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}
