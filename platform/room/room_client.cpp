/*
 * Runs one device's side of the room protocol as a state machine driven by the two world hooks.
 * Public calls check the state, encode a request and pass the bytes to the service Active() picks;
 * a true result means the request was handed over, not that it was granted. Answers return through
 * the inbox, which FrameBegin drains into RoomReceiver together with callbacks queued by Later.
 * ConnectUsingSettings comes first, since SendBytes refuses to work without a connection number.
 * ClearRoom drops what belongs to one room, and Disconnect also drops the connection and the room
 * list.
 */
#include "platform/room/room_client.h"

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/room/room_receiver.h"
#include "platform/room/room_stream_observer.h"

namespace {
constexpr double PING_INTERVAL = 1.0;  // seconds of real time

}  // namespace

// Members are built in declaration order, so `world` is already set when the `targets` initializer
// reads it. The local player exists before any connection, which lets the game set its name and
// properties early.
RoomClient::RoomClient(std::shared_ptr<RoomService> roomService, World* clientWorld)
    : service(std::move(roomService)),
      world(clientWorld),
      local(std::make_unique<RoomPlayer>(*this, 0, "", "", true)) {
    if (world != nullptr) {
        // Both hooks capture `this`, so the client has to stay at one address while they are held.
        frameBeginHook = world->onFrameBegin.Add([this] { FrameBegin(); });
        frameEndHook = world->onFrameEnd.Add([this] { FrameEnd(); });
    }
}

RoomClient::~RoomClient() {
    // Unlike Disconnect, this queues no OnDisconnected: the inbox is destroyed with the client, so
    // nothing could deliver it.
    if (connection != 0 && Active() != nullptr) Active()->Close(connection);
}

RoomClient* RoomClient::Current() {
    return DevicePiece<RoomClient>();
}

RoomClient& RoomClient::AttachTo(DeviceContext& device, std::shared_ptr<RoomService> roomService) {
    return device.Attach(std::make_shared<RoomClient>(std::move(roomService), device.EngineWorld()));
}

double RoomClient::Now() const {
    return world != nullptr ? world->Clock().realtimeSinceStartup : 0.0;
}

// CONNECTING, JOINING and LEAVING count as connected but not as ready, because an answer is still
// outstanding in them.
bool RoomClient::IsConnectedAndReady() const {
    return state == ClientState::CONNECTED_TO_MASTER || state == ClientState::IN_ROOM;
}

void RoomClient::SetNickName(std::string nickName) {
    local->SetName(nickName);
    // Nothing needs sending while disconnected: ConnectUsingSettings puts the name current at that
    // time into its ConnectRequest.
    if (state != ClientState::DISCONNECTED && state != ClientState::CONNECTING) {
        Send(SetPlayerRequest{.changes = {}, .nickName = nickName});
    }
}

// True means the request is on its way and the state is CONNECTING. A missing service is reported
// twice, by false at once and by a queued OnDisconnected; a call made while already connected gets
// just the warning and false.
bool RoomClient::ConnectUsingSettings() {
    if (state != ClientState::DISCONNECTED) {
        Debug::LogWarning("ConnectUsingSettings() failed: the client is already connected.");
        return false;
    }
    RoomService* target = Active();
    if (target == nullptr) {
        Debug::LogError("ConnectUsingSettings() failed: this device has no room service to connect to.");
        // Queued rather than called here, so the game's callback runs from FrameBegin and not
        // inside its own connect call.
        Later([this] {
            Notify([](RoomCallbacks& t) { t.OnDisconnected(DisconnectCause::EXCEPTION_ON_CONNECT); });
        });
        return false;
    }
    // Has to precede the Send below, because SendBytes drops everything while `connection` is 0.
    connection = target->Open();
    SetState(ClientState::CONNECTING);
    Send(ConnectRequest{settings.appVersion, settings.fixedRegion, NickName()});
    return true;
}

