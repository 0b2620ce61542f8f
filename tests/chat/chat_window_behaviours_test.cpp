// The chat window's small behaviours: the automatic login, the panel hide, the login panel and the online
// indicator.

#include <gtest/gtest.h>

#include "chat/chat_connection_status_ui.h"
#include "chat/chat_hide.h"
#include "chat/chat_login_panel_ui.h"
#include "chat/chat_panel_ui.h"
#include "chat/chat_ui_auto_login.h"
#include "tests/chat/chat_fixture.h"

using namespace Parlay;

// Puts one device in a room without logging its chat in. Each test adds the behaviour it checks,
// and a chat object where one is needed, so the moment at which either starts is the test's own
// choice.
class ChatWindowTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ToLobby(0, "eu", "ana");
        Create(0, "arena");
    }
    // Adds T to a new object on device 0 (with an animator and a panel when asked), started next frame.
    template <typename T>
    T* Add(const std::string& name, bool withPanel = false) {
        T* added = On(0, [&] {
            auto object = GameObject::Create(name);
            object->AddComponent<Animator>();
            // Added before T, so the panel is already on the object when T starts.
            if (withPanel) object->AddComponent<ChatPanelUI>();
            return object->AddComponent<T>();
        });
        return added;
    }
    // The login panel opens and closes through its animator, as the window's does: closed through its
    // object's active flag it would stop its own per-frame step.
    ChatLoginPanelUI* AddLoginPanel() {
        ChatLoginPanelUI* login = Add<ChatLoginPanelUI>("LoginPanel");
        login->UseAnimator = true;
        return login;
    }
    double Now() { return At(0).GetWorld().Clock().time; }
    // Runs whole frames, so the clock ends at t or less than a frame past it. The 1e-9 prevents an
    // extra frame when the summed frame times fall short of t by a rounding error.
    void RunUntilTime(double t) {
        while (Now() < t - 1e-9) Run();
    }
};

TEST_F(ChatWindowTest, TheAutomaticLoginIsTheRoomPlayersOneSecondAfterTheStart) {
    ChatObject made = MakeChat(0);
    const double started = Now();
    On(0, [&] { made.chat->GetGameObject().AddComponent<ChatUIAutoLogin>(); });
    // The two checks at 0.95 s and 1.1 s enclose the one second and leave some slack, because the
    // behaviour only starts on the frame after it is added.
    RunUntilTime(started + 0.95);
    EXPECT_EQ(made.chat->State(), ChatState::UNINITIALIZED);
    RunUntilTime(started + 1.1);
    EXPECT_NE(made.chat->State(), ChatState::UNINITIALIZED);
    RunUntil([&] { return made.chat->CanChat(); });
    EXPECT_EQ(made.chat->UserId(), Client(0).LocalPlayer()->UserId()) << "the room player's own id";
    EXPECT_NE(made.chat->UserId(), "ana") << "not the nickname the player chose";
    EXPECT_EQ(made.dock->Names(), (std::vector<std::string>{"arena"}));
    // Three more seconds would show a login that repeats every second.
    simulation.RunFor(3.0);
    EXPECT_EQ(chatService->Log().Count("logged in"), 1) << "once per start";
}

TEST_F(ChatWindowTest, TheChatPanelClosesFiveSecondsAfterTheStart) {
    ChatHide* hide = Add<ChatHide>("ChatPanel", true);
    ChatPanelUI* panel = hide->GetComponent<ChatPanelUI>();
    // The behaviour starts in this frame, and the five seconds are measured from its end.
    Run(1);
    const double started = Now();
    RunUntilTime(started + 4.9);
    EXPECT_TRUE(panel->IsOpened());
    RunUntilTime(started + 5.05);
    EXPECT_FALSE(panel->IsOpened());
}

TEST_F(ChatWindowTest, TheLoginPanelIsOpenUntilTheChatCanChatAndItsResultIsZeroOrOne) {
    ChatObject made = MakeChat(0);
    ChatLoginPanelUI* login = AddLoginPanel();
    Animator* animator = login->GetComponent<Animator>();
    struct Phase {
        const char* name;
        bool opened;
        float result;
        bool processing;
    };
    // Reads the panel and both animator parameters together, since they have to agree in each
    // phase: processing is true only between the call to Connect and the moment the chat can be
    // used.
    auto check = [&](const Phase& p) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(login->IsOpened(), p.opened);
        EXPECT_EQ(animator->GetFloat("LoginResult"), p.result);
        EXPECT_EQ(animator->GetBool("IsLoginProcessing"), p.processing);
    };
    Run(1);
    check({"before the login", true, 0.0f, false});
    On(0, [&] { made.chat->Connect({"ana"}); });
    // One frame is enough for the panel to notice the new state, as it looks at the chat in its
    // per-frame step.
    Run(1);
    check({"connecting", true, 0.0f, true});
    RunUntil([&] { return made.chat->CanChat(); });
    Run(1);
    check({"connected", false, 1.0f, false});
    On(0, [&] { made.chat->Disconnect(); });
    Run(3);
    check({"disconnected", true, 0.0f, false});
    // The phases sample single frames only. The animator's list of changes also holds what was set
    // between them, so a value between 0 and 1 would be found here.
    for (const AnimatorChange& change : animator->Changes())
        if (change.parameter == "LoginResult") {
            EXPECT_TRUE(change.value == 0.0f || change.value == 1.0f) << change.value;
        }
}

TEST_F(ChatWindowTest, TheLoginPanelLeavesUnnamedParametersAloneAndStaysOpenWithoutAChat) {
    ChatLoginPanelUI* login = AddLoginPanel();
    // Cleared before the first frame runs, so the panel never gets to set a parameter under its
    // default names. No chat object is made, which also checks that the panel's step copes without
    // one.
    login->LoginResultParameterName.clear();
    login->IsLoginProcessingParameterName.clear();
    Run(2);
    EXPECT_TRUE(login->IsOpened());
    for (const AnimatorChange& change : login->GetComponent<Animator>()->Changes())
        EXPECT_EQ(change.parameter, login->IsOpenedParameterName) << "only the panel's own parameter is set";
}

TEST_F(ChatWindowTest, TheOnlineIndicatorFollowsCanChat) {
    ChatObject made = MakeChat(0);
    ChatConnectionStatusUI* status = Add<ChatConnectionStatusUI>("Online");
    Animator* own = status->GetComponent<Animator>();
    Run(1);
    EXPECT_FALSE(own->GetBool("IsOnline"));
    On(0, [&] { made.chat->Connect({"ana"}); });
    RunUntil([&] { return made.chat->CanChat(); });
    Run(1);
    EXPECT_TRUE(own->GetBool("IsOnline"));

    // The animator and the parameter name are exchanged while the chat is online. The next frame
    // has to set "Lit" on the new animator, although the online state itself did not change.
    Animator* other = On(0, [] { return GameObject::Create("Badge")->AddComponent<Animator>(); });
    status->OverrideAnimator = other;
    status->IsOnlineParameterName = "Lit";
    Run(1);
    EXPECT_TRUE(other->GetBool("Lit"));
    EXPECT_FALSE(own->GetBool("Lit")) << "the override takes the place of its own";
}
