#pragma once
// Watches one device frame by frame and prints what its player would see: scene changes, dialogs with
// their buttons and toggles, the menu music and the banner, ads shown, the game-services sign-in and the
// network time. It also plays the player's part: it presses dialog controls by label, in the order given,
// answers the consent question when told how, and, in auto mode, presses the first button of a dialog left
// waiting.

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/device.h"

struct PlayerScript {
    std::deque<std::string> presses;      // control labels, pressed in order as their dialogs appear
    bool autoPress = true;                // press the first button of a dialog that waits this long
    double autoPressAfter = 1.0;          // seconds
    double backAt = -1.0;                 // press the back key at this time (seconds); negative: never
    std::optional<bool> personalisedAds;  // the consent dialog's answer; unset: left to the presses
    bool acceptTermsInDialog = false;     // tick the terms toggle in the sign-in dialog and sign in
};

class PlayerView {
public:
    PlayerView(Device& device, std::ostream& out, PlayerScript script);
    PlayerView(const PlayerView&) = delete;
    PlayerView& operator=(const PlayerView&) = delete;

    // Call after every frame of the device.
    void AfterFrame();

private:
    // A button or toggle of the dialog on screen.
    struct Control {
        std::string label;
        bool isToggle = false;
        std::function<bool()> usable;
        std::function<bool()> press;
    };
    struct ShownDialog {
        std::string title;
        std::string message;
        std::string warning;
        std::vector<std::string> buttons;
        std::vector<std::string> toggles;  // "[x] label" or "[ ] label"
        bool operator==(const ShownDialog&) const = default;
    };

    void Print(const std::string& line);
    void WatchLog(const std::string& message);
    void WatchMusicAndBanner();
    void WatchDialog();
    bool FindDialog(ShownDialog& shown, std::vector<Control>& controls) const;
    // The label the script presses next in this dialog, if any.
    std::optional<std::string> ScriptedPress(const ShownDialog& shown);

    Device& device;
    std::ostream& out;
    PlayerScript script;
    std::string lastMusic;
    std::string lastBanner;
    bool dialogShown = false;
    ShownDialog lastDialog;
    double dialogSince = 0.0;
    bool backPressed = false;
    Subscription sceneHandler;
    Subscription logHandler;
};
