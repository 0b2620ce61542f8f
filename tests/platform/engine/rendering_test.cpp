#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/screen.h"
#include "tests/platform/core/near_vector.h"
#include "tests/platform/engine/engine_fixture.h"

class RenderingTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, and the EngineTest base is constructed before
    // this body runs, so a mask, tag or resolution changed in one test starts afresh in the next.
    RenderingTest() {
        Screen::SetResolution(1000, 500);
        eye = GameObject::Create("eye");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        camera = eye->AddComponent<Camera>();
    }
    Ref<GameObject> eye;
    Camera* camera = nullptr;
};

TEST_F(RenderingTest, WorldPointsLandOnTheScreenInPixelsWithTheirDepth) {
    // tan(30°) * 10 is about 5.77, which fits a 60° vertical field of view. The 2:1 screen doubles
    // the half width to about 11.55.
    const float edge = std::tan(glm::radians(30.0f)) * 10.0f;  // half the view's height at 10 units
    struct Case {
        const char* what;
        Vector3 position, eulerAngles, point, screen;
    };
    // Pixels start at the bottom left and z carries the signed depth. Behind the camera the divide
    // by a negative depth flips x: edge / (2 * edge) is 0.5, becomes -0.5, and lands at 250 rather
    // than 750. At depth 0 there is nothing to divide by, and the expected answer is the screen's
    // centre.
    for (const Case& c : {
             Case{"ahead", Vector3(0), Vector3(0), Vector3(0, 0, 10), Vector3(500, 250, 10)},
             Case{"top edge", Vector3(0), Vector3(0), Vector3(0, edge, 10), Vector3(500, 500, 10)},
             Case{"right edge (2:1 screen)", Vector3(0), Vector3(0), Vector3(2 * edge, 0, 10),
                  Vector3(1000, 250, 10)},
             Case{"bottom-left corner", Vector3(0), Vector3(0), Vector3(-2 * edge, -edge, 10),
                  Vector3(0, 0, 10)},
             Case{"behind, mirrored", Vector3(0), Vector3(0), Vector3(edge, 0, -10), Vector3(250, 250, -10)},
             Case{"turned and moved", Vector3(5, 0, 0), Vector3(0, 90, 0), Vector3(15, 0, 0),
                  Vector3(500, 250, 10)},
             Case{"in the camera's plane", Vector3(0), Vector3(0), Vector3(3, 0, 0), Vector3(500, 250, 0)},
         }) {
        SCOPED_TRACE(c.what);
        eye->GetTransform().SetPosition(c.position);
        eye->GetTransform().SetRotation(Euler(c.eulerAngles));
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.point), c.screen, 1e-2f));
    }
}

// A camera's screen points follow every change of where it looks from, however it came about: its own
// moves, its parent's, a new parent, and its field of view.
TEST_F(RenderingTest, ScreenPointsAndTheEyeFollowTheCameraAndItsParents) {
    Ref<GameObject> rig = GameObject::Create("rig");
    eye->GetTransform().SetParent(&rig->GetTransform(), false);
    eye->GetTransform().localPosition = Vector3(0, 0, -1);
    Ref<GameObject> other = GameObject::Create("other");
    const Vector3 point(1, 2, 10);
    const Vector3 first = camera->WorldToScreenPoint(point);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the camera turned", [&] { eye->GetTransform().localRotation = Euler(Vector3(0, 10, 0)); }},
        {"its parent moved", [&] { rig->GetTransform().localPosition = Vector3(0, 1, 0); }},
        {"its parent grew", [&] { rig->GetTransform().localScale = Vector3(2); }},
        {"a new parent", [&] { eye->GetTransform().SetParent(&other->GetTransform(), false); }},
        {"the new parent moved", [&] { other->GetTransform().localPosition = Vector3(-1, 0, 0); }},
        {"a narrower view", [&] { camera->fieldOfView = 40.0f; }},
    };
    Vector3 before = first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(camera->Eye(), eye->GetTransform().Position()) << "the eye follows too";
        Ref<GameObject> fresh = GameObject::Create("fresh");
        fresh->GetTransform().SetPosition(eye->GetTransform().Position());
        fresh->GetTransform().SetRotation(eye->GetTransform().Rotation());
        Camera* same = fresh->AddComponent<Camera>();
        same->fieldOfView = camera->fieldOfView;
        const Vector3 now = camera->WorldToScreenPoint(point);
        EXPECT_TRUE(Near(now, same->WorldToScreenPoint(point), 1e-3f));
        EXPECT_FALSE(Near(now, before, 1e-3f)) << "the point moved on the screen";
        before = now;
        World::Current().DestroyImmediate(fresh.Get());
    }
}

