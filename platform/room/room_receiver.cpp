/*
 * Applies messages from the service to the room client's state and tells the callbacks what came
 * of them. Receive parses the bytes and picks by operation: connection, lobby and join results are
 * handled there, the rest goes to InRoom, which sends remote calls to Call and view streams to
 * Stream. A message is checked before the room changes, so a malformed one is only logged. State
 * is updated before the callbacks run, so they see the outcome. Packets borrow from the message's
 * bytes and its parse, so none is kept past Receive.
 */
#include "platform/room/room_receiver.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_stream_observer.h"

// Makes remote players only: the final `false` marks the player as not local, so its
// SetCustomProperties refuses changes.
std::unique_ptr<RoomPlayer> RoomReceiver::MakePlayer(RoomClient& client, PlayerRecord record) {
    auto player = std::make_unique<RoomPlayer>(client, record.actor, std::move(record.nickName),
                                               std::move(record.userId), false);
    player->properties = std::move(record.properties);
    return player;
}

void RoomReceiver::Dropped(const RoomPacket& p, const std::string& why) {
    Debug::LogWarning("Room client: dropped a malformed " + std::string(RoomOpName(p.op)) +
                      " message: " + why + ".");
}

void RoomReceiver::Receive(RoomClient& client, const RoomClient::Inbound& message) {
    // Outlives the packet, which reports into it: a field that fails to read later puts its reason
    // here, so the cases below can pass `error` to Dropped.
    std::string error;
    RoomService* service = client.Active();
    // With an active service its shared parse is used, so bytes sent to several receivers are
    // parsed once. Otherwise the client's own zone holds the result until the next parse clears
    // it.
    const std::optional<RoomPacket> parsed =
        service != nullptr ? RoomProtocol::Parse(message.bytes, service->ReceiverParses(), error)
                           : RoomProtocol::Parse(*message.bytes, client.parseZone, error);
    if (!parsed) {
        Debug::LogWarning("Room client: dropped a malformed message: " + error + ".");
        return;
    }
    const RoomPacket& p = *parsed;
    switch (p.op) {
        case RoomOp::CONNECTED: {
            std::optional<ConnectedEvent> m = RoomProtocol::Read<ConnectedEvent>(p);
            if (!m) return Dropped(p, error);
            // A CONNECTED that comes late or twice is ignored; otherwise it would set a client
            // already in a room back to CONNECTED_TO_MASTER.
            if (client.state != ClientState::CONNECTING) return;
            client.SetState(ClientState::CONNECTED_TO_MASTER);
            client.local->userId = std::move(m->userId);
            client.Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        }
        case RoomOp::DISCONNECTED: {
            const std::optional<DisconnectedEvent> m = RoomProtocol::Read<DisconnectedEvent>(p);
            if (!m) return Dropped(p, error);
            client.connection = 0;  // the service has closed it
            // Accepted in whatever state the client is. Lobby and room are cleared before
            // OnDisconnected, so callbacks do not find leftovers of the lost connection.
            client.SetState(ClientState::DISCONNECTED);
            client.inLobby = false;
            client.ClearRoom();
            client.roomList.clear();
            client.Notify([&](RoomCallbacks& t) { t.OnDisconnected(m->cause); });
            return;
        }
        case RoomOp::JOINED_LOBBY:
            client.inLobby = true;
            client.Notify([](RoomCallbacks& t) { t.OnJoinedLobby(); });
            return;
        case RoomOp::LEFT_LOBBY:
            client.inLobby = false;
            // Room-list messages carry only changes, so entries kept from this lobby would linger
            // as stale rooms in the next one.
            client.roomList.clear();
            client.Notify([](RoomCallbacks& t) { t.OnLeftLobby(); });
            return;
        case RoomOp::ROOM_LIST:
            return RoomList(client, p);
        case RoomOp::CREATE_FAILED: {
            const std::optional<CreateFailedEvent> m = RoomProtocol::Read<CreateFailedEvent>(p);
            if (!m) return Dropped(p, error);
            // Only a client still waiting for the result goes back; one that has moved on keeps
            // its state, though the callbacks hear of the refusal either way.
            if (client.state == ClientState::JOINING) client.SetState(ClientState::CONNECTED_TO_MASTER);
            client.Notify([&](RoomCallbacks& t) { t.OnCreateRoomFailed(m->error, m->message); });
            return;
        }
        case RoomOp::JOIN_FAILED: {
            const std::optional<JoinFailedEvent> m = RoomProtocol::Read<JoinFailedEvent>(p);
            if (!m) return Dropped(p, error);
            if (client.state == ClientState::JOINING) client.SetState(ClientState::CONNECTED_TO_MASTER);
            client.Notify([&](RoomCallbacks& t) { t.OnJoinRoomFailed(m->error, m->message); });
            return;
        }
        case RoomOp::JOINED_ROOM:
            return JoinedRoom(client, p);
        case RoomOp::LEFT_ROOM:
            if (client.state != ClientState::LEAVING) return;
            client.SetState(ClientState::CONNECTED_TO_MASTER);
            // The order tells callbacks first that the room is gone, then that the client is where
            // it was after connecting and may join again.
            client.Notify([](RoomCallbacks& t) { t.OnLeftRoom(); });
            client.Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        case RoomOp::PONG: {
            const std::optional<PongEvent> m = RoomProtocol::Read<PongEvent>(p);
            if (!m) return Dropped(p, error);
            // Both times are from this client's clock, as the pong returns the ping's own time.
            // Sent at 12.000 s and answered at 12.0456 s gives 46 ms; a negative difference
            // becomes 0.
            client.ping = std::max(0, static_cast<int>(std::lround((client.Now() - m->clientTime) * 1000.0)));
            return;
        }
        default:
            return InRoom(client, p, message);
    }
}

