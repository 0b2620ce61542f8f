/*
 * Turns a device's frames into printed lines and plays the scripted part of its player. Scene and
 * log lines come from two subscriptions; the rest is polled by AfterFrame. WatchScreen rebuilds
 * shown and controls from scratch, prints the screen if it differs from lastScreen, then makes at
 * most one press. FindDialog goes first, and the scene's controls are read only when it finds
 * nothing, which is what makes a dialog modal. Both a new screen and a press restart screenSince,
 * the timer that paces the presses.
 */
#include "app/player_view.h"

#include <algorithm>
#include <cstdio>

#include "app/screen_lines.h"
#include "meta/monetization_manager.h"
#include "platform/engine/world.h"
#include "shell/game_manager.h"
#include "shell/generic_dialog.h"
#include "shell/sign_in_dialog.h"

namespace {

using screen_lines::Stamp;

// What the player notices of the log: the line's prefix and how it is shown.
struct Notice {
    const char* prefix;
    const char* shown;  // printed before the rest of the line
};
// WatchLog takes the first prefix that fits and keeps the rest of the message, so
// "GameServicesSdk: show X" prints as "game services: show X". A prefix that begins another one
// would have to stand after it.
constexpr Notice NOTICES[] = {
    {"GameServicesSdk: the player is signed in", "game services: signed in"},
    {"GameServicesSdk: sign-in failed", "game services: sign-in failed"},
    {"GameServicesSdk: show ", "game services: show "},
    {"AdsSdk: showing the ", "ad: showing the "},
    {" LastSyncedServerTime je : ", "network time: "},
};

}  // namespace

PlayerView::PlayerView(Device& watched, std::ostream& output, PlayerScript playerScript)
    : device(watched), out(output), script(std::move(playerScript)) {
    DeviceScope scope(device);
    sceneHandler = World::Current().Scenes().sceneLoaded.Add(
        [this](const Scene& scene, LoadSceneMode) { Print("scene: " + scene.name); });
    logHandler = device.Log().logMessageReceived.Add(
        [this](const std::string& message, LogType) { WatchLog(message); });
    // Pushed to the front in reverse: the terms label ends up first and "Sign in" second, both
    // ahead of the presses the script was given.
    if (script.acceptTermsInDialog) {
        script.presses.push_front("Sign in");
        script.presses.push_front("I accept the Terms of Use and the Privacy Policy");
    }
}

void PlayerView::Print(const std::string& line) {
    out << Stamp(device.GetWorld().Clock().realtimeSinceStartup) << line << '\n';
}

void PlayerView::WatchLog(const std::string& message) {
    for (const Notice& notice : NOTICES) {
        const std::string prefix = notice.prefix;
        if (message.starts_with(prefix)) {
            Print(notice.shown + message.substr(prefix.size()));
            return;
        }
    }
}

void PlayerView::AfterFrame() {
    DeviceScope scope(device);
    WatchMusicAndBanner();
    WatchScreen();
    const double now = device.GetWorld().Clock().realtimeSinceStartup;
    // Happens once, as backPressed is set before the tap; the default backAt of -1 fails the first
    // test.
    if (script.backAt >= 0.0 && !backPressed && now >= script.backAt) {
        backPressed = true;
        Print("press: back key");
        device.GetWorld().Keys().Tap(KeyCode::ESCAPE);
    }
}

void PlayerView::WatchMusicAndBanner() {
    if (!GameManager::Instance) return;
    GameManager& manager = *GameManager::Instance.Get();
    const AudioSource* source = manager.MusicSource();
    const bool playing = source != nullptr && source->IsPlaying();
    const float volume = playing ? source->volume : 0.0f;
    // The exact compares decide only whether to word the state again; a line is printed when the
    // wording differs. A volume going from 0.501 to 0.502 is worded 0.50 both times and prints
    // nothing. An empty lastMusic forces the first line, "off" included.
    if (lastMusic.empty() || playing != musicPlaying || volume != musicVolume) {
        musicPlaying = playing;
        musicVolume = volume;
        std::string music = "off";
        if (playing) {
            char buffer[48];
            std::snprintf(buffer, sizeof(buffer), "playing at volume %.2f", volume);
            music = buffer;
        }
        if (music != lastMusic) Print("music: " + music);
        lastMusic = music;
    }
    const auto ads = manager.monetizationManager.As<MonetizationManager>();
    // On screen: asked to show and an ad has loaded into it.
    const std::string banner = ads && ads->bannerView && ads->bannerView->IsVisible() ? "shown" : "hidden";
    if (banner != lastBanner) Print("banner: " + banner);
    lastBanner = banner;
}

