#pragma once
// One room as the service keeps it: its settings and properties, its players by actor number, the master,
// the level its master loaded, the buffered remote calls and the hash of its join secret.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/join_secret.h"
#include "platform/room/room_messages.h"
#include "platform/room/room_types.h"

struct ServicePlayer {
    int actor = 0;
    int connection = 0;
    std::string nickName;
    std::string userId;
    ValueMap properties;
};

class ServiceRoom {
public:
    struct BufferedCall {
        int senderActor;
        std::shared_ptr<const Bytes> message;  // the call as its receivers get it
    };

    std::string name;
    std::string region;
    std::string appVersion;
    std::string lobby;
    int maxPlayers = 0;  // 0: no limit
    bool isOpen = true;
    bool isVisible = true;
    ValueMap properties;
    std::vector<std::string> lobbyKeys;
    std::string level;  // the scene its master loaded for everyone; empty before
    JoinSecret secret;

    // Why `typedSecret` may not join now; NONE when it may.
    RoomError CheckJoin(std::string_view typedSecret) const;
    ServicePlayer& Add(int connection, std::string nickName, std::string userId, ValueMap properties);
    // Removes the actor and its buffered calls; a leaving master is followed by the lowest actor left.
    void Remove(int actor);
    bool SetMaster(int actor);

    const std::vector<ServicePlayer>& Players() const { return players; }
    ServicePlayer* FindActor(int actor);
    int MasterActor() const { return masterActor; }
    bool IsEmpty() const { return players.empty(); }
    // Whether the lobby lists it.
    bool IsListed() const { return isVisible && isOpen && !players.empty(); }
    RoomInfo ListEntry() const;
    // Why a player with this nickname and these properties would go over the player limits
    // (room_messages.h); empty when it would not.
    static std::string CheckPlayer(const std::string& nickName, const ValueMap& properties);

    // Keeps the call for later joiners within the limits per sender and per room: a sender at either limit
    // pushes out its own oldest call; one with none in a full room has this call not buffered. What was
    // dropped or not kept is said in `dropped`.
    void Buffer(int senderActor, std::shared_ptr<const Bytes> message, std::string& dropped);
    const std::vector<BufferedCall>& Buffered() const { return buffered; }

private:
    std::vector<ServicePlayer> players;  // in joining order
    std::vector<BufferedCall> buffered;  // in sending order
    int masterActor = 0;
    int nextActor = 1;
};
