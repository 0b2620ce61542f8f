#pragma once
// Lets a client's player use the framework interactable on the same object through the master, which alone
// simulates the level: the interactable's "ClientTryInteract" on a client becomes "RequestInteraction" to
// the master, which uses the interactable for the sender's player when that player stands within reach of
// the switch, or when the object holds that player (a vehicle's pilot, whose copy stands nowhere meanwhile).

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/room/room_callbacks.h"

class Collider;
class hx_Interactable;

class hx_MPPlatformSwitch : public WithMessages<hx_MPPlatformSwitch, Behaviour>, public RoomCallbacks {
public:
    int heldActor = 0;  // the actor whose player the object holds, on the master; 0: none

    // The framework interactable and the collider on the object, kept once found.
    hx_Interactable* Interactable() const;
    ::Collider* Collider() const;

    // On a client of a multiplayer game: asks the master to interact. Elsewhere nothing.
    void ClientTryInteract();
    // On the master: the interactable tries the interaction for the sender's player, if it is near.
    void RequestInteraction(const MessageInfo& info);

    static MessageHandlers Handlers();

private:
    mutable Ref<hx_Interactable> m_Interactable;
    mutable Ref<::Collider> m_Collider;
};
