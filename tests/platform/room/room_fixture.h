/*
 * Steps a simulation frame by frame so that room requests, whose results show up in later frames,
 * can be tested as plain sequential code. A request is made inside On, with one device current,
 * and RunUntil then steps the whole simulation until the client shows the result. ToLobby, Create
 * and Join are such pairs, with ToLobby first for a device. The recording behaviours turn what a
 * device hears into lines of text or numbers, in order of arrival, which tests compare exactly.
 * Objects from MakeNetObject act as counterparts when several devices make them with the same view
 * id.
 */
#pragma once
// Several devices in one simulation, each with a client of one shared room service, and the behaviours
// the room tests use to watch callbacks and calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/simulation.h"
#include "platform/room/room_client.h"
#include "platform/room/room_stream_observer.h"

class RoomTest : public ::testing::Test {
protected:
    explicit RoomTest(int deviceCount = 3, RoomServiceSettings settings = FastSecrets())
        : service(std::make_shared<RoomService>(std::move(settings))) {
        // The service does its work from the hook that ends a frame, so a request made between
        // frames needs at least one Run before its effect can be seen.
        service->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < deviceCount; ++i) {
            DeviceSettings s;
            s.name = "device" + std::to_string(i);
            // One registry serves every device, so a scene that a test adds after construction is
            // known to all of them.
            s.scenes = registry;
            // Seeds are 1, 2, 3 for devices 0, 1, 2: each device gets its own, and the same one in
            // every run.
            s.seed = static_cast<uint32_t>(i + 1);
            Device& device = simulation.AddDevice(s);
            RoomClient::AttachTo(device, service);
        }
    }

    static RoomServiceSettings FastSecrets() {
        RoomServiceSettings s;
        s.secretLimits = {1, 8192};  // the lowest the hash allows: the tests hash a few secrets only
        return s;
    }

    Device& At(int i) { return simulation.At(static_cast<size_t>(i)); }
    // Relies on the constructor having attached a client to each device; the result is not checked
    // for null.
    RoomClient& Client(int i) { return *At(i).Piece<RoomClient>(); }
    void Run(int frames = 1) { simulation.RunFrames(frames); }

    // Runs `body` with device i current, as its own frame would.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        // The scope lasts until the body's result has been made, so the whole body runs with the
        // device current. Plain auto returns by value, even when the body yields a reference.
        DeviceScope scope(At(i));
        return body();
    }

    // Connects device i to `region` and waits until it is in the lobby.
    void ToLobby(int i, const std::string& region = "eu", const std::string& nick = "") {
        On(i, [&] {
            Client(i).Settings().fixedRegion = region;
            // An empty nick means the default, so device 0 becomes "P0"; a player without a
            // nickname cannot be asked for this way.
            Client(i).SetNickName(nick.empty() ? "P" + std::to_string(i) : nick);
            Client(i).ConnectUsingSettings();
        });
        // Joining the lobby has to wait until the client is connected and ready.
        RunUntil([&] { return Client(i).IsConnectedAndReady(); });
        On(i, [&] { Client(i).JoinLobby(); });
        RunUntil([&] { return Client(i).InLobby(); });
    }
    void Create(int i, const std::string& room, RoomOptions options = {}) {
        On(i, [&] { Client(i).CreateRoom(room, options); });
        // Waits for the creator alone. The first player in a room is actor 1, so device numbers
        // and actor numbers differ by one when devices enter in order.
        RunUntil([&] { return Client(i).InRoom(); });
    }
    void Join(int i, const std::string& room, const std::string& secret = "") {
        On(i, [&] { Client(i).JoinRoom(room, secret); });
        // Only the joiner's own state is awaited; a test that looks at the other devices runs more
        // frames or waits on them.
        RunUntil([&] { return Client(i).InRoom(); });
    }
    // Steps until the condition holds (at most `limit` frames); fails the test when it never does.
    template <typename Fn>
    void RunUntil(Fn&& done, int limit = 240) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        for (int n = 0; n < limit; ++n) {
            if (done()) return;
            Run();
        }
        // This failure does not end the test: the caller carries on after the wait, so later
        // expectations may fail as a consequence.
        ADD_FAILURE() << "condition not reached within " << limit << " frames";
    }

    std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
    std::shared_ptr<RoomService> service;
    // Declared last and so destroyed first, while the service and the registry its devices use
    // still exist.
    Simulation simulation;
};

// Records every room callback it hears, as "Name" or "Name:detail".
class CallbackLog : public Behaviour, public RoomCallbacks {
public:
    std::vector<std::string> heard;
    bool roomLists = false;  // whether room-list updates are recorded

