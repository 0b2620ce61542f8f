#include "match/player_listing.h"

#include "platform/ui/widgets.h"

void PlayerListing::SetPlayerInfo(const Ref<RoomPlayer>& player) {
    Player = player;
    isBot = false;
    if (_text) _text->text = player ? player->NickName() : std::string();
}

void PlayerListing::SetBotInfo(const std::string& botName) {
    Player = Ref<RoomPlayer>();
    isBot = true;
    if (_text) _text->text = botName;
}

std::string PlayerListing::Label() const {
    return _text ? _text->text : std::string();
}
