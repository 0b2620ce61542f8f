#include "platform/room/room_receiver.h"

#include <cmath>
#include <set>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_stream_observer.h"

namespace {
constexpr int MAX_ROOM_PLAYERS = 255;

template <typename E>
bool InRange(int value) {
    return value >= 0 && value < static_cast<int>(E::COUNT);
}
}  // namespace

void RoomReceiver::Dropped(const PacketReader& r, const std::string& why) {
    Debug::LogWarning("Room client: dropped a malformed " + std::string(RoomOpName(r.Op())) +
                      " message: " + why + ".");
}

void RoomReceiver::Receive(RoomClient& client, const Bytes& bytes) {
    std::string error;
    const std::optional<PacketReader> parsed = PacketReader::Parse(bytes, error);
    if (!parsed) {
        Debug::LogWarning("Room client: dropped a malformed message: " + error + ".");
        return;
    }
    const PacketReader& r = *parsed;
    switch (r.Op()) {
        case RoomOp::CONNECTED: {
            const std::string userId = r.String(0);
            if (!r.Ok()) return Dropped(r, r.Error());
            if (client.state != ClientState::CONNECTING) return;
            client.state = ClientState::CONNECTED_TO_MASTER;
            client.local->userId = userId;
            client.Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        }
        case RoomOp::DISCONNECTED: {
            const int cause = r.Int(0);
            if (!r.Ok() || !InRange<DisconnectCause>(cause))
                return Dropped(r, r.Ok() ? "unknown cause" : r.Error());
            client.connection = 0;  // the service has closed it
            client.state = ClientState::DISCONNECTED;
            client.inLobby = false;
            client.ClearRoom();
            client.roomList.clear();
            client.Notify(
                [cause](RoomCallbacks& t) { t.OnDisconnected(static_cast<DisconnectCause>(cause)); });
            return;
        }
        case RoomOp::JOINED_LOBBY:
            client.inLobby = true;
            client.Notify([](RoomCallbacks& t) { t.OnJoinedLobby(); });
            return;
        case RoomOp::LEFT_LOBBY:
            client.inLobby = false;
            client.roomList.clear();
            client.Notify([](RoomCallbacks& t) { t.OnLeftLobby(); });
            return;
        case RoomOp::ROOM_LIST:
            return RoomList(client, r);
        case RoomOp::CREATE_FAILED:
        case RoomOp::JOIN_FAILED: {
            const int code = r.Int(0);
            const std::string message = r.String(1);
            if (!r.Ok() || !InRange<RoomError>(code)) return Dropped(r, r.Ok() ? "unknown error" : r.Error());
            if (client.state == ClientState::JOINING) client.state = ClientState::CONNECTED_TO_MASTER;
            const auto refusal = static_cast<RoomError>(code);
            if (r.Op() == RoomOp::CREATE_FAILED) {
                client.Notify([&](RoomCallbacks& t) { t.OnCreateRoomFailed(refusal, message); });
            } else {
                client.Notify([&](RoomCallbacks& t) { t.OnJoinRoomFailed(refusal, message); });
            }
            return;
        }
        case RoomOp::JOINED_ROOM:
            return JoinedRoom(client, r);
        case RoomOp::LEFT_ROOM:
            if (client.state != ClientState::LEAVING) return;
            client.state = ClientState::CONNECTED_TO_MASTER;
            client.Notify([](RoomCallbacks& t) { t.OnLeftRoom(); });
            client.Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        case RoomOp::PONG: {
            const double sent = r.Double(0);
            if (!r.Ok() || !std::isfinite(sent)) return Dropped(r, r.Ok() ? "not a time" : r.Error());
            client.ping = std::max(0, static_cast<int>(std::lround((client.Now() - sent) * 1000.0)));
            return;
        }
        default:
            return InRoom(client, r);
    }
}

std::unique_ptr<RoomPlayer> RoomReceiver::ReadPlayer(RoomClient& client, const PacketReader& record) {
    const int actor = record.Int(0);
    std::string nickName = record.String(1), userId = record.String(2);
    ValueMap properties = record.Map(3);
    if (!record.Ok() || actor <= 0) return nullptr;
    auto player = std::make_unique<RoomPlayer>(client, actor, std::move(nickName), std::move(userId), false);
    player->properties = std::move(properties);
    return player;
}

