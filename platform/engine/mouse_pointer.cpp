/*
 * Turns queued pointer input into collider callbacks and axis values once per frame. The driver's
 * calls fill a queue that Update drains in order: a down step casts the ray and fixes the target,
 * and later steps add to the frame's movement. Drag calls come after the whole queue is applied,
 * and a release seen in it comes last. Just the instance that claimed the device does this work.
 */
#include "platform/engine/mouse_pointer.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"

DeviceInstance<MousePointer> MousePointer::current;

void MousePointer::Awake() {
    if (!current.Claim(this)) {
        Debug::LogWarning("MousePointer: the device already has one; this one on \"" +
                          GetGameObject().GetName() + "\" stays idle.");
    }
}

void MousePointer::OnDestroy() {
    current.Release(this);
}

void MousePointer::PointerDown(Vector2 screen) {
    queued.Down(screen);
}

void MousePointer::PointerMove(Vector2 screen) {
    queued.Move(screen);
}

void MousePointer::PointerUp(Vector2 screen) {
    queued.Up(screen);
}

float MousePointer::GetAxis(std::string_view axisName) {
    const MousePointer* pointer = current.Get();
    if (pointer == nullptr) return 0.0f;
    if (axisName == AXIS_X) return pointer->frameMove.x * pointer->axisPerPixel;
    if (axisName == AXIS_Y) return pointer->frameMove.y * pointer->axisPerPixel;
    return 0.0f;
}

Collider* MousePointer::PressedCollider() const {
    return target.Get();
}

void MousePointer::Update() {
    // An idle pointer drops its input so that old steps neither pile up nor get replayed later.
    if (current != this) {
        queued.Clear();
        return;
    }
    frameMove = Vector2(0.0f);
    bool released = false;
    for (const PointerQueue::Step& step : queued.Take()) {
        if (step.action == PointerQueue::Action::Down) {
            // A second press without a release first ends the earlier one, so its handlers still
            // get OnMouseUp.
            if (pressed) Release();
            // Moving the position first keeps the jump to the press point out of frameMove: down
            // at 400 then move to 410 counts 10 pixels.
            position = step.at;
            Press(step.at);
            continue;
        }
        frameMove += step.at - position;
        position = step.at;
        if (step.action == PointerQueue::Action::Up && pressed) released = true;
    }
    // The drag of this frame sees the whole frame's movement, then a release ends it.
    if (pressed && target) {
        for (MouseDragHandler* handler : Handlers()) handler->OnMouseDrag();
    }
    if (released) Release();
}

void MousePointer::Press(Vector2 at) {
    // Set before the ray is cast, so a press that hits nothing still counts as pressed, with a
    // null target.
    pressed = true;
    target.Reset();
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        Debug::LogWarning("MousePointer: no main camera to cast the press from; it hits nothing.");
        return;
    }
    RaycastHit hit;
    const Vector3 origin = camera->GetTransform().Position();
    if (!Physics::Raycast(origin, camera->ScreenPointToDirection(at), hit, maxDistance)) return;
    target = hit.collider;
    for (MouseDragHandler* handler : Handlers()) handler->OnMouseDown();
}

void MousePointer::Release() {
    if (target) {
        for (MouseDragHandler* handler : Handlers()) handler->OnMouseUp();
    }
    pressed = false;
    target.Reset();
}

std::vector<MouseDragHandler*> MousePointer::Handlers() const {
    std::vector<MouseDragHandler*> listening;
    if (!target) return listening;
    GameObject& object = target->GetGameObject();
    if (!object.ActiveInHierarchy()) return listening;
    for (MouseDragHandler* handler : object.GetComponents<MouseDragHandler>()) {
        // The handler interface is not a Behaviour, so the enabled state needs a cross-cast; a
        // handler that is no Behaviour is kept.
        const auto* behaviour = dynamic_cast<const Behaviour*>(handler);
        if (behaviour == nullptr || behaviour->IsEnabled()) listening.push_back(handler);
    }
    return listening;
}
