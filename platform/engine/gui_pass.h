#pragma once
// One device's immediate-mode GUI pass: what the behaviours drew in this frame's OnGUI, and what a driver
// or test does to the next pass (press a button by its label, type into a text field by its control
// name). A pass starts with the first GUI call of a frame; a frame that draws nothing has an empty pass.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gui.h"

enum class GuiControlKind { Label, Button, Window, TextField, Texture, ScrollView, Scrollbar, Count };
constexpr const char* GUI_CONTROL_KIND_NAMES[] = {"Label",   "Button",     "Window",   "TextField",
                                                  "Texture", "ScrollView", "Scrollbar"};
static_assert(std::size(GUI_CONTROL_KIND_NAMES) == static_cast<size_t>(GuiControlKind::Count));

struct GuiControl {
    GuiControlKind kind = GuiControlKind::Label;
    Rect rect;
    std::string text;  // label, caption, title, the field's text or the texture's name
    GUIStyle style;
    int depth = 0;
    Color color;
    std::string controlName;  // set by SetNextControlName; empty when none
    int window = -1;          // the id of the window it is inside; -1 when none
    int scrollView = -1;      // the index in the pass of the scroll view it is inside; -1 when none
    Vector2 scroll{};         // a scroll view's position; a scrollbar's value in x
};

class GuiPass {
public:
    // The current device's pass, or null (with a log line naming `call`) outside any device.
    static GuiPass* Current(const char* call);
    // The same for a GUI call: the first of a frame starts the frame's pass.
    static GuiPass* Drawing(const char* call);

    // The controls of this frame's pass in the order drawn; empty if nothing drew this frame.
    std::vector<GuiControl> Drawn() const;
    // The first control of this frame's pass with this text (and kind), or null.
    const GuiControl* Find(std::string_view text, GuiControlKind kind) const;
    // The first button with this label in the next pass returns true. A label the last pass did not draw
    // is logged, and the press waits for a pass that draws it.
    void Press(std::string_view label);
    // The text field of this control name returns `text` once, in the next pass that draws it.
    void Type(std::string_view controlName, std::string_view text);

    // Called by GUI. Records a control with the pass's depth, colour, window and scroll view and the name
    // set for it, and gives it back to be finished (a field's text, a scroll position) before the next.
    GuiControl& Record(GuiControlKind kind, const Rect& rect, std::string_view text, const GUIStyle& style);
    bool TakePress(std::string_view label);
    std::optional<std::string> TakeTyped(std::string_view controlName);
    void SetNextControlName(std::string_view name) { nextControlName = std::string(name); }
    void EnterWindow(int id) { window = id; }
    void LeaveWindow() { window = -1; }
    void EnterScrollView() { scrollView = static_cast<int>(drawn.size()) - 1; }
    void LeaveScrollView() { scrollView = -1; }

    // The pass's drawing state; depth and colour start over with each pass, focus stays.
    int depth = 0;
    Color color;
    std::string focused;

private:
    void Begin(long long frame);
    bool IsThisFramesPass() const;

    long long passFrame = -1;  // the frame whose pass `drawn` holds
    std::vector<GuiControl> drawn;
    std::vector<std::string> queuedPresses;                       // for the next pass
    std::vector<std::string> presses;                             // for this pass
    std::map<std::string, std::string, std::less<>> queuedTyped;  // for the next pass
    std::map<std::string, std::string, std::less<>> typed;
    std::string nextControlName;
    int window = -1;
    int scrollView = -1;
};
