#pragma once
// The optic zoom's limits on the main camera, beside the framework camera: SetZoomOptics takes the field of
// view range of an optic and hands the field of view to (or back from) the optic zoom. Only this entry
// exists so far; the zoom button and the per-frame field of view that use the limits come with the zoom.

#include "platform/engine/behaviour.h"

class CameraControlledZoom : public Behaviour {
public:
    struct OpticRange {
        int optic;
        float narrowest;  // degrees: maxZoom
        float widest;     // degrees: minZoom
    };
    static constexpr OpticRange OPTICS[] = {
        {1, 20.0f, 50.0f}, {2, 15.0f, 40.0f}, {3, 8.0f, 40.0f}, {4, 1.0f, 40.0f}};
    static constexpr OpticRange OTHER_OPTIC{0, 20.0f, 50.0f};  // any optic number the table lacks

    float maxZoom = 1.0f;    // the narrowest field of view reachable, degrees
    float minZoom = 100.0f;  // the widest
    bool isCameraZoomed = false;

    static const OpticRange& RangeOf(int optic);
    // Sets the limits from the optic and whether the optic zoom owns the field of view, here and on the
    // framework camera of this object.
    void SetZoomOptics(bool isZoomed, int optics);
};
