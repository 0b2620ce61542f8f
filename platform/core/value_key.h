#pragma once
// The key of a table entry: an int or a string. A table may hold both kinds side by side (a game-state record
// keys actor numbers and view ids beside "Phase"); int keys sort before string keys, and an int key 5 and a
// string key "5" are two different keys.

#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <variant>

class ValueKey {
public:
    ValueKey(int v) : data(v) {}
    ValueKey(const char* v) : data(std::string(v)) {}
    ValueKey(std::string v) : data(std::move(v)) {}
    ValueKey(std::string_view v) : data(std::string(v)) {}

    bool IsInt() const { return std::holds_alternative<int>(data); }
    bool IsString() const { return std::holds_alternative<std::string>(data); }
    // Null when the key is of the other kind.
    const int* Int() const { return std::get_if<int>(&data); }
    const std::string* String() const { return std::get_if<std::string>(&data); }

    // Readable form for log lines and tests: an int as its digits, a string as it is.
    std::string ToString() const;

    bool operator==(const ValueKey&) const = default;
    std::strong_ordering operator<=>(const ValueKey&) const = default;

private:
    std::variant<int, std::string> data;
};

// Orders keys and lets a table be searched by a plain int or string without making a key first.
struct ValueKeyLess {
    using is_transparent = void;

    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return Of(a) < Of(b);
    }

private:
    // An int key or a borrowed string key, ordered as ValueKey orders them.
    struct View {
        bool isString;
        int number;
        std::string_view text;
        bool operator<(const View& o) const {
            if (isString != o.isString) return !isString;
            return isString ? text < o.text : number < o.number;
        }
    };
    template <typename K>
    requires std::same_as<K, ValueKey>
    static View Of(const K& key) {
        if (const int* n = key.Int()) return {false, *n, {}};
        return {true, 0, *key.String()};
    }
    static View Of(int number) { return {false, number, {}}; }
    static View Of(std::string_view text) { return {true, 0, text}; }
};
