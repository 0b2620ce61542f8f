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

int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int chosen = Clamp(index);
    if (chosen == value) return;
    value = chosen;
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamp(index);
}

std::string Dropdown::CaptionText() const {
    return options.empty() ? std::string() : options[static_cast<size_t>(value)];
}

bool Dropdown::Choose(int index) {
    if (!IsInteractable()) return false;
    SetValue(index);
    return true;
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
