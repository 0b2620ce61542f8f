/*
 * Runs the chat window against a simulated chat service, with two or three devices that share a
 * room and log their chat in as the room player. The window tests begin with BothIn, which creates
 * the room, joins it and makes the chat objects, and most go on to LoginAsPlayer for a connection.
 * A device's actions go through On(), and frames are then run so that the service's answers arrive
 * before the dock, the views or the service's log are checked. The last test needs no simulation,
 * since it only compares the channel names that rooms are given.
 */
#include "chat/chat_ui.h"

#include <gtest/gtest.h>

#include <set>

#include "chat/chat_private_channel.h"
#include "chat/chat_room_names.h"
#include "tests/chat/chat_fixture.h"

using Parlay::Chat;
using Parlay::ChatUI;

// chats[i] belongs to device i and is empty until MakeChat(i) fills it, so LoginAsPlayer(i) may
// only follow that. BothIn fills entries 0 and 1; a test that wants a third device brings it into
// the room and fills entry 2 itself.
class ChatUITest : public ChatRoomTest {
protected:
    // Devices 0 and 1 in `room` as "ana" and `second`, each with the chat object.
    void BothIn(const std::string& room, const std::string& second = "ben") {
        // Both devices have to be in the lobby first, and the room has to exist before device 1
        // can join it. The chat objects come last and are not logged in, which leaves a test room
        // to change their settings before the login.
        ToLobby(0, "eu", "ana");
        ToLobby(1, "eu", second);
        Create(0, room);
        Join(1, room);
        chats[0] = MakeChat(0);
        chats[1] = MakeChat(1);
    }
    void BothInArena() { BothIn("arena"); }
    // Logs device i in as its room player, as the game does.
    void LoginAsPlayer(int i) {
        On(i, [&] { chats[i].ui->ConnectAsRoomPlayer(); });
        RunUntil([&] { return chats[i].chat->CanChat(); });
        // Tests read the dock and the subscriber counts as soon as this returns, so a few frames
        // follow CanChat() for the start channels to be opened.
        Run(3);
    }
    // The chat user id of device i's room player.
    std::string Id(int i) { return Client(i).LocalPlayer()->UserId(); }
    ChatObject chats[3];
};

TEST_F(ChatUITest, TheRoomsChannelIsOpenedAndFocusedWhenNoStartChannelsAreSet) {
    BothInArena();
    LoginAsPlayer(0);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"arena"}));
    EXPECT_EQ(chats[0].dock->ActiveName(), "arena");
    // One subscriber, although both players are in the room: device 1 has a chat object but never
    // logs in here.
    EXPECT_EQ(chatService->SubscriberCount("arena"), 1u);
}

TEST_F(ChatUITest, StartChannelsOpenInOrderAndTheLastIsActive) {
    BothInArena();
    // Set before the login, because the window opens its start channels once it is connected. A
    // list that is not empty replaces the room's channel instead of adding to it.
    chats[0].ui->ChannelsToSubscribeAtStart = {"news", "help"};
    LoginAsPlayer(0);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"news", "help"}));
    EXPECT_EQ(chats[0].dock->ActiveName(), "help");
    EXPECT_EQ(chatService->SubscriberCount("arena"), 0u) << "the room's channel is not opened then";
}

TEST_F(ChatUITest, NewChannelsReplayTheLastTenMessages) {
    BothInArena();
    LoginAsPlayer(1);
    Ref<Parlay::ChatChannel> arena(ChatOf(1)->FindPublicChannel("arena"));
    for (int n = 0; n < 12; ++n) {
        On(1, [&] { ChatOf(1)->PublishMessage(arena.Get(), Value("m" + std::to_string(n))); });
        Run(7);  // within the service's publish rate
    }
    // Device 0 logs in only after the last message was sent, so whatever its view shows came
    // through the replay. Of the twelve messages m0 to m11 the last ten are m2 to m11; m0 and m1
    // are left out.
    LoginAsPlayer(0);
    RecordingChannelView* view = ViewOf(ChatOf(0)->FindPublicChannel("arena"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->lines.size(), 10u);
    EXPECT_EQ(view->lines.front(), "ben: m2");
    EXPECT_EQ(view->lines.back(), "ben: m11");
}

TEST_F(ChatUITest, ASecondRequestForAChannelOnlyFocusesIt) {
    BothInArena();
    LoginAsPlayer(0);
    On(0, [&] { chats[0].ui->CreatePublicChannel("help"); });
    ASSERT_EQ(chats[0].dock->ActiveName(), "help");
    struct Case {
        const char* name;
        bool isPrivate;
        const char* active;
    };
    // The cases run in order on one dock, so each expected tab depends on the requests before it.
    // The dock starts with "arena" and "help", with "help" active. The empty name is refused and
    // leaves "help" active, "ben" adds the third tab, and the later requests for "arena" and "ben"
    // only move the focus. "ana" is the player's own nickname, so it is refused and "ben" stays
    // active.
    for (const Case& c : {Case{"arena", false, "arena"}, Case{"help", false, "help"}, Case{"", false, "help"},
                          Case{"ben", true, "ben"}, Case{"arena", false, "arena"}, Case{"ben", true, "ben"},
                          Case{"ana", true, "ben"}}) {
        SCOPED_TRACE(std::string(c.name) + (c.isPrivate ? " private" : " public"));
        On(0, [&] {
            if (c.isPrivate)
                chats[0].ui->CreatePrivateChannel(c.name);
            else
                chats[0].ui->CreatePublicChannel(c.name);
        });
        EXPECT_EQ(chats[0].dock->ActiveName(), c.active);
    }
    Run(1);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"arena", "help", "ben"}));
    EXPECT_EQ(On(0, [] { return World::Current().FindObjectsOfType<RecordingChannelView>().size(); }), 3u)
        << "a refused channel leaves no copy behind";
}

