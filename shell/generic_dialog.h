#pragma once
// The one modal dialog of the menus: a title, a message and up to three buttons over a dimming overlay,
// filled through a chained builder and shown with a short fade and shake:
//   GenericDialog::Instance()->Title("…").Message("…").OnDecline("Cancel", hide).Show();
// A button's action is expected to call Hide() itself.

#include <functional>
#include <string>

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/tween.h"
#include "platform/ui/widgets.h"

class GenericDialog : public Behaviour {
public:
    using Action = std::function<void()>;

    // The cached dialog while it lives, else the first active one in the loaded scenes; null (and a log
    // line) when there is none.
    static GenericDialog* Instance();

    Ref<Text> title;
    Ref<Text> message;
    Ref<Text> accept;
    Ref<Text> decline;
    Ref<Text> neutral;
    Ref<Button> acceptButton;  // any button may be left unset
    Ref<Button> declineButton;
    Ref<Button> neutralButton;
    Ref<Button> dialogBackOverlay;  // optional
    Ref<CanvasGroup> cg;
    bool visible = false;

    GenericDialog& Title(const std::string& text);
    GenericDialog& Message(const std::string& text);
    GenericDialog& OnAccept(const std::string& text, Action action);
    GenericDialog& OnDecline(const std::string& text, Action action);
    GenericDialog& OnNeutral(const std::string& text, Action action);
    void Show();
    void Hide();
    bool IsVisible() const { return visible; }

    void Awake() override;

private:
    static DeviceInstance<GenericDialog> instance;
    // Shows `button` with `text` and makes `action` its one action from this dialog, replacing the last.
    void SetUp(const Ref<Button>& button, Subscription& slot, const Ref<Text>& label, const std::string& text,
               Action action);
    void SwitchOffControls();
    TweenHandle fade;  // the running fade, replaced by the next Show or Hide
    Subscription acceptAction;
    Subscription declineAction;
    Subscription neutralAction;
    Subscription overlayClick;  // the overlay's press hides the dialog
};
