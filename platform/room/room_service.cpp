/*
 * Plays the room service inside the process, with time counted in ticks. Open gives a client its
 * connection; Send, Close and the service's own replies all pass through Enqueue, which stamps
 * each message with the tick it is due. Tick hands the due messages to Handle, which puts those
 * for a client into its inbox for Collect and passes those for the service through the parser to
 * HandleRequest. Requests change the shared rooms and connections and queue their answers through
 * the same path. Changes to room lists are gathered in listChanges during the tick and published
 * to the lobbies at its end.
 */
#include "platform/room/room_service.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/due_messages.h"

namespace {

// Whether a player with this nickname and these properties keeps the player limits; when not, the refusal
// of `what` is logged.
bool KeepsPlayerLimits(const std::string& what, const std::string& nickName, const ValueMap& properties) {
    const std::string why = ServiceRoom::CheckPlayer(nickName, properties);
    if (why.empty()) return true;
    Debug::LogWarning("Room service: refused " + what + ": " + why + ".");
    return false;
}

}  // namespace

RoomService::RoomService(RoomServiceSettings serviceSettings) : settings(std::move(serviceSettings)) {}

RoomService::~RoomService() = default;

void RoomService::AttachTo(Event<long long>& afterFrame) {
    // The callback captures this, so the event must not call it once the service is destroyed or
    // moved; afterFrameTick holds what Add returned. The frame number is ignored, because the
    // service counts its own ticks.
    afterFrameTick = afterFrame.Add([this](long long) { Tick(); });
}

void RoomService::SetLatencyFrames(int frames) {
    settings.latencyFrames = std::max(0, frames);
}

void RoomService::SetConnectionLatency(int connection, int frames) {
    auto it = connections.find(connection);
    // Any negative value is stored as -1, which makes the connection follow
    // settings.latencyFrames. Zero is a real override: it means no delay for this connection,
    // whatever the shared setting says.
    if (it != connections.end()) it->second.latency = frames < 0 ? -1 : frames;
}

int RoomService::Open() {
    // Ids count upwards and are not handed out again, so a message still queued for a closed
    // connection cannot reach a later one. Enqueue and Handle use 0 for the service itself, so no
    // connection may have that id.
    const int id = nextConnection++;
    connections[id].id = id;
    return id;
}

void RoomService::Close(int connection) {
    if (connections.count(connection) == 0) return;
    // The connection is not erased here: the close travels as a message with the usual delay and
    // is due no earlier than what the client sent before. This also lets HandleRequest close the
    // connection it is working on without invalidating its reference.
    Enqueue(connection, 0, nullptr, 0, true);
}

void RoomService::Send(int connection, Bytes bytes, int64_t streamKey) {
    Enqueue(connection, 0, std::make_shared<const Bytes>(std::move(bytes)), streamKey);
}

void RoomService::Collect(int connection, std::vector<Arrival>& out) {
    // Clearing before the swap leaves the connection with an empty inbox and hands the caller's
    // old buffer back for reuse. For an unknown connection the caller simply gets an empty list.
    out.clear();
    auto it = connections.find(connection);
    if (it != connections.end()) it->second.arrived.swap(out);
}

void RoomService::DeliverRaw(int connection, Bytes bytes) {
    // The bytes go out as a message from the service exactly as given, with neither the encoding
    // nor the size check that the service's events go through.
    Enqueue(0, connection, std::make_shared<const Bytes>(std::move(bytes)), 0);
}

