/*
 * Answers questions about the shown characters of marked-up text by running RichTextMarkup's walk
 * and filtering its pieces. The local Walk keeps the open links and passes on characters and line
 * breaks; LinkAt counts them and VisibleText joins them, so both agree on what an index means.
 */
#include "platform/ui/rich_text_links.h"

#include <vector>

#include "platform/ui/rich_text_markup.h"

namespace {
// Walks the shown characters, calling `visible` with each one and the innermost link around it.
template <typename Visit>
void Walk(std::string_view markup, Visit visible) {
    // A stack, so closing an inner link brings the outer one back. The entries are views into the
    // markup.
    std::vector<std::string_view> links;
    RichTextMarkup::Walk(markup, true, [&](const MarkupPiece& piece) {
        switch (piece.kind) {
            case MarkupPiece::Kind::TAG:
                if (piece.tagName == "link") {
                    if (!piece.closing) {
                        // An opening link without a value pushes an empty target, which hides the
                        // outer link until it closes.
                        links.push_back(piece.tagValue);
                    } else if (!links.empty()) {
                        links.pop_back();
                    }
                }
                return true;
            case MarkupPiece::Kind::LINE_BREAK:
                return visible(std::string_view("\n"), links.empty() ? std::string_view() : links.back());
            case MarkupPiece::Kind::CHARACTER:
                return visible(piece.source, links.empty() ? std::string_view() : links.back());
        }
        return true;
    });
}
}  // namespace

std::string RichTextLinks::LinkAt(std::string_view markup, int index) {
    if (index < 0) return {};
    std::string found;
    int at = 0;
    Walk(markup, [&](std::string_view, std::string_view link) {
        // For index 2 the first two characters pass, and the third stores its link and ends the
        // walk.
        if (at++ < index) return true;
        found = link;
        return false;
    });
    return found;
}

std::string RichTextLinks::VisibleText(std::string_view markup) {
    std::string shown;
    Walk(markup, [&](std::string_view character, std::string_view) {
        shown += character;
        return true;
    });
    return shown;
}
