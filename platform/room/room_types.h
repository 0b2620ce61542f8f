#pragma once
// The records and enums of the room service that the game sees: who gets a remote call, why a connection
// ended, what a room is created with and what the lobby lists.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/net/bytes.h"

// The receivers of a remote call. The buffered forms are also kept by the service for later joiners.
enum class RpcTarget { ALL, OTHERS, MASTER_CLIENT, ALL_BUFFERED, OTHERS_BUFFERED, COUNT };

constexpr const char* RPC_TARGET_NAMES[] = {"All", "Others", "MasterClient", "AllBuffered", "OthersBuffered"};
static_assert(std::size(RPC_TARGET_NAMES) == static_cast<size_t>(RpcTarget::COUNT));

inline const char* RpcTargetName(RpcTarget target) {
    return RPC_TARGET_NAMES[static_cast<size_t>(target)];
}

enum class DisconnectCause {
    NONE,
    DISCONNECT_BY_CLIENT_LOGIC,  // the game asked for it
    DISCONNECT_BY_SERVER_LOGIC,  // the service closed the connection
    INVALID_REGION,
    EXCEPTION_ON_CONNECT,  // no service to reach
    COUNT
};

constexpr const char* DISCONNECT_CAUSE_NAMES[] = {
    "None", "DisconnectByClientLogic", "DisconnectByServerLogic", "InvalidRegion", "ExceptionOnConnect"};
static_assert(std::size(DISCONNECT_CAUSE_NAMES) == static_cast<size_t>(DisconnectCause::COUNT));

inline const char* DisconnectCauseName(DisconnectCause cause) {
    return DISCONNECT_CAUSE_NAMES[static_cast<size_t>(cause)];
}

// Why the service refused a create or a join; the message that comes with it is the service's own.
enum class RoomError { NONE, ALREADY_EXISTS, NOT_FOUND, FULL, CLOSED, WRONG_SECRET, INVALID_REQUEST, COUNT };

constexpr const char* ROOM_ERROR_NAMES[] = {"None",   "AlreadyExists", "NotFound",      "Full",
                                            "Closed", "WrongSecret",   "InvalidRequest"};
static_assert(std::size(ROOM_ERROR_NAMES) == static_cast<size_t>(RoomError::COUNT));

inline const char* RoomErrorName(RoomError error) {
    return ROOM_ERROR_NAMES[static_cast<size_t>(error)];
}

// What a level load through the room client did.
enum class LevelLoad {
    STARTED,
    ALREADY_LOADING,  // the same level is loading now; that load stands
    ALREADY_LOADED,   // the level is the active scene, loaded for this room; it was not loaded again
    REFUSED,          // no world, or a name the scene registry lacks (logged)
    COUNT
};

constexpr const char* LEVEL_LOAD_NAMES[] = {"Started", "AlreadyLoading", "AlreadyLoaded", "Refused"};
static_assert(std::size(LEVEL_LOAD_NAMES) == static_cast<size_t>(LevelLoad::COUNT));

inline const char* LevelLoadName(LevelLoad result) {
    return LEVEL_LOAD_NAMES[static_cast<size_t>(result)];
}

enum class ClientState { DISCONNECTED, CONNECTING, CONNECTED_TO_MASTER, JOINING, IN_ROOM, LEAVING, COUNT };

constexpr const char* CLIENT_STATE_NAMES[] = {"Disconnected", "Connecting", "ConnectedToMaster",
                                              "Joining",      "InRoom",     "Leaving"};
static_assert(std::size(CLIENT_STATE_NAMES) == static_cast<size_t>(ClientState::COUNT));

inline const char* ClientStateName(ClientState state) {
    return CLIENT_STATE_NAMES[static_cast<size_t>(state)];
}

// What the connection uses: the region whose lobby and rooms it sees, and the game version (clients of
// different versions never meet).
struct AppSettings {
    std::string fixedRegion = "eu";
    std::string appVersion;
};

// A room's settings at creation. `joinSecret` never becomes a property: the service keeps a salted hash of
// it and refuses joins that do not carry the same text.
struct RoomOptions {
    int maxPlayers = 0;  // 0: no limit; at most MAX_ROOM_PLAYERS (room_protocol.h)
    bool isOpen = true;
    bool isVisible = true;
    ValueMap customRoomProperties;
    std::vector<std::string> customRoomPropertiesForLobby;  // keys the lobby lists with the room
    std::string joinSecret;                                 // empty: anyone may join
};

// The lobby a room is listed in; empty name: the default lobby.
struct TypedLobby {
    std::string name;
};

// One room as the lobby lists it. An update carries only the rooms that changed; a removed room has
// `removedFromList` set.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    ValueMap customProperties;  // the lobby-visible ones only
    bool removedFromList = false;

    bool operator==(const RoomInfo&) const = default;
};

// How a networked view's observed components are streamed.
enum class ViewSynchronization { OFF, RELIABLE_ON_CHANGE, UNRELIABLE, UNRELIABLE_ON_CHANGE, COUNT };

// The room the device is in, as it last heard of it.
struct RoomState {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    ValueMap customProperties;
    std::vector<std::string> lobbyKeys;
    std::string level;  // the scene its master loaded for everyone; empty before
};
