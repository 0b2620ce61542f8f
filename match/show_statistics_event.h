#pragma once
// The scoreboard button's event: raised with true when the HUD's statistics button is pressed and false when
// it is released; the deathmatch scoreboard shows itself while it is held. It is declared here, beside its
// listener, so the HUD a layer above can raise it.

#include "platform/core/device_event.h"

struct ShowStatisticsEvent {
    static inline const DeviceEvent<bool> OnShowStatistics{"OnShowStatistics"};
};
