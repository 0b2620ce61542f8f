#include "platform/room/room_service.h"

#include <algorithm>

#include "platform/core/log.h"

namespace {
constexpr size_t ROOM_LIST_CHUNK = 100;  // entries per room-list message
constexpr int MAX_ROOM_PLAYERS = 255;
constexpr size_t MAX_NAME_LENGTH = 128;
}  // namespace

RoomService::RoomService(RoomServiceSettings serviceSettings) : settings(std::move(serviceSettings)) {}

RoomService::~RoomService() = default;

void RoomService::AttachTo(Event<long long>& afterFrame) {
    afterFrameTick = afterFrame.Add([this](long long) { Tick(); });
}

void RoomService::SetLatencyFrames(int frames) {
    settings.latencyFrames = std::max(0, frames);
}

void RoomService::SetConnectionLatency(int connection, int frames) {
    auto it = connections.find(connection);
    if (it != connections.end()) it->second.latency = frames < 0 ? -1 : frames;
}

int RoomService::LatencyOf(int connection) const {
    auto it = connections.find(connection);
    return it != connections.end() && it->second.latency >= 0 ? it->second.latency : settings.latencyFrames;
}

int RoomService::Open() {
    const int id = nextConnection++;
    connections[id].id = id;
    return id;
}

void RoomService::Close(int connection) {
    if (connections.count(connection) == 0) return;
    Enqueue(connection, 0, {}, 0, true);
}

void RoomService::Send(int connection, Bytes bytes, int64_t streamKey) {
    if (connections.count(connection) == 0) return;
    Enqueue(connection, 0, std::move(bytes), streamKey);
}

std::vector<RoomService::Arrival> RoomService::Collect(int connection) {
    auto it = arrived.find(connection);
    if (it == arrived.end()) return {};
    std::vector<Arrival> out = std::move(it->second);
    arrived.erase(it);
    return out;
}

void RoomService::DeliverRaw(int connection, Bytes bytes) {
    Enqueue(0, connection, std::move(bytes), 0);
}

void RoomService::Enqueue(int from, int to, Bytes bytes, int64_t streamKey, bool closing) {
    // A message sent by a client between ticks is on its way from the next tick on.
    const long long sentAt = from != 0 ? tick + 1 : tick;
    long long due = sentAt + LatencyOf(from != 0 ? from : to);
    const int lane = to != 0 ? to : -from;  // order is kept per receiver, and per sender towards the service
    due = std::max(due, lastDue[lane]);
    lastDue[lane] = due;
    if (streamKey != 0) {
        std::erase_if(inFlight, [&](const InFlight& m) {
            return m.from == from && m.to == to && m.streamKey == streamKey;
        });
    }
    inFlight.push_back({due, from, to, std::move(bytes), streamKey, closing});
}

void RoomService::Tick() {
    DeviceScope scope(context);
    ++tick;
    for (;;) {
        std::vector<InFlight> batch;
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            if (it->due <= tick) {
                batch.push_back(std::move(*it));
                it = inFlight.erase(it);
            } else {
                ++it;
            }
        }
        if (batch.empty()) break;
        for (const InFlight& message : batch) Handle(message);
    }
    PublishLobbyChanges();
}

void RoomService::Handle(const InFlight& message) {
    if (message.to != 0) {
        if (connections.count(message.to) == 0) return;
        std::vector<Arrival>& inbox = arrived[message.to];
        if (message.streamKey != 0) {
            std::erase_if(inbox, [&](const Arrival& a) { return a.streamKey == message.streamKey; });
        }
        inbox.push_back({message.bytes, message.streamKey});
        return;
    }
    auto it = connections.find(message.from);
    if (it == connections.end()) return;
    Connection& c = it->second;
    if (message.closing) {
        LeaveRoom(c);
        connections.erase(it);
        arrived.erase(message.from);
        return;
    }
    std::string error;
    std::optional<PacketReader> reader = PacketReader::Parse(message.bytes, error);
    if (!reader) {
        Debug::LogWarning("Room service: dropped a malformed message from connection " +
                          std::to_string(c.id) + ": " + error + ".");
        return;
    }
    HandleRequest(c, *reader);
}