void RoomService::Enqueue(int from, int to, Shared bytes, int64_t streamKey, bool closing) {
    // The connection at the client's end; one that has gone sends and receives nothing more.
    auto end = connections.find(from != 0 ? from : to);
    if (end == connections.end()) return;
    Connection& c = end->second;
    // A message sent by a client between ticks is on its way from the next tick on.
    const long long sentAt = from != 0 ? tick + 1 : tick;
    // A client message sent after tick 10 counts as sent at 11, so with a latency of 3 it is due
    // at 14. A service message sent during tick 10 with the same latency is due at 13.
    long long due = sentAt + (c.latency >= 0 ? c.latency : settings.latencyFrames);
    long long& last = from != 0 ? c.lastDueToService : c.lastDueToClient;
    // A message is never due before an earlier one in the same direction, even when the latency
    // drops in between. If one client message is due at 16 and the next, sent with a shorter
    // latency, works out at 14, the second is raised to 16.
    due = std::max(due, last);
    last = due;
    if (streamKey != 0) {
        std::erase_if(inFlight, [&](const InFlight& m) {
            return m.from == from && m.to == to && m.streamKey == streamKey;
        });
    }
    inFlight.push_back({due, from, to, std::move(bytes), streamKey, closing});
}

void RoomService::Tick() {
    DeviceScope scope(context);
    // The counter must advance before the due messages are handled: Enqueue stamps client messages
    // with tick + 1, so one sent between ticks without latency is handled in this very tick.
    ++tick;
    HandleDueMessages(inFlight, tick, [this](InFlight& message) { Handle(message); });
    // Published after all the due messages, so several changes to one room in the same tick reach
    // the lobbies as its latest state.
    PublishLobbyChanges();
    receiverParses.Prune();
}

void RoomService::Handle(InFlight& message) {
    if (message.to != 0) {
        // The connection may have been erased while the message was on its way; the message is
        // then discarded without a log line.
        auto to = connections.find(message.to);
        if (to == connections.end()) return;
        std::vector<Arrival>& inbox = to->second.arrived;
        if (message.streamKey != 0) {
            // A newer stream message takes the place of an uncollected one with the same key, so a
            // client that collects rarely finds the latest state and its inbox does not grow with
            // old ones. Messages with key 0 are all kept, in order.
            std::erase_if(inbox, [&](const Arrival& a) { return a.streamKey == message.streamKey; });
        }
        inbox.push_back({std::move(message.bytes), message.streamKey});
        return;
    }
    auto it = connections.find(message.from);
    if (it == connections.end()) return;
    Connection& c = it->second;
    // A closing message carries no bytes, so it has to be recognised before the parse below
    // dereferences them.
    if (message.closing) {
        // LeaveRoom needs the connection's room and actor to tell the other players, so it must
        // run before the entry that holds them is erased.
        LeaveRoom(c);
        connections.erase(it);
        return;
    }
    std::string error;
    const std::optional<RoomPacket> packet = RoomProtocol::Parse(*message.bytes, parseZone, error);
    if (!packet) {
        Debug::LogWarning("Room service: dropped a malformed message from connection " +
                          std::to_string(c.id) + ": " + error + ".");
        return;
    }
    HandleRequest(c, *packet, *message.bytes);
}

void RoomService::LogNotSent(RoomOp op, size_t size, const std::string& to) {
    Debug::LogWarning("Room service: did not send a " + std::string(RoomOpName(op)) + " message of " +
                      std::to_string(size) + " bytes to " + to + ": it is over the receivers' limit of " +
                      std::to_string(MAX_ROOM_MESSAGE_BYTES) + " bytes.");
}

void RoomService::SendToRoom(RoomOp op, const ServiceRoom& room, const Shared& bytes, int exceptActor,
                             int64_t streamKey) {
    // The size is checked once for the whole room, so an oversized message reaches nobody rather
    // than some of the players. The queued messages then share one buffer instead of copying it.
    if (!Fits(op, *bytes, room)) return;
    for (const ServicePlayer& p : room.Players()) {
        if (p.actor != exceptActor) Enqueue(0, p.connection, bytes, streamKey);
    }
}

