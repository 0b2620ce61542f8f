#pragma once
// Watches one device frame by frame and prints what its player would see: scene changes, dialogs with
// their buttons, the menu music and the banner. It also plays the player's part: it presses dialog
// buttons by label, in the order given, and, in auto mode, the first button of a dialog left waiting.

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/device.h"

struct PlayerScript {
    std::deque<std::string> presses;  // button labels, pressed in order as their dialogs appear
    bool autoPress = true;            // press the first button of a dialog that waits this long
    double autoPressAfter = 1.0;      // seconds
    double backAt = -1.0;             // press the back key at this time (seconds); negative: never
};

class PlayerView {
public:
    PlayerView(Device& device, std::ostream& out, PlayerScript script);

    // Call after every frame of the device.
    void AfterFrame();

private:
    struct ShownDialog {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        bool operator==(const ShownDialog&) const = default;
    };

    void Print(const std::string& line);
    void WatchMusicAndBanner();
    void WatchDialog();
    bool FindDialog(ShownDialog& shown, std::vector<class Button*>& buttons) const;

    Device& device;
    std::ostream& out;
    PlayerScript script;
    std::string lastMusic;
    std::string lastBanner;
    bool dialogShown = false;
    ShownDialog lastDialog;
    double dialogSince = 0.0;
    bool backPressed = false;
};
