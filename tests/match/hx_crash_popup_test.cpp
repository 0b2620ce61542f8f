/*
 * Writes log lines on two devices and reads back what the crash pop-up draws, through the GUI pass
 * of each device. An error or exception opens the window and sets a crash flag shared by the
 * device's pop-ups. While the flag is set later lines are ignored, and pressing the keep-playing
 * button clears it. The tests also cover the short time after that press, the pause of the demo
 * chat, the platform switches and malformed calls from a peer. Each log write or press needs a run
 * afterwards before its effect can be read.
 */
#include "match/hx_crash_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "match/hx_mp_demo_chat.h"
#include "platform/engine/application.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "tests/match/match_fixture.h"

namespace {

class CrashPopupTest : public MatchTest {
protected:
    // Each device gets a pop-up and a demo chat with a view of its own. The closing run lets them
    // start before a test writes to the log.
    CrashPopupTest() : MatchTest(2) {
        for (int i = 0; i < 2; ++i) {
            On(i, [&] {
                popups.emplace_back(GameObject::Create("CrashPopup")->AddComponent<hx_CrashPopup>());
                auto chat = GameObject::Create("DemoChat");
                chat->AddComponent<RoomView>()->SetViewID(3);
                chats.emplace_back(chat->AddComponent<hx_MPDemoChat>());
            });
        }
        Run();
    }
    GuiPass& Pass(int i) {
        return *On(i, [] { return GuiPass::Current("test"); });
    }
    // Looks for the window by its title in the current pass, so it tells what was last drawn, not
    // what a write since then will cause.
    bool Shows(int i) {
        return On(i, [&] { return Pass(i).Find(hx_CrashPopup::TITLE, GuiControlKind::Window) != nullptr; });
    }
    bool Offers(int i, const char* label, GuiControlKind kind = GuiControlKind::Button) {
        return On(i, [&] { return Pass(i).Find(label, kind) != nullptr; });
    }
    // Finds the pop-up's text by its opening words among the labels with window 0. Gives an empty
    // string when there is none, so a closed pop-up fails the text checks instead of crashing
    // them.
    std::string Shown(int i) {
        return On(i, [&] {
            for (const GuiControl& c : Pass(i).Drawn()) {
                if (c.kind == GuiControlKind::Label && c.window == 0 && c.text.starts_with("There has been"))
                    return c.text;
            }
            return std::string();
        });
    }
    void KeepPlaying(int i) {
        On(i, [&] { Pass(i).Press(hx_CrashPopup::KEEP_PLAYING); });
        Run(2);  // the press, then a pass without the window
    }

