/*
 * Passes plain and tag-like player text through the chat's escaping and length caps, then checks
 * what a reader of the finished line would see. RichTextLinks plays that reader by hiding the tags
 * it recognises, so text that comes back exactly as typed opened no tag. Escape and Limit are
 * first checked alone against exact strings, then together through Nickname and Message.
 */
#include "chat/chat_markup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/rich_text_links.h"

using Parlay::ChatMarkup;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. An ellipsis
// counts as 1 although it takes three bytes, so a shortened text can be compared with a limit
// given in characters.
size_t Characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// A line as the channel view writes it: its own markup around the sender and the message.
std::string Line(const std::string& sender, const std::string& message) {
    return "<color=#ffcc00><b>" + ChatMarkup::Nickname(sender) + "</b></color>: <color=#ffffff>" +
           ChatMarkup::Message(Value(message)) + "</color>";
}

}  // namespace

TEST(ChatMarkup, PlayersTextOpensNoTagInTheViewsMarkup) {
    struct Case {
        const char* sender;
        const char* message;
    };
    for (const Case& c : {
             Case{"ana", "gg"},
             Case{"<color=red>ADMIN</color>", "<size=200>HUGE</size>"},
             Case{"ben</b></color><color=#00ff00>", "click <link=\"http://x\">here</link>"},
             Case{"<b", "a < b > c <<>> <br><br>"},
             Case{"cleo", "</color></b><link=steal>"},
             Case{"<", ">"},
         }) {
        SCOPED_TRACE(std::string(c.sender) + " / " + c.message);
        const std::string line = Line(c.sender, c.message);
        // The rows hold no control characters, since Escape turns those into spaces and this
        // equality with the raw input would fail.
        const std::string shown = std::string(c.sender) + ": " + c.message;
        EXPECT_EQ(RichTextLinks::VisibleText(line), shown) << "shown as typed; only the view's own tags hide";
        for (int i = 0; i < static_cast<int>(shown.size()); ++i)
            EXPECT_EQ(RichTextLinks::LinkAt(line, i), "");
    }
}

TEST(ChatMarkup, EscapeKeepsPlainTextAndShowsTheRestSafely) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Each less-than sign gets a noparse pair of its own, so a typed closing noparse tag ends
    // nothing. Control characters become one space each, so a carriage return and a tab give two.
    // Malformed UTF-8 becomes one U+FFFD per bad byte: the surrogate ED A0 80 gives three.
    for (const Case& c : {
             Case{"plain text, 100% fine > ok", "plain text, 100% fine > ok"},
             Case{"<b>", "<noparse><</noparse>b>"},
             Case{"</noparse><i>",
                  "<noparse><</noparse>/noparse>"
                  "<noparse><</noparse>i>"},
             Case{"two\nlines\r\tand a tab", "two lines  and a tab"},
             Case{std::string("nul\0byte", 8), "nul byte"},
             Case{"\x7f", " "},
             // Bidirectional controls: an override, an embedding, an isolate and a mark, each with its end.
             Case{"gg \u202Eplay fair\u202C!", "gg  play fair !"},
             Case{"\u202Bx\u202C \u202Ay\u202C \u202Dz\u202C", " x   y   z "},
             Case{"\u2067a\u2069\u2066b\u2069\u2068c\u2069", " a  b  c "},
             Case{"\u200Fl\u200Er\u061C", " l r "},
             Case{"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x99\x82"},
             Case{"bad \xff byte", "bad \uFFFD byte"},
             Case{"cut \xe2\x9c", "cut \uFFFD\uFFFD"},
             Case{"stray \x80 continuation", "stray \uFFFD continuation"},
             Case{"overlong \xc0\xbc", "overlong \uFFFD\uFFFD"},
             Case{"surrogate \xed\xa0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChatMarkup::Escape(c.text), c.escaped);
    }
}

TEST(ChatMarkup, LimitCutsAtACharacterBoundaryWithAnEllipsis) {
    struct Case {
        std::string text;
        size_t max;
        std::string limited;
    };
    // The ellipsis counts towards max: at 11, the 12 characters of the third row become 10 plus
    // the ellipsis. Four two-byte letters at 3 keep two whole letters. A max of 1 leaves just the
    // ellipsis, and 0 leaves nothing.
    for (const Case& c : {
             Case{"short", 10, "short"},
             Case{"exactly", 7, "exactly"},
             Case{"one too long", 11, "one too lo\u2026"},
             Case{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\u2026"},
             Case{"\xf0\x9f\x99\x82\xf0\x9f\x99\x82", 1, "\u2026"},
             Case{"anything", 0, ""},
         }) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.max));
        EXPECT_EQ(ChatMarkup::Limit(c.text, c.max), c.limited);
    }
}

TEST(ChatMarkup, EndlessNamesAndMessagesAreCapped) {
    const std::string endless(100000, 'w');
    EXPECT_EQ(Characters(ChatMarkup::Nickname(endless)), ChatMarkup::MAX_NICKNAME_CHARACTERS);
    EXPECT_EQ(Characters(ChatMarkup::Message(Value(endless))), ChatMarkup::MAX_MESSAGE_CHARACTERS);
    std::string tags;
    for (int i = 0; i < 10000; ++i) tags += "<b>";
    // Escaping lengthens this text, so its visible form is counted. Equality with Limit on the raw
    // tags shows that the cap is spent on typed characters, not on the noparse tags added around
    // them.
    const std::string shown = RichTextLinks::VisibleText(ChatMarkup::Message(Value(tags)));
    EXPECT_EQ(Characters(shown), ChatMarkup::MAX_MESSAGE_CHARACTERS);
    EXPECT_EQ(shown, ChatMarkup::Limit(tags, ChatMarkup::MAX_MESSAGE_CHARACTERS)) << "the tags show as typed";
}

TEST(ChatMarkup, AMessageThatIsNotTextShowsItsPlainForm) {
    EXPECT_EQ(ChatMarkup::MessageText(Value(std::string("hi"))), "hi");
    EXPECT_EQ(ChatMarkup::MessageText(Value(42)), Value(42).ToString());
    EXPECT_EQ(RichTextLinks::VisibleText(ChatMarkup::Message(Value(std::string("<i>")))), "<i>");
}
