/*
 * Stores the subscriptions in a component on the holder, added on first use, so they are destroyed
 * with it.
 */
#include "platform/engine/editor_listeners.h"

#include <utility>

#include "platform/engine/game_object.h"

void EditorListeners::Keep(GameObject& holder, Subscription listener) {
    EditorListeners* listeners = holder.GetComponent<EditorListeners>();
    if (listeners == nullptr) listeners = holder.AddComponent<EditorListeners>();
    listeners->held.push_back(std::move(listener));
}
