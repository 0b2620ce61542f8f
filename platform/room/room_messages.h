#pragma once
// The messages of the room protocol: every message between a room client and the service is one struct
// below. On the wire a message is one msgpack array, its operation first, then the fields its struct names
// in `Fields`, in order; `Fields` is the only place that says what is written and what is read, so writer
// and reader cannot drift apart (room_protocol.h writes and reads them). A struct's `Check` says why fields
// that are each well-formed do not hold together. The limits both sides keep are defined here too.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <msgpack.hpp>

#include "platform/engine/message.h"
#include "platform/net/wire_codec.h"
#include "platform/room/room_types.h"

enum class RoomOp {
    // client to service
    CONNECT,
    JOIN_LOBBY,
    LEAVE_LOBBY,
    CREATE_ROOM,
    JOIN_ROOM,
    LEAVE_ROOM,
    SET_ROOM,
    SET_PLAYER,
    SET_MASTER,
    RPC,
    STREAM,
    LOAD_LEVEL,
    PING,
    // service to client
    CONNECTED,
    JOINED_LOBBY,
    LEFT_LOBBY,
    ROOM_LIST,
    CREATE_FAILED,
    JOINED_ROOM,
    JOIN_FAILED,
    LEFT_ROOM,
    PLAYER_ENTERED,
    PLAYER_LEFT,
    MASTER_CHANGED,
    ROOM_CHANGED,
    PLAYER_CHANGED,
    RPC_CALL,
    STREAM_DATA,
    LEVEL,
    PONG,
    DISCONNECTED,
    COUNT
};

constexpr const char* ROOM_OP_NAMES[] = {
    "Connect",     "JoinLobby",     "LeaveLobby",  "CreateRoom",    "JoinRoom",   "LeaveRoom",
    "SetRoom",     "SetPlayer",     "SetMaster",   "Rpc",           "Stream",     "LoadLevel",
    "Ping",        "Connected",     "JoinedLobby", "LeftLobby",     "RoomList",   "CreateFailed",
    "JoinedRoom",  "JoinFailed",    "LeftRoom",    "PlayerEntered", "PlayerLeft", "MasterChanged",
    "RoomChanged", "PlayerChanged", "RpcCall",     "StreamData",    "Level",      "Pong",
    "Disconnected"};
static_assert(std::size(ROOM_OP_NAMES) == static_cast<size_t>(RoomOp::COUNT));

inline const char* RoomOpName(RoomOp op) {
    return ROOM_OP_NAMES[static_cast<size_t>(op)];
}

// The limits of the room service, kept by the client before sending and by the service on receipt.
constexpr int MAX_ROOM_PLAYERS = 255;         // a room's size; 0 means no limit
constexpr size_t MAX_ROOM_NAME_LENGTH = 128;  // bytes
constexpr size_t ROOM_LIST_CHUNK = 100;       // room-list entries per message
// Buffered remote calls a room keeps for later joiners, and how many of them one sender may hold: a sender
// at its own limit pushes out its own oldest call, never another's.
constexpr size_t MAX_BUFFERED_CALLS_PER_ROOM = 512;
constexpr size_t MAX_BUFFERED_CALLS_PER_SENDER = 32;
// A player's own fields, which every join message repeats for each player in the room: a full room of
// players at these limits still fits a message the receivers decode (see the assertion below). The service
// refuses a join, creation or player change that would take a player over them.
constexpr size_t MAX_NICKNAME_LENGTH = 64;         // bytes
constexpr size_t MAX_PLAYER_PROPERTIES = 32;       // keys
constexpr size_t MAX_PLAYER_PROPERTY_BYTES = 512;  // the properties as written, map header included
// A remote call's method name: longer than any a game declares, so a longer one is refused where it is read
// (by the service and by every receiver) and never reaches a handler lookup or a log line whole.
constexpr size_t MAX_METHOD_NAME_LENGTH = MAX_REMOTE_CALL_NAME_LENGTH;  // bytes
// The largest message a receiver decodes (the codec's packet limit); the service sends nothing larger.
constexpr size_t MAX_ROOM_MESSAGE_BYTES = WireCodec::MAX_PACKET_BYTES;
// A player record on the wire: array header, actor, nickname, the service's user id ("user-" and a
// connection number) and properties, with room to spare for the headers.
constexpr size_t MAX_PLAYER_RECORD_BYTES = 32 + MAX_NICKNAME_LENGTH + 32 + MAX_PLAYER_PROPERTY_BYTES;
static_assert(MAX_ROOM_PLAYERS * MAX_PLAYER_RECORD_BYTES <= MAX_ROOM_MESSAGE_BYTES * 3 / 4,
              "a full room's players leave a quarter of the join message for the room's own record");