TEST_F(ChatUITest, APrivateMessageFromANewSenderAddsATabWithoutFocus) {
    BothInArena();
    LoginAsPlayer(0);
    LoginAsPlayer(1);
    On(0, [&] { chats[0].ui->CreatePrivateChannel("ben"); });
    // The window is asked for a nickname, but the client lists the private channel under the other
    // player's user id, so the lookup goes by Id(1).
    Ref<Parlay::ChatChannel> toBen(ChatOf(0)->FindPrivateChannel(Id(1)));
    Run(3);
    On(0, [&] { ChatOf(0)->PublishMessage(toBen.Get(), Value(std::string("psst"))); });
    Run(6);

    // The new tab is added behind "arena", which keeps the focus because this player did not ask
    // for the other one.
    EXPECT_EQ(chats[1].dock->Names(), (std::vector<std::string>{"arena", "ana"}));
    EXPECT_EQ(chats[1].dock->ActiveName(), "arena");
    EXPECT_EQ(ViewOf(ChatOf(1)->FindPrivateChannel(Id(0)))->lines, (std::vector<std::string>{"ana: psst"}))
        << "shown once, through the replay";

    // The view exists by now, so this message takes the live path and not the replay. Both paths
    // have to end in the same view, without a second tab and without repeating "psst".
    On(0, [&] { ChatOf(0)->PublishMessage(toBen.Get(), Value(std::string("again"))); });
    Run(6);
    EXPECT_EQ(chats[1].dock->Names().size(), 2u) << "a known sender opens nothing";
    EXPECT_EQ(ViewOf(ChatOf(1)->FindPrivateChannel(Id(0)))->lines,
              (std::vector<std::string>{"ana: psst", "ana: again"}));
}

TEST_F(ChatUITest, ANewSendersMessagesBeforeItsTabIsConfirmedShowOnceInOrder) {
    BothInArena();
    LoginAsPlayer(0);
    LoginAsPlayer(1);
    chatService->SetLatencyFrames(3);  // a round trip of several frames
    On(0, [&] { chats[0].ui->CreatePrivateChannel("ben"); });
    // Leaves time for device 0's own channel to be confirmed at the slower latency before anything
    // is published to it.
    Run(12);
    Ref<Parlay::ChatChannel> toBen(ChatOf(0)->FindPrivateChannel(Id(1)));
    ASSERT_TRUE(toBen);
    // The messages go out two frames apart while the latency is three, so later ones can reach
    // device 1 before the tab opened by the first is confirmed. Each could then be lost, or be
    // shown both by the replay and live; the exact list of three lines rules out both.
    for (const char* text : {"one", "two", "three"}) {
        On(0, [&] { ChatOf(0)->PublishMessage(toBen.Get(), Value(std::string(text))); });
        Run(2);
    }
    Run(20);
    RecordingChannelView* fromAna = ViewOf(ChatOf(1)->FindPrivateChannel(Id(0)));
    ASSERT_NE(fromAna, nullptr);
    EXPECT_EQ(fromAna->lines, (std::vector<std::string>{"ana: one", "ana: two", "ana: three"}));
}

