/*
 * Tests two ways the chat window reacts to a press: a click on a message line opens a private
 * channel with its sender, and a click on an emoticon button adds its tag to the dock's input
 * field. Both run on one simulated device, with work on its objects wrapped in On(0, ...) and Run
 * giving frames for start-up and for the chat service's answers. The line test goes through a real
 * canvas and event system, so positions matter; the picker test calls the buttons directly.
 */
#include "chat/chat_emoticons_selector_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_channel_message_ui.h"
#include "chat/chat_channel_ui.h"
#include "platform/engine/screen.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/chat/chat_fixture.h"
#include "tests/chat/chat_test_dock.h"

using Parlay::ChatChannelMessageUI;

// One device with its own template registry. The registry set here takes the place of the base
// fixture's, so the plain channel template is registered again beside the picker's. The emoticons
// are reached by a chain: the channel template names a message template, and the message component
// there holds the list.
class ChatViewRoomTest : public ChatRoomTest {
protected:
    ChatViewRoomTest() : ChatRoomTest(1) {
        auto templates = std::make_shared<TemplateRegistry>();
        templates->Add(CHANNEL_TEMPLATE, [](GameObject& root) { root.AddComponent<RecordingChannelView>(); });
        templates->Add("PickerChannel", [](GameObject& root) {
            root.AddComponent<Parlay::ChatChannelUI>()->MessageTemplate = ObjectTemplate("PickerLine");
        });
        templates->Add("PickerLine", [](GameObject& root) {
            root.AddComponent<ChatChannelMessageUI>()->Emoticons = {
                {.Tag = ":)", .Sprite = "smile", .CharWidth = 1},
                {.Tag = ":D", .Sprite = "laugh", .CharWidth = 3}};
        });
        At(0).GetWorld().SetTemplates(templates);
    }
};

// Rows vary the sender, the option and the click position, and count the docked channels named
// after each user.
TEST_F(ChatViewRoomTest, AClickOnALineOpensAPrivateChannelWithItsSenderButNotWithOneself) {
    ChatObject chat = MakeChat(0);
    Login(0, "ana");
    // A line across the bottom of an 800 x 600 screen; its text fills it and takes the pointer.
    Ref<ChatChannelMessageUI> line = On(0, [] {
        Screen::SetResolution(800, 600);
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto object = GameObject::Create("line");
        object->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        // Anchors and pivot in the corner make the line cover x from 0 to 400 and y from 0 to 20,
        // so (10, 10) and (390, 10) hit it and (10, 300) misses.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({400, 20});
        rect->SetAnchoredPosition({0, 0});
        auto* made = object->AddComponent<ChatChannelMessageUI>();
        auto text = GameObject::Create("Text");
        text->GetTransform().SetParent(&object->GetTransform(), false);
        auto* textRect = text->AddComponent<RectTransform>();
        textRect->SetPivot({0, 0});  // as the line sets it, so the rectangle stays put
        textRect->SetAnchors({0, 0}, {1, 1});
        textRect->SetSizeDelta({0, 0});
        textRect->SetAnchoredPosition({0, 0});
        made->Text = text->AddComponent<Text>();
        return Ref<ChatChannelMessageUI>(made);
    });
    struct Case {
        const char* sender;
        bool open;
        Vector2 at;
        long bens;
    };
    // The rows share one chat, so their order matters: the counts of ben's channels build up. The
    // first three open nothing (own line, option off, click beside the line), the fourth opens the
    // channel, and the fifth must find it again and leave the count at 1.
    for (const Case& c :
         {Case{"ana", true, {10, 10}, 0}, Case{"ben", false, {10, 10}, 0}, Case{"ben", true, {10, 300}, 0},
          Case{"ben", true, {390, 10}, 1}, Case{"ben", true, {10, 10}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sender << " " << c.open << " " << c.at.x << "," << c.at.y);
        On(0, [&] {
            line->SetData(c.sender, Value(std::string("hi")), false);
            line->OpenPrivateChatWithSenderAfterClick = c.open;
            EventSystem::current->PointerDown(c.at);
            EventSystem::current->PointerUp(c.at);
        });
        Run(10);  // the new channel is docked once its subscription is confirmed

        const std::vector<std::string> names = chat.dock->Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "ben"), c.bens) << "a second click focuses the tab";
        EXPECT_EQ(std::count(names.begin(), names.end(), "ana"), 0);
    }
}

TEST_F(ChatViewRoomTest, ThePickerOffersEachEmoticonAndAppendsItsTagWhileTheChatCanSend) {
    ChatObject chat = MakeChat(0);
    // Set before the picker exists, because the picker builds its buttons from this template when
    // it starts in Run(1).
    On(0, [&] { chat.ui->ChatChannelTemplate = ObjectTemplate("PickerChannel"); });
    Ref<Parlay::ChatDockUI> dock = On(0, [] { return Ref<Parlay::ChatDockUI>(MakeTestDock("Dock")); });
    Ref<Parlay::ChatEmoticonsSelectorUI> picker = On(0, [&] {
        auto* made = GameObject::Create("Picker")->AddComponent<Parlay::ChatEmoticonsSelectorUI>();
        made->Dock = dock.Get();
        // A leftover child, put there to show that building the buttons clears out whatever the
        // picker held before.
        GameObject::Create("stale")->GetTransform().SetParent(&made->GetTransform());
        return Ref<Parlay::ChatEmoticonsSelectorUI>(made);
    });
    Run(1);
    auto buttons = [&] {
        std::vector<Button*> found;
        for (Transform* child : picker->GetTransform().Children())
            found.push_back(child->GetGameObject().GetComponent<Button>());
        return found;
    };
    // Looks the buttons up anew on each press, since Spawn replaces them and a stored pointer
    // would be stale.
    auto press = [&](size_t i) { On(0, [&] { buttons()[i]->Click(); }); };
    std::vector<std::string> names;
    std::vector<std::string> sprites;
    for (Transform* child : picker->GetTransform().Children()) {
        names.push_back(child->GetGameObject().GetName());
        sprites.push_back(child->GetGameObject().GetComponent<Image>()->sprite);
    }
    EXPECT_EQ(names, (std::vector<std::string>{":)", ":D"})) << "the old children are gone";
    EXPECT_EQ(sprites, (std::vector<std::string>{"smile", "laugh"}));

    // Pressed before Login on purpose: the tag must be dropped, not kept for later, or it would
    // turn up in the text checked below.
    press(0);
    EXPECT_EQ(dock->MessageInputField->GetText(), "") << "nothing while the chat cannot send";
    Login(0, "ana");
    // Text already typed must survive: "hi " followed by ":)" and ":D" gives "hi :):D", with no
    // space put in between.
    On(0, [&] { dock->MessageInputField->SetText("hi "); });
    press(0);
    press(1);
    EXPECT_EQ(dock->MessageInputField->GetText(), "hi :):D");

    // A second Spawn must not pile up buttons or click handlers; a doubled handler would add ":D"
    // twice for the single press that follows.
    On(0, [&] { picker->Spawn(); });
    ASSERT_EQ(buttons().size(), 2u) << "spawned again: still one button an emoticon";
    press(1);
    EXPECT_EQ(dock->MessageInputField->GetText(), "hi :):D:D") << "a tag once a press";
}
