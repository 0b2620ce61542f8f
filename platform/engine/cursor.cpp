/*
 * Keeps a lock mode and a visibility flag per device, reached through State, which gives null when
 * no world is active. Setters then do nothing, and getters answer with a fresh CursorState's
 * defaults.
 */
#include "platform/engine/cursor.h"

#include "platform/core/device_context.h"
#include "platform/engine/world.h"

namespace {

struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};

DeviceLocal<CursorState> cursor;

// The current device's cursor, or null (logged) outside any device.
CursorState* State(const char* call) {
    // Must come before cursor.Get(), so device-local state is not asked for outside a device.
    if (World::Active(call) == nullptr) return nullptr;
    return &cursor.Get();
}

}  // namespace

CursorLockMode Cursor::lockState() {
    const CursorState* state = State("Cursor.lockState");
    return state != nullptr ? state->lockState : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    if (CursorState* state = State("Cursor.lockState")) state->lockState = mode;
}

bool Cursor::visible() {
    const CursorState* state = State("Cursor.visible");
    return state == nullptr || state->visible;
}

void Cursor::SetVisible(bool shown) {
    if (CursorState* state = State("Cursor.visible")) state->visible = shown;
}
