/*
 * Checks how rich text markup splits into characters, line breaks and tags, and that escaping and
 * character counts agree with that split. Pieces turns a walk into one string of tokens for
 * comparison. Escaped text is read back through RichTextLinks, whose visible text must equal the
 * plain input.
 */
#include "platform/ui/rich_text_markup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/rich_text_links.h"

namespace {
// One token a piece: "c:x" a character, "n:<br>" a line break, "t:color=red" or "t:/b" a tag.
std::string Pieces(std::string_view markup, bool richText = true) {
    std::string out;
    RichTextMarkup::Walk(markup, richText, [&](const MarkupPiece& piece) {
        if (!out.empty()) out += ' ';
        switch (piece.kind) {
            case MarkupPiece::Kind::CHARACTER:
                out += "c:" + std::string(piece.source);
                break;
            case MarkupPiece::Kind::LINE_BREAK:
                // A raw newline and a br tag both arrive as LINE_BREAK; only the source tells them
                // apart.
                out += piece.source == "\n" ? std::string("n:\\n") : "n:" + std::string(piece.source);
                break;
            case MarkupPiece::Kind::TAG:
                out += std::string("t:") + (piece.closing ? "/" : "") + std::string(piece.tagName);
                if (!piece.tagValue.empty()) out += "=" + std::string(piece.tagValue);
                break;
        }
        return true;
    });
    return out;
}
}  // namespace

TEST(RichTextMarkup, ReadsKnownTagsAndShowsEverythingElse) {
    struct Case {
        const char* markup;
        bool richText;
        const char* pieces;
    };
    // A tag that is unknown, unclosed or malformed comes out character by character, and a second
    // opening bracket ends the attempt at the first. Within noparse, the b tag is plain text until
    // the closing noparse. Bytes that form no whole UTF-8 sequence count singly, so the a after a
    // cut sequence survives. Literals are split before that a because a hex escape would swallow
    // it as a digit.
    for (const Case& c : {
             Case{"a<b>c</b>", true, "c:a t:b c:c t:/b"},
             Case{"<color=#FF0000FF>x</color>", true, "t:color=#FF0000FF c:x t:/color"},
             Case{"<link=\"t\">x", true, "t:link=t c:x"},
             Case{"<3 u>", true, "c:< c:3 c:  c:u c:>"},
             Case{"<bb>", true, "c:< c:b c:b c:>"},
             Case{"<b <i>", true, "c:< c:b c:  t:i"},
             Case{"</color=red>", true, "c:< c:/ c:c c:o c:l c:o c:r c:= c:r c:e c:d c:>"},
             Case{"a<br>b\nc", true, "c:a n:<br> c:b n:\\n c:c"},
             Case{"<b", true, "c:< c:b"},
             Case{"<noparse><b></noparse>", true, "t:noparse c:< c:b c:> t:/noparse"},
             Case{"<noparse><</noparse><b>", true, "t:noparse c:< t:/noparse t:b"},
             Case{"<b>\n", false, "c:< c:b c:> n:\\n"},
             Case{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
                  "c:\xC3\xA9 c:\xE2\x82\xAC c:\xF0\x9F\x98\x80"},
             Case{"\xFF"
                  "a\xC3",
                  true, "c:\xFF c:a c:\xC3"},
             Case{"\xE2\x82"
                  "a",
                  true, "c:\xE2 c:\x82 c:a"},
         }) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(Pieces(c.markup, c.richText), c.pieces);
    }
}

TEST(RichTextMarkup, EscapedTextShowsAsWrittenAndOpensNoTag) {
    // The sample with its own closing noparse tag would break out of a simple noparse wrapper. No
    // sample holds a raw newline: Walk reports one as LINE_BREAK even with rich text off, and the
    // check below admits only characters and noparse tags.
    for (const char* plain : {"plain", "", "<", "<b>bold</b>", "</noparse><color=red>x</color>", "<noparse>",
                              "a<<b>>", "<br>", "<link=evil>click</link>", "<size=999>", "\xC3\xA9<i>\xFF"}) {
        SCOPED_TRACE(plain);
        const std::string escaped = RichTextMarkup::Escape(plain);
        EXPECT_EQ(RichTextLinks::VisibleText(escaped), plain);
        RichTextMarkup::Walk(escaped, true, [&](const MarkupPiece& piece) {
            EXPECT_TRUE(piece.kind == MarkupPiece::Kind::CHARACTER || piece.tagName == "noparse")
                << piece.source;
            return true;
        });
        // Inside other markup, the escaped text cannot close or reopen what surrounds it.
        EXPECT_EQ(RichTextLinks::LinkAt("<link=ok>" + escaped + "</link>", 0),
                  std::string(plain).empty() ? "" : "ok");
    }
}

TEST(RichTextMarkup, CountsCharactersWithoutSplittingOrOverrunning) {
    struct Case {
        const char* text;
        int count;
    };
    // A sequence cut short, an overlong one and stray continuation bytes count one for each byte:
    // the first three bytes of a four-byte character give 3.
    for (const Case& c : {Case{"", 0}, Case{"abc", 3}, Case{"\xC2\xA0", 1}, Case{"\xF0\x9F\x98\x80x", 2},
                          Case{"\xF0\x9F\x98", 3}, Case{"\xC0\x80", 2}, Case{"\x80\x80", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichTextMarkup::CharacterCount(c.text), c.count);
    }
    // A loop that advances by this length must test for the end itself, as 0 gets it no further.
    EXPECT_EQ(RichTextMarkup::CharacterLength("ab", 2), 0u) << "at the end";
}
