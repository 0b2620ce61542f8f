#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace {
template <typename Fn>
bool AllGroups(const GameObject& object, Fn&& test) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& on = t->GetGameObject();
        // Most objects have no group: the remembered lookup says so without a scan of their components, and
        // for the others it names the first group, so the components before it need no type check.
        const Component* first = on.GetComponent<CanvasGroup>();
        if (first == nullptr) continue;
        // The groups are read in place: the tests read a flag and change nothing, and the headless player
        // asks this of every control it scans each frame, so a list per object would be an allocation each.
        const auto& components = on.Components();
        auto at = std::find_if(components.begin(), components.end(),
                               [first](const auto& c) { return c.get() == first; });
        for (; at != components.end(); ++at) {
            const CanvasGroup* group = ComponentAs<CanvasGroup>(**at);
            if (group == nullptr || (*at)->IsDestroying() || !group->IsEnabled()) continue;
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
