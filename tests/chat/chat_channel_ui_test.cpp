/*
 * Checks a channel view inside its docks: the lines it makes from a template, the names it leaves
 * out, its cap, its count of unread messages and the dock it takes itself to be in. The fixture
 * builds a chat with two docks and puts the view in the main one. Say then feeds messages in, and
 * Shown reads back the visible text of the lines in the container. Frame-dependent results such as
 * the unread count are read only after a device step.
 */
#include "chat/chat_channel_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_channel_message_ui.h"
#include "chat/chat_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/rich_text_links.h"
#include "platform/ui/widgets.h"
#include "tests/chat/chat_test_dock.h"
#include "tests/platform/engine/engine_fixture.h"

using Parlay::ChatChannelMessageUI;
using Parlay::ChatChannelUI;

class ChatChannelUITest : public EngineTest {
protected:
    ChatChannelUITest() {
        // The views make their lines from this template by its name, so it is added before a view
        // gets a message. The text must be attached to the line, as Shown reads it from there.
        templates->Add("Line", [](GameObject& root) {
            auto* line = root.AddComponent<ChatChannelMessageUI>();
            auto text = GameObject::Create("Text");
            text->GetTransform().SetParent(&root.GetTransform());
            line->Text = text->AddComponent<Text>();
        });
        chatUI = GameObject::Create("Chat")->AddComponent<Parlay::ChatUI>();
        mainDock = MakeTestDock("MainDock");
        otherDock = MakeTestDock("OtherDock");
        chatUI->MainDock = mainDock.Get();
        view = MakeView("channel");
        mainDock->Dock(*view, true);
    }

    // The view is returned without a dock; the caller docks it, which lets a test choose where it
    // goes.
    static ChatChannelUI* MakeView(const std::string& name) {
        auto object = GameObject::Create(name);
        auto* made = object->AddComponent<ChatChannelUI>();
        made->MessageTemplate = ObjectTemplate("Line");
        made->MessagesContainer = GameObject::Create("Messages");
        made->MessagesContainer->GetTransform().SetParent(&object->GetTransform());
        return made;
    }

    // Messages and senders are matched by index. The numbering starts again at m0 with each call,
    // so tests that call this twice see m0 twice.
    void Say(const std::vector<std::string>& senders) {
        ValueArray messages;
        for (size_t i = 0; i < senders.size(); ++i) messages.emplace_back("m" + std::to_string(i));
        view->OnUpdateMessages(messages, senders);
    }
    // What each line shows, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (Transform* line : view->MessagesContainer->GetTransform().Children()) {
            const auto* ui = line->GetGameObject().GetComponent<ChatChannelMessageUI>();
            shown.push_back(RichTextLinks::VisibleText(ui->Text->text));
        }
        return shown;
    }

    Ref<Parlay::ChatUI> chatUI;
    Ref<Parlay::ChatDockUI> mainDock;
    Ref<Parlay::ChatDockUI> otherDock;
    Ref<ChatChannelUI> view;
};

