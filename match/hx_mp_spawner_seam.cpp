/*
 * Searches the device's current world for the spawner at each call and keeps no cache.
 */
#include "match/hx_mp_spawner_seam.h"

#include "platform/engine/world.h"

hx_MPSpawnerSeam* hx_MPSpawnerSeam::Current() {
    World* world = DeviceContext::CurrentWorld();
    return world != nullptr ? world->FindObjectOfType<hx_MPSpawnerSeam>() : nullptr;
}
