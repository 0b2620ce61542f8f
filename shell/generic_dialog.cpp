/*
 * Fills, shows and hides one reusable dialog. Awake switches the buttons and overlay off, the
 * builder calls switch on the buttons they fill, and Show adds the overlay and starts the fade.
 * Hide switches them off again, so the next use shows no button left from the last. Title and
 * message keep their text until it is overwritten.
 */
#include "shell/generic_dialog.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"
#include "shell/dialog_fade.h"

DeviceInstance<GenericDialog> GenericDialog::instance;

GenericDialog* GenericDialog::Instance() {
    if (GenericDialog* found = instance.OrFound()) return found;
    Debug::Log("There need to be at least one active Generic Dialog on the scene");
    return nullptr;
}

void GenericDialog::Awake() {
    cg = GetComponent<CanvasGroup>();
    SwitchOffControls();
}

void GenericDialog::SwitchOffControls() {
    for (const Ref<Button>& b : {acceptButton, declineButton, neutralButton, dialogBackOverlay}) {
        // Deactivates the objects only; the subscriptions stay in their slots until new ones are
        // assigned.
        if (b) b->GetGameObject().SetActive(false);
    }
}

GenericDialog& GenericDialog::Title(const std::string& text) {
    if (title) title->text = text;
    return *this;
}

GenericDialog& GenericDialog::Message(const std::string& text) {
    if (message) message->text = text;
    return *this;
}

void GenericDialog::SetUp(const Ref<Button>& button, Subscription& slot, const Ref<Text>& label,
                          const std::string& text, Action action) {
    // Without a button the text and action are dropped, and the builder chain still goes on.
    if (!button) return;
    button->GetGameObject().SetActive(true);
    if (label) label->text = text;
    slot = button->onClick.Add(this, std::move(action));
}

GenericDialog& GenericDialog::OnAccept(const std::string& text, Action action) {
    SetUp(acceptButton, acceptAction, accept, text, std::move(action));
    return *this;
}

GenericDialog& GenericDialog::OnDecline(const std::string& text, Action action) {
    SetUp(declineButton, declineAction, decline, text, std::move(action));
    return *this;
}

GenericDialog& GenericDialog::OnNeutral(const std::string& text, Action action) {
    SetUp(neutralButton, neutralAction, neutral, text, std::move(action));
    return *this;
}

void GenericDialog::Show() {
    if (dialogBackOverlay) {
        // Siblings are drawn in order, so as the first one the overlay lies beneath the others and
        // does not cover them.
        dialogBackOverlay->GetTransform().SetAsFirstSibling();
        dialogBackOverlay->GetGameObject().SetActive(true);
        overlayClick = dialogBackOverlay->onClick.Add(this, &GenericDialog::Hide);
    }
    DialogFade::Show(GetTransform(), cg.Get(), fade);
    visible = true;
}

void GenericDialog::Hide() {
    // The buttons vanish at once, while the panel itself still fades.
    SwitchOffControls();
    DialogFade::Hide(GetTransform(), cg.Get(), fade);
    // A Hide during the 0.2 s shake can find the scale away from 1; this sets it back.
    GetTransform().localScale = Vector3(1.0f);
    visible = false;
}
