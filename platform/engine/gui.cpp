/*
 * Records immediate-mode controls into the GUI pass being drawn and hands back what the user did
 * with them. Each control asks GuiPass::Drawing for the pass under its own call name, and without
 * one falls back to a plain answer: no press, the text as given, the clamped scroll value. Colour,
 * depth and focus are kept on the pass, so they are shared by the controls drawn in it. The
 * clipboard belongs to the world's App instead and needs a world, not a pass.
 */
#include "platform/engine/gui.h"

#include <algorithm>

#include "platform/engine/gui_pass.h"
#include "platform/engine/world.h"

// An estimate from character counts, not from glyphs: half the font size per char of the longest
// line, 1.2 times the size per line. "abc" over "de" at size 20 gives 30 by 48. Empty text is 0
// wide but still one line high.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
    const float size = static_cast<float>(fontSize > 0 ? fontSize : SKIN_FONT_SIZE);
    size_t longest = 0;
    size_t lines = 1;
    size_t current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Updated at every char, so a last line without a newline counts too.
        longest = std::max(longest, ++current);
    }
    return {0.5f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (GuiPass* pass = GuiPass::Drawing("GUI.Label")) pass->Record(GuiControlKind::Label, rect, text, style);
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style, const Color& tint) {
    // Overrides the colour of this one recorded control and leaves the pass's own colour alone.
    if (GuiPass* pass = GuiPass::Drawing("GUI.Label"))
        pass->Record(GuiControlKind::Label, rect, text, style).color = tint;
}

bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    GuiPass* pass = GuiPass::Drawing("GUI.Button");
    if (pass == nullptr) return false;
    pass->Record(GuiControlKind::Button, rect, text, style);
    // The press is asked for by the button's text; its rect plays no part in the question.
    return pass->TakePress(text);
}

Rect GUI::Window(int id, const Rect& rect, const std::function<void(int)>& body, std::string_view title) {
    GuiPass* pass = GuiPass::Drawing("GUI.Window");
    if (pass == nullptr) return rect;
    pass->Record(GuiControlKind::Window, rect, title, GUIStyle{});
    // The body runs between entering and leaving, so the controls it records fall inside this
    // window. An empty body leaves an empty window.
    pass->EnterWindow(id);
    if (body) body(id);
    pass->LeaveWindow();
    return rect;
}

std::string GUI::TextField(const Rect& rect, std::string_view text, int maxLength, const GUIStyle& style) {
    GuiPass* pass = GuiPass::Drawing("GUI.TextField");
    if (pass == nullptr) return std::string(text);
    GuiControl& control = pass->Record(GuiControlKind::TextField, rect, text, style);
    // Typed text replaces the caller's before the limit is applied, and the recorded control keeps
    // the final text too. With a limit of 4, "abcdef" comes back as "abcd"; a negative limit means
    // none, and 0 empties the field.
    if (std::optional<std::string> typed = pass->TakeTyped(control.controlName)) control.text = *typed;
    if (maxLength >= 0 && control.text.size() > static_cast<size_t>(maxLength))
        control.text.resize(maxLength);
    return control.text;
}

void GUI::DrawTexture(const Rect& rect, const Texture2D& texture) {
    if (GuiPass* pass = GuiPass::Drawing("GUI.DrawTexture"))
        pass->Record(GuiControlKind::Texture, rect, texture.name, GUIStyle{});
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    // The content's far edge stops at the view's far edge, as far as the content reaches past it.
    const Vector2 reach{std::max(0.0f, viewRect.width - position.width),
                        std::max(0.0f, viewRect.height - position.height)};
    // A view 100 high over content 250 high reaches 150, so a position of 200 becomes 150 and -5
    // becomes 0. Content smaller than the view has a reach of 0 and stays at the start.
    const Vector2 kept{std::clamp(scrollPosition.x, 0.0f, reach.x),
                       std::clamp(scrollPosition.y, 0.0f, reach.y)};
    GuiPass* pass = GuiPass::Drawing("GUI.BeginScrollView");
    if (pass == nullptr) return kept;
    pass->Record(GuiControlKind::ScrollView, position, "", GUIStyle{}).scroll = kept;
    pass->EnterScrollView();
    return kept;
}

void GUI::EndScrollView() {
    if (GuiPass* pass = GuiPass::Drawing("GUI.EndScrollView")) pass->LeaveScrollView();
}

float GUI::VerticalScrollbar(const Rect& position, float value, float size, float top, float bottom) {
    // The handle takes up `size`, so the value stops at `bottom - size`: from 0 to 100 with size
    // 20, 95 becomes 80. The min and max keep the bounds in the order std::clamp requires when
    // `top` is the larger end.
    const float kept = std::clamp(value, std::min(top, bottom - size), std::max(top, bottom - size));
    if (GuiPass* pass = GuiPass::Drawing("GUI.VerticalScrollbar")) {
        // Here `scroll` holds the value and the handle size, not a horizontal and vertical
        // position.
        pass->Record(GuiControlKind::Scrollbar, position, "", GUIStyle{}).scroll = {kept, size};
    }
    return kept;
}

void GUI::SetNextControlName(std::string_view name) {
    if (GuiPass* pass = GuiPass::Drawing("GUI.SetNextControlName")) pass->SetNextControlName(name);
}

void GUI::FocusControl(std::string_view name) {
    // The name is stored as given, without checking that a control carries it.
    if (GuiPass* pass = GuiPass::Drawing("GUI.FocusControl")) pass->focused = std::string(name);
}

std::string GUI::GetNameOfFocusedControl() {
    GuiPass* pass = GuiPass::Drawing("GUI.GetNameOfFocusedControl");
    return pass != nullptr ? pass->focused : std::string();
}

void GUI::SetDepth(int depth) {
    if (GuiPass* pass = GuiPass::Drawing("GUI.depth")) pass->depth = depth;
}

int GUI::GetDepth() {
    GuiPass* pass = GuiPass::Drawing("GUI.depth");
    return pass != nullptr ? pass->depth : 0;
}

void GUI::SetColor(const Color& color) {
    if (GuiPass* pass = GuiPass::Drawing("GUI.color")) pass->color = color;
}

Color GUI::GetColor() {
    GuiPass* pass = GuiPass::Drawing("GUI.color");
    return pass != nullptr ? pass->color : Color{};
}

std::string GUIUtility::SystemCopyBuffer() {
    World* world = World::Active("GUIUtility.systemCopyBuffer");
    return world != nullptr ? world->App().clipboard : std::string();
}

void GUIUtility::SetSystemCopyBuffer(std::string text) {
    if (World* world = World::Active("GUIUtility.systemCopyBuffer")) world->App().clipboard = std::move(text);
}
