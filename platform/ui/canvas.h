#pragma once
// The root of a UI tree: how its rectangles map to the screen and in which order canvases lie on it.
// A screen-overlay canvas at the root keeps its rectangle on the whole screen with world x and y in screen
// pixels (pivot in the middle, at the screen's centre), so on it a screen point is its own world point. A
// camera or world canvas keeps the rectangle its editor values give it and is seen through `worldCamera`.

#include <iterator>
#include <string>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace, Count };
constexpr const char* RENDER_MODE_NAMES[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
static_assert(std::size(RENDER_MODE_NAMES) == static_cast<size_t>(RenderMode::Count));

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;                   // for the camera and world modes
    int sortingOrder = 0;                      // a higher order lies on top
    std::string sortingLayerName = "Default";  // the sorting layer it is drawn in

    void Awake() override;
    void Update() override;

    // The camera a screen point is seen through: none for an overlay (the point is the world point).
    Camera* EventCamera() const;
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform();

    // The nearest enabled canvas among the object and its parents; null when none.
    static Canvas* Of(const GameObject& object);

private:
    void FitToScreen();
};
