#pragma once
// A vehicle of a match, agreed by every device. It sits on the vehicle's object beside the object's scene
// view, its `hx_MPRigidbody` (the master simulates the body, the others follow its pose), its
// `hx_MPPlatformSwitch`, `InteractVehicle` and `VehicleScriptNEW`, and a helicopter's controller and health.
//
// The master client seats the pilot. A player getting in or out on its own device uses the vehicle's
// interactable, which on a client asks the master through the switch; on the master each use seats its
// player when nobody is in, lets the pilot out, and is refused for anyone else. After the body's pose the
// master streams the pilot's actor, the rotor speed, the fuel and the hit points; the other devices take
// them. Every device but the pilot's hides the pilot's puppet while it flies (its renderers off, the object
// left active) and shows it again when the pilot gets out; a device's own player stays out of a vehicle
// another player flies, and gets out again when the master seated someone else. A pilot flying from a
// client sends the master its stick whenever it changes; damage and burning count on the master, which
// tells the others when the vehicle detonates.

#include <optional>
#include <vector>

#include "combat/helicopter_controller_new.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/collider.h"
#include "platform/engine/message_table.h"
#include "platform/engine/renderer.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_stream_observer.h"

class HelicopterHealthNEW;
class InteractVehicle;
class VehicleScriptNEW;
class hx_MPPlatformSwitch;
class hx_PlayerEventHandler;

class NetworkedVehicle : public WithMessages<NetworkedVehicle, Behaviour>,
                         public RoomStreamObserver,
                         public RoomCallbacks {
public:
    // The actor flying it, 0 when nobody is in: the master's decision, as this device last heard it.
    int Pilot() const { return m_Pilot; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;
    void OnSerializeView(RoomStream& stream, const MessageInfo& info) override;

    // "Status": on the master, a use of the interactable seats or lets out its player. It must come after
    // the helicopter controller's, whose state it then sets.
    void Status(bool in);
    // "Detonated": the master tells the others.
    void Detonated();
    void ReceivePilotAxes(float pitch, float collective, float yaw, float roll, const MessageInfo& info);
    void ReceiveVehicleDetonation();

    static MessageHandlers Handlers();

private:
    void Refresh();
    void UseForOwnPlayer();
    void SendStick();
    // The master's decision, as the master makes it or another device hears it.
    void SetPilot(int actor);
    void HidePuppetOf(int actor);
    void ShowHiddenPuppet();
    void Refuse(const char* what);

    Ref<VehicleScriptNEW> m_Seat;
    Ref<InteractVehicle> m_Use;
    Ref<HelicopterControllerNEW> m_Heli;
    Ref<HelicopterHealthNEW> m_Health;
    Ref<hx_MPPlatformSwitch> m_Switch;
    int m_Pilot = 0;
    int m_SeenUses = 0;            // the interactable's use count the master last acted on
    bool m_OwnPlayerIn = false;    // this device's player is held by the seat
    bool m_RefusalLogged = false;  // one line per pilot for refused sticks
    std::optional<HelicopterAxes> m_SentStick;
    int m_HiddenActor = 0;
    std::vector<Ref<Renderer>> m_Hidden;           // the puppet's renderers this switched off
    std::vector<Ref<Collider>> m_HiddenColliders;  // and its colliders, so no shot meets an empty spot
};
