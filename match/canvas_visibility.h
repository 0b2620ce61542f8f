#pragma once
// Showing and hiding a whole room canvas: its object and its canvas group together.

class GameObject;

namespace CanvasVisibility {
// Activates the object; its canvas group (if any) becomes opaque, touchable and interactable.
void Show(GameObject& canvas);
// Deactivates the object; its canvas group becomes transparent, untouchable and not interactable.
void Hide(GameObject& canvas);
}  // namespace CanvasVisibility
