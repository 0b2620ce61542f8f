// The chat window as the scenes build it: one device in a room logs in on its own, meets the room's channel
// in the main dock, and gets one picker button an emoticon; the panel hides without stopping the dock.

#include "chat/chat_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/chat_dock_ui.h"
#include "chat/chat_emoticons_selector_ui.h"
#include "chat/chat_login_panel_ui.h"
#include "chat/chat_panel_ui.h"
#include "platform/engine/template_registry.h"
#include "platform/ui/canvas.h"
#include "tests/chat/chat_fixture.h"

using Parlay::ChatWindow;

// Builds the complete chat window from its templates on a single device and checks that its parts
// work together without further help. The constructor registers the templates with the world, then
// SetUp enters the room and builds the window under a canvas, so the templates are in place before
// Build runs. No test connects the chat: the window has to log in by itself, and the tests just
// let time pass.
class ChatWindowBuildTest : public ChatRoomTest {
protected:
    ChatWindowBuildTest() : ChatRoomTest(1) {
        auto templates = std::make_shared<TemplateRegistry>();
        // The registry that refused the second call is the one handed to the world, so a refusal
        // must leave the first set of templates usable.
        EXPECT_TRUE(ChatWindow::AddTemplates(*templates));
        EXPECT_FALSE(ChatWindow::AddTemplates(*templates)) << "the names are taken the second time";
        At(0).GetWorld().SetTemplates(templates);
    }
    void SetUp() override {
        ToLobby(0, "eu", "ana");
        Create(0, "arena");
        ui = On(0, [] {
            auto canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            return Ref<Parlay::ChatUI>(ChatWindow::Build(canvas->GetTransform(), CHAT_APP_ID));
        });
    }
    // Gives null when the main dock is missing or of another type, so a test checks the result
    // before using it.
    Parlay::ChatDockUI* MainDock() const { return dynamic_cast<Parlay::ChatDockUI*>(ui->MainDock.Get()); }

    Ref<Parlay::ChatUI> ui;
};

TEST_F(ChatWindowBuildTest, LogsInShowsTheRoomsChannelAndOffersEachEmoticon) {
    ASSERT_NE(MainDock(), nullptr);
    // ChatOf can still be null in the first frames, so that is tested before CanChat is asked.
    RunUntil([&] { return ChatOf(0) != nullptr && ChatOf(0)->CanChat(); });
    Run(3);
    Parlay::ChatDockUI* dock = MainDock();
    ASSERT_EQ(dock->Channels.size(), 1u);
    EXPECT_EQ(Parlay::ChatDockUI::ChannelOf(*dock->ActiveChannel())->DisplayName(), "arena");
    EXPECT_EQ(dock->_channelToolbarButtons.size(), 1u) << "a tab for it";
    EXPECT_FALSE(On(0, [] {
        return World::Current().FindObjectOfType<Parlay::ChatLoginPanelUI>(true)->IsOpened();
    })) << "the login panel closes once the chat can chat";

    std::vector<std::string> buttons;
    On(0, [&] {
        const auto* picker = World::Current().FindObjectOfType<Parlay::ChatEmoticonsSelectorUI>();
        for (Transform* child : picker->GetTransform().Children())
            buttons.push_back(child->GetGameObject().GetName());
    });
    std::vector<std::string> tags;
    for (const auto& emoticon : ChatWindow::DefaultEmoticons()) tags.push_back(emoticon.Tag);
    // Comparing whole lists checks the order as well as the number: a missing, doubled or swapped
    // button fails.
    EXPECT_EQ(buttons, tags);
}

TEST_F(ChatWindowBuildTest, ThePanelHidesThroughItsAnimatorAndTheDockRunsOn) {
    // Six seconds are enough for the panel to have closed by itself, which it does five seconds
    // after its start.
    simulation.RunFor(6.0);
    Parlay::ChatDockUI* dock = MainDock();
    auto* panel = dock->GetComponent<Parlay::ChatPanelUI>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_TRUE(dock->GetGameObject().ActiveInHierarchy()) << "closed, its views still count unread lines";
    EXPECT_TRUE(dock->PanelClosed());
}
