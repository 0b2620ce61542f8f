#include "platform/store/preference_values.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace {
constexpr std::size_t MAX_LOGGED_CHARS = 80;  // a key or value from a file is quoted up to this length

// Deeper than this the file is refused before it is parsed: the profile itself nests two deep, and
// printing or destroying a value nested tens of thousands deep would recurse that deep.
constexpr int MAX_JSON_DEPTH = 64;

// Whether the arrays and objects of `text` nest deeper than `limit`. Brackets inside strings do not
// count; the text need not be valid JSON (the parser that follows refuses what is not).
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// At most MAX_LOGGED_CHARS of `text`, cut before a UTF-8 sequence rather than inside one, with "..."
// when something was cut: a file's keys and values can be as long as the file.
std::string Shortened(std::string_view text) {
    if (text.size() <= MAX_LOGGED_CHARS) return std::string(text);
    std::size_t end = MAX_LOGGED_CHARS;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

// True when the whole of `text` parses as a T.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

template <typename T>
std::string Format(T value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
}  // namespace

PreferenceValues::PreferenceValues(std::string ownerName) : owner(std::move(ownerName)) {}

bool PreferenceValues::Has(std::string_view key) const {
    return values.find(key) != values.end();
}

int PreferenceValues::GetInt(std::string_view key, int fallback) const {
    const auto it = values.find(key);
    int value = 0;
    return it != values.end() && ParseWhole(it->second, value) ? value : fallback;
}

float PreferenceValues::GetFloat(std::string_view key, float fallback) const {
    const auto it = values.find(key);
    float value = 0;
    return it != values.end() && ParseWhole(it->second, value) ? value : fallback;
}

std::string PreferenceValues::GetString(std::string_view key, std::string fallback) const {
    const auto it = values.find(key);
    return it != values.end() ? it->second : fallback;
}

void PreferenceValues::SetInt(std::string_view key, int value) {
    Store(key, Format(value));
}

void PreferenceValues::SetFloat(std::string_view key, float value) {
    Store(key, Format(value));
}

void PreferenceValues::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Debug::LogError(owner + ": the text for key '" + std::string(key) +
                        "' is not valid UTF-8; not stored");
        return;
    }
    Store(key, std::string(value));
}

void PreferenceValues::Store(std::string_view key, std::string text) {
    if (!IsValidUtf8(key)) {
        Debug::LogError(owner + ": a key that is not valid UTF-8 cannot be stored; ignored");
        return;
    }
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(text));
    } else if (it->second != text) {
        it->second = std::move(text);
    } else {
        return;
    }
    pending = true;
}

void PreferenceValues::Delete(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    pending = true;
}

std::string PreferenceValues::ToJson() const {
    nlohmann::json document = {{"version", FORMAT_VERSION}, {"values", nlohmann::json::object()}};
    nlohmann::json& entries = document["values"];
    for (const auto& [key, text] : values) entries[key] = text;
    // Keys and texts are checked on the way in; `replace` only keeps dump() from ever throwing.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PreferenceValues::LoadJson(std::string_view text, std::string_view fileName) {
    values.clear();
    pending = false;
    if (text.empty()) return "is empty";
    if (NestsDeeperThan(text, MAX_JSON_DEPTH)) {
        return "holds JSON nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return "holds no valid JSON document";
    if (!document.is_object())
        return "holds JSON " + std::string(document.type_name()) + ", expected an object";
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) return "has no format version";
    if (*version != FORMAT_VERSION) {
        return "has format version " + version->dump() + ", expected " + std::to_string(FORMAT_VERSION);
    }
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) return "has no \"values\" object";
    for (const auto& [key, value] : entries->items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
            continue;
        }
        const std::string shown =
            Shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        Debug::LogError(owner + ": '" + std::string(fileName) + "': entry '" + Shortened(key) + "' holds " +
                        value.type_name() + " " + shown + ", expected text; skipped");
    }
    return {};
}
