#pragma once
// The event handler of a first-person player: the one a device's own player carries, told apart from other
// players' handlers by its type (a lookup of hx_FPPlayerEventHandler finds it and nothing else).

#include "platform/fps/hx_player_event_handler.h"

class hx_FPPlayerEventHandler : public hx_PlayerEventHandler {};
