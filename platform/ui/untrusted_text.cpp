#include "platform/ui/untrusted_text.h"

#include "platform/ui/rich_text_markup.h"

namespace {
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

std::string UntrustedText::Sanitize(std::string_view text) {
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
    return shown;
}

std::string UntrustedText::Escape(std::string_view text) {
    // The tags last, by the markup's own rule, so what the player typed is what the view shows.
    return RichTextMarkup::Escape(Sanitize(text));
}

std::string UntrustedText::Limit(std::string_view text, size_t maxCharacters) {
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
