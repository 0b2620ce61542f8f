/*
 * Runs the terms and sign-in dialog, from its hidden start to the player's choice. Awake claims
 * the single instance, hides the panel and wires the buttons; Start fills in the two links and
 * sets the sign-in button from the toggle. After that the toggle decides whether signing in is
 * possible. Both ways out hide the dialog and hand control to the game manager, one to sign in,
 * the other to go to the menu.
 */
#include "shell/sign_in_dialog.h"

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/rich_text_links.h"
#include "shell/constante_moje.h"
#include "shell/dialog_fade.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"
#include "shell/single_instance.h"

DeviceInstance<SignInDialog> SignInDialog::Instance;

namespace {
// The search resumes after the inserted value, so a value that contains the placeholder is not
// replaced again and the loop ends.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}
}  // namespace

void SignInDialog::Awake() {
    // A second instance stops here, before it can touch its canvas group or subscribe to any
    // button.
    if (!ClaimSingleInstance(Instance, this)) return;
    cg = GetComponent<CanvasGroup>();
    // The silent sign-in never shows or hides the dialog, so it must start out of the way.
    if (cg) {
        cg->alpha = 0.0f;
        cg->blocksRaycasts = false;
        cg->interactable = false;
    }
    Visible = false;
    Wire();
}

void SignInDialog::Wire() {
    if (closeButton) closeClick = closeButton->onClick.Add(this, &SignInDialog::HideAndContinue);
    if (kavoBtn) signInClick = kavoBtn->onClick.Add(this, &SignInDialog::DrennicSignIn);
    if (acceptTermsAndConditionsToggle) {
        termsChanged = acceptTermsAndConditionsToggle->onValueChanged.Add(
            this, &SignInDialog::OnAcceptTermsAndConditionsChanged);
    }
}

void SignInDialog::Start() {
    if (agreeToTCandPP) {
        std::string text = AGREE_TEXT;
        // Without linked addresses the placeholders become empty text, so the sentence never shows
        // a raw {0} or {1}.
        ReplaceAll(text, "{0}", links ? links->termsOfService : std::string());
        ReplaceAll(text, "{1}", links ? links->privacyPolicy : std::string());
        agreeToTCandPP->text = text;
    }
    // The sign-in button follows the toggle from the start, not only from its first change.
    OnAcceptTermsAndConditionsChanged(acceptTermsAndConditionsToggle &&
                                      acceptTermsAndConditionsToggle->IsOn());
}

void SignInDialog::OnAcceptTermsAndConditionsChanged(bool accepted) {
    if (kavoBtn) kavoBtn->interactable = accepted;
    if (acceptWarning) acceptWarning->GetGameObject().SetActive(!accepted);
}

void SignInDialog::OnPointerClick(const PointerEventData& click) {
    if (!agreeToTCandPP) return;
    // Plain text gets index -1, meaning no character was hit.
    const int index = agreeToTCandPP->richText ? agreeToTCandPP->CharacterIndexAt(click.position) : -1;
    const std::string target = RichTextLinks::LinkAt(agreeToTCandPP->text, index);
    if (!target.empty()) Application::OpenURL(target);
}

void SignInDialog::DrennicSignIn() {
    Debug::Log("DrennicSignIn Pressed");
    // Checked again here because this method is public and can be called without the button.
    if (!acceptTermsAndConditionsToggle || !acceptTermsAndConditionsToggle->IsOn()) {
        Debug::LogWarning("SignInDialog: signing in needs the terms accepted; the terms toggle is off.");
        return;
    }
    // Saved at once: the player's acceptance must outlive a run that ends without any later save.
    SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
    SecurePrefs::Save();
    Hide();
    if (!GameManager::Instance) {
        Debug::LogError("SignInDialog: no GameManager; cannot sign in.");
        return;
    }
    GameManager::Instance->SignInDirectly();
}

void SignInDialog::Show() {
    DialogFade::Show(GetTransform(), cg.Get(), fade);
    // Changes at once, without waiting for the fade, so it tells what was last asked for and not
    // what is on screen.
    Visible = true;
}

void SignInDialog::Hide() {
    DialogFade::Hide(GetTransform(), cg.Get(), fade);
    Visible = false;
    Debug::Log("SignIn hided");
}

void SignInDialog::HideAndContinue() {
    Hide();
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}
