/*
 * Answers questions about one player and guards its properties: master status comes from the
 * owning client, local changes go to the client to publish, and RoomReceiver merges reported
 * changes through Apply.
 */
#include "platform/room/room_player.h"

#include "platform/core/log.h"
#include "platform/room/room_client.h"

RoomPlayer::RoomPlayer(RoomClient& owner, int actor, std::string nickName, std::string user, bool local)
    : Object(std::move(nickName)),
      client(&owner),
      actorNumber(actor),
      userId(std::move(user)),
      isLocal(local) {}

bool RoomPlayer::IsMasterClient() const {
    // Outside rooms the local player has actor number 0, which must not match a master number of
    // 0.
    return actorNumber != 0 && client->MasterActor() == actorNumber;
}

bool RoomPlayer::SetCustomProperties(const ValueMap& changes) {
    if (!isLocal) {
        Debug::LogWarning("Only the local player's properties can be set; " + NickName() +
                          "'s were left as they are.");
        return false;
    }
    return client->PublishLocalProperties(changes);
}

bool RoomPlayer::ReplaceLocalTableUnsent(ValueMap table) {
    if (!isLocal) return false;
    properties = std::move(table);
    return true;
}

// Merges rather than replaces: keys missing from `changes` keep their values.
void RoomPlayer::Apply(const ValueMap& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNone())
            properties.erase(key);
        else
            properties.insert_or_assign(key, value);
    }
}
