/*
 * Turns a recipient's touch into use of a Trigger interactable: the collider leads up to its
 * hierarchy root, then down to a player event handler, and TryInteract decides the outcome. The
 * base refuses, so a subclass must override it for anything to happen.
 */
#include "platform/fps/hx_interactable.h"

#include <algorithm>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_player_event_handler.h"

bool hx_Interactable::TryInteract(hx_PlayerEventHandler& /*player*/) {
    return false;
}

bool hx_Interactable::IsRecipient(const Collider& other) const {
    const std::string& tag = other.GetGameObject().Tag();
    return std::find(recipientTags.begin(), recipientTags.end(), tag) != recipientTags.end();
}

void hx_Interactable::OnTriggerEnter(Collider& other) {
    if (interactType != InteractType::Trigger || !IsRecipient(other)) return;
    Transform* root = &other.GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    hx_PlayerEventHandler* player = root->GetComponentInChildren<hx_PlayerEventHandler>(true);
    if (player == nullptr) return;
    const Ref<hx_Interactable> current = player->Interactable.Get();
    if (current && current->GetComponent<Collider>() == &other) return;
    // Set only after success, so a refused attempt leaves the player's previous interactable in
    // place.
    if (TryInteract(*player)) player->Interactable.Set(Ref<hx_Interactable>(this));
}
