#pragma once
// The common base of the chat window's behaviours: its rectangle, its parent's, its panel, canvas group and
// canvas, each looked up on first use and again once gone (the parent's again whenever the parent
// changes), and the pointer in the window's coordinates.
//
// The pointer is the event system's: the one a driver moves and the window's drags are delivered by, so a
// position read in a drag handler is the drag's own. The window's drags measure from the point where the
// pointer went down, so what is grabbed stays under the pointer, the drag threshold included.

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class Canvas;
class CanvasGroup;
class RectTransform;
class Slider;
class Transform;

namespace Parlay {

class ChatPanelUI;

class ChatBehaviourUI : public Behaviour {
public:
    // Added to the object when it has none.
    RectTransform* rectTransform();
    // Null without a parent or when the parent has none.
    RectTransform* parentRectTransform();
    ChatPanelUI* chatPanelUI();
    CanvasGroup* canvasGroup();
    // The nearest canvas among the object and its parents; null when none.
    Canvas* canvas();

    // The pointer in `parent`'s own coordinates (the canvas's when null), seen through the canvas's camera
    // when the canvas is not a screen overlay. (0, 0) without an event system or canvas.
    Vector2 GetUIMousePosition(RectTransform* parent = nullptr);
    // A screen point (a drag's press point, say) in `parent`'s coordinates, as GetUIMousePosition.
    Vector2 ToUIPosition(Vector2 screen, RectTransform* parent = nullptr);

    void SetCanvasGroupAlpha(float alpha);
    // Bound to a slider: its value over its maximum.
    void SetCanvasGroupAlpha(const Slider* slider);

private:
    Ref<RectTransform> rectTransformCache;
    Ref<RectTransform> parentRectTransformCache;
    const Transform* cachedParent = nullptr;  // the parent the parent's rectangle was looked up for
    Ref<ChatPanelUI> chatPanelUICache;
    Ref<CanvasGroup> canvasGroupCache;
    Ref<Canvas> canvasCache;
};

}  // namespace Parlay
