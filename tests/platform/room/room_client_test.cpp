/*
 * Runs several simulated devices against one room service and checks what each device's room
 * client delivers, refuses and logs. A test brings devices into a room, acts on one of them
 * through On, then advances frames with Run so that messages cross. Results are read from the call
 * logs of behaviours on networked objects, from callback logs and from the device logs. Devices
 * are counted from 0 and actors from 1, so in these rooms device i is normally actor i + 1. Frames
 * matter throughout: what a device does to itself may show at once, while anything sent to a peer
 * needs Run first.
 */
#include "platform/room/room_client.h"

#include <gtest/gtest.h>

#include "tests/platform/room/room_fixture.h"

namespace {

class RoomClientTest : public RoomTest {
protected:
    // Three devices take the indexes 0 to 2, so a device that a test adds gets index 3.
    RoomClientTest() : RoomTest(3) {}

    // Devices 0, 1 and 2 in room "alpha" (actors 1, 2 and 3; device 0 is the master), each with the
    // networked object of view 5.
    void ThreeInARoom() {
        // The order in which devices enter fixes the actor numbers: the creator becomes actor 1
        // and master, then 2 and 3 follow. The objects share view id 5, which is how a call sent
        // from one device finds its counterpart on the others.
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, "alpha");
        Join(1, "alpha");
        Join(2, "alpha");
        for (int i = 0; i < 3; ++i) net[i] = On(i, [] { return MakeNetObject(5); });
        Run(2);
    }
    // Returns a copy of the first behaviour's log. The object's second behaviour keeps its own
    // log, which is compared only where a test needs it.
    std::vector<std::string> Got(int i) const { return net[i].first->got; }
    // A streamed counter on device i's networked object.
    CounterStream* Observe(int i) {
        // Adding the component is not enough: a view streams what its observer list holds, so the
        // new counter is put there as well.
        return On(i, [&] {
            auto* c = net[i].object->AddComponent<CounterStream>();
            net[i].view->observedComponents.emplace_back(c);
            return c;
        });
    }
    // Clears both behaviours of each object. If one log were left over, comparing the two after
    // the next call would fail for no real reason.
    void ClearCalls() {
        for (NetObject& n : net) {
            n.first->got.clear();
            n.second->got.clear();
        }
    }

    // Indexed by device. Entries stay default until a test creates the object, so Got must not be
    // called for a device before that.
    NetObject net[3];
};

// A callback behaviour with engine callbacks of its own that call nothing else.
class OwnLifecycle : public CallbackLog {
public:
    // Proves that the override ran, which shows that this class's own OnEnable replaced the
    // inherited one.
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override {}
};

// Only a remote call goes through the room; a local message does not compile there.
template <typename Call>
concept SENT_THROUGH_A_VIEW = requires(RoomView& view, const Call& call) {
    view.RPC(call, RpcTarget::ALL);
};
// The positive half backs the negative one: were the expression in the concept ill-formed for some
// unrelated reason, both would be false and this would stop compiling rather than pass by
// accident.
static_assert(SENT_THROUGH_A_VIEW<RemoteCall<>> && !SENT_THROUGH_A_VIEW<Message<>>);

// The text of each call must equal what its handler passes to Note, because the rule test builds
// the expected line from the call's label.
constexpr RemoteCall<> TO_ANYONE{"ToAnyone"};
constexpr RemoteCall<> FROM_MASTER{"FromMaster"};
constexpr RemoteCall<> FROM_OWNER{"FromOwner"};
constexpr RemoteCall<> NOT_FROM_SELF{"NotFromSelf"};
constexpr RemoteCall<> MASTER_NOT_SELF{"MasterNotSelf"};
constexpr RemoteCall<> OWNER_QUIETLY{"OwnerQuietly"};

// One handler per acceptance rule; records "<call> from <sender>" for each call it runs.
class Guarded : public WithMessages<Guarded, Behaviour> {
public:
    // In order of running. A refused call leaves no entry, so an empty list means that no handler
    // ran.
    std::vector<std::string> ran;
    // Records the sender's actor number, not the device index: a call from device 1 reads "from
    // 2".
    void Note(const char* call, const MessageInfo& info) {
        ran.push_back(std::string(call) + " from " + std::to_string(info.senderActor));
    }
    void ToAnyone(const MessageInfo& info) { Note("ToAnyone", info); }
    void FromMaster(const MessageInfo& info) { Note("FromMaster", info); }
    void FromOwner(const MessageInfo& info) { Note("FromOwner", info); }
    void NotFromSelf(const MessageInfo& info) { Note("NotFromSelf", info); }
    void MasterNotSelf(const MessageInfo& info) { Note("MasterNotSelf", info); }
    void OwnerQuietly(const MessageInfo& info) { Note("OwnerQuietly", info); }
    // The acceptance rules stand only on these entries. The handlers check nothing themselves, so
    // whatever reaches them was let through by the rule on its entry.
    static MessageHandlers Handlers() {
        return {
            Handler(TO_ANYONE, &Guarded::ToAnyone).From(RemoteSender::ANYONE),
            Handler(FROM_MASTER, &Guarded::FromMaster).From(RemoteSender::MASTER),
            Handler(FROM_OWNER, &Guarded::FromOwner).From(RemoteSender::OWNER),
            Handler(NOT_FROM_SELF, &Guarded::NotFromSelf).From(RemoteSender::ANYONE).NotFromSelf(),
            Handler(MASTER_NOT_SELF, &Guarded::MasterNotSelf).From(RemoteSender::MASTER).NotFromSelf(),
            Handler(OWNER_QUIETLY, &Guarded::OwnerQuietly).From(RemoteSender::OWNER).RefuseSilently(),
        };
    }
};

}  // namespace

