#pragma once
// A perspective view of the world. Headless it draws nothing: it answers where a point lands on the screen
// and which renderers it would draw (their object's position within its view, on a layer in its mask).

#include <cstdint>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/screen.h"

class World;

class Camera : public Behaviour {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  // bit per layer: the layers this camera draws

    // The first enabled camera on an active object tagged MainCamera in the current world; null when none.
    static Camera* Main();
    // The same answer found by walking `world`'s cameras, with nothing kept (the floor Main is measured by).
    static Camera* FindMain(const World& world);
    // Every enabled camera on an active object in the current world, or in `world`, in lookup order.
    static std::vector<Camera*> AllCameras();
    static std::vector<Camera*> AllCameras(const World& world);
    // The same list found by walking `world`'s cameras, with nothing kept (the floor the kept list is
    // measured by).
    static std::vector<Camera*> FindAll(const World& world);

    // Pixels from the screen's bottom-left corner; z is the distance in front of the camera along its view
    // (negative behind it, where x and y come out mirrored as a projection gives them).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world direction (unit length) from the camera's position through a screen point in pixels: the
    // inverse of WorldToScreenPoint, so every point along it lands on that screen point.
    Vector3 ScreenPointToDirection(Vector2 screen) const;
    // Whether a point on `layer` is drawn: in the mask, between the clip planes and inside the view.
    bool Sees(const Vector3& world, int layer) const;
    // Whether an enabled camera of `world` on an active object sees the point on `layer`, asked in lookup
    // order.
    static bool AnySees(const World& world, const Vector3& point, int layer);
    // Where the camera looks from: its transform's position, kept with its view.
    Vector3 Eye() const { return CurrentView().position; }

private:
    // Where the camera looks from, kept while no pose in its world changed and its field of view stayed:
    // a frame's many screen points (every name tag's, every renderer's check) share one.
    struct View {
        uint64_t poses = 0;  // the world's pose count it was taken at
        float fieldOfView = 0.0f;
        Vector3 position{0.0f};
        Quaternion inverseRotation = IdentityRotation();
        float tanHalfHeight = 0.0f;
    };
    const View& CurrentView() const;
    const View& TakeView(uint64_t poses) const;
    Vector3 Project(const Vector3& world, float width, float height) const;  // on a screen of that size
    bool Sees(const Vector3& world, int layer, Screen::Size size) const;
    mutable View taken;
    mutable bool hasTaken = false;
};
