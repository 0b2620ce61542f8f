// What one peer can do to a room through the service's limits: buffered calls, player fields, and messages
// that would grow past what the receivers decode.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/room/room_service.h"
#include "tests/platform/room/room_fixture.h"

namespace {

// Device 0 creates "alpha" and is its master; device 1 plays the peer whose requests go over the
// limits, and device 2 mostly joins last to show what the service kept. Refusals are checked on
// both sides: in the service's log, and in what the other devices see.
class RoomServiceLimitsTest : public RoomTest {
protected:
    // The log hears only what happens after it is made, so tests add it once the setup callbacks
    // are over. Its game object owns it; the returned pointer is for looking only.
    CallbackLog* Log(int i) {
        return On(i, [] { return GameObject::Create("log")->AddComponent<CallbackLog>(); });
    }
    void TwoInARoom() {
        // Device 2 goes to the lobby as well but stays outside the room, ready to be the late
        // joiner.
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, "alpha");
        Join(1, "alpha");
        // Device 2 gets its view 5 before it joins, so calls buffered for that view have somewhere
        // to land when they arrive.
        for (int i = 0; i < 3; ++i) net[i] = On(i, [] { return MakeNetObject(5); });
    }
    NetObject net[3];
};

// Keys(3, "k") gives k0=0, k1=1 and k2=2. Calling it again with the same arguments gives an equal
// map, which lets tests compare whole property sets.
ValueMap Keys(int count, const std::string& prefix) {
    ValueMap keys;
    for (int k = 0; k < count; ++k) keys.insert_or_assign(prefix + std::to_string(k), Value(k));
    return keys;
}

