#pragma once
// Alpha, touch blocking and interactivity for a UI object and everything under it.

#include "platform/engine/behaviour.h"

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether controls under `object` can be used and touched, taking every enclosing group into account.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsTouches(const GameObject& object);
};
