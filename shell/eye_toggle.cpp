/*
 * Switches the field's content type with the toggle, then forces a label update so that text
 * already typed follows.
 */
#include "shell/eye_toggle.h"

#include "platform/engine/game_object.h"

void EyeToggle::Awake() {
    toggle = GetComponent<Toggle>();
    if (!toggle) return;
    toggleChanged = toggle->onValueChanged.Add(this, &EyeToggle::OnToggleChanged);
}

void EyeToggle::OnToggleChanged(bool on) {
    if (!passwordField) return;
    passwordField->contentType = on ? InputField::ContentType::STANDARD : InputField::ContentType::PASSWORD;
    passwordField->ForceLabelUpdate();
}
