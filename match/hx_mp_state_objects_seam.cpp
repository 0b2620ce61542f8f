/*
 * Gathers the seams of the device's current world afresh at each call; without a world the list is
 * empty.
 */
#include "match/hx_mp_state_objects_seam.h"

#include "platform/core/device_context.h"
#include "platform/engine/world.h"

std::vector<hx_MPStateObjectsSeam*> hx_MPStateObjectsSeam::All() {
    World* world = DeviceContext::CurrentWorld();
    return world != nullptr ? world->FindObjectsOfType<hx_MPStateObjectsSeam>()
                            : std::vector<hx_MPStateObjectsSeam*>{};
}
