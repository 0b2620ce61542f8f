#pragma once
// The application going to the background and coming back, as the operating system reports it. The driver
// says when (a phone call, the home button); the device's listeners hear the change at once, with true as
// the application pauses and false as it resumes. The frames go on being stepped: what the game does while
// paused is its own choice.
//   WhileEnabled(ApplicationPause::OnApplicationPause.Register(this, &Window::OnPause));
//   ApplicationPause::Set(true);   // the driver's side
//   ApplicationPause::Set(false);  // resumed: listeners hear false

#include "platform/core/device_event.h"

class ApplicationPause {
public:
    static const DeviceEvent<bool> OnApplicationPause;

    // A change to the state it already has raises nothing.
    static void Set(bool paused);
    static bool IsPaused();
};
