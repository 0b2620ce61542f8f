/*
 * Keeps one pilot per vehicle across the devices of a match. On the master, Status turns uses of
 * the interactable into a pilot and OnSerializeView streams the result; elsewhere OnSerializeView
 * reads it, and both ways end in SetPilot, which updates the seat, the switch, the controller and
 * the hidden puppet. Update watches the local seat, passes a change on as a use, and on a client
 * pilot's device sends the stick that ReceivePilotAxes takes on the master. Actor 0 stands for
 * nobody throughout.
 */
#include "combat/networked_vehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/helicopter_health_new.h"
#include "combat/interact_vehicle.h"
#include "combat/vehicle_messages.h"
#include "combat/vehicle_script_new.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_platform_switch.h"
#include "match/hx_mp_vehicle_calls.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_stream.h"
#include "platform/room/room_view.h"

using namespace hx_MPVehicleCalls;

namespace {

// Gives 0 outside a room, the same value that means no pilot, so callers that compare actors test
// for 0 as well.
int OwnActor() {
    const RoomClient* client = RoomClient::Current();
    return client != nullptr && client->InRoom() ? client->LocalActor() : 0;
}

// Whether this device decides for the vehicle: the master of a match, or a device playing alone.
bool Decides() {
    return !hx_Gameplay::IsMultiplayer() || hx_Gameplay::IsMaster();
}

// Gives 0 for no player or one without a network component; Status drops such a use.
int ActorOf(const hx_PlayerEventHandler* player) {
    const hx_MPNetworkPlayer* network =
        player != nullptr ? player->GetComponent<hx_MPNetworkPlayer>() : nullptr;
    return network != nullptr ? network->ID() : 0;
}

float Stick(float axis) {
    return std::clamp(axis, -1.0f, 1.0f);
}

}  // namespace

MessageHandlers NetworkedVehicle::Handlers() {
    return {Handler(VehicleMessages::STATUS, &NetworkedVehicle::Status),
            Handler(VehicleMessages::DETONATED, &NetworkedVehicle::Detonated),
            Handler(RECEIVE_PILOT_AXES, &NetworkedVehicle::ReceivePilotAxes)
                .From(PILOT_AXES_SENDER)
                .NotFromSelf(),
            Handler(RECEIVE_VEHICLE_DETONATION, &NetworkedVehicle::ReceiveVehicleDetonation)
                .From(DETONATION_SENDER)
                .NotFromSelf()};
}

void NetworkedVehicle::Start() {
    m_Seat = GetComponent<VehicleScriptNEW>();
    m_Use = GetComponent<InteractVehicle>();
    m_Heli = GetComponent<HelicopterControllerNEW>();
    m_Health = GetGameObject().GetComponentInChildren<HelicopterHealthNEW>(true);
    m_Switch = GetComponent<hx_MPPlatformSwitch>();
    // After the body's pose, which its networked rigid body put first as it started.
    if (RoomView* view = GetComponent<RoomView>()) view->observedComponents.emplace_back(this);
    Refresh();
}

// Runs every frame as well as at start, so when the master changes, the new one takes over the
// simulation and the old one stops.
void NetworkedVehicle::Refresh() {
    const bool decides = Decides();
    if (m_Heli) m_Heli->simulated = decides;
    if (m_Health) m_Health->simulated = decides;
}

void NetworkedVehicle::Update() {
    Refresh();
    if (!hx_Gameplay::IsMultiplayer()) return;
    const bool in = m_Seat && m_Seat->Holds();
    // Acts on the change only, in either direction: getting in and getting out are both reported
    // as one use, and the master tells them apart by who the pilot is.
    if (in != m_OwnPlayerIn) {
        m_OwnPlayerIn = in;
        UseForOwnPlayer();
    }
    if (!m_OwnPlayerIn || hx_Gameplay::IsMaster()) return;
    // The master seated someone else while this player was getting in.
    if (m_Pilot != 0 && m_Pilot != OwnActor()) {
        m_Seat->Eject();
        // Cleared here so that the next frame doesn't take the ejection for the player getting out
        // and send another use.
        m_OwnPlayerIn = false;
        return;
    }
    SendStick();
}

