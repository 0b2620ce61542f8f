/*
 * Turns queued pointer steps into selection, drag and click calls on UI objects. Update hands each
 * step to Press, Move or Release, which share one pointer record and two targets chosen at the
 * press. Move starts and feeds the drag; Release ends it or clicks, then clears the targets.
 * Handlers run in the middle of these steps and may destroy objects, so the targets are held as
 * Ref and tested again before use.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/drag_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_click_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/widgets.h"

DeviceInstance<EventSystem> EventSystem::current;

void EventSystem::Awake() {
    if (!current.Claim(this)) {
        Debug::LogWarning("EventSystem: the device already has one; this one on \"" +
                          GetGameObject().GetName() + "\" stays idle.");
    }
}

void EventSystem::OnDestroy() {
    current.Release(this);
}

void EventSystem::PointerDown(Vector2 screen) {
    queued.Down(screen);
}

void EventSystem::PointerMove(Vector2 screen) {
    queued.Move(screen);
}

void EventSystem::PointerUp(Vector2 screen) {
    queued.Up(screen);
}

void EventSystem::Update() {
    if (current != this) {
        // An idle system drops its steps, so they do not pile up.
        queued.Clear();
        return;
    }
    for (const PointerQueue::Step& step : queued.Take()) Apply(step);
}

void EventSystem::Apply(const PointerQueue::Step& step) {
    placed = true;
    switch (step.action) {
        case PointerQueue::Action::Down:
            Press(step.at);
            return;
        case PointerQueue::Action::Move:
            Move(step.at);
            return;
        case PointerQueue::Action::Up:
            Release(step.at);
            return;
    }
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    selected = Ref<GameObject>(object);
}

namespace {
GameObject* TopHit(const std::vector<RaycastResult>& hits) {
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}
}  // namespace

void EventSystem::Press(Vector2 at) {
    // Passing the old position makes Release skip its Move, so the old press ends where the
    // pointer last was.
    if (pressed) Release(pointer.position);  // a press without its release: end the old one first
    pointer = PointerEventData{.position = at, .pressPosition = at};
    pressed = true;
    GameObject* hit = TopHit(RaycastAll(at));
    pressTarget =
        Ref<GameObject>(hit != nullptr ? ExecuteEvents::GetEventHandler<PointerClickHandler>(*hit) : nullptr);
    // Click and drag targets are looked up separately from the same hit and may differ: a button
    // inside a draggable list can take the click while the list takes the drag.
    dragTarget =
        Ref<GameObject>(hit != nullptr ? ExecuteEvents::GetEventHandler<DragHandler>(*hit) : nullptr);
    // A press selects the control it lands on, and a press on anything else clears the selection.
    Selectable* control = hit != nullptr ? hit->GetComponentInParent<Selectable>() : nullptr;
    // A control that is not interactable also clears the selection; no control further up is
    // tried.
    SetSelectedGameObject(control != nullptr && control->IsInteractable() ? &control->GetGameObject()
                                                                          : nullptr);
}

void EventSystem::Move(Vector2 at) {
    pointer.delta = at - pointer.position;
    pointer.position = at;
    // The position is tracked even with no press. Without a drag target `dragging` stays false, so
    // a press that wandered far can still click.
    if (!pressed || !dragTarget) return;
    // This is the straight distance from the press point, not the path travelled. With a threshold
    // of 10, a press at (100, 50) moved to (100, 58) is no drag yet; at (100, 60) it is.
    if (!pointer.dragging && glm::length(at - pointer.pressPosition) >= pixelDragThreshold) {
        pointer.dragging = true;  // from here the release ends the drag and clicks nothing
        ExecuteEvents::Execute<BeginDragHandler>(*dragTarget,
                                                 [&](BeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    // The target is tested again because OnBeginDrag may have destroyed it. The move that begins a
    // drag also delivers its first OnDrag.
    if (pointer.dragging && dragTarget) {
        ExecuteEvents::Execute<DragHandler>(*dragTarget, [&](DragHandler& h) { h.OnDrag(pointer); });
    }
}

void EventSystem::Release(Vector2 at) {
    // A release at a new point counts as a move first, so down at (100, 50) and up at (100, 300)
    // with no move between still begins, feeds and ends a drag.
    if (at != pointer.position) Move(at);
    if (!pressed) return;
    // Cleared before the handlers run, so they read IsPointerPressed as false; `dragging` is reset
    // after them, so OnEndDrag still sees it set.
    pressed = false;
    pointer.delta = Vector2(0.0f);
    if (pointer.dragging) {
        if (dragTarget) {
            ExecuteEvents::Execute<EndDragHandler>(*dragTarget,
                                                   [&](EndDragHandler& h) { h.OnEndDrag(pointer); });
        }
    } else if (pressTarget) {
        // Only a release over the same handler that took the press clicks it.
        GameObject* hit = TopHit(RaycastAll(at));
        // Handlers are compared, not hits: pressing a button's label and releasing on its
        // background still clicks when both lead up to the same handler.
        if (hit != nullptr &&
            ExecuteEvents::GetEventHandler<PointerClickHandler>(*hit) == pressTarget.Get()) {
            ExecuteEvents::Execute<PointerClickHandler>(
                *pressTarget, [&](PointerClickHandler& h) { h.OnPointerClick(pointer); });
        }
    }
    pointer.dragging = false;
    pressTarget.Reset();
    dragTarget.Reset();
}

namespace {
bool IsRaycastTarget(const GameObject& object) {
    for (const Image* image : object.GetComponents<Image>()) {
        if (image->raycastTarget && image->IsEnabled()) return true;
    }
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->raycastTarget && text->IsEnabled()) return true;
    }
    return false;
}

// Visits a parent before its children and siblings in order. An inactive object cuts off
// everything under it.
template <typename Visit>
void InDrawingOrder(Transform& at, Visit visit) {
    if (!at.GetGameObject().ActiveSelf()) return;
    visit(at.GetGameObject());
    for (Transform* child : at.Children()) InDrawingOrder(*child, visit);
}
}  // namespace

void EventSystem::RaycastCanvas(const Canvas& canvas, Vector2 screen,
                                std::vector<RaycastResult>& drawOrder) const {
    const Camera* camera = canvas.EventCamera();
    InDrawingOrder(canvas.GetTransform(), [&](GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        // A miss ends only this object's test; its children are still visited, so a child lying
        // outside its parent's rectangle can be hit.
        if (rect == nullptr || !IsRaycastTarget(object) || !CanvasGroup::AllowsTouches(object)) return;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, camera, world)) return;
        // GetRect is in the object's own space, so the point is brought there, which accounts for
        // rotation and scale.
        const Vector3 local = object.GetTransform().InverseTransformPoint(world);
        if (rect->GetRect().Contains(Vector2(local.x, local.y)))
            drawOrder.push_back({Ref<GameObject>(&object), world});
    });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : GetGameObject().OwnerWorld().FindObjectsOfType<Canvas>()) {
        // The walk from a root canvas covers the canvases nested in it; starting from those too
        // would list their objects twice.
        if (canvas->IsEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    }
    // Drawn from the lowest order up; among equal orders in the order they were made.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<RaycastResult> drawOrder;
    for (const Canvas* canvas : canvases) RaycastCanvas(*canvas, screen, drawOrder);
    // Reversed only once all canvases are in, as TopHit takes the front. Panel and button on order
    // 0, then an image on order 5, become image, button, panel.
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}
