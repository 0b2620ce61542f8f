/*
 * Sets up a chat service with very small limits and checks what it refuses from both ends: the
 * service's own log, and the callbacks the two clients heard. The fixture logs in ana and ben and
 * puts both in "arena"; a test then sends requests through a client, or raw bytes straight to the
 * service, and runs frames so that they travel before anything is checked. The rate limit counts
 * frames, so how far a test runs between requests decides whether they share a window. The
 * ChatServiceLogin tests build a service of their own and look at logging in.
 */
#include <gtest/gtest.h>

#include "tests/platform/chat/chat_fixture.h"

namespace {

// The numbers expected in the tests below (32 bytes, 3 messages in 10 frames, 2 channels) come
// from here, low enough for a handful of requests to cross them. Changing one means changing those
// tests too.
ChatLimits SmallLimits() {
    ChatLimits limits;
    limits.maxMessageBytes = 32;
    limits.maxChannelNameLength = 8;
    // Counts "arena" as well, which SetUp subscribes, so a user has room for one more channel at a
    // time.
    limits.maxChannelsPerUser = 2;
    limits.historyPerChannel = 3;
    // Bounds the channels kept for their history with no subscriber left: when a third is left,
    // the one left longest ago goes.
    limits.maxIdleChannels = 2;
    limits.maxFriends = 2;
    limits.publishesPerWindow = 3;
    limits.publishWindowFrames = 10;
    return limits;
}

class ChatServiceLimitsTest : public ChatTest {
protected:
    ChatServiceLimitsTest() : ChatTest(2, SmallLimits()) {}

