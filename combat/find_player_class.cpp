/*
 * Climbs to the hierarchy's root and searches down from there, so a query from a limb and one from
 * the root agree.
 */
#include "combat/find_player_class.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

const FindPlayerClass* FindPlayerClass::Of(const Transform& t) {
    const Transform* root = &t;
    while (root->Parent() != nullptr) root = root->Parent();
    return root->GetGameObject().GetComponentInChildren<FindPlayerClass>(true);
}

bool FindPlayerClass::IsLocal(const Transform& t) {
    const FindPlayerClass* marker = Of(t);
    // An unmarked hierarchy counts as not local.
    return marker != nullptr && marker->PlayerType() == PlayerTypes::LOCAL;
}