const std::string& PlayerView::Labels::Of(const Selectable& control) {
    // Which text labels a control changes only with the world's objects and components; its words may change
    // any frame, so they are read each time.
    const uint64_t now = World::Current().LookupVersion();
    // The keys are bare addresses, so the map is emptied as soon as the version moves; otherwise a
    // new control at a reused address could get the label of one that is gone.
    if (now != version) {
        found.clear();
        version = now;
    }
    auto known = found.find(&control);
    if (known == found.end())
        known = found.emplace(&control, Ref<Text>(control.GetComponentInChildren<Text>())).first;
    // Static because a reference is returned: a local string would be gone before the caller read
    // it. A control without text is remembered too, as a null Ref, and not searched again until
    // the version moves.
    static const std::string none;
    return known->second ? known->second->text : none;
}

bool PlayerView::Control::usable() const {
    return button ? button->IsInteractable() : toggle && toggle->IsInteractable();
}

bool PlayerView::Control::press() const {
    return button ? button->Click() : toggle && toggle->Click();
}

void PlayerView::ShownScreen::Clear() {
    isDialog = false;
    title.clear();
    message.clear();
    warning.clear();
    buttons.clear();
    toggles.clear();
}

// Fills both lists together: controls is what can be pressed, shown is what is printed and
// compared.
void PlayerView::AddButton(Button* b) {
    controls.push_back({labelTexts.Of(*b), Ref<Button>(b), Ref<Toggle>()});
    shown.buttons.push_back(controls.back().label);
}

void PlayerView::AddToggle(Toggle* t) {
    controls.push_back({labelTexts.Of(*t), Ref<Button>(), Ref<Toggle>(t)});
    shown.toggles.push_back(std::string(t->IsOn() ? "[x] " : "[ ] ") + controls.back().label);
}

bool PlayerView::FindDialog() {
    if (auto* dialog = World::Current().FindObjectOfType<GenericDialog>();
        dialog != nullptr && dialog->IsVisible()) {
        shown.title = dialog->title ? dialog->title->text : "";
        shown.message = dialog->message ? dialog->message->text : "";
        // The order matters to auto mode, which presses controls[0]: accept if it is active, else
        // decline, else neutral. In the sign-in dialog a toggle comes first only when there is no
        // button.
        for (const Ref<Button>& b : {dialog->acceptButton, dialog->declineButton, dialog->neutralButton}) {
            if (b && b->GetGameObject().ActiveInHierarchy()) AddButton(b.Get());
        }
    } else if (SignInDialog::Instance && SignInDialog::Instance->Visible) {
        SignInDialog& signIn = *SignInDialog::Instance.Get();
        shown.title = "Sign in";
        shown.message = signIn.agreeToTCandPP ? signIn.agreeToTCandPP->text : "";
        if (signIn.acceptWarning && signIn.acceptWarning->GetGameObject().ActiveInHierarchy()) {
            shown.warning = signIn.acceptWarning->text;
        }
        for (Button* b : signIn.GetGameObject().GetComponentsInChildren<Button>()) AddButton(b);
        for (Toggle* t : signIn.GetGameObject().GetComponentsInChildren<Toggle>()) AddToggle(t);
    } else {
        return false;
    }
    shown.isDialog = true;
    return true;
}

void PlayerView::FindSceneControls() {
    // Only what a touch would reach now: hidden panels and controls fading out are not on screen.
    for (Button* b : screen_lines::Found<Button>()) {
        if (b->IsInteractable()) AddButton(b);
    }
    for (Toggle* t : screen_lines::Found<Toggle>()) {
        if (t->IsInteractable()) AddToggle(t);
    }
}