void RoomClient::Disconnect() {
    if (state == ClientState::DISCONNECTED) return;
    // Must run before the offline flag is cleared further down: Active() follows that flag, and
    // this connection number means something only to the service that gave it out.
    if (connection != 0 && Active() != nullptr) Active()->Close(connection);
    connection = 0;
    SetState(ClientState::DISCONNECTED);
    inLobby = false;
    ClearRoom();
    roomList.clear();
    if (offlineMode) {
        offlineMode = false;
        offlineService.reset();
    }
    // Messages of the closed connection go, or they would reach RoomReceiver after the state was
    // reset. Queued local callbacks stay, such as the OnDisconnected of an earlier failed connect.
    std::erase_if(inbox, [](const Inbound& i) { return !i.local; });
    Later([this] {
        Notify([](RoomCallbacks& t) { t.OnDisconnected(DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC); });
    });
}

// Turning it on builds a private service and connects to it at once; turning it off is a plain
// Disconnect, which clears the flag and releases that service itself.
void RoomClient::SetOfflineMode(bool on) {
    if (on == offlineMode) return;
    if (!on) {
        Disconnect();
        return;
    }
    // Switching while connected would make Active() return another service under the connection
    // number still in use.
    if (state != ClientState::DISCONNECTED) {
        Debug::LogError("Offline mode can't be turned on while the client is connected.");
        return;
    }
    RoomServiceSettings privateSettings;
    // The ConnectRequest asks for `fixedRegion`, so the private service is given exactly that
    // region.
    privateSettings.regions = {settings.fixedRegion};
    offlineService = std::make_shared<RoomService>(privateSettings);
    // Set before connecting, since ConnectUsingSettings asks Active() for its target.
    offlineMode = true;
    ConnectUsingSettings();
}

// Accepts CONNECTED_TO_MASTER alone. A create or join moves the state to JOINING, so a second one
// made before the answer is refused here.
bool RoomClient::RequireConnected(const char* what) const {
    if (state == ClientState::CONNECTED_TO_MASTER) return true;
    Debug::LogError(std::string(what) + " failed: the client is not connected and outside a room (state " +
                    ClientStateName(state) + ").");
    return false;
}

// IsMasterClient() includes the in-room test, so this also refuses calls made outside a room.
bool RoomClient::RequireMaster(const char* what) const {
    if (IsMasterClient()) return true;
    Debug::LogError(std::string(what) + " failed: only the master client of a room can change it.");
    return false;
}

bool RoomClient::JoinLobby(const TypedLobby& lobby) {
    if (!RequireConnected("JoinLobby()")) return false;
    return Send(JoinLobbyRequest{lobby.name});
}

bool RoomClient::LeaveLobby() {
    if (!inLobby) return false;
    return Send(LeaveLobbyRequest{});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby,
                            const std::vector<std::string>& /*expectedUsers*/) {
    return RequireConnected("CreateRoom()") && SendCreate(name, options, lobby, false);
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options,
                                  const TypedLobby& lobby) {
    return RequireConnected("JoinOrCreateRoom()") && SendCreate(name, options, lobby, true);
}

// Shared by CreateRoom and JoinOrCreateRoom, which differ only in `joinIfExists`. The local
// player's properties travel in the request because PublishLocalProperties sends nothing outside a
// room.
bool RoomClient::SendCreate(const std::string& name, const RoomOptions& options, const TypedLobby& lobby,
                            bool joinIfExists) {
    const CreateRoomRequest request{.name = name,
                                    .maxPlayers = options.maxPlayers,
                                    .isOpen = options.isOpen,
                                    .isVisible = options.isVisible,
                                    .properties = options.customRoomProperties,
                                    .lobbyKeys = options.customRoomPropertiesForLobby,
                                    .secret = options.joinSecret,
                                    .joinIfExists = joinIfExists,
                                    .lobby = lobby.name,
                                    .playerProperties = local->CustomProperties()};
    // On failure the state stays CONNECTED_TO_MASTER, so the game can try again; entering JOINING
    // first would leave the client waiting for an answer to a request that was not sent.
    if (!Send(request)) return false;
    SetState(ClientState::JOINING);
    return true;
}

bool RoomClient::JoinRoom(const std::string& name, const std::string& secret,
                          const std::vector<std::string>& /*expectedUsers*/) {
    if (!RequireConnected("JoinRoom()")) return false;
    if (!Send(JoinRoomRequest{name, secret, local->CustomProperties()})) return false;
    SetState(ClientState::JOINING);
    return true;
}

