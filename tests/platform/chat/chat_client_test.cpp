/*
 * Drives chat clients against an in-process service and checks what they return, log, keep and
 * pass to their listeners. A typical test makes a request with its device current, runs frames to
 * carry it to the service and the answer back, then compares the recorded lines. Because callbacks
 * come out of Service(), a result is looked for only after enough frames have run. The recorded
 * lines pile up over a test, so they are cleared where an earlier one could satisfy or spoil a
 * later check. Two tests near the end build their devices by hand, to cover a device without a
 * client and a client without a service.
 */
#include <gtest/gtest.h>

#include "tests/platform/chat/chat_fixture.h"

namespace {

// Takes the fixture's defaults, so a test starts with devices 0 to 2, none of them logged in.
class ChatClientTest : public ChatTest {};

TEST_F(ChatClientTest, ConnectWalksTheStatesAndCallsBackOnlyFromService) {
    ASSERT_TRUE(On(0, [&] { return Client(0).Connect(APP_ID, "1.0", {"ana"}); }));
    EXPECT_EQ(Client(0).State(), ChatState::CONNECTING_TO_NAME_SERVER);
    EXPECT_TRUE(Heard(0).lines.empty()) << "no callback outside Service()";
    // The service is ticked directly, since Frame() would also call Service() on the client and
    // hide the wait being tested.
    service->Tick();
    service->Tick();
    EXPECT_TRUE(Heard(0).lines.empty()) << "the answer waits in the inbox for Service()";
    EXPECT_FALSE(Client(0).CanChat());
    On(0, [&] { Client(0).Service(); });
    EXPECT_TRUE(Client(0).CanChat());
    // One Service() call reports the whole walk. The first entry is the state that Connect had
    // already entered, whose callback was held back until now.
    EXPECT_EQ(Heard(0).states, (std::vector<ChatState>{
                                   ChatState::CONNECTING_TO_NAME_SERVER, ChatState::CONNECTED_TO_NAME_SERVER,
                                   ChatState::AUTHENTICATING, ChatState::CONNECTING_TO_FRONT_END,
                                   ChatState::CONNECTED_TO_FRONT_END}));
    EXPECT_EQ(Heard(0).lines.back(), "OnConnected");
    EXPECT_EQ(Client(0).UserId(), "ana");
    EXPECT_FALSE(Client(0).FrontendAddress().empty());
    EXPECT_TRUE(At(0).Log().Contains("Chat client: state ConnectedToFrontEnd."));
    EXPECT_TRUE(service->Log().Contains("Chat service: connection 1 ('ana') logged in"));
    EXPECT_FALSE(On(0, [&] { return Client(0).Connect(APP_ID, "1.0", {"ana"}); })) << "already connected";
}

TEST_F(ChatClientTest, RefusedLoginsDisconnectWithTheirCauseAndALogLine) {
    // Takes the user id that the last case tries to use again.
    Login(0, "ana");
    struct Case {
        const char* what;
        std::string appId;
        std::string user;
        ChatDisconnectCause cause;
        const char* logged;
    };
    // The long application id checks that a refused value of 1000 bytes is cut before it is
    // logged. The long user id has 65 characters, one over the limit.
    const Case cases[] = {
        {"unknown application id", "not-our-app", "ben", ChatDisconnectCause::INVALID_AUTHENTICATION,
         "unknown application id 'not-our-app'"},
        {"unknown application id, quoted clipped", std::string(1000, 'x'), "ben",
         ChatDisconnectCause::INVALID_AUTHENTICATION, "xxx... (1000 bytes)'"},
        {"empty user id", APP_ID, "", ChatDisconnectCause::INVALID_AUTHENTICATION, "the user id is empty"},
        {"user id too long", APP_ID, std::string(65, 'u'), ChatDisconnectCause::INVALID_AUTHENTICATION,
         "over the limit of 64"},
        {"user id in use", APP_ID, "ana", ChatDisconnectCause::USER_ID_IN_USE, "'ana' is already logged in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same client is used for each case, so an OnDisconnected left from the case before
        // would pass the check below. Connecting again after a refusal has to work too.
        Heard(1).lines.clear();
        ASSERT_TRUE(On(1, [&] { return Client(1).Connect(c.appId, "1.0", {c.user}); }));
        Run(3);
        EXPECT_EQ(Client(1).State(), ChatState::DISCONNECTED);
        EXPECT_EQ(Client(1).DisconnectedCause(), c.cause);
        EXPECT_TRUE(Heard(1).Heard("OnDisconnected"));
        EXPECT_FALSE(Heard(1).Heard("OnConnected"));
        EXPECT_TRUE(service->Log().Contains(c.logged));
    }
    EXPECT_TRUE(Client(0).CanChat()) << "the first login keeps its user id";
}

TEST_F(ChatClientTest, RequestsWhileNotConnectedReturnFalseAndSendNothing) {
    ChatClient& c = Client(0);
    On(0, [&] {
        EXPECT_FALSE(c.Subscribe({"room"}, 10));
        EXPECT_FALSE(c.Unsubscribe({"room"}));
        EXPECT_FALSE(c.PublishMessage("room", Value("hi")));
        EXPECT_FALSE(c.SendPrivateMessage("ben", Value("hi")));
        EXPECT_FALSE(c.SetOnlineStatus(ChatUserStatus::ONLINE, Value("here")));
        EXPECT_FALSE(c.AddFriends({"ben"}));
        EXPECT_FALSE(c.RemoveFriends({"ben"}));
    });
    Run(2);
    EXPECT_TRUE(Heard(0).lines.empty());
    // A request that had reached the service would have been refused with a log line there, so an
    // empty log shows that the client stopped them itself.
    EXPECT_EQ(service->Log().Entries().size(), 0u);
}

TEST_F(ChatClientTest, PublishReachesEverySubscriberStampedWithTheSendersUserId) {
    const char* users[] = {"ana", "ben", "cleo"};
    for (int i = 0; i < 3; ++i) Login(i, users[i]);
    // Only ana and ben subscribe. Cleo is logged in but left out, to show that being connected is
    // not enough to hear a channel.
    for (int i = 0; i < 2; ++i) Subscribe(i, "arena");
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Heard(i).Heard("OnSubscribed arena=yes"));
    EXPECT_EQ(service->SubscriberCount("arena"), 2u);
    ASSERT_TRUE(On(1, [&] { return Client(1).PublishMessage("arena", Value("hello")); }));
    Run(3);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Heard(i).Heard("OnGetMessages arena ben:hello")) << users[i];
    EXPECT_EQ(Heard(2).Count("OnGetMessages"), 0) << "cleo is not subscribed";
    // The client keeps its own record of a subscribed channel, with senders and messages side by
    // side at the same index.
    const ChatChannelRecord* kept = Client(0).PublicChannel("arena");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->senders, std::vector<std::string>{"ben"});
    EXPECT_EQ(kept->messages, ValueArray{Value("hello")});
}

