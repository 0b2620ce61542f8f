#pragma once
// Per-class table of the methods reachable by name: local messages (SendMessage, Invoke) and remote calls.
// Each entry is made from a message or remote-call constant, so its parameter types are checked against
// the constant when it compiles and against the arguments when a run-time name reaches it. The two kinds
// never meet: a local message finds only the entries made from messages, a remote call only those made
// from remote calls, and a remote call's entry does not compile until it says who may send it. A class
// gets its table by deriving through WithMessages, which merges the base class's entries in, so no class
// can drop its base's handlers; a class below a WithMessages class cannot be added to an object without a
// layer of its own (OWN_MESSAGE_TABLE), so none silently uses its base's table:
//
//   class Soldier : public WithMessages<Soldier, Behaviour> {
//   public:
//       void Damage(float amount);
//       void ReceiveHealth(float health, const MessageInfo& info);
//       static MessageHandlers Handlers() {
//           return {Handler(DAMAGE, &Soldier::Damage),
//                   Handler(RECEIVE_HEALTH, &Soldier::ReceiveHealth).From(RemoteSender::MASTER)};
//       }
//   };

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/engine/message.h"

class Component;

// What one handler parameter accepts.
struct ParamSpec {
    ValueType type = ValueType::COUNT;     // COUNT: any value
    bool (*fits)(const Value&) = nullptr;  // a further check, for a handle's dynamic type
};

class MessageTable {
public:
    struct Entry;
    // Calls the entry's member function on `target`; the arguments were checked before.
    using Invoker = void (*)(const Entry&, Component& target, std::span<const Value>, const MessageInfo&);

    struct Entry {
        MessageName name{""};
        const char* label = "";  // the same name, for log lines
        std::span<const ParamSpec> params;
        bool takesInfo = false;  // the handler's last parameter is `const MessageInfo&`
        bool remote = false;     // made from a remote call: reached only through the room, by `accept`
        AcceptRule accept;       // who may send the remote call
        Invoker call = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};  // the member function, type-erased
    };

    // The entry of a local message of that name; null when the class has none.
    const Entry* Find(const MessageName& name) const { return Lookup(name, false); }
    // The entry of a remote call of that name; null when the class has none.
    const Entry* FindRemote(const MessageName& name) const { return Lookup(name, true); }

    // Whether the arguments fit the entry; Mismatch says how they do not.
    static bool Fits(const Entry& entry, std::span<const Value> args) {
        if (args.size() != entry.params.size()) return false;
        for (size_t i = 0; i < args.size(); ++i) {
            const ParamSpec& want = entry.params[i];
            if (want.type != ValueType::COUNT && args[i].Type() != want.type) return false;
            if (want.fits != nullptr && !want.fits(args[i])) return false;
        }
        return true;
    }
    static std::string Mismatch(const Entry& entry, std::span<const Value> args);

    const std::vector<Entry>& Entries() const { return entries; }
    static const MessageTable& Empty();

private:
    template <typename Self, typename Base>
    friend class WithMessages;

    MessageTable() = default;
    // The base's entries, then this class's: an entry replaces a base entry of the same name and kind.
    MessageTable(const MessageTable& base, std::vector<Entry> own);

    // One hash probe over the merged entries.
    const Entry* Lookup(const MessageName& name, bool remote) const {
        if (slots.empty()) return nullptr;
        const size_t mask = slots.size() - 1;
        for (size_t i = name.HashCode() & mask;; i = (i + 1) & mask) {
            const uint16_t slot = slots[i];
            if (slot == 0) return nullptr;
            const Entry& entry = entries[slot - 1];
            if (entry.remote == remote && entry.name == name) return &entry;
        }
    }

    std::vector<Entry> entries;
    std::vector<uint16_t> slots;  // open addressing, a power of two long; entry index + 1, 0 when free
};

using MessageHandlers = std::vector<MessageTable::Entry>;

