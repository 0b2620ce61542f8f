#include "platform/fps/hx_damage_message.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/engine/game_object.h"

void hx_SendDamageMessage(GameObject& target, const std::string& methodName, float damage) {
    if (!std::isfinite(damage)) {
        Debug::LogError("Damage for '" + target.GetName() + "' is not a finite number; nothing was sent.");
        return;
    }
    if (methodName.empty()) {
        Debug::LogError("Damage for '" + target.GetName() +
                        "' has no damage method name (\"Damage\" is the usual one); nothing was sent.");
        return;
    }
    target.SendMessageUpwards(MessageName(methodName), Value(damage),
                              SendMessageOptions::DONT_REQUIRE_RECEIVER);
}
