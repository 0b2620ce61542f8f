#pragma once
// The scoreboard button's event: raised with true when the HUD's statistics button is pressed and false when
// it is released; the deathmatch scoreboard shows itself while it is held. It is declared here, beside its
// listener, so the HUD a layer above can raise it. It always holds an empty handler, so raising it never
// finds it empty.

#include "platform/core/device_context.h"
#include "platform/core/event.h"

struct ShowStatisticsEvent {
    static Event<bool>& OnShowStatistics();
};