// The service tells users apart by id, while the window shows nicknames. A private request for
// "ana" made by a player called "ana" therefore has to find the other player of that name in the
// room; only when nobody else bears the name is it refused as one's own.
TEST_F(ChatUITest, PlayersWithOneNicknameEachChatAndAreShownByIt) {
    BothIn("arena", "ana");
    LoginAsPlayer(0);
    LoginAsPlayer(1);
    ASSERT_TRUE(chats[1].chat->CanChat()) << "the second of the name chats too";
    EXPECT_NE(chats[0].chat->UserId(), chats[1].chat->UserId());

    On(1, [&] {
        ChatOf(1)->PublishMessage(ChatOf(1)->FindPublicChannel("arena"), Value(std::string("hello")));
        chats[1].ui->CreatePrivateChannel("ana");  // the other "ana", not oneself
    });
    Run(6);
    EXPECT_EQ(ViewOf(ChatOf(0)->FindPublicChannel("arena"))->lines, (std::vector<std::string>{"ana: hello"}));
    Ref<Parlay::ChatChannel> toOther(ChatOf(1)->FindPrivateChannel(Id(0)));
    ASSERT_TRUE(toOther);
    On(1, [&] { ChatOf(1)->PublishMessage(toOther.Get(), Value(std::string("psst"))); });
    Run(6);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"arena", "ana"})) << "shown by the nickname";
    EXPECT_EQ(ViewOf(ChatOf(0)->FindPrivateChannel(Id(1)))->lines, (std::vector<std::string>{"ana: psst"}));
}

TEST_F(ChatUITest, MessagesFromNewSendersOpenTabsOnlyUpToTheLimit) {
    BothInArena();
    ToLobby(2, "eu", "cai");
    Join(2, "arena");
    chats[2] = MakeChat(2);
    // The limit counts tabs opened by incoming messages only. With a limit of 1, ben's message
    // takes the one place and cai's, which comes second, is logged but opens nothing.
    chats[0].ui->MaxPrivateChannelsOpenedByMessages = 1;
    for (int i : {0, 1, 2}) LoginAsPlayer(i);
    for (int i : {1, 2}) {
        On(i, [&] {
            chats[i].ui->CreatePrivateChannel("ana");
            ChatOf(i)->PublishMessage(ChatOf(i)->FindPrivateChannel(Id(0)),
                                      Value("from " + Client(i).NickName()));
        });
        Run(6);
    }
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"arena", "ben"}));
    EXPECT_TRUE(At(0).Log().Contains("a private message from '" + Id(2) + "' opens no tab"));

    // A tab the player asks for is not held back by the limit, and its replay shows the message
    // that had opened no tab.
    On(0, [&] { chats[0].ui->CreatePrivateChannel("cai"); });
    Run(4);
    EXPECT_EQ(ViewOf(ChatOf(0)->FindPrivateChannel(Id(2)))->lines,
              (std::vector<std::string>{"cai: from cai"}))
        << "the message waited in the client's store";
}

TEST_F(ChatUITest, ADropInARoomLogsInAgainExactlyOnceAsTheRoomPlayer) {
    BothInArena();
    LoginAsPlayer(0);
    // The log keeps the earlier login too, so the test compares with a count taken before the
    // drop.
    const int loginsBefore = chatService->Log().Count("logged in");
    ASSERT_TRUE(chatService->DropUser(Id(0)));
    Run(10);
    EXPECT_EQ(chatService->Log().Count("logged in"), loginsBefore + 1);
    EXPECT_TRUE(chatService->Log().Contains("('" + Id(0) + "') logged in"));
    EXPECT_TRUE(chats[0].chat->CanChat());
    EXPECT_EQ(chats[0].dock->Names().back(), "arena") << "the room's channel anew";
    EXPECT_FALSE(chats[0].ui->IsReloginPending());
}

TEST_F(ChatUITest, NoNewLoginOutsideARoomOrAfterARequestedDisconnect) {
    BothInArena();
    LoginAsPlayer(0);
    LoginAsPlayer(1);
    const int loginsBefore = chatService->Log().Count("logged in");
    On(0, [&] { ChatOf(0)->Disconnect(); });  // leaving the match: the room is still current
    On(1, [&] { Client(1).LeaveRoom(); });
    // Device 1 has to be out of the room before it is dropped, since a drop inside a room is
    // answered with a new login. Device 0 is the opposite case: still in the room, but
    // disconnected at its own request.
    RunUntil([&] { return !Client(1).InRoom(); });
    ASSERT_TRUE(chatService->DropUser(Id(1)));
    // Far more frames than the ten in which a drop inside a room is followed by a new login.
    Run(120);
    EXPECT_EQ(chatService->Log().Count("logged in"), loginsBefore);
    EXPECT_FALSE(chats[0].chat->CanChat());
    EXPECT_FALSE(chats[1].chat->CanChat());
}