void RoomService::SendTo(const Connection& to, Bytes bytes) {
    Enqueue(0, to.id, std::move(bytes), 0);
}

void RoomService::SendToRoom(const ServiceRoom& room, const Bytes& bytes, int exceptActor,
                             int64_t streamKey) {
    for (const ServicePlayer& p : room.Players()) {
        if (p.actor != exceptActor) Enqueue(0, p.connection, bytes, streamKey);
    }
}

void RoomService::Refuse(Connection& c, RoomOp op, RoomError error, const std::string& message) {
    SendTo(c, PacketWriter(op, 2).Int(static_cast<int>(error)).String(message).Take());
}

void RoomService::HandleRequest(Connection& c, const PacketReader& r) {
    const RoomOp op = r.Op();
    auto malformed = [&](const std::string& why) {
        Debug::LogWarning("Room service: dropped a malformed " + std::string(RoomOpName(op)) +
                          " message from connection " + std::to_string(c.id) + ": " + why + ".");
    };
    if (!c.connected && op != RoomOp::CONNECT) return malformed("the connection has not connected");
    if (!c.room && (op == RoomOp::SET_ROOM || op == RoomOp::SET_MASTER || op == RoomOp::RPC ||
                    op == RoomOp::STREAM || op == RoomOp::LOAD_LEVEL)) {
        return;  // late messages of a player who has already left
    }
    switch (op) {
        case RoomOp::CONNECT: {
            const std::string version = r.String(0), region = r.String(1), nick = r.String(2);
            if (!r.Ok()) return malformed(r.Error());
            if (std::find(settings.regions.begin(), settings.regions.end(), region) ==
                settings.regions.end()) {
                Debug::LogWarning("Room service: refused connection " + std::to_string(c.id) +
                                  " to unknown region '" + region + "'.");
                SendTo(c, PacketWriter(RoomOp::DISCONNECTED, 1)
                              .Int(static_cast<int>(DisconnectCause::INVALID_REGION))
                              .Take());
                Close(c.id);
                return;
            }
            c.connected = true;
            c.appVersion = version;
            c.region = region;
            c.nickName = nick;
            c.userId = "user-" + std::to_string(c.id);
            SendTo(c, PacketWriter(RoomOp::CONNECTED, 1).String(c.userId).Take());
            return;
        }
        case RoomOp::JOIN_LOBBY: {
            const std::string lobby = r.String(0);
            if (!r.Ok()) return malformed(r.Error());
            if (c.room != nullptr) return malformed("a player in a room cannot join a lobby");
            c.inLobby = true;
            c.lobby = lobby;
            SendTo(c, PacketWriter(RoomOp::JOINED_LOBBY, 0).Take());
            std::vector<RoomInfo> listed;
            for (const auto& room : rooms) {
                if (InLobbyOf(c, *room) && room->IsListed()) listed.push_back(room->ListEntry());
            }
            SendRoomList(c, listed);
            return;
        }
        case RoomOp::LEAVE_LOBBY:
            if (!c.inLobby) return;
            c.inLobby = false;
            SendTo(c, PacketWriter(RoomOp::LEFT_LOBBY, 0).Take());
            return;
        case RoomOp::CREATE_ROOM:
            return HandleCreate(c, r);
        case RoomOp::JOIN_ROOM: {
            const std::string name = r.String(0), secret = r.String(1);
            const ValueMap playerProperties = r.Map(2);
            if (!r.Ok()) return malformed(r.Error());
            return HandleJoin(c, name, secret, playerProperties);
        }
        case RoomOp::LEAVE_ROOM:
            LeaveRoom(c);
            SendTo(c, PacketWriter(RoomOp::LEFT_ROOM, 0).Take());
            return;
        case RoomOp::SET_ROOM:
            return HandleSetRoom(c, r);
        case RoomOp::SET_PLAYER:
            return HandleSetPlayer(c, r);
        case RoomOp::SET_MASTER: {
            const int actor = r.Int(0);
            if (!r.Ok()) return malformed(r.Error());
            if (c.actor != c.room->MasterActor() || !c.room->SetMaster(actor)) {
                Debug::LogWarning("Room service: refused a master change from actor " +
                                  std::to_string(c.actor) + ".");
                return;
            }
            SendToRoom(*c.room, PacketWriter(RoomOp::MASTER_CHANGED, 1).Int(actor).Take());
            return;
        }
        case RoomOp::RPC:
            return HandleRpc(c, r);
        case RoomOp::STREAM: {
            const int view = r.Int(0);
            const double sent = r.Double(1);
            const Bytes contents = r.Blob(2);
            if (!r.Ok() || view == 0) return malformed(r.Ok() ? "view 0" : r.Error());
            // Replaceable per sender and view: a stream from someone else never displaces the owner's.
            const int64_t key = (static_cast<int64_t>(c.actor) << 32) | static_cast<uint32_t>(view);
            SendToRoom(*c.room,
                       PacketWriter(RoomOp::STREAM_DATA, 4)
                           .Int(c.actor)
                           .Int(view)
                           .Double(sent)
                           .Blob(contents)
                           .Take(),
                       c.actor, key);
            return;
        }
        case RoomOp::LOAD_LEVEL: {
            const std::string level = r.String(0);
            if (!r.Ok()) return malformed(r.Error());
            if (c.actor != c.room->MasterActor()) {
                Debug::LogWarning("Room service: refused a level load from actor " + std::to_string(c.actor) +
                                  ", who is not the master.");
                return;
            }
            c.room->level = level;
            SendToRoom(*c.room, PacketWriter(RoomOp::LEVEL, 1).String(level).Take(), c.actor);
            return;
        }
        case RoomOp::PING: {
            const double sent = r.Double(0);
            if (!r.Ok()) return malformed(r.Error());
            SendTo(c, PacketWriter(RoomOp::PONG, 1).Double(sent).Take());
            return;
        }
        default:
            return malformed("not a request");
    }
}

