#pragma once
// The login panel: open exactly while the chat cannot chat, and its animator told the login's result (a
// float of exactly 0 or 1) and whether a login is under way. It drives the panel on its own object and
// runs none of the panel's own per-frame steps (clamping, resize handles).

#include <string>

#include "platform/engine/behaviour.h"

namespace Parlay {

class ChatPanelControl;

class ChatLoginPanelUI : public Behaviour {
public:
    std::string LoginResultParameterName = "LoginResult";              // empty: not set
    std::string IsLoginProcessingParameterName = "IsLoginProcessing";  // empty: not set

    void Update() override;

    // One frame's step on `panel`: what Update does with the panel of its object.
    void Drive(ChatPanelControl& panel) const;
};

}  // namespace Parlay
