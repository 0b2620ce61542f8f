/*
 * Carries a push on a body from the device that notices it to the master, which applies it to its
 * own copy. Push runs on the asking side and only sends direction and point; RequestPushRigidBody
 * runs on the receiving side and does the rest in a fixed order: rate window, lookups, checks,
 * choice of mode, push. Nothing is sent back, so the asking side never learns whether its push was
 * taken.
 */
#include "match/hx_mp_pushable_rigidbody.h"

#include <string>

#include "match/hx_mp_body_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_push_check.h"
#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

using namespace hx_MPBodyCalls;

MessageHandlers hx_MPPushableRigidbody::Handlers() {
    // Anyone may ask; the master checks the request itself, and a refused one goes without a word.
    return {Handler(REQUEST_PUSH_RIGID_BODY, &hx_MPPushableRigidbody::RequestPushRigidBody)
                .From(RemoteSender::ANYONE)};
}

void hx_MPPushableRigidbody::OnEnable() {
    WhileEnabled(hx_ControllerEvents::PUSH.Register(GetGameObject(), this, &hx_MPPushableRigidbody::Push));
}

void hx_MPPushableRigidbody::OnPlayerEnteredRoom(const Ref<RoomPlayer>& /*player*/) {
    RefreshMasterControl();
}

void hx_MPPushableRigidbody::OnPlayerLeftRoom(const Ref<RoomPlayer>& /*player*/) {}

void hx_MPPushableRigidbody::Push(Vector3 direction, Vector3 point) {
    const RoomClient* client = RoomClient::Current();
    // Without a room client, or offline, the event ends here: nothing is sent and this component
    // pushes nothing itself.
    if (client == nullptr || client->OfflineMode()) return;
    if (RoomView* view = GetComponent<RoomView>())
        view->RPC(REQUEST_PUSH_RIGID_BODY, RpcTarget::MASTER_CLIENT, direction, point);
}

void hx_MPPushableRigidbody::RequestPushRigidBody(Vector3 direction, Vector3 point, const MessageInfo& info) {
    // The handler accepts any sender, so a device that is not the master must drop the request
    // here.
    if (!hx_Gameplay::IsMaster()) return;
    // One window for the body, whoever asks and whatever becomes of the request.
    const float now = Time::time();
    // A request inside the window returns before the next line and so does not extend it; one at
    // exactly the stored time passes.
    if (now < m_NextAllowedPushTime) return;
    m_NextAllowedPushTime = now + MinPushInterval;

    // The pusher is looked up from the message's sender, not from an argument the caller fills in.
    hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(info.senderActor);
    Rigidbody* body = GetRigidbody();
    const Collider* collider = GetCollider();
    if (player == nullptr || body == nullptr || collider == nullptr) return;
    const Collider* pusherCollider = player->Collider();
    const hx_PlayerEventHandler* events = player->Player();
    if (pusherCollider == nullptr || events == nullptr) return;

    // Not const, because Check overwrites it when it accepts: a direction of (3, 0, 0) reaches the
    // push below as (1, 0, 0).
    hx_MPPushRequest request{direction, point};
    const hx_MPPushScene scene{collider->GetBounds(), pusherCollider->GetBounds().center, player->Position(),
                               events->Height.Get()};
    const hx_MPPushVerdict verdict = hx_MPPushCheck::Check(request, scene);
    // The one refusal that is logged; the rate window above also limits how often this warning can
    // appear.
    if (verdict == hx_MPPushVerdict::NotFinite) {
        Debug::LogWarning("hx_MPPushableRigidbody on " + GetGameObject().GetName() + " refused a push from " +
                          std::to_string(info.senderActor) + ": its direction or point is not finite.");
    }
    if (verdict != hx_MPPushVerdict::Accepted) return;

    // A puppet has no controller on this device: it pushes as a controller with the default values would.
    hx_FPController* controller = player->Controller();
    hx_PushMode mode =
        controller != nullptr ? controller->PhysicsPushMode : hx_FPController::DEFAULT_PUSH_MODE;
    switch (PhysicsPushMode) {
        case PushMode::SameAsController:
            break;
        case PushMode::Simplified:
            mode = hx_PushMode::Simplified;
            break;
        case PushMode::Kinetic:
            mode = hx_PushMode::Kinetic;
            break;
        // COUNT is not a mode: nothing is pushed, though the window is already taken.
        case PushMode::COUNT:
            return;
    }
    if (controller != nullptr) {
        controller->PushRigidbody(*body, request.direction, mode, request.point);
    } else {
        // No point is passed on here, so for a puppet it matters only to the checks.
        hx_FPController::PushBody(*body, request.direction, mode, hx_FPController::DEFAULT_PUSH_FORCE);
    }
}
