#include "platform/engine/input.h"

#include "platform/engine/world.h"

void InputState::Tap(KeyCode key) {
    queued[Index(key)] = Change::TAP;
}

void InputState::BeginFrame() {
    for (size_t i = 0; i < KEY_COUNT; ++i) {
        down[i] = false;
        up[i] = false;
        switch (queued[i]) {
            case Change::NONE:
                break;
            case Change::PRESS:
                down[i] = !held[i];
                held[i] = true;
                break;
            case Change::RELEASE:
                up[i] = held[i];
                held[i] = false;
                break;
            case Change::TAP:
                down[i] = !held[i];
                held[i] = true;
                queued[i] = Change::RELEASE;  // released on the next frame
                continue;
        }
        queued[i] = Change::NONE;
    }
}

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
