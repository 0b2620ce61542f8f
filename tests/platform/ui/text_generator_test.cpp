/*
 * Lays out text in cells of equal width and checks the positions, line breaks, extents and hit
 * tests that TextGenerator reports. A test fills a layout with Populate and then reads characters,
 * lines and hits from it; a further Populate replaces the result. Indices count characters of the
 * markup as written, tags included, and not bytes. Font size and wrap width are in units while
 * results are in pixels, and y falls from 0 at the top of the first line.
 */
#include "platform/ui/text_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// Font size 10: cells 5 units wide, lines 10 high.
TextGenerationSettings Cells(float cellsPerLine, float pixelsPerUnit = 1.0f) {
    // A wrap width of 0 turns wrapping off, which callers use through Cells(0).
    return TextGenerationSettings{
        .fontSize = 10.0f, .wrapWidth = cellsPerLine * 5.0f, .pixelsPerUnit = pixelsPerUnit};
}

std::vector<int> LineStarts(const TextGenerator& layout) {
    std::vector<int> starts;
    for (const UILineInfo& line : layout.Lines()) starts.push_back(line.startCharIdx);
    return starts;
}
}  // namespace

TEST(TextGenerator, ReportsEveryCharacterWithTagsTakingNoWidth) {
    TextGenerator layout;
    layout.Populate("ab<b>c</b>", Cells(0, 2.0f));  // 10 pixels a cell
    struct Case {
        int index;
        float x, width;
    };
    ASSERT_EQ(layout.CharacterCount(), 10);
    // A tag's characters stand where the next shown one would go: indices 2 to 4 at 20, and the
    // closing tag's 6 to 9 at 30.
    for (const Case& c : {Case{0, 0, 10}, Case{1, 10, 10}, Case{2, 20, 0}, Case{4, 20, 0}, Case{5, 20, 10},
                          Case{6, 30, 0}, Case{9, 30, 0}}) {
        SCOPED_TRACE(c.index);
        const UICharInfo& info = layout.Characters()[static_cast<size_t>(c.index)];
        EXPECT_EQ(info.cursorPos, Vector2(c.x, 0.0f));
        EXPECT_EQ(info.charWidth, c.width);
    }
    // Three shown cells of 10 pixels across, and one line of 10 units at 2 pixels a unit.
    EXPECT_EQ(layout.Extents(), Vector2(30.0f, 20.0f));
    EXPECT_EQ(layout.PixelsPerUnit(), 2.0f);

    layout.Populate("ab<b>c</b>", TextGenerationSettings{.fontSize = 10.0f, .richText = false});
    EXPECT_EQ(layout.Characters()[2].charWidth, 5.0f) << "without rich text a tag is shown";
    EXPECT_EQ(layout.Extents(), Vector2(50.0f, 10.0f));
}

