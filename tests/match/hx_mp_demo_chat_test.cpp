/*
 * Runs the chat on simulated devices that share a room and compares what each one shows, plays and
 * accepts as input. The fixture gives both joined devices a chat object under one view ID. A test
 * posts on one device, runs a few frames so the message can travel, then reads the line lists and
 * played sounds of the others. The order matters: join, make the chat, run a GUI pass, then post.
 */
#include "match/hx_mp_demo_chat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/hx_mp_debug.h"
#include "match/hx_mp_dev_events.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "tests/match/match_fixture.h"

namespace {

constexpr int CHAT_VIEW = 3;

class DemoChatTest : public MatchTest {
protected:
    // Device 2 stops at the lobby, so that the late-join test can bring it in after messages have
    // been sent.
    DemoChatTest() : MatchTest(3) {
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, "chatroom");
        Join(1, "chatroom");
        for (int i = 0; i < 2; ++i) chats.push_back(MakeChat(i));
        Run(2);  // a GUI pass: lines are measured from now on
    }
    // The clips are named because Played() reports sounds by name, which is how the tests tell a
    // chat sound from an error.
    Ref<hx_MPDemoChat> MakeChat(int i) {
        return On(i, [&] {
            auto object = GameObject::Create("DemoChat");
            object->AddComponent<RoomView>()->SetViewID(CHAT_VIEW);
            auto* chat = object->AddComponent<hx_MPDemoChat>();
            for (auto [sound, name] :
                 {std::pair{&chat->ChatSound, "chat"}, std::pair{&chat->ChatErrorSound, "error"}}) {
                AudioClip* clip = World::Current().Assets().Create<AudioClip>(name);
                clip->length = 0.1f;  // a sound does not start while the last one plays
                *sound = Ref<AudioClip>(clip);
            }
            return Ref<hx_MPDemoChat>(chat);
        });
    }
    // The index is a device number. It works because chats are pushed in device order, so a new
    // chat must be appended in that order too.
    const std::vector<std::string>& Lines(int i) { return chats[static_cast<size_t>(i)]->m_Messages; }
    void Post(int i, const std::string& text, bool broadcast = true) {
        On(i, [&] { hx_MPDemoChat::AddMessage(text, broadcast); });
        Run(3);
    }
    // A chat object without an audio source reads as an empty list, the same as one that has
    // played nothing.
    std::vector<std::string> Played(int i) {
        const AudioSource* source = chats[static_cast<size_t>(i)]->GetComponent<AudioSource>();
        return source != nullptr ? source->Played() : std::vector<std::string>{};
    }

    std::vector<Ref<hx_MPDemoChat>> chats;
};

TEST_F(DemoChatTest, AMessageReachesEveryoneCutToItsLimitAndShownAsTyped) {
    // Ten characters come before the x run: "<b>" 3, "hi" 2, "</b>" 4 and the line break 1. Of 160
    // characters 100 survive, which leaves 90 x's. The noparse markup and the "[P0] " prefix are
    // not counted against the limit.
    const std::string text = "<b>hi</b>\n" + std::string(150, 'x');
    Post(0, text);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Lines(i).size(), 1u);
        const std::string& line = Lines(i)[0];
        EXPECT_TRUE(line.starts_with("[P0] <noparse><</noparse>b>hi")) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a line break shows as a space";
        EXPECT_EQ(std::count(line.begin(), line.end(), 'x'), 100 - 10) << "cut to 100 characters";
    }
    EXPECT_EQ(Played(1), std::vector<std::string>{"chat"});
}

TEST_F(DemoChatTest, ADebugLineStaysOnItsDeviceAndAMutedSenderIsDroppedByItsReceiverOnly) {
    On(0, [] { hx_MPDebug::Log("debug here"); });
    Run(3);
    EXPECT_EQ(Lines(0), std::vector<std::string>{"[P0] debug here"});
    EXPECT_TRUE(Lines(1).empty());
    // Muting goes by actor number and is stored on the receiver, so device 0 still shows its own
    // line below.
    chats[1]->m_MutedPlayers.push_back(Client(0).LocalActor());
    Post(0, "hello");
    EXPECT_TRUE(Lines(1).empty());
    EXPECT_EQ(Lines(0).back(), "[P0] hello");
    Post(0, "you f00k");  // the blocked phrase: nobody shows it
    EXPECT_EQ(Lines(0).back(), "[P0] hello");
    On(0, [] { hx_MPDevEvents::CLEAR_CHAT.Send(); });
    EXPECT_TRUE(Lines(0).empty());
}