TEST_F(RenderingTest, ACameraSeesPointsInsideItsViewOnTheLayersOfItsMask) {
    camera->cullingMask = ~(1 << 5);
    camera->farClipPlane = 100.0f;
    struct Case {
        const char* what;
        Vector3 point;
        int layer;
        bool seen;
    };
    for (const Case& c :
         {Case{"ahead", Vector3(0, 0, 10), 0, true}, Case{"a masked-out layer", Vector3(0, 0, 10), 5, false},
          Case{"near the right edge of the wide screen", Vector3(10, 0, 10), 0, true},
          Case{"past the right edge", Vector3(12, 0, 10), 0, false},
          Case{"near the top edge", Vector3(0, 5.5f, 10), 0, true},
          Case{"past the top edge", Vector3(0, 6, 10), 0, false},
          Case{"nearer than the near plane", Vector3(0, 0, 0.1f), 0, false},
          Case{"past the far plane", Vector3(0, 0, 101), 0, false},
          Case{"behind", Vector3(0, 0, -10), 0, false}, Case{"off to the side", Vector3(30, 0, 10), 0, false},
          Case{"below", Vector3(0, -30, 10), 0, false}, Case{"above", Vector3(0, 30, 10), 0, false},
          Case{"a layer out of range", Vector3(0, 0, 10), 40, false},
          Case{"a negative layer", Vector3(0, 0, 10), -1, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(camera->Sees(c.point, c.layer), c.seen);
    }
}

TEST_F(RenderingTest, TheMainCameraIsTheFirstEnabledOneTaggedAsMain) {
    Ref<GameObject> other = GameObject::Create("other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    camera->SetEnabled(false);
    // The untagged camera is still enabled here, so a null result shows that there is no fallback
    // to it.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{untagged});
    camera->SetEnabled(true);
    // Deactivating the object hides its camera from the lookup even though the component itself is
    // enabled again.
    eye->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The main camera and the list follow each camera as it is enabled, disabled, re-tagged, deactivated and
// destroyed, in the order the cameras' objects were made (not the order they were enabled in).
TEST_F(RenderingTest, TheCamerasFollowEnablingRetaggingAndDestructionInTheirObjectsOrder) {
    Ref<GameObject> spare = GameObject::Create("spare");
    spare->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* second = spare->AddComponent<Camera>();
    Ref<GameObject> plain = GameObject::Create("plain");
    Camera* third = plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camera, second, third}));

    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second) << "the next one tagged as main";
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{second, third}));
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camera) << "enabled again, the first object's camera comes first again";
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camera, second, third}));

    eye->SetTag("Untagged");
    plain->SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), second) << "re-tagged";
    spare->SetActive(false);
    EXPECT_EQ(Camera::Main(), third);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camera, third})) << "an inactive object's is out";
    spare->SetActive(true);
    Ref<GameObject> shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    spare->GetTransform().SetParent(&shelf->GetTransform());
    EXPECT_EQ(Camera::Main(), third) << "moved under an inactive object";
    spare->GetTransform().SetParent(nullptr);
    EXPECT_EQ(Camera::Main(), second);
    eye->SetTag(Camera::MAIN_CAMERA_TAG);

    world().Destroy(eye.Get());
    EXPECT_EQ(Camera::Main(), second) << "one being destroyed is out at once";
    world().Destroy(second);
    EXPECT_EQ(Camera::Main(), third);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{third});
    device.Step();
    Camera* added = spare->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), added) << "a camera added later to an older object comes before newer objects'";
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{added, third}));
}

