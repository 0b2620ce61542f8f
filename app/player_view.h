#pragma once
// Watches one device frame by frame and prints what its player would see: scene changes, dialogs with
// their buttons and toggles, the buttons and toggles of each screen, the menu music and the banner, ads
// shown, the game-services sign-in and the network time. It also plays the player's part: it presses
// buttons and toggles by label, in the order given, answers the consent question when told how, and, in
// auto mode, presses the first button of a dialog left waiting. A dialog on screen is modal: while it is
// shown only its controls are pressed. A press waits until a usable control with its label is on screen,
// and the presses after it wait behind it; the presses never made are reported when the run ends.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/device/device.h"

class Button;
class Selectable;
class Text;
class Toggle;

struct PlayerScript {
    std::deque<std::string> presses;      // control labels, pressed in order as they appear on screen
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
    // Call when the run ends: reports the presses that were never made.
    void AtEnd();
    // Adds a press after those given, as a player who reads the screen decides on the next tap.
    void Queue(std::string label) { script.presses.push_back(std::move(label)); }
    // Whether every press given or queued was made.
    bool AllPressed() const { return script.presses.empty(); }

    // A button or toggle on screen, held by handle: one that has gone since is neither usable nor pressed.
    struct Control {
        std::string label;
        Ref<Button> button;  // one of the two is set
        Ref<Toggle> toggle;
        bool usable() const;
        bool press() const;
    };

private:
    // What is on screen: a dialog, or else the usable controls of the scene.
    struct ShownScreen {
        bool isDialog = false;
        std::string title;  // the dialog's title; empty for the scene
        std::string message;
        std::string warning;
        std::vector<std::string> buttons;
        std::vector<std::string> toggles;  // "[x] label" or "[ ] label"
        bool operator==(const ShownScreen&) const = default;
        // Empties it and keeps its storage: the screen is read into it every frame.
        void Clear();
    };

    void Print(const std::string& line);
    void WatchLog(const std::string& message);
    void WatchMusicAndBanner();
    void WatchScreen();
    void PrintScreen(const ShownScreen& screen);
    void AddButton(Button* b);
    void AddToggle(Toggle* t);
    bool FindDialog();
    void FindSceneControls();
    // The label the script presses next on this screen, if any.
    std::optional<std::string> ScriptedPress() const;

    // The text label of each control, as its first text in itself or its children, remembered while the
    // world's objects and components stay as they were: the screen is read every frame.
    class Labels {
    public:
        // Empty when the control has no text.
        const std::string& Of(const Selectable& control);

    private:
        uint64_t version = 0;
        std::unordered_map<const Selectable*, Ref<Text>> found;
    };

    Device& device;
    std::ostream& out;
    Labels labelTexts;
    PlayerScript script;
    // What the last frame showed and its controls, read again after each frame.
    ShownScreen shown;
    std::vector<Control> controls;
    // The music's state when its line was last worded: it is worded again only when that changes.
    bool musicPlaying = false;
    float musicVolume = 0.0f;
    std::string lastMusic;
    std::string lastBanner;
    bool screenSeen = false;  // a screen was printed
    ShownScreen lastScreen;
    double screenSince = 0.0;
    bool backPressed = false;
    Subscription sceneHandler;
    Subscription logHandler;
};
