/*
 * Keeps one room's members, its master and its buffered calls consistent as players come and go.
 * Add hands out the actor numbers by which Remove, SetMaster and Buffer refer to a player. Add
 * does not run CheckJoin itself, so its caller has to ask first. ListEntry and CheckPlayer change
 * nothing in the room.
 */
#include "platform/room/service_room.h"

#include <algorithm>

#include "platform/net/packet_writer.h"

RoomError ServiceRoom::CheckJoin(std::string_view typedSecret) const {
    // The first reason that applies is returned, so a closed or full room answers without looking
    // at the secret.
    if (!isOpen) return RoomError::CLOSED;
    if (maxPlayers > 0 && static_cast<int>(players.size()) >= maxPlayers) return RoomError::FULL;
    if (!secret.Matches(typedSecret)) return RoomError::WRONG_SECRET;
    return RoomError::NONE;
}

ServicePlayer& ServiceRoom::Add(int connection, std::string nickName, std::string userId,
                                ValueMap playerProperties) {
    ServicePlayer player;
    // Numbers only go up and are not given out again after a Remove, so an old actor number cannot
    // come to mean a newer player.
    player.actor = nextActor++;
    player.connection = connection;
    player.nickName = std::move(nickName);
    player.userId = std::move(userId);
    player.properties = std::move(playerProperties);
    // The first player into an empty room becomes master, also when the room had emptied before.
    if (players.empty()) masterActor = player.actor;
    players.push_back(std::move(player));
    // The reference points into the vector, so a later Add or Remove may leave it dangling.
    return players.back();
}

void ServiceRoom::Remove(int actor) {
    std::erase_if(players, [actor](const ServicePlayer& p) { return p.actor == actor; });
    std::erase_if(buffered, [actor](const BufferedCall& c) { return c.senderActor == actor; });
    if (actor != masterActor) return;
    // 0 marks that no candidate has been seen yet. When master 2 leaves actors 5 and 3, the loop
    // takes 5, then min(5, 3) = 3. With nobody left it stays 0.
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
        // A lobby key that has no matching property is left out of the entry.
        if (it != properties.end()) info.customProperties.insert_or_assign(key, it->second);
    }
    info.removedFromList = !IsListed();
    return info;
}

std::string ServiceRoom::CheckPlayer(const std::string& nickName, const ValueMap& properties) {
    if (nickName.size() > MAX_NICKNAME_LENGTH) {
        return "a nickname of " + std::to_string(nickName.size()) + " bytes, over the limit of " +
               std::to_string(MAX_NICKNAME_LENGTH);
    }
    if (properties.size() > MAX_PLAYER_PROPERTIES) {
        return std::to_string(properties.size()) + " properties, over the limit of " +
               std::to_string(MAX_PLAYER_PROPERTIES);
    }
    PacketWriter written(MAX_PLAYER_PROPERTY_BYTES);
    const size_t bytes = written.Map(properties).Take().size();
    if (bytes > MAX_PLAYER_PROPERTY_BYTES) {
        return "properties of " + std::to_string(bytes) + " bytes, over the limit of " +
               std::to_string(MAX_PLAYER_PROPERTY_BYTES);
    }
    return "";
}

void ServiceRoom::Buffer(int senderActor, std::shared_ptr<const Bytes> message, std::string& dropped) {
    const auto own = [senderActor](const BufferedCall& c) { return c.senderActor == senderActor; };
    const auto held = static_cast<size_t>(std::count_if(buffered.begin(), buffered.end(), own));
    const std::string sender = "actor " + std::to_string(senderActor);
    // A sender that already holds a call can make room by giving up its own, so the total does not
    // grow and other senders lose nothing.
    if (held >= MAX_BUFFERED_CALLS_PER_SENDER ||
        (held > 0 && buffered.size() >= MAX_BUFFERED_CALLS_PER_ROOM)) {
        // New calls go on at the back, so the sender's first match is its oldest.
        buffered.erase(std::find_if(buffered.begin(), buffered.end(), own));
        dropped = sender + "'s oldest buffered call was dropped to keep at most " +
                  (held >= MAX_BUFFERED_CALLS_PER_SENDER
                       ? std::to_string(MAX_BUFFERED_CALLS_PER_SENDER) + " per sender"
                       : std::to_string(MAX_BUFFERED_CALLS_PER_ROOM) + " per room");
    } else if (buffered.size() >= MAX_BUFFERED_CALLS_PER_ROOM) {
        dropped = sender + "'s call was not buffered: the room holds " +
                  std::to_string(MAX_BUFFERED_CALLS_PER_ROOM) + " buffered calls, the most it keeps";
        return;
    }
    buffered.push_back({senderActor, std::move(message)});
}
