#pragma once
// Text from other players made safe to show: placed in rich-text markup it shows exactly as typed, '<'
// included, and opens no tag; control characters (line breaks and tabs included) and the characters that
// reorder text around them (bidirectional marks, embeddings, overrides and isolates) show as spaces, so a
// line stays one line and reads in the order it was typed; bytes that are not UTF-8 show as U+FFFD, so a
// layout that decodes characters always advances.

#include <cstddef>
#include <string>
#include <string_view>

namespace UntrustedText {

// What an unreadable byte becomes.
inline constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";
// Ends text cut by Limit.
inline constexpr std::string_view ELLIPSIS = "\u2026";

// `text` with control characters as spaces and unreadable bytes as REPLACEMENT_CHARACTER: what a line
// shows of it, before any markup.
std::string Sanitize(std::string_view text);
// Sanitize, then the tags neutralised by the markup's own escape.
std::string Escape(std::string_view text);
// At most `maxCharacters` characters (code points): longer text is cut at a character boundary and ends
// with the ellipsis, which counts as one of them.
std::string Limit(std::string_view text, size_t maxCharacters);

// Calls `visit(character, unreadable)` with each character of `text` (a well-formed sequence, or one
// unreadable byte); every step moves on by at least one byte. `visit` returns false to stop.
template <typename Visit>
void EachCharacter(std::string_view text, Visit visit);

}  // namespace UntrustedText

#include "platform/core/utf8.h"

template <typename Visit>
void UntrustedText::EachCharacter(std::string_view text, Visit visit) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (!visit(text.substr(at, length == 0 ? 1 : length), length == 0)) return;
        at += length == 0 ? 1 : length;
    }
}
