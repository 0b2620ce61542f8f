/*
 * Feeds a driver's presses into one PressState, advances it as each frame begins and derives the
 * toggle from it. On enabling, the button hands itself to the rig above it, which reads it through
 * the Drives methods.
 */
#include "platform/touch/touch_button.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"

bool TouchButton::Accepts(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning("TouchButton '" + GetGameObject().GetName() + "' is not enabled; the " + what +
                      " did nothing.");
    return false;
}

void TouchButton::Press() {
    if (Accepts("press")) finger.Press();
}

void TouchButton::Release() {
    if (Accepts("release")) finger.Release();
}

void TouchButton::Tap() {
    if (Accepts("tap")) finger.Tap();
}

void TouchButton::BeginFrame() {
    finger.BeginFrame();
    // Down must be read after the finger advances. It lasts one frame, so a press held for ten
    // frames flips once.
    toggledChanged = toggle && finger.Down();
    if (toggledChanged) toggled = !toggled;
}

void TouchButton::OnEnable() {
    WhileEnabled(GetGameObject().OwnerWorld().onFrameBegin.Add(this, &TouchButton::BeginFrame));
    if (InputRig* rig = GetComponentInParent<InputRig>()) rig->Register(*this);
}

void TouchButton::OnDisable() {
    finger = PressState();  // a hidden button lets go, and a press queued on it is lost
    toggled = toggledChanged = false;
}
