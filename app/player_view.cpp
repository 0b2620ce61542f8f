#include "app/player_view.h"

#include <cstdio>

#include "meta/monetization_manager.h"
#include "platform/engine/world.h"
#include "shell/game_manager.h"
#include "shell/generic_dialog.h"
#include "shell/sign_in_dialog.h"

namespace {

std::string LabelOf(const Button& button) {
    const Text* label = button.GetComponentInChildren<Text>();
    return label != nullptr ? label->text : std::string();
}

std::string Stamp(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "[%6.2fs] ", seconds);
    return buffer;
}

}  // namespace

PlayerView::PlayerView(Device& watched, std::ostream& output, PlayerScript playerScript)
    : device(watched), out(output), script(std::move(playerScript)) {
    DeviceScope scope(device);
    World::Current().Scenes().sceneLoaded.Add([this](const Scene& scene, LoadSceneMode) { Print("scene: " + scene.name); });
}

void PlayerView::Print(const std::string& line) {
    out << Stamp(device.GetWorld().Clock().realtimeSinceStartup) << line << '\n';
}

void PlayerView::AfterFrame() {
    DeviceScope scope(device);
    WatchMusicAndBanner();
    WatchDialog();
    const double now = device.GetWorld().Clock().realtimeSinceStartup;
    if (script.backAt >= 0.0 && !backPressed && now >= script.backAt) {
        backPressed = true;
        Print("press: back key");
        device.GetWorld().Keys().Tap(KeyCode::ESCAPE);
    }
}

void PlayerView::WatchMusicAndBanner() {
    if (!GameManager::Instance) return;
    GameManager& manager = *GameManager::Instance.Get();
    std::string music = "off";
    if (const AudioSource* source = manager.MusicSource(); source != nullptr && source->IsPlaying()) {
        char buffer[48];
        std::snprintf(buffer, sizeof(buffer), "playing at volume %.2f", source->volume);
        music = buffer;
    }
    if (music != lastMusic) Print("music: " + music);
    lastMusic = music;
    const auto ads = manager.monetizationManager.As<MonetizationManager>();
    const std::string banner = ads && ads->BannerVisible() ? "shown" : "hidden";
    if (banner != lastBanner) Print("banner: " + banner);
    lastBanner = banner;
}

bool PlayerView::FindDialog(ShownDialog& shown, std::vector<Button*>& buttons) const {
    GameObject* panel = nullptr;
    if (auto* dialog = World::Current().FindObjectOfType<GenericDialog>(); dialog != nullptr && dialog->IsVisible()) {
        shown.title = dialog->title ? dialog->title->text : "";
        shown.message = dialog->message ? dialog->message->text : "";
        for (const Ref<Button>& b : {dialog->acceptButton, dialog->declineButton, dialog->neutralButton}) {
            if (b && b->GetGameObject().ActiveInHierarchy()) buttons.push_back(b.Get());
        }
    } else if (SignInDialog::Instance && SignInDialog::Instance->Visible) {
        panel = &SignInDialog::Instance->GetGameObject();
        shown.title = "Sign in";
        for (Button* b : panel->GetComponentsInChildren<Button>()) buttons.push_back(b);
    } else {
        return false;
    }
    for (const Button* b : buttons) shown.buttons.push_back(LabelOf(*b));
    return true;
}

void PlayerView::WatchDialog() {
    ShownDialog shown;
    std::vector<Button*> buttons;
    const double now = device.GetWorld().Clock().realtimeSinceStartup;
    if (!FindDialog(shown, buttons)) {
        dialogShown = false;
        return;
    }
    if (!dialogShown || !(shown == lastDialog)) {
        dialogShown = true;
        lastDialog = shown;
        dialogSince = now;
        Print("dialog: \"" + shown.title + "\"");
        if (!shown.message.empty()) Print("        message: " + shown.message);
        std::string labels;
        for (const std::string& label : shown.buttons) labels += " [" + label + "]";
        Print("        buttons:" + (labels.empty() ? std::string(" none") : labels));
    }
    // Give the dialog a moment, as a player reads before tapping.
    if (now - dialogSince < 0.5) return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool scripted = !script.presses.empty() && shown.buttons[i] == script.presses.front();
        const bool automatic = script.presses.empty() && script.autoPress && i == 0 && now - dialogSince >= script.autoPressAfter;
        if (!scripted && !automatic) continue;
        if (!buttons[i]->IsInteractable()) return;  // still fading in
        Print("press: [" + shown.buttons[i] + "]");
        if (scripted) script.presses.pop_front();
        buttons[i]->Click();
        dialogShown = false;
        return;
    }
}
