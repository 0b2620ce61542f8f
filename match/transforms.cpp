/*
 * Destroys a parent's children by walking a snapshot of handles, so the child list may change
 * during the loop. A null parent is ignored.
 */
#include "match/transforms.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void Transforms::DestroyChildren(Transform* parent, bool immediately) {
    if (parent == nullptr) return;
    // Handles, since destroying one child at once may run code that destroys another.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : parent->Children()) children.emplace_back(&child->GetGameObject());
    World& world = parent->GetGameObject().OwnerWorld();
    for (const Ref<GameObject>& child : children) {
        // The handle is empty when destroying an earlier child also destroyed this one.
        if (!child) continue;
        if (immediately) {
            world.DestroyImmediate(child.Get());
        } else {
            world.Destroy(child.Get());
        }
    }
}
