/*
 * Tests message fields for values that their types allow but the protocol does not, returning the
 * first problem as text or an empty string.
 */
#include "platform/room/room_messages.h"

#include <cmath>
#include <set>

std::string RoomRecord::Check() const {
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string SetRoomRequest::Check() const {
    // UNCHANGED is valid here, unlike in the two neighbouring checks, because a request may leave
    // the limit alone.
    if (maxPlayers < UNCHANGED || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string RoomChangedEvent::Check() const {
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string RpcRequest::Check() const {
    if (method.empty()) return "a call without a method";
    if (method.size() > MAX_METHOD_NAME_LENGTH)
        return "a method name of " + std::to_string(method.size()) + " bytes (at most " +
               std::to_string(MAX_METHOD_NAME_LENGTH) + ")";
    return "";
}

std::string PongEvent::Check() const {
    // Rejects NaN and infinities.
    return std::isfinite(clientTime) ? "" : "not a time";
}

// Players 1, 2, 2 give "actor 2 is listed twice"; an empty list fails at the joiner test.
std::string JoinedRoomEvent::Check() const {
    std::set<int> actors;
    for (const PlayerRecord& p : players) {
        if (!actors.insert(p.actor).second) return "actor " + std::to_string(p.actor) + " is listed twice";
    }
    if (actors.count(ownActor) == 0) return "the joiner is not among the players";
    if (actors.count(room.master) == 0) return "the master is not among the players";
    return "";
}
