/*
 * Delivers a click directly to an object, with no press, release or selection involved. It climbs
 * from the hit object to the nearest one with an active, enabled handler.
 */
#include "platform/ui/pointer_click_handler.h"

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"

bool PointerClickHandler::Click(GameObject& hit, Vector2 position) {
    if (!hit.ActiveInHierarchy() || !CanvasGroup::AllowsTouches(hit)) return false;
    const PointerEventData click{position};
    for (Transform* at = &hit.GetTransform(); at != nullptr; at = at->Parent()) {
        std::vector<PointerClickHandler*> handlers;
        for (Behaviour* behaviour : at->GetGameObject().GetComponents<Behaviour>()) {
            auto* handler = dynamic_cast<PointerClickHandler*>(behaviour);
            if (handler != nullptr && behaviour->IsActiveAndEnabled()) handlers.push_back(handler);
        }
        // The climb ends at the first object with handlers: all those collected there are called,
        // and parents above get nothing.
        if (handlers.empty()) continue;
        for (PointerClickHandler* handler : handlers) handler->OnPointerClick(click);
        return true;
    }
    return false;
}
