#pragma once
// The first-person player's damage handler, which a type test tells apart from a remote player's; the
// game extends its Die (its death flag, the gameplay-input switch) after the framework's death steps.

#include "platform/fps/hx_player_damage_handler.h"

class hx_FPPlayerDamageHandler : public WithMessages<hx_FPPlayerDamageHandler, hx_PlayerDamageHandler> {};
