/*
 * Answers reads of named buttons, axes, switches and a pointer from state that changes at two
 * different times. Button calls go to one PressState per name, while axis and pointer writes wait
 * in queues; BeginFrame, hooked to the world's frame begin in OnEnable, brings them into view.
 * Button reads also ask the registered touch buttons at the moment of the read, so nothing of
 * theirs is copied here. Switches skip the queues.
 */
#include "platform/touch/input_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/touch/touch_button.h"

bool InputRig::GetSwitchState(std::string_view switchName) const {
    const auto found = switches.find(switchName);
    // The end test comes first and short-circuits, so an unknown name gives true without reading
    // through the end iterator.
    return found == switches.end() || found->second;
}

void InputRig::SetSwitchState(std::string_view switchName, bool on) {
    switches.insert_or_assign(std::string(switchName), on);
}

// A read adds no entry, and the pointer stays good while other names are added, since map nodes do
// not move.
const PressState* InputRig::Find(std::string_view buttonName) const {
    const auto found = buttons.find(buttonName);
    return found == buttons.end() ? nullptr : &found->second;
}

// The list may hold gone or disabled buttons, so both are ruled out before `test` sees one.
template <typename Test>
bool InputRig::AnyDriver(std::string_view buttonName, Test test) const {
    return std::any_of(touchButtons.begin(), touchButtons.end(), [&](const Ref<TouchButton>& b) {
        return b && b->IsActiveAndEnabled() && b->rigButton == buttonName && test(*b);
    });
}

bool InputRig::GetButton(std::string_view buttonName) const {
    const PressState* own = Find(buttonName);
    return (own != nullptr && own->Held()) ||
           AnyDriver(buttonName, [](const TouchButton& b) { return b.DrivesHeld(); });
}

bool InputRig::GetButtonDown(std::string_view buttonName) const {
    const PressState* own = Find(buttonName);
    return (own != nullptr && own->Down()) ||
           AnyDriver(buttonName, [](const TouchButton& b) { return b.DrivesDown(); });
}

// Each source reports its own edge: this can be true while another source still keeps GetButton
// true.
bool InputRig::GetButtonUp(std::string_view buttonName) const {
    const PressState* own = Find(buttonName);
    return (own != nullptr && own->Up()) ||
           AnyDriver(buttonName, [](const TouchButton& b) { return b.DrivesUp(); });
}

float InputRig::GetAxis(std::string_view axisName) const {
    const auto found = axes.find(axisName);
    return found == axes.end() ? 0.0f : found->second;
}

void InputRig::PressButton(std::string_view buttonName) {
    buttons[std::string(buttonName)].Press();
}

void InputRig::ReleaseButton(std::string_view buttonName) {
    buttons[std::string(buttonName)].Release();
}

void InputRig::TapButton(std::string_view buttonName) {
    buttons[std::string(buttonName)].Tap();
}

void InputRig::SetAxis(std::string_view axisName, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("InputRig: the axis '" + std::string(axisName) +
                          "' was given a value that is not a finite number; it keeps its value.");
        return;
    }
    // The last write before a frame wins: 0.2 and then 0.7 gives 0.7. A refused value leaves an
    // earlier queued one in place.
    queuedAxes.insert_or_assign(std::string(axisName), value);
}

void InputRig::SetPointerPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Debug::LogWarning("InputRig: the pointer was given a position that is not finite; it stays.");
        return;
    }
    queuedPointer = position;
}

TouchButton* InputRig::FindTouchButton(std::string_view objectName) const {
    for (const Ref<TouchButton>& b : touchButtons) {
        if (b && b->IsActiveAndEnabled() && b->GetGameObject().GetName() == objectName) return b.Get();
    }
    return nullptr;
}

void InputRig::Register(TouchButton& button) {
    // Dropping the button's old entry keeps it in the list once however often it is enabled; gone
    // buttons are swept out on the same pass.
    std::erase_if(touchButtons, [&](const Ref<TouchButton>& b) { return !b || b.Get() == &button; });
    touchButtons.emplace_back(&button);
}

void InputRig::BeginFrame() {
    for (auto& [buttonName, button] : buttons) button.BeginFrame();
    // Only the names queued since the last frame are overwritten, so an axis set once holds its
    // value until it is set again.
    for (auto& [axisName, value] : queuedAxes) axes.insert_or_assign(axisName, value);
    queuedAxes.clear();
    // This needs no flag for a new position: queuedPointer keeps the last one given, and copying
    // it again changes nothing.
    pointer = queuedPointer;
}

void InputRig::OnEnable() {
    WhileEnabled(GetGameObject().OwnerWorld().onFrameBegin.Add(this, &InputRig::BeginFrame));
    // Touch buttons enabled before the rig was (while it was off, or earlier in the same wake) join now.
    for (TouchButton* b : GetGameObject().GetComponentsInChildren<TouchButton>()) Register(*b);
}

// Axes, switches and the pointer keep their values while the rig is off.
void InputRig::OnDisable() {
    for (auto& [buttonName, button] : buttons) button.Clear();  // a hidden rig lets go of its buttons
}
