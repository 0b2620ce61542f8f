/*
 * Switches an object's active state and its canvas group's alpha, raycast blocking and
 * interactability together, so a canvas is wholly on or wholly off; an object without a group only
 * changes its active state.
 */
#include "match/canvas_visibility.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

namespace {
void Set(GameObject& canvas, bool shown) {
    canvas.SetActive(shown);
    if (auto* group = canvas.GetComponent<CanvasGroup>()) CanvasVisibility::SetGroup(*group, shown);
}
}  // namespace

void CanvasVisibility::SetGroup(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.blocksRaycasts = shown;
    group.interactable = shown;
}

void CanvasVisibility::Show(GameObject& canvas) {
    Set(canvas, true);
}
void CanvasVisibility::Hide(GameObject& canvas) {
    Set(canvas, false);
}
