#pragma once
// Delivery of pointer events to the handler components of UI objects, the one path every pointer event
// takes. A handler is a behaviour that also derives from a handler interface (PointerClickHandler,
// DragHandler...); only active and enabled ones take events. An object that is inactive or under a canvas
// group that lets touches through takes none.
//   ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(hit, [&](PointerClickHandler& h) {
//   h.OnPointerClick(e); });

#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"

class ExecuteEvents {
public:
    template <typename Handler>
    static bool HasHandler(const GameObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            if (dynamic_cast<Handler*>(behaviour) != nullptr && behaviour->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // The first object from `hit` up through its parents with a handler; null when none, or when the
    // pointer cannot reach `hit`.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject& hit) {
        if (!Reachable(hit)) return nullptr;
        for (Transform* at = &hit.GetTransform(); at != nullptr; at = at->Parent()) {
            if (HasHandler<Handler>(at->GetGameObject())) return &at->GetGameObject();
        }
        return nullptr;
    }

    // Calls `call` on each handler of `target`; a handler that an earlier one destroyed or disabled is
    // skipped. Returns whether any handler took the event.
    template <typename Handler, typename Call>
    static bool Execute(GameObject& target, Call call) {
        if (!Reachable(target)) return false;
        std::vector<Ref<Behaviour>> handlers;
        for (Behaviour* behaviour : target.GetComponents<Behaviour>()) {
            if (dynamic_cast<Handler*>(behaviour) != nullptr && behaviour->IsActiveAndEnabled())
                handlers.emplace_back(behaviour);
        }
        bool taken = false;
        for (const Ref<Behaviour>& handler : handlers) {
            if (!handler || !handler->IsActiveAndEnabled()) continue;
            call(*dynamic_cast<Handler*>(handler.Get()));
            taken = true;
        }
        return taken;
    }

    // Delivers to the handlers of GetEventHandler(hit); returns that object, or null when none took it.
    template <typename Handler, typename Call>
    static GameObject* ExecuteHierarchy(GameObject& hit, Call call) {
        GameObject* target = GetEventHandler<Handler>(hit);
        return target != nullptr && Execute<Handler>(*target, call) ? target : nullptr;
    }

private:
    static bool Reachable(const GameObject& object) {
        return object.ActiveInHierarchy() && !object.IsDestroying() && CanvasGroup::AllowsTouches(object);
    }
};
