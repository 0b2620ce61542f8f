#pragma once
// A component that takes pointer clicks: a press and release over the same handler, with no drag between.
// The event system delivers the click to the nearest object, from the one under the pointer up through its
// parents, that has an active and enabled handler (see ExecuteEvents).
//   class Panel : public Behaviour, public PointerClickHandler {
//       void OnPointerClick(const PointerEventData& click) override { /* click.position */ }
//   };

#include "platform/ui/pointer_event_data.h"

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& click) = 0;
};