// Builds the player list and room state in locals first, then moves them into the client together,
// so a refused or outdated message leaves nothing half replaced.
void RoomReceiver::JoinedRoom(RoomClient& client, const RoomPacket& p) {
    std::optional<JoinedRoomEvent> m = RoomProtocol::Read<JoinedRoomEvent>(p);
    if (!m) return Dropped(p, p.fields.Error());
    if (client.state != ClientState::JOINING) return;  // the join was given up meanwhile
    std::map<int, std::unique_ptr<RoomPlayer>> others;
    ValueMap ownProperties;
    for (PlayerRecord& record : m->players) {
        // The joiner is in the list too, but the local player object already exists and is kept,
        // so only its properties are taken. With own actor 3 and players 1, 2 and 3, `others` gets
        // 1 and 2.
        if (record.actor == m->ownActor) {
            ownProperties = std::move(record.properties);
            continue;
        }
        const int actor = record.actor;
        others.emplace(actor, MakePlayer(client, std::move(record)));
    }
    RoomRecord& record = m->room;
    RoomState state;
    state.name = std::move(record.name);
    state.maxPlayers = record.maxPlayers;
    state.isOpen = record.isOpen;
    state.isVisible = record.isVisible;
    state.customProperties = std::move(record.properties);
    state.lobbyKeys = std::move(record.lobbyKeys);
    state.level = std::move(record.level);
    client.SetState(ClientState::IN_ROOM);
    // Entering a room ends the stay in the lobby without an OnLeftLobby callback.
    client.inLobby = false;
    client.roomList.clear();
    client.room = std::move(state);
    client.others = std::move(others);
    // The master and the own actor number must both be set before the callbacks, because
    // IsMasterClient compares them: own actor 1 with master 1 reads as master.
    client.masterActor = record.master;
    client.local->actorNumber = m->ownActor;
    client.local->properties = std::move(ownProperties);
    // Read from the client's copy, since `record.level` has been moved from by now.
    const std::string& level = client.room->level;
    if (client.automaticallySyncScene && !level.empty() && client.world != nullptr) {
        if (client.world->Scenes().ActiveScene().name == level)
            client.roomLevel = level;  // found loaded: a later load of it is not repeated
        else
            client.LoadLocally(level);
    }
    // A creator gets both callbacks, OnCreatedRoom first; by then the room, its players and the
    // master are in place.
    if (m->created) client.Notify([](RoomCallbacks& t) { t.OnCreatedRoom(); });
    client.Notify([](RoomCallbacks& t) { t.OnJoinedRoom(); });
}

void RoomReceiver::RoomList(RoomClient& client, const RoomPacket& p) {
    const std::optional<RoomListEvent> m = RoomProtocol::Read<RoomListEvent>(p);
    if (!m) return Dropped(p, p.fields.Error());
    // A list still on its way when the lobby was left must not refill what LEFT_LOBBY or
    // JoinedRoom cleared.
    if (!client.inLobby) return;
    // Entries are changes keyed by room name: a list of A and B that receives "A removed" and "C"
    // becomes B and C.
    for (const RoomInfo& info : m->entries) {
        if (info.removedFromList)
            client.roomList.erase(info.name);
        else
            client.roomList.insert_or_assign(info.name, info);
    }
    // Callbacks get only the changed entries, removals included, not the merged list.
    client.Notify([&](RoomCallbacks& t) { t.OnRoomListUpdate(m->entries); });
}

