#pragma once
// How the framework's bullets and explosions hurt what they hit. The damage goes as a message of the
// sender's damage method name (editor data, hx_HitMessages::DAMAGE's name by default) to the hit object and
// its parents, no receiver required, so any behaviour there with a float handler of that name takes it.
// Then the hit collider's damage handler, if it has one, is dealt the damage with its source and kind,
// unless the message already reached it (it handles DAMAGE itself): each hit counts once on a handler.

#include <string>

#include "platform/fps/hx_damage_info.h"

class Collider;

// `sendMessage` false leaves out the message (an agent's bullet, the game's multiplayer rule); the handler
// is still dealt the damage. Non-finite damage, or a blank method name with a message to send, is logged
// and deals nothing.
void hx_DealDamage(Collider& collider, const std::string& methodName, const hx_DamageInfo& info,
                   bool sendMessage = true);
