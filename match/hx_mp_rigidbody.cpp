#include "match/hx_mp_rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_timer.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

namespace {

struct Bodies {
    std::vector<Ref<hx_MPRigidbody>> instances;
};
DeviceLocal<Bodies> bodies;

void Refuse(const hx_MPRigidbody& body, const char* what) {
    Debug::LogWarning("hx_MPRigidbody on " + body.GetGameObject().GetName() +
                      " refused a pose update: " + what + ".");
}

}  // namespace

std::vector<hx_MPRigidbody*> hx_MPRigidbody::Instances() {
    std::vector<hx_MPRigidbody*> live;
    for (const Ref<hx_MPRigidbody>& body : bodies->instances) {
        if (body && !body->IsDestroying()) live.push_back(body.Get());
    }
    return live;
}

void hx_MPRigidbody::RefreshMasterControlAll() {
    for (hx_MPRigidbody* body : Instances()) body->RefreshMasterControl();
}

bool hx_MPRigidbody::SimulatesBodies() {
    const RoomClient* client = RoomClient::Current();
    return client == nullptr || !client->InRoom() || client->IsMasterClient();
}

Rigidbody* hx_MPRigidbody::GetRigidbody() const {
    return GetComponent<Rigidbody>();
}

Collider* hx_MPRigidbody::GetCollider() const {
    if (!m_Collider) m_Collider = Ref<Collider>(GetComponent<Collider>());
    return m_Collider.Get();
}

void hx_MPRigidbody::Awake() {
    bodies->instances.emplace_back(this);
    // A scene body stands where the level put it on every peer: a copy holds that pose until the master's
    // first update, rather than easing toward the origin meanwhile.
    m_LastPosition = GetTransform().Position();
    m_LastRotation = GetTransform().Rotation();
}

void hx_MPRigidbody::OnEnable() {
    WhileEnabled(GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(this, &hx_MPRigidbody::OnSceneLoaded));
}

void hx_MPRigidbody::Start() {
    if (RoomView* view = GetComponent<RoomView>()) {
        view->observedComponents.emplace_back(this);
        view->synchronization = ViewSynchronization::UNRELIABLE_ON_CHANGE;
    } else {
        Debug::LogWarning("hx_MPRigidbody on " + GetGameObject().GetName() +
                          " has no RoomView; its pose is not shared.");
    }
    // A body made after this device joined its room (every body of a level loaded in the room) has heard
    // no room event yet.
    RefreshMasterControl();
}

void hx_MPRigidbody::RefreshMasterControl() {
    if (Rigidbody* body = GetRigidbody()) body->SetKinematic(!SimulatesBodies());
}

void hx_MPRigidbody::OnJoinedRoom() {
    RefreshMasterControl();
}

void hx_MPRigidbody::OnPlayerEnteredRoom(const Ref<RoomPlayer>& /*player*/) {
    RefreshMasterControl();
    Nudge();
}

void hx_MPRigidbody::OnPlayerLeftRoom(const Ref<RoomPlayer>& /*player*/) {
    Nudge();
}

void hx_MPRigidbody::OnSceneLoaded(const Scene& /*scene*/, LoadSceneMode /*mode*/) {
    RefreshMasterControl();
    // The bodies of the scenes that went are gone from the list; the loaded scene's own stay in it.
    std::erase_if(bodies->instances, [](const Ref<hx_MPRigidbody>& body) { return !body; });
}

void hx_MPRigidbody::Nudge() {
    if (!hx_Gameplay::IsMaster()) return;
    Transform& transform = GetTransform();
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        const hx_PlayerEventHandler* events = player->Player();
        if (events == nullptr || events->Platform.Get().Get() != &transform) continue;
        transform.SetPosition(transform.Position() - Vector3(0.0f, NUDGE_DROP, 0.0f));
        hx_Timer::In(NUDGE_TURN_DELAY,
                     [self = Ref<hx_MPRigidbody>(this)] {
                         if (!self) return;
                         Transform& t = self->GetTransform();
                         Vector3 euler = EulerAngles(t.localRotation.Value());
                         euler.y += NUDGE_TURN_DEGREES;
                         t.localRotation = Euler(euler);
                     },
                     {.owner = this});
    }
}

void hx_MPRigidbody::OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) {
    if (stream.IsWriting()) {
        stream.SendNext(Value(GetTransform().Position()));
        stream.SendNext(Value(GetTransform().Rotation()));
        return;
    }
    // Both items are checked before either is taken: a pose that is not whole and finite changes nothing.
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();
    if (!stream.ReceiveNext(position) || !hx_IsFinite(position))
        return Refuse(*this, "the position is not a finite vector");
    if (!stream.ReceiveNext(rotation) || !hx_IsFinite(rotation))
        return Refuse(*this, "the rotation is not a finite quaternion");
    const float length = glm::length(rotation);
    if (!(length > 0.0f) || !std::isfinite(length)) return Refuse(*this, "the rotation has no length");
    m_LastPosition = position;
    m_LastRotation = rotation / length;
}

void hx_MPRigidbody::FixedUpdate() {
    // The master simulates the body, and a device on its own has nobody to follow.
    if (hx_Gameplay::IsMaster()) return;
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // A copy at the master's pose is left alone, so a body at rest costs nothing; one within what the
    // easing would still close is put there.
    if (position == m_LastPosition && rotation == m_LastRotation) return;
    if (glm::length(position - m_LastPosition) < SETTLE_DISTANCE &&
        std::abs(glm::dot(rotation, m_LastRotation)) > 1.0f - SETTLE_TURN) {
        transform.SetPosition(m_LastPosition);
        transform.SetRotation(m_LastRotation);
    } else {
        const float factor = std::min(1.0f, Time::fixedDeltaTime() * EASING_SPEED);
        transform.SetPosition(Mathf::Lerp(position, m_LastPosition, factor));
        transform.SetRotation(Slerp(rotation, m_LastRotation, factor));
    }
    CarryLocalPlayer();
}

void hx_MPRigidbody::CarryLocalPlayer() {
    if (!hx_Gameplay::IsMultiplayer()) return;
    hx_MPLocalPlayer* local = hx_MPLocalPlayer::Instance();
    if (local == nullptr) return;
    hx_PlayerEventHandler* events = local->Player();
    hx_FPController* controller = local->Controller();
    if (events == nullptr || controller == nullptr || events->Platform.Get().Get() != &GetTransform()) return;
    // The player's spot on the body, where the body now is: the player is moved there, so it keeps its
    // place on the body as the body moves and turns.
    Vector3 offset =
        GetTransform().TransformPoint(controller->PositionOnPlatform) - controller->GetTransform().Position();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isnan(offset[axis])) offset[axis] = 0.0f;
    }
    events->Move.Send(offset);
}