    void OnConnectedToMaster() override { heard.push_back("ConnectedToMaster"); }
    void OnDisconnected(DisconnectCause cause) override {
        heard.push_back(std::string("Disconnected:") + DisconnectCauseName(cause));
    }
    void OnJoinedLobby() override { heard.push_back("JoinedLobby"); }
    void OnLeftLobby() override { heard.push_back("LeftLobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& changed) override {
        // Off by default, so that tests comparing the whole of heard are not disturbed by lobby
        // traffic.
        if (!roomLists) return;
        for (const RoomInfo& r : changed) {
            // A room alpha with 1 of 4 players gives "RoomList:alpha 1/4", with " removed" added
            // when it leaves the list.
            heard.push_back("RoomList:" + r.name + " " + std::to_string(r.playerCount) + "/" +
                            std::to_string(r.maxPlayers) + (r.removedFromList ? " removed" : ""));
        }
    }
    void OnCreatedRoom() override { heard.push_back("CreatedRoom"); }
    // The message text is left out of the record, so expectations depend on the error's name only.
    void OnCreateRoomFailed(RoomError error, const std::string&) override {
        heard.push_back(std::string("CreateRoomFailed:") + RoomErrorName(error));
    }
    void OnJoinedRoom() override { heard.push_back("JoinedRoom"); }
    void OnJoinRoomFailed(RoomError error, const std::string&) override {
        heard.push_back(std::string("JoinRoomFailed:") + RoomErrorName(error));
    }
    void OnLeftRoom() override { heard.push_back("LeftRoom"); }
    void OnPlayerEnteredRoom(const Ref<RoomPlayer>& p) override {
        heard.push_back("PlayerEntered:" + p->NickName());
    }
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& p) override {
        heard.push_back("PlayerLeft:" + p->NickName());
    }
    void OnMasterClientSwitched(const Ref<RoomPlayer>& p) override {
        heard.push_back("MasterSwitched:" + p->NickName());
    }
    void OnRoomPropertiesUpdate(const ValueMap& changed) override {
        // One line per changed key, in the map's own order; an empty change records nothing.
        for (const auto& [k, v] : changed)
            heard.push_back("RoomProperty:" + k.ToString() + "=" + v.ToString());
    }
    void OnPlayerPropertiesUpdate(const Ref<RoomPlayer>& p, const ValueMap& changed) override {
        for (const auto& [k, v] : changed)
            heard.push_back("PlayerProperty:" + p->NickName() + " " + k.ToString() + "=" + v.ToString());
    }

    bool Heard(const std::string& line) const {
        // Matches a whole line, not a part of one.
        return std::find(heard.begin(), heard.end(), line) != heard.end();
    }
};

// The remote calls the room tests make.
inline constexpr RemoteCall<int> PING{"Ping"};
inline constexpr RemoteCall<std::string> HELLO{"Hello"};
inline constexpr RemoteCall<Ref<RoomPlayer>> WHO{"Who"};

// A behaviour with remote-call handlers; records "<method> <args> from <sender>".
class CallSink : public WithMessages<CallSink, Behaviour> {
public:
    std::vector<std::string> got;

    void Ping(int n, const MessageInfo& info) {
        // The sender is an actor number, not a device index: "Ping 5 from 2" comes from the room's
        // second player.
        got.push_back("Ping " + std::to_string(n) + " from " + std::to_string(info.senderActor));
    }
    void Hello(const std::string& text, const MessageInfo& info) {
        got.push_back("Hello " + text + " from " + std::to_string(info.senderActor));
    }
    void Who(const Ref<RoomPlayer>& player, const MessageInfo& info) {
        // A null player is recorded as "nobody" instead of being dereferenced.
        got.push_back("Who " + (player ? player->NickName() : std::string("nobody")) + " from " +
                      std::to_string(info.senderActor));
    }
    static MessageHandlers Handlers() {
        // Calls are accepted from anyone, so tests can send from devices that are not the master.
        return {Handler(PING, &CallSink::Ping).From(RemoteSender::ANYONE),
                Handler(HELLO, &CallSink::Hello).From(RemoteSender::ANYONE),
                Handler(WHO, &CallSink::Who).From(RemoteSender::ANYONE)};
    }
};

// Streams one int that a test sets; records the values it reads.
class CounterStream : public Behaviour, public RoomStreamObserver {
public:
    int value = 0;
    std::vector<int> read;
    // The same method serves both directions, so what is read has to match what is written: a
    // single int.
    void OnSerializeView(RoomStream& stream, const MessageInfo&) override {
        if (stream.IsWriting()) {
            stream.SendNext(value);
        } else {
            int v = 0;
            // A value that cannot be read leaves no entry, so read holds received values only.
            if (stream.ReceiveNext(v)) read.push_back(v);
        }
    }
};

// An object with a networked view and two call sinks, made on one device.
struct NetObject {
    Ref<GameObject> object;
    Ref<RoomView> view;
    Ref<CallSink> first;
    Ref<CallSink> second;
};

// Has to run inside On, because the object is made on the current device.
inline NetObject MakeNetObject(int viewId) {
    NetObject made;
    made.object = GameObject::Create("net" + std::to_string(viewId));
    made.first = made.object->AddComponent<CallSink>();
    made.second = made.object->AddComponent<CallSink>();
    RoomView* view = made.object->AddComponent<RoomView>();
    view->SetViewID(viewId);
    made.view = view;
    return made;
}
