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
    GuiPass* current = Current(call);
    if (current != nullptr) current->Begin();
    return current;
}

bool GuiPass::IsThisFramesPass() const {
    World* world = DeviceContext::CurrentWorld();
    return world != nullptr && world->Clock().frameCount == passFrame;
}

void GuiPass::Begin() {
    const long long frame = World::Current().Clock().frameCount;
    if (frame == passFrame) return;
    passFrame = frame;
    drawn.clear();
    presses = std::move(queuedPresses);
    queuedPresses.clear();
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

void GuiPass::Record(GuiControl control) {
    control.depth = depth;
    control.color = color;
    control.window = window;
    control.scrollView = scrollView;
    drawn.push_back(std::move(control));
}

bool GuiPass::TakePress(std::string_view label) {
    const auto found = std::find(presses.begin(), presses.end(), label);
    if (found != presses.end()) {
        presses.erase(found);
        return true;
    }
    return false;
}

std::optional<std::string> GuiPass::TakeTyped(std::string_view controlName) {
    const auto found = typed.find(controlName);
    if (controlName.empty() || found == typed.end()) return std::nullopt;
    std::string text = std::move(found->second);
    typed.erase(found);
    return text;
}

std::string GuiPass::TakeNextControlName() {
    std::string name = std::move(nextControlName);
    nextControlName.clear();
    return name;
}