// Local room data is dropped at once, without waiting for the service. From then on the state is
// LEAVING, so InRoom() is false and new room calls are refused until the client is back in
// CONNECTED_TO_MASTER.
bool RoomClient::LeaveRoom() {
    if (!InRoom()) {
        Debug::LogWarning("LeaveRoom() failed: the client is not in a room.");
        return false;
    }
    Send(LeaveRoomRequest{});
    ClearRoom();
    SetState(ClientState::LEAVING);
    return true;
}

// Destroys the other players, which the client owns, and resets the local actor number to 0, the
// value for "in no room". Registered views and the local player's name and properties are kept.
void RoomClient::ClearRoom() {
    room.reset();
    others.clear();
    local->actorNumber = 0;
    masterActor = 0;
    // Without this, an on-change view whose values did not change between rooms would send nothing
    // to the players of the next one.
    lastStreamed.clear();
    waitingStreams.clear();
    streamFaults.Forget();
    // If kept, loading the same level in the next room would be answered with ALREADY_LOADED and
    // not start.
    roomLevel.clear();
}

int RoomClient::PlayerCount() const {
    // `others` leaves out the local player, hence the 1: three entries there make four players.
    return InRoom() ? 1 + static_cast<int>(others.size()) : 0;
}

// Changes no local copy; the room seen through CurrentRoom() stays as it is until the service
// confirms. The same holds for the three setters below, which fill in just the field they change.
bool RoomClient::SetRoomProperties(const ValueMap& changes) {
    if (!RequireMaster("SetCustomProperties() of the room")) return false;
    SetRoomRequest request;
    request.changes = changes;
    return Send(request);
}

bool RoomClient::SetMaxPlayers(int maxPlayers) {
    // Tested here although the request has its own check, because SetRoomRequest::Check takes
    // UNCHANGED as its lower bound instead of 0.
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) {
        Debug::LogError("MaxPlayers must be between 0 and " + std::to_string(MAX_ROOM_PLAYERS) + "; " +
                        std::to_string(maxPlayers) + " was not set.");
        return false;
    }
    if (!RequireMaster("Setting MaxPlayers")) return false;
    SetRoomRequest request;
    request.maxPlayers = maxPlayers;
    return Send(request);
}

bool RoomClient::SetRoomOpen(bool open) {
    if (!RequireMaster("Setting IsOpen")) return false;
    SetRoomRequest request;
    request.open = open ? 1 : 0;
    return Send(request);
}

bool RoomClient::SetRoomVisible(bool visible) {
    if (!RequireMaster("Setting IsVisible")) return false;
    SetRoomRequest request;
    request.visible = visible ? 1 : 0;
    return Send(request);
}

Ref<RoomPlayer> RoomClient::GetPlayer(int actor) const {
    // Outside a room the local actor number is 0 too, so without this line GetPlayer(0), and with
    // it MasterClient() when no master is known, would return the local player.
    if (actor == 0) return nullptr;
    if (actor == local->ActorNumber()) return LocalPlayer();
    auto it = others.find(actor);
    return it != others.end() ? Ref<RoomPlayer>(it->second.get()) : nullptr;
}

// `others` is sorted by actor number, and the local player is slipped in before the first higher
// one: local 2 with others 1 and 3 gives 1, 2, 3.
std::vector<Ref<RoomPlayer>> RoomClient::PlayerList() const {
    std::vector<Ref<RoomPlayer>> list;
    if (!InRoom()) return list;
    bool localListed = false;
    for (const auto& [actor, player] : others) {
        if (!localListed && actor > LocalActor()) {
            list.push_back(LocalPlayer());
            localListed = true;
        }
        list.emplace_back(player.get());
    }
    // Reached when the local player has the highest number or is alone.
    if (!localListed) list.push_back(LocalPlayer());
    return list;
}

std::vector<Ref<RoomPlayer>> RoomClient::PlayerListOthers() const {
    std::vector<Ref<RoomPlayer>> list;
    for (const auto& [actor, player] : others) list.emplace_back(player.get());
    return list;
}