// Each case reads its message before asking whether the client is in a room: a malformed one is
// logged even outside a room, while a well-formed one that arrives after leaving is ignored
// silently.
void RoomReceiver::InRoom(RoomClient& client, const RoomPacket& p, const RoomClient::Inbound& message) {
    const std::string& error = p.fields.Error();
    switch (p.op) {
        case RoomOp::PLAYER_ENTERED: {
            std::optional<PlayerEnteredEvent> m = RoomProtocol::Read<PlayerEnteredEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            const int actor = m->player.actor;
            // Without this test `emplace` would keep the earlier player, and the callbacks would
            // get a handle to one that was never stored.
            if (client.GetPlayer(actor))
                return Dropped(p, "actor " + std::to_string(actor) + " is already in the room");
            std::unique_ptr<RoomPlayer> player = MakePlayer(client, std::move(m->player));
            // Taken before ownership moves into the map; the player object itself stays where it
            // is, so the handle remains good.
            const Ref<RoomPlayer> entered(player.get());
            client.others.emplace(actor, std::move(player));
            client.lastStreamed.clear();  // the newcomer needs every view's state
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(entered); });
            return;
        }
        case RoomOp::PLAYER_LEFT: {
            const std::optional<PlayerLeftEvent> m = RoomProtocol::Read<PlayerLeftEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            auto it = client.others.find(m->actor);
            // The master is compared with the leaver separately because the leaver is still listed
            // here and GetPlayer would find it. The local player is not in `others`, so a
            // departure naming this device's own actor is dropped as well.
            if (it == client.others.end() || m->master == m->actor || !client.GetPlayer(m->master)) {
                return Dropped(
                    p, "actor " + std::to_string(m->actor) + " or the master after it is not in the room");
            }
            // While the departure is heard the room is as it is after it: the leaver is out of the player
            // list (so its views' Owner() is empty) and the master is already the new one (the switch is
            // announced after). The leaver's record lives until the callbacks are done, so the handle they
            // get reads.
            const std::unique_ptr<RoomPlayer> leaver = std::move(it->second);
            client.others.erase(it);
            client.DropWaitingStreamsOf(m->actor);
            const Ref<RoomPlayer> left(leaver.get());
            // Must be worked out before `masterActor` is overwritten. If master 1 leaves and 2
            // follows, both callbacks run; if 3 leaves under master 1, only OnPlayerLeftRoom does.
            const bool switched = m->master != client.masterActor;
            client.masterActor = m->master;
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(left); });
            if (switched) {
                const Ref<RoomPlayer> newMaster = client.GetPlayer(m->master);
                client.Notify([&](RoomCallbacks& t) { t.OnMasterClientSwitched(newMaster); });
            }
            return;
        }
        case RoomOp::MASTER_CHANGED: {
            const std::optional<MasterChangedEvent> m = RoomProtocol::Read<MasterChangedEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            const Ref<RoomPlayer> master = client.GetPlayer(m->actor);
            // Keeps `masterActor` from naming someone who is not in the player list.
            if (!master) return Dropped(p, "actor " + std::to_string(m->actor) + " is not in the room");
            client.masterActor = m->actor;
            client.Notify([&](RoomCallbacks& t) { t.OnMasterClientSwitched(master); });
            return;
        }
        case RoomOp::ROOM_CHANGED: {
            const std::optional<RoomChangedEvent> m = RoomProtocol::Read<RoomChangedEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            RoomState& room = *client.room;
            // Follows the rule of RoomPlayer::Apply: {a: 1, b: 2} with changes {a: none, c: 3}
            // becomes {b: 2, c: 3}.
            for (const auto& [key, value] : m->changes) {
                if (value.IsNone())
                    room.customProperties.erase(key);
                else
                    room.customProperties.insert_or_assign(key, value);
            }
            // Unlike the properties, these three come as full current values in every such
            // message, so they are assigned without a test.
            room.maxPlayers = m->maxPlayers;
            room.isOpen = m->isOpen;
            room.isVisible = m->isVisible;
            client.Notify([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(m->changes); });
            return;
        }
        case RoomOp::PLAYER_CHANGED: {
            const std::optional<PlayerChangedEvent> m = RoomProtocol::Read<PlayerChangedEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            const Ref<RoomPlayer> player = client.GetPlayer(m->actor);
            if (!player) return Dropped(p, "actor " + std::to_string(m->actor) + " is not in the room");
            player->Apply(m->changes);
            // An empty nickname means no change, so an update of properties alone does not blank
            // the name.
            if (!m->nickName.empty()) player->SetName(m->nickName);
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerPropertiesUpdate(player, m->changes); });
            return;
        }
        case RoomOp::LEVEL: {
            const std::optional<LevelEvent> m = RoomProtocol::Read<LevelEvent>(p);
            if (!m) return Dropped(p, error);
            if (!client.InRoom()) return;
            // Recorded even when scene syncing is off; only the load depends on that setting.
            client.room->level = m->level;
            if (client.automaticallySyncScene) client.LoadLocally(m->level);
            return;
        }
        case RoomOp::RPC_CALL:
            return Call(client, p);
        case RoomOp::STREAM_DATA:
            return Stream(client, p, message);
        default:
            // Requests are known operations and so pass the parse: a PING that arrives here ends
            // in this branch.
            return Dropped(p, "not a message for a client");
    }
}

