/*
 * Click, Choose and Type stand for the user and first ask IsInteractable; the setters do not, so
 * code can change a widget the user cannot. The notifying setters return early on an unchanged
 * value, and otherwise store it before they notify, so a listener reads the new state. Text lays
 * itself out anew for each position query and counts shown characters, leaving tags out.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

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

const DeviceEvent<const std::string&> Button::AnyClicked{"AnyClicked"};

// The name is compared at each click, not looked up here, so the button need not exist yet, and
// every button with that name runs the handler.
Subscription Button::AddClickOfName(const Object* owner, std::string buttonName,
                                    std::function<void()> handler) {
    return AnyClicked.Register(
        owner, [wanted = std::move(buttonName), handler = std::move(handler)](const std::string& clicked) {
            if (clicked == wanted) handler();
        });
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Taken first: an onClick handler may rename or destroy the button.
    const std::string clicked = GetGameObject().GetName();
    onClick.Invoke();
    // AnyClicked is static and the name is a local copy, so this step reads nothing from a button
    // that onClick may have destroyed.
    AnyClicked.Send(clicked);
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

void Scrollbar::SetValue(float v) {
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float s) {
    size = std::clamp(s, 0.0f, 1.0f);
}

int Dropdown::Clamp(int index) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2 and -4 becomes 0.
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

// True means the choice was accepted, even if it was the current option and no event was sent.
bool Dropdown::Choose(int index) {
    if (!IsInteractable()) return false;
    SetValue(index);
    return true;
}

std::string Text::Shown() const {
    return richText ? RichTextLinks::VisibleText(text) : text;
}

TextGenerationSettings Text::GenerationSettings() const {
    // Line spacing and pixels per unit keep their defaults of 1, so a line is fontSize high and a
    // unit is one pixel.
    return TextGenerationSettings{.fontSize = fontSize, .wrapWidth = width, .richText = richText};
}

int Text::CharacterIndexAt(Vector2 point) const {
    TextGenerator layout;
    layout.Populate(text, GenerationSettings());
    const Vector3 origin = GetTransform().Position();
    const int hit = layout.CharacterAt(Vector2(point.x - origin.x, point.y - origin.y));
    if (hit < 0) return -1;
    // Shown characters are the ones with a cell; tags have none.
    const auto& characters = layout.Characters();
    // Turns an index into the markup into one among shown characters. In "<b>ab</b>" a hit on b
    // has index 4; of the four before it only a has width, so the result is 1.
    return static_cast<int>(std::count_if(characters.begin(), characters.begin() + hit,
                                          [](const UICharInfo& c) { return c.charWidth > 0.0f; }));
}

Vector2 Text::CharacterCenter(int index) const {
    TextGenerator layout;
    layout.Populate(text, GenerationSettings());
    const Vector3 origin = GetTransform().Position();
    int shown = 0;
    for (int i = 0; i < layout.CharacterCount(); ++i) {
        const UICharInfo& c = layout.Characters()[static_cast<size_t>(i)];
        // A tag's character is skipped before the counter moves. For index 1 in "<b>ab</b>", a
        // raises shown to 1 and b is taken. An index past the last shown character falls through
        // to the text's origin.
        if (c.charWidth <= 0.0f || shown++ < index) continue;
        const UILineInfo& line = layout.Lines()[static_cast<size_t>(layout.LineOf(i))];
        return Vector2(origin.x + c.cursorPos.x + 0.5f * c.charWidth,
                       origin.y + line.topY - 0.5f * line.height);
    }
    return Vector2(origin.x, origin.y);
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    onValueChanged.Invoke(text);
}

void InputField::Type(std::string value) {
    if (!IsInteractable()) return;
    SetText(std::move(value));
    // Sent even when the text did not change, since SetText's early return skips only
    // onValueChanged. It passes the stored text, which includes any change an onValueChanged
    // listener made.
    onEndEdit.Invoke(text);
}

std::string InputField::Displayed() const {
    return contentType == ContentType::PASSWORD ? std::string(text.size(), '*') : text;
}
