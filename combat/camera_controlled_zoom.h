#pragma once
// The optic zoom on the main camera, beside the framework camera: SetZoomOptics takes the field of view
// range of an optic and hands the field of view to (or back from) the optic zoom. While it owns the field
// of view, holding the rig button "ZoomIn" draws it towards the narrow limit and "ZoomOut" towards the wide
// one (ZoomIn wins when both are held); otherwise it stays where it was.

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

    static constexpr const char* ZOOM_IN = "ZoomIn";
    static constexpr const char* ZOOM_OUT = "ZoomOut";

    static const OpticRange& RangeOf(int optic);
    // Sets the limits from the optic and whether the optic zoom owns the field of view, here and on the
    // framework camera of this object.
    void SetZoomOptics(bool isZoomed, int optics);

    void Update() override;
};
