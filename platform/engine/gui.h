#pragma once
// The immediate-mode GUI that behaviours call from OnGUI. Nothing is drawn: each call is recorded in the
// device's pass of this frame (see GuiPass), and a button returns true in the pass after a driver pressed
// its label; a text field returns what a driver typed into it. Calls outside any device draw nothing.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math_types.h"
#include "platform/engine/rect.h"

// A texture as the GUI draws it: nothing is rendered, so it is its size and the colour it is filled with.
struct Texture2D {
    std::string name;
    int width = 1;
    int height = 1;
    Color fill{0.0f, 0.0f, 0.0f, 1.0f};
};

enum class TextAlign { Left, Center, Right, Count };
constexpr const char* TEXT_ALIGN_NAMES[] = {"Left", "Center", "Right"};
static_assert(std::size(TEXT_ALIGN_NAMES) == static_cast<size_t>(TextAlign::Count));

// Text is measured with fixed metrics, since nothing is rendered: each character is half the font size
// wide and each line 1.2 font sizes high, so layouts that measure text stay deterministic.
struct GUIStyle {
    static constexpr int SKIN_FONT_SIZE = 12;
    int fontSize = 0;  // 0: the skin's size
    TextAlign alignment = TextAlign::Left;
    bool wordWrap = false;
    Color textColor;

    // Width of the longest line and height of all lines, unwrapped.
    Vector2 CalcSize(std::string_view text) const;
};

class GUI {
public:
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = {});
    // The same label tinted with `tint` instead of the GUI colour, which stays as it is.
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style, const Color& tint);
    static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style = {});
    // Records the window, then its body's controls as inside it; gives back where the window now is.
    static Rect Window(int id, const Rect& rect, const std::function<void(int)>& body,
                       std::string_view title);
    // The field's text: what a driver typed into the field of this control name (once: from then on the
    // field shows the text it is given), cut to `maxLength` (negative: no limit), else `text` as given.
    static std::string TextField(const Rect& rect, std::string_view text, int maxLength = -1,
                                 const GUIStyle& style = {});
    // Records the texture stretched over the rectangle, tinted with the GUI colour.
    static void DrawTexture(const Rect& rect, const Texture2D& texture);

    // A scroll view: the controls up to EndScrollView lie in `viewRect`'s content coordinates, seen
    // through `position`. Gives back the scroll position, kept within the content (top-left at 0, 0).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    static void EndScrollView();
    // A vertical scrollbar whose thumb covers `size` of the range from `top` to `bottom`; gives back the
    // value, kept within the range the thumb can reach.
    static float VerticalScrollbar(const Rect& position, float value, float size, float top, float bottom);

    // Names the next control, for focus and for a driver's typing.
    static void SetNextControlName(std::string_view name);
    static void FocusControl(std::string_view name);
    static std::string GetNameOfFocusedControl();

    // The depth and tint the following controls of this pass are recorded with.
    static void SetDepth(int depth);
    static int GetDepth();
    static void SetColor(const Color& color);
    static Color GetColor();
};

// The device's system clipboard, shared by every text the device shows: what was last copied (empty until
// something is). Outside any device it reads empty and takes nothing.
class GUIUtility {
public:
    static std::string SystemCopyBuffer();
    static void SetSystemCopyBuffer(std::string text);
};