void RoomService::HandleCreate(Connection& c, const PacketReader& r) {
    std::string name = r.String(0);
    const int maxPlayers = r.Int(1);
    const bool isOpen = r.Bool(2), isVisible = r.Bool(3);
    ValueMap properties = r.Map(4);
    std::vector<std::string> lobbyKeys = r.Strings(5);
    const std::string secret = r.String(6);
    const bool joinIfExists = r.Bool(7);
    const std::string lobby = r.String(8);
    const ValueMap playerProperties = r.Map(9);
    if (!r.Ok()) {
        Debug::LogWarning("Room service: dropped a malformed CreateRoom message from connection " +
                          std::to_string(c.id) + ": " + r.Error() + ".");
        return;
    }
    if (c.room != nullptr)
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST, "Already in a room.");
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS || name.size() > MAX_NAME_LENGTH ||
        secret.size() > JoinSecret::MAX_LENGTH) {
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST, "Invalid room options.");
    }
    if (name.empty()) name = "Room-" + std::to_string(nextGeneratedRoom++);
    if (FindRoom(c, name) != nullptr) {
        if (joinIfExists) return HandleJoin(c, name, secret, playerProperties);
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::ALREADY_EXISTS,
                      "A room named '" + name + "' already exists.");
    }
    auto room = std::make_unique<ServiceRoom>();
    if (!room->secret.Set(secret, settings.secretLimits)) {
        return Refuse(c, RoomOp::CREATE_FAILED, RoomError::INVALID_REQUEST,
                      "The join secret could not be stored.");
    }
    room->name = name;
    room->region = c.region;
    room->appVersion = c.appVersion;
    room->lobby = lobby;
    room->maxPlayers = maxPlayers;
    room->isOpen = isOpen;
    room->isVisible = isVisible;
    room->properties = std::move(properties);
    room->lobbyKeys = std::move(lobbyKeys);
    rooms.push_back(std::move(room));
    EnterRoom(c, *rooms.back(), true, playerProperties);
}

void RoomService::HandleJoin(Connection& c, const std::string& name, const std::string& secret,
                             const ValueMap& playerProperties) {
    if (c.room != nullptr)
        return Refuse(c, RoomOp::JOIN_FAILED, RoomError::INVALID_REQUEST, "Already in a room.");
    ServiceRoom* room = FindRoom(c, name);
    const RoomError error = room != nullptr ? room->CheckJoin(secret) : RoomError::NOT_FOUND;
    switch (error) {
        case RoomError::NONE:
            return EnterRoom(c, *room, false, playerProperties);
        case RoomError::NOT_FOUND:
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + name + "' does not exist.");
        case RoomError::FULL:
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + name + "' is full.");
        case RoomError::CLOSED:
            return Refuse(c, RoomOp::JOIN_FAILED, error, "Room '" + name + "' is closed.");
        default:
            return Refuse(c, RoomOp::JOIN_FAILED, error,
                          "The join secret of room '" + name + "' does not match.");
    }
}