TEST_F(ChatUITest, ALoginThatKeepsFailingAfterADropBacksOff) {
    BothInArena();
    LoginAsPlayer(0);
    // The service stops serving the game's id: every new login is refused.
    chats[0].chat->AppId = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
    ASSERT_TRUE(chatService->DropUser(Id(0)));
    const int refusedBefore = chatService->Log().Count("refused the login");
    // The waits add up to tries at 0, 1, 3 and 7 s. Doubled once more, the next wait would last
    // until 15 s, well outside the ten seconds measured.
    simulation.RunFor(10.0);
    // At once, then after 1, 2 and 4 s: four tries in the first ten seconds, not one a frame.
    EXPECT_EQ(chatService->Log().Count("refused the login") - refusedBefore, 4);
    EXPECT_TRUE(chats[0].ui->IsReloginPending());
}

TEST_F(ChatUITest, NoNewLoginWhenTheApplicationIdIsAPlaceholder) {
    BothInArena();
    LoginAsPlayer(0);
    // A malformed id is stopped on the device: the service's log holds no refusal and the device's
    // own log gives the reason. The well-formed id of the test before does reach the service and
    // is refused there at each try.
    chats[0].chat->AppId = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    ASSERT_TRUE(chatService->DropUser(Id(0)));
    simulation.RunFor(5.0);
    EXPECT_EQ(chatService->Log().Count("refused the login"), 0);
    EXPECT_TRUE(At(0).Log().Contains("not a GUID"));
}

TEST_F(ChatUITest, AnEmptyLoginIsIgnored) {
    BothInArena();
    On(0, [&] { chats[0].ui->Connect(std::string()); });
    Run(3);
    EXPECT_EQ(chats[0].chat->State(), ChatState::UNINITIALIZED);
}

TEST_F(ChatUITest, AChannelRequestedOfflineIsStillDockedAndStaysEmpty) {
    BothInArena();
    On(0, [&] { chats[0].ui->CreatePublicChannel("help"); });
    Run(3);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{"help"}));
    EXPECT_TRUE(ChatOf(0)->Channels().empty()) << "not listed: the client refused the request";
    EXPECT_TRUE(chats[0].dock->docked[0]->lines.empty());
}

// Gives the parameterized test the helpers of ChatUITest. GoogleTest does not run the base
// fixture's own tests again for a derived class.
class ChatRoomChannelTest : public ChatUITest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChatRoomChannelTest, EveryRoomNameGivesItsPlayersAPublicChannelShownUnderIt) {
    const std::string room = GetParam();
    BothIn(room);
    LoginAsPlayer(0);
    LoginAsPlayer(1);
    // The service knows the channel by this derived name, while the dock has to show the room's
    // name unchanged. Subscriptions and lookups therefore use `channel`, and the tab is compared
    // with `room`.
    const std::string channel = Parlay::ChatRoomNames::ChannelOf(room);
    EXPECT_EQ(chatService->SubscriberCount(channel), 2u);
    EXPECT_EQ(chats[0].dock->Names(), (std::vector<std::string>{room}));
    On(1,
       [&] { ChatOf(1)->PublishMessage(ChatOf(1)->FindPublicChannel(channel), Value(std::string("hi"))); });
    Run(6);
    EXPECT_EQ(ViewOf(ChatOf(0)->FindPublicChannel(channel))->lines, (std::vector<std::string>{"ben: hi"}));
}

INSTANTIATE_TEST_SUITE_P(RoomNames, ChatRoomChannelTest,
                         ::testing::Values("arena", "a:b", "100% fun", std::string(MAX_ROOM_NAME_LENGTH, ':'),
                                           std::string(MAX_ROOM_NAME_LENGTH, 'x')));

TEST(ChatRoomNames, RoomsOfDifferentNamesNeverShareAChannel) {
    // The names are picked to collide under careless escaping. If only ':' were replaced, by
    // "%3A", then "a:b" and "a%3Ab" would share a channel. If '%' becomes "%25" as well, the
    // second turns into "a%253Ab", which is itself in the list and must again give something else.
    const std::string names[] = {"a:b", "a%3Ab", "a%b", "a%253Ab", "a%25b", "a", "a:", "a%3A"};
    std::set<std::string> channels;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string channel = Parlay::ChatRoomNames::ChannelOf(name);
        // A public name that contained the separator could be mistaken for a private channel's
        // name.
        EXPECT_EQ(channel.find(PRIVATE_CHANNEL_SEPARATOR), std::string::npos);
        EXPECT_TRUE(channels.insert(channel).second) << "a channel of its own";
    }
}
