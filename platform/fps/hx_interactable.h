#pragma once
// Something in the level a player can use: a switch, a door, a vehicle. How it is triggered is its interact
// type; the player event handler's Interactable value names the one in use. TryInteract and PlaySound are
// the hooks an interactable of the game overrides.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

class hx_PlayerEventHandler;

class hx_Interactable : public Behaviour {
public:
    enum class InteractType { Normal, Trigger, CollisionTrigger };

    InteractType interactType = InteractType::Normal;
    std::vector<std::string> recipientTags{"Player"};  // tags of the colliders a trigger reacts to

    // Whether the interaction happened for `player`; the base does nothing and refuses.
    virtual bool TryInteract(hx_PlayerEventHandler& player);
    virtual void PlaySound() {}
};
