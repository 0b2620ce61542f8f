#include "match/play_button.h"

#include "match/canvas_visibility.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

namespace {
void ShowGroupOf(const Ref<GameObject>& canvas) {
    if (!canvas) return;
    if (auto* group = canvas->GetComponent<CanvasGroup>()) PlayButton::Show(*group);
}
}  // namespace

void PlayButton::OnPlayPressed() {
    if (connectingCanvas) connectingCanvas->SetActive(true);
    if (createJoinCanvas) createJoinCanvas->SetActive(true);
    ShowGroupOf(connectingCanvas);
}

void PlayButton::OnCreateJoinPressed() {
    if (connectingCanvas) connectingCanvas->SetActive(true);
    if (createJoinCanvas) createJoinCanvas->SetActive(true);
    ShowGroupOf(connectingCanvas);
    ShowGroupOf(createJoinCanvas);
}

void PlayButton::Show(CanvasGroup& group) {
    CanvasVisibility::SetGroup(group, true);
}

void PlayButton::Hide(CanvasGroup& group) {
    CanvasVisibility::SetGroup(group, false);
}
