/*
 * Keeps a root overlay canvas matched to the screen and finds the canvas an object belongs to.
 * Awake and Update both run the same fit, which leaves nested, camera and world canvases as they
 * are.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

void Canvas::Awake() {
    FitToScreen();
}

void Canvas::Update() {
    // The screen may change size (a test picks the phone it stands for); the overlay follows it.
    FitToScreen();
}

Camera* Canvas::EventCamera() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera.Get();
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    // The search starts at the parent, because from this object it could find this very canvas. A
    // disabled canvas above does not count, so this one is then a root.
    return parent == nullptr || Of(parent->GetGameObject()) == nullptr;
}

RectTransform& Canvas::GetRectTransform() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr ? *rect : *GetGameObject().AddComponent<RectTransform>();
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (Canvas* canvas : t->GetGameObject().GetComponents<Canvas>()) {
            if (canvas->IsEnabled()) return canvas;
        }
    }
    return nullptr;
}

void Canvas::FitToScreen() {
    RectTransform& rect = GetRectTransform();
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Each setter runs only on a difference, so an unchanged screen causes no rectangle writes.
    if (rect.AnchorMin() != Vector2(0.0f) || rect.AnchorMax() != Vector2(0.0f))
        rect.SetAnchors({0, 0}, {0, 0});
    if (rect.Pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
    if (rect.SizeDelta() != screen) rect.SetSizeDelta(screen);
    Transform& t = GetTransform();
    // On a 1080 by 1920 screen the centre lands at (540, 960, 0).
    t.SetPosition(Vector3(screen * 0.5f, 0.0f));
    t.SetRotation(IdentityRotation());
    t.localScale = Vector3(1.0f);
}