void RoomService::Refuse(Connection& c, RoomOp op, RoomError error, const std::string& message) {
    // The operation picks the event: CREATE_FAILED gives a create failure, anything else a join
    // failure. A create request that turned into a join through joinIfExists is therefore answered
    // with a join failure when, for example, the room is full.
    if (op == RoomOp::CREATE_FAILED)
        SendTo(c, CreateFailedEvent{error, message});
    else
        SendTo(c, JoinFailedEvent{error, message});
}

void RoomService::HandleRequest(Connection& c, const RoomPacket& p, const Bytes& bytes) {
    const RoomOp op = p.op;
    auto malformed = [&](const std::string& why) {
        Debug::LogWarning("Room service: dropped a malformed " + std::string(RoomOpName(op)) +
                          " message from connection " + std::to_string(c.id) + ": " + why + ".");
    };
    // Until a CONNECT has been accepted, every other operation is dropped without an answer.
    if (!c.connected && op != RoomOp::CONNECT) return malformed("the connection has not connected");
    // The cases for these five operations dereference c.room without a check of their own and rely
    // on this one. A new operation that needs a room belongs in this list.
    if (!c.room && (op == RoomOp::SET_ROOM || op == RoomOp::SET_MASTER || op == RoomOp::RPC ||
                    op == RoomOp::STREAM || op == RoomOp::LOAD_LEVEL)) {
        return;  // late messages of a player who has already left
    }
    const std::string& error = p.fields.Error();
    switch (op) {
        case RoomOp::CONNECT: {
            std::optional<ConnectRequest> m = RoomProtocol::Read<ConnectRequest>(p);
            if (!m) return malformed(error);
            if (std::find(settings.regions.begin(), settings.regions.end(), m->region) ==
                settings.regions.end()) {
                Debug::LogWarning("Room service: refused connection " + std::to_string(c.id) +
                                  " to unknown region '" + Clipped(m->region) + "'.");
                SendTo(c, DisconnectedEvent{DisconnectCause::INVALID_REGION});
                // Close queues the goodbye as a client message, stamped one tick later than the
                // event above. At tick 10 with a latency of 3, the event is due at 13 and the
                // close at 14, unless earlier messages hold either back.
                Close(c.id);
                return;
            }
            c.connected = true;
            c.appVersion = std::move(m->appVersion);
            c.region = std::move(m->region);
            // An over-long nickname is not taken: the player goes without one.
            if (KeepsPlayerLimits("the nickname of connection " + std::to_string(c.id), m->nickName, {}))
                c.nickName = std::move(m->nickName);
            // Derived from the connection id, so connection 7 becomes "user-7" and a client that
            // opens a new connection gets a new user id.
            c.userId = "user-" + std::to_string(c.id);
            SendTo(c, ConnectedEvent{c.userId});
            return;
        }
        case RoomOp::JOIN_LOBBY: {
            std::optional<JoinLobbyRequest> m = RoomProtocol::Read<JoinLobbyRequest>(p);
            if (!m) return malformed(error);
            if (c.room != nullptr) return malformed("a player in a room cannot join a lobby");
            // The lobby has to be set before the loop below, because InLobbyOf compares against
            // it. The confirmation is queued ahead of the list, so the client learns that it is in
            // the lobby first.
            c.inLobby = true;
            c.lobby = std::move(m->lobby);
            SendTo(c, JoinedLobbyEvent{});
            std::vector<RoomInfo> listed;
            for (const auto& room : rooms) {
                if (InLobbyOf(c, *room) && room->IsListed()) listed.push_back(room->ListEntry());
            }
            SendRoomList(c, listed);
            return;
        }
        case RoomOp::LEAVE_LOBBY:
            // Leaving a lobby one is not in gets no answer, unlike LEAVE_ROOM, which is confirmed
            // even when there was no room to leave.
            if (!c.inLobby) return;
            c.inLobby = false;
            SendTo(c, LeftLobbyEvent{});
            return;
        case RoomOp::CREATE_ROOM: {
            std::optional<CreateRoomRequest> m = RoomProtocol::Read<CreateRoomRequest>(p);
            if (!m) return malformed(error);
            return HandleCreate(c, std::move(*m));
        }
        case RoomOp::JOIN_ROOM: {
            const std::optional<JoinRoomRequest> m = RoomProtocol::Read<JoinRoomRequest>(p);
            if (!m) return malformed(error);
            return HandleJoin(c, m->name, m->secret, m->playerProperties);
        }
        case RoomOp::LEAVE_ROOM:
            LeaveRoom(c);
            SendTo(c, LeftRoomEvent{});
            return;
        case RoomOp::SET_ROOM: {
            const std::optional<SetRoomRequest> m = RoomProtocol::Read<SetRoomRequest>(p);
            if (!m) return malformed(error);
            return HandleSetRoom(c, *m);
        }
        case RoomOp::SET_PLAYER: {
            const std::optional<SetPlayerRequest> m = RoomProtocol::Read<SetPlayerRequest>(p);
            if (!m) return malformed(error);
            return HandleSetPlayer(c, *m);
        }
        case RoomOp::SET_MASTER: {
            const std::optional<SetMasterRequest> m = RoomProtocol::Read<SetMasterRequest>(p);
            if (!m) return malformed(error);
            // SetMaster is reached only when the sender is the master. If it then returns false,
            // the request is refused with the same log line and nothing is sent to the room.
            if (c.actor != c.room->MasterActor() || !c.room->SetMaster(m->actor)) {
                Debug::LogWarning("Room service: refused a master change from actor " +
                                  std::to_string(c.actor) + ".");
                return;
            }
            SendToRoom(*c.room, MasterChangedEvent{m->actor});
            return;
        }
        case RoomOp::RPC: {
            const std::optional<RpcRequest> m = RoomProtocol::Read<RpcRequest>(p);
            if (!m) return malformed(error);
            return HandleRpc(c, *m, bytes);
        }
        case RoomOp::STREAM: {
            const std::optional<StreamRequest> m = RoomProtocol::Read<StreamRequest>(p);
            if (!m) return malformed(error);
            // Replaceable per sender and view: a stream from someone else never displaces the owner's.
            const int64_t key = (static_cast<int64_t>(c.actor) << 32) | static_cast<uint32_t>(m->view);
            SendToRoom(
                RoomOp::STREAM_DATA, *c.room,
                std::make_shared<const Bytes>(RoomProtocol::Relay(RoomOp::STREAM_DATA, c.actor, bytes)),
                c.actor, key);
            return;
        }
        case RoomOp::LOAD_LEVEL: {
            std::optional<LoadLevelRequest> m = RoomProtocol::Read<LoadLevelRequest>(p);
            if (!m) return malformed(error);
            if (c.actor != c.room->MasterActor()) {
                Debug::LogWarning("Room service: refused a level load from actor " + std::to_string(c.actor) +
                                  ", who is not the master.");
                return;
            }
            // Kept in the room so that later joiners find the level in their JoinedRoomEvent. The
            // copy must come before the next line, which moves the string away.
            c.room->level = m->level;
            SendToRoom(*c.room, LevelEvent{std::move(m->level)}, c.actor);
            return;
        }
        case RoomOp::PING: {
            const std::optional<PingRequest> m = RoomProtocol::Read<PingRequest>(p);
            if (!m) return malformed(error);
            SendTo(c, PongEvent{m->clientTime});
            return;
        }
        // Operations that the service itself sends, such as RPC_CALL and STREAM_DATA, end here
        // when a client sends them.
        default:
            return malformed("not a request");
    }
}

