/*
 * Builds UI objects in the current world, each helper creating a named object, adding its
 * component and returning that component for the caller to wire up. MakeObject is the one place
 * that asks the world for an object, so the other makers depend on which world is current when
 * they run. The larger pieces are put together from the smaller ones: a button gets its label from
 * MakeText, and the dialog is made of a panel, texts and buttons.
 */
#include "scenes/ui_builder.h"

#include "platform/engine/world.h"
#include "shell/generic_dialog.h"

namespace ui_builder {

Ref<GameObject> MakeObject(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

// Sets the local position, so a later move of the parent carries the child along.
Ref<GameObject> MakeChild(GameObject& parent, const std::string& name, const Vector3& at) {
    Ref<GameObject> child = MakeObject(name, &parent.GetTransform());
    child->GetTransform().localPosition = at;
    return child;
}

// Alpha, raycast blocking and interactability are set together: a panel with alpha 0 that still
// blocked raycasts would swallow touches meant for what lies behind it.
CanvasGroup* Panel(const std::string& name, Transform* parent, bool shown) {
    auto* group = MakeObject(name, parent)->AddComponent<CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
    return group;
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text) {
    auto* t = MakeObject(name, parent)->AddComponent<Text>();
    t->text = text;
    return t;
}

// The child's name "Label" is what LabelOf searches for, so the two must change together.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& label) {
    auto object = MakeObject(name, parent);
    auto* button = object->AddComponent<Button>();
    object->AddComponent<Image>();
    MakeText("Label", &object->GetTransform(), label);
    return button;
}

Image* MakeImage(const std::string& name, Transform* parent) {
    return MakeObject(name, parent)->AddComponent<Image>();
}

Toggle* MakeToggle(const std::string& name, Transform* parent, bool on) {
    auto* toggle = MakeObject(name, parent)->AddComponent<Toggle>();
    // Sets the starting state without raising the toggle's change event.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

InputField* MakeInputField(const std::string& name, Transform* parent) {
    return MakeObject(name, parent)->AddComponent<InputField>();
}

Dropdown* MakeDropdown(const std::string& name, Transform* parent, std::vector<std::string> options) {
    auto* dropdown = MakeObject(name, parent)->AddComponent<Dropdown>();
    dropdown->options = std::move(options);
    return dropdown;
}

Slider* MakeSlider(const std::string& name, Transform* parent, float min, float max, float value) {
    auto* slider = MakeObject(name, parent)->AddComponent<Slider>();
    // The limits go in before the value, so SetValue works with this slider's range and not the
    // default one.
    slider->minValue = min;
    slider->maxValue = max;
    slider->SetValue(value);
    return slider;
}

// Gives null when the button has no child named "Label", or when that child has no Text.
Text* LabelOf(const Button& button) {
    Transform* label = button.GetTransform().Find("Label");
    return label != nullptr ? label->GetGameObject().GetComponent<Text>() : nullptr;
}

GenericDialog* MakeGenericDialog(Transform* canvas) {
    // The overlay is created before the panel, so it comes earlier among the canvas's children.
    Button* overlay = MakeButton("DialogBackOverlay", canvas, "");
    CanvasGroup* panel = Panel("GenericDialog", canvas, false);
    Transform* t = &panel->GetTransform();
    auto* dialog = panel->GetGameObject().AddComponent<GenericDialog>();
    dialog->title = MakeText("Title", t, "");
    dialog->message = MakeText("Message", t, "");
    Button* accept = MakeButton("AcceptButton", t, "");
    Button* decline = MakeButton("DeclineButton", t, "");
    Button* neutral = MakeButton("NeutralButton", t, "");
    dialog->acceptButton = accept;
    dialog->declineButton = decline;
    dialog->neutralButton = neutral;
    dialog->accept = LabelOf(*accept);
    dialog->decline = LabelOf(*decline);
    dialog->neutral = LabelOf(*neutral);
    dialog->dialogBackOverlay = overlay;
    return dialog;
}

}  // namespace ui_builder
