#pragma once
// Components told when the pointer comes over their object and when it leaves it. A PhysicsRaycaster
// delivers both for objects with colliders, to the nearest handler from the hit object up through its
// parents.
//   class Glow : public Behaviour, public PointerEnterHandler, public PointerExitHandler { ... };

#include "platform/ui/pointer_event_data.h"

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& pointer) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& pointer) = 0;
};