// A call as the service buffers it: its sender and a number that tells the calls apart.
std::shared_ptr<const Bytes> Call(int sender, int n) {
    // The sender has to fit one byte and n two: Call(17, 999) is the bytes 17, 3, 231, since 999 =
    // 3 * 256 + 231.
    return std::make_shared<const Bytes>(
        Bytes{static_cast<uint8_t>(sender), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
}

// The bytes of the message that `message(padding)` makes, with the padding chosen so that they are `size`.
template <typename Make>
Bytes Sized(const Make& message, size_t size) {
    std::string error;
    // The first message measures the overhead, the second corrects for it. For size 1000 the probe
    // has 900 bytes of padding; if it comes out at 930 bytes, the second gets 900 + 70 = 970 and
    // is 1000 long. The size has to be at least 100, and the overhead has to be the same for both
    // paddings, which the expectation below confirms.
    const size_t probe = RoomProtocol::Write(message(size - 100), error)->size();
    Bytes bytes = *RoomProtocol::Write(message(size - 100 + (size - probe)), error);
    EXPECT_EQ(bytes.size(), size);
    return bytes;
}

// Counts the calls one actor has in the buffer; an actor with none gives 0.
size_t Held(const ServiceRoom& room, int sender) {
    size_t held = 0;
    for (const ServiceRoom::BufferedCall& c : room.Buffered()) held += c.senderActor == sender ? 1 : 0;
    return held;
}

}  // namespace

TEST_F(RoomServiceLimitsTest, APeerBufferingCallsPushesOutOnlyItsOwn) {
    TwoInARoom();
    // Buffered before the peer's flood, so this is the oldest call in the room and the first to go
    // if the service dropped by age alone.
    On(0, [&] { net[0].view->RPC(PING, RpcTarget::ALL_BUFFERED, 1000); });
    // Three over the limit of 32, so 35 calls are sent and the peer's first three have to go.
    const int sent = static_cast<int>(MAX_BUFFERED_CALLS_PER_SENDER) + 3;
    On(1, [&] {
        for (int n = 1; n <= sent; ++n) net[1].view->RPC(PING, RpcTarget::OTHERS_BUFFERED, n);
    });
    Run(3);
    EXPECT_TRUE(
        service->Log().Contains("in room 'alpha', actor 2's oldest buffered call was dropped to keep "
                                "at most 32 per sender"));

    Join(2, "alpha");
    Run(2);
    std::vector<std::string> expected = {"Ping 1000 from 1"};
    // Runs from 35 - 32 + 1 = 4 to 35, which is 32 lines.
    for (int n = sent - static_cast<int>(MAX_BUFFERED_CALLS_PER_SENDER) + 1; n <= sent; ++n)
        expected.push_back("Ping " + std::to_string(n) + " from 2");
    EXPECT_EQ(net[2].first->got, expected) << "the master's call stays; the peer's newest stay, in order";
}

TEST(ServiceRoomBufferTest, AFullRoomTakesCallsOnlyFromWhatTheirSenderHolds) {
    // Actor 1 holds one call, actors 2 to 16 their most each, actor 17 one short of it: the room is full.
    ServiceRoom room;
    // Actor 18 is in the room but buffers nothing during the filling, so it has no call of its own
    // to give up later.
    for (int a = 1; a <= 18; ++a) room.Add(a, "P" + std::to_string(a), "", {});
    const int most = static_cast<int>(MAX_BUFFERED_CALLS_PER_SENDER);
    std::string dropped;
    room.Buffer(1, Call(1, 0), dropped);
    for (int a = 2; a <= 16; ++a) {
        for (int n = 0; n < most; ++n) room.Buffer(a, Call(a, n), dropped);
    }
    for (int n = 0; n < most - 1; ++n) room.Buffer(17, Call(17, n), dropped);
    // 1 + 15 * 32 + 31 = 512. The cases below mean nothing unless the room is exactly full, so a
    // different count ends the test here.
    ASSERT_EQ(room.Buffered().size(), MAX_BUFFERED_CALLS_PER_ROOM);

    struct Case {
        int sender;
        std::string dropped;
        size_t heldAfter;
    };
    // Every case leaves the room full for the next one. Actor 17 is under its own limit, so the
    // room's limit takes its oldest and it stays at 31. Actor 2 is at its own limit, and that is
    // the reason given although the room is full too. Actor 1 swaps its single call for the new
    // one. Actor 18 has nothing to swap, so its call is turned away.
    const Case cases[] = {
        {17, "actor 17's oldest buffered call was dropped to keep at most 512 per room", 31},
        {2, "actor 2's oldest buffered call was dropped to keep at most 32 per sender", 32},
        {1, "actor 1's oldest buffered call was dropped to keep at most 512 per room", 1},
        {18, "actor 18's call was not buffered: the room holds 512 buffered calls, the most it keeps", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        std::vector<size_t> before;
        // Actor a is kept at index a - 1, for the comparison after the call.
        for (int a = 1; a <= 18; ++a) before.push_back(Held(room, a));
        // The filling used numbers 0 to 31, so 999 cannot be mistaken for an older call.
        const std::shared_ptr<const Bytes> call = Call(c.sender, 999);
        dropped.clear();
        room.Buffer(c.sender, call, dropped);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(room.Buffered().size(), MAX_BUFFERED_CALLS_PER_ROOM);
        EXPECT_EQ(Held(room, c.sender), c.heldAfter);
        for (int a = 1; a <= 18; ++a) {
            // The sender's own count was checked above; every other actor has to hold exactly what
            // it held before.
            if (a == c.sender) continue;
            EXPECT_EQ(Held(room, a), before[static_cast<size_t>(a - 1)]) << "actor " << a;
        }
        // Compares pointers, so it is true only for this very message. For actor 18 the last entry
        // is still the call actor 1 buffered in the case before.
        const bool kept = room.Buffered().back().message == call;
        EXPECT_EQ(kept, c.heldAfter > 0) << "a kept call goes last";
    }
    // Each sender lost its oldest: actor 17's first call is gone, its second is now its oldest.
    for (const ServiceRoom::BufferedCall& c : room.Buffered()) {
        // The buffer runs from oldest to newest, so the first entry found for actor 17 is its
        // oldest, and the search stops there. Number 0 was dropped, which leaves number 1.
        if (c.senderActor == 17) {
            EXPECT_EQ(*c.message, *Call(17, 1));
            break;
        }
    }
}

TEST_F(RoomServiceLimitsTest, PlayerChangesOverTheLimitsAreRefusedAndTheRoomStaysJoinable) {
    TwoInARoom();
    // Up to the limits a player's fields are taken: 32 keys in all, a 64-byte nickname.
    On(1, [&] {
        Client(1).LocalPlayer()->SetCustomProperties(Keys(static_cast<int>(MAX_PLAYER_PROPERTIES), "k"));
        Client(1).SetNickName(std::string(MAX_NICKNAME_LENGTH, 'n'));
    });
    // Waits on device 0 rather than on the sender, so the values are known to have passed through
    // the service.
    RunUntil([&] { return Client(0).GetPlayer(2)->CustomProperties().size() == MAX_PLAYER_PROPERTIES; });
    RunUntil([&] { return Client(0).GetPlayer(2)->NickName() == std::string(MAX_NICKNAME_LENGTH, 'n'); });
    // Values exactly at a limit are accepted; only going over is refused.
    EXPECT_FALSE(service->Log().Contains("refused"));

    struct Case {
        const char* what;
        ValueMap changes;
        std::string nickName;
        const char* why;
    };
    // Each case breaks one limit. The extra key comes on top of the 32 already held, making 33,
    // while the large value replaces k0 and leaves the count at 32, so that only its size can be
    // the reason.
    const Case cases[] = {
        {"one key too many", {{"extra", Value(1)}}, "", "33 properties, over the limit of 32"},
        {"a large value", {{"k0", Value(std::string(600, 'x'))}}, "", "bytes, over the limit of 512"},
        {"a long nickname",
         {},
         std::string(MAX_NICKNAME_LENGTH + 1, 'n'),
         "a nickname of 65 bytes, over the limit of 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the refusal line of an earlier case would satisfy the checks of a later
        // one.
        service->Log().Clear();
        On(1, [&] {
            // An empty field means the case does not touch it, so just one change is sent per
            // case.
            if (!c.changes.empty()) Client(1).LocalPlayer()->SetCustomProperties(c.changes);
            if (!c.nickName.empty()) Client(1).SetNickName(c.nickName);
        });
        // A refusal changes nothing in the room that could be waited for, so a fixed number of
        // frames is run instead.
        Run(3);
        EXPECT_TRUE(service->Log().Contains("Room service: refused a player change from actor 2: "));
        EXPECT_TRUE(service->Log().Contains(c.why));
        const Ref<RoomPlayer> seen = Client(0).GetPlayer(2);
        // The full set is compared, so a change that was applied in part would show as well.
        EXPECT_EQ(seen->CustomProperties(), Keys(static_cast<int>(MAX_PLAYER_PROPERTIES), "k"));
        EXPECT_EQ(seen->NickName(), std::string(MAX_NICKNAME_LENGTH, 'n'));
    }

    Join(2, "alpha");
    EXPECT_EQ(Client(2).GetPlayer(2)->CustomProperties().size(), MAX_PLAYER_PROPERTIES)
        << "a newcomer gets what the service kept";
}

TEST_F(RoomServiceLimitsTest, JoinsCreationsAndNicknamesOverThePlayerLimitsAreRefused) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    // Device 1 is not in a room yet, so the 40 properties are judged when a join or creation
    // carries them to the service.
    On(1, [&] { Client(1).LocalPlayer()->SetCustomProperties(Keys(40, "k")); });
    CallbackLog* log = Log(1);
    struct Case {
        const char* what;
        std::function<void()> request;
        const char* heard;
        const char* logged;
    };
    // Connections are numbered in the order the devices connected, so device 1 is connection 2.
    // The last case reports a failed creation even though "alpha" exists, because joining or
    // creating is refused as a creation.
    const Case cases[] = {
        {"join", [&] { Client(1).JoinRoom("alpha"); }, "JoinRoomFailed:InvalidRequest",
         "refused the join of connection 2: 40 properties, over the limit of 32."},
        {"create", [&] { Client(1).CreateRoom("beta", {}); }, "CreateRoomFailed:InvalidRequest",
         "refused the room creation of connection 2: 40 properties"},
        {"join or create", [&] { Client(1).JoinOrCreateRoom("alpha", {}); },
         "CreateRoomFailed:InvalidRequest", "refused the room creation of connection 2: 40 properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case: the wait below ends at the first callback heard, which has to be
        // this request's own.
        log->heard.clear();
        service->Log().Clear();
        On(1, c.request);
        RunUntil([&] { return !log->heard.empty(); });
        EXPECT_EQ(log->heard, std::vector<std::string>{c.heard});
        EXPECT_TRUE(service->Log().Contains(c.logged));
        // The next case depends on this too, since the device does not connect again in between.
        EXPECT_TRUE(Client(1).IsConnectedAndReady()) << "a refused player can try again";
    }
    EXPECT_EQ(Client(0).PlayerCount(), 1);
    // Still one, so the refused creation left no "beta" behind.
    EXPECT_EQ(service->RoomCount(), 1);

    // A nickname over the limit at connection is not taken: the player joins without one.
    ToLobby(2, "eu", std::string(MAX_NICKNAME_LENGTH + 1, 'n'));
    EXPECT_TRUE(service->Log().Contains("refused the nickname of connection 3: a nickname of 65 bytes"));
    Join(2, "alpha");
    Run(2);
    // The number is asked of the joiner itself, so the check does not depend on which one the
    // service gave out.
    const Ref<RoomPlayer> joined = Client(0).GetPlayer(Client(2).LocalPlayer()->ActorNumber());
    // Ends the test if the player is not there, because the next line dereferences it.
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->NickName(), "");
}

TEST_F(RoomServiceLimitsTest, AJoinRecordOverTheReceiversLimitIsRefusedToTheJoiner) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    // Each change fits a message; together they make a room record no joiner could decode.
    On(0, [&] { Client(0).SetRoomProperties({{"a", Value(std::string(150'000, 'a'))}}); });
    // Two values of 150,000 bytes make 300,000, over the limit of 262,144, while either one alone
    // is under it.
    On(0, [&] { Client(0).SetRoomProperties({{"b", Value(std::string(150'000, 'b'))}}); });
    // The join has to come after both changes, since a record with only one of them would fit.
    RunUntil([&] { return Client(0).CurrentRoom()->customProperties.size() == 2; });
    CallbackLog* log = Log(1);
    On(1, [&] { Client(1).JoinRoom("alpha"); });
    RunUntil([&] { return !log->heard.empty(); });
    EXPECT_EQ(log->heard, std::vector<std::string>{"JoinRoomFailed:InvalidRequest"});
    EXPECT_TRUE(service->Log().Contains("Room service: did not send a JoinedRoom message of "));
    EXPECT_TRUE(
        service->Log().Contains("bytes to connection 2: it is over the receivers' limit of 262144 bytes."));
    // Gives any late notice of the joiner time to reach device 0 before its player count is read.
    Run(3);
    EXPECT_EQ(Client(0).PlayerCount(), 1) << "the refused joiner is not in the room";
    ASSERT_EQ(service->ListedRooms("eu").size(), 1u);
    EXPECT_EQ(service->ListedRooms("eu")[0].playerCount, 1) << "nor in the service's";
    // Clients log "dropped" when they discard a message they cannot decode, so its absence shows
    // that the service held the record back.
    EXPECT_FALSE(At(1).Log().Contains("dropped")) << "nothing undecodable reached the joiner";
}

TEST_F(RoomServiceLimitsTest, RelayedMessagesOverTheReceiversLimitAreNotSentNorBuffered) {
    TwoInARoom();
    // View 5 streams from the master, so the reader sits on device 1, where the stream is
    // received.
    CounterStream* reader = On(1, [&] {
        auto* c = net[1].object->AddComponent<CounterStream>();
        net[1].view->observedComponents.emplace_back(c);
        return c;
    });
    // A request the service reads grows by its relay header (array, operation, sender: three bytes). Each
    // request below carries a string padded until the request is `size` bytes.
    const auto call = [](size_t padding) {
        RpcRequest r;
        r.view = 5;
        r.method = "Hello";
        // Goes to everyone and into the buffer, so one request shows both whether it was relayed
        // and whether it was kept.
        r.target = RpcTarget::ALL_BUFFERED;
        r.args.values = {Value(std::string(padding, 'x'))};
        return r;
    };
    const auto stream = [](size_t padding) {
        // The 7 comes first because CounterStream reads one int; the padding behind it is never
        // read.
        return StreamRequest{5, 0.0, WireValues{{Value(7), Value(std::string(padding, 'x'))}, nullptr}};
    };
    struct Case {
        const char* relayed;
        int sender;  // the stream comes from the scene view's controller, the master
        std::function<Bytes(size_t)> request;
        std::function<size_t()> received;
    };
    // The call goes from device 1 to device 0's first sink, the stream from device 0 to the reader
    // on device 1.
    const Case cases[] = {
        {"RpcCall", 1, [&](size_t size) { return Sized(call, size); },
         [&] { return net[0].first->got.size(); }},
        {"StreamData", 0, [&](size_t size) { return Sized(stream, size); },
         [&] { return reader->read.size(); }},
    };
    for (const Case& c : cases) {
        // With three bytes added, the first size lands exactly on the limit and passes; the second
        // ends one byte over and is refused.
        for (const size_t size : {MAX_ROOM_MESSAGE_BYTES - 3, MAX_ROOM_MESSAGE_BYTES - 2}) {
            const bool fits = size + 3 <= MAX_ROOM_MESSAGE_BYTES;
            SCOPED_TRACE(std::string(c.relayed) + " of " + std::to_string(size) + " bytes");
            service->Log().Clear();
            const size_t before = c.received();
            // Sends prepared bytes, so the request has exactly the chosen length.
            On(c.sender, [&] { Client(c.sender).SendRaw(c.request(size)); });
            Run(3);
            EXPECT_EQ(c.received(), before + (fits ? 1 : 0));
            // The log line has to appear for the size that does not fit and has to be absent for
            // the one that does.
            EXPECT_EQ(service->Log().Contains("did not send a " + std::string(c.relayed) + " message of " +
                                              std::to_string(MAX_ROOM_MESSAGE_BYTES + 1) +
                                              " bytes to room 'alpha'"),
                      !fits);
        }
    }
    Join(2, "alpha");
    Run(2);
    // Two calls were sent, one on each side of the limit; streams do not count here, as the sink
    // records calls only.
    EXPECT_EQ(net[2].first->got.size(), 1u) << "only the call that fitted was buffered";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(At(i).Log().Contains("dropped")) << "device " << i;
}

TEST_F(RoomServiceLimitsTest, RoomListsAreSplitToFitAndAnEntryTooLargeAloneIsNotSent) {
    ToLobby(0);
    ToLobby(1);
    for (int i = 0; i < 2; ++i) {
        RoomOptions options;
        options.customRoomProperties = {{"blob", Value(std::string(150'000, 'x'))}};
        // Listed for the lobby, so the large value travels in the room list and not just to
        // players inside the room.
        options.customRoomPropertiesForLobby = {"blob"};
        Create(i, "big" + std::to_string(i), options);
    }
    ToLobby(2);  // hears both rooms at once
    // The two entries hold 300,000 bytes of values, more than one message may carry, so both can
    // arrive only if the list is split.
    RunUntil([&] { return Client(2).CachedRoomList().size() == 2; });
    // ToString is two characters longer than the string itself, hence 150,002 for 150,000.
    EXPECT_EQ(Client(2).CachedRoomList().at("big1").customProperties.at("blob").ToString().size(), 150'002u);
    EXPECT_FALSE(service->Log().Contains("did not send"));

    // A lobby property that fits the master's change but not a list entry, which adds the room's name and
    // settings, is not listed; the lobby keeps what it last heard.
    const auto change = [](size_t padding) {
        SetRoomRequest r;
        r.changes = {{"blob", Value(std::string(padding, 'y'))}};
        return r;
    };
    // The request is exactly as large as a message may be, so the service takes it, and the entry
    // made from it has to be larger.
    On(0, [&] { Client(0).SendRaw(Sized(change, MAX_ROOM_MESSAGE_BYTES)); });
    // Once the master sees the longer value the room has changed, so an old value in the lobby can
    // only come from the list entry being held back.
    RunUntil(
        [&] { return Client(0).CurrentRoom()->customProperties.at("blob").ToString().size() > 150'002; });
    Run(2);
    EXPECT_TRUE(service->Log().Contains("did not send a RoomList message of "));
    EXPECT_EQ(Client(2).CachedRoomList().at("big0").customProperties.at("blob").ToString().size(), 150'002u);
    EXPECT_FALSE(At(2).Log().Contains("dropped"));
}

TEST_F(RoomServiceLimitsTest, APropertyAsDeepAsTheCodecTakesStillReachesAJoiner) {
    // The join record nests each player's properties three levels deeper than the change that set them.
    TwoInARoom();
    Value deep(1);
    // Wraps the 1 in as many arrays as the codec's depth limit, which is 16.
    for (int d = 0; d < WireCodec::MAX_DEPTH; ++d) deep = Value(ValueArray{deep});
    On(1, [&] { Client(1).LocalPlayer()->SetCustomProperties({{"deep", deep}}); });
    // The change itself has to get through first; the join record is the deeper message tested
    // afterwards.
    RunUntil([&] { return Client(0).GetPlayer(2)->CustomProperties().count("deep") == 1; });
    EXPECT_EQ(Client(0).GetPlayer(2)->CustomProperties().at("deep"), deep);
    Join(2, "alpha");
    EXPECT_FALSE(At(2).Log().Contains("dropped"));
    ASSERT_TRUE(Client(2).GetPlayer(2));
    EXPECT_EQ(Client(2).GetPlayer(2)->CustomProperties().at("deep"), deep);
}

TEST_F(RoomServiceLimitsTest, AValueNestedDeeperThanEveryReceiverReadsIsRefusedAtTheSender) {
    // One level deeper than the property above: no receiver would read it, so it must not leave.
    TwoInARoom();
    Value tooDeep(1);
    // The <= makes one round more than in the test above: 17 arrays instead of 16.
    for (int d = 0; d <= WireCodec::MAX_DEPTH; ++d) tooDeep = Value(ValueArray{tooDeep});
    // No sink has a handler for this call; it is meant to be stopped before it leaves device 1.
    static constexpr RemoteCall<ValueMap> NEST{"Nest"};
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string line;
    };
    const Case cases[] = {
        {"a player property",
         [&] {
             Client(1).LocalPlayer()->SetCustomProperties({{"deep", tooDeep}});
         },
         "The player's properties were not set: a property nested more than 16 deep."},
        {"a remote call's argument",
         [&] {
             net[1].view->RPC(NEST, RpcTarget::OTHERS, ValueMap{{"deep", tooDeep}});
         },
         "RPC \"Nest\" was not sent: nested more than 16 deep."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the sender's log is cleared; the others keep gathering, so their checks cover all
        // cases so far.
        At(1).Log().Clear();
        On(1, c.send);
        Run(4);
        EXPECT_TRUE(At(1).Log().Contains(c.line));
        // A "dropped" line in the service or on a device would mean the message had left the
        // sender after all.
        EXPECT_FALSE(service->Log().Contains("dropped"));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(At(i).Log().Contains("dropped")) << "device " << i;
        EXPECT_EQ(Client(0).GetPlayer(2)->CustomProperties().count("deep"), 0u);
    }
}

TEST_F(RoomServiceLimitsTest, RogueCallsWithAHugeMethodNameCostTheOtherDevicesNothing) {
    TwoInARoom();
    Join(2, "alpha");
    RpcRequest rogue;
    rogue.view = 5;
    // 204,800 bytes is below the message limit of 262,144, so the call is refused for its name and
    // not for its total size.
    rogue.method = std::string(200 * 1024, 'M');
    rogue.target = RpcTarget::ALL_BUFFERED;
    std::string error;
    const Bytes call = *RoomProtocol::Write(rogue, error);
    size_t before[3];
    // The logs already hold lines from the setup, so the growth is measured from here.
    for (int i = 0; i < 3; ++i) before[i] = At(i).Log().HistoryBytes();
    for (int n = 0; n < 500; ++n) {
        On(1, [&] { Client(1).SendRaw(call); });
        // Runs a frame after every 25 calls, 20 frames in all, so no more than 25 of these large
        // messages wait at once.
        if (n % 25 == 24) Run();
    }
    Run(3);
    // The refusal gives the length of the name, not the name, which is what keeps the logs small.
    const std::string refused = "a method name of " + std::to_string(rogue.method.size()) +
                                " bytes (at most " + std::to_string(MAX_METHOD_NAME_LENGTH) + ")";
    EXPECT_EQ(service->Log().Count(refused), 500);
    // Allows 1 KB for each of the 500 refusals, far less than the 200 KB a quoted name would take.
    EXPECT_LT(service->Log().HistoryBytes(), 500u * 1024) << "the service's lines do not quote the name";
    // The two devices that did not send: their logs may grow by less than 1 KB, and no call may
    // reach their sinks.
    for (int i : {0, 2}) {
        EXPECT_LT(At(i).Log().HistoryBytes(), before[i] + 1024) << "device " << i;
        EXPECT_TRUE(net[i].first->got.empty());
    }
    // A receiver refuses such a call too, should a service relay one.
    At(0).Log().Clear();
    // Hands the bytes straight to device 0's connection as a call from actor 2, so the client's
    // own check has to catch it.
    service->DeliverRaw(Client(0).ConnectionId(), *RoomProtocol::Write(RpcCallEvent{2, rogue}, error));
    Run(2);
    EXPECT_TRUE(At(0).Log().Contains("Room client: dropped a malformed RpcCall message: " + refused));
    // The log was cleared just before, so this bounds everything the one refused call wrote.
    EXPECT_LT(At(0).Log().HistoryBytes(), 1024u);
    EXPECT_TRUE(net[0].first->got.empty());
}