TEST_F(RoomClientTest, RpcTargetsReachTheirReceiversWithTheTrueSender) {
    ThreeInARoom();
    struct Case {
        const char* name;
        // A device index, while toActor below is an actor number, one higher for the same device.
        int from;
        RpcTarget target;
        int toActor;  // 0: `target`
        // Device indexes again. A device left out must receive nothing, so stray deliveries fail
        // the test too.
        std::vector<int> receivers;
    };
    // In the last two cases the target is ignored in favour of toActor: actor 3 is device 2, and
    // actor 2 is device 1 sending to itself.
    const Case cases[] = {
        {"all", 1, RpcTarget::ALL, 0, {0, 1, 2}},
        {"others", 1, RpcTarget::OTHERS, 0, {0, 2}},
        {"master from a client", 2, RpcTarget::MASTER_CLIENT, 0, {0}},
        {"master from the master", 0, RpcTarget::MASTER_CLIENT, 0, {0}},
        {"one player", 0, RpcTarget::OTHERS, 3, {2}},
        {"oneself", 1, RpcTarget::OTHERS, 2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCalls();
        On(c.from, [&] {
            if (c.toActor != 0) {
                net[c.from].view->RPC(PING, Client(c.from).GetPlayer(c.toActor), 9);
            } else {
                net[c.from].view->RPC(PING, c.target, 9);
            }
        });
        // Gives the call time to go through the service and reach the other devices before their
        // logs are read.
        Run(3);
        const std::string expected = "Ping 9 from " + std::to_string(c.from + 1);
        for (int i = 0; i < 3; ++i) {
            // Comparing the whole list, not looking for the line in it, also catches a call
            // delivered twice.
            const bool receives = std::find(c.receivers.begin(), c.receivers.end(), i) != c.receivers.end();
            EXPECT_EQ(Got(i), receives ? std::vector<std::string>{expected} : std::vector<std::string>{})
                << "device " << i;
            EXPECT_EQ(net[i].second->got, Got(i)) << "every behaviour with the handler gets the call";
        }
    }
}

TEST_F(RoomClientTest, ACallToOthersIsParsedOnceForAllItsReceivers) {
    ThreeInARoom();
    const auto parsesOver = [&](const auto& send) {
        // The counter runs on over the service's lifetime, so only the difference across the send
        // is meaningful.
        const uint64_t before = service->ReceiverParses().Parses();
        send();
        Run(3);
        return service->ReceiverParses().Parses() - before;
    };
    // Three frames without a call measure whatever else gets parsed meanwhile, so that the next
    // figure can be compared with it.
    const uint64_t quiet = parsesOver([] {});
    const uint64_t withCall =
        parsesOver([&] { On(0, [&] { net[0].view->RPC(PING, RpcTarget::OTHERS, 4); }); });
    // One parse more, although devices 1 and 2 both receive the call. Parsing per receiver would
    // give quiet + 2.
    EXPECT_EQ(withCall, quiet + 1);
    EXPECT_EQ(Got(1), std::vector<std::string>{"Ping 4 from 1"});
    EXPECT_EQ(Got(2), std::vector<std::string>{"Ping 4 from 1"});
}

TEST_F(RoomClientTest, AnRpcToAllRunsOnTheSenderInsideTheSend) {
    ThreeInARoom();
    // No Run follows before the check, so only a call made inside the send itself can pass. The
    // master's copy has to wait for frames and is still missing.
    On(1, [&] { net[1].view->RPC(HELLO, RpcTarget::ALL, std::string("now")); });
    EXPECT_EQ(Got(1), std::vector<std::string>{"Hello now from 2"}) << "before any frame";
    EXPECT_TRUE(Got(0).empty());
    // The master addressing the master is addressing itself, and that too runs without a frame in
    // between.
    On(0, [&] { net[0].view->RPC(HELLO, RpcTarget::MASTER_CLIENT, std::string("self")); });
    EXPECT_EQ(Got(0), std::vector<std::string>{"Hello self from 1"});
}

TEST_F(RoomClientTest, BufferedCallsReachLaterJoinersUntilTheirSenderLeaves) {
    // Device 2 waits in the lobby and is not yet in the room when the calls are sent, so what it
    // gets later can only come from the buffer.
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "alpha");
    Join(1, "alpha");
    for (int i = 0; i < 2; ++i) net[i] = On(i, [] { return MakeNetObject(5); });
    On(0, [&] { net[0].view->RPC(PING, RpcTarget::ALL_BUFFERED, 1); });
    On(1, [&] { net[1].view->RPC(PING, RpcTarget::OTHERS_BUFFERED, 2); });
    On(1, [&] { net[1].view->RPC(PING, RpcTarget::OTHERS, 3); });
    Run(3);

    // The object comes before the join, because buffered calls are delivered on entry and a call
    // for a view that does not exist is dropped with a log line.
    net[2] = On(2, [] { return MakeNetObject(5); });
    Join(2, "alpha");
    Run(2);
    EXPECT_EQ(Got(2), (std::vector<std::string>{"Ping 1 from 1", "Ping 2 from 2"}))
        << "in order, unbuffered left out";

    // Device 1 leaves for good, then device 2 leaves and returns to be a late joiner once more.
    // Device 0 stays throughout, which keeps the room and its own buffered call alive.
    On(1, [&] { Client(1).LeaveRoom(); });
    Run(3);
    On(2, [&] { Client(2).LeaveRoom(); });
    Run(3);
    // The object outlives leaving the room, and so does its log with the two earlier calls.
    net[2].first->got.clear();
    Join(2, "alpha");
    Run(2);
    EXPECT_EQ(Got(2), std::vector<std::string>{"Ping 1 from 1"}) << "the leaver's buffered call went with it";
}

