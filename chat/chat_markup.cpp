#include "chat/chat_markup.h"

#include "platform/core/utf8.h"
#include "platform/ui/rich_text_markup.h"

namespace Parlay {

namespace {

// Calls `visit` with each character of `text` (a well-formed sequence, or one unreadable byte with
// length 0); every step moves on by at least one byte.
template <typename Visit>
void EachCharacter(std::string_view text, Visit visit) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (!visit(text.substr(at, length == 0 ? 1 : length), length == 0)) return;
        at += length == 0 ? 1 : length;
    }
}

// The characters that reorder the text around them (marks, embeddings, overrides, isolates): in a peer's
// text they could make a line read differently from what was sent, or run into the next one.
bool IsBidiControl(std::string_view character) {
    static constexpr std::string_view CONTROLS[] = {"\u061C", "\u200E", "\u200F", "\u202A",
                                                    "\u202B", "\u202C", "\u202D", "\u202E",
                                                    "\u2066", "\u2067", "\u2068", "\u2069"};
    for (std::string_view control : CONTROLS)
        if (character == control) return true;
    return false;
}

}  // namespace

std::string ChatMarkup::Escape(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    EachCharacter(text, [&](std::string_view character, bool unreadable) {
        const unsigned char first = static_cast<unsigned char>(character[0]);
        if (unreadable)
            shown += REPLACEMENT_CHARACTER;
        else if (first < 0x20 || first == 0x7F || IsBidiControl(character))
            shown += ' ';
        else
            shown += character;
        return true;
    });
    // The tags last, by the markup's own rule, so what the player typed is what the view shows.
    return RichTextMarkup::Escape(shown);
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
