/*
 * Keeps the event per device; `event` must precede `empty`, whose initializer subscribes to it.
 */
#include "match/show_statistics_event.h"

namespace {

struct Holder {
    Event<bool> event;
    Subscription empty = event.Add([](bool) {});
};

DeviceLocal<Holder> holder;

}  // namespace

Event<bool>& ShowStatisticsEvent::OnShowStatistics() {
    return holder->event;
}
