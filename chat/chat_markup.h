#pragma once
// Makes other players' text (nicknames, messages) safe to place inside the chat view's own markup, the one
// way every view of the chat does it. Tags are neutralised by the UI's own rich-text escape, so a player's
// text shows exactly as typed, '<' included, and opens no colour, size, link or line-break tag; control
// characters (line breaks and tabs included) and the characters that reorder text around them (bidirectional
// marks, embeddings, overrides and isolates) are shown as spaces, so a name stays on one line and reads in
// the order it was typed; bytes that
// are not UTF-8 are shown as U+FFFD, so a layout that decodes characters always advances. Limit caps the
// length in characters, so an endless name or message cannot flood a line or the layout.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/ui/untrusted_text.h"

namespace Parlay {

class ChatMarkup {
public:
    static constexpr size_t MAX_NICKNAME_CHARACTERS = 32;
    static constexpr size_t MAX_MESSAGE_CHARACTERS = 500;

    // What an unreadable byte becomes, and what ends text cut by Limit (the shared rules of untrusted text).
    static constexpr std::string_view REPLACEMENT_CHARACTER = UntrustedText::REPLACEMENT_CHARACTER;
    static constexpr std::string_view ELLIPSIS = UntrustedText::ELLIPSIS;

    // Text placed in markup shows as `text` does, with control characters as spaces and unreadable bytes as
    // REPLACEMENT_CHARACTER; it opens, closes or breaks no tag.
    static std::string Escape(std::string_view text);
    // At most `maxCharacters` characters (code points): longer text is cut at a character boundary and
    // ends with the ellipsis, which counts as one of them.
    static std::string Limit(std::string_view text, size_t maxCharacters);
    // A nickname or a message, escaped and capped for the view.
    static std::string Nickname(std::string_view name);
    static std::string Message(const Value& message);
    // The text of a message value: a string as it is, any other value as its plain text form.
    static std::string MessageText(const Value& message);
};

}  // namespace Parlay
