/*
 * Forwards each static key query to the active world's key state, passing the query's name to
 * World::Active and answering false when that returns null.
 */
#include "platform/engine/input.h"

#include "platform/engine/world.h"

// Outside any device no key is held.
bool Input::GetKey(KeyCode key) {
    World* world = World::Active("Input.GetKey");
    return world != nullptr && world->Keys().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    World* world = World::Active("Input.GetKeyDown");
    return world != nullptr && world->Keys().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    World* world = World::Active("Input.GetKeyUp");
    return world != nullptr && world->Keys().GetKeyUp(key);
}