static_assert(MAX_PLAYER_PROPERTIES <= WireCodec::MAX_ELEMENTS);
constexpr std::array<std::string_view, 12> ROOM_REGIONS = {"eu", "asia", "us", "usw", "au", "cae",
                                                           "in", "rue",  "ru", "jp",  "sa", "kr"};

// Values that may hold players and views (remote-call arguments, stream contents): written from `values`
// with the sender's handle mapping; read as the parsed array (`parsed`, inside the reader's parse), which
// the receiver decodes with its own mapping, and the service passes on without decoding.
struct WireValues {
    ValueArray values;
    const msgpack::object* parsed = nullptr;

    bool operator==(const WireValues& other) const { return values == other.values; }
};

// A message that is its operation alone.
template <RoomOp Op>
struct SignalMessage {
    static constexpr RoomOp OP = Op;

    bool operator==(const SignalMessage&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self&, Io&) {}
};

// Records nested in messages.
struct PlayerRecord {
    int actor = 0;
    std::string nickName;
    std::string userId;
    ValueMap properties;

    bool operator==(const PlayerRecord&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("actor", m.actor);
        io("nickname", m.nickName);
        io("user id", m.userId);
        io("properties", m.properties);
    }
    std::string Check() const { return actor > 0 ? "" : "a player without an actor number"; }
};

struct RoomRecord {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    ValueMap properties;
    std::vector<std::string> lobbyKeys;
    std::string level;
    int master = 0;

    bool operator==(const RoomRecord&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("name", m.name);
        io("max players", m.maxPlayers);
        io("open", m.isOpen);
        io("visible", m.isVisible);
        io("properties", m.properties);
        io("lobby keys", m.lobbyKeys);
        io("level", m.level);
        io("master", m.master);
    }
    std::string Check() const;
};

// A room-list entry is the game's own RoomInfo.
template <typename Self, typename Io>
void RecordFields(Self& m, Io& io) requires std::is_same_v<std::remove_const_t<Self>, RoomInfo> {
    io("name", m.name);
    io("players", m.playerCount);
    io("max players", m.maxPlayers);
    io("open", m.isOpen);
    io("lobby properties", m.customProperties);
    io("removed", m.removedFromList);
}

// Client to service.

using LeaveLobbyRequest = SignalMessage<RoomOp::LEAVE_LOBBY>;
using LeaveRoomRequest = SignalMessage<RoomOp::LEAVE_ROOM>;

struct ConnectRequest {
    static constexpr RoomOp OP = RoomOp::CONNECT;
    std::string appVersion;
    std::string region;
    std::string nickName;

    bool operator==(const ConnectRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("app version", m.appVersion);
        io("region", m.region);
        io("nickname", m.nickName);
    }
};

struct JoinLobbyRequest {
    static constexpr RoomOp OP = RoomOp::JOIN_LOBBY;
    std::string lobby;

    bool operator==(const JoinLobbyRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("lobby", m.lobby);
    }
};

