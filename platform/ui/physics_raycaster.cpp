/*
 * LateUpdate finds the handler object under the pointer and compares it with the stored one; a
 * change sends the exit to the old object before the enter to the new. OnDisable goes through the
 * same Leave, so a disabled raycaster keeps nothing hovered.
 */
#include "platform/ui/physics_raycaster.h"

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_hover_handlers.h"

namespace {
PointerEventData PointerNow() {
    PointerEventData data;
    if (EventSystem::current) data.position = EventSystem::current->PointerPosition();
    return data;
}
}  // namespace

GameObject* PhysicsRaycaster::HitUnderPointer() const {
    if (!EventSystem::current || !EventSystem::current->PointerPlaced()) return nullptr;
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) return nullptr;
    const Vector3 direction = camera->ScreenPointToDirection(EventSystem::current->PointerPosition());
    RaycastHit hit;
    // Only one hit is looked at, so a collider without handlers still covers what lies behind it.
    // The ray ends at the far clip plane.
    if (!Physics::Raycast(GetTransform().Position(), direction, hit, camera->farClipPlane, eventMask)) {
        return nullptr;
    }
    Transform* at = hit.GetTransform();
    if (at == nullptr) return nullptr;
    // The exit handler is the fallback, so an object that handles only the exit is still stored
    // and can be told later.
    GameObject* enter = ExecuteEvents::GetEventHandler<PointerEnterHandler>(at->GetGameObject());
    return enter != nullptr ? enter : ExecuteEvents::GetEventHandler<PointerExitHandler>(at->GetGameObject());
}

void PhysicsRaycaster::LateUpdate() {
    GameObject* now = HitUnderPointer();
    if (now == hovered.Get()) return;
    Leave();
    if (now == nullptr) return;
    hovered = Ref<GameObject>(now);
    const PointerEventData pointer = PointerNow();
    ExecuteEvents::Execute<PointerEnterHandler>(*now,
                                                [&](PointerEnterHandler& h) { h.OnPointerEnter(pointer); });
}

void PhysicsRaycaster::OnDisable() {
    Leave();
}

void PhysicsRaycaster::Leave() {
    if (!hovered) return;
    GameObject& left = *hovered;
    // Cleared before the handler runs: if that disables this component, OnDisable finds nothing
    // left to leave and sends no second exit.
    hovered.Reset();
    const PointerEventData pointer = PointerNow();
    ExecuteEvents::Execute<PointerExitHandler>(left,
                                               [&](PointerExitHandler& h) { h.OnPointerExit(pointer); });
}
