#pragma once
// A player of the room the device is in, as this device knows it; the local player exists outside rooms
// too (actor number 0 there). Owned by the device's room client: a handle to a player who has left reads
// as empty. Over the network a player crosses as its actor number.

#include <string>

#include "platform/core/object.h"
#include "platform/core/value.h"

class RoomClient;

class RoomPlayer : public Object {
public:
    RoomPlayer(RoomClient& owner, int actor, std::string nickName, std::string userId, bool isLocal);

    int ActorNumber() const { return actorNumber; }
    const std::string& NickName() const { return GetName(); }
    const std::string& UserId() const { return userId; }
    const ValueMap& CustomProperties() const { return properties; }
    bool IsLocal() const { return isLocal; }
    bool IsMasterClient() const;

    // The local player's own properties: kept at once and published to the room (a value of none removes
    // the key). Other players' properties cannot be set from here; false then.
    bool SetCustomProperties(const ValueMap& changes);
    // The local player's table replaced on this device only: nothing is sent, and the room keeps what it
    // was last sent. False for another player.
    bool ReplaceLocalTableUnsent(ValueMap table);

private:
    friend class RoomClient;
    friend class RoomReceiver;
    void Apply(const ValueMap& changes);

    RoomClient* client;  // the owning client outlives its players
    int actorNumber;
    std::string userId;
    ValueMap properties;
    bool isLocal;
};
