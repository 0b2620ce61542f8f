#include "chat/chat_emoticons_selector_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_channel_message_ui.h"
#include "chat/chat_channel_ui.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/ui/widgets.h"
#include "tests/chat/chat_fixture.h"
#include "tests/chat/chat_test_dock.h"

using Parlay::ChatChannelMessageUI;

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

TEST_F(ChatViewRoomTest, AClickOnALineOpensAPrivateChannelWithItsSenderButNotWithOneself) {
    ChatObject chat = MakeChat(0);
    Login(0, "ana");
    Ref<ChatChannelMessageUI> line = On(0, [] {
        return Ref<ChatChannelMessageUI>(GameObject::Create("line")->AddComponent<ChatChannelMessageUI>());
    });
    struct Case {
        const char* sender;
        bool open;
        long bens;
    };
    for (const Case& c :
         {Case{"ana", true, 0}, Case{"ben", false, 0}, Case{"ben", true, 1}, Case{"ben", true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.sender << " " << c.open);
        On(0, [&] {
            line->Sender = c.sender;
            line->OpenPrivateChatWithSenderAfterClick = c.open;
            line->OnPointerClick(PointerEventData{});
        });
        Run(2);
        const std::vector<std::string> names = chat.dock->Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "ben"), c.bens)
            << "the second click focuses the first tab";
        EXPECT_EQ(std::count(names.begin(), names.end(), "ana"), 0);
    }
}

TEST_F(ChatViewRoomTest, ThePickerOffersEachEmoticonAndAppendsItsTagWhileTheChatCanSend) {
    ChatObject chat = MakeChat(0);
    On(0, [&] { chat.ui->ChatChannelTemplate = ObjectTemplate("PickerChannel"); });
    Ref<PanelDock> dock =
        On(0, [] { return Ref<PanelDock>(GameObject::Create("Dock")->AddComponent<PanelDock>()); });
    Ref<Parlay::ChatEmoticonsSelectorUI> picker = On(0, [&] {
        auto* made = GameObject::Create("Picker")->AddComponent<Parlay::ChatEmoticonsSelectorUI>();
        made->Dock = dock.Get();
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
    auto press = [&](size_t i) { On(0, [&] { buttons()[i]->Click(); }); };
    std::vector<std::string> names;
    std::vector<std::string> sprites;
    for (Transform* child : picker->GetTransform().Children()) {
        names.push_back(child->GetGameObject().GetName());
        sprites.push_back(child->GetGameObject().GetComponent<Image>()->sprite);
    }
    EXPECT_EQ(names, (std::vector<std::string>{":)", ":D"})) << "the old children are gone";
    EXPECT_EQ(sprites, (std::vector<std::string>{"smile", "laugh"}));

    press(0);
    EXPECT_EQ(dock->messageField->GetText(), "") << "nothing while the chat cannot send";
    Login(0, "ana");
    On(0, [&] { dock->messageField->SetText("hi "); });
    press(0);
    press(1);
    EXPECT_EQ(dock->messageField->GetText(), "hi :):D");

    On(0, [&] { picker->Spawn(); });
    ASSERT_EQ(buttons().size(), 2u) << "spawned again: still one button an emoticon";
    press(1);
    EXPECT_EQ(dock->messageField->GetText(), "hi :):D:D") << "a tag once a press";
}
