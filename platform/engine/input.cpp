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

bool Input::GetKey(KeyCode key) {
    return World::Current().Keys().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return World::Current().Keys().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return World::Current().Keys().GetKeyUp(key);
}
