/*
 * Runs the plain dock's Update first, which drops views that have moved away, so the dock destroys
 * itself in the same frame it is found empty.
 */
#include "chat/chat_floating_dock_ui.h"

#include "chat/chat_panel_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace Parlay {

void ChatFloatingDockUI::Update() {
    ChatDockUI::Update();
    if (ChatPanelUI* panel = chatPanelUI()) panel->RectConstrain = Ref<RectTransform>(parentRectTransform());
    if (Channels.empty()) Close();
}

void ChatFloatingDockUI::Close() {
    GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}

}  // namespace Parlay
