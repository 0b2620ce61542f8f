/*
 * Checks how a chat line is composed as rich text and how emoticon images are laid over the
 * placeholders in it. The work is tested in stages: ComposeLine turns the names, colours and tags
 * into markup with a list of placeholders, Place turns a placeholder and a text layout into a
 * position and size, and the fixture then runs both through a live component with SetData and a
 * frame step. The fixture tests take Place as their measure, so its fixed numbers are checked
 * first. Placeholder indices count characters of the markup, tags included, and not bytes.
 */
#include "chat/chat_channel_message_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chat/chat_markup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_links.h"
#include "platform/ui/rich_text_markup.h"
#include "platform/ui/widgets.h"
#include "tests/platform/engine/engine_fixture.h"

using Parlay::ChatChannelMessageUI;
using Parlay::ChatMarkup;
using Emoticon = ChatChannelMessageUI::Emoticon;

namespace {
// The no-break space is one character but two bytes in UTF-8, which is why the tests step through
// the text by characters.
const std::string NBSP = "\xC2\xA0";
// Relies on the default Color being opaque white; the expected lines spell it as FFFFFFFF.
const Color WHITE;

// The character (UTF-8) at `index` of `text`.
std::string CharacterAt(const std::string& text, int index) {
    // Moves on by the byte length of each character, since an emoticon's Index counts characters.
    // For "é" and a placeholder, index 1 starts at byte 2.
    size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) at += RichTextMarkup::CharacterLength(text, at);
    return text.substr(at, RichTextMarkup::CharacterLength(text, at));
}

// The tags of `markup` other than the escapes' noparse, as "name" or "/name".
std::vector<std::string> Tags(const std::string& markup) {
    std::vector<std::string> tags;
    // Leaving out the noparse tags of the escapes makes the result the same whatever the user
    // typed, so it can be compared with the fixed tags of a line.
    RichTextMarkup::Walk(markup, true, [&](const MarkupPiece& piece) {
        if (piece.kind == MarkupPiece::Kind::TAG && piece.tagName != "noparse") {
            tags.push_back((piece.closing ? "/" : "") + std::string(piece.tagName));
        }
        return true;
    });
    return tags;
}
}  // namespace

