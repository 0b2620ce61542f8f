#include "match/hx_mp_moving_platform.h"

#include "match/hx_mp_body_calls.h"
#include "match/hx_mp_network_player.h"
#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/room/room_view.h"

using namespace hx_MPBodyCalls;

MessageHandlers hx_MPMovingPlatform::Handlers() {
    // Anyone may ask; the handler acts only on the master and only for a player near the platform.
    return {Handler(REQUEST_AUTO_START, &hx_MPMovingPlatform::RequestAutoStart).From(RemoteSender::ANYONE)};
}

hx_MovingPlatform* hx_MPMovingPlatform::MovingPlatform() const {
    if (!m_MovingPlatform) m_MovingPlatform = Ref<hx_MovingPlatform>(GetComponent<hx_MovingPlatform>());
    return m_MovingPlatform.Get();
}

void hx_MPMovingPlatform::Awake() {
    hx_MPRigidbody::Awake();
    // The framework's platform starts only where this device simulates it, which may be late: a client
    // promoted to master takes it over where the stream left it, rather than back at its first waypoint.
    if (hx_MovingPlatform* platform = MovingPlatform()) platform->snapToFirstWaypoint = false;
}

void hx_MPMovingPlatform::Start() {
    if (MovingPlatform() == nullptr)
        Debug::LogWarning("hx_MPMovingPlatform on " + GetGameObject().GetName() +
                          " has no hx_MovingPlatform; nothing drives it.");
    hx_MPRigidbody::Start();
}

void hx_MPMovingPlatform::RefreshMasterControl() {
    if (Rigidbody* body = GetRigidbody()) body->SetKinematic(true);
    if (hx_MovingPlatform* platform = MovingPlatform()) platform->SetEnabled(SimulatesBodies());
}

void hx_MPMovingPlatform::OnTriggerEnter(Collider& other) {
    if (!hx_Gameplay::IsMultiplayer() || hx_Gameplay::IsMaster()) return;
    const hx_MovingPlatform* platform = MovingPlatform();
    if (platform == nullptr || !platform->IsPlayer(other)) return;
    if (RoomView* view = GetComponent<RoomView>()) view->RPC(REQUEST_AUTO_START, RpcTarget::MASTER_CLIENT);
}

void hx_MPMovingPlatform::RequestAutoStart(const MessageInfo& info) {
    const Collider* collider = GetCollider();
    if (!hx_Gameplay::IsMaster() || collider == nullptr) return;
    const hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(info.senderActor);
    if (player == nullptr || !player->IsCloseTo(*collider, REQUEST_DISTANCE)) return;
    if (hx_MovingPlatform* platform = MovingPlatform()) (void)platform->TryAutoStart();
}