void RoomService::WritePlayer(PacketWriter& w, const ServicePlayer& p) {
    w.Record(4).Int(p.actor).String(p.nickName).String(p.userId).Map(p.properties);
}

void RoomService::EnterRoom(Connection& c, ServiceRoom& room, bool created,
                            const ValueMap& playerProperties) {
    c.inLobby = false;  // a player in a room hears no room lists
    const ServicePlayer& joined = room.Add(c.id, c.nickName, c.userId, playerProperties);
    c.room = &room;
    c.actor = joined.actor;
    PacketWriter w(RoomOp::JOINED_ROOM, 4);
    w.Bool(created);
    w.Record(8)
        .String(room.name)
        .Int(room.maxPlayers)
        .Bool(room.isOpen)
        .Bool(room.isVisible)
        .Map(room.properties);
    w.Strings(room.lobbyKeys).String(room.level).Int(room.MasterActor());
    w.Int(joined.actor).Record(room.Players().size());
    for (const ServicePlayer& p : room.Players()) WritePlayer(w, p);
    SendTo(c, w.Take());
    for (const ServiceRoom::BufferedCall& call : room.Buffered()) SendTo(c, call.message);
    PacketWriter entered(RoomOp::PLAYER_ENTERED, 1);
    WritePlayer(entered, joined);
    SendToRoom(room, entered.Take(), joined.actor);
    MarkListChanged(room);
}

void RoomService::LeaveRoom(Connection& c) {
    ServiceRoom* room = c.room;
    c.room = nullptr;
    if (room == nullptr) return;
    const int actor = c.actor;
    c.actor = 0;
    room->Remove(actor);
    // The new master travels with the departure, so the others know it while they hear of the departure.
    SendToRoom(*room, PacketWriter(RoomOp::PLAYER_LEFT, 2).Int(actor).Int(room->MasterActor()).Take());
    MarkListChanged(*room);
    if (room->IsEmpty()) {
        std::erase_if(rooms, [room](const std::unique_ptr<ServiceRoom>& r) { return r.get() == room; });
    }
}

void RoomService::HandleSetRoom(Connection& c, const PacketReader& r) {
    const ValueMap changes = r.Map(0);
    const int maxPlayers = r.Int(1), open = r.Int(2), visible = r.Int(3);
    if (!r.Ok() || maxPlayers < -1 || maxPlayers > MAX_ROOM_PLAYERS) {
        Debug::LogWarning("Room service: dropped a malformed SetRoom message from connection " +
                          std::to_string(c.id) + ": " +
                          (r.Ok() ? "maximum players out of range" : r.Error()) + ".");
        return;
    }
    ServiceRoom& room = *c.room;
    if (c.actor != room.MasterActor()) {
        Debug::LogWarning("Room service: refused a room change from actor " + std::to_string(c.actor) +
                          ", who is not the master.");
        return;
    }
    for (const auto& [key, value] : changes) {
        if (value.IsNone())
            room.properties.erase(key);
        else
            room.properties.insert_or_assign(key, value);
    }
    if (maxPlayers >= 0) room.maxPlayers = maxPlayers;
    if (open >= 0) room.isOpen = open != 0;
    if (visible >= 0) room.isVisible = visible != 0;
    SendToRoom(room, PacketWriter(RoomOp::ROOM_CHANGED, 4)
                         .Map(changes)
                         .Int(room.maxPlayers)
                         .Bool(room.isOpen)
                         .Bool(room.isVisible)
                         .Take());
    MarkListChanged(room);
}

