/*
 * Carries a client's use of an interactable to the master and performs it there. ClientTryInteract
 * sends a request without arguments, so RequestInteraction takes the acting player from the
 * sender's actor number and not from anything the message claims. The master then checks reach, or
 * that the object holds the sender, before it hands the player's event handler to the
 * interactable.
 */
#include "match/hx_mp_platform_switch.h"

#include "match/hx_mp_body_calls.h"
#include "match/hx_mp_network_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_interactable.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_view.h"

using namespace hx_MPBodyCalls;

MessageHandlers hx_MPPlatformSwitch::Handlers() {
    // The master acts for the others; a request it would make of itself is not one.
    return {Handler(CLIENT_TRY_INTERACT, &hx_MPPlatformSwitch::ClientTryInteract),
            Handler(REQUEST_INTERACTION, &hx_MPPlatformSwitch::RequestInteraction)
                .From(RemoteSender::ANYONE)
                .NotFromSelf()
                .RefuseSilently()};
}

hx_Interactable* hx_MPPlatformSwitch::Interactable() const {
    if (!m_Interactable) m_Interactable = Ref<hx_Interactable>(GetComponent<hx_Interactable>());
    return m_Interactable.Get();
}

::Collider* hx_MPPlatformSwitch::Collider() const {
    if (!m_Collider) m_Collider = Ref<::Collider>(GetComponent<::Collider>());
    return m_Collider.Get();
}

void hx_MPPlatformSwitch::ClientTryInteract() {
    if (!hx_Gameplay::IsMultiplayer() || hx_Gameplay::IsMaster()) return;
    if (RoomView* view = GetComponent<RoomView>()) view->RPC(REQUEST_INTERACTION, RpcTarget::MASTER_CLIENT);
}

void hx_MPPlatformSwitch::RequestInteraction(const MessageInfo& info) {
    if (!hx_Gameplay::IsMaster()) return;
    const ::Collider* collider = Collider();
    hx_Interactable* interactable = Interactable();
    hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(info.senderActor);
    if (collider == nullptr || interactable == nullptr || player == nullptr) return;
    // A heldActor of 0 fails the first test, so a sender number of 0 never counts as held. A held
    // player skips the distance check.
    const bool held = heldActor != 0 && info.senderActor == heldActor;
    if (!held && !player->IsCloseTo(*collider, REQUEST_DISTANCE)) return;
    if (hx_PlayerEventHandler* events = player->Player()) (void)interactable->TryInteract(*events);
}
