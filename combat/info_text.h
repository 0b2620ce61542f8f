#pragma once
// The info toast: a text and a picture among its children, hidden until a pickup fills them and calls
// Show. Each Show shows both and hides them timeToStayOnUI seconds later; a second Show while the first is
// up does not extend it, since the first one's wait still ends on time and hides the labels.

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

class InfoText : public Behaviour {
public:
    static DeviceInstance<InfoText> Instance;  // the latest toast to start

    Ref<Text> textLabel;          // found among its children at start
    Ref<Image> imageLabel;        // found among its children at start
    float timeToStayOnUI = 2.0f;  // seconds

    void Start() override;
    void Show();

private:
    void SetShown(bool shown);
    Routine ShowFor();
};