// Notes, at each message it hears, what the client keeps of that message's channel.
class KeptAtCallListener : public RecordingChatListener {
public:
    void OnGetMessages(const std::string& channel, const std::vector<std::string>&,
                       const ValueArray&) override {
        // Current() finds the client through the current device, so this relies on callbacks
        // running while the listener's own device is current.
        Note(channel, ChatClient::Current()->PublicChannel(channel));
    }
    void OnPrivateMessage(const std::string&, const Value&, const std::string& channel) override {
        // Private channels are kept apart from public ones, so the name must be looked up in the
        // matching set.
        Note(channel, ChatClient::Current()->PrivateChannel(channel));
    }

private:
    void Note(const std::string& channel, const ChatChannelRecord* kept) {
        // A missing record is noted as "nothing" instead of failing here, so the mismatch shows up
        // in the compared lines.
        lines.push_back(channel + " keeps " + (kept ? Join(kept->senders, kept->messages) : "nothing"));
    }
};

TEST_F(ChatClientTest, EachMessageIsKeptInItsChannelBeforeTheListenersHearIt) {
    Login(0, "ana");
    Login(1, "ben");
    Subscribe(0, "arena");
    Subscribe(1, "arena");
    // Added after the logins and subscriptions, so its lines hold nothing but notes on messages
    // and can be compared as a whole.
    auto kept = On(0, [&] { return GameObject::Create("kept")->AddComponent<KeptAtCallListener>(); });
    Heard(0).lines.clear();
    // Several messages handled in one Service(), then one more in a later frame.
    On(1, [&] {
        // No frame runs between these three sends, so they arrive together and are handled in one
        // Service() call.
        Client(1).PublishMessage("arena", Value("one"));
        Client(1).PublishMessage("arena", Value("two"));
        Client(1).SendPrivateMessage("ana", Value("psst"));
    });
    Run(3);
    On(1, [&] { Client(1).PublishMessage("arena", Value("three")); });
    Run(3);
    // The first note holds only "one" although "two" was waiting in the same Service() call.
    // Messages are therefore stored and announced one at a time, not stored in bulk first.
    EXPECT_EQ(kept->lines,
              (std::vector<std::string>{"arena keeps ben:one", "arena keeps ben:one ben:two",
                                        "ana:ben keeps ben:psst", "arena keeps ben:one ben:two ben:three"}));
    std::vector<std::string> heard;
    // Keeps the OnGetMessages and OnPrivateMessage lines and drops the rest, such as state
    // changes.
    for (const std::string& line : Heard(0).lines)
        if (line.rfind("On", 0) == 0 && line.find("Message") != std::string::npos) heard.push_back(line);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnGetMessages arena ben:one", "OnGetMessages arena ben:two",
                                               "OnPrivateMessage ben psst ana:ben",
                                               "OnGetMessages arena ben:three"}))
        << "each listener call has its own message";
}