TEST_F(RoomClientTest, PlayersAndViewsCrossAsReferencesAndOtherObjectsDoNot) {
    ThreeInARoom();
    // The sender names its own record of actor 3. The receiver's handler gets the player that
    // device 0 knows under that number, not a copy of the sender's object.
    On(1, [&] { net[1].view->RPC(WHO, RpcTarget::OTHERS, Client(1).GetPlayer(3)); });
    Run(3);
    EXPECT_EQ(Got(0), std::vector<std::string>{"Who P2 from 2"}) << "actor 3 is this device's own player P2";

    // A view where the handler takes a player crosses, arrives as a view and is refused as a mismatch.
    ClearCalls();
    On(1, [&] {
        // Sent by name with a loose argument list, which lets the test pass an argument that the
        // handler does not take.
        net[1].view->SendRpc(MessageName("Who"), RpcTarget::OTHERS, nullptr, ValueArray{net[1].view});
    });
    Run(3);
    EXPECT_EQ(Got(0), std::vector<std::string>{});
    EXPECT_TRUE(At(0).Log().Contains("argument 1 should be an object of the handler's type"));

    At(1).Log().Clear();
    On(1, [&] {
        // The target includes the sender, so a local run before the refusal would show up in
        // Got(1). The check needs no frame because encoding fails during the send.
        net[1].view->SendRpc(MessageName("Who"), RpcTarget::ALL, nullptr,
                             ValueArray{ObjectRef(net[1].object)});
    });
    EXPECT_TRUE(At(1).Log().Contains("cannot cross the network"));
    EXPECT_EQ(Got(1), std::vector<std::string>{}) << "a refused call runs nowhere, not even here";
}

TEST_F(RoomClientTest, CallsAreCheckedAgainstTheHandlerAndTheView) {
    ThreeInARoom();
    On(0, [&] {
        // Ping takes an int. The wrong argument still crosses, since it is the receiving side that
        // knows the handler and reports the mismatch.
        net[0].view->SendRpc(MessageName("Ping"), RpcTarget::OTHERS, nullptr,
                             ValueArray{Value("not an int")});
    });
    On(0, [&] { net[0].view->SendRpc(MessageName("Nobody"), RpcTarget::OTHERS, nullptr, {}); });
    Run(3);
    EXPECT_TRUE(Got(1).empty());
    EXPECT_TRUE(At(1).Log().Contains("argument 1 should be int, got string"));
    EXPECT_TRUE(At(1).Log().Contains("RPC \"Nobody\" found no receiver"));
    // A peer repeating a call nothing handles is logged once per sender, view and name.
    for (int i = 0; i < 5; ++i)
        On(0, [&] { net[0].view->SendRpc(MessageName("Nobody"), RpcTarget::OTHERS, nullptr, {}); });
    On(2, [&] { net[2].view->SendRpc(MessageName("Nobody"), RpcTarget::OTHERS, nullptr, {}); });
    Run(3);
    // Device 0 sent "Nobody" once above and five times more, which makes one line; device 2's
    // single call makes the second. The log was not cleared in between, so the count covers them
    // all.
    EXPECT_EQ(At(1).Log().Count("RPC \"Nobody\" found no receiver"), 2);
    EXPECT_EQ(At(1).Log().ErrorCount(), 0) << "what a peer's calls cause is the peer's fault: warnings here";

    // Only device 2 loses its object. The frame that follows lets the destruction take effect
    // before the call is sent.
    On(2, [&] { At(2).GetWorld().Destroy(net[2].object.Get()); });
    Run();
    On(0, [&] { net[0].view->RPC(PING, RpcTarget::OTHERS, 4); });
    Run(3);
    EXPECT_TRUE(At(2).Log().Contains("arrived for view 5, which does not exist here"));
}