// A null player is refused without a log line. `masterActor` is not touched here; this only asks
// the service.
bool RoomClient::SetMasterClient(const Ref<RoomPlayer>& player) {
    if (!player || !RequireMaster("SetMasterClient()")) return false;
    return Send(SetMasterRequest{player->ActorNumber()});
}

// Encodes before applying, so properties that can't be sent are not set locally either. Outside a
// room the encoding serves purely as that check and the bytes are discarded; the next create or
// join request carries the properties. Unlike room properties, these take effect here at once.
bool RoomClient::PublishLocalProperties(const ValueMap& changes) {
    std::string why;
    const std::optional<Bytes> encoded = RoomProtocol::Write(SetPlayerRequest{changes, ""}, why);
    if (!encoded) {
        Debug::LogError("The player's properties were not set: " + why + ".");
        return false;
    }
    local->Apply(changes);
    if (InRoom()) SendBytes(std::move(*encoded));
    return true;
}

// The result describes the local load alone. The master's request goes out before that load is
// decided, so it is sent even when the level turns out to be loaded here already.
LevelLoad RoomClient::LoadLevel(std::string_view sceneName) {
    const std::string name(sceneName);
    if (IsMasterClient() && automaticallySyncScene) Send(LoadLevelRequest{name});
    return LoadLocally(name);
}

// Turns the index into a name first, so the request to the others and the `roomLevel` comparison
// work on names.
LevelLoad RoomClient::LoadLevel(int buildIndex) {
    if (world == nullptr) return LevelLoad::REFUSED;
    const SceneRegistry* registry = world->Scenes().Registry();
    const std::optional<std::string> name = registry != nullptr ? registry->NameAt(buildIndex) : std::nullopt;
    if (!name) {
        world->Scenes().LoadSceneAsync(buildIndex);  // logs the unknown index
        return LevelLoad::REFUSED;
    }
    return LoadLevel(*name);
}

// Repeats are suppressed only in a room; outside one, a load of the active scene starts again. In
// a room, a scene that is active but differs from `roomLevel`, for example one loaded before
// joining while `roomLevel` is still empty, is loaded anew.
LevelLoad RoomClient::LoadLocally(const std::string& sceneName) {
    if (world == nullptr) return LevelLoad::REFUSED;
    SceneSystem& scenes = world->Scenes();
    if (InRoom() && scenes.UpcomingScene() == sceneName) {
        if (scenes.IsLoading()) {
            Debug::Log("Room client: the level \"" + sceneName +
                       "\" is loading already; it is not loaded again.");
            return LevelLoad::ALREADY_LOADING;
        }
        if (roomLevel == sceneName) {
            Debug::Log("Room client: the level \"" + sceneName +
                       "\" is loaded already; it is not loaded again.");
            return LevelLoad::ALREADY_LOADED;
        }
    }
    if (!scenes.LoadSceneAsync(sceneName)) return LevelLoad::REFUSED;
    // Recorded after the scene system accepted the load, so a refused name can't later pass for
    // the room's level.
    if (InRoom()) roomLevel = sceneName;
    return LevelLoad::STARTED;
}

// The first live view keeps its id and a second one is refused. An entry whose view is gone, or
// that already holds this same view, is simply overwritten.
bool RoomClient::RegisterView(RoomView& view) {
    const int id = view.ViewID();
    auto it = views.find(id);
    if (it != views.end() && it->second && it->second.Get() != &view) {
        Debug::LogError("View ID " + std::to_string(id) + " is already used by '" +
                        it->second->GetGameObject().GetName() + "'; the view on '" +
                        view.GetGameObject().GetName() + "' was not registered.");
        return false;
    }
    views[id] = Ref<RoomView>(&view);
    // The kept stream goes back through the inbox instead of being read here, so it arrives after
    // registration is complete. When a message being handled in FrameBegin creates the view, the
    // stream is the next thing that loop takes.
    if (auto waiting = waitingStreams.find(id); waiting != waitingStreams.end()) {
        // First of what is still to be delivered: it arrived before anything now waiting in the inbox.
        inbox.push_front(std::move(waiting->second.message));
        waitingStreams.erase(waiting);
    }
    return true;
}