void RoomReceiver::JoinedRoom(RoomClient& client, const PacketReader& r) {
    const bool created = r.Bool(0);
    const PacketReader record = r.Record(1);
    RoomState state;
    state.name = record.String(0);
    state.maxPlayers = record.Int(1);
    state.isOpen = record.Bool(2);
    state.isVisible = record.Bool(3);
    state.customProperties = record.Map(4);
    state.lobbyKeys = record.Strings(5);
    state.level = record.String(6);
    const int master = record.Int(7);
    const int ownActor = r.Int(2);
    const PacketReader list = r.Record(3);
    std::map<int, std::unique_ptr<RoomPlayer>> others;
    ValueMap ownProperties;
    bool ownListed = false;
    std::set<int> actors;
    for (size_t i = 0; i < list.Count() && r.Ok(); ++i) {
        std::unique_ptr<RoomPlayer> player = ReadPlayer(client, list.Record(i));
        if (!player || !actors.insert(player->ActorNumber()).second)
            return Dropped(r, "a bad or repeated player");
        if (player->ActorNumber() == ownActor) {
            ownListed = true;
            ownProperties = player->properties;
        } else {
            others.emplace(player->ActorNumber(), std::move(player));
        }
    }
    if (!r.Ok()) return Dropped(r, r.Error());
    if (!ownListed || actors.count(master) == 0 || state.maxPlayers < 0 ||
        state.maxPlayers > MAX_ROOM_PLAYERS) {
        return Dropped(r, "the room record does not hold together");
    }
    if (client.state != ClientState::JOINING) return;  // the join was given up meanwhile
    client.state = ClientState::IN_ROOM;
    client.inLobby = false;
    client.roomList.clear();
    client.room = std::move(state);
    client.others = std::move(others);
    client.masterActor = master;
    client.local->actorNumber = ownActor;
    client.local->properties = std::move(ownProperties);
    const std::string& level = client.room->level;
    if (client.automaticallySyncScene && !level.empty() && client.world != nullptr &&
        client.world->Scenes().ActiveScene().name != level) {
        client.LoadLocally(level);
    }
    if (created) client.Notify([](RoomCallbacks& t) { t.OnCreatedRoom(); });
    client.Notify([](RoomCallbacks& t) { t.OnJoinedRoom(); });
}

void RoomReceiver::RoomList(RoomClient& client, const PacketReader& r) {
    const PacketReader list = r.Record(0);
    std::vector<RoomInfo> entries;
    for (size_t i = 0; i < list.Count() && r.Ok(); ++i) {
        const PacketReader e = list.Record(i);
        RoomInfo info;
        info.name = e.String(0);
        info.playerCount = e.Int(1);
        info.maxPlayers = e.Int(2);
        info.isOpen = e.Bool(3);
        info.customProperties = e.Map(4);
        info.removedFromList = e.Bool(5);
        entries.push_back(std::move(info));
    }
    if (!r.Ok()) return Dropped(r, r.Error());
    if (!client.inLobby) return;
    for (const RoomInfo& info : entries) {
        if (info.removedFromList)
            client.roomList.erase(info.name);
        else
            client.roomList.insert_or_assign(info.name, info);
    }
    client.Notify([&](RoomCallbacks& t) { t.OnRoomListUpdate(entries); });
}