// The checks run before anything is stored, so a refused request leaves no room behind. An empty
// room name is valid and is replaced by a generated one once the options have passed.
void RoomService::HandleCreate(Connection& c, CreateRoomRequest r) {
    if (c.room != nullptr)
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST, "Already in a room.");
    if (r.maxPlayers < 0 || r.maxPlayers > MAX_ROOM_PLAYERS || r.name.size() > MAX_ROOM_NAME_LENGTH ||
        r.secret.size() > JoinSecret::MAX_LENGTH) {
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST, "Invalid room options.");
    }
    if (!KeepsPlayerLimits("the room creation of connection " + std::to_string(c.id), c.nickName,
                           r.playerProperties)) {
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST, "Invalid player properties.");
    }
    if (r.name.empty()) r.name = "Room-" + std::to_string(nextGeneratedRoom++);
    if (FindRoom(c, r.name) != nullptr) {
        // The existing room keeps its own options; those in the request are ignored. HandleJoin
        // still checks the secret and the player limits, so this path gives no easier entry than a
        // plain join.
        if (r.joinIfExists) return HandleJoin(c, r.name, r.secret, r.playerProperties);
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::ALREADY_EXISTS,
                      "A room named '" + r.name + "' already exists.");
    }
    // Rooms are held by unique_ptr because connections keep raw pointers to them: the vector may
    // reallocate as it grows, but each room stays at its address.
    auto room = std::make_unique<ServiceRoom>();
    if (!room->secret.Set(r.secret, settings.secretLimits)) {
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST,
                      "The join secret could not be stored.");
    }
    room->name = std::move(r.name);
    // Region and app version come from the connection, not the request. Together with the name
    // they identify the room in FindRoom, so clients of another region or version cannot join it.
    room->region = c.region;
    room->appVersion = c.appVersion;
    room->lobby = std::move(r.lobby);
    room->maxPlayers = r.maxPlayers;
    room->isOpen = r.isOpen;
    room->isVisible = r.isVisible;
    room->properties = std::move(r.properties);
    room->lobbyKeys = std::move(r.lobbyKeys);
    rooms.push_back(std::move(room));
    // The room must already be in the list here: when EnterRoom refuses the joiner, it removes the
    // empty room from there again.
    EnterRoom(c, *rooms.back(), true, r.playerProperties);
}