struct CreateRoomRequest {
    static constexpr RoomOp OP = RoomOp::CREATE_ROOM;
    std::string name;  // empty: the service names it
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    ValueMap properties;
    std::vector<std::string> lobbyKeys;
    std::string secret;
    bool joinIfExists = false;
    std::string lobby;
    ValueMap playerProperties;  // the creator's own, as the room will list them

    bool operator==(const CreateRoomRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("name", m.name);
        io("max players", m.maxPlayers);
        io("open", m.isOpen);
        io("visible", m.isVisible);
        io("properties", m.properties);
        io("lobby keys", m.lobbyKeys);
        io("secret", m.secret);
        io("join if exists", m.joinIfExists);
        io("lobby", m.lobby);
        io("player properties", m.playerProperties);
    }
};

struct JoinRoomRequest {
    static constexpr RoomOp OP = RoomOp::JOIN_ROOM;
    std::string name;
    std::string secret;
    ValueMap playerProperties;

    bool operator==(const JoinRoomRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("name", m.name);
        io("secret", m.secret);
        io("player properties", m.playerProperties);
    }
};

struct SetRoomRequest {
    static constexpr int UNCHANGED = -1;
    static constexpr RoomOp OP = RoomOp::SET_ROOM;
    ValueMap changes;  // a value of none removes the key
    int maxPlayers = UNCHANGED;
    int open = UNCHANGED;  // UNCHANGED, 0 or 1
    int visible = UNCHANGED;

    bool operator==(const SetRoomRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("changes", m.changes);
        io("max players", m.maxPlayers);
        io("open", m.open);
        io("visible", m.visible);
    }
    std::string Check() const;
};

struct SetPlayerRequest {
    static constexpr RoomOp OP = RoomOp::SET_PLAYER;
    ValueMap changes;
    std::string nickName;  // empty: unchanged

    bool operator==(const SetPlayerRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("changes", m.changes);
        io("nickname", m.nickName);
    }
};

struct SetMasterRequest {
    static constexpr RoomOp OP = RoomOp::SET_MASTER;
    int actor = 0;

    bool operator==(const SetMasterRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("actor", m.actor);
    }
};

struct RpcRequest {
    static constexpr RoomOp OP = RoomOp::RPC;
    int view = 0;
    std::string method;
    RpcTarget target = RpcTarget::ALL;
    int targetActor = 0;  // non-zero: to that player only
    double sentTime = 0.0;
    WireValues args;

    bool operator==(const RpcRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("view", m.view);
        io("method", m.method);
        io("target", m.target);
        io("target actor", m.targetActor);
        io("sent time", m.sentTime);
        io("arguments", m.args);
    }
    std::string Check() const;
};

struct StreamRequest {
    static constexpr RoomOp OP = RoomOp::STREAM;
    int view = 0;
    double sentTime = 0.0;
    WireValues contents;

    bool operator==(const StreamRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("view", m.view);
        io("sent time", m.sentTime);
        io("contents", m.contents);
    }
    std::string Check() const { return view == 0 ? "view 0" : ""; }
};

struct LoadLevelRequest {
    static constexpr RoomOp OP = RoomOp::LOAD_LEVEL;
    std::string level;

    bool operator==(const LoadLevelRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("level", m.level);
    }
};

struct PingRequest {
    static constexpr RoomOp OP = RoomOp::PING;
    double clientTime = 0.0;

    bool operator==(const PingRequest&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("client time", m.clientTime);
    }
};

// Service to client.

using JoinedLobbyEvent = SignalMessage<RoomOp::JOINED_LOBBY>;
using LeftLobbyEvent = SignalMessage<RoomOp::LEFT_LOBBY>;
using LeftRoomEvent = SignalMessage<RoomOp::LEFT_ROOM>;

// A request as its receivers get it: as its sender wrote it, after the sender's actor (the service relays
// the request's own bytes).
template <RoomOp Op, typename Request>
struct RelayedEvent {
    static constexpr RoomOp OP = Op;
    int sender = 0;
    Request request;

