/*
 * Settles who may start the platform before looking at it, so a client whose switch has no
 * platform still sends its request and logs no warning. Elsewhere the result is whatever
 * TryAutoStart answers.
 */
#include "platform/fps/hx_moving_platform_switch.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"

bool hx_MovingPlatformSwitch::TryInteract(hx_PlayerEventHandler& /*player*/) {
    if (hx_Gameplay::IsMultiplayer() && !hx_Gameplay::IsMaster()) {
        GetGameObject().SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER,
                                    hx_InteractableMessages::CLIENT_TRY_INTERACT);
        return false;
    }
    if (!platform) {
        Debug::LogWarning("hx_MovingPlatformSwitch on " + GetGameObject().GetName() +
                          " has no platform to start.");
        return false;
    }
    return platform->TryAutoStart();
}