TEST_F(RoomClientTest, MessagesThatArriveDuringALevelLoadWaitForIt) {
    registry->Add("Lobby", [] {});
    registry->Add("Arena", [] {});
    ThreeInARoom();
    // Started before the calls are sent, so they arrive while the load is under way.
    On(1, [&] { At(1).GetWorld().Scenes().LoadSceneAsync("Arena"); });
    On(0, [&] { net[0].view->RPC(PING, RpcTarget::OTHERS, 1); });
    On(0, [&] { net[0].view->RPC(PING, RpcTarget::OTHERS, 2); });
    Run(2);
    // Device 2 is the control: it shows that both calls had arrived by now, so an empty log on
    // device 1 means held, not late.
    EXPECT_EQ(Got(2).size(), 2u) << "a device that is not loading has them";
    EXPECT_TRUE(At(1).GetWorld().Scenes().IsLoading());
    EXPECT_TRUE(Got(1).empty()) << "held while the level loads";
    // The load replaces the old scene's objects; the level's own view receives what was held.
    RunUntil([&] { return !At(1).GetWorld().Scenes().IsLoading(); });
    // Made as soon as loading ends and before the next frame, so that view 5 exists again when the
    // held calls are handed out. They must come in the order they were sent.
    NetObject fresh = On(1, [] { return MakeNetObject(5); });
    Run();
    EXPECT_EQ(fresh.first->got, (std::vector<std::string>{"Ping 1 from 1", "Ping 2 from 1"}));
}

TEST_F(RoomClientTest, TheMastersLevelIsFollowedByClientsThatSyncScenes) {
    registry->Add("Lobby", [] {});
    registry->Add("Arena", [] {});
    // Set on each device before it connects, including device 2, which joins only after the level
    // has changed.
    for (int i = 0; i < 3; ++i) On(i, [&] { Client(i).automaticallySyncScene = true; });
    for (int i = 0; i < 2; ++i) ToLobby(i);
    Create(0, "alpha");
    Join(1, "alpha");
    // Levels are numbered in the order they were registered, from 0, so 1 is "Arena".
    On(0, [&] { Client(0).LoadLevel(1); });
    RunUntil([&] { return At(1).GetWorld().Scenes().ActiveScene().name == "Arena"; });
    EXPECT_EQ(At(0).GetWorld().Scenes().ActiveScene().name, "Arena");

    // Device 2 was not there when the level was loaded, so it has to learn of it from the room's
    // state on joining.
    ToLobby(2);
    Join(2, "alpha");
    RunUntil([&] { return At(2).GetWorld().Scenes().ActiveScene().name == "Arena"; });
    EXPECT_EQ(Client(2).CurrentRoom()->level, "Arena") << "a newcomer loads the room's level";
}

TEST_F(RoomClientTest, MalformedMessagesToAClientAreDroppedWithALogLine) {
    ThreeInARoom();
    // The number given to Begin is the count of fields that follow, and the counts are right here,
    // so it is the content that must be refused. Some entries are no complete message, some have a
    // field of the wrong type, and the change of master is well formed but names 42 in a room
    // whose actors are 1 to 3.
    const std::vector<Bytes> bad = {
        {},
        {0x93, 0x01},
        RoomProtocol::Begin(RoomOp::PLAYER_LEFT, 2).String("two").Int(1).Take(),
        RoomProtocol::Begin(RoomOp::PLAYER_LEFT, 2).Int(2).Int(9).Take(),
        RoomProtocol::Begin(RoomOp::MASTER_CHANGED, 1).Int(42).Take(),
        // A call whose argument is a malformed handle.
        RoomProtocol::Begin(RoomOp::RPC_CALL, 2)
            .Int(1)
            .Array(7)
            .Int(static_cast<int>(RoomOp::RPC))
            .Int(5)
            .String("Ping")
            .Int(0)
            .Int(0)
            .Double(0)
            .Raw({0x91, 0xc7, 0x03, 0x04, 1, 2, 3})
            .Take(),
        RoomProtocol::Begin(RoomOp::JOINED_ROOM, 1).Bool(true).Take(),
    };
    for (const Bytes& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        // Cleared for each message, so that the line found below belongs to this one and not to an
        // earlier one.
        At(1).Log().Clear();
        // Hands the bytes straight to the client's connection, since the service would not itself
        // produce such messages.
        service->DeliverRaw(Client(1).ConnectionId(), bytes);
        Run(2);
        EXPECT_TRUE(At(1).Log().Contains("Room client: dropped a malformed"));
    }
    // None of the messages may have been applied in part: the master is still actor 1, no player
    // was removed, and no handler ran.
    EXPECT_EQ(Client(1).MasterActor(), 1);
    EXPECT_EQ(Client(1).PlayerCount(), 3);
    EXPECT_TRUE(Got(1).empty());
}

