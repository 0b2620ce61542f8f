#include "shell/generic_dialog.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/tween.h"

DeviceInstance<GenericDialog> GenericDialog::instance;

namespace {
constexpr float FADE_SECONDS = 0.3f;
constexpr float SHAKE_SECONDS = 0.2f;
constexpr float SHAKE_STRENGTH = 0.1f;
constexpr int SHAKE_VIBRATO = 2;
constexpr float SHAKE_RANDOMNESS = 1.0f;
}  // namespace

GenericDialog* GenericDialog::Instance() {
    if (instance) return instance.Get();
    GenericDialog* found = World::Current().FindObjectOfType<GenericDialog>();
    if (found == nullptr) {
        Debug::Log("There need to be at least one active Generic Dialog on the scene");
        return nullptr;
    }
    instance = found;
    return found;
}

void GenericDialog::Awake() {
    cg = GetComponent<CanvasGroup>();
    SwitchOffControls();
}

void GenericDialog::SwitchOffControls() {
    for (const Ref<Button>& b : {acceptButton, declineButton, neutralButton, dialogBackOverlay}) {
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

void GenericDialog::SetUp(const Ref<Button>& button, const Ref<Text>& label, const std::string& text,
                          Action action) {
    if (!button) return;
    button->GetGameObject().SetActive(true);
    if (label) label->text = text;
    button->onClick.RemoveAll();
    button->onClick.Add(std::move(action));
}

GenericDialog& GenericDialog::OnAccept(const std::string& text, Action action) {
    SetUp(acceptButton, accept, text, std::move(action));
    return *this;
}

GenericDialog& GenericDialog::OnDecline(const std::string& text, Action action) {
    SetUp(declineButton, decline, text, std::move(action));
    return *this;
}

GenericDialog& GenericDialog::OnNeutral(const std::string& text, Action action) {
    SetUp(neutralButton, neutral, text, std::move(action));
    return *this;
}

void GenericDialog::Shake() {
    Tween::ShakeScale(GetTransform(), SHAKE_SECONDS, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true);
}

void GenericDialog::Show() {
    if (dialogBackOverlay) {
        dialogBackOverlay->GetTransform().SetAsFirstSibling();
        dialogBackOverlay->GetGameObject().SetActive(true);
        // Added on every Show, as the overlay's press must always close the dialog.
        Ref<GenericDialog> self(this);
        dialogBackOverlay->onClick.Add([self] {
            if (self) self->Hide();
        });
    }
    GetTransform().SetAsLastSibling();
    if (cg) {
        fade.Kill();
        fade = Tween::Fade(*cg, 1.0f, FADE_SECONDS);
        cg->blocksRaycasts = true;
        cg->interactable = true;
    }
    Shake();
    visible = true;
}

void GenericDialog::Hide() {
    SwitchOffControls();
    Shake();
    if (cg) {
        cg->interactable = false;
        Ref<CanvasGroup> group = cg;
        fade.Kill();
        fade = Tween::Fade(*cg, 0.0f, FADE_SECONDS);
        fade.OnComplete([group] {
            if (group) group->blocksRaycasts = false;
        });
    }
    GetTransform().localScale = Vector3(1.0f);
    visible = false;
}