void RoomService::HandleSetPlayer(Connection& c, const PacketReader& r) {
    const ValueMap changes = r.Map(0);
    const std::string nick = r.String(1);
    if (!r.Ok()) {
        Debug::LogWarning("Room service: dropped a malformed SetPlayer message from connection " +
                          std::to_string(c.id) + ": " + r.Error() + ".");
        return;
    }
    if (!nick.empty()) c.nickName = nick;
    if (c.room == nullptr) return;
    ServicePlayer* self = c.room->FindActor(c.actor);
    if (self == nullptr) return;
    if (!nick.empty()) self->nickName = nick;
    for (const auto& [key, value] : changes) {
        if (value.IsNone())
            self->properties.erase(key);
        else
            self->properties.insert_or_assign(key, value);
    }
    SendToRoom(
        *c.room,
        PacketWriter(RoomOp::PLAYER_CHANGED, 3).Int(c.actor).Map(changes).String(self->nickName).Take());
}

void RoomService::HandleRpc(Connection& c, const PacketReader& r) {
    const int view = r.Int(0);
    const std::string method = r.String(1);
    const int target = r.Int(2), targetActor = r.Int(3);
    const double sent = r.Double(4);
    const Bytes args = r.Blob(5);
    if (!r.Ok() || target < 0 || target >= static_cast<int>(RpcTarget::COUNT) || method.empty()) {
        Debug::LogWarning("Room service: dropped a malformed Rpc message from connection " +
                          std::to_string(c.id) + ": " + (r.Ok() ? "bad target or method" : r.Error()) + ".");
        return;
    }
    ServiceRoom& room = *c.room;
    const Bytes call = PacketWriter(RoomOp::RPC_CALL, 5)
                           .Int(c.actor)
                           .Int(view)
                           .String(method)
                           .Double(sent)
                           .Blob(args)
                           .Take();
    if (targetActor != 0) {
        if (const ServicePlayer* p = room.FindActor(targetActor); p != nullptr && p->actor != c.actor) {
            Enqueue(0, p->connection, call, 0);
        }
        return;
    }
    switch (static_cast<RpcTarget>(target)) {
        case RpcTarget::MASTER_CLIENT:
            if (const ServicePlayer* m = room.FindActor(room.MasterActor());
                m != nullptr && m->actor != c.actor) {
                Enqueue(0, m->connection, call, 0);
            }
            return;
        case RpcTarget::ALL_BUFFERED:
        case RpcTarget::OTHERS_BUFFERED: {
            std::string dropped;
            room.Buffer(c.actor, call, dropped);
            if (!dropped.empty())
                Debug::LogWarning("Room service: in room '" + room.name + "', " + dropped + ".");
            break;
        }
        default:
            break;
    }
    SendToRoom(room, call, c.actor);  // the sender ran its own copy inside the send
}

ServiceRoom* RoomService::FindRoom(const Connection& c, const std::string& name) {
    for (const auto& room : rooms) {
        if (room->name == name && room->region == c.region && room->appVersion == c.appVersion)
            return room.get();
    }
    return nullptr;
}

bool RoomService::InLobbyOf(const Connection& c, const ServiceRoom& room) const {
    return c.inLobby && c.region == room.region && c.appVersion == room.appVersion && c.lobby == room.lobby;
}

void RoomService::SendRoomList(const Connection& to, const std::vector<RoomInfo>& entries) {
    for (size_t start = 0; start < entries.size() || start == 0; start += ROOM_LIST_CHUNK) {
        const size_t end = std::min(entries.size(), start + ROOM_LIST_CHUNK);
        PacketWriter w(RoomOp::ROOM_LIST, 1);
        w.Record(end - start);
        for (size_t i = start; i < end; ++i) {
            const RoomInfo& e = entries[i];
            w.Record(6)
                .String(e.name)
                .Int(e.playerCount)
                .Int(e.maxPlayers)
                .Bool(e.isOpen)
                .Map(e.customProperties);
            w.Bool(e.removedFromList);
        }
        SendTo(to, w.Take());
        if (entries.empty()) break;
    }
}

void RoomService::MarkListChanged(const ServiceRoom& room) {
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
        if (!entries.empty()) SendRoomList(c, entries);
    }
}

std::vector<RoomInfo> RoomService::ListedRooms(const std::string& region) const {
    std::vector<RoomInfo> listed;
    for (const auto& room : rooms) {
        if (room->region == region && room->IsListed()) listed.push_back(room->ListEntry());
    }
    return listed;
}
