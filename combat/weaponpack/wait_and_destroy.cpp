/*
 * Asks the world, once at start, to destroy this object after the delay.
 */
#include "combat/weaponpack/wait_and_destroy.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void waitAndDestroy::Start() {
    GetGameObject().OwnerWorld().Destroy(&GetGameObject(), waitTime);
}
