#pragma once
// The terms and sign-in dialog of the sign-in scene. Signing in needs the terms toggle on: the sign-in
// button is usable exactly while it is, and a sign-in request with the toggle off is refused, so the terms
// are never recorded as accepted without the player's choice. The dialog starts hidden.

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_click_handler.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"
#include "shell/options_panel_links.h"

class SignInDialog : public Behaviour, public PointerClickHandler {
public:
    static DeviceInstance<SignInDialog> Instance;

    // {0} and {1} are the terms and privacy addresses.
    static constexpr const char* AGREE_TEXT =
        "By signing in, you agree to our <link={0}><color=#0066ff><u>Terms of Use</u></color></link> and "
        "that you "
        "have read our <link={1}><color=#0066ff><u>Privacy Policy</u></color></link>.";

    // Editor values.
    Ref<OptionsPanelLinks> links;
    Ref<Button> closeButton;  // continue without signing in
    Ref<Button> kavoBtn;      // sign in to the game services
    Ref<Toggle> acceptTermsAndConditionsToggle;
    Ref<Text> acceptWarning;   // shown while the terms are not accepted
    Ref<Text> agreeToTCandPP;  // the sentence with the two links
    Ref<CanvasGroup> cg;       // taken when the dialog is created
    bool Visible = false;

    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    // Close button: hides the dialog and goes on to the menu; nothing is stored.
    void HideAndContinue();
    // Sign-in button: records (and saves) the terms as accepted, hides the dialog and signs in.
    void DrennicSignIn();
    void OnAcceptTermsAndConditionsChanged(bool accepted);
    // A click on the panel: opens the link of the sentence under the pointer, if there is one.
    void OnPointerClick(const PointerEventData& click) override;

private:
    void Wire();
    Subscription closeClick;
    Subscription signInClick;
    Subscription termsChanged;
    TweenHandle fade;  // the running fade, replaced by the next Show or Hide
};
