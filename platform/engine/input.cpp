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

Gyroscope& Input::gyro() {
    World* world = World::Active("Input.gyro");
    if (world != nullptr) return world->Keys().Gyro();
    // A fresh absent gyroscope per call, so nothing set outside a device sticks.
    static thread_local Gyroscope absent;
    absent = Gyroscope{};
    return absent;
}
