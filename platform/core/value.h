#pragma once
// One argument of a message, an invoke or a remote call: a variant of the engine's plain types.

#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/core/value_key.h"

enum class ValueType {
    NONE,
    BOOL,
    INT,
    FLOAT,
    STRING,
    VECTOR2,
    VECTOR3,
    QUATERNION,
    OBJECT,
    ARRAY,
    MAP,
    COUNT
};

constexpr const char* VALUE_TYPE_NAMES[] = {"none",    "bool",       "int",    "float", "string", "Vector2",
                                            "Vector3", "Quaternion", "object", "array", "map"};
static_assert(std::size(VALUE_TYPE_NAMES) == static_cast<size_t>(ValueType::COUNT));

inline const char* ValueTypeName(ValueType type) {
    return VALUE_TYPE_NAMES[static_cast<size_t>(type)];
}

class Value;
using ValueArray = std::vector<Value>;
// A table: int or string keys (ValueKey), looked up by a plain int or string too.
using ValueMap = std::map<ValueKey, Value, ValueKeyLess>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion,
                                 ObjectRef, ValueArray, ValueMap>;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(std::string_view v) : data(std::string(v)) {}
    Value(Vector2 v) : data(v) {}
    Value(Vector3 v) : data(v) {}
    Value(Quaternion v) : data(v) {}
    Value(ObjectRef v) : data(std::move(v)) {}
    template <typename T>
    Value(const Ref<T>& v) : data(ObjectRef(v)) {}
    // A raw pointer would otherwise become a bool; pass a Ref<T> for an object.
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) Value(T*)
    = delete;
    Value(ValueArray v) : data(std::move(v)) {}
    Value(ValueMap v) : data(std::move(v)) {}

    ValueType Type() const { return static_cast<ValueType>(data.index()); }
    bool IsNone() const { return Type() == ValueType::NONE; }

    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(data);
    }
    // Null when the value holds another type.
    template <typename T>
    const T* TryGet() const {
        return std::get_if<T>(&data);
    }
    // The held value, or `fallback` when the value holds another type.
    template <typename T>
    T GetOr(T fallback) const {
        const T* held = std::get_if<T>(&data);
        return held != nullptr ? *held : fallback;
    }

    const Storage& Data() const { return data; }
    bool operator==(const Value& other) const;

    // Readable form for log lines and tests.
    std::string ToString() const;

private:
    Storage data;
};

// Maps a C++ parameter type to the value type a handler expects.
template <typename T>
struct ValueTypeOf;
template <>
struct ValueTypeOf<bool> {
    static constexpr ValueType type = ValueType::BOOL;
};
template <>
struct ValueTypeOf<int> {
    static constexpr ValueType type = ValueType::INT;
};
template <>
struct ValueTypeOf<float> {
    static constexpr ValueType type = ValueType::FLOAT;
};
template <>
struct ValueTypeOf<std::string> {
    static constexpr ValueType type = ValueType::STRING;
};
template <>
struct ValueTypeOf<Vector2> {
    static constexpr ValueType type = ValueType::VECTOR2;
};
template <>
struct ValueTypeOf<Vector3> {
    static constexpr ValueType type = ValueType::VECTOR3;
};
template <>
struct ValueTypeOf<Quaternion> {
    static constexpr ValueType type = ValueType::QUATERNION;
};
template <>
struct ValueTypeOf<ObjectRef> {
    static constexpr ValueType type = ValueType::OBJECT;
};
template <>
struct ValueTypeOf<ValueArray> {
    static constexpr ValueType type = ValueType::ARRAY;
};
template <>
struct ValueTypeOf<ValueMap> {
    static constexpr ValueType type = ValueType::MAP;
};
template <>
struct ValueTypeOf<Value> {
    static constexpr ValueType type = ValueType::COUNT;
};  // accepts anything