    // Takes 60 steps as a second. Adding 0.5 rounds to the nearest step: 0.2 s is 12 steps even if
    // the product falls just under 12.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::vector<Ref<hx_CrashPopup>> popups;
    std::vector<Ref<hx_MPDemoChat>> chats;
};

TEST_F(CrashPopupTest, OnlyErrorsAndExceptionsOpenIt) {
    struct Case {
        LogType type;
        bool opens;
    };
    for (const Case& c :
         {Case{LogType::Log, false}, Case{LogType::Warning, false}, Case{LogType::Assert, false},
          Case{LogType::Error, true}, Case{LogType::Exception, true}}) {
        SCOPED_TRACE(LOG_TYPE_NAMES[static_cast<size_t>(c.type)]);
        // Puts distance between this line and the keep-playing press of the case before. An error
        // within 0.1 s of it would offer no such button, and the pop-up could not be closed.
        RunSeconds(0.5f);
        On(0, [&] { At(0).Log().Write(c.type, "something", ""); });
        Run();
        EXPECT_EQ(Shows(0), c.opens);
        EXPECT_EQ(On(0, [] { return hx_CrashPopup::ThereHasBeenACrash(); }), c.opens);
        if (c.opens) KeepPlaying(0);
        EXPECT_FALSE(Shows(0));
    }
}

TEST_F(CrashPopupTest, TheFirstErrorShowsWithTheTraceAfterItsLastSlashAndCopiesToTheClipboard) {
    // Both errors are written before any step runs, so the second arrives while the first already
    // holds the pop-up.
    On(0, [] { Debug::LogError("Error (hx_MPMaster) first"); });
    On(0, [] { Debug::LogError("second"); });
    Run();
    const std::string shown = Shown(0);
    EXPECT_TRUE(shown.find("Message:\nError (hx_MPMaster) first --> hx_crash_popup_test.cpp:") !=
                std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("second"), std::string::npos) << "while it shows, later lines are ignored";
    // The directories of the trace are cut away, leaving the file name after the last slash.
    EXPECT_EQ(shown.find("/tests/"), std::string::npos);
    On(0, [&] { Pass(0).Press(hx_CrashPopup::COPY); });
    Run();
    EXPECT_TRUE(
        On(0, [] { return GUIUtility::SystemCopyBuffer(); }).starts_with("Error (hx_MPMaster) first --> "));
    KeepPlaying(0);
    // Only two steps after the press, so this error also falls within 0.1 s. The test goes on to
    // quit, which needs no keep-playing button.
    On(0, [&] { At(0).Log().Write(LogType::Error, "no trace", ""); });
    Run();
    EXPECT_TRUE(Shown(0).ends_with("Message:\nno trace")) << "no arrow without a trace";
    On(0, [&] { Pass(0).Press(hx_CrashPopup::QUIT); });
    Run();
    EXPECT_TRUE(On(0, [] { return Application::IsQuitting(); }));
}

TEST_F(CrashPopupTest, AnErrorRightAfterKeepPlayingOffersNoWayToKeepPlaying) {
    On(0, [&] { At(0).Log().Write(LogType::Error, "one", ""); });
    Run();
    KeepPlaying(0);
    On(0, [&] { At(0).Log().Write(LogType::Error, "two", ""); });  // the same frame: within 0.1 s
    Run();
    EXPECT_TRUE(Shows(0));
    EXPECT_FALSE(Offers(0, hx_CrashPopup::KEEP_PLAYING));
    // A label stands in the button's place, so the player is told why there is nothing to press.
    EXPECT_TRUE(Offers(0, hx_CrashPopup::UNABLE_TO_KEEP_PLAYING, GuiControlKind::Label));
    // The state is checked again with the next message, however long the window stays.
    RunSeconds(1.0f);
    On(0, [&] { At(0).Log().Write(LogType::Log, "a plain line", ""); });  // ignored while the crash shows
    Run();
    EXPECT_FALSE(Offers(0, hx_CrashPopup::KEEP_PLAYING));
}

TEST_F(CrashPopupTest, AnErrorMoreThanATenthOfASecondLaterOffersKeepPlayingAgain) {
    On(0, [&] { At(0).Log().Write(LogType::Error, "one", ""); });
    Run();
    KeepPlaying(0);
    // Twelve steps, 0.2 s, which is past the 0.1 s limit.
    RunSeconds(0.2f);
    On(0, [&] { At(0).Log().Write(LogType::Error, "two", ""); });
    Run();
    EXPECT_TRUE(Offers(0, hx_CrashPopup::KEEP_PLAYING));
}

TEST_F(CrashPopupTest, ItPausesTheDemoChatAndIsOnePerDevice) {
    On(0, [&] { At(0).Log().Write(LogType::Error, "boom", ""); });
    Run();
    // The chat is switched off while the crash shows and comes back on after keep playing, as the
    // last check confirms.
    EXPECT_FALSE(chats[0]->IsEnabled());
    EXPECT_TRUE(chats[1]->IsEnabled());
    EXPECT_FALSE(Shows(1)) << "another device's error is its own";
    // A second pop-up on the device shares the crash: it shows it too and ignores the next line.
    Ref<hx_CrashPopup> second =
        On(0, [] { return Ref<hx_CrashPopup>(GameObject::Create("Second")->AddComponent<hx_CrashPopup>()); });
    Run();
    // It was created after the error, so it has no message of its own although the shared flag
    // already says there is a crash.
    EXPECT_TRUE(second->m_Message.empty());
    EXPECT_TRUE(On(0, [] { return hx_CrashPopup::ThereHasBeenACrash(); }));
    // One press clears the flag for the whole device, not just for one of its two pop-ups.
    KeepPlaying(0);
    EXPECT_FALSE(On(0, [] { return hx_CrashPopup::ThereHasBeenACrash(); }));
    EXPECT_TRUE(chats[0]->IsEnabled());
}

TEST_F(CrashPopupTest, InTheEditorWithoutShowInEditorNothingShows) {
    On(0, [&] {
        Application::SetPlatform(RuntimePlatform::WindowsEditor);
        // Turning it off and on makes its enabling run again, now under the editor platform.
        popups[0]->SetEnabled(false);
        popups[0]->SetEnabled(true);
    });
    EXPECT_FALSE(On(0, [&] { return popups[0]->Active(); }));
    On(0, [&] { At(0).Log().Write(LogType::Error, "boom", ""); });
    Run();
    EXPECT_FALSE(Shows(0));
    struct Case {
        RuntimePlatform platform;
        bool editor, mobile, console, standalone, active;
    };
    // Each platform obeys its own switch alone. Android with ShowOnMobile off stays inactive
    // although console and standalone are on, and the last two rows differ only in the standalone
    // switch.
    for (const Case& c : {Case{RuntimePlatform::WindowsEditor, true, false, false, false, true},
                          Case{RuntimePlatform::Android, false, false, true, true, false},
                          Case{RuntimePlatform::Console, false, true, false, true, false},
                          Case{RuntimePlatform::LinuxPlayer, false, true, true, false, false},
                          Case{RuntimePlatform::LinuxPlayer, false, true, true, true, true}}) {
        SCOPED_TRACE(RUNTIME_PLATFORM_NAMES[static_cast<size_t>(c.platform)]);
        On(0, [&] {
            Application::SetPlatform(c.platform);
            popups[0]->ShowInEditor = c.editor;
            popups[0]->ShowOnMobile = c.mobile;
            popups[0]->ShowOnConsole = c.console;
            popups[0]->ShowInStandalone = c.standalone;
            EXPECT_EQ(popups[0]->Active(), c.active);
        });
    }
}

TEST_F(CrashPopupTest, NothingAPeerSendsOpensIt) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "room");
    Join(1, "room");
    // The demo chats of the room, made once it is joined.
    std::vector<Ref<hx_MPDemoChat>> inRoom;
    for (int i = 0; i < 2; ++i) {
        // Both devices use view ID 4, so a call sent through one reaches the other's chat. The
        // fixture's chats already hold ID 3.
        inRoom.push_back(On(i, [] {
            auto chat = GameObject::Create("RoomDemoChat");
            chat->AddComponent<RoomView>()->SetViewID(4);
            return Ref<hx_MPDemoChat>(chat->AddComponent<hx_MPDemoChat>());
        }));
    }
    Run(3);
    // Calls of the wrong shape, and of a name nothing handles, through the demo chat's view.
    On(1, [&] {
        RoomView* view = inRoom[1]->GetComponent<RoomView>();
        view->SendRpc(MessageName("AddChatMessage"), RpcTarget::OTHERS, nullptr, ValueArray{Value(7)});
        view->SendRpc(MessageName("NoSuchCall"), RpcTarget::OTHERS, nullptr, {});
    });
    // Gives the calls time to arrive. The two log checks below prove that they did, without which
    // the absence of a pop-up would mean nothing.
    Run(4);
    EXPECT_TRUE(At(0).Log().Contains("was not delivered"));
    EXPECT_TRUE(At(0).Log().Contains("found no receiver"));
    EXPECT_FALSE(Shows(0));
    // Bad calls are logged below error level. Logged as errors they would open the pop-up, and a
    // peer could interrupt another player's game.
    EXPECT_EQ(At(0).Log().ErrorCount(), 0);
}

}  // namespace
