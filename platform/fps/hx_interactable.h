#pragma once
// Something in the level a player can use: a switch, a door, a vehicle. How it is triggered is its interact
// type: by the player's use request (Normal), by a recipient entering its trigger (Trigger), or by touching
// it (CollisionTrigger). TryInteract and PlaySound are the hooks an interactable of the game overrides; the
// player event handler's Interactable value names the one a player last used.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message.h"

class hx_PlayerEventHandler;

namespace hx_InteractableMessages {
// Sent by an interactable to its own object on a client of a multiplayer game, where the level is not
// simulated: whatever networks the object asks the master to carry the interaction out.
inline constexpr Message<> CLIENT_TRY_INTERACT{"ClientTryInteract"};
}  // namespace hx_InteractableMessages

class hx_Interactable : public Behaviour {
public:
    enum class InteractType { Normal, Trigger, CollisionTrigger };

    InteractType interactType = InteractType::Normal;
    std::vector<std::string> recipientTags{"Player"};  // tags of the colliders a trigger reacts to
    float InteractDistance = 2.0f;                     // how near a Normal use request must be

    // Whether the interaction happened for `player`; the base refuses.
    virtual bool TryInteract(hx_PlayerEventHandler& player);
    virtual void PlaySound() {}

    // A recipient entering the trigger of a Trigger interactable tries it, unless it is already the one the
    // player uses through that very collider.
    void OnTriggerEnter(Collider& other) override;

protected:
    bool IsRecipient(const Collider& other) const;
};
