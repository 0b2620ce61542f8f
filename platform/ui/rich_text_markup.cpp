/*
 * Splits markup into characters, line breaks and tags in a single forward pass. Walk asks ReadTag
 * at each '<' and falls back to one UTF-8 character when no tag is found, so malformed markup
 * comes out as text. The only state carried between pieces is whether a noparse section is open.
 * Escape produces text that relies on exactly that state.
 */
#include "platform/ui/rich_text_markup.h"

#include <array>

#include "platform/core/utf8.h"

namespace {
constexpr std::string_view NOPARSE_CLOSE = "</noparse>";
constexpr std::array<std::string_view, 9> KNOWN_TAGS = {"b",    "i",    "u",  "s",      "color",
                                                        "size", "link", "br", "noparse"};

bool IsKnown(std::string_view name) {
    for (std::string_view known : KNOWN_TAGS) {
        if (name == known) return true;
    }
    return false;
}

// Reads the tag whose '<' is at `at`; false when no complete known tag starts there.
bool ReadTag(std::string_view markup, size_t at, MarkupPiece& read) {
    // Stopping at either bracket means a second '<' before the '>' disqualifies the first, which
    // is then shown as a character while the second gets its own chance to open a tag.
    const size_t close = markup.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || markup[close] != '>') return false;
    std::string_view body = markup.substr(at + 1, close - at - 1);
    MarkupPiece piece;
    piece.kind = MarkupPiece::Kind::TAG;
    piece.source = markup.substr(at, close - at + 1);
    if (body.starts_with('/')) {
        piece.closing = true;
        body.remove_prefix(1);
    }
    const size_t equals = body.find('=');
    piece.tagName = body.substr(0, equals);
    if (equals != std::string_view::npos) {
        // A closing tag takes no value, so one with '=' is ordinary text.
        if (piece.closing) return false;
        std::string_view value = body.substr(equals + 1);
        // The size test keeps a single quote character from serving as both the opening and the
        // closing quote.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        piece.tagValue = value;
    }
    if (!IsKnown(piece.tagName)) return false;
    // Only the opening form breaks the line; the closing form stays a tag and shows nothing.
    if (piece.tagName == "br" && !piece.closing) piece.kind = MarkupPiece::Kind::LINE_BREAK;
    // The output is written only on success, as Walk takes an empty source to mean that no tag was
    // read.
    read = piece;
    return true;
}
}  // namespace

size_t RichTextMarkup::CharacterLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const size_t length = Utf8SequenceLength(text, at);
    // Falling back to 1 on an invalid byte keeps the loops that add this length moving forward.
    return length == 0 ? 1 : length;
}

int RichTextMarkup::CharacterCount(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
    return count;
}

void RichTextMarkup::Walk(std::string_view markup, bool richText,
                          const std::function<bool(const MarkupPiece&)>& visit) {
    bool noparse = false;
    size_t at = 0;
    while (at < markup.size()) {
        MarkupPiece piece;
        if (richText && markup[at] == '<') {
            if (noparse) {
                // Inside noparse only this exact spelling ends the section; any other '<' drops
                // through to the character case below.
                if (markup.substr(at).starts_with(NOPARSE_CLOSE)) {
                    ReadTag(markup, at, piece);
                    noparse = false;
                }
            } else if (ReadTag(markup, at, piece) && piece.tagName == "noparse") {
                noparse = !piece.closing;
            }
        }
        if (piece.source.empty()) {
            piece.source = markup.substr(at, CharacterLength(markup, at));
            piece.kind = piece.source == "\n" ? MarkupPiece::Kind::LINE_BREAK : MarkupPiece::Kind::CHARACTER;
        }
        // Every piece holds at least one byte, so the walk always moves on.
        at += piece.source.size();
        if (!visit(piece)) return;
    }
}

// The text a<b becomes a, an opening noparse, the '<', a closing noparse, then b. Walk sees two
// '<' in a row there, finds that the first does not start the closing tag, and shows it.
std::string RichTextMarkup::Escape(std::string_view plain) {
    std::string escaped;
    escaped.reserve(plain.size());
    for (char c : plain) {
        if (c == '<') {
            // A lone '<' between noparse tags: even "</noparse>" in the text loses its '<' to this island.
            escaped += "<noparse><</noparse>";
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}
