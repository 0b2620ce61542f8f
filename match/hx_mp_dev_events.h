#pragma once
// The multiplayer kit's global events of its development screens, by the names the kit speaks.

#include <string>

#include "platform/core/device_event.h"

namespace hx_MPDevEvents {

// on: enables or disables the crash pop-up
inline const DeviceEvent<bool> ENABLE_ERROR_DIALOG{"EnableErrorDialog"};
// text, broadcast: a line for the demo chat, sent to the room when broadcast is set
inline const DeviceEvent<std::string, bool> CHAT_MESSAGE{"ChatMessage"};
// empties the demo chat's log
inline const DeviceEvent<> CLEAR_CHAT{"ClearChat"};
// deactivates the demo start menu
inline const DeviceEvent<> DISABLE_MULTIPLAYER_GUI{"DisableMultiplayerGUI"};

}  // namespace hx_MPDevEvents
