#include "chat/chat_markup.h"

namespace Parlay {

namespace {

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when the bytes there are not one
// (a stray continuation byte, a truncated or overlong sequence, a surrogate, beyond U+10FFFF).
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned int low = 0x80;
    unsigned int high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// Calls `visit` with each character of `text` (a well-formed sequence, or one unreadable byte with
// length 0); every step moves on by at least one byte.
template <typename Visit>
void EachCharacter(std::string_view text, Visit visit) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (!visit(text.substr(at, length == 0 ? 1 : length), length == 0)) return;
        at += length == 0 ? 1 : length;
    }
}

}  // namespace

std::string ChatMarkup::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    EachCharacter(text, [&](std::string_view character, bool unreadable) {
        const unsigned char first = static_cast<unsigned char>(character[0]);
        if (unreadable)
            out += REPLACEMENT_CHARACTER;
        else if (character == "<")
            out += TAG_OPENER_SHOWN;
        else if (first < 0x20 || first == 0x7F)
            out += ' ';
        else
            out += character;
        return true;
    });
    return out;
}

std::string ChatMarkup::Limit(std::string_view text, size_t maxCharacters) {
    if (maxCharacters == 0) return {};
    size_t characters = 0;
    EachCharacter(text, [&](std::string_view, bool) { return ++characters <= maxCharacters; });
    if (characters <= maxCharacters) return std::string(text);
    std::string out;
    size_t kept = 0;
    EachCharacter(text, [&](std::string_view character, bool) {
        if (++kept >= maxCharacters) return false;
        out += character;
        return true;
    });
    out += ELLIPSIS;
    return out;
}

std::string ChatMarkup::Nickname(std::string_view name) {
    return Escape(Limit(name, MAX_NICKNAME_CHARACTERS));
}

std::string ChatMarkup::Message(const Value& message) {
    return Escape(Limit(MessageText(message), MAX_MESSAGE_CHARACTERS));
}

std::string ChatMarkup::MessageText(const Value& message) {
    if (const std::string* text = message.TryGet<std::string>()) return *text;
    return message.ToString();
}

}  // namespace Parlay
