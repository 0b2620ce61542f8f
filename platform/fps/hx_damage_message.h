#pragma once
// How the framework's bullets and explosions hurt what they hit: the damage goes as a message of the
// sender's damage method name (editor data, "Damage" by default) to the hit object and its parents, no
// receiver required, so any behaviour there with a float handler of that name takes it.

#include <string>

class GameObject;

inline constexpr const char* HX_DEFAULT_DAMAGE_METHOD = "Damage";

// A blank method name is logged and sends nothing.
void hx_SendDamageMessage(GameObject& target, const std::string& methodName, float damage);
