// The name tag over a remote player: it fades in at 4 per second with its outline alongside and out at 3 per
// second with the outline going first, draws its shadow, outline and text in that order, is not drawn at all
// behind the camera or without a camera or renderer to probe, and fades out behind a wall or too far away.

#include "match/hx_name_tag.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/renderer.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_layer.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

constexpr Color TEAM_RED{1.0f, 0.0f, 0.0f, 1.0f};

// A camera at the origin looking along +z, and a puppet 10 m ahead with its body renderer and its tag.
class NameTagTest : public EngineTest {
protected:
    NameTagTest() {
        Screen::SetResolution(1920, 1080);
        eye = GameObject::Create("Eye");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        camera = eye->AddComponent<Camera>();
        puppet = GameObject::Create("Puppet");
        puppet->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        body = world().CreateObject("Body", &puppet->GetTransform());
        body->GetTransform().localPosition = Vector3(0.0f, 1.0f, 0.0f);
        renderer = body->AddComponent<Renderer>();
        auto tagObject = world().CreateObject("Tag", &puppet->GetTransform());
        tagObject->GetTransform().localPosition = Vector3(0.0f, 2.0f, 0.0f);
        tag = tagObject->AddComponent<hx_NameTag>();
        tag->Color = TEAM_RED;
    }

    // The labels of this frame's pass.
    std::vector<GuiControl> Labels() { return GuiPass::Current("test")->Drawn(); }

    // Steps until the tag is fully faded in (as far as its thousandths go).
    void FadeIn() {
        for (int frame = 0; frame < 240; ++frame) device.Step();
        ASSERT_GT(tag->Alpha, 0.95f);
    }

    Ref<GameObject> eye;
    Ref<Camera> camera;
    Ref<GameObject> puppet;
    Ref<GameObject> body;
    Ref<Renderer> renderer;
    Ref<hx_NameTag> tag;
    Ref<GameObject> other;  // a second camera, when a case needs one
};

TEST_F(NameTagTest, FadesInAtFourPerSecondWithItsOutlineAndOutAtThreeWithTheOutlineGoingFirst) {
    float last = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        device.Step();
        SCOPED_TRACE("fading in, frame " + std::to_string(frame));
        const float dt = Time::deltaTime();
        // Lerp toward 1 by dt x 4, cut to the thousandth.
        EXPECT_NEAR(tag->Alpha, last + (1.0f - last) * dt * 4.0f, 0.0011f);
        EXPECT_GE(tag->Alpha, last);
        EXPECT_FLOAT_EQ(tag->OutlineAlpha, tag->Alpha);
        last = tag->Alpha;
    }
    EXPECT_GT(last, 0.95f);

    tag->Visible = false;
    bool outlineGoneFirst = false;
    int frames = 0;
    while (tag->Alpha > 0.0f && frames < 600) {
        device.Step();
        ++frames;
        SCOPED_TRACE("fading out, frame " + std::to_string(frames));
        const float dt = Time::deltaTime();
        if (tag->Alpha > 0.0f) {
            EXPECT_NEAR(tag->Alpha, last - last * dt * 3.0f, 0.0011f);
        }
        EXPECT_LT(tag->OutlineAlpha, tag->Alpha + 1e-6f);
        if (tag->OutlineAlpha == 0.0f && tag->Alpha > 0.3f) outlineGoneFirst = true;
        // While it shows, the pass draws it; the shadow's alpha is half the outline's.
        const std::vector<GuiControl> labels = Labels();
        if (tag->Alpha > 0.0f) {
            ASSERT_EQ(labels.size(), 3u);  // two shadow copies, then the text
            EXPECT_FLOAT_EQ(labels[0].color.a, tag->OutlineAlpha * 0.5f);
            EXPECT_FLOAT_EQ(labels[2].color.a, tag->Alpha);
        } else {
            EXPECT_TRUE(labels.empty());
        }
        last = tag->Alpha;
    }
    EXPECT_TRUE(outlineGoneFirst);
    // It reaches nothing rather than stalling a hundredth short.
    EXPECT_EQ(tag->Alpha, 0.0f);
    EXPECT_LT(frames, 200);
}

TEST_F(NameTagTest, DrawsTheShadowThenTheOutlineThenTheTextAtTheAnchorsScreenPoint) {
    tag->Outline = true;
    tag->Text = "Vera";
    FadeIn();
    const std::vector<GuiControl> labels = Labels();
    ASSERT_EQ(labels.size(), 11u);
    const GuiControl& text = labels.back();
    EXPECT_EQ(text.text, "Vera");
    EXPECT_EQ(text.color, (Color{TEAM_RED.r, TEAM_RED.g, TEAM_RED.b, tag->Alpha}));
    // The anchor is 0.3 above the tag, straight ahead: the middle of the screen across, the text standing on
    // the anchor's height with its font size.
    const Vector3 screen = camera->WorldToScreenPoint(tag->GetTransform().Position() + Vector3(0, 0.3f, 0));
    const Vector2 size = GUIStyle{14, TextAlign::Center, false, Color{}}.CalcSize("Vera");
    EXPECT_NEAR(text.rect.x, 960.0f - size.x * 0.5f, 1e-3f);
    EXPECT_NEAR(text.rect.y, 1080.0f - screen.y - 14.0f, 1e-3f);
    EXPECT_FLOAT_EQ(text.rect.width, size.x);
    EXPECT_EQ(text.style.fontSize, 14);
    // With an outline the shadow sits two pixels down and right, then one; the outline goes round clockwise
    // from the left. Both in the outline's colour.
    const Vector2 offsets[] = {{2, 2},  {1, 2}, {-1, 0}, {-1, -1}, {0, -1},
                               {1, -1}, {1, 0}, {1, 1},  {0, 1},   {-1, 1}};
    for (size_t k = 0; k < std::size(offsets); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(labels[k].text, "Vera");
        EXPECT_NEAR(labels[k].rect.x, text.rect.x + offsets[k].x, 1e-3f);
        EXPECT_NEAR(labels[k].rect.y, text.rect.y + offsets[k].y, 1e-3f);
        EXPECT_EQ(labels[k].color.r, 0.0f);
        EXPECT_FLOAT_EQ(labels[k].color.a, k < 2 ? tag->OutlineAlpha * 0.5f : tag->OutlineAlpha);
    }
}

