#pragma once
// Per-class table of the methods that can be reached by name: SendMessage, Invoke and remote calls.
// Each entry declares its parameter types, so the engine checks the arguments before calling.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/value.h"

class Behaviour;

// Who sent a remote call and when; empty for local messages.
struct MessageInfo {
    int senderActor = 0;    // 0: local message
    double sentTime = 0.0;  // sender's clock, seconds
    ObjectRef view;         // the networked view the call came through
};

class MessageTable {
public:
    using Invoker = std::function<void(Behaviour&, std::span<const Value>, const MessageInfo&)>;

    struct Entry {
        std::string name;
        std::vector<ValueType> params;  // ValueType::COUNT accepts any value
        bool takesInfo = false;         // the handler's last parameter is `const MessageInfo&`
        Invoker call;
    };

    MessageTable() = default;
    MessageTable(const MessageTable* parentTable, std::initializer_list<Entry> handlers)
        : parent(parentTable), entries(handlers) {}

    const Entry* Find(std::string_view name) const;

    // Empty when the arguments fit the entry, else a description of the mismatch.
    static std::string CheckArguments(const Entry& entry, std::span<const Value> args);

    static const MessageTable& Empty();

private:
    const MessageTable* parent = nullptr;  // the base class's table
    std::vector<Entry> entries;
};

namespace message_detail {

template <typename T>
using Plain = std::remove_cvref_t<T>;

template <typename T>
constexpr bool IS_INFO = std::is_same_v<Plain<T>, MessageInfo>;

template <typename T>
decltype(auto) Extract(const Value& value) {
    if constexpr (std::is_same_v<Plain<T>, Value>) {
        return (value);
    } else {
        return *value.TryGet<Plain<T>>();
    }
}

template <typename... Args>
struct LastIsInfo : std::false_type {};
template <typename First, typename... Rest>
struct LastIsInfo<First, Rest...>
    : std::bool_constant<IS_INFO<std::tuple_element_t<sizeof...(Rest), std::tuple<First, Rest...>>>> {};

// How many of the handler's parameters are message values (a trailing MessageInfo is not).
template <typename... Args>
constexpr size_t VALUE_COUNT = sizeof...(Args) - (LastIsInfo<Args...>::value ? 1 : 0);

template <typename Class, typename... Args, size_t... I>
void CallWith(Class& self, void (Class::*method)(Args...), std::span<const Value> args,
              const MessageInfo& info, std::index_sequence<I...>) {
    if constexpr (LastIsInfo<Args...>::value) {
        (self.*method)(Extract<std::tuple_element_t<I, std::tuple<Args...>>>(args[I])..., info);
    } else {
        (self.*method)(Extract<std::tuple_element_t<I, std::tuple<Args...>>>(args[I])...);
    }
}

}  // namespace message_detail

// Makes a table entry from a member function: `Handler("Damage", &Soldier::Damage)`.
template <typename Class, typename... Args>
MessageTable::Entry Handler(std::string name, void (Class::*method)(Args...)) {
    using namespace message_detail;
    MessageTable::Entry entry;
    entry.name = std::move(name);
    entry.takesInfo = LastIsInfo<Args...>::value;
    [&]<size_t... I>(std::index_sequence<I...>) {
        (entry.params.push_back(ValueTypeOf<Plain<std::tuple_element_t<I, std::tuple<Args...>>>>::type), ...);
    }
    (std::make_index_sequence<VALUE_COUNT<Args...>>());
    entry.call = [method](Behaviour& target, std::span<const Value> args, const MessageInfo& info) {
        CallWith(static_cast<Class&>(target), method, args, info,
                 std::make_index_sequence<VALUE_COUNT<Args...>>());
    };
    return entry;
}
