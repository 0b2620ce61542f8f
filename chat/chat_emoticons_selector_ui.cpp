/*
 * Builds the picker's buttons from data that sits two templates deep: the ChatUI's channel
 * template holds the line template, and that one holds the emoticon table. Spawn clears the picker
 * and makes one button for each entry; a click then appends the entry's tag to the message field
 * of whichever dock is set at that moment. If either template cannot be reached, a warning is
 * logged and the picker is left without buttons.
 */
#include "chat/chat_emoticons_selector_ui.h"

#include <vector>

#include "chat/chat.h"
#include "chat/chat_channel_message_ui.h"
#include "chat/chat_channel_ui.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace Parlay {
namespace {
// The emoticon table of the lines that channel views make, read from the templates without waking a copy.
std::vector<ChatChannelMessageUI::Emoticon> EmoticonTable() {
    std::vector<ChatChannelMessageUI::Emoticon> table;
    const ChatUI* chat = ChatUI::Instance();
    if (!chat) {
        Debug::LogWarning("ChatEmoticonsSelectorUI: there is no ChatUI; the picker stays empty.");
        return table;
    }
    ObjectTemplate lineTemplate;
    chat->ChatChannelTemplate.Inspect([&](const GameObject& root) {
        if (const auto* view = root.GetComponentInChildren<ChatChannelUI>(true))
            lineTemplate = view->MessageTemplate;
    });
    if (!lineTemplate) {
        Debug::LogWarning(
            "ChatEmoticonsSelectorUI: the channel template has no line template; the picker stays empty.");
        return table;
    }
    lineTemplate.Inspect([&](const GameObject& root) {
        if (const auto* line = root.GetComponentInChildren<ChatChannelMessageUI>(true))
            table = line->Emoticons;
    });
    return table;
}
}  // namespace

void ChatEmoticonsSelectorUI::Spawn() {
    World& world = GetGameObject().OwnerWorld();
    Transform& self = GetTransform();
    // The old buttons' subscriptions are let go before the buttons themselves are destroyed, so
    // calling Spawn again neither doubles the buttons nor keeps handles to lost ones.
    clicks.clear();
    while (self.ChildCount() > 0) world.DestroyImmediate(&self.GetChild(0)->GetGameObject());
    for (const ChatChannelMessageUI::Emoticon& emoticon : EmoticonTable()) {
        Ref<GameObject> object = world.CreateObject(emoticon.Tag, &self);
        object->AddComponent<Image>()->sprite = emoticon.Sprite;
        auto* button = object->AddComponent<Button>();
        // The dock is looked up at click time: it may change or go while the picker lives.
        Subscription click = button->onClick.Add(this, [this, tag = emoticon.Tag] {
            const Chat* chat = Chat::Instance();
            if (!chat || !chat->CanChat()) return;
            const ChatDockUI* dock = Dock.Get();
            InputField* field = dock ? dock->MessageInputField.Get() : nullptr;
            if (!field) {
                Debug::LogWarning("ChatEmoticonsSelectorUI: the dock has no message field for \"" + tag +
                                  "\".");
                return;
            }
            // The tag joins the end of the text with no space added: "hi" and the tag ":)" give
            // "hi:)". What the player has already typed is kept.
            field->SetText(field->GetText() + tag);
        });
        clicks.push_back(std::move(click));
    }
}

}  // namespace Parlay