namespace message_detail {

template <typename T>
using Plain = std::remove_cvref_t<T>;

template <typename T>
constexpr bool IS_INFO = std::is_same_v<Plain<T>, MessageInfo>;

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct ParamOf {
    static constexpr ParamSpec spec{ValueTypeOf<T>::type, nullptr};
};
// A handle parameter takes an empty handle or one to a T; another object is a mismatch.
template <typename T>
struct ParamOf<Ref<T>> {
    static bool Fits(const Value& value) {
        const ObjectRef* ref = value.TryGet<ObjectRef>();
        return ref != nullptr && (!*ref || dynamic_cast<T*>(ref->Get()) != nullptr);
    }
    static constexpr ParamSpec spec{ValueType::OBJECT, &Fits};
};

template <typename... Args>
struct Specs {
    static constexpr ParamSpec list[] = {ParamOf<Args>::spec...};
};
template <>
struct Specs<> {
    static constexpr std::span<const ParamSpec> list{};
};

template <typename T>
decltype(auto) Extract(const Value& value) {
    if constexpr (std::is_same_v<Plain<T>, Value>) {
        return (value);
    } else if constexpr (IsRef<Plain<T>>::value) {
        return value.TryGet<ObjectRef>()->template As<typename IsRef<Plain<T>>::Target>();
    } else {
        return *value.TryGet<Plain<T>>();
    }
}

template <typename... Params>
struct LastIsInfo : std::false_type {};
template <typename First, typename... Rest>
struct LastIsInfo<First, Rest...>
    : std::bool_constant<IS_INFO<std::tuple_element_t<sizeof...(Rest), std::tuple<First, Rest...>>>> {};

// How many of the handler's parameters are message values (a trailing MessageInfo is not).
template <typename... Params>
constexpr size_t VALUE_COUNT = sizeof...(Params) - (LastIsInfo<Params...>::value ? 1 : 0);

// The plain types of the handler's value parameters, to compare with the message's.
template <typename Tuple, typename Indices>
struct ValueParams;
template <typename... Params, size_t... I>
struct ValueParams<std::tuple<Params...>, std::index_sequence<I...>> {
    using type = std::tuple<Plain<std::tuple_element_t<I, std::tuple<Params...>>>...>;
};

template <typename T>
constexpr bool BY_VALUE_OR_CONST_REF = !std::is_reference_v<T> || std::is_const_v<std::remove_reference_t<T>>;

template <typename Class, typename... Params, size_t... I>
void CallWith(Class& self, void (Class::*method)(Params...), std::span<const Value> args,
              const MessageInfo& info, std::index_sequence<I...>) {
    if constexpr (LastIsInfo<Params...>::value) {
        (self.*method)(Extract<std::tuple_element_t<I, std::tuple<Params...>>>(args[I])..., info);
    } else {
        (self.*method)(Extract<std::tuple_element_t<I, std::tuple<Params...>>>(args[I])...);
    }
}

template <typename Class, typename... Params>
void CallHandler(const MessageTable::Entry& entry, Component& target, std::span<const Value> args,
                 const MessageInfo& info) {
    void (Class::*method)(Params...);
    std::memcpy(&method, entry.method, sizeof(method));
    CallWith(static_cast<Class&>(target), method, args, info,
             std::make_index_sequence<VALUE_COUNT<Params...>>());
}

}  // namespace message_detail

namespace message_detail {

template <typename... Args, typename Class, typename... Params>
MessageTable::Entry MakeEntry(const CallName& call, void (Class::*method)(Params...)) {
    static_assert(std::is_same_v<typename ValueParams<std::tuple<Params...>,
                                                      std::make_index_sequence<VALUE_COUNT<Params...>>>::type,
                                 std::tuple<Args...>>,
                  "the handler's parameters do not fit the message's argument types (a trailing "
                  "`const MessageInfo&` is allowed)");
    static_assert((BY_VALUE_OR_CONST_REF<Params> && ...),
                  "a handler takes its arguments by value or by const reference");
    static_assert(sizeof(method) <= sizeof(MessageTable::Entry::method), "unexpected member pointer size");
    MessageTable::Entry entry;
    entry.name = call.Name();
    entry.label = call.Label();
    entry.params = Specs<Args...>::list;
    entry.takesInfo = LastIsInfo<Params...>::value;
    entry.call = &CallHandler<Class, Params...>;
    std::memcpy(entry.method, &method, sizeof(method));
    return entry;
}

struct RemoteMaker;

}  // namespace message_detail

