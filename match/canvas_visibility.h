#pragma once
// Showing and hiding a whole room canvas: its object and its canvas group together.

class CanvasGroup;
class GameObject;

namespace CanvasVisibility {
// Activates the object; its canvas group (if any) becomes opaque, touchable and interactable.
void Show(GameObject& canvas);
// Deactivates the object; its canvas group becomes transparent, untouchable and not interactable.
void Hide(GameObject& canvas);
// The group alone becomes opaque, touchable and interactable (or the opposite); its object stays as it is.
void SetGroup(CanvasGroup& group, bool shown);
}  // namespace CanvasVisibility
