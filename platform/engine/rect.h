#pragma once
// An axis-aligned rectangle: (x, y) is its corner of least coordinates, width and height run along +x and +y.

#include "platform/core/math_types.h"

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const Rect&) const = default;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    // Edges included, so a point on the border of two rectangles lies in both.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};
