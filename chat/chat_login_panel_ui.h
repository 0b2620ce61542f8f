#pragma once
// The login panel: open exactly while the chat cannot chat, and its animator told the login's result (a
// float of exactly 0 or 1) and whether a login is under way. It is a panel whose per-frame step is this
// and only this: none of the panel's own clamping or resize-handle work runs on it.

#include <string>

#include "chat/chat_panel_ui.h"

namespace Parlay {

class ChatLoginPanelUI : public ChatPanelUI {
public:
    std::string LoginResultParameterName = "LoginResult";              // empty: not set
    std::string IsLoginProcessingParameterName = "IsLoginProcessing";  // empty: not set

    void Update() override { Drive(*this); }

    // One frame's step on `panel`: what Update does with itself.
    void Drive(ChatPanelUI& panel) const;
};

}  // namespace Parlay
