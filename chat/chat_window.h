#pragma once
// The room chat's window as the scenes place it: the Chat and its controller with the automatic login on
// one object, and under a canvas the chat panel (opened and closed through its animator, hidden a while
// after the start) holding the main dock with its toolbar of tabs, channel container, title, unread badge,
// message field and emoticon picker, beside the login panel and the online indicator. The templates the
// controller and the docks copy (a channel with its view and line, a tab, a floating dock) are added to a
// registry under the names below.

#include <string>
#include <vector>

#include "chat/chat_channel_message_ui.h"

class TemplateRegistry;
class Transform;

namespace Parlay {

class ChatUI;

class ChatWindow {
public:
    static constexpr const char* CHANNEL_TEMPLATE = "ChatChannel";
    static constexpr const char* LINE_TEMPLATE = "ChatChannelMessage";
    static constexpr const char* TAB_TEMPLATE = "ChatDockToolbarButton";
    static constexpr const char* FLOATING_DOCK_TEMPLATE = "ChatFloatingDock";
    // The game's application id at the chat service; an identifier, not a secret.
    static constexpr const char* APP_ID = "5e1c7a52-3f0b-4c8e-9d61-2b7f4a90c3d8";

    // The emoticons every line knows, in priority order.
    static std::vector<ChatChannelMessageUI::Emoticon> DefaultEmoticons();

    // Adds the window's templates; false when one of the names is taken already.
    static bool AddTemplates(TemplateRegistry& templates);
    // Builds the window under `canvas` and the chat objects at the root of the current world, for the chat
    // application `appId`; the templates must be in the world's registry. Returns the controller.
    static ChatUI* Build(Transform& canvas, const std::string& appId);
};

}  // namespace Parlay
