/*
 * Swaps a broken object for what it leaves behind, at the same pose.
 */
#include "combat/weaponpack/pack_breakage.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace PackBreakage {

void ReplaceWith(GameObject& object, std::span<const ObjectTemplate> remains) {
    const Transform& self = object.GetTransform();
    // Copied once before anything is created, so all the remains share one pose.
    const Vector3 position = self.Position();
    const Quaternion rotation = self.Rotation();
    for (const ObjectTemplate& remain : remains) {
        if (remain) remain.Instantiate(position, rotation);
    }
    object.OwnerWorld().Destroy(&object);
}

}  // namespace PackBreakage
