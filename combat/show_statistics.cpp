/*
 * Sends true on the press and false on the release, and nothing in the frames between.
 */
#include "combat/show_statistics.h"

#include "match/show_statistics_event.h"
#include "platform/engine/game_object.h"

void ShowStatistics::Start() {
    // A button assigned beforehand is kept; otherwise the one on this object is used.
    if (!button) button = GetComponent<TouchButton>();
}

void ShowStatistics::Update() {
    if (!button) return;
    if (button->JustPressed()) {
        ShowStatisticsEvent::OnShowStatistics.Send(true);
    } else if (button->JustReleased()) {
        ShowStatisticsEvent::OnShowStatistics.Send(false);
    }
}