TEST(ChatChannelMessageUI, ColoursTheSenderAndTheMessageAndLeavesARepeatedSenderOut) {
    struct Case {
        const char* what;
        Color sender, message;
        bool hideSender;
        const char* format;
        const char* line;
    };
    // Channels are clamped to 0 to 1, with NaN taken as 0, then scaled by 255 and cut, not
    // rounded: 0.5 gives 127.5 and so 7F, 0.25 gives 63.75 and so 3F, and 0.999 gives 254.7 and so
    // FE. A hidden sender takes the format with it, so no ": " is left in front of the message.
    for (const Case& c : {
             Case{"white", WHITE, WHITE, false, "{0}: {1}",
                  "<color=#FFFFFFFF><b>ana</b></color>: <color=#FFFFFFFF>hi</color>"},
             Case{"own colours", Color{1, 0, 0, 1}, Color{0.5f, 0.25f, 1, 0.999f}, false, "{0}: {1}",
                  "<color=#FF0000FF><b>ana</b></color>: <color=#7F3FFFFE>hi</color>"},
             Case{"out of range", Color{2, -1, std::nanf(""), 1}, WHITE, false, "{0}: {1}",
                  "<color=#FF0000FF><b>ana</b></color>: <color=#FFFFFFFF>hi</color>"},
             Case{"same sender", Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, true, "{0}: {1}",
                  "<color=#0000FFFF>hi</color>"},
             Case{"own format", WHITE, WHITE, false, "[{0}] {1}",
                  "[<color=#FFFFFFFF><b>ana</b></color>] <color=#FFFFFFFF>hi</color>"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            ChatChannelMessageUI::ComposeLine("ana", "hi", c.hideSender, c.sender, c.message, c.format, {})
                .text,
            c.line);
    }
}

TEST(ChatChannelMessageUI, MarkupInANameOrAMessageShowsAsTypedAndAddsNoTag) {
    const std::vector<Emoticon> table = {{.Tag = "<3", .Sprite = "heart", .CharWidth = 1}};
    struct Case {
        const char* sender;
        const char* message;
    };
    // The typed text tries to open tags, to close the tags that the line itself adds, and to close
    // the noparse of the escape. The last would let the rest of the text count as markup if it
    // were not escaped too.
    for (const Case& c : {
             Case{"<color=#FF0000FF>admin</color>", "<size=300>big</size>"},
             Case{"</b></color><link=x>", "</color><link=evil>click</link>"},
             Case{"</noparse><b>", "<noparse></noparse><i>"},
             Case{"ana", "<br><br><br>"},
         }) {
        SCOPED_TRACE(c.message);
        const auto line =
            ChatChannelMessageUI::ComposeLine(c.sender, c.message, false, WHITE, WHITE, "{0}: {1}", table);
        // Exactly the tags that ComposeLine adds: colour and bold around the sender, colour around
        // the message. One more or one fewer means that typed text was read as markup.
        EXPECT_EQ(Tags(line.text),
                  (std::vector<std::string>{"color", "b", "/b", "/color", "color", "/color"}));
        // Escaping may not lose or change a character: what is shown is what was typed.
        EXPECT_EQ(RichTextLinks::VisibleText(line.text), std::string(c.sender) + ": " + c.message);
        // The second case types link tags in both the name and the message, and neither may become
        // a link.
        EXPECT_EQ(RichTextLinks::LinkAt(line.text, 2), "");
    }
    // Emoticons are found in the message only, and a tag that looks like markup still matches there.
    const auto line =
        ChatChannelMessageUI::ComposeLine("<3", "I <3 you", false, WHITE, WHITE, "{0}: {1}", table);
    // The test stops here on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(line.emoticons.size(), 1u);
    EXPECT_EQ(CharacterAt(line.text, line.emoticons[0].Index), NBSP);
    EXPECT_EQ(RichTextLinks::VisibleText(line.text), "<3: I " + NBSP + " you");
}

TEST(ChatChannelMessageUI, ReplacesTagsByPlaceholdersThatAreNotSearchedAgain) {
    const Emoticon smile{.Tag = ":)", .Sprite = "smile", .CharWidth = 1};
    const Emoticon grin{.Tag = ":))", .Sprite = "grin", .CharWidth = 2};
    const Emoticon laugh{.Tag = ":D", .Sprite = "laugh", .CharWidth = 3};
    const Emoticon space{.Tag = " ", .Sprite = "gap", .CharWidth = 1};
    const Emoticon untagged{.Tag = "", .Sprite = "none", .CharWidth = 1};
    const Emoticon tongueLower{.Tag = ":p", .Sprite = "lower", .CharWidth = 1};
    const Emoticon tongueUpper{.Tag = ":P", .Sprite = "upper", .CharWidth = 1};
    // A tag is replaced by as many characters as its CharWidth. The first and last are no-break
    // spaces and those between are plain spaces, so width 1 gives one no-break space and width 3
    // gives a plain space between two.
    struct Case {
        const char* what;
        std::vector<Emoticon> table;
        std::string text;
        std::string parsed;
        std::vector<std::pair<int, std::string>> placed;  // index, sprite
    };
    // The earliest match wins, then the longest, then the first in the table. In ":):))" the smile
    // matches at 0 and becomes one character, and the search goes on behind it, where ":))" beats
    // ":)" and the grin lands at index 1. The "é" case has the first smile at 1, since "é" is one
    // character though two bytes.
    for (const Case& c : {
             Case{"one", {smile}, "a:)b", "a" + NBSP + "b", {{1, "smile"}}},
             Case{"longer first in the table", {grin, smile}, ":))", NBSP + NBSP, {{0, "grin"}}},
             Case{"longer later in the table", {smile, grin}, ":))", NBSP + NBSP, {{0, "grin"}}},
             Case{"earlier wins over longer",
                  {grin, smile},
                  ":):))",
                  NBSP + NBSP + NBSP,
                  {{0, "smile"}, {1, "grin"}}},
             Case{"letter case", {laugh}, "x:d", "x" + NBSP + " " + NBSP, {{1, "laugh"}}},
             Case{"a placeholder is not searched", {laugh, space}, ":D", NBSP + " " + NBSP, {{0, "laugh"}}},
             Case{"same place and length: the first entry",
                  {tongueLower, tongueUpper},
                  ":P",
                  NBSP,
                  {{0, "lower"}}},
             Case{"an empty tag matches nothing", {untagged, smile}, "a:)", "a" + NBSP, {{1, "smile"}}},
             Case{"only empty tags", {untagged}, "abc", "abc", {}},
             Case{"characters, not bytes",
                  {smile},
                  "\xC3\xA9:):)",
                  "\xC3\xA9" + NBSP + NBSP,
                  {{1, "smile"}, {2, "smile"}}},
             Case{"none", {smile}, "", "", {}},
         }) {
        SCOPED_TRACE(c.what);
        // With the sender hidden, the empty name and format play no part, and the line is just the
        // message in its colour tag.
        ChatChannelMessageUI::Line line =
            ChatChannelMessageUI::ComposeLine("", c.text, true, WHITE, WHITE, "", c.table);
        EXPECT_EQ(line.text, "<color=#FFFFFFFF>" + c.parsed + "</color>");
        std::vector<std::pair<int, std::string>> placed;
        // The opening colour tag is 17 characters long: 7 for "<color=", 9 for the colour and 1
        // for ">". Taking them off gives the index within the parsed message.
        for (const auto& e : line.emoticons)
            placed.emplace_back(e.Index - 17, e.Sprite);  // after "<color=...>"
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(ChatChannelMessageUI, PlacesEachImageOverItsPlaceholderFromTheLayout) {
    // Font 10 at 2 pixels a unit: cells 10 pixels wide, lines 20 high, 3 cells a line.
    const TextGenerationSettings settings{.fontSize = 10.0f, .wrapWidth = 15.0f, .pixelsPerUnit = 2.0f};
    struct Case {
        std::string text;
        int index, length;
        bool placed;
        Vector2 position;
        float size;
    };
    // In "ab cd" with a placeholder the text wraps into three lines, 30 units high. The
    // placeholder is the third cell of the middle line, so x is 10 and y is 15; the "e" after it
    // starts the last line at 0 and 5. The index counts tag characters too: in the bold case 3 + 1
    // + 4 puts the placeholder at 8. The last four cases are refused: past the end, running over
    // the end, negative, and empty.
    for (const Case& c : {
             Case{"a" + NBSP + "b", 1, 1, true, {5, 5}, 5},
             Case{"ab cd" + NBSP + "e", 5, 1, true, {10, 15}, 5},  // lines "ab ", "cd\u00A0", "e"
             Case{"ab cd" + NBSP + "e", 6, 1, true, {0, 5}, 5},
             Case{"x" + NBSP + NBSP, 1, 2, true, {5, 5}, 10},
             Case{"<b>a</b>" + NBSP, 8, 1, true, {5, 5}, 5},  // tags take no room
             Case{"ab", 2, 1, false, {}, 0},
             Case{"ab", 1, 2, false, {}, 0},
             Case{"ab", -1, 1, false, {}, 0},
             Case{"ab", 0, 0, false, {}, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.text << " @" << c.index);
        TextGenerator layout;
        layout.Populate(c.text, settings);
        ChatChannelMessageUI::Placement placement;
        ASSERT_EQ(ChatChannelMessageUI::Place(layout, c.index, c.length, placement), c.placed);
        // A refused placement has no position to compare.
        if (!c.placed) continue;
        EXPECT_EQ(placement.position, c.position);
        EXPECT_EQ(placement.size, c.size);
    }
}

// Builds a line component whose text is a child object with its own rectangle, as the images are
// placed relative to that rectangle.
class ChatChannelMessageUITest : public EngineTest {
protected:
    ChatChannelMessageUITest() {
        auto object = GameObject::Create("line");
        line = object->AddComponent<ChatChannelMessageUI>();
        line->Emoticons = {{.Tag = ":)", .Sprite = "smile", .CharWidth = 2}};
        auto textObject = GameObject::Create("text");
        textObject->GetTransform().SetParent(&object->GetTransform());
        text = textObject->AddComponent<Text>();
        text->fontSize = 10.0f;
        rect = textObject->AddComponent<RectTransform>();
        rect->SetSizeDelta(Vector2(50.0f, 40.0f));  // 10 cells a line
        line->Text = text;
    }
    // The fixture gives the text object no children of its own, so its children are the images
    // made for the emoticons.
    std::vector<GameObject*> Images() const {
        std::vector<GameObject*> images;
        for (Transform* child : text->GetTransform().Children()) images.push_back(&child->GetGameObject());
        return images;
    }

    Ref<ChatChannelMessageUI> line;
    Ref<Text> text;
    Ref<RectTransform> rect;
};

TEST_F(ChatChannelMessageUITest, LaysImagesOverThePlaceholdersAndAgainWhenTheTextIsResized) {
    // "ana: ok :) fine :)" takes 18 cells, as each tag becomes two characters. That is more than
    // the 10 cells of a line, so the text wraps and the second image starts on a lower line.
    line->SetData("ana", Value(std::string("ok :) fine :)")), false);
    device.Step();
    const auto& generated = line->GeneratedEmoticons();
    ASSERT_EQ(generated.size(), 2u);
    ASSERT_EQ(Images().size(), 2u);
    // Lays the current text out again and asks Place where each image belongs. This checks that
    // the component uses up-to-date text and size, and that the real image rectangle follows the
    // stored placement.
    auto expectPlaced = [&] {
        TextGenerator layout;
        layout.Populate(text->text, text->GenerationSettings());
        for (const auto& emoticon : line->GeneratedEmoticons()) {
            ASSERT_TRUE(emoticon.Object);
            EXPECT_EQ(emoticon.Object->GetName(), "Emoticon");
            EXPECT_EQ(emoticon.Object->GetComponent<Image>()->sprite, "smile");
            EXPECT_TRUE(emoticon.Object->GetComponent<LayoutElement>()->ignoreLayout);
            ChatChannelMessageUI::Placement expected;
            ASSERT_TRUE(ChatChannelMessageUI::Place(layout, emoticon.Index, emoticon.Length, expected));
            EXPECT_EQ(emoticon.Placed.position, expected.position);
            EXPECT_EQ(emoticon.Placed.size, 10.0f) << "two cells, square";
            const auto* image = emoticon.Object->GetComponent<RectTransform>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->AnchoredPosition(), expected.position);
            EXPECT_EQ(image->Size(), Vector2(10.0f));
            EXPECT_EQ(image->Pivot(), Vector2(0.0f, 0.5f));
            // The image's lower-left corner, from the text rectangle's: left edge on the placeholder, middle
            // on its line.
            EXPECT_EQ(image->OffsetMin(), expected.position - Vector2(0.0f, 5.0f));
            EXPECT_EQ(CharacterAt(text->text, emoticon.Index), NBSP);
        }
    };
    expectPlaced();
    // Copied before the resize, because the step replaces the stored placement. At 500 units the
    // line has room for 100 cells, so the second image moves up and to the right.
    const Vector2 before = generated[1].Placed.position;
    rect->SetSizeDelta(Vector2(500.0f, 40.0f));  // one line now
    device.Step();
    EXPECT_EQ(text->width, 500.0f) << "the text wraps at its rectangle";
    EXPECT_NE(line->GeneratedEmoticons()[1].Placed.position, before) << "placed again for the new size";
    expectPlaced();
    EXPECT_EQ(Images().size(), 2u) << "the same images moved";

    line->SetData("ben", Value(std::string("no faces")), false);
    device.Step();
    // The text has no tag now, so the list and the image objects must both be empty after one
    // step.
    EXPECT_TRUE(line->GeneratedEmoticons().empty());
    EXPECT_TRUE(Images().empty()) << "a new message takes the old images away";
}

TEST_F(ChatChannelMessageUITest, AnOverlongLineIsCappedAndLaidOutAndTheTableFaultsAreLogged) {
    // The tags alone make 4000 characters, so the cut falls among them only while the message cap
    // is below that.
    std::string flood;
    for (int i = 0; i < 2000; ++i) flood += ":)";
    flood += std::string(20000, 'w');
    line->SetData(std::string(5000, 'n'), Value(flood), false);
    device.Step();
    // The ellipsis takes one character of the cap and each tag takes two. With a cap of 10, for
    // example, 9 characters remain: four whole tags and a lone ":". The expected text below has
    // that ":", so it relies on an even cap.
    const size_t kept = (ChatMarkup::MAX_MESSAGE_CHARACTERS - 1) / 2;  // whole tags before the ellipsis
    EXPECT_EQ(line->GeneratedEmoticons().size(), kept);
    EXPECT_EQ(Images().size(), kept);
    // The name: 31 characters and the ellipsis; the message: the placeholders (two characters each), the
    // ':' of the cut tag and the ellipsis.
    std::string placeholders;
    for (size_t i = 0; i < kept; ++i) placeholders += NBSP + NBSP;
    EXPECT_EQ(RichTextLinks::VisibleText(text->text),
              std::string(31, 'n') + "\u2026: " + placeholders + ":\u2026");
    // Only the shown text is cut; the name is still there in full for other uses.
    EXPECT_EQ(line->Sender, std::string(5000, 'n')) << "the line keeps its data whole";

    // The table is filled before construction ends, so that the check which logs its faults finds
    // the entries in place.
    world().BeginConstruction();
    auto* badLine = GameObject::Create("bad")->AddComponent<ChatChannelMessageUI>();
    badLine->Emoticons = {{.Tag = "", .Sprite = "blank", .CharWidth = 1},
                          {.Tag = ":(", .Sprite = "sad", .CharWidth = 0}};
    world().EndConstruction();
    EXPECT_TRUE(device.Log().Contains("has no tag; it is never matched"));
    EXPECT_TRUE(device.Log().Contains("\":(\" is 0 characters wide; it takes 1"));
    // The width of 0 is raised to 1 when a line is composed, not just in the log message, so the
    // tag still gets a placeholder.
    EXPECT_EQ(ChatChannelMessageUI::ComposeLine("", ":(", true, WHITE, WHITE, "", badLine->Emoticons)
                  .emoticons[0]
                  .Length,
              1);
}