TEST_F(RoomClientTest, EnabledCallbackImplementersHearCallbacksWithoutRegistering) {
    ToLobby(0);
    // The components are made before the room, and nothing registers them anywhere. Being enabled
    // is what makes them hear.
    CallbackLog* heard = On(0, [] { return GameObject::Create("a")->AddComponent<CallbackLog>(); });
    CallbackLog* disabled = On(0, [] { return GameObject::Create("b")->AddComponent<CallbackLog>(); });
    OwnLifecycle* own = On(0, [] { return GameObject::Create("c")->AddComponent<OwnLifecycle>(); });
    On(0, [&] { disabled->SetEnabled(false); });
    Create(0, "alpha");
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"CreatedRoom", "JoinedRoom"}));
    EXPECT_TRUE(disabled->heard.empty());
    EXPECT_EQ(own->heard, heard->heard) << "its own OnEnable calls nothing, and it hears all the same";
    EXPECT_EQ(own->enables, 1);

    // Disabled, deactivated or destroyed, it hears nothing more; enabled again, it hears again.
    Ref<GameObject> destroyed(&heard->GetGameObject());
    On(0, [&] {
        own->SetEnabled(false);
        disabled->GetGameObject().SetActive(false);
        World::Current().Destroy(destroyed.Get());
    });
    // Destruction takes effect in a frame, so the Ref is tested only after one has run.
    Run();
    EXPECT_FALSE(destroyed);
    own->heard.clear();
    On(0, [&] { Client(0).LeaveRoom(); });
    Run(3);
    EXPECT_TRUE(own->heard.empty());
    On(0, [&] { own->SetEnabled(true); });
    // A second room repeats the same two callbacks. Nothing from the time spent disabled, such as
    // leaving the first room, may be delivered late.
    Create(0, "beta");
    EXPECT_EQ(own->heard, (std::vector<std::string>{"CreatedRoom", "JoinedRoom"}));
}

TEST_F(RoomClientTest, ACallbackDisabledDuringADispatchMissesTheRestOfIt) {
    // The second to hear that the room was created disables the fourth; targets hear in enabling order.
    class Disabler : public Behaviour, public RoomCallbacks {
    public:
        // Set after all four components exist and before the room is created, since the callback
        // dereferences it.
        CallbackLog* victim = nullptr;
        void OnCreatedRoom() override { victim->SetEnabled(false); }
    };
    ToLobby(0);
    // The order of creation is the order of enabling and therefore of hearing. The disabler must
    // come before its victim, and third stands between them to show that the rest of the round
    // goes on.
    CallbackLog* first = On(0, [] { return GameObject::Create("first")->AddComponent<CallbackLog>(); });
    Disabler* disabler = On(0, [] { return GameObject::Create("disabler")->AddComponent<Disabler>(); });
    CallbackLog* third = On(0, [] { return GameObject::Create("third")->AddComponent<CallbackLog>(); });
    CallbackLog* fourth = On(0, [] { return GameObject::Create("fourth")->AddComponent<CallbackLog>(); });
    disabler->victim = fourth;
    Create(0, "alpha");
    EXPECT_EQ(first->heard, (std::vector<std::string>{"CreatedRoom", "JoinedRoom"}));
    EXPECT_EQ(third->heard, first->heard);
    // Empty altogether: the victim misses CreatedRoom because it was disabled in mid-round, and
    // JoinedRoom because it stays disabled.
    EXPECT_TRUE(fourth->heard.empty()) << "disabled before its turn";
}

TEST_F(RoomClientTest, BehavioursEnabledBeforeTheClientCameHearIt) {
    // The fixture already has devices 0 to 2, so this one is reached as index 3.
    Device& late = simulation.AddDevice(DeviceSettings{});
    // Enabled while the device has no room client yet. The client attached next must find
    // behaviours that are already there, not only those enabled later.
    CallbackLog* log = On(3, [] { return GameObject::Create("log")->AddComponent<CallbackLog>(); });
    RoomClient::AttachTo(late, service);
    On(3, [&] { Client(3).ConnectUsingSettings(); });
    RunUntil([&] { return Client(3).IsConnectedAndReady(); });
    Run();
    EXPECT_EQ(log->heard, std::vector<std::string>{"ConnectedToMaster"});
}