void RoomClient::KeepWaitingStream(int viewId, int sender, const Inbound& message) {
    auto it = waitingStreams.find(viewId);
    // The limit applies to views not yet in the map, so a view already waiting still gets its
    // newer stream when 512 are held.
    if (it == waitingStreams.end() && waitingStreams.size() >= MAX_WAITING_STREAMS) {
        if (streamFaults.First("waiting " + std::to_string(sender)))
            Debug::LogWarning("Room client: the stream of view " + std::to_string(viewId) + " from actor " +
                              std::to_string(sender) + " was dropped: streams for " +
                              std::to_string(MAX_WAITING_STREAMS) +
                              " views not made here are already waiting (logged once per sender).");
        return;
    }
    // Overwrites the older stream together with its sender, which DropWaitingStreamsOf matches on.
    waitingStreams.insert_or_assign(viewId, WaitingStream{sender, message});
}

void RoomClient::DropWaitingStreamsOf(int actor) {
    std::erase_if(waitingStreams, [actor](const auto& entry) { return entry.second.sender == actor; });
}

// The pointer guards the id's holder: a view that was refused as a duplicate can unregister
// without evicting the one that has the id.
void RoomClient::UnregisterView(int viewId, const RoomView* view) {
    auto it = views.find(viewId);
    if (it != views.end() && (!it->second || it->second.Get() == view)) views.erase(it);
    // A later view with this id then sends its first state even if it equals the last one sent.
    lastStreamed.erase(viewId);
}

Ref<RoomView> RoomClient::FindView(int viewId) const {
    auto it = views.find(viewId);
    return it != views.end() ? it->second : nullptr;
}

// Returns a fresh list without dead entries, so SendStreams can walk it while observers register
// or unregister views.
std::vector<Ref<RoomView>> RoomClient::Views() const {
    std::vector<Ref<RoomView>> list;
    for (const auto& [id, view] : views) {
        if (view) list.push_back(view);
    }
    return list;
}

// With a block size of B, actor 2 gets ids from 2*B+1 to 2*B+B-1; the multiple of B itself is not
// handed out. Nothing is reserved: two calls without a RegisterView between them return the same
// id. 0 means the block is full, and a view with id 0 can't send calls.
int RoomClient::AllocateViewId() const {
    const int block = LocalActor() * RoomView::ACTOR_VIEW_BLOCK;
    for (int n = 1; n < RoomView::ACTOR_VIEW_BLOCK; ++n) {
        if (!FindView(block + n)) return block + n;
    }
    return 0;
}

// Players cross as actor numbers and views as view ids. A player without an actor number, a view
// without an id and any other object have no form the peers could look up, so they give nullopt.
WireCodec::RefEncoder RoomClient::RefEncoder() const {
    return [](const ObjectRef& ref) -> std::optional<WireRef> {
        if (Ref<RoomPlayer> player = ref.As<RoomPlayer>(); player && player->ActorNumber() > 0) {
            return WireRef{WireRef::Kind::PLAYER, player->ActorNumber()};
        }
        if (Ref<RoomView> view = ref.As<RoomView>(); view && view->ViewID() != 0) {
            return WireRef{WireRef::Kind::VIEW, view->ViewID()};
        }
        return std::nullopt;
    };
}

// The decoder holds `this` and must not outlive the client. An id unknown on this device becomes a
// null reference.
WireCodec::RefDecoder RoomClient::RefDecoder() const {
    return [this](const WireRef& wire) -> ObjectRef {
        if (wire.kind == WireRef::Kind::PLAYER) return ObjectRef(GetPlayer(wire.id));
        return ObjectRef(FindView(wire.id));
    };
}

