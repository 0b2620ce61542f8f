/*
 * Deals one hit by up to two routes: a bare float message to the target and its parents, and the
 * full hx_DamageInfo handed straight to the collider's handler.
 */
#include "platform/fps/hx_damage_message.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_hit_messages.h"

void hx_DealDamage(Collider& collider, const std::string& methodName, const hx_DamageInfo& info,
                   bool sendMessage) {
    GameObject& target = collider.GetGameObject();
    if (!std::isfinite(info.Damage)) {
        Debug::LogError("Damage for '" + target.GetName() + "' is not a finite number; nothing was dealt.");
        return;
    }
    if (sendMessage && methodName.empty()) {
        Debug::LogError("Damage for '" + target.GetName() + "' has no damage method name (\"" +
                        std::string(hx_HitMessages::DAMAGE.Name().Text()) +
                        "\" is the usual one); nothing was dealt.");
        return;
    }
    // Looked up first and held by handle: the message may destroy what it hurts.
    Ref<hx_DamageHandler> handler(hx_DamageHandler::GetDamageHandlerOfCollider(collider));
    // With "Damage" as the method name this is true and the message alone does the work; with
    // "Hurt", or with sendMessage false, it is false and Damage(info) follows.
    const bool handlerHeardIt = sendMessage && MessageName(methodName) == hx_HitMessages::DAMAGE.Name();
    // The message carries only the amount, so the handler is lent a pointer to `info` for the
    // length of the send and given null afterwards.
    if (handler && handlerHeardIt) handler->AnnounceMessageHit(&info);
    if (sendMessage)
        target.SendMessageUpwards(MessageName(methodName), Value(info.Damage),
                                  SendMessageOptions::DONT_REQUIRE_RECEIVER);
    if (handler && handlerHeardIt) handler->AnnounceMessageHit(nullptr);
    if (handler && !handlerHeardIt) handler->Damage(info);
}
