#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"

namespace {
template <typename Fn>
bool AllGroups(const GameObject& object, Fn&& test) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& on = t->GetGameObject();
        // Most objects have no group: the remembered lookup says so without a scan of their components.
        if (on.GetComponent<CanvasGroup>() == nullptr) continue;
        for (const CanvasGroup* group : on.GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) continue;
            if (!test(*group)) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsTouches(const GameObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}