TEST_F(ChatChannelUITest, ARepeatedSenderIsLeftOutUntilTheViewIsCleared) {
    // Only the sender directly before counts, so "ana" is named again after "ben". The comparison
    // minds letter case: "Ana" is a new sender after "ana".
    Say({"ana", "ana", "ben", "ana", "Ana"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ana: m0", "m1", "ben: m2", "ana: m3", "Ana: m4"}));
    view->ClearMessages();
    EXPECT_TRUE(Shown().empty());
    Say({"Ana"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Ana: m0"}) << "after a clear the sender shows again";
}

// The lost message from "ben" must not become the last sender. The next line from "ana" then still
// follows her first one and shows as plain "m0"; had "ben" been kept, it would read "ana: m0".
TEST_F(ChatChannelUITest, ALineThatCannotBeMadeIsLoggedAndTheLastSenderKept) {
    Say({"ana"});
    view->MessageTemplate = ObjectTemplate("NoSuchLine");
    view->AddMessage(Value(std::string("lost")), "ben");
    EXPECT_TRUE(
        device.Log().Contains("cannot make a line for the message \"lost\" from \"ben\" from the template "
                              "\"NoSuchLine\""));
    view->MessageTemplate = ObjectTemplate("Line");
    Say({"ana"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ana: m0", "m0"}));
}

// Five messages against a cap of 3 drop m0 and m1 from the front. The senders all differ, so each
// kept line shows its name.
TEST_F(ChatChannelUITest, KeepsTheNewestLinesUpToItsCap) {
    view->MaxMessages = 3;
    Say({"a", "b", "c", "d", "e"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c: m2", "d: m3", "e: m4"}));
}

TEST_F(ChatChannelUITest, CountsUnreadMessagesOnlyOnAnInactiveTabOfTheMainDockWithItsPanelClosed) {
    struct Case {
        const char* what;
        bool activeTab, inMainDock, hasPanel, panelOpen;
        int unread;
    };
    // The first case meets all the conditions and counts both messages. Each other case changes
    // one of them, so a count there points at the condition that was ignored.
    for (const Case& c : {
             Case{"inactive tab, panel closed", false, true, true, false, 2},
             Case{"active tab", true, true, true, false, 0},
             Case{"panel open", false, true, true, true, 0},
             Case{"no panel", false, true, false, false, 0},
             Case{"another dock", false, false, true, false, 0},
         }) {
        SCOPED_TRACE(c.what);
        // Fresh docks each time: the main one with or without a panel, the other one with.
        for (Ref<Parlay::ChatDockUI>* old : {&mainDock, &otherDock})
            if (*old) world().DestroyImmediate(&(*old)->GetGameObject());
        mainDock = MakeTestDock("MainDock", c.hasPanel);
        otherDock = MakeTestDock("OtherDock");
        // The old main dock has just been destroyed, so the chat must be pointed at the new one
        // before the view is docked.
        chatUI->MainDock = mainDock.Get();
        Parlay::ChatDockUI& dock = c.inMainDock ? *mainDock : *otherDock;
        view = MakeView("channel");
        dock.Dock(*view, true);
        // Another channel takes the focus from it: its tab is the inactive one.
        if (!c.activeTab) dock.Dock(*MakeView("other"), true);
        // Panel and tab are set and a frame is run before the messages arrive, so they are counted
        // against the settled state.
        SetPanelOpen(dock, c.panelOpen);
        device.Step();
        // The setup must really have made the tab active or inactive; otherwise the count would
        // say nothing about the case.
        ASSERT_EQ(view->GetGameObject().ActiveSelf(), c.activeTab);
        Say({"ana", "ben"});
        device.Step();
        EXPECT_EQ(view->UnreadMessages, c.unread);
        // An active tab has nothing left to open. The other cases go on, and the ones that counted
        // nothing must stay at 0 after opening.
        if (c.activeTab) continue;
        // The tab opened: the count goes back to 0 on the next frame.
        dock.Activate(*view);
        SetPanelOpen(dock, true);
        device.Step();
        device.Step();
        EXPECT_EQ(view->UnreadMessages, 0);
    }
}

// The answer follows the view's present parent and is not remembered. Being a child of the dock
// object itself is not enough: the view must sit in the dock's container.
TEST_F(ChatChannelUITest, FindsTheDockWhoseContainerHoldsIt) {
    EXPECT_EQ(view->ChatDockUI(), mainDock.Get());
    otherDock->Dock(*view, true);
    EXPECT_EQ(view->ChatDockUI(), otherDock.Get()) << "moved to another dock";
    view->GetTransform().SetParent(&otherDock->GetTransform());
    EXPECT_EQ(view->ChatDockUI(), nullptr) << "outside every container: no dock, not the one it left";
    otherDock->Dock(*view, true);
    EXPECT_EQ(view->HoldingDock(), otherDock.Get()) << "the controller asks the same";
}
