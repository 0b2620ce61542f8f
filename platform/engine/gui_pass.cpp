/*
 * Keeps one GUI pass per device: drawn controls go into a list, while a driver's presses and typed
 * text wait in queues for the next pass. Drawing begins a pass once the world's frame count has
 * moved on, and Begin then takes over the queues and resets the drawing state. Record and the Take
 * methods work on the pass as Begin left it, so Drawing has to come first in a frame.
 */
#include "platform/engine/gui_pass.h"

#include <algorithm>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace {
DeviceLocal<GuiPass> pass;
}  // namespace

GuiPass* GuiPass::Current(const char* call) {
    return World::Active(call) != nullptr ? &pass.Get() : nullptr;
}

GuiPass* GuiPass::Drawing(const char* call) {
    // The world is read directly, as every GUI call comes here; outside any device Current logs the call
    // and gives null.
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return Current(call);
    GuiPass& current = pass.Get();
    const long long frame = world->Clock().frameCount;
    if (frame != current.passFrame) current.Begin(frame);
    return &current;
}

// Only the next Begin clears the list, so in a frame without GUI calls it still holds older
// controls; readers check here first.
bool GuiPass::IsThisFramesPass() const {
    World* world = DeviceContext::CurrentWorld();
    return world != nullptr && world->Clock().frameCount == passFrame;
}

void GuiPass::Begin(long long frame) {
    passFrame = frame;
    drawn.clear();
    presses = std::move(queuedPresses);
    queuedPresses.clear();
    // Merged, not replaced: text for a field this pass does not draw stays for a later one, and
    // newer text for the same name wins.
    for (auto& [name, text] : queuedTyped) typed.insert_or_assign(name, std::move(text));
    queuedTyped.clear();
    nextControlName.clear();
    window = -1;
    scrollView = -1;
    depth = 0;
    color = Color{};
}

std::vector<GuiControl> GuiPass::Drawn() const {
    return IsThisFramesPass() ? drawn : std::vector<GuiControl>{};
}

// The pointer refers into the pass's list, so recording another control or beginning a pass can
// invalidate it.
const GuiControl* GuiPass::Find(std::string_view text, GuiControlKind kind) const {
    if (!IsThisFramesPass()) return nullptr;
    const auto found = std::find_if(drawn.begin(), drawn.end(),
                                    [&](const GuiControl& c) { return c.kind == kind && c.text == text; });
    return found == drawn.end() ? nullptr : &*found;
}

void GuiPass::Press(std::string_view label) {
    if (Find(label, GuiControlKind::Button) == nullptr) {
        Debug::LogWarning("GUI: no button labelled '" + std::string(label) +
                          "' was drawn in the last pass; the press waits for a pass that draws one.");
    }
    queuedPresses.emplace_back(label);
}

void GuiPass::Type(std::string_view controlName, std::string_view text) {
    queuedTyped.insert_or_assign(std::string(controlName), std::string(text));
}

GuiControl& GuiPass::Record(GuiControlKind kind, const Rect& rect, std::string_view text,
                            const GUIStyle& style) {
    // Built in place at the end of the list, whose storage the clear at the pass's start kept: nothing is
    // moved or copied into it afterwards.
    GuiControl& control = drawn.emplace_back();
    control.kind = kind;
    control.rect = rect;
    control.text = text;
    control.style = style;
    control.depth = depth;
    control.color = color;
    if (!nextControlName.empty()) {
        control.controlName = std::move(nextControlName);
        // A moved-from string has no guaranteed content; clearing it keeps the name from reaching
        // a second control.
        nextControlName.clear();
    }
    control.window = window;
    control.scrollView = scrollView;
    return control;
}

bool GuiPass::TakePress(std::string_view label) {
    const auto found = std::find(presses.begin(), presses.end(), label);
    if (found != presses.end()) {
        // Erases one entry only: with a label queued twice, the first two calls for it return true
        // and the third false.
        presses.erase(found);
        return true;
    }
    return false;
}

std::optional<std::string> GuiPass::TakeTyped(std::string_view controlName) {
    const auto found = typed.find(controlName);
    // An empty control name never takes typed text, even if some was queued under it.
    if (controlName.empty() || found == typed.end()) return std::nullopt;
    std::string text = std::move(found->second);
    typed.erase(found);
    return text;
}