TEST_F(ChatClientTest, APublishRightAfterItsSubscribeRequestIsCarriedInOrder) {
    Login(0, "ana");
    Login(1, "ben");
    Subscribe(1, "arena");
    // With 2 frames each way, a request made before the first frame is handled at tick 3, reaches
    // the inbox at tick 5 and is heard in frame 6, so the 8 frames below are enough.
    service->SetLatencyFrames(2);
    On(0, [&] {
        // The publish goes out before the subscription is confirmed. The service refuses a publish
        // from a client that is not subscribed, so the message gets through only if the two
        // requests keep their order.
        EXPECT_TRUE(Client(0).Subscribe({"arena"}, 10));
        EXPECT_TRUE(Client(0).PublishMessage("arena", Value("first")));
    });
    Run(8);
    EXPECT_TRUE(Heard(1).Heard("OnGetMessages arena ana:first"));
    EXPECT_EQ(Heard(0).lines.back(), "OnGetMessages arena ana:first") << "after ana's own confirmation";
}

TEST_F(ChatClientTest, HistoryIsReplayedOnSubscribeUpToTheCountAsked) {
    Login(0, "ana");
    Subscribe(0, "arena");
    for (int n = 1; n <= 4; ++n) {
        // One message per frame, so the stored order m1 to m4 is certain.
        On(0, [&] { return Client(0).PublishMessage("arena", Value("m" + std::to_string(n))); });
        Run(1);
    }
    Run(3);
    EXPECT_EQ(service->HistorySize("arena"), 4u);
    struct Case {
        int history;
        const char* replay;  // nullptr: nothing replayed
    };
    // Asking for 0 replays nothing and 2 gives the newest two, oldest first. A count of -1 gives
    // the whole history, and 50 is cut to the 4 messages there are.
    const Case cases[] = {{0, nullptr},
                          {2, "OnGetMessages arena ana:m3 ana:m4"},
                          {-1, "OnGetMessages arena ana:m1 ana:m2 ana:m3 ana:m4"},
                          {50, "OnGetMessages arena ana:m1 ana:m2 ana:m3 ana:m4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        // Each case needs a new login, because ben is disconnected at the end of the loop to drop
        // the subscription and its kept messages.
        Login(1, "ben");
        Heard(1).lines.clear();
        Subscribe(1, "arena", c.history);
        // Must stop the test here if nothing was heard, since front() on an empty vector is
        // undefined.
        ASSERT_GE(Heard(1).lines.size(), 1u);
        EXPECT_EQ(Heard(1).lines.front(), "OnSubscribed arena=yes") << "the confirmation comes first";
        if (c.replay == nullptr) {
            EXPECT_EQ(Heard(1).Count("OnGetMessages"), 0);
        } else {
            // The whole replay comes as one call with several messages, not one call per message.
            EXPECT_EQ(Heard(1).Count("OnGetMessages"), 1);
            EXPECT_TRUE(Heard(1).Heard(c.replay));
        }
        On(1, [&] { Client(1).Disconnect(); });
        Run(3);
    }
}

TEST_F(ChatClientTest, PrivateMessagesReachTheTargetAndEchoToTheSender) {
    Login(0, "ana");
    Login(1, "ben");
    Login(2, "cleo");
    ASSERT_TRUE(On(0, [&] { return Client(0).SendPrivateMessage("ben", Value("psst"), true); }));
    Run(3);
    // A private channel's name starts with the user's own id, so one conversation is "ben:ana" for
    // ben and "ana:ben" for ana.
    EXPECT_EQ(Client(1).GetPrivateChannelNameByUser("ana"), "ben:ana");
    EXPECT_TRUE(Heard(1).Heard("OnPrivateMessage ana psst ben:ana"));
    EXPECT_TRUE(Heard(0).Heard("OnPrivateMessage ana psst ana:ben")) << "the sender sees its own line";
    EXPECT_EQ(Heard(2).Count("OnPrivateMessage"), 0);
    const ChatChannelRecord* kept = nullptr;
    ASSERT_TRUE(Client(1).TryGetPrivateChannelByUser("ana", kept));
    EXPECT_TRUE(kept->isPrivate);
    EXPECT_EQ(kept->senders, std::vector<std::string>{"ana"});
    EXPECT_EQ(kept->messages, ValueArray{Value("psst")});
    // Cleo took no part in the conversation, so her client has no record to find.
    EXPECT_FALSE(Client(2).TryGetPrivateChannelByUser("ana", kept));

    // A user confirms its own private channel; another's is refused.
    Subscribe(1, "ben:ana");
    EXPECT_TRUE(Heard(1).Heard("OnSubscribed ben:ana=yes"));
    // The request itself is accepted by cleo's client, which the helper asserts. The refusal comes
    // from the service and shows as "no" in the results.
    Subscribe(2, "ben:ana");
    EXPECT_TRUE(Heard(2).Heard("OnSubscribed ben:ana=no"));
    EXPECT_TRUE(service->Log().Contains("'ben:ana' is another user's private channel"));
    // Nothing can be published on a private channel's name.
    On(1, [&] { return Client(1).PublishMessage("ben:ana", Value("x")); });
    Run(3);
    // Confirming his own private channel did not make ben a subscriber who may publish there. He
    // is connection 2 because he logged in second.
    EXPECT_TRUE(
        service->Log().Contains("refused Publish from connection 2 ('ben'): not subscribed to 'ben:ana'"));
    EXPECT_EQ(Heard(0).Count("OnGetMessages"), 0);

    On(0, [&] { return Client(0).SendPrivateMessage("nobody", Value("hi")); });
    Run(3);
    // Only the service knows who is online, so the refusal comes back later as an error line
    // through DebugReturn.
    EXPECT_TRUE(Heard(0).Heard(
        "DebugReturn Error Chat client: the service refused SendPrivate: user 'nobody' is not online."));
}

TEST_F(ChatClientTest, FriendsHearStatusChangesAndTheGoingOffline) {
    Login(0, "ana");
    Login(1, "ben");
    ASSERT_TRUE(On(1, [&] { return Client(1).SetOnlineStatus(ChatUserStatus::PLAYING, Value("in arena")); }));
    Run(3);
    EXPECT_EQ(Heard(0).Count("OnStatusUpdate"), 0) << "ana does not watch ben yet";
    // Cleo is not logged in yet. Adding her now is what lets ana hear of her login further down.
    ASSERT_TRUE(On(0, [&] { return Client(0).AddFriends({"ben", "cleo"}); }));
    Run(3);
    // The recorder prints the status as its number, so 6 here is PLAYING, and below 3 is AWAY, 2
    // is ONLINE and 0 is offline.
    EXPECT_TRUE(Heard(0).Heard("OnStatusUpdate ben 6 in arena")) << "a new friend's current status";
    On(1, [&] { return Client(1).SetOnlineStatus(ChatUserStatus::AWAY); });
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnStatusUpdate ben 3 in arena")) << "the message stays when none is given";
    On(1, [&] { return Client(1).SetOnlineStatus(ChatUserStatus::INVISIBLE); });
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnStatusUpdate ben 0 in arena")) << "invisible shows as offline";
    Login(2, "cleo");
    // Login runs its own frames, so the update has already arrived. The "-" is the recorder's mark
    // for an update that carries no message.
    EXPECT_TRUE(Heard(0).Heard("OnStatusUpdate cleo 2 -")) << "a friend logging in is online";
    On(2, [&] { Client(2).Disconnect(); });
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnStatusUpdate cleo 0 -"));
    On(0, [&] { return Client(0).RemoveFriends({"ben"}); });
    Run(3);
    // Cleared after the removal has reached the service, or the earlier updates would be counted
    // below.
    Heard(0).lines.clear();
    // Ben was invisible, so going online is a change that a friend would be told of. Silence then
    // shows that the removal worked.
    On(1, [&] { return Client(1).SetOnlineStatus(ChatUserStatus::ONLINE); });
    Run(3);
    EXPECT_EQ(Heard(0).Count("OnStatusUpdate"), 0) << "a removed friend is not heard";
}

TEST_F(ChatClientTest, DisconnectLogsOutAndLeavesEveryChannel) {
    Login(0, "ana");
    Subscribe(0, "arena");
    Subscribe(0, "lobby");
    Heard(0).lines.clear();
    On(0, [&] { Client(0).Disconnect(); });
    // Disconnect only starts the logout. The final state is reached once the frames below have
    // carried it through.
    EXPECT_EQ(Client(0).State(), ChatState::DISCONNECTING);
    Run(3);
    EXPECT_EQ(Client(0).State(), ChatState::DISCONNECTED);
    EXPECT_EQ(Client(0).DisconnectedCause(), ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC);
    // The full list also shows that leaving the two channels this way brings no OnUnsubscribed.
    EXPECT_EQ(Heard(0).lines, (std::vector<std::string>{"OnChatStateChange Disconnecting",
                                                        "OnChatStateChange Disconnected", "OnDisconnected"}));
    EXPECT_EQ(service->SubscriberCount("arena"), 0u);
    EXPECT_EQ(service->SubscriberCount("lobby"), 0u);
    // The client drops its channel records on leaving, so nothing old is found after the next
    // login.
    EXPECT_EQ(Client(0).PublicChannel("arena"), nullptr);
    EXPECT_TRUE(service->Log().Contains("('ana') logged out (DisconnectByClientLogic)"));
    Login(0, "ana");  // the user id is free again
}

TEST_F(ChatClientTest, AMessageHoldingAnObjectHandleIsNotSent) {
    Login(0, "ana");
    Login(1, "ben");
    Subscribe(0, "arena");
    Subscribe(1, "arena");
    Object thing("thing");
    EXPECT_FALSE(On(0, [&] { return Client(0).PublishMessage("arena", Value(ObjectRef(&thing))); }));
    // Here the handle sits inside an array, so the check has to look into nested values and not
    // just at the outer one.
    EXPECT_FALSE(On(
        0, [&] { return Client(0).SendPrivateMessage("ben", Value(ValueArray{Value(ObjectRef(&thing))})); }));
    // Frames still run, so that a message sent in spite of the false result would reach ben and
    // fail the counts below.
    Run(3);
    EXPECT_EQ(At(0).Log().Count("Chat client: did not send"), 2);
    EXPECT_TRUE(At(0).Log().Contains("'thing' cannot cross"));
    EXPECT_EQ(Heard(1).Count("OnGetMessages"), 0);
    EXPECT_EQ(Heard(1).Count("OnPrivateMessage"), 0);
}

TEST_F(ChatClientTest, UnsubscribeLeavesOnlyThatChannel) {
    Login(0, "ana");
    Subscribe(0, "arena");
    Subscribe(0, "lobby");
    ASSERT_TRUE(On(0, [&] { return Client(0).Unsubscribe({"arena"}); }));
    Run(3);
    EXPECT_TRUE(Heard(0).Heard("OnUnsubscribed arena"));
    EXPECT_EQ(service->SubscriberCount("arena"), 0u);
    EXPECT_EQ(service->SubscriberCount("lobby"), 1u);
    // The kept messages go with the subscription, while the record of the other channel stays.
    EXPECT_EQ(Client(0).PublicChannel("arena"), nullptr);
    EXPECT_NE(Client(0).PublicChannel("lobby"), nullptr);
}

TEST_F(ChatClientTest, ALoggedInClientThatGoesAwayLogsOutItsUser) {
    Login(0, "ana");
    Login(1, "ben");
    // Ben watches ana, so he can be told that she went offline.
    On(1, [&] { return Client(1).AddFriends({"ana"}); });
    Subscribe(0, "arena");
    // Client(0) must not be used after this. Frame() goes on running, as it skips a device whose
    // client is gone.
    At(0).DetachAll();  // the device's client is destroyed with its connection open
    Run(3);
    EXPECT_EQ(service->SubscriberCount("arena"), 0u);
    EXPECT_TRUE(Heard(1).Heard("OnStatusUpdate ana 0 -"));
    // Logging in from another device succeeds only if the service has released the user id.
    Login(2, "ana");
}

TEST_F(ChatClientTest, LatencyDelaysEachWayByItsFrames) {
    service->SetLatencyFrames(3);
    ASSERT_TRUE(On(0, [&] { return Client(0).Connect(APP_ID, "1.0", {"ana"}); }));
    int frames = 0;
    // The limit of 20 ends the loop if the connection never completes, so the test fails instead
    // of hanging.
    while (!Client(0).CanChat() && frames < 20) {
        Frame();
        ++frames;
    }
    // Sent in frame 1, handled at tick 4, in the inbox at tick 7, serviced in frame 8.
    EXPECT_EQ(frames, 8);
}

TEST_F(ChatClientTest, MalformedMessagesFromTheServiceAreDroppedAndLogged) {
    Login(0, "ana");
    // The count of warning lines after the loop needs warnings to be passed on to DebugReturn.
    Client(0).DebugOut = DebugLevel::WARNING;
    const Bytes cases[] = {
        {0xc1},                                             // not msgpack
        {0x91, 0x7f},                                       // an operation nobody knows
        {0x92, static_cast<uint8_t>(ChatOp::MESSAGES), 1},  // fields missing and mistyped
        {0x91, static_cast<uint8_t>(ChatOp::CONNECT)},      // the service does not send it
    };
    int warned = 0;
    for (const Bytes& bytes : cases) {
        // Ana's is the only login, so her connection has number 1. The bytes go to her client
        // without passing through the service's own encoding.
        service->DeliverRaw(1, bytes);
        Run(2);
        // The expected count rises by one per case, so a message that is dropped silently or
        // logged twice fails at its own case.
        EXPECT_EQ(At(0).Log().Count("Chat client: dropped a malformed message"), ++warned);
    }
    EXPECT_EQ(Heard(0).Count("DebugReturn Warning"), warned);
    // Bad input costs only the message itself; the connection stays up.
    EXPECT_TRUE(Client(0).CanChat());
}

TEST(ChatClientPiece, AttachedClientIsTheDevicesCurrentOneAndAMissingOneIsLoggedOnce) {
    auto service = std::make_shared<ChatService>();
    DeviceContext with("with"), without("without");
    ChatClient& attached = ChatClient::AttachTo(with, service, ConnectionProtocol::WEB_SOCKET_SECURE);
    {
        // The scope ends with this block, before the other device is made current.
        DeviceScope scope(with);
        EXPECT_EQ(ChatClient::Current(), &attached);
        EXPECT_EQ(ChatClient::Current()->TransportProtocol(), ConnectionProtocol::WEB_SOCKET_SECURE);
    }
    DeviceScope scope(without);
    EXPECT_EQ(ChatClient::Current(), nullptr);
    // Asked a second time on purpose: the count of 1 below shows that the repeated lookup adds no
    // log line.
    EXPECT_EQ(ChatClient::Current(), nullptr);
    EXPECT_EQ(without.Log().Count("ChatClient"), 1);
}

TEST(ChatClientPiece, ConnectWithoutAServiceFailsWithALogLine) {
    DeviceContext device("alone");
    World world(device);
    device.SetEngineWorld(&world);
    DeviceScope scope(device);
    Ref<RecordingChatListener> heard(GameObject::Create("listener")->AddComponent<RecordingChatListener>());
    // Built by hand with no service and not attached to the device. It is declared after the world
    // it listens to, so it is destroyed before it.
    ChatClient client(ConnectionProtocol::UDP, nullptr, &world);
    EXPECT_FALSE(client.Connect(APP_ID, "1.0", {"ana"}));
    EXPECT_TRUE(device.Log().Contains("this device has no chat service"));
    // Servicing a client whose Connect failed must be harmless and bring no late callback.
    client.Service();
    EXPECT_TRUE(heard->lines.empty());
}

TEST_F(ChatClientTest, OnlyEnabledListenerBehavioursHearTheClientInTheOrderTheyWereEnabled) {
    // Created after the fixture's own listener and so enabled later, which makes it the newest.
    Ref<RecordingChatListener> second =
        On(0, [] { return Ref(GameObject::Create("second")->AddComponent<RecordingChatListener>()); });
    Login(0, "ana");
    EXPECT_TRUE(Heard(0).Heard("OnConnected"));
    EXPECT_TRUE(second->Heard("OnConnected")) << "every enabled listener hears it";
    EXPECT_EQ(Client(0).NewestListener(), second.Get());

    // With the newest disabled, the one enabled before it takes its place.
    On(0, [&] { second->SetEnabled(false); });
    EXPECT_EQ(Client(0).NewestListener(), &Heard(0));
    Subscribe(0, "arena");
    EXPECT_TRUE(Heard(0).Heard("OnSubscribed arena=yes"));
    EXPECT_FALSE(second->Heard("OnSubscribed arena=yes")) << "a disabled behaviour hears nothing";

    On(0, [&] { second->SetEnabled(true); });
    // Heard(0) has no listener to return after this, so the checks below use only the second one.
    // Subscribe still works, since it needs just the client.
    On(0, [&] { World::Current().DestroyImmediate(&Heard(0).GetGameObject()); });
    EXPECT_EQ(Client(0).NewestListener(), second.Get());
    Subscribe(0, "lobby");
    EXPECT_TRUE(second->Heard("OnSubscribed lobby=yes")) << "enabled again, it hears again";
    // The confirmation for "arena" came while it was disabled and is not delivered afterwards, so
    // only "lobby" counts.
    EXPECT_EQ(second->Count("OnSubscribed"), 1);
}

}  // namespace