TEST_F(RoomClientTest, ViewStreamsReachOthersAtTheSendRateAndStaleOnesAreReplaced) {
    ThreeInARoom();
    CounterStream* writer = Observe(0);
    net[0].view->synchronization = ViewSynchronization::UNRELIABLE;
    CounterStream* reader = Observe(1);
    // Holds updates back for about half a second of frames, so that several are under way to
    // device 1 at once and newer ones can overtake them.
    service->SetConnectionLatency(Client(1).ConnectionId(), 30);
    for (int frame = 0; frame < 60; ++frame) {
        // Writing the frame number makes each value show when it was sent, so order and age can be
        // read from the values alone.
        writer->value = frame;
        Run();
    }
    service->SetConnectionLatency(Client(1).ConnectionId(), -1);
    Run(40);
    ASSERT_FALSE(reader->read.empty());
    EXPECT_LE(reader->read.size(), 4u) << "updates still in flight were replaced by newer ones";
    // Skipping values is allowed, going back is not: an older state must not follow a newer one.
    EXPECT_TRUE(std::is_sorted(reader->read.begin(), reader->read.end()));
    // The last value written is 59. The margin down to 54 allows for the frames that pass between
    // two sends.
    EXPECT_GE(reader->read.back(), 54) << "the newest state arrives";

    // A client that is not the view's controller cannot stream it; sent every frame, the stream is logged
    // once, and so is a stream that does not decode.
    At(1).Log().Clear();
    // Makes device 2 look like a sender by giving it an observer, though view 5 is controlled by
    // device 0, the master.
    Observe(2);
    std::string ignored;
    // Built by hand and sent raw, which goes past the sending client's own rules and puts the
    // decision on the receiver.
    const Bytes foreign =
        *RoomProtocol::Write(StreamRequest{5, 0.0, WireValues{{Value(999)}, nullptr}}, ignored);
    // Contents the service passes on and no receiver decodes: a table with one key twice.
    const Bytes malformed = RoomProtocol::Begin(RoomOp::STREAM, 3)
                                .Int(5)
                                .Double(0)
                                .Raw({0x91, 0x82, 0x05, 0x01, 0x05, 0x02})
                                .Take();
    // Both streams are sent thirty times, yet each may leave a single line in device 1's log.
    // Otherwise a misbehaving peer could flood it.
    for (int frame = 0; frame < 30; ++frame) {
        On(2, [&] { Client(2).SendRaw(foreign); });
        On(0, [&] { Client(0).SendRaw(malformed); });
        Run();
    }
    Run(3);
    EXPECT_EQ(At(1).Log().Count(
                  "Room client: a stream of view 5 from actor 3, who does not control it, was dropped"),
              1);
    EXPECT_EQ(
        At(1).Log().Count("Room client: dropped a malformed StreamData message: the stream of view 5 from "
                          "actor 1: "),
        1);
}

TEST_F(RoomClientTest, PingIsTheMeasuredRoundTrip) {
    ToLobby(0);
    service->SetConnectionLatency(Client(0).ConnectionId(), 3);
    Run(200);
    // Seven frames at 60 a second are 116.67 ms, which rounds to 117.
    EXPECT_EQ(Client(0).GetPing(), 117) << "7 frames of 1/60 s there and back";
}

TEST_F(RoomClientTest, OfflineModeRunsRoomsAndCallsOnTheDeviceAlone) {
    // Made before going offline, so that it also hears the connect callback.
    CallbackLog* log = On(0, [] { return GameObject::Create("log")->AddComponent<CallbackLog>(); });
    On(0, [&] { Client(0).SetOfflineMode(true); });
    RunUntil([&] { return Client(0).IsConnectedAndReady(); });
    On(0, [&] { Client(0).CreateRoom("solo", {}); });
    RunUntil([&] { return Client(0).InRoom(); });
    EXPECT_TRUE(Client(0).IsMasterClient());
    net[0] = On(0, [] { return MakeNetObject(5); });
    EXPECT_TRUE(On(0, [&] { return net[0].view->IsMine(); }));
    On(0, [&] {
        net[0].view->RPC(PING, RpcTarget::ALL, 1);
        // The device is alone in its room, so a call to the others has no receiver, while the one
        // to all still runs here. Only Ping 1 is expected.
        net[0].view->RPC(PING, RpcTarget::OTHERS, 2);
    });
    Run(3);
    EXPECT_EQ(Got(0), std::vector<std::string>{"Ping 1 from 1"});
    EXPECT_EQ(Client(0).GetPing(), 0);
    EXPECT_EQ(service->RoomCount(), 0) << "the shared service never heard of it";
    // The same callbacks in the same order as with a service, so game code needs no separate path
    // for offline play.
    EXPECT_EQ(log->heard, (std::vector<std::string>{"ConnectedToMaster", "CreatedRoom", "JoinedRoom"}));
}