void RoomService::HandleJoin(Connection& c, const std::string& name, const std::string& secret,
                             const ValueMap& playerProperties) {
    if (c.room != nullptr)
        return Refuse(c, RoomOp::JOIN_FAILED, RoomError::INVALID_REQUEST, "Already in a room.");
    if (!KeepsPlayerLimits("the join of connection " + std::to_string(c.id), c.nickName, playerProperties))
        return Refuse(c, RoomOp::JOIN_FAILED, RoomError::INVALID_REQUEST, "Invalid player properties.");
    ServiceRoom* room = FindRoom(c, name);
    const RoomError error = room != nullptr ? room->CheckJoin(secret) : RoomError::NOT_FOUND;
    switch (error) {
        case RoomError::NONE:
            return EnterRoom(c, *room, false, playerProperties);
        case RoomError::NOT_FOUND:
            // The name is clipped because it matched no room and may be of any length the protocol
            // lets through. In the cases below it equals the name of an existing room, which
            // HandleCreate has limited.
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + Clipped(name) + "' does not exist.");
        case RoomError::FULL:
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + name + "' is full.");
        case RoomError::CLOSED:
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + name + "' is closed.");
        default:
            return Refuse(c, RoomOp::JOIN_FAILED, error,
                          "The join secret of room '" + name + "' does not match.");
    }
}

PlayerRecord RoomService::RecordOf(const ServicePlayer& p) {
    return PlayerRecord{p.actor, p.nickName, p.userId, p.properties};
}