void NetworkedVehicle::UseForOwnPlayer() {
    const hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance();
    hx_PlayerEventHandler* player = own != nullptr ? own->Player() : nullptr;
    if (m_Use && player != nullptr) (void)m_Use->TryInteract(*player);
}

// Sends the stick only when it differs from the last one sent. The axes are clamped before the
// comparison, so a raw axis moving from 1.2 to 1.5 counts as 1 both times and sends nothing.
void NetworkedVehicle::SendStick() {
    if (!m_Heli) return;
    const HelicopterAxes read = m_Heli->Axes();
    const HelicopterAxes stick{Stick(read.pitch), Stick(read.collective), Stick(read.yaw), Stick(read.roll)};
    if (m_SentStick == stick) return;
    RoomView* view = GetComponent<RoomView>();
    if (view == nullptr) return;
    // Recorded only once there is a view to send through; without one, the same stick is tried
    // again next frame.
    m_SentStick = stick;
    view->RPC(RECEIVE_PILOT_AXES, RpcTarget::MASTER_CLIENT, stick.pitch, stick.collective, stick.yaw,
              stick.roll);
}

// Works as a toggle on the master. If actor 3 uses an empty vehicle it becomes the pilot, and its
// next use sets the pilot to 0; a use by actor 5 in between is refused and leaves 3 in.
void NetworkedVehicle::Status(bool in) {
    if (!in || !hx_Gameplay::IsMultiplayer() || !hx_Gameplay::IsMaster() || !m_Use) return;
    if (m_Use->Uses() == m_SeenUses) return;  // a seat telling the vehicle, not a use
    // Counted before the user is looked up, so a use without a network actor is dropped once and
    // not taken up again by a later Status.
    m_SeenUses = m_Use->Uses();
    const int user = ActorOf(m_Use->LastUser().Get());
    if (user == 0) return;
    if (m_Pilot == 0) {
        SetPilot(user);
    } else if (m_Pilot == user) {
        SetPilot(0);
    } else {
        Debug::LogWarning("NetworkedVehicle on " + GetGameObject().GetName() + " refused actor " +
                          std::to_string(user) + ": actor " + std::to_string(m_Pilot) + " is in.");
    }
    // The use told the controller a pilot is in; what the master decided is what holds.
    if (m_Heli) m_Heli->Status(m_Pilot != 0);
}

// Returns at once for an unchanged pilot, so the streamed updates that repeat the same actor don't
// reset the stick or touch the puppet.
void NetworkedVehicle::SetPilot(int actor) {
    if (actor == m_Pilot) return;
    m_Pilot = actor;
    m_RefusalLogged = false;
    const int own = OwnActor();
    // Taken means taken by someone else: the pilot's own device keeps it false.
    if (m_Seat) m_Seat->taken = actor != 0 && actor != own;
    if (m_Switch) m_Switch->heldActor = actor;
    if (m_Heli && hx_Gameplay::IsMaster()) {
        // A pilot on another device flies by the stick it sends, from rest until the first arrives.
        m_Heli->pilotAxes.reset();
        if (actor != 0 && actor != own) m_Heli->pilotAxes = HelicopterAxes{};
    }
    if (m_Heli && !hx_Gameplay::IsMaster()) m_Heli->Status(actor != 0);
    // The previous puppet must be shown before another is hidden, as both use the same lists and
    // showing empties them.
    ShowHiddenPuppet();
    if (actor != own) HidePuppetOf(actor);
}

void NetworkedVehicle::HidePuppetOf(int actor) {
    if (actor == 0) return;
    hx_MPNetworkPlayer* puppet = hx_MPNetworkPlayer::Get(actor);
    if (puppet == nullptr) return;
    m_HiddenActor = actor;
    for (Renderer* renderer : puppet->GetGameObject().GetComponentsInChildren<Renderer>(true)) {
        // Only what is switched off here is recorded, so a renderer that was already off stays off
        // when the puppet is shown again.
        if (!renderer->enabled) continue;
        renderer->enabled = false;
        m_Hidden.emplace_back(renderer);
    }
    // The puppet stays where its player got in: hidden, it must not stop shots there either.
    for (Collider* collider : puppet->GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (!collider->IsEnabled()) continue;
        collider->SetEnabled(false);
        m_HiddenColliders.emplace_back(collider);
    }
}

