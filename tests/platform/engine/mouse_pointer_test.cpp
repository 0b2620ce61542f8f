// The pointer over colliders: a press takes the collider under it, the drag reaches that collider's handlers
// every frame until the release, and the mouse axes read the frame's movement. Also the application's pause
// and resume.

#include "platform/engine/mouse_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/application_pause.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"

namespace {

// Notes each pointer callback with the "Mouse X" of its frame.
class DragRecorder : public Behaviour, public MouseDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* sink) : out(sink) {}
    void OnMouseDown() override { out->push_back("down"); }
    void OnMouseDrag() override {
        // to_string gives six decimals and the cut keeps four characters, so 1.000000 becomes
        // "1.00" but 49.000000 becomes "49.0"; the expected strings in the tests follow that.
        out->push_back("drag " + std::to_string(MousePointer::GetAxis(MousePointer::AXIS_X)).substr(0, 4));
    }
    void OnMouseUp() override { out->push_back("up"); }

private:
    std::vector<std::string>* out;
};

class MousePointerTest : public EngineTest {
protected:
    MousePointerTest() {
        auto eye = GameObject::Create("Camera");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        camera = eye->AddComponent<Camera>();
        pointer = GameObject::Create("Pointer")->AddComponent<MousePointer>();
        box = GameObject::Create("Model");
        box->GetTransform().localPosition = Vector3(0.0f, 0.0f, 5.0f);
        box->AddComponent<BoxCollider>(Vector3(1.0f));
        box->AddComponent<DragRecorder>(&calls);
        device.Step();
    }
    // The model's centre as the camera projects it, with the depth dropped. Tests place the
    // pointer relative to this spot, so they need no fixed screen coordinates.
    Vector2 OnModel() const {
        const Vector3 at = camera->WorldToScreenPoint(box->GetTransform().Position());
        return {at.x, at.y};
    }

    std::vector<std::string> calls;
    Camera* camera = nullptr;
    MousePointer* pointer = nullptr;
    Ref<GameObject> box;
};

}  // namespace

TEST_F(MousePointerTest, APressOnTheColliderDragsItEveryFrameUntilTheRelease) {
    const Vector2 start = OnModel();
    pointer->PointerDown(start);
    device.Step();
    // The axis reads a tenth of the movement: 10 gives "drag 1.00", and the later jump from 10 to
    // 500 is 490 and gives "drag 49.0".
    pointer->PointerMove(start + Vector2(10.0f, 0.0f));
    device.Step();
    device.Step();  // held without moving: still a drag, with no movement
    pointer->PointerMove(start + Vector2(500.0f, 0.0f));  // off the model: the press keeps its collider
    // Moved and released within one frame: the next step still reports that frame's drag first and
    // then the release, and the step after it adds nothing.
    pointer->PointerUp(start + Vector2(500.0f, 0.0f));
    device.Step();
    device.Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down", "drag 0.00", "drag 1.00", "drag 0.00", "drag 49.0", "up"}));
    EXPECT_FALSE(pointer->IsPressed());
    EXPECT_EQ(MousePointer::GetAxis(MousePointer::AXIS_X), 0.0f);
    EXPECT_EQ(MousePointer::GetAxis("Horizontal"), 0.0f);
}

TEST_F(MousePointerTest, APressThatMissesOrAnInactiveModelOrADisabledHandlerHearsNothing) {
    pointer->PointerDown(OnModel() + Vector2(300.0f, 0.0f));
    device.Step();
    // Releasing over the model brings no "up", because the press took no collider.
    pointer->PointerUp(OnModel());
    device.Step();
    EXPECT_TRUE(calls.empty()) << "a press beside the model";

    box->GetComponent<DragRecorder>()->SetEnabled(false);
    pointer->PointerDown(OnModel());
    device.Step();
    EXPECT_TRUE(calls.empty()) << "a disabled handler";
    // The press belongs to the collider, so it is held even though the handler on the same object
    // is disabled and hears nothing.
    EXPECT_EQ(pointer->PressedCollider(), box->GetComponent<Collider>());

    // The press from above is still held here; with the handler enabled again, it is the inactive
    // object alone that keeps the drag away.
    box->GetComponent<DragRecorder>()->SetEnabled(true);
    box->SetActive(false);
    device.Step();
    EXPECT_TRUE(calls.empty()) << "the model went inactive under the press";
}

TEST_F(MousePointerTest, AModelDestroyedUnderThePressEndsTheDrag) {
    pointer->PointerDown(OnModel());
    device.Step();
    // The pointer is still down. The recorder gets no "up" either, and the Ref itself turns false
    // once the object is gone.
    world().Destroy(box.Get());
    device.Step();
    device.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "drag 0.00"})) << "nothing after the destruction";
    EXPECT_FALSE(box);
}

TEST(ApplicationPauseTest, ListenersHearEachChangeOnceAndOnlyOnTheirDevice) {
    Device phone(DeviceSettings{});
    Device other(DeviceSettings{});
    std::vector<bool> heard;
    // Declared outside the scopes so that the registration lasts until the final change. It comes
    // after `heard`, which its callback captures by reference, and so is destroyed first.
    Subscription listening;
    {
        DeviceScope scope(phone);
        listening =
            ApplicationPause::OnApplicationPause.Register([&](bool paused) { heard.push_back(paused); });
        ApplicationPause::Set(true);
        // Setting the state it already has is no change, so `heard` gets a single true.
        ApplicationPause::Set(true);
        EXPECT_TRUE(ApplicationPause::IsPaused());
    }
    {
        DeviceScope scope(other);
        EXPECT_FALSE(ApplicationPause::IsPaused());
        ApplicationPause::Set(true);
    }
    DeviceScope scope(phone);
    ApplicationPause::Set(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
