/*
 * Checks that RichTextLinks finds the link around a character counted in the visible text, not in
 * the markup, and keeps broken tags as text.
 */
#include "platform/ui/rich_text_links.h"

#include <gtest/gtest.h>

#include <string>

TEST(RichTextLinks, FindsTheLinkAroundAVisibleCharacter) {
    const std::string text = "By <link=a><u>Terms</u></link> and <link=\"b\">Policy</link>.<br>x";
    EXPECT_EQ(RichTextLinks::VisibleText(text), "By Terms and Policy.\nx");
    struct Case {
        int index;
        const char* link;
    };
    // Visible indices: Terms is 3 to 7, Policy 13 to 18, the line break 20 and x 21; 22 and -1 lie
    // outside and give no link.
    for (const Case& c :
         {Case{0, ""}, Case{2, ""}, Case{3, "a"}, Case{7, "a"}, Case{8, ""}, Case{13, "b"}, Case{18, "b"},
          Case{19, ""}, Case{20, ""}, Case{21, ""}, Case{22, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(RichTextLinks::LinkAt(text, c.index), c.link);
    }
}

TEST(RichTextLinks, AnUnclosedTagIsShownAsItStands) {
    EXPECT_EQ(RichTextLinks::VisibleText("a < b <u"), "a < b <u");
    EXPECT_EQ(RichTextLinks::LinkAt("</link>x<link=t>", 0), "") << "a stray closing tag closes nothing";
    EXPECT_EQ(RichTextLinks::LinkAt("<link=t>ab", 1), "t") << "a link left open runs to the end";
}
