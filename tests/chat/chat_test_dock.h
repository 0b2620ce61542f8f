#pragma once
// A dock for the channel view's tests: a channel container, a panel that is open, closed or missing, and a
// message field.

#include "chat/chat_channel_dock.h"
#include "chat/chat_channel_view.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/widgets.h"

class PanelDock : public Behaviour, public Parlay::ChatChannelDock {
public:
    Ref<GameObject> container;  // made on Awake, under the dock
    bool hasPanel = true;
    bool panelOpen = false;
    Ref<InputField> messageField;

    void Awake() override {
        container = GameObject::Create("Channels");
        container->GetTransform().SetParent(&GetTransform());
        messageField = GetGameObject().AddComponent<InputField>();
    }
    void Dock(Parlay::ChatChannelView& view, bool) override {
        if (auto* component = dynamic_cast<Component*>(&view))
            component->GetTransform().SetParent(&container->GetTransform());
    }
    void Activate(Parlay::ChatChannelView&) override {}
    bool HoldsViewsIn(const Transform& parent) const override {
        return container && &container->GetTransform() == &parent;
    }
    bool PanelClosed() const override { return hasPanel && !panelOpen; }
    InputField* MessageField() const override { return messageField.Get(); }
};
