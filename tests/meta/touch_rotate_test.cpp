// The preview models turned by dragging over their colliders, by the drag's "Mouse X", about the axis of
// their rotation type, and their step back toward where they started.

#include "meta/touch_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "meta/touch_rotate_weapon.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/world.h"
#include "tests/shell/current_device.h"

namespace {

class TouchRotateTest : public ::testing::Test {
protected:
    TouchRotateTest() { Stage(); }
    // A camera and the pointer on the current device.
    void Stage() {
        auto eye = GameObject::Create("Main Camera");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        camera = eye->AddComponent<Camera>();
        pointer = GameObject::Create("Pointer")->AddComponent<MousePointer>();
    }
    template <typename T>
    T* MakeModel() {
        auto model = GameObject::Create("Model");
        model->GetTransform().localPosition = Vector3(0.0f, 0.0f, 4.0f);
        model->AddComponent<BoxCollider>(Vector3(1.0f));
        T* rotate = model->AddComponent<T>();
        device->Step();
        return rotate;
    }
    // Presses on the model, then moves the pointer `pixels` to the right in the next frame and lets go.
    void Drag(const Behaviour& model, float pixels) {
        const Vector3 at = camera->WorldToScreenPoint(model.GetTransform().Position());
        const Vector2 start(at.x, at.y);
        pointer->PointerDown(start);
        device->Step();
        pointer->PointerMove(start + Vector2(pixels, 0.0f));
        pointer->PointerUp(start + Vector2(pixels, 0.0f));
        device->Step();
    }
    static float TurnDegrees(const Quaternion& q) { return glm::degrees(2.0f * std::acos(std::fabs(q.w))); }

    CurrentDevice device{"preview"};
    Camera* camera = nullptr;
    MousePointer* pointer = nullptr;
};

}  // namespace

TEST_F(TouchRotateTest, ADragOfOneUnitOfMouseXTurnsTheModelAboutPointEightSevenDegrees) {
    TouchRotate* rotate = MakeModel<TouchRotate>();
    Drag(*rotate, 10.0f);  // 10 pixels: "Mouse X" = 1 in that frame
    const Quaternion turned = rotate->GetTransform().localRotation.Value();
    EXPECT_NEAR(TurnDegrees(turned), 50.0f * 0.017453292f, 1e-3f);
    EXPECT_NEAR(TurnDegrees(turned), 0.8727f, 1e-3f);
    // About the local up axis, to the left for a drag to the right.
    EXPECT_LT(turned.y, 0.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

TEST_F(TouchRotateTest, AWeaponTurnsAboutTheAxisOfItsRotationType) {
    struct Case {
        WeaponRotationType type;
        Vector3 axis;
    };
    for (const Case& c : {Case{WeaponRotationType::X_ROTATED_WEAPON, {1, 0, 0}},
                          Case{WeaponRotationType::Y_ROTATED_WEAPON, {0, 1, 0}},
                          Case{WeaponRotationType::Z_ROTATED_WEAPON, {0, 0, 1}},
                          Case{static_cast<WeaponRotationType>(7), {0, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        device.Reset();
        Stage();
        TouchRotateWeapon* rotate = MakeModel<TouchRotateWeapon>();
        rotate->weaponRotationType = c.type;
        rotate->rotationSpeed = 100.0f;
        Drag(*rotate, 20.0f);
        const Quaternion turned = rotate->GetTransform().localRotation.Value();
        const Vector3 part(turned.x, turned.y, turned.z);
        const float expected = c.axis == Vector3(0.0f) ? 0.0f : 2.0f * 100.0f * 0.017453292f;
        EXPECT_NEAR(TurnDegrees(turned), expected, 1e-3f);
        if (expected > 0.0f) {
            EXPECT_NEAR(glm::dot(glm::normalize(part), c.axis), -1.0f, 1e-4f);
        }
    }
}

TEST_F(TouchRotateTest, ARotationNotAllowedStaysAndReturnToStartStepsBack) {
    TouchRotate* rotate = MakeModel<TouchRotate>();
    rotate->SetRotationAllowed(false);
    Drag(*rotate, 30.0f);
    EXPECT_EQ(rotate->GetTransform().localRotation.Value(), IdentityRotation());

    rotate->SetRotationAllowed(true);
    Drag(*rotate, 30.0f);
    EXPECT_GT(TurnDegrees(rotate->GetTransform().localRotation.Value()), 2.0f);
    rotate->ReturnToStart();  // a physics step of 0.02 s: the parameter reaches 1
    EXPECT_NEAR(TurnDegrees(rotate->GetTransform().localRotation.Value()), 0.0f, 1e-3f);
}
