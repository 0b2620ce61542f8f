#pragma once
// Screen points on UI rectangles. A point is seen along the camera's ray through it or, with no camera (a
// screen-overlay canvas), along the line through (x, y) parallel to +z; it lands where that line meets the
// rectangle's plane.
//   Vector2 local;
//   if (RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, pointer, canvas->EventCamera(),
//   local))

#include "platform/core/math_types.h"

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // False (and `world` unchanged) when the line misses the plane: parallel to it, or behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    // The point in the rectangle's own space (relative to its pivot), as GetRect() is.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
};