void NetworkedVehicle::ShowHiddenPuppet() {
    for (const Ref<Renderer>& renderer : m_Hidden) {
        // The puppet may have been destroyed while hidden, so each reference is tested before use.
        if (renderer) renderer->enabled = true;
    }
    m_Hidden.clear();
    for (const Ref<Collider>& collider : m_HiddenColliders) {
        if (collider) collider->SetEnabled(true);
    }
    m_HiddenColliders.clear();
    m_HiddenActor = 0;
}

void NetworkedVehicle::OnDestroy() {
    // A vehicle that blew up, or a level that went, leaves nobody hidden.
    ShowHiddenPuppet();
}

void NetworkedVehicle::OnPlayerLeftRoom(const Ref<RoomPlayer>& player) {
    // Only the master frees the seat; the other devices hear of it through the stream.
    if (player && hx_Gameplay::IsMaster() && player->ActorNumber() == m_Pilot) SetPilot(0);
}

void NetworkedVehicle::Refuse(const char* what) {
    if (m_RefusalLogged) return;
    m_RefusalLogged = true;
    Debug::LogWarning("NetworkedVehicle on " + GetGameObject().GetName() + " refused a stick: " + what + ".");
}

// Takes a stick only on the master and only from the current pilot, so one still on its way after
// the pilot got out is refused.
void NetworkedVehicle::ReceivePilotAxes(float pitch, float collective, float yaw, float roll,
                                        const MessageInfo& info) {
    if (!hx_Gameplay::IsMaster() || !m_Heli) return;
    if (m_Pilot == 0 || info.senderActor != m_Pilot) return Refuse("its sender does not fly it");
    // Tested before clamping, because clamping would turn an infinite axis into a full deflection
    // of 1 or -1.
    if (!std::isfinite(pitch) || !std::isfinite(collective) || !std::isfinite(yaw) || !std::isfinite(roll))
        return Refuse("an axis is not finite");
    m_Heli->pilotAxes = HelicopterAxes{Stick(pitch), Stick(collective), Stick(yaw), Stick(roll)};
}

void NetworkedVehicle::Detonated() {
    if (!hx_Gameplay::IsMultiplayer() || !hx_Gameplay::IsMaster()) return;
    if (RoomView* view = GetComponent<RoomView>()) view->RPC(RECEIVE_VEHICLE_DETONATION, RpcTarget::OTHERS);
}

// If the blast raises Detonated on this device too, that handler returns because the device isn't
// the master, so the call isn't sent round again.
void NetworkedVehicle::ReceiveVehicleDetonation() {
    GetGameObject().BroadcastMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, VehicleMessages::DETONATE);
}

// The reads must keep the order and types of the writes: pilot, rotor speed, fuel, hit points. A
// missing controller or health still writes 0, which keeps the four places filled.
void NetworkedVehicle::OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) {
    if (stream.IsWriting()) {
        stream.SendNext(Value(m_Pilot));
        stream.SendNext(Value(m_Heli ? m_Heli->rotor_Velocity : 0.0f));
        stream.SendNext(Value(m_Heli ? m_Heli->fuel : 0.0f));
        stream.SendNext(Value(m_Health ? m_Health->hitPoints : 0.0f));
        return;
    }
    int pilot = 0;
    float rotor = 0.0f;
    float fuel = 0.0f;
    float hitPoints = 0.0f;
    // All four values are read and tested before the first is applied, so a bad update changes
    // nothing at all.
    if (!stream.ReceiveNext(pilot) || !stream.ReceiveNext(rotor) || !stream.ReceiveNext(fuel) ||
        !stream.ReceiveNext(hitPoints) || !std::isfinite(rotor) || !std::isfinite(fuel) ||
        !std::isfinite(hitPoints)) {
        Debug::LogWarning("NetworkedVehicle on " + GetGameObject().GetName() +
                          " refused a state update: it is not a pilot and three finite numbers.");
        return;
    }
    SetPilot(pilot);
    if (m_Heli) {
        m_Heli->rotor_Velocity = std::clamp(rotor, 0.0f, 1.0f);
        m_Heli->fuel = fuel;
    }
    if (m_Health) m_Health->hitPoints = hitPoints;
}
