/*
 * Moves the pointer across two crates and compares the enter and exit notes that a raycaster on
 * the camera's object brings about. The fixture builds the camera and the crates and gives both
 * recorders one shared list, so the order of notes across objects can be checked. A hover test
 * places the pointer, runs frames, then reads the list. The last two tests leave the pointer alone
 * and check sorting layers and the music switch.
 */
#include "platform/ui/physics_raycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/ui/pointer_hover_handlers.h"
#include "platform/ui/ui_settings.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
class HoverRecorder : public Behaviour, public PointerEnterHandler, public PointerExitHandler {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // hover.
    std::vector<std::string>* notes = nullptr;
    void OnPointerEnter(const PointerEventData&) override {
        notes->push_back(GetGameObject().GetName() + ".enter");
    }
    void OnPointerExit(const PointerEventData&) override {
        notes->push_back(GetGameObject().GetName() + ".exit");
    }
};

// A camera at the origin looking along +z at two crates, one left of the screen's centre and one right.
class HoverTest : public UiTest {
protected:
    HoverTest() {
        auto eye = GameObject::Create("Camera");
        camera = eye->AddComponent<Camera>();
        raycaster = eye->AddComponent<PhysicsRaycaster>();
        Crate("Left", -2.0f);
        Crate("Right", 2.0f);
        Step();
    }
    void Crate(const std::string& name, float x) {
        auto crate = GameObject::Create(name);
        crate->GetTransform().localPosition = Vector3(x, 0.0f, 10.0f);
        crate->AddComponent<BoxCollider>(Vector3(1.0f));
        crate->AddComponent<HoverRecorder>()->notes = &notes;
    }
    // Projects at the crates' depth of 10, so a test can aim at a crate by its world x.
    Vector2 ScreenOf(float x) const {
        const Vector3 p = camera->WorldToScreenPoint(Vector3(x, 0.0f, 10.0f));
        return {p.x, p.y};
    }

    Camera* camera = nullptr;
    PhysicsRaycaster* raycaster = nullptr;
    std::vector<std::string> notes;
};
}  // namespace

TEST_F(HoverTest, EntersAndLeavesTheColliderUnderThePointerOnce) {
    Step(2);
    EXPECT_TRUE(notes.empty()) << "the pointer is nowhere until it is placed";
    events->PointerMove(ScreenOf(-2.0f));
    // Three frames over the same crate must add one note, not three.
    Step(3);
    EXPECT_EQ(notes, (std::vector<std::string>{"Left.enter"}));
    events->PointerMove(ScreenOf(2.0f));
    // One frame covers the direct move between crates, and the old crate's exit comes before the
    // new one's enter.
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"Left.enter", "Left.exit", "Right.enter"}));
    events->PointerMove(ScreenOf(0.0f));  // between the crates
    Step();
    EXPECT_EQ(notes.back(), "Right.exit");
    EXPECT_EQ(raycaster->Hovered(), nullptr);
}

TEST_F(HoverTest, SwitchingTheRaycasterOffLeavesWhatItHovered) {
    events->PointerMove(ScreenOf(2.0f));
    Step();
    // No frame runs after this, so the exit has to come from the disabling itself.
    raycaster->SetEnabled(false);
    EXPECT_EQ(notes, (std::vector<std::string>{"Right.enter", "Right.exit"}));
}

TEST_F(HoverTest, SortingLayersMoveEveryCanvasOrRendererUnderTheObject) {
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    child->AddComponent<Canvas>();
    // An inactive child still has to be found and counted.
    child->SetActive(false);
    auto* renderer = root->AddComponent<Renderer>();
    EXPECT_EQ(UiSettings::UpdateCanvasesSortingLayer(*root, "UI"), 1);
    EXPECT_EQ(child->GetComponent<Canvas>()->sortingLayerName, "UI");
    EXPECT_EQ(renderer->sortingLayerName, "Default");
    // An empty layer name changes nothing, so the count is 0 and the renderer keeps its layer.
    EXPECT_EQ(UiSettings::UpdateRenderersSortingLayer(*root, ""), 0);
    EXPECT_EQ(renderer->sortingLayerName, "Default");
    EXPECT_EQ(UiSettings::UpdateRenderersSortingLayer(*root, "Front"), 1);
    EXPECT_EQ(renderer->sortingLayerName, "Front");
}

TEST_F(HoverTest, TheMusicSwitchIsOnUntilSwitchedAndKeptPerDevice) {
    EXPECT_TRUE(UiSettings::MusicOn());
    UiSettings::SetMusicOn(false);
    EXPECT_FALSE(UiSettings::MusicOn());
    Device other(MakeSettings());
    DeviceScope inner(other);
    EXPECT_TRUE(UiSettings::MusicOn());
}