    // The log names client 0 as connection 1, so ana is index 0 for the helpers but 1 in log lines
    // and in raw Send calls.
    void SetUp() override {
        Login(0, "ana");
        Login(1, "ben");
        Subscribe(0, "arena");
        Subscribe(1, "arena");
    }
    // True from the client means only that the request went out; the service can still refuse it,
    // as it does with a string that is too long. On failure ASSERT_TRUE returns from this helper
    // alone, so the calling test carries on.
    void Publish(int i, const Value& message) {
        ASSERT_TRUE(On(i, [&] { return Client(i).PublishMessage("arena", message); }));
    }
};

TEST_F(ChatServiceLimitsTest, AMessageOverTheSizeLimitIsRefusedWholeNotCut) {
    // A string of n bytes under 32 takes n + 1 bytes on the wire (a one-byte header).
    Publish(0, Value(std::string(31, 'a')));
    // From 32 bytes on a string needs a two-byte header, so this one takes 32 + 2 = 34 bytes,
    // while the one before takes 31 + 1 = 32 and just fits.
    Publish(0, Value(std::string(32, 'b')));
    Run(3);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ana:" + std::string(31, 'a')));
    EXPECT_EQ(Heard(1).Count("OnGetMessages"), 1) << "nothing of the long one arrives";
    EXPECT_TRUE(
        service->Log().Contains("refused Publish from connection 1 ('ana'): a message of 34 bytes is over "
                                "the limit of 32"));
    EXPECT_TRUE(
        Heard(0).Heard("DebugReturn Error Chat client: the service refused Publish: a message of 34 bytes "
                       "is over the limit of 32."));
    EXPECT_EQ(service->HistorySize("arena"), 1u);

    // Private messages have the same size limit: 40 + 2 = 42 bytes.
    On(0, [&] { return Client(0).SendPrivateMessage("ben", Value(std::string(40, 'c'))); });
    Run(3);
    EXPECT_EQ(Heard(1).Count("OnPrivateMessage"), 0);
    EXPECT_TRUE(
        service->Log().Contains("refused SendPrivate from connection 1 ('ana'): a message of 42 bytes"));
}

TEST_F(ChatServiceLimitsTest, SubscriptionsOverANameOrCountLimitAreRefusedOneByOne) {
    // ana already holds "arena": one more fits, a third does not, and a long name never does.
    ASSERT_TRUE(On(0, [&] { return Client(0).Subscribe({"toolongname", "lobby", "extra"}, 5); }));
    Run(3);
    // One request gets one answer with a result for each channel in the order asked. The refused
    // long name takes up no place, which leaves ana's second one for "lobby".
    EXPECT_TRUE(Heard(0).Heard("OnSubscribed toolongname=no lobby=yes extra=no"));
    EXPECT_TRUE(service->Log().Contains("channel name of 11 bytes is over the limit of 8"));
    EXPECT_TRUE(service->Log().Contains("channel 'extra' would take the user over 2 channels"));
    EXPECT_EQ(service->SubscriberCount("extra"), 0u);
    EXPECT_NE(Client(0).PublicChannel("lobby"), nullptr);
    EXPECT_EQ(Client(0).PublicChannel("extra"), nullptr);
    // Subscribing again to a channel one holds is confirmed and costs nothing.
    Subscribe(0, "arena");
    EXPECT_TRUE(Heard(0).Heard("OnSubscribed arena=yes"));
    // The answer carries the name as it was sent, so an empty one shows as a bare "=no".
    ASSERT_TRUE(On(0, [&] { return Client(0).Subscribe({""}, 0); }));
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnSubscribed =no"));
}

TEST_F(ChatServiceLimitsTest, HistoryKeepsOnlyTheNewestUpToItsCap) {
    for (int n = 1; n <= 3; ++n) {
        Publish(0, Value("m" + std::to_string(n)));
        Publish(1, Value("n" + std::to_string(n)));
        Run(11);  // past the rate window
    }
    EXPECT_EQ(service->HistorySize("arena"), 3u);
    const ChatChannelRecord* kept = Client(1).PublicChannel("arena");
    ASSERT_NE(kept, nullptr);
    // The messages went out as m1 n1 m2 n2 m3 n3. With a cap of 3 the oldest three drop off,
    // whoever sent them.
    EXPECT_EQ(kept->messages, (ValueArray{Value("n2"), Value("m3"), Value("n3")}))
        << "the client keeps the cap too";
    On(1, [&] { return Client(1).Unsubscribe({"arena"}); });
    Run(3);
    // Forgets the lines heard live, so that the match below can only come from the replay.
    Heard(1).lines.clear();
    // With -1 the service replays all three messages it kept, oldest first and in a single
    // callback.
    Subscribe(1, "arena", -1);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ben:n2 ana:m3 ben:n3"));
}

TEST_F(ChatServiceLimitsTest, PublishingFasterThanTheRateIsRefusedUntilTheWindowPasses) {
    // These four and the private message after them fall in one window: the first three take its
    // places, the other two are refused.
    for (int n = 1; n <= 4; ++n) Publish(0, Value("m" + std::to_string(n)));
    On(0, [&] { return Client(0).SendPrivateMessage("ben", Value("p")); });
    Run(3);
    EXPECT_EQ(Heard(1).Count("OnGetMessages"), 3);
    EXPECT_FALSE(Heard(1).Heard("OnGetMessages arena ana:m4"));
    EXPECT_EQ(Heard(1).Count("OnPrivateMessage"), 0) << "private messages count towards the same rate";
    EXPECT_EQ(service->Log().Count("refused"), 1) << "once until the window frees a place";
    EXPECT_TRUE(service->Log().Contains("over the rate of 3 messages in 10 frames"));
    // With the 3 frames already run this makes 13, past the window of 10, so there are places
    // again.
    Run(10);
    Publish(0, Value("later"));
    Run(3);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ana:later"));
    // Another user's rate is its own.
    Publish(1, Value("ben's"));
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnGetMessages arena ben:ben's"));
}

TEST_F(ChatServiceLimitsTest, RequestsOutsideWhatTheUserHoldsAreRefused) {
    struct Case {
        const char* what;
        std::function<bool(ChatClient&)> request;
        // Part of the line the service must log; connection 1 is ana, who makes each request.
        const char* logged;
    };
    const Case cases[] = {
        {"publish on an unsubscribed channel",
         [](ChatClient& c) { return c.PublishMessage("lobby", Value("x")); },
         "refused Publish from connection 1 ('ana'): not subscribed to 'lobby'"},
        {"unsubscribe a channel not held", [](ChatClient& c) { return c.Unsubscribe({"lobby"}); },
         "refused Unsubscribe from connection 1 ('ana'): not subscribed to 'lobby'"},
        {"friends over the limit",
         [](ChatClient& c) {
             // Three names against a limit of 2.
             return c.AddFriends({"a", "b", "c"});
         },
         "refused AddFriends from connection 1 ('ana'): the friends would be over the limit of 2"},
        {"a status message over the size limit",
         [](ChatClient& c) { return c.SetOnlineStatus(ChatUserStatus::ONLINE, Value(std::string(40, 's'))); },
         "refused SetStatus from connection 1 ('ana'): a message of 42 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client sends the request without objecting, so the refusal checked below is the
        // service's own.
        ASSERT_TRUE(On(0, [&] { return c.request(Client(0)); }));
        Run(3);
        EXPECT_TRUE(service->Log().Contains(c.logged));
    }
    EXPECT_EQ(Heard(1).Count("OnGetMessages"), 0);
    EXPECT_EQ(Heard(0).Count("OnUnsubscribed"), 0);
}

// These go to the service by Send, past the client. The entry with PUBLISH is logged as a
// malformed Publish, the one with MESSAGES as something clients do not send.
const Bytes MALFORMED[] = {
    {0xc1},
    {0x91, 0x7f},
    {0x92, static_cast<uint8_t>(ChatOp::PUBLISH), 3},
    {0x91, static_cast<uint8_t>(ChatOp::MESSAGES)},
};

TEST_F(ChatServiceLimitsTest, MalformedRequestsAreDroppedAndLogged) {
    for (const Bytes& bytes : MALFORMED) {
        service->Send(1, bytes);
        Run(11);  // each in a rate window of its own
    }
    // A window has only 3 places and bad requests use them too, so all four lines appear only
    // because the loop runs past the window after each one.
    EXPECT_EQ(service->Log().Count("Chat service: dropped a"), 4);
    EXPECT_TRUE(service->Log().Contains("dropped a malformed Publish message from connection 1 ('ana')"));
    EXPECT_TRUE(
        service->Log().Contains("dropped a Messages message from connection 1 ('ana'): clients do not send"));
    // Bad requests do not cost ana her connection or her login: she can still publish.
    Publish(0, Value("still here"));
    Run(3);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ana:still here"));
}

TEST_F(ChatServiceLimitsTest, MalformedRequestsTakeTheSendersRateLikeMessages) {
    // 25 rounds of 4 make 100 bad requests in one window. The first three use up its places and
    // get a log line each.
    for (int round = 0; round < 25; ++round)
        for (const Bytes& bytes : MALFORMED) service->Send(1, bytes);
    Publish(0, Value("in the flood"));
    Run(3);
    EXPECT_EQ(service->Log().Count("Chat service: dropped a"), 3) << "the rest are dropped without a line";
    EXPECT_FALSE(Heard(1).Heard("OnGetMessages arena ana:in the flood")) << "the flood used up the rate";
    EXPECT_TRUE(service->Log().Contains("refused Publish from connection 1 ('ana'): over the rate"));
    Run(10);
    Publish(0, Value("after"));
    Run(3);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ana:after"));
}

TEST_F(ChatServiceLimitsTest, StatusChangesTakeTheRateWithOrWithoutAMessage) {
    // Makes ben the listener by adding ana as his friend; what he hears up to here is cleared so
    // that the count below starts from nothing.
    On(1, [&] { return Client(1).AddFriends({"ana"}); });
    Run(3);
    Heard(1).lines.clear();
    // 101 changes go out with no Run between them. Three fit the window and reach ben; the other
    // 98, the one with a message among them, share one log line.
    On(0, [&] {
        for (int n = 0; n < 100; ++n)
            Client(0).SetOnlineStatus(n % 2 == 0 ? ChatUserStatus::AWAY : ChatUserStatus::ONLINE);
        Client(0).SetOnlineStatus(ChatUserStatus::DND, Value("busy"));
    });
    Run(3);
    EXPECT_EQ(Heard(1).Count("OnStatusUpdate ana"), 3) << "a friend hears only what the rate lets through";
    EXPECT_EQ(service->Log().Count("refused SetStatus from connection 1 ('ana'): over the rate"), 1)
        << "the flood costs one line";
    Run(10);
    On(0, [&] { return Client(0).SetOnlineStatus(ChatUserStatus::LFG); });
    Run(3);
    EXPECT_TRUE(Heard(1).Heard("OnStatusUpdate ana 5 -"));
    On(0, [&] {
        // Five changes are more than the 3 places of a window, so some are refused again. The
        // accepted LFG change ended the earlier spell of refusals, which is why a second line is
        // logged.
        for (int n = 0; n < 5; ++n) Client(0).SetOnlineStatus(ChatUserStatus::ONLINE);
    });
    Run(3);
    EXPECT_EQ(service->Log().Count("over the rate"), 2) << "told again after an accepted change";
}

TEST_F(ChatServiceLimitsTest, AChannelNobodyHoldsWithNothingToReplayIsForgotten) {
    const size_t before = service->ChannelCount();  // "arena", held by both
    for (int n = 0; n < 50; ++n) {
        const std::string name = "c" + std::to_string(n);
        // With "arena" this fills ana's 2 channels, so the next round can subscribe only because
        // she leaves this one first. Nobody publishes here, so no history keeps the channel alive.
        Subscribe(0, name);
        ASSERT_EQ(service->ChannelCount(), before + 1) << name;
        On(0, [&] { return Client(0).Unsubscribe({name}); });
        Run(3);
        ASSERT_EQ(service->ChannelCount(), before) << name << " is forgotten once left";
    }
    // Leaving by logging out forgets it too.
    Subscribe(1, "lobby");
    // Logging out takes ben out of both "lobby" and "arena", but ana is still in "arena", so only
    // "lobby" is left empty.
    On(1, [&] { Client(1).Disconnect(); });
    Run(3);
    EXPECT_EQ(service->ChannelCount(), before);
    EXPECT_EQ(service->SubscriberCount("arena"), 1u) << "a channel someone still holds stays";

    // A channel with history stays for whoever subscribes later.
    Subscribe(0, "news");
    ASSERT_TRUE(On(0, [&] { return Client(0).PublishMessage("news", Value("kept")); }));
    Run(3);
    On(0, [&] { return Client(0).Unsubscribe({"news"}); });
    Run(3);
    EXPECT_EQ(service->HistorySize("news"), 1u);
    // ben logged out above and needs a new login. He was away when "kept" was sent, so he can only
    // get it from the history.
    Login(1, "ben");
    Heard(1).lines.clear();
    Subscribe(1, "news", -1);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages news ana:kept"));
}

TEST_F(ChatServiceLimitsTest, OnlyTheLatestLeftChannelsAreKeptForTheirHistory) {
    const size_t before = service->ChannelCount();  // "arena", held by both
    // Leaves behind a channel with history. Without the message it would be forgotten on leaving,
    // and the limit on idle channels would not come into play.
    const auto leaveWithOneMessage = [&](const std::string& name) {
        Subscribe(0, name);
        ASSERT_TRUE(On(0, [&] { return Client(0).PublishMessage(name, Value("m")); }));
        Run(11);  // past the rate window
        On(0, [&] { return Client(0).Unsubscribe({name}); });
        Run(3);
    };
    for (const char* name : {"k0", "k1", "k2"}) leaveWithOneMessage(name);
    // Three channels were left and two are kept, "k1" and "k2", on top of "arena".
    EXPECT_EQ(service->ChannelCount(), before + 2);
    EXPECT_EQ(service->HistorySize("k0"), 0u) << "the first left goes once two more are kept";
    // Held and left again, "k1" is the latest left: the next channel left pushes "k2" out, not it.
    Subscribe(0, "k1");
    On(0, [&] { return Client(0).Unsubscribe({"k1"}); });
    Run(3);
    leaveWithOneMessage("k3");
    EXPECT_EQ(service->ChannelCount(), before + 2);
    EXPECT_EQ(service->HistorySize("k2"), 0u);
    EXPECT_EQ(service->HistorySize("k1"), 1u);
    EXPECT_EQ(service->HistorySize("k3"), 1u);
}

TEST(ChatServiceLogin, UserIdsOutsideTheAlphabetAreRefused) {
    struct Case {
        const char* what;
        std::string id;
        bool accepted;
    };
    // Two of the literals are split after the escape because a hex escape takes in every hex digit
    // that follows, and the "a" of the name is one.
    const Case cases[] = {
        {"letters, digits and . _ -", "user-12.A_b", true},
        {"a trailing space", "ana ", false},
        {"a Cyrillic letter", "\xd0\xb0na", false},
        {"a channel separator", "ana:ben", false},
        {"a control byte",
         std::string("an\x01"
                     "a"),
         false},
        {"a byte that is not UTF-8",
         "an\xff"
         "a",
         false},
    };
    ChatServiceSettings settings;
    settings.applicationIds = {APP_ID};
    auto service = std::make_shared<ChatService>(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceContext device("device");
        ChatClient& client = ChatClient::AttachTo(device, service);
        DeviceScope scope(device);
        ASSERT_TRUE(client.Connect(APP_ID, "1.0", {c.id}));
        // Nothing moves by itself here: client and service are driven in turn, to carry the login
        // over and the answer back.
        for (int i = 0; i < 3; ++i) {
            client.Service();
            service->Tick();
        }
        EXPECT_EQ(client.CanChat(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(client.DisconnectedCause(), ChatDisconnectCause::INVALID_AUTHENTICATION);
            EXPECT_TRUE(service->Log().Contains("the user id holds a character outside A-Z a-z 0-9 . _ -"));
        }
        // Lets the service see this client leave before its device goes out of scope, as the same
        // service goes on to the next case.
        client.Disconnect();
        client.Service();
        service->Tick();
    }
}

TEST(ChatServiceLogin, RequestsBeforeLoggingInAreRefused) {
    // With no latency a single Tick is enough to handle the request.
    ChatService service({.latencyFrames = 0, .limits = {}, .applicationIds = {APP_ID}});
    const int connection = service.Open();
    std::string error;
    // Written straight to an open connection with no client behind it. The request itself is well
    // formed, so the missing login is what gets it refused, and the log line has no user name to
    // show.
    service.Send(connection,
                 ChatProtocol::Write(ChatPublishRequest{"arena", Value("x"), false}, error).value());
    service.Tick();
    EXPECT_TRUE(
        service.Log().Contains("refused Publish from connection 1: the connection has not logged in"));
}

}  // namespace
