#pragma once
// Lays text out the way the UI shows it, so code can find where each character went (an image over a
// placeholder, a click on a link).
//
// The font model is fixed-advance: every shown character, a space or a line break included, is
// fontSize * ADVANCE wide; a line is fontSize * lineSpacing high. The characters of a tag take no width and
// sit where the next shown character starts. One entry is reported per character (UTF-8 code point) of the
// text, markup included, so an index into the text is an index into Characters(). Lines run along +x from
// the top-left corner and go down (-y). With a wrap width, a line ends before the first character that
// would cross it: after the line's last ordinary space when it has one (the word moves down whole), else
// at that character (a word longer than a line is cut). A space never starts a break of its own: it stays
// at the end of its line even past the width. Every line holds at least one shown character, so layout
// always finishes. All metrics are in pixels: units * pixelsPerUnit.

#include <string_view>
#include <vector>

#include "platform/core/math_types.h"

struct TextGenerationSettings {
    float fontSize = 14.0f;      // units; not above 0 (or not a number): everything is 0 wide and high
    float lineSpacing = 1.0f;    // of the font size
    float wrapWidth = 0.0f;      // units; not above 0: lines end only at line breaks
    bool richText = true;        // off: tags are characters like any other
    float pixelsPerUnit = 1.0f;  // the canvas scale
};

struct UICharInfo {
    Vector2 cursorPos{0.0f};  // pixels: the character's left edge, the top of its line
    float charWidth = 0.0f;   // pixels; 0 for the characters of a tag
};

struct UILineInfo {
    int startCharIdx = 0;  // the line's first character
    float height = 0.0f;   // pixels
    float topY = 0.0f;     // pixels: 0 for the first line, below 0 for the next
};

class TextGenerator {
public:
    static constexpr float ADVANCE = 0.5f;  // of the font size

    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UICharInfo>& Characters() const { return characters; }
    // Never empty once populated: an empty text still has one (empty) line.
    const std::vector<UILineInfo>& Lines() const { return lines; }
    int CharacterCount() const { return static_cast<int>(characters.size()); }
    // Pixels: the widest line's width and the sum of the lines' heights.
    Vector2 Extents() const { return extents; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The line that holds character `index`; -1 when there is no such character.
    int LineOf(int index) const;
    // The shown character whose cell holds `point` (pixels from the top-left corner, y down negative);
    // -1 when no cell does.
    int CharacterAt(Vector2 point) const;

private:
    // Starts a line at character `start`, moving the characters from there on down to it.
    void BreakLine(int start, float lineHeight);

    std::vector<UICharInfo> characters;
    std::vector<UILineInfo> lines;
    Vector2 extents{0.0f};
    float pixelsPerUnit = 1.0f;
};
