#pragma once
// A dock made by dropping a tab on empty space: it lives in its own panel, kept inside its parent's
// rectangle, and goes away once its last channel has left it.

#include "chat/chat_dock_ui.h"

namespace Parlay {

class ChatFloatingDockUI : public ChatDockUI {
public:
    void Update() override;
    void Close();
};

}  // namespace Parlay