void RoomReceiver::Call(RoomClient& client, const RoomPacket& p) {
    const std::optional<RpcCallEvent> m = RoomProtocol::Read<RpcCallEvent>(p);
    if (!m) return Dropped(p, p.fields.Error());
    if (!client.InRoom()) return;
    const RpcRequest& call = m->request;
    std::string why;
    ValueArray& args = client.callArguments;
    // Handles in the arguments are resolved with this client's own mapping. `parsed` points into
    // the message's parse, so decoding has to happen while the packet is alive.
    if (!WireCodec::UnpackArrayInto(*call.args.parsed, client.RefDecoder(), why, args))
        return Dropped(p, "the arguments of \"" + call.method + "\": " + why);
    const Ref<RoomView> view = client.FindView(call.view);
    // The message is well formed, so it is logged apart from Dropped. Unlike a stream, a call is
    // not kept for a view that appears later.
    if (!view) {
        Debug::LogWarning("Room client: RPC \"" + call.method + "\" arrived for view " +
                          std::to_string(call.view) + ", which does not exist here; it was dropped.");
        return;
    }
    client.DeliverRpc(*view, call.method, args, MessageInfo{m->sender, call.sentTime, ObjectRef(view)});
}

void RoomReceiver::Stream(RoomClient& client, const RoomPacket& p, const RoomClient::Inbound& message) {
    const std::optional<StreamDataEvent> m = RoomProtocol::Read<StreamDataEvent>(p);
    if (!m) return Dropped(p, p.fields.Error());
    if (!client.InRoom()) return;
    const int viewId = m->request.view;
    const Ref<RoomView> view = client.FindView(viewId);
    // The whole message is handed over, not `m`, whose contents only point into the current parse.
    if (!view) return client.KeepWaitingStream(viewId, m->sender, message);  // for when the view is made
    // The current master controls scene views, the owner any other. With master 1, a scene view
    // takes streams from actor 1 only, and a view owned by actor 4 from actor 4 only.
    const int controller = view->IsSceneView() ? client.MasterActor() : view->OwnerActor();
    // A stream comes every frame: each fault is logged once per view and sender.
    const auto firstTime = [&](const char* fault) {
        // The key joins fault, view and sender, as in "foreign 12 3", so a malformed stream from
        // the same pair still gets its own log line.
        return client.streamFaults.First(std::string(fault) + " " + std::to_string(viewId) + " " +
                                         std::to_string(m->sender));
    };
    const auto from = [&] {
        return "view " + std::to_string(viewId) + " from actor " + std::to_string(m->sender);
    };
    // Tested before the contents are decoded, so a foreign stream costs no unpacking and reaches
    // no observer.
    if (m->sender != controller) {
        if (firstTime("foreign"))
            Debug::LogWarning("Room client: a stream of " + from() +
                              ", who does not control it, was dropped (logged once per view and sender).");
        return;
    }
    std::string why;
    ValueArray& contents = client.streamContents;
    if (!WireCodec::UnpackArrayInto(*m->request.contents.parsed, client.RefDecoder(), why, contents)) {
        if (firstTime("malformed"))
            Dropped(p, "the stream of " + from() + ": " + why + " (logged once per view and sender)");
        return;
    }
    const MessageInfo info{m->sender, m->request.sentTime, ObjectRef(view)};
    // The observers read their parts in turn, as they wrote them.
    RoomStream stream(false, std::move(contents));
    // All observers share one stream object, so they must be visited in the order in which the
    // sender's observers wrote.
    view->ForEachStreamObserver(
        [&](RoomStreamObserver& observer) { observer.OnSerializeView(stream, info); });
    // Gives back the array moved into the stream above, so the next stream can reuse its storage.
    client.streamContents = stream.TakeValues();
}
