/*
 * Lays text out in one pass over RichTextMarkup's pieces, recording a position for each character
 * and a start for each line. Populate places characters on the last line and calls BreakLine to
 * open another, which may pull an unfinished word down with it. LineOf and CharacterAt then search
 * the stored results, so they describe the text of the latest Populate call.
 */
#include "platform/ui/text_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rich_text_markup.h"

namespace {
// Turns negative, infinite and NaN settings into 0, so they cannot spread into the positions.
float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
}  // namespace

// The characters from start on keep their spacing but slide left so the first lands at x = 0. When
// start equals the character count, nothing moves and the new line begins empty.
void TextGenerator::BreakLine(int start, float lineHeight) {
    const UILineInfo& last = lines.back();
    // Built in full before push_back, which may reallocate the vector and invalidate the reference
    // to the last line.
    const UILineInfo next{.startCharIdx = start, .height = lineHeight, .topY = last.topY - last.height};
    const float shift = start < CharacterCount() ? characters[static_cast<size_t>(start)].cursorPos.x : 0.0f;
    for (size_t i = static_cast<size_t>(start); i < characters.size(); ++i) {
        characters[i].cursorPos = Vector2(characters[i].cursorPos.x - shift, next.topY);
    }
    lines.push_back(next);
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    characters.clear();
    lines.clear();
    pixelsPerUnit = NonNegative(settings.pixelsPerUnit);
    const float fontSize = NonNegative(settings.fontSize) * pixelsPerUnit;
    const float advance = fontSize * ADVANCE;
    const float lineHeight = fontSize * NonNegative(settings.lineSpacing);
    const float wrap = NonNegative(settings.wrapWidth) * pixelsPerUnit;
    lines.push_back(UILineInfo{.startCharIdx = 0, .height = lineHeight, .topY = 0.0f});

    float x = 0.0f;          // where the next character starts on the current line
    int wordStart = -1;      // where the line may break: just after its last ordinary space
    bool lineShows = false;  // the current line holds a shown character
    RichTextMarkup::Walk(text, settings.richText, [&](const MarkupPiece& piece) {
        const bool shown = piece.kind != MarkupPiece::Kind::TAG;
        const bool space = piece.source == " ";
        const int index = CharacterCount();
        // Requiring lineShows stops a wrap width narrower than one cell from leaving an empty line
        // before each character.
        if (shown && !space && piece.kind == MarkupPiece::Kind::CHARACTER && wrap > 0.0f && lineShows &&
            x + advance > wrap) {
            // With cells 5 wide and a wrap width of 20, "ab cde" overflows at d, where x is 20.
            // The break goes to index 3, just after the space; c moves from 15 to 0 and x becomes
            // 5 for d.
            const int start = wordStart > lines.back().startCharIdx ? wordStart : index;
            const float moved = start < index ? characters[static_cast<size_t>(start)].cursorPos.x : x;
            BreakLine(start, lineHeight);
            x -= moved;
            // What moved down may be only a tag's characters, which have no width and do not count
            // as shown.
            lineShows = std::any_of(characters.begin() + start, characters.end(),
                                    [](const UICharInfo& c) { return c.charWidth > 0.0f; });
            wordStart = -1;
        }
        const float top = lines.back().topY;
        // The first character of a shown piece takes the cell; the rest of a piece (a tag's, or "<br>"'s
        // later characters) take none.
        for (size_t at = 0; at < piece.source.size();
             at += RichTextMarkup::CharacterLength(piece.source, at)) {
            const float width = shown && at == 0 ? advance : 0.0f;
            characters.push_back(UICharInfo{.cursorPos = Vector2(x, top), .charWidth = width});
            x += width;
        }
        if (shown) lineShows = true;
        if (space) wordStart = CharacterCount();
        if (piece.kind == MarkupPiece::Kind::LINE_BREAK) {
            // The break character stays on the line it ends, so text ending in a break has an
            // empty last line.
            BreakLine(CharacterCount(), lineHeight);
            x = 0.0f;
            lineShows = false;
            wordStart = -1;
        }
        return true;
    });

    float width = 0.0f;
    // Spaces may run past the wrap width, so this can exceed it.
    for (const UICharInfo& c : characters) width = std::max(width, c.cursorPos.x + c.charWidth);
    // The last line's bottom edge is minus the total height: two lines of 10 end at -20, giving
    // 20.
    extents = Vector2(width, -(lines.back().topY - lines.back().height));
}

int TextGenerator::LineOf(int index) const {
    if (index < 0 || index >= CharacterCount()) return -1;
    int line = 0;
    // Line starts never decrease, so the last one at or before the index is the line that holds
    // it.
    while (line + 1 < static_cast<int>(lines.size()) &&
           lines[static_cast<size_t>(line) + 1].startCharIdx <= index) {
        ++line;
    }
    return line;
}

int TextGenerator::CharacterAt(Vector2 point) const {
    for (size_t line = 0; line < lines.size(); ++line) {
        const UILineInfo& info = lines[line];
        if (!(point.y <= info.topY && point.y > info.topY - info.height)) continue;
        const size_t end =
            line + 1 < lines.size() ? static_cast<size_t>(lines[line + 1].startCharIdx) : characters.size();
        for (size_t i = static_cast<size_t>(info.startCharIdx); i < end; ++i) {
            const UICharInfo& c = characters[i];
            // Tag characters share their x with the next shown character, and the width test keeps
            // them from being hit.
            if (c.charWidth > 0.0f && point.x >= c.cursorPos.x && point.x < c.cursorPos.x + c.charWidth) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    return -1;
}