void RoomReceiver::InRoom(RoomClient& client, const PacketReader& r) {
    switch (r.Op()) {
        case RoomOp::PLAYER_ENTERED: {
            std::unique_ptr<RoomPlayer> player = ReadPlayer(client, r.Record(0));
            if (!player) return Dropped(r, r.Ok() ? "a bad player" : r.Error());
            if (!client.InRoom()) return;
            const int actor = player->ActorNumber();
            if (client.GetPlayer(actor))
                return Dropped(r, "actor " + std::to_string(actor) + " is already in the room");
            const Ref<RoomPlayer> entered(player.get());
            client.others.emplace(actor, std::move(player));
            client.lastStreamed.clear();  // the newcomer needs every view's state
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(entered); });
            return;
        }
        case RoomOp::PLAYER_LEFT: {
            const int actor = r.Int(0), master = r.Int(1);
            if (!r.Ok()) return Dropped(r, r.Error());
            if (!client.InRoom()) return;
            auto it = client.others.find(actor);
            if (it == client.others.end() || master == actor || !client.GetPlayer(master)) {
                return Dropped(
                    r, "actor " + std::to_string(actor) + " or the master after it is not in the room");
            }
            // The master is already the new one while the departure is heard; the switch is announced after.
            const Ref<RoomPlayer> left(it->second.get());
            const bool switched = master != client.masterActor;
            client.masterActor = master;
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(left); });
            client.others.erase(actor);
            if (switched) {
                const Ref<RoomPlayer> newMaster = client.GetPlayer(master);
                client.Notify([&](RoomCallbacks& t) { t.OnMasterClientSwitched(newMaster); });
            }
            return;
        }
        case RoomOp::MASTER_CHANGED: {
            const int actor = r.Int(0);
            if (!r.Ok()) return Dropped(r, r.Error());
            if (!client.InRoom()) return;
            const Ref<RoomPlayer> master = client.GetPlayer(actor);
            if (!master) return Dropped(r, "actor " + std::to_string(actor) + " is not in the room");
            client.masterActor = actor;
            client.Notify([&](RoomCallbacks& t) { t.OnMasterClientSwitched(master); });
            return;
        }
        case RoomOp::ROOM_CHANGED: {
            const ValueMap changes = r.Map(0);
            const int maxPlayers = r.Int(1);
            const bool open = r.Bool(2), visible = r.Bool(3);
            if (!r.Ok() || maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) {
                return Dropped(r, r.Ok() ? "maximum players out of range" : r.Error());
            }
            if (!client.InRoom()) return;
            RoomState& room = *client.room;
            for (const auto& [key, value] : changes) {
                if (value.IsNone())
                    room.customProperties.erase(key);
                else
                    room.customProperties.insert_or_assign(key, value);
            }
            room.maxPlayers = maxPlayers;
            room.isOpen = open;
            room.isVisible = visible;
            client.Notify([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(changes); });
            return;
        }
        case RoomOp::PLAYER_CHANGED: {
            const int actor = r.Int(0);
            const ValueMap changes = r.Map(1);
            const std::string nickName = r.String(2);
            if (!r.Ok()) return Dropped(r, r.Error());
            if (!client.InRoom()) return;
            const Ref<RoomPlayer> player = client.GetPlayer(actor);
            if (!player) return Dropped(r, "actor " + std::to_string(actor) + " is not in the room");
            player->Apply(changes);
            if (!nickName.empty()) player->SetName(nickName);
            client.Notify([&](RoomCallbacks& t) { t.OnPlayerPropertiesUpdate(player, changes); });
            return;
        }
        case RoomOp::LEVEL: {
            const std::string level = r.String(0);
            if (!r.Ok()) return Dropped(r, r.Error());
            if (!client.InRoom()) return;
            client.room->level = level;
            if (client.automaticallySyncScene) client.LoadLocally(level);
            return;
        }
        case RoomOp::RPC_CALL:
            return Call(client, r);
        case RoomOp::STREAM_DATA:
            return Stream(client, r);
        default:
            return Dropped(r, "not a message for a client");
    }
}

void RoomReceiver::Call(RoomClient& client, const PacketReader& r) {
    const int sender = r.Int(0), viewId = r.Int(1);
    const std::string method = r.String(2);
    const double sent = r.Double(3);
    const Bytes blob = r.Blob(4);
    if (!r.Ok()) return Dropped(r, r.Error());
    if (!client.InRoom()) return;
    std::string why;
    const std::optional<ValueArray> args = WireCodec::DecodeArray(blob, client.RefDecoder(), why);
    if (!args) return Dropped(r, "the arguments of \"" + method + "\": " + why);
    const Ref<RoomView> view = client.FindView(viewId);
    if (!view) {
        Debug::LogWarning("Room client: RPC \"" + method + "\" arrived for view " + std::to_string(viewId) +
                          ", which does not exist here; it was dropped.");
        return;
    }
    client.DeliverRpc(*view, method, *args, MessageInfo{sender, sent, ObjectRef(view)});
}

void RoomReceiver::Stream(RoomClient& client, const PacketReader& r) {
    const int sender = r.Int(0), viewId = r.Int(1);
    const double sent = r.Double(2);
    const Bytes blob = r.Blob(3);
    if (!r.Ok()) return Dropped(r, r.Error());
    if (!client.InRoom()) return;
    const Ref<RoomView> view = client.FindView(viewId);
    if (!view) return;  // not made here yet; the next update will do
    const int controller = view->IsSceneView() ? client.MasterActor() : view->OwnerActor();
    if (sender != controller) {
        Debug::LogWarning("Room client: a stream of view " + std::to_string(viewId) + " from actor " +
                          std::to_string(sender) + ", who does not control it, was dropped.");
        return;
    }
    std::string why;
    std::optional<ValueArray> contents = WireCodec::DecodeArray(blob, client.RefDecoder(), why);
    if (!contents) return Dropped(r, "the stream of view " + std::to_string(viewId) + ": " + why);
    const MessageInfo info{sender, sent, ObjectRef(view)};
    RoomStream stream(false,
                      std::move(*contents));  // the observers read their parts in turn, as they wrote them
    for (const Ref<Behaviour>& observed : view->observedComponents) {
        if (auto* observer = dynamic_cast<RoomStreamObserver*>(observed.Get()))
            observer->OnSerializeView(stream, info);
    }
}
