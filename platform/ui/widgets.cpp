#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rich_text_links.h"

bool Selectable::IsInteractable() const {
    const GameObject& object = GetGameObject();
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(object) &&
           CanvasGroup::AllowsTouches(object);
}

void Selectable::Select() {
    if (!EventSystem::current) {
        Debug::LogWarning("Selectable: \"" + GetGameObject().GetName() +
                          "\" cannot be selected without an EventSystem.");
        return;
    }
    EventSystem::current->SetSelectedGameObject(&GetGameObject());
}

DeviceLocal<Event<const std::string&>> Button::AnyClicked;

Subscription Button::AddClickOfName(const Object* owner, std::string buttonName,
                                    std::function<void()> handler) {
    return AnyClicked->Add(
        owner, [wanted = std::move(buttonName), handler = std::move(handler)](const std::string& clicked) {
            if (clicked == wanted) handler();
        });
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Taken first: an onClick handler may rename or destroy the button.
    const std::string clicked = GetGameObject().GetName();
    onClick.Invoke();
    AnyClicked->Invoke(clicked);
    return true;
}

void Button::OnPointerClick(const PointerEventData& /*click*/) {
    Click();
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

void Toggle::OnPointerClick(const PointerEventData& /*click*/) {
    Click();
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

std::string Text::Shown() const {
    return richText ? RichTextLinks::VisibleText(text) : text;
}

template <typename Visit>
void Text::Layout(const std::string& shown, Visit cell) const {
    const float cellWidth = fontSize * CELL_WIDTH;
    const int perLine = width > 0.0f ? std::max(1, static_cast<int>(std::floor(width / cellWidth)))
                                     : std::numeric_limits<int>::max();
    int line = 0;
    int column = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!cell(static_cast<int>(i), line, column)) return;
        if (shown[i] == '\n' || ++column >= perLine) {
            ++line;
            column = 0;
        }
    }
}

int Text::CharacterIndexAt(Vector2 point) const {
    if (fontSize <= 0.0f) return -1;
    const Vector3 origin = GetTransform().Position();
    const float across = (point.x - origin.x) / (fontSize * CELL_WIDTH);
    const float down = (origin.y - point.y) / fontSize;
    // Written so that a point off every line (or not a number) is no character.
    constexpr auto LIMIT = static_cast<float>(std::numeric_limits<int>::max() / 2);
    if (!(across >= 0.0f && across < LIMIT && down >= 0.0f && down < LIMIT)) return -1;
    const int wantedColumn = static_cast<int>(across);
    const int wantedLine = static_cast<int>(down);
    int found = -1;
    Layout(Shown(), [&](int index, int line, int column) {
        if (line == wantedLine && column == wantedColumn) found = index;
        return found < 0 && line <= wantedLine;
    });
    return found;
}

Vector2 Text::CharacterCenter(int index) const {
    const Vector3 origin = GetTransform().Position();
    Vector2 center(origin.x, origin.y);
    Layout(Shown(), [&](int at, int line, int column) {
        if (at != index) return true;
        center += Vector2((static_cast<float>(column) + 0.5f) * fontSize * CELL_WIDTH,
                          -(static_cast<float>(line) + 0.5f) * fontSize);
        return false;
    });
    return center;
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
