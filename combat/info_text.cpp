/*
 * Start claims the instance slot and hides the labels; each Show then runs its own timed
 * coroutine.
 */
#include "combat/info_text.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"

DeviceInstance<InfoText> InfoText::Instance;

void InfoText::Start() {
    Instance.Take(this);
    textLabel = GetComponentInChildren<Text>(true);
    imageLabel = GetComponentInChildren<Image>(true);
    if (!textLabel || !imageLabel)
        Debug::LogWarning("InfoText: a text and an image are expected among its children.");
    SetShown(false);
}

void InfoText::Show() {
    // Nothing cancels an earlier wait: with 2 seconds, calls at 0 s and 1.5 s hide the labels at 2
    // s and at 3.5 s.
    StartCoroutine(ShowFor());
}

void InfoText::SetShown(bool shown) {
    if (textLabel) textLabel->SetEnabled(shown);
    if (imageLabel) imageLabel->SetEnabled(shown);
}

Routine InfoText::ShowFor() {
    SetShown(true);
    co_await Wait(timeToStayOnUI);
    SetShown(false);
}