// Works out two independent answers, whether the call runs here and whether it goes out. A given
// player overrides `target` for both; otherwise ALL and ALL_BUFFERED do both, a master calling
// MASTER_CLIENT stays local, and the remaining cases only go out.
void RoomClient::SendRpc(RoomView& view, const MessageName& method, RpcTarget target,
                         const Ref<RoomPlayer>& player, ValueArray args) {
    const std::string name(method);
    const int id = view.ViewID();
    if (id == 0 || !InRoom()) {
        Debug::LogError("RPC \"" + name + "\" was not sent: " +
                        (id == 0 ? "the view on '" + view.GetGameObject().GetName() + "' has no view id."
                                 : std::string("the client is not in a room.")));
        return;
    }
    const MessageInfo info{LocalActor(), Now(), ObjectRef(&view)};
    bool here = target == RpcTarget::ALL || target == RpcTarget::ALL_BUFFERED;
    bool out = true;
    int targetActor = 0;
    if (player) {
        targetActor = player->ActorNumber();
        // Compares the player object and not just its number, so a reference kept from an earlier
        // room is refused even if someone here now has the same actor number.
        if (GetPlayer(targetActor) != player) {
            Debug::LogWarning("RPC \"" + name + "\" was not sent: its receiver is not in the room.");
            return;
        }
        here = player->IsLocal();
        out = !here;
    } else if (target == RpcTarget::MASTER_CLIENT && IsMasterClient()) {
        here = true;
        out = false;
    }
    // The arguments are moved into the request, which is why the local delivery below reads them
    // from there.
    RpcRequest request{id, name, target, targetActor, info.sentTime, WireValues{std::move(args), nullptr}};
    // Encoded even when it stays here, so a call that could not cross runs nowhere.
    std::string why;
    std::optional<Bytes> encoded = RoomProtocol::Write(request, why, RefEncoder());
    if (!encoded) {
        Debug::LogError("RPC \"" + name + "\" was not sent: " + why + ".");
        return;
    }
    // Sent before the local delivery, so calls made by the handlers go out after the call that
    // caused them.
    if (out) SendBytes(std::move(*encoded));
    if (here) DeliverRpc(view, name, request.args.values, info);
}

void RoomClient::DeliverRpc(RoomView& view, const std::string& method, const ValueArray& args,
                            const MessageInfo& info) {
    GameObject& object = view.GetGameObject();
    // What the handler entries' acceptance rules are checked against.
    MessageInfo remote = info;
    remote.isRemoteCall = true;
    remote.localActor = LocalActor();
    remote.masterActor = MasterActor();
    // A scene view counts as owned by whoever is master at the moment of delivery.
    remote.ownerActor = view.IsSceneView() ? MasterActor() : view.OwnerActor();
    remote.senderPlayer = ObjectRef(GetPlayer(info.senderActor));
    // 0 means that nothing on the object took the call.
    if (object.DeliverRemoteCall(MessageName(method), args, remote) != 0) return;
    const std::string line = "RPC \"" + method + "\" found no receiver on '" + object.GetName() + "' (view " +
                             std::to_string(view.ViewID()) + ").";
    // This device's own call that nothing handles is its fault; a peer's is the peer's (a warning), and it
    // may send one as often as it likes, so each of its causes is logged once.
    if (info.senderActor == LocalActor()) {
        Debug::LogError(line);
    } else if (streamFaults.First("receiver " + std::to_string(info.senderActor) + " " +
                                  std::to_string(view.ViewID()) + " " + method)) {
        Debug::LogWarning(line);
    }
}

// Encoding failures are logged here; a missing connection makes SendBytes return false silently.
bool RoomClient::SendEncoded(std::optional<Bytes> encoded, const std::string& why) {
    if (!encoded) {
        Debug::LogError("Room client: a message was not sent: " + why + ".");
        return false;
    }
    return SendBytes(std::move(*encoded));
}

// A `streamKey` of 0 marks an ordinary message. Any other value lets a newer message with the same
// key replace one the receiving client still holds.
bool RoomClient::SendBytes(Bytes bytes, int64_t streamKey) {
    RoomService* target = Active();
    if (target == nullptr || connection == 0) return false;
    target->Send(connection, std::move(bytes), streamKey);
    return true;
}

void RoomClient::SetState(ClientState next) {
    if (next == state) return;
    Debug::Log(std::string("RoomClient: ") + ClientStateName(state) + " -> " + ClientStateName(next));
    state = next;
}

