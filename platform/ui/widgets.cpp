#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

bool Selectable::IsInteractable() const {
    const GameObject& object = GetGameObject();
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(object) &&
           CanvasGroup::AllowsTouches(object);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn);
    return true;
}

void Slider::SetValue(float v) {
    const float clamped = std::clamp(v, minValue, maxValue);
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(value);
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    onValueChanged.Invoke(text);
}

void InputField::Type(std::string value) {
    if (!IsInteractable()) return;
    SetText(std::move(value));
    onEndEdit.Invoke(text);
}

std::string InputField::Displayed() const {
    return contentType == ContentType::PASSWORD ? std::string(text.size(), '*') : text;
}