// A remote call's entry with its acceptance rule; it becomes a table entry where it is listed. The rule
// may go on: `.From(RemoteSender::MASTER).NotFromSelf().RefuseSilently()`.
class RemoteEntry {
public:
    // Also refuse the call when this device sent it (a call to all runs on its sender too).
    RemoteEntry&& NotFromSelf() && {
        entry.accept.notFromSelf = true;
        return std::move(*this);
    }
    // Refuse the call unless its first argument, a room player, is its sender: a player speaks for itself.
    RemoteEntry&& AboutItsSender() && {
        entry.accept.aboutItsSender = true;
        return std::move(*this);
    }
    // Drop a refused call without a log line.
    RemoteEntry&& RefuseSilently() && {
        entry.accept.silent = true;
        return std::move(*this);
    }
    operator MessageTable::Entry() && { return std::move(entry); }

private:
    friend class RemoteHandler;
    explicit RemoteEntry(MessageTable::Entry made) : entry(std::move(made)) {}
    MessageTable::Entry entry;
};

// What Handler makes of a remote call: not yet a table entry. Only From, which says who may send the call,
// makes one, so a remote call listed without a rule does not compile ("from anyone" is a rule too).
class RemoteHandler {
public:
    RemoteEntry From(RemoteSender sender) && {
        entry.accept.from = sender;
        return RemoteEntry(std::move(entry));
    }
    // Listed as is, the entry would have no rule; the compiler shows this line:
    operator MessageTable::Entry() const = delete;  // add .From(RemoteSender::...) to the remote call's entry

private:
    friend struct message_detail::RemoteMaker;
    explicit RemoteHandler(MessageTable::Entry made) : entry(std::move(made)) { entry.remote = true; }
    MessageTable::Entry entry;
};

namespace message_detail {
struct RemoteMaker {
    static RemoteHandler Make(MessageTable::Entry entry) { return RemoteHandler(std::move(entry)); }
};
}  // namespace message_detail

// Makes a table entry from a local message's constant and a member function:
// `Handler(DAMAGE, &Soldier::Damage)`. The function takes the message's argument types (by value or const
// reference), then optionally a `const MessageInfo&`.
template <typename... Args, typename Class, typename... Params>
MessageTable::Entry Handler(const Message<Args...>& message, void (Class::*method)(Params...)) {
    return message_detail::MakeEntry<Args...>(message, method);
}

// The same for a remote call, whose entry then needs its rule:
// `Handler(RECEIVE_HEALTH, &Soldier::ReceiveHealth).From(RemoteSender::MASTER)`.
template <typename... Args, typename Class, typename... Params>
RemoteHandler Handler(const RemoteCall<Args...>& call, void (Class::*method)(Params...)) {
    return message_detail::RemoteMaker::Make(message_detail::MakeEntry<Args...>(call, method));
}

// Derive through this to give a class a message table: `Self::Handlers()` merged over `Base`'s table. A
// layer over another WithMessages class may list none of its own: `Self::Handlers()` is then its base's,
// whose entries merge over themselves unchanged.
template <typename Self, typename Base>
class WithMessages : public Base {
public:
    using Base::Base;
    // Whose layer the class's table is; a class below Self without a layer of its own is refused.
    using MessageTableOwner = Self;

    const MessageTable& Messages() const override {
        static const MessageTable table(Base::Messages(), Self::Handlers());
        return table;
    }
};