void RoomService::EnterRoom(Connection& c, ServiceRoom& room, bool created,
                            const ValueMap& playerProperties) {
    // The player is added first, so the record below lists the joiner among the players and names
    // the master as it stands after the join. Nothing on the connection changes until the record
    // is known to fit.
    const ServicePlayer& joined = room.Add(c.id, c.nickName, c.userId, playerProperties);
    JoinedRoomEvent event{.created = created,
                          .room = {room.name, room.maxPlayers, room.isOpen, room.isVisible, room.properties,
                                   room.lobbyKeys, room.level, room.MasterActor()},
                          .ownActor = joined.actor,
                          .players = {}};
    for (const ServicePlayer& p : room.Players()) event.players.push_back(RecordOf(p));
    const Shared record = Encode(event);
    // A room whose record the joiner could not decode is refused to it rather than joined in silence.
    if (!Fits(RoomOp::JOINED_ROOM, *record, c)) {
        // The others have not heard of this player and no list change is marked, so removing it
        // again needs no announcement. RemoveIfEmpty may destroy a room just created, so neither
        // joined nor room may be used after it.
        room.Remove(joined.actor);
        RemoveIfEmpty(&room);
        return Refuse(c, created ? RoomOp::CREATE_FAILED : RoomOp::JOIN_FAILED, RoomError::INVALID_REQUEST,
                      "The room's record is too large to send.");
    }
    c.inLobby = false;  // a player in a room hears no room lists
    c.room = &room;
    c.actor = joined.actor;
    // The order matters to the joiner: the room's record goes first, then the buffered calls in
    // the order the room holds them, so no call arrives before the room it belongs to. The others
    // are told separately, since the record already lists the joiner.
    Enqueue(0, c.id, record, 0);
    for (const ServiceRoom::BufferedCall& call : room.Buffered()) Enqueue(0, c.id, call.message, 0);
    SendToRoom(room, PlayerEnteredEvent{RecordOf(joined)}, joined.actor);
    MarkListChanged(room);
}

// Does nothing for a connection without a room, so both LEAVE_ROOM and a closing connection can
// call it unconditionally. The player is removed before the departure is sent, so the leaver is
// not among its receivers and MasterActor gives the master after the departure.
void RoomService::LeaveRoom(Connection& c) {
    ServiceRoom* room = c.room;
    c.room = nullptr;
    if (room == nullptr) return;
    const int actor = c.actor;
    c.actor = 0;
    room->Remove(actor);
    // The new master travels with the departure, so the others know it while they hear of the departure.
    SendToRoom(*room, PlayerLeftEvent{actor, room->MasterActor()});
    // Must come before RemoveIfEmpty, which may destroy the room; the list change keeps a copy of
    // the entry.
    MarkListChanged(*room);
    RemoveIfEmpty(room);
}

void RoomService::RemoveIfEmpty(const ServiceRoom* room) {
    if (!room->IsEmpty()) return;
    // Compares addresses, not names, and destroys the room, so the caller's pointer must not be
    // used afterwards.
    std::erase_if(rooms, [room](const std::unique_ptr<ServiceRoom>& r) { return r.get() == room; });
}

void RoomService::HandleSetRoom(Connection& c, const SetRoomRequest& r) {
    ServiceRoom& room = *c.room;
    if (c.actor != room.MasterActor()) {
        Debug::LogWarning("Room service: refused a room change from actor " + std::to_string(c.actor) +
                          ", who is not the master.");
        return;
    }
    for (const auto& [key, value] : r.changes) {
        // A value of none is how a request deletes a property; it is never stored as a value. Keys
        // that the request does not mention stay as they are.
        if (value.IsNone())
            room.properties.erase(key);
        else
            room.properties.insert_or_assign(key, value);
    }
    // These fields carry a third state besides on and off: an open of 0 closes the room, another
    // value opens it, and UNCHANGED leaves it alone. The event below sends the resulting settings
    // but just the changed properties.
    if (r.maxPlayers != SetRoomRequest::UNCHANGED) room.maxPlayers = r.maxPlayers;
    if (r.open != SetRoomRequest::UNCHANGED) room.isOpen = r.open != 0;
    if (r.visible != SetRoomRequest::UNCHANGED) room.isVisible = r.visible != 0;
    SendToRoom(room, RoomChangedEvent{r.changes, room.maxPlayers, room.isOpen, room.isVisible});
    MarkListChanged(room);
}

