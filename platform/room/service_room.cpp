#include "platform/room/service_room.h"

#include <algorithm>

RoomError ServiceRoom::CheckJoin(std::string_view typedSecret) const {
    if (!isOpen) return RoomError::CLOSED;
    if (maxPlayers > 0 && static_cast<int>(players.size()) >= maxPlayers) return RoomError::FULL;
    if (!secret.Matches(typedSecret)) return RoomError::WRONG_SECRET;
    return RoomError::NONE;
}

ServicePlayer& ServiceRoom::Add(int connection, std::string nickName, std::string userId,
                                ValueMap playerProperties) {
    ServicePlayer player;
    player.actor = nextActor++;
    player.connection = connection;
    player.nickName = std::move(nickName);
    player.userId = std::move(userId);
    player.properties = std::move(playerProperties);
    if (players.empty()) masterActor = player.actor;
    players.push_back(std::move(player));
    return players.back();
}

void ServiceRoom::Remove(int actor) {
    std::erase_if(players, [actor](const ServicePlayer& p) { return p.actor == actor; });
    std::erase_if(buffered, [actor](const BufferedCall& c) { return c.senderActor == actor; });
    if (actor != masterActor) return;
    masterActor = 0;
    for (const ServicePlayer& p : players) {
        masterActor = masterActor == 0 ? p.actor : std::min(masterActor, p.actor);
    }
}

bool ServiceRoom::SetMaster(int actor) {
    if (FindActor(actor) == nullptr) return false;
    masterActor = actor;
    return true;
}

ServicePlayer* ServiceRoom::FindActor(int actor) {
    for (ServicePlayer& p : players) {
        if (p.actor == actor) return &p;
    }
    return nullptr;
}

RoomInfo ServiceRoom::ListEntry() const {
    RoomInfo info;
    info.name = name;
    info.playerCount = static_cast<int>(players.size());
    info.maxPlayers = maxPlayers;
    info.isOpen = isOpen;
    for (const std::string& key : lobbyKeys) {
        auto it = properties.find(key);
        if (it != properties.end()) info.customProperties.insert_or_assign(key, it->second);
    }
    info.removedFromList = !IsListed();
    return info;
}

void ServiceRoom::Buffer(int senderActor, std::shared_ptr<const Bytes> message, std::string& dropped) {
    if (buffered.size() >= MAX_BUFFERED_CALLS) {
        buffered.erase(buffered.begin());
        dropped = "the room's oldest buffered call was dropped to keep at most " +
                  std::to_string(MAX_BUFFERED_CALLS);
    }
    buffered.push_back({senderActor, std::move(message)});
}