// Sets the GUI colour for what draws after it in the pass.
class Painter : public Behaviour {
public:
    static constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
    void OnGUI() override { GUI::SetColor(GREEN); }
};

TEST_F(NameTagTest, LeavesTheGuiColourWhiteOnceDrawnAndAsItWasWhenNot) {
    // A tag made after something that colours the pass, so that it draws after it.
    GameObject::Create("Painter")->AddComponent<Painter>();
    world().DestroyImmediate(&tag->GetGameObject());
    Ref<GameObject> tagObject = world().CreateObject("Tag", &puppet->GetTransform());
    tagObject->GetTransform().localPosition = Vector3(0.0f, 2.0f, 0.0f);
    tag = tagObject->AddComponent<hx_NameTag>();
    FadeIn();
    EXPECT_EQ(GuiPass::Current("test")->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    puppet->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    device.Step();
    ASSERT_TRUE(Labels().empty());
    EXPECT_EQ(GuiPass::Current("test")->color, Painter::GREEN);
}

TEST_F(NameTagTest, IsNotDrawnBehindTheCameraOrWithoutACameraOrARendererToProbe) {
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"behind the camera, while another camera sees its body",
         [this] {
             puppet->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
             other = GameObject::Create("MapCamera");
             other->GetTransform().SetPosition(Vector3(0.0f, 1.0f, -20.0f));
             other->AddComponent<Camera>();
         }},
        {"without a main camera", [this] { eye->SetTag("Untagged"); }},
        {"with its renderer switched off", [this] { renderer->enabled = false; }},
        {"without a renderer", [this] { world().DestroyImmediate(body.Get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        for (int frame = 0; frame < 30; ++frame) {
            device.Step();
            ASSERT_TRUE(Labels().empty()) << "frame " << frame;
        }
        EXPECT_EQ(tag->Alpha, 0.0f);
        EXPECT_EQ(tag->TargetAlpha, 0.0f);
        // Put back for the next case.
        if (other) world().DestroyImmediate(other.Get());
        puppet->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        if (!body) {
            body = world().CreateObject("Body", &puppet->GetTransform());
            renderer = body->AddComponent<Renderer>();
        }
        renderer->enabled = true;
    }
}

TEST_F(NameTagTest, FadesOutBehindAWallOrBeyondItsViewDistanceButNotBehindWhatCannotBlockIt) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Ref<GameObject>>&)> place;
        bool fades;
    };
    const auto wall = [](int layer) {
        return [layer](std::vector<Ref<GameObject>>& made) {
            auto object = GameObject::Create("Wall");
            object->SetLayer(layer);
            object->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 5.0f));
            object->AddComponent<BoxCollider>(Vector3(4.0f, 4.0f, 0.5f));
            made.push_back(object);
        };
    };
    const Case cases[] = {
        {"a wall", wall(0), true},
        {"a wall on the water layer", wall(hx_Layer::WATER), false},
        {"a wall on the remote players' layer", wall(hx_Layer::REMOTE_PLAYER), false},
        {"a wall, seen through obstacles",
         [&](std::vector<Ref<GameObject>>& made) {
             wall(0)(made);
             tag->VisibleThroughObstacles = true;
         },
         false},
        {"its own body's collider",
         [this](std::vector<Ref<GameObject>>&) {
             body->AddComponent<BoxCollider>(Vector3(1.0f, 6.0f, 1.0f));
         },
         false},
        {"a trigger zone",
         [&](std::vector<Ref<GameObject>>& made) {
             wall(0)(made);
             made.back()->GetComponent<BoxCollider>()->SetTrigger(true);
         },
         false},
        {"a view distance of 5", [this](std::vector<Ref<GameObject>>&) { tag->MaxViewDistance = 5; }, true},
        {"no view distance limit", [this](std::vector<Ref<GameObject>>&) { tag->MaxViewDistance = 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadeIn();
        const float before = tag->Alpha;
        std::vector<Ref<GameObject>> made;
        c.place(made);
        device.Step();
        EXPECT_EQ(tag->TargetAlpha, c.fades ? 0.0f : 1.0f);
        if (c.fades) {
            EXPECT_NEAR(tag->Alpha, before - before * Time::deltaTime() * 3.0f, 0.0011f);
            EXPECT_FALSE(Labels().empty());  // faded, not dropped
        } else {
            EXPECT_GE(tag->Alpha, before);
        }
        for (const Ref<GameObject>& object : made) world().DestroyImmediate(object.Get());
        if (BoxCollider* own = body->GetComponent<BoxCollider>()) world().Destroy(own);
        tag->VisibleThroughObstacles = false;
        tag->MaxViewDistance = 1000.0f;
    }
}

}  // namespace