void RoomService::HandleSetPlayer(Connection& c, const SetPlayerRequest& r) {
    if (c.room == nullptr) {
        // Outside a room only the nickname is kept; the properties come with the next join.
        if (!r.nickName.empty() &&
            KeepsPlayerLimits("the nickname of connection " + std::to_string(c.id), r.nickName, {})) {
            c.nickName = r.nickName;
        }
        return;
    }
    ServicePlayer* self = c.room->FindActor(c.actor);
    // Reached when the room no longer knows the actor; the change is then dropped without a log
    // line.
    if (self == nullptr) return;
    // The whole change is taken or refused, so what the others hear is what the service keeps.
    ValueMap properties = self->properties;
    for (const auto& [key, value] : r.changes) {
        if (value.IsNone())
            properties.erase(key);
        else
            properties.insert_or_assign(key, value);
    }
    // An empty nickname in the request means that the current one stays, so a player cannot clear
    // its name this way.
    std::string nickName = r.nickName.empty() ? self->nickName : r.nickName;
    if (!KeepsPlayerLimits("a player change from actor " + std::to_string(c.actor), nickName, properties))
        return;
    // The connection keeps the name as well, because EnterRoom takes it from there at the next
    // join. It is copied here before the following line moves it into the player.
    c.nickName = nickName;
    self->nickName = std::move(nickName);
    self->properties = std::move(properties);
    SendToRoom(*c.room, PlayerChangedEvent{c.actor, r.changes, self->nickName});
}

void RoomService::HandleRpc(Connection& c, const RpcRequest& r, const Bytes& bytes) {
    ServiceRoom& room = *c.room;
    // Every receiver reads the same bytes: the request as it came, after the sender's actor.
    const Shared call = std::make_shared<const Bytes>(RoomProtocol::Relay(RoomOp::RPC_CALL, c.actor, bytes));
    // A request just under the limit is over it once relayed; such a call is neither sent nor buffered.
    if (!Fits(RoomOp::RPC_CALL, *call, room)) return;
    // A target actor takes precedence over r.target, so a call to a single player is never
    // buffered. If that player has left or is the sender, the call is dropped silently.
    if (r.targetActor != 0) {
        if (const ServicePlayer* p = room.FindActor(r.targetActor); p != nullptr && p->actor != c.actor) {
            Enqueue(0, p->connection, call, 0);
        }
        return;
    }
    switch (r.target) {
        case RpcTarget::MASTER_CLIENT:
            // When the sender is the master itself, nothing is sent.
            if (const ServicePlayer* m = room.FindActor(room.MasterActor());
                m != nullptr && m->actor != c.actor) {
                Enqueue(0, m->connection, call, 0);
            }
            return;
        case RpcTarget::ALL_BUFFERED:
        case RpcTarget::OTHERS_BUFFERED: {
            std::string dropped;
            // Buffering keeps the relayed bytes for players who join later, to whom EnterRoom
            // replays them. The call still goes on to the players already present, through the
            // send at the end.
            room.Buffer(c.actor, call, dropped);
            if (!dropped.empty())
                Debug::LogWarning("Room service: in room '" + room.name + "', " + dropped + ".");
            break;
        }
        case RpcTarget::ALL:
        case RpcTarget::OTHERS:
        case RpcTarget::COUNT:
            break;
    }
    SendToRoom(RoomOp::RPC_CALL, room, call, c.actor);  // the sender ran its own copy inside the send
}

// A name is unique per region and app version, not per lobby: two lobbies of the same region and
// version cannot both hold a room "A". Visibility is not considered either, so a hidden room can
// be joined by name. Returns null when nothing matches.
ServiceRoom* RoomService::FindRoom(const Connection& c, const std::string& name) {
    for (const auto& room : rooms) {
        if (room->name == name && room->region == c.region && room->appVersion == c.appVersion)
            return room.get();
    }
    return nullptr;
}