// The consent answer goes before the queue, but only while the dialog's title equals the consent
// data's title; otherwise the front of the queue is next, on screen or not. Nothing is removed
// here: WatchScreen does that when it makes the press.
std::optional<std::string> PlayerView::ScriptedPress() const {
    if (shown.isDialog && script.personalisedAds && GameManager::Instance &&
        GameManager::Instance->gdprConsentData &&
        shown.title == GameManager::Instance->gdprConsentData->title) {
        const GdprConsentData& texts = *GameManager::Instance->gdprConsentData;
        return *script.personalisedAds ? texts.yesButtonText : texts.noButtonText;
    }
    if (!script.presses.empty()) return script.presses.front();
    return std::nullopt;
}

void PlayerView::PrintScreen(const ShownScreen& screen) {
    if (screen.isDialog) {
        Print("dialog: \"" + screen.title + "\"");
        if (!screen.message.empty()) Print("        message: " + screen.message);
        if (!screen.warning.empty()) Print("        warning: " + screen.warning);
    } else if (screen.buttons.empty() && screen.toggles.empty()) {
        return;  // nothing to press: a loading screen
    }
    std::string labels;
    for (const std::string& label : screen.buttons) labels += " [" + label + "]";
    Print("        buttons:" + (labels.empty() ? std::string(" none") : labels));
    if (!screen.toggles.empty()) {
        std::string toggles;
        for (const std::string& toggle : screen.toggles) toggles += " " + toggle;
        Print("        toggles:" + toggles);
    }
}

void PlayerView::WatchScreen() {
    shown.Clear();
    controls.clear();
    const double now = device.GetWorld().Clock().realtimeSinceStartup;
    if (!FindDialog()) FindSceneControls();
    if (!screenSeen || !(shown == lastScreen)) {
        // A dialog that only changed its texts or toggles is still the dialog the player was reading.
        const bool sameDialog =
            screenSeen && shown.isDialog && lastScreen.isDialog && shown.title == lastScreen.title;
        screenSeen = true;
        lastScreen = shown;
        // A changed text or a ticked box must not restart the wait, or a dialog whose words change
        // every frame would hold off its presses for good.
        if (!sameDialog) screenSince = now;
        PrintScreen(shown);
    }
    // Give the screen a moment, as a player reads before tapping (and its controls finish waking).
    if (now - screenSince < 0.5) return;
    // With the default script, a dialog first seen at 10.0 s can get a scripted press from 10.5 s
    // and the automatic one from 11.0 s.
    const std::optional<std::string> scripted = ScriptedPress();
    const bool scriptedHere = scripted && std::any_of(controls.begin(), controls.end(),
                                                      [&](const Control& c) { return c.label == *scripted; });
    for (size_t i = 0; i < controls.size(); ++i) {
        const bool isScripted = scriptedHere && controls[i].label == *scripted;
        // A dialog left waiting with nothing scripted for it gets its first button.
        const bool automatic = !scriptedHere && shown.isDialog && script.autoPress && i == 0 &&
                               now - screenSince >= script.autoPressAfter;
        if (!isScripted && !automatic) continue;
        // Returning instead of going on keeps the order: a scripted control still fading in is
        // waited for, and a later one with the same label is not tried in its place.
        if (!controls[i].usable()) return;  // still fading in, or not usable yet
        Print("press: [" + controls[i].label + "]");
        // A consent answer need not come from the queue, so the front is removed only if it is the
        // label being pressed.
        if (isScripted && !script.presses.empty() && script.presses.front() == *scripted)
            script.presses.pop_front();
        // A press may change the screen, so the loop is left after it and the next frame reads the
        // controls anew.
        controls[i].press();
        // The next press waits its moment again, on this screen or the one the press leads to.
        screenSince = now;
        return;
    }
}

void PlayerView::AtEnd() {
    if (script.presses.empty()) return;
    // The queue moves only from its front, so this label alone is reported as not found and the
    // others as held up behind it.
    const std::string first = script.presses.front();
    Print("press never made: [" + first + "]: no usable button or toggle with that label was on screen");
    for (size_t i = 1; i < script.presses.size(); ++i) {
        Print("press never made: [" + script.presses[i] + "]: it waited behind [" + first + "]");
    }
}