    bool operator==(const RelayedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("sender", m.sender);
        io("request", m.request);
    }
};

struct ConnectedEvent {
    static constexpr RoomOp OP = RoomOp::CONNECTED;
    std::string userId;

    bool operator==(const ConnectedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("user id", m.userId);
    }
};

struct RoomListEvent {
    static constexpr RoomOp OP = RoomOp::ROOM_LIST;
    std::vector<RoomInfo> entries;  // only the rooms that changed

    bool operator==(const RoomListEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("entries", m.entries);
    }
};

// A refused create (CREATE_FAILED) or join (JOIN_FAILED); the message is the service's own.
template <RoomOp Op>
struct RefusalEvent {
    static constexpr RoomOp OP = Op;
    RoomError error = RoomError::NONE;
    std::string message;

    bool operator==(const RefusalEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("error", m.error);
        io("message", m.message);
    }
};
using CreateFailedEvent = RefusalEvent<RoomOp::CREATE_FAILED>;
using JoinFailedEvent = RefusalEvent<RoomOp::JOIN_FAILED>;

struct JoinedRoomEvent {
    static constexpr RoomOp OP = RoomOp::JOINED_ROOM;
    bool created = false;
    RoomRecord room;
    int ownActor = 0;
    std::vector<PlayerRecord> players;  // the joiner included

    bool operator==(const JoinedRoomEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("created", m.created);
        io("room", m.room);
        io("own actor", m.ownActor);
        io("players", m.players);
    }
    std::string Check() const;
};

struct PlayerEnteredEvent {
    static constexpr RoomOp OP = RoomOp::PLAYER_ENTERED;
    PlayerRecord player;

    bool operator==(const PlayerEnteredEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("player", m.player);
    }
};

struct PlayerLeftEvent {
    static constexpr RoomOp OP = RoomOp::PLAYER_LEFT;
    int actor = 0;
    int master = 0;  // the master after the departure

    bool operator==(const PlayerLeftEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("actor", m.actor);
        io("master", m.master);
    }
};

struct MasterChangedEvent {
    static constexpr RoomOp OP = RoomOp::MASTER_CHANGED;
    int actor = 0;

    bool operator==(const MasterChangedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("actor", m.actor);
    }
};

struct RoomChangedEvent {
    static constexpr RoomOp OP = RoomOp::ROOM_CHANGED;
    ValueMap changes;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;

    bool operator==(const RoomChangedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("changes", m.changes);
        io("max players", m.maxPlayers);
        io("open", m.isOpen);
        io("visible", m.isVisible);
    }
    std::string Check() const;
};

struct PlayerChangedEvent {
    static constexpr RoomOp OP = RoomOp::PLAYER_CHANGED;
    int actor = 0;
    ValueMap changes;
    std::string nickName;

    bool operator==(const PlayerChangedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("actor", m.actor);
        io("changes", m.changes);
        io("nickname", m.nickName);
    }
};

struct LevelEvent {
    static constexpr RoomOp OP = RoomOp::LEVEL;
    std::string level;

    bool operator==(const LevelEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("level", m.level);
    }
};

struct PongEvent {
    static constexpr RoomOp OP = RoomOp::PONG;
    double clientTime = 0.0;  // as the ping carried it

    bool operator==(const PongEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("client time", m.clientTime);
    }
    std::string Check() const;
};

struct DisconnectedEvent {
    static constexpr RoomOp OP = RoomOp::DISCONNECTED;
    DisconnectCause cause = DisconnectCause::NONE;

    bool operator==(const DisconnectedEvent&) const = default;
    template <typename Self, typename Io>
    static void Fields(Self& m, Io& io) {
        io("cause", m.cause);
    }
};

using RpcCallEvent = RelayedEvent<RoomOp::RPC_CALL, RpcRequest>;
using StreamDataEvent = RelayedEvent<RoomOp::STREAM_DATA, StreamRequest>;
