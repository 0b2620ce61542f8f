#pragma once
// The messages between a room client and the service. Every message is one msgpack array whose first
// element is the operation; the fields that follow are listed beside each operation.

#include <cstddef>
#include <iterator>

enum class RoomOp {
    // client to service
    CONNECT,      // app version, region, nickname
    JOIN_LOBBY,   // lobby name
    LEAVE_LOBBY,  //
    CREATE_ROOM,  // name, max players, open, visible, properties, lobby keys, secret, join if exists
    JOIN_ROOM,    // name, secret
    LEAVE_ROOM,   //
    SET_ROOM,     // properties, max players (-1: unchanged), open (-1/0/1), visible (-1/0/1)
    SET_PLAYER,   // properties, nickname (empty: unchanged)
    SET_MASTER,   // actor
    RPC,          // view, method, target, target actor, sent time, arguments
    STREAM,       // view, sent time, contents
    LOAD_LEVEL,   // scene name
    PING,         // client time
    // service to client
    CONNECTED,       // user id
    JOINED_LOBBY,    //
    LEFT_LOBBY,      //
    ROOM_LIST,       // [[name, players, max, open, lobby properties, removed], ...]
    CREATE_FAILED,   // error, message
    JOINED_ROOM,     // created, room record, own actor, [[actor, nickname, user id, properties], ...]
    JOIN_FAILED,     // error, message
    LEFT_ROOM,       //
    PLAYER_ENTERED,  // [actor, nickname, user id, properties]
    PLAYER_LEFT,     // actor, the master after the departure
    MASTER_CHANGED,  // actor
    ROOM_CHANGED,    // changed properties, max players, open, visible
    PLAYER_CHANGED,  // actor, changed properties, nickname
    RPC_CALL,        // sender actor, view, method, sent time, arguments
    STREAM_DATA,     // sender actor, view, sent time, contents
    LEVEL,           // scene name
    PONG,            // client time echoed
    DISCONNECTED,    // cause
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
