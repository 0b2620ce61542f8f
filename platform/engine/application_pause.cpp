/*
 * Holds a per-device paused flag and announces its changes.
 */
#include "platform/engine/application_pause.h"

namespace {
DeviceLocal<bool> pausedState;
}  // namespace

const DeviceEvent<bool> ApplicationPause::OnApplicationPause{"OnApplicationPause"};

void ApplicationPause::Set(bool paused) {
    bool& state = pausedState.Get();
    if (state == paused) return;
    // Stored before the send, so a listener asking IsPaused already reads the new state.
    state = paused;
    Debug::Log(paused ? "Application paused." : "Application resumed.");
    OnApplicationPause.Send(paused);
}

bool ApplicationPause::IsPaused() {
    return pausedState.Get();
}