TEST_F(RoomClientTest, ADeviceWithoutAServiceReportsTheConnectFailure) {
    Device& lone = simulation.AddDevice(DeviceSettings{});
    // The null service is what makes connecting fail.
    RoomClient::AttachTo(lone, nullptr);
    CallbackLog* log = On(3, [] { return GameObject::Create("log")->AddComponent<CallbackLog>(); });
    // The failure shows in the return value at once, while the callback is checked only after a
    // frame.
    EXPECT_FALSE(On(3, [&] { return Client(3).ConnectUsingSettings(); }));
    Run();
    EXPECT_EQ(log->heard, std::vector<std::string>{"Disconnected:ExceptionOnConnect"});
}

TEST_F(RoomClientTest, RemoteCallsAreRefusedByTheRuleOnTheirEntry) {
    // Device 0 is the master (actor 1); view 2005 belongs to actor 2, device 1; device 2 is another peer.
    // An RPC to all runs on the sender too, where the sender is this device itself.
    ThreeInARoom();
    Ref<Guarded> guarded[3];
    for (int i = 0; i < 3; ++i) {
        guarded[i] = On(i, [] {
            // A second networked object on each device, next to the one with view 5, so the scene
            // view and its behaviours stay out of these calls.
            NetObject made = MakeNetObject(2005);
            return Ref<Guarded>(made.object->AddComponent<Guarded>());
        });
    }
    struct Case {
        const RemoteCall<>* call;
        // An empty text is contained in any line, which is needed where the ground for refusal
        // varies: a call for the master only and not from oneself is refused on device 0 as its
        // own, but on the others' account because they are not the master.
        const char* reason;  // in the receiver's log line for a refusal ("": any reason); null: silent
        const char* ran[3];  // by sender: on which devices (0, 1, 2) the handler ran, "y" or "-"
    };
    // Read {"-yy", "y-y", "yy-"} row by row: a call from device 0 runs on 1 and 2, one from device
    // 1 on 0 and 2, one from device 2 on 0 and 1.
    const Case cases[] = {
        {&TO_ANYONE, "", {"yyy", "yyy", "yyy"}},
        {&FROM_MASTER, "only the master client may send it", {"yyy", "---", "---"}},
        {&FROM_OWNER, "only the view's owner may send it", {"---", "yyy", "---"}},
        {&NOT_FROM_SELF, "it may not come from this device", {"-yy", "y-y", "yy-"}},
        {&MASTER_NOT_SELF, "", {"-yy", "---", "---"}},
        {&OWNER_QUIETLY, nullptr, {"---", "yyy", "---"}},
    };
    for (const Case& c : cases) {
        for (int from = 0; from < 3; ++from) {
            SCOPED_TRACE(std::string(c.call->Label()) + " from device " + std::to_string(from));
            for (int i = 0; i < 3; ++i) {
                // Calls and logs are cleared on each device before each send, because both are
                // checked for this one pair of rule and sender.
                guarded[i]->ran.clear();
                At(i).Log().Clear();
            }
            On(from, [&] {
                // Sent through the view on the sender's own object. The target is all, so the
                // sender judges the call by the same rule as its peers.
                guarded[from]->GetGameObject().GetComponent<RoomView>()->RPC(*c.call, RpcTarget::ALL);
            });
            Run(3);
            for (int i = 0; i < 3; ++i) {
                const bool runs = c.ran[from][i] == 'y';
                const std::vector<std::string> expected{std::string(c.call->Label()) + " from " +
                                                        std::to_string(from + 1)};
                EXPECT_EQ(guarded[i]->ran, runs ? expected : std::vector<std::string>{}) << "on device " << i;
                const bool logged = At(i).Log().Contains("was refused");
                // A line must appear exactly when the call was refused and its entry is not a
                // silent one. An accepted call must not log a refusal either.
                EXPECT_EQ(logged, !runs && c.reason != nullptr) << "on device " << i;
                if (logged) {
                    EXPECT_TRUE(At(i).Log().Contains(c.reason)) << "on device " << i;
                }
                EXPECT_EQ(net[i].first->got, std::vector<std::string>{})
                    << "other behaviours have no handler";
            }
        }
    }
}

TEST_F(RoomClientTest, TheMasterOwnsSceneViewsForTheOwnerRule) {
    ThreeInARoom();  // view 5 is a scene view
    Ref<Guarded> guarded[3];
    // Added to the existing objects of view 5, in contrast to the test above, whose view belongs
    // to a player.
    for (int i = 0; i < 3; ++i) guarded[i] = On(i, [&] { return net[i].object->AddComponent<Guarded>(); });
    // Device 1 is neither master nor owner, so its call is refused everywhere, even on itself.
    // Only the master's call that follows may leave an entry.
    On(1, [&] { net[1].view->RPC(FROM_OWNER, RpcTarget::ALL); });
    On(0, [&] { net[0].view->RPC(FROM_OWNER, RpcTarget::ALL); });
    Run(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guarded[i]->ran, std::vector<std::string>{"FromOwner from 1"}) << "on device " << i;
    }
    EXPECT_TRUE(At(2).Log().Contains("RPC \"FromOwner\" from actor 2 to 'net5' was refused"));
}