void RoomClient::SendRaw(Bytes bytes) {
    SendBytes(std::move(bytes));
}

// Local callbacks share the queue with service messages, so they keep their place among them and
// are held during a scene load too.
void RoomClient::Later(std::function<void()> call) {
    inbox.push_back({{}, 0, std::move(call)});
}

void RoomClient::FrameBegin() {
    if (RoomService* source = Active(); source != nullptr && connection != 0) {
        source->Collect(connection, collected);
        for (RoomService::Arrival& a : collected) {
            if (a.streamKey != 0) {
                // Keeps just the newest replaceable stream per key. If a view sends 50 updates
                // during a long load, one is delivered afterwards instead of 50 stale ones.
                std::erase_if(inbox,
                              [&](const Inbound& i) { return !i.local && i.streamKey == a.streamKey; });
            }
            inbox.push_back({std::move(a.bytes), a.streamKey, {}});
        }
    }
    while (!inbox.empty()) {
        // Tested before each message, because handling one may start a load; the rest then waits
        // in order.
        if (world != nullptr && world->Scenes().IsLoading()) break;  // held until the level is loaded
        // Moved out and popped before it runs: handlers may call Later, Disconnect or
        // RegisterView, which change the inbox, so a reference to its front could dangle.
        Inbound next = std::move(inbox.front());
        inbox.pop_front();
        if (next.local)
            next.local();
        else
            RoomReceiver::Receive(*this, next);
    }
    const double now = Now();
    // Pings wait until the service has answered the connect. They still go out while a level
    // loads, since that ends only the loop above.
    const bool answered = state != ClientState::DISCONNECTED && state != ClientState::CONNECTING;
    if (!offlineMode && answered && pingSchedule.Due(now, PING_INTERVAL)) Send(PingRequest{now});
}

void RoomClient::FrameEnd() {
    SendStreams(Now());
    // Ticks the private service after this frame's streams were handed to it. The shared service
    // is not ticked from here.
    if (offlineService) offlineService->Tick();
}

void RoomClient::SendStreams(double now) {
    // The rate is tested before the division, so 0 or less switches streams off. The default of 10
    // gives an interval of 0.1 seconds.
    if (!InRoom() || serializationRate <= 0 || !streamSchedule.Due(now, 1.0 / serializationRate)) return;
    for (const Ref<RoomView>& ref : Views()) {
        RoomView* view = ref.Get();
        if (view == nullptr || view->synchronization == ViewSynchronization::OFF ||
            view->observedComponents.empty() || !view->GetGameObject().ActiveInHierarchy() ||
            !view->IsMine()) {
            continue;
        }
        RoomStream stream(true);
        const MessageInfo info{LocalActor(), now, ObjectRef(view)};
        view->ForEachStreamObserver(
            [&](RoomStreamObserver& observer) { observer.OnSerializeView(stream, info); });
        if (stream.Count() == 0) continue;
        const ViewSynchronization mode = view->synchronization;
        auto last = lastStreamed.find(view->ViewID());
        // UNRELIABLE sends on every due tick; the other modes skip a view whose values equal those
        // last sent.
        if (mode != ViewSynchronization::UNRELIABLE && last != lastStreamed.end() &&
            last->second == stream.Values()) {
            continue;
        }
        std::string why;
        std::optional<Bytes> encoded = RoomProtocol::Write(
            StreamRequest{view->ViewID(), now, WireValues{stream.Values(), nullptr}}, why, RefEncoder());
        if (!encoded) {
            Debug::LogError("The stream of view " + std::to_string(view->ViewID()) + " was not sent: " + why +
                            ".");
            continue;
        }
        // Stored only once encoding succeeded, so values that failed are tried again at the next
        // tick instead of counting as sent.
        lastStreamed.insert_or_assign(view->ViewID(), stream.Values());
        // Replaceable streams use the view id as their key, so a newer one may displace an older
        // one. RELIABLE_ON_CHANGE uses 0 and its states are not displaced.
        const bool replaceable = mode != ViewSynchronization::RELIABLE_ON_CHANGE;
        SendBytes(std::move(*encoded), replaceable ? view->ViewID() : 0);
    }
}