TEST(TextGenerator, WrapsBetweenWordsAndCutsWordsLongerThanALine) {
    struct Case {
        const char* text;
        float cells;
        std::vector<int> starts;
    };
    // With "ab cdefgh" at 4 cells, the word does not fit after "ab " and starts the second line at
    // index 3; four cells later it is cut at 7. Where a word does fit within a line, it moves down
    // whole, as in "hello world" at 6.
    for (const Case& c : {
             Case{"hello world", 6, {0, 6}},
             Case{"hello world", 11, {0}},
             Case{"abcdefghij", 3, {0, 3, 6, 9}},
             Case{"abc def", 3, {0, 4}},       // the space stays at the end of its line
             Case{"ab cdefgh", 4, {0, 3, 7}},  // the word moves down, then is cut
             Case{"ab <b>cd</b>", 4, {0, 3}},  // the tag moves down with its word
             Case{"a\nb<br>c", 0, {0, 2, 7}},  // breaks; no width
             Case{"ab\n", 0, {0, 3}},          // a break at the end opens an empty line
             Case{"ab\xC2\xA0"
                  "cd",
                  3,
                  {0, 3}},                                 // a no-break space holds its words together
             Case{"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {0, 2}},  // characters, not bytes
             Case{"", 3, {0}},
         }) {
        SCOPED_TRACE(c.text);
        TextGenerator layout;
        layout.Populate(c.text, Cells(c.cells));
        EXPECT_EQ(LineStarts(layout), c.starts);
        for (size_t line = 0; line < layout.Lines().size(); ++line) {
            const UILineInfo& info = layout.Lines()[line];
            EXPECT_EQ(info.topY, -10.0f * static_cast<float>(line));
            EXPECT_EQ(info.height, 10.0f);
            // Empty text, or a break at the end, leaves a last line that starts at the count,
            // where there is no character to look up.
            if (info.startCharIdx < layout.CharacterCount()) {
                EXPECT_EQ(layout.Characters()[static_cast<size_t>(info.startCharIdx)].cursorPos,
                          Vector2(0.0f, info.topY))
                    << "each line starts at its left edge";
            }
        }
        for (int i = 0; i < layout.CharacterCount(); ++i) {
            const UICharInfo& info = layout.Characters()[static_cast<size_t>(i)];
            EXPECT_EQ(info.cursorPos.y, layout.Lines()[static_cast<size_t>(layout.LineOf(i))].topY) << i;
        }
    }
}

TEST(TextGenerator, FinishesOnTextNoLineCanHold) {
    const std::string word(5000, 'w');
    struct Case {
        const char* what;
        TextGenerationSettings settings;
        size_t lines;
    };
    // A line takes at least one character even when none fits, which keeps the layout moving:
    // width 0.1 gives 5000 lines. A width that is not a number means no wrapping, and a font size
    // of 0 or not a number leaves one line.
    for (const Case& c : {
             Case{"narrower than a cell", TextGenerationSettings{.fontSize = 10.0f, .wrapWidth = 0.1f}, 5000},
             Case{"two cells", Cells(2), 2500},
             Case{"width not a number", TextGenerationSettings{.fontSize = 10.0f, .wrapWidth = std::nanf("")},
                  1},
             Case{"font size 0", TextGenerationSettings{.fontSize = 0.0f, .wrapWidth = 10.0f}, 1},
             Case{"font size not a number", TextGenerationSettings{.fontSize = std::nanf("")}, 1},
         }) {
        SCOPED_TRACE(c.what);
        TextGenerator layout;
        layout.Populate(word, c.settings);
        EXPECT_EQ(layout.Lines().size(), c.lines);
        EXPECT_EQ(layout.CharacterCount(), 5000);
        EXPECT_TRUE(std::isfinite(layout.Extents().x) && std::isfinite(layout.Extents().y));
    }
}

TEST(TextGenerator, FindsTheShownCharacterUnderAPoint) {
    TextGenerator layout;
    layout.Populate("ab <b>cd</b>",
                    TextGenerationSettings{
                        .fontSize = 10.0f, .lineSpacing = 1.5f, .wrapWidth = 20.0f, .pixelsPerUnit = 2.0f});
    // Cells 10 pixels wide, lines 30 high: "ab " and "<b>cd</b>".
    EXPECT_EQ(layout.Extents(), Vector2(30.0f, 60.0f));
    for (int i = 0; i < layout.CharacterCount(); ++i) {
        const UICharInfo& c = layout.Characters()[static_cast<size_t>(i)];
        const UILineInfo& line = layout.Lines()[static_cast<size_t>(layout.LineOf(i))];
        const Vector2 middle(c.cursorPos.x + 0.5f * c.charWidth, line.topY - 0.5f * line.height);
        if (c.charWidth > 0.0f) {
            EXPECT_EQ(layout.CharacterAt(middle), i);
        } else {
            // The middle of a character without width is its left edge, so the opening tag's point
            // hits the c at 6 and the closing tag's point hits nothing.
            EXPECT_NE(layout.CharacterAt(middle), i) << "a tag's character is never hit";
        }
    }
    struct Case {
        float x, y;
        int index;
    };
    // A cell holds its left and top edges but not its right and bottom ones: y -30 already belongs
    // to the second line, and x 20 there is past the d. Points above, below or left of the text,
    // or not a number, give -1.
    for (const Case& c :
         {Case{0, 0, 0}, Case{29, -29, 2}, Case{0, -30, 6}, Case{19, -59, 7}, Case{20, -40, -1},
          Case{-1, -5, -1}, Case{5, 1, -1}, Case{5, -60, -1}, Case{std::nanf(""), -5, -1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(layout.CharacterAt(Vector2(c.x, c.y)), c.index);
    }
    EXPECT_EQ(layout.LineOf(-1), -1);
    // The count is one past the last character, so it is out of range just like -1.
    EXPECT_EQ(layout.LineOf(layout.CharacterCount()), -1);
}