bool RoomService::InLobbyOf(const Connection& c, const ServiceRoom& room) const {
    // Region, version and lobby name must all match, so lobbies with the same name in different
    // regions are separate.
    return c.inLobby && c.region == room.region && c.appVersion == room.appVersion && c.lobby == room.lobby;
}

void RoomService::SendRoomList(const Connection& to, const std::vector<RoomInfo>& entries) {
    // Room lists grow with the lobby properties the masters chose, so a chunk ends at ROOM_LIST_CHUNK
    // entries or before the entry that would take it over the message limit. An entry too large alone goes
    // in a chunk of its own, which the send check refuses.
    constexpr size_t LIST_HEADER_BYTES = 16;  // the message's array, its operation, the entries' array
    RoomListEvent event;
    size_t bytes = LIST_HEADER_BYTES;
    for (const RoomInfo& entry : entries) {
        // The entry is written to a throwaway packet just to learn its encoded size.
        PacketWriter written;
        room_wire::WriteRecord(written, entry, nullptr);
        const size_t size = written.Take().size();
        // With a limit of 1000 bytes and entries of 400, two entries make 16 + 400 + 400 = 816; a
        // third would make 1216, so the chunk is sent and the third starts a new one at 416. The
        // check for an empty chunk keeps an oversized first entry from sending an empty list ahead
        // of itself.
        if (!event.entries.empty() &&
            (event.entries.size() == ROOM_LIST_CHUNK || bytes + size > MAX_ROOM_MESSAGE_BYTES)) {
            SendTo(to, event);
            event.entries.clear();
            bytes = LIST_HEADER_BYTES;
        }
        event.entries.push_back(entry);
        bytes += size;
    }
    if (!event.entries.empty() || entries.empty()) SendTo(to, event);  // a lobby hears its list even empty
}

void RoomService::MarkListChanged(const ServiceRoom& room) {
    // At most one change per room is pending, identified by the same three values as in FindRoom.
    // Three joins within one tick leave a single entry, taken after the last of them.
    std::erase_if(listChanges, [&](const ListChange& l) {
        return l.entry.name == room.name && l.region == room.region && l.appVersion == room.appVersion;
    });
    listChanges.push_back({room.region, room.appVersion, room.lobby, room.ListEntry()});
}

void RoomService::PublishLobbyChanges() {
    if (listChanges.empty()) return;
    std::vector<ListChange> changes;
    changes.swap(listChanges);
    for (const auto& [id, c] : connections) {
        std::vector<RoomInfo> entries;
        for (const ListChange& l : changes) {
            if (c.inLobby && c.region == l.region && c.appVersion == l.appVersion && c.lobby == l.lobby) {
                entries.push_back(l.entry);
            }
        }
        // The check is needed because SendRoomList sends an empty list when given no entries;
        // without it, connections outside the changed lobbies would receive one.
        if (!entries.empty()) SendRoomList(c, entries);
    }
}

std::vector<RoomInfo> RoomService::ListedRooms(const std::string& region) const {
    std::vector<RoomInfo> listed;
    for (const auto& room : rooms) {
        // Filters by region alone, so rooms of every app version and lobby in it are returned
        // together.
        if (room->region == region && room->IsListed()) listed.push_back(room->ListEntry());
    }
    return listed;
}

size_t RoomService::HeldBytes() const {
    size_t held = 0;
    for (const InFlight& message : inFlight) held += message.bytes->size();
    for (const auto& [id, c] : connections) {
        for (const Arrival& arrival : c.arrived) held += arrival.bytes->size();
    }
    // Buffers are counted once per holder, not once per allocation: a buffered call of 100 bytes
    // with two copies still on their way adds 300.
    for (const std::unique_ptr<ServiceRoom>& room : rooms) {
        for (const ServiceRoom::BufferedCall& call : room->Buffered()) held += call.message->size();
    }
    return held;
}