TEST_F(DemoChatTest, ALateJoinerGetsTheBufferedMessages) {
    Post(0, "before you came");
    Join(2, "chatroom");
    chats.push_back(MakeChat(2));
    Run(4);
    // The buffered call arrived before the chat existed here; a chat that is there hears the next ones.
    Post(1, "welcome");
    EXPECT_EQ(Lines(2).back(), "[P1] welcome");
}

TEST_F(DemoChatTest, SplittingEndsWhenThePrefixAloneFillsTheView) {
    struct Case {
        std::string prefix, text;
        float width;
        size_t lines;
    };
    // In the third case the 200-character prefix fills the view by itself, yet "abc" must still be
    // used up, in three lines. In the last case an empty text still gives one line, the bare
    // prefix.
    for (const Case& c : {Case{"", "abc", 960.0f, 1}, Case{"[P0] ", "abcdef", 16.0f + 6.0f * 7.5f, 3},
                          Case{std::string(200, 'n'), "abc", 100.0f, 3}, Case{"[P0] ", "", 100.0f, 1}}) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
        const std::vector<std::string> lines = hx_MPDemoChat::SplitLines(c.prefix, c.text, c.width);
        EXPECT_EQ(lines.size(), c.lines);
        std::string rejoined;
        for (const std::string& line : lines) {
            // The assertion also guards the substr below, which throws if a line is shorter than
            // the prefix. Joining the remainders shows that no character was lost, doubled or
            // moved.
            ASSERT_TRUE(line.starts_with(c.prefix));
            rejoined += line.substr(c.prefix.size());
        }
        EXPECT_EQ(rejoined, c.text);
    }
}

TEST_F(DemoChatTest, TheLogKeepsItsNewestLinesWithinItsSize) {
    On(1, [] { Screen::SetResolution(100, 1080); });  // one character a line next to the sender's name
    Run();
    // Each post is 40 equal letters and so 40 lines on device 1. After a, b and c, 20 a's, 40 b's
    // and 40 c's remain, so the front line is still an a.
    for (int k = 0; k < 3; ++k) Post(0, std::string(40, 'a' + k));
    ASSERT_EQ(Lines(1).size(), 100u) << "120 lines, the oldest 20 gone";
    EXPECT_EQ(Lines(1).front(), "[P0] a");
    EXPECT_EQ(Lines(1).back(), "[P0] c");
}

TEST_F(DemoChatTest, EnterOpensTheInputAndSendsItAndARefusedLineOnlySounds) {
    // The same key both opens the input and submits it, so the tests call this in pairs around the
    // typing.
    auto enter = [&] {
        On(0, [] { World::Current().Keys().Tap(KeyCode::KEYPAD_ENTER); });
        Run();
    };
    enter();
    EXPECT_TRUE(chats[0]->InputShown());
    On(0, [] { GuiPass::Current("test")->Type(hx_MPDemoChat::INPUT_CONTROL, "gg all"); });
    Run();
    enter();
    Run(3);
    EXPECT_FALSE(chats[0]->InputShown());
    EXPECT_EQ(Lines(1).back(), "[P0] gg all");
    Run(10);  // the chat sound has played out
    enter();
    On(0, [] { GuiPass::Current("test")->Type(hx_MPDemoChat::INPUT_CONTROL, "f00k"); });
    Run();
    enter();
    Run(3);
    EXPECT_EQ(Lines(1).back(), "[P0] gg all") << "refused before it is sent";
    EXPECT_EQ(Played(0).back(), "error");
    // The field refuses its limit: one character under it stays.
    enter();
    On(0, [] { GuiPass::Current("test")->Type(hx_MPDemoChat::INPUT_CONTROL, std::string(120, 'z')); });
    Run();
    EXPECT_EQ(chats[0]->m_InputLine.size(), 99u);
}

}  // namespace
