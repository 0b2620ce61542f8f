#pragma once
// The names that reach a behaviour's handlers: one constant per local message or remote call, declaring its
// name and argument types, shared by the handler entry and every sender so that a mistyped call does not
// compile. A local message (SendMessage, BroadcastMessage, Invoke) and a remote call (through a networked
// view) are distinct types: a local message cannot be sent through the room, nor a remote call sent
// locally, and a remote call reaches only the handler entries made from remote calls.
//
//   inline constexpr Message<float> DAMAGE{"Damage"};                       // local only
//   inline constexpr RemoteCall<int, float> RECEIVE_HEALTH{"ReceiveHealth"};  // through a view only
//
// A name known only at run time (editor data, the wire) goes through the explicit MessageName; its
// arguments are then checked on receipt and a mismatch is logged.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/value.h"

// A message name with its hash, computed once where the name is made. It does not own the text: a
// constant's name lives in the program, a run-time name lives for the call that carries it.
class MessageName {
public:
    constexpr explicit MessageName(std::string_view name) : text(name), hash(Hash(name)) {}

    constexpr std::string_view Text() const { return text; }
    constexpr uint64_t HashCode() const { return hash; }
    // Reading a name as text is harmless; it is making one from text that must be explicit.
    constexpr operator std::string_view() const { return text; }

    // A constant and the entries made from it share the text, so equal names rarely need comparing.
    constexpr bool operator==(const MessageName& other) const {
        return hash == other.hash && text.size() == other.text.size() &&
               (text.data() == other.text.data() || text == other.text);
    }

    // FNV-1a: cheap, and computable at compile time for the constants.
    static constexpr uint64_t Hash(std::string_view name) {
        uint64_t h = 14695981039346656037ull;
        for (const char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    std::string_view text;
    uint64_t hash;
};

// The name a message or remote call constant carries, with its text for log lines.
class CallName {
public:
    constexpr const MessageName& Name() const { return key; }
    constexpr const char* Label() const { return label; }

protected:
    // consteval: the name is a literal, so it outlives every table and pending invoke that keeps it.
    consteval explicit CallName(const char* text) : key(text), label(text) {}

private:
    MessageName key;
    const char* label;
};

// A local message taking `Args`: SendMessage, BroadcastMessage, SendMessageUpwards, Invoke. `Value` as an
// argument type accepts any value.
template <typename... Args>
class Message : public CallName {
public:
    consteval explicit Message(const char* text) : CallName(text) {}
};

// The longest name a remote call may have: the room service refuses a longer one where it is read, so a
// constant that could never arrive does not compile.
constexpr size_t MAX_REMOTE_CALL_NAME_LENGTH = 64;  // bytes

// A remote call taking `Args`, sent through a networked view; its handler entry must say who may send it.
template <typename... Args>
class RemoteCall : public CallName {
public:
    consteval explicit RemoteCall(const char* text) : CallName(FitsTheRoom(text)) {}

private:
    static consteval const char* FitsTheRoom(const char* text) {
        size_t length = 0;
        while (text[length] != '\0') ++length;
        // Not a constant expression, so a name over the limit stops the build here.
        if (length > MAX_REMOTE_CALL_NAME_LENGTH)
            throw "a remote call's name is longer than the room carries";
        return text;
    }
};

namespace message_detail {

// An argument fits a declared type when it converts implicitly and without narrowing (so neither a pointer
// nor a number becomes a bool, nor an int a float).
template <typename Want, typename Given>
concept ARGUMENT_FITS = std::is_convertible_v<Given, Want> && requires {
    Want{std::declval<Given>()};
};

template <typename Declared, typename... Given>
struct ArgumentsFit : std::false_type {};
template <typename... Args, typename... Given>
requires(sizeof...(Args) == sizeof...(Given)) struct ArgumentsFit<std::tuple<Args...>, Given...>
    : std::bool_constant<(ARGUMENT_FITS<Args, Given> && ...)> {
};

// The argument as the declared type, by implicit conversion only.
template <typename T>
T As(std::type_identity_t<T> value) {
    return value;
}

}  // namespace message_detail

// Whether a send's arguments fit the types a message declares.
template <typename Declared, typename... Given>
constexpr bool MESSAGE_ARGUMENTS_FIT = message_detail::ArgumentsFit<Declared, Given...>::value;

// Who may send a remote call, declared on its handler entry and checked before the handler runs.
enum class RemoteSender { ANYONE, MASTER, OWNER, COUNT };

constexpr const char* REMOTE_SENDER_NAMES[] = {"anyone", "the master client", "the view's owner"};
static_assert(std::size(REMOTE_SENDER_NAMES) == static_cast<size_t>(RemoteSender::COUNT));

inline const char* RemoteSenderName(RemoteSender sender) {
    return REMOTE_SENDER_NAMES[static_cast<size_t>(sender)];
}

struct AcceptRule {
    RemoteSender from = RemoteSender::ANYONE;
    bool notFromSelf = false;  // also refuse the call when this device sent it (an RPC to all runs here too)
    bool silent = false;       // drop a refused call without a log line
    bool aboutItsSender = false;  // the first argument is a room player, and it must be the call's sender
};

// Who sent a remote call and when; for local messages only the defaults.
struct MessageInfo {
    int senderActor = 0;    // 0: local message
    double sentTime = 0.0;  // sender's clock, seconds
    ObjectRef view;         // the networked view the call came through
    // Set when the call came through the room (the fields below with it); a handler called directly, or
    // by a local message, keeps the defaults.
    bool isRemoteCall = false;
    int localActor = 0;        // this device's actor
    int masterActor = 0;       // the master client's actor
    int ownerActor = 0;        // the actor controlling the view (the master for scene views)
    ObjectRef senderPlayer{};  // the sender's room player as this device knows it; empty when it is gone
};

// Why `info`'s sender may not make the remote call with `firstArgument` (null: none); null when the rule
// accepts it.
inline const char* RefusalReason(const AcceptRule& rule, const MessageInfo& info,
                                 const Value* firstArgument = nullptr) {
    if (rule.notFromSelf && info.senderActor == info.localActor) return "it may not come from this device";
    if (rule.aboutItsSender) {
        const ObjectRef* named = firstArgument != nullptr ? firstArgument->TryGet<ObjectRef>() : nullptr;
        if (named == nullptr || !*named || !info.senderPlayer || named->Get() != info.senderPlayer.Get())
            return "it may only name its own sender";
    }
    switch (rule.from) {
        case RemoteSender::ANYONE:
            return nullptr;
        case RemoteSender::MASTER:
            return info.senderActor == info.masterActor ? nullptr : "only the master client may send it";
        case RemoteSender::OWNER:
            return info.senderActor == info.ownerActor ? nullptr : "only the view's owner may send it";
        case RemoteSender::COUNT:
            break;
    }
    return "its rule is invalid";
}
