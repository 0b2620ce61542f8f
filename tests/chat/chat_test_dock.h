#pragma once
// A dock for the channel view's and the picker's tests: the window's own dock with a channel container and a
// message field, and, when asked, a panel on its object that opens and closes through its animator (so
// closing it leaves the dock's objects active).

#include <string>

#include "chat/chat_dock_ui.h"
#include "chat/chat_panel_ui.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

inline Parlay::ChatDockUI* MakeTestDock(const std::string& name, bool withPanel = true) {
    auto object = GameObject::Create(name);
    auto container = GameObject::Create(name + " channels");
    container->GetTransform().SetParent(&object->GetTransform());
    auto* dock = object->AddComponent<Parlay::ChatDockUI>();
    dock->ChannelsContainer = Ref<RectTransform>(container->AddComponent<RectTransform>());
    dock->MessageInputField = Ref<InputField>(object->AddComponent<InputField>());
    if (withPanel) {
        object->AddComponent<Animator>();
        object->AddComponent<Parlay::ChatPanelUI>()->UseAnimator = true;
    }
    return dock;
}

// Opens or closes the test dock's panel; nothing for a dock without one.
inline void SetPanelOpen(Parlay::ChatDockUI& dock, bool open) {
    if (auto* panel = dock.GetComponent<Parlay::ChatPanelUI>()) panel->SetIsOpened(open);
}
