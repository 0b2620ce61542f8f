#pragma once
// The UI's rich-text markup, read one way by everything that lays it out or looks into it.
//
// A tag is "<name>", "<name=value>" or "</name>" for a known name: b, i, u, s, color, size, link, br and
// noparse. Anything else, including a '<' that opens no complete known tag, is shown as it stands. Between
// "<noparse>" and "</noparse>" nothing is a tag, which is how Escape() keeps untrusted text inert. "<br>"
// and '\n' are line breaks. Text is UTF-8; a byte that starts no valid sequence is one character of its own,
// so no reader steps past the end or splits a character.

#include <functional>
#include <string>
#include <string_view>

struct MarkupPiece {
    enum class Kind { CHARACTER, LINE_BREAK, TAG };
    Kind kind = Kind::CHARACTER;
    std::string_view source;    // the piece's bytes in the markup: one character, or the whole tag
    std::string_view tagName;   // tags and "<br>": the name without '/' ("link")
    std::string_view tagValue;  // after '=', without surrounding quotes
    bool closing = false;       // "</name>"
};

class RichTextMarkup {
public:
    // Calls `visit` with each piece in order until it returns false. With richText off nothing is a tag.
    static void Walk(std::string_view markup, bool richText,
                     const std::function<bool(const MarkupPiece&)>& visit);
    // Plain text made safe inside markup: it shows exactly as written and opens, closes or breaks no tag.
    // Only tags are touched; a line break or an unreadable byte in the text stays one (callers that show
    // untrusted text clean those first and then come here).
    static std::string Escape(std::string_view plain);
    // The byte length of the UTF-8 character at `at` (1 for a byte that starts no valid sequence; 0 at the
    // end).
    static size_t CharacterLength(std::string_view text, size_t at);
    // The number of characters, as CharacterLength steps through the text.
    static int CharacterCount(std::string_view text);
};
