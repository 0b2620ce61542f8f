#pragma once
// Pointer clicks on UI objects. The stand-in has no hit test of its own: the caller names the object under
// the pointer (as a touch would hit it) and the world point of the touch. The click goes to that object or,
// when none of its components takes clicks, to its nearest parent with one that does, as a click on a
// label reaches the panel that handles it.
//   class Panel : public Behaviour, public PointerClickHandler {
//       void OnPointerClick(const PointerEventData& click) override { /* click.position */ }
//   };
//   PointerClickHandler::Click(*label, label->GetTransform().Position());

#include "platform/core/math_types.h"

class GameObject;

struct PointerEventData {
    Vector2 position{0.0f};  // world point of the touch
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& click) = 0;

    // Delivers a click on `hit` to the enabled handlers of the first object, from `hit` up through its
    // parents, that has any. Nothing happens when `hit` is inactive or under a group that lets touches
    // through; returns whether a handler received the click.
    static bool Click(GameObject& hit, Vector2 position);
};