TEST_F(RoomClientTest, EachConnectionStateChangeIsLogged) {
    At(0).Log().Clear();
    ToLobby(0);
    Create(0, "alpha");
    On(0, [&] { Client(0).LeaveRoom(); });
    // Leaving takes frames. Disconnecting before the client is ready again would skip the step
    // from Leaving to ConnectedToMaster that is expected below.
    RunUntil([&] { return Client(0).IsConnectedAndReady(); });
    On(0, [&] { Client(0).Disconnect(); });
    // Looks for each line on its own and does not check their order, though each line names both
    // the old and the new state.
    for (const char* line :
         {"RoomClient: Disconnected -> Connecting", "RoomClient: Connecting -> ConnectedToMaster",
          "RoomClient: ConnectedToMaster -> Joining", "RoomClient: Joining -> InRoom",
          "RoomClient: InRoom -> Leaving", "RoomClient: Leaving -> ConnectedToMaster",
          "RoomClient: ConnectedToMaster -> Disconnected"}) {
        EXPECT_TRUE(At(0).Log().Contains(line)) << line;
    }
}

TEST_F(RoomClientTest, ViewStreamsKeepTheirRateOverManyIntervals) {
    ThreeInARoom();
    CounterStream* writer = Observe(0);
    net[0].view->synchronization = ViewSynchronization::UNRELIABLE;
    CounterStream* reader = Observe(1);
    // The rate does not divide 60 evenly, which is what makes rounding errors add up and show.
    Client(0).serializationRate = 7;  // 8.57 frames apart at 60 frames a second
    Run(2);
    // Drops what arrived during the two settling frames, so that only the 600 measured frames
    // count.
    reader->read.clear();
    for (int frame = 0; frame < 600; ++frame) {
        writer->value = frame;
        Run();
    }
    // 600 frames are ten seconds, hence 70 updates. Sends fall on whole frames, so restarting the
    // wait at each send would stretch 8.57 frames to 9, and 600 / 9 is only 66.
    EXPECT_NEAR(static_cast<double>(reader->read.size()), 70.0, 1.0)
        << "seven a second for ten seconds; a deadline counted from each send would give 66";
}

// A view's stream goes to the observers in its list, in order, passing over a component that is no observer
// or is gone; a component put in another's place is streamed as itself.
TEST_F(RoomClientTest, AViewStreamsTheObserversItsListHoldsNow) {
    ThreeInARoom();
    On(0, [&] {
        RoomView& view = *net[0].view;
        GameObject& object = *net[0].object;
        auto* first = object.AddComponent<CounterStream>();
        auto* second = object.AddComponent<CounterStream>();
        // The entry in the middle is a behaviour that is no stream observer. It may stay in the
        // list and is simply not visited.
        view.observedComponents = {Ref<Behaviour>(first), Ref<Behaviour>(net[0].first.Get()),
                                   Ref<Behaviour>(second)};
        // Collects addresses in the order visited, so the comparisons check both which observers
        // are reached and their sequence.
        const auto streamed = [&] {
            std::vector<const RoomStreamObserver*> seen;
            view.ForEachStreamObserver([&](RoomStreamObserver& o) { seen.push_back(&o); });
            return seen;
        };
        EXPECT_EQ(streamed(), (std::vector<const RoomStreamObserver*>{first, second}));
        auto* third = object.AddComponent<CounterStream>();
        // Replaces the first entry in place. The view must go by what the list holds at this
        // moment, not by what it found on the earlier pass.
        view.observedComponents[0] = Ref<Behaviour>(third);
        EXPECT_EQ(streamed(), (std::vector<const RoomStreamObserver*>{third, second}));
        view.observedComponents.push_back(Ref<Behaviour>(first));
        EXPECT_EQ(streamed(), (std::vector<const RoomStreamObserver*>{third, second, first}));
        // Second stays in the list after being destroyed. The frame below lets that take effect
        // before the list is walked again.
        World::Current().Destroy(second);
    });
    Run();
    On(0, [&] {
        std::vector<const RoomStreamObserver*> seen;
        net[0].view->ForEachStreamObserver([&](RoomStreamObserver& o) { seen.push_back(&o); });
        // Of the four entries, third and first remain; the plain behaviour and the destroyed
        // component are not visited.
        EXPECT_EQ(seen.size(), 2u) << "the destroyed one is passed over";
    });
}