TEST_F(RenderingTest, ARendererIsVisibleWhenAnEnabledCameraWouldDrawIt) {
    Ref<GameObject> crate = GameObject::Create("crate");
    crate->GetTransform().SetPosition(Vector3(0, 0, 10));
    auto* renderer = crate->AddComponent<Renderer>();
    EXPECT_TRUE(renderer->IsVisible());
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    for (const Case& c : {
             Case{"renderer disabled", [&] { renderer->enabled = false; }, [&] { renderer->enabled = true; }},
             Case{"object inactive", [&] { crate->SetActive(false); }, [&] { crate->SetActive(true); }},
             Case{"camera disabled", [&] { camera->SetEnabled(false); }, [&] { camera->SetEnabled(true); }},
             Case{"camera's object inactive", [&] { eye->SetActive(false); }, [&] { eye->SetActive(true); }},
             Case{"layer culled",
                  [&] {
                      camera->cullingMask = ~(1 << 3);
                      crate->SetLayer(3);
                  },
                  [&] { camera->cullingMask = -1; }},
             Case{"out of view", [&] { crate->GetTransform().SetPosition(Vector3(0, 0, -10)); },
                  [&] { crate->GetTransform().SetPosition(Vector3(0, 0, 10)); }},
         }) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(renderer->IsVisible());
        c.undo();
        EXPECT_TRUE(renderer->IsVisible());
    }
    // Any camera will do, main or not.
    eye->SetTag("Untagged");
    EXPECT_TRUE(renderer->IsVisible());
    // With the first looking away, a camera added later that looks at it sees it from the moment it is
    // there until it is switched off.
    eye->GetTransform().SetRotation(Euler(Vector3(0, 180, 0)));
    EXPECT_FALSE(renderer->IsVisible());
    Ref<GameObject> across = GameObject::Create("across");
    across->GetTransform().SetPosition(Vector3(0, 0, 20));
    across->GetTransform().SetRotation(Euler(Vector3(0, 180, 0)));
    Camera* second = across->AddComponent<Camera>();
    EXPECT_TRUE(renderer->IsVisible());
    second->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(RenderingTest, MaterialsKeepTheirColourAndNamedFloats) {
    Material* paint = world().Assets().Create<Material>("paint");
    paint->color = Color{1, 0, 0, 0.5f};
    paint->SetFloat("_Glow", 2.5f);
    Ref<GameObject> crate = GameObject::Create("crate");
    auto* renderer = crate->AddComponent<Renderer>();
    renderer->SetMaterial(Ref<Material>(paint));
    EXPECT_EQ(renderer->GetMaterial()->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_Glow"), 2.5f);
    EXPECT_TRUE(paint->HasProperty("_Glow"));
    EXPECT_FALSE(paint->HasProperty("_Other"));
    EXPECT_EQ(paint->GetFloat("_Other"), 0.0f);
}

TEST_F(RenderingTest, TheScreenSizeIsPerDeviceAndRefusesNonsense) {
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(Screen::Height(), 500);
    // One bad dimension rejects the whole call: the valid 720 is dropped too, and the height stays
    // 500.
    Screen::SetResolution(0, 720);
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_TRUE(device.Log().Contains(
        "Screen.SetResolution: 0 x 720 is not a screen size; the size stays 1000 x 500."));
    Device second(MakeSettings());
    // Screen's static calls answer for the second device from here on. Declared after the device,
    // the scope is destroyed before it.
    DeviceScope inSecond(second);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
}

TEST(CameraOutsideADevice, TheMainCameraAndTheListLogAndAnswerEmpty) {
    ASSERT_FALSE(DeviceContext::HasCurrent());
    LogBook& log = DeviceContext::Current().Log();
    const int before = log.Count("outside any device");
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    EXPECT_EQ(log.Count("Camera.main was called outside any device"), 1);
    EXPECT_EQ(log.Count("outside any device"), before + 2);
}
