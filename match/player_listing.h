#pragma once
// One row of the waiting room's team lists: a player of the room, shown by nickname, or a bot, shown by
// the name the master gave it.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/room/room_player.h"

class Image;
class Text;

class PlayerListing : public Behaviour {
public:
    Ref<Text> _text;
    Ref<Image> image;
    std::string customProperty;
    Ref<RoomPlayer> Player;  // empty for a bot, and once the player has left

    // Stores the player and shows its nickname.
    void SetPlayerInfo(const Ref<RoomPlayer>& player);
    // Shows a bot's name.
    void SetBotInfo(const std::string& botName);
    bool IsBot() const { return isBot; }
    std::string Label() const;

private:
    bool isBot = false;
};
