#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"

namespace {
template <typename Fn>
bool AllGroups(const GameObject& object, Fn&& test) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& on = t->GetGameObject();
        // Most objects have no group: the remembered lookup says so without a scan of their components.
        if (on.GetComponent<CanvasGroup>() == nullptr) continue;
        // The groups are read in place: the tests read a flag and change nothing, and the headless player
        // asks this of every control it scans each frame, so a list per object would be an allocation each.
        for (const auto& c : on.Components()) {
            const CanvasGroup* group = ComponentAs<CanvasGroup>(*c);
            if (group == nullptr || c->IsDestroying() || !group->IsEnabled()) continue;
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
