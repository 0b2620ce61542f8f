/*
 * Runs small decorative components on a simulated device and checks what they leave behind:
 * rotations, light intensities, material colours and textures, and the object's own existence. A
 * test builds its props in the engine's world, usually advances the fixture's device by frames or
 * seconds, and compares the result with a value worked out in the test itself. Components and
 * tests read the same engine clock, so a test that follows a curve takes the time after the step.
 * The rocking lamp and the highlight are called directly, with no frame run.
 */
#include "shell/cosmetic_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/device/device.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "tests/shell/shell_fixture.h"

namespace {
// The decoration needs only a device: the bare fixture, without its game manager.
class CosmeticsTest : public BareGameManagerTest {
protected:
    template <typename T>
    T& Make() {
        // Each call creates its own object, so two props never turn the same transform. The
        // reference is good only while that object lives.
        return *GameObject::Create("Prop")->AddComponent<T>();
    }
};

// The angle between two rotations, in degrees.
float Apart(const Quaternion& a, const Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the doubling: 50 degrees apart gives cos 25 = 0.906 and back to 50. A quaternion and its
    // negative are the same rotation, so the sign is dropped, and the cap at 1 keeps a rounding
    // excess from turning acos into NaN.
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(a, b)))));
}
}  // namespace

TEST_F(CosmeticsTest, SpinnersTurnAboutTheirAxesAtTheirRates) {
    struct Case {
        const char* name;
        Behaviour* spinner;
        // In world space, with the direction in its sign: 30 degrees about {0, -1, 0} is -30 about
        // +y.
        Vector3 axis;
        float degreesAfterOneSecond;
    };
    // Each on an object tilted 90 degrees about x, so a turn about its own axis differs from the world's.
    auto tilted = [](Behaviour& b) -> Behaviour* {
        b.GetTransform().localRotation = Euler(Vector3(90, 0, 0));
        return &b;
    };
    auto& fan = Make<AirConFan>();
    fan.speed = 30.0f;
    const Case cases[] = {
        {"BulletRotation", tilted(Make<BulletRotation>()), {0, 0, 1}, 50.0f},
        {"RotateConnectionSprite", tilted(Make<RotateConnectionSprite>()), {0, -1, 0}, 10.0f},
        {"RotatingObject2", tilted(Make<RotatingObject2>()), {0, 1, 0}, 10.0f},
        {"AirConFan", tilted(fan), {0, -1, 0}, 30.0f},
        {"rotate", tilted(Make<rotate>()), {1, 0, 0}, 0.2f * 60.0f},  // 60 frames
    };
    // All five turn through the same second. Four rates are per second, while rotate moves 0.2
    // degrees a frame and so depends on the frame count for its 12.
    device.RunFor(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // World axes: the expected turn applied on top of the start.
        const Quaternion expected =
            glm::angleAxis(glm::radians(c.degreesAfterOneSecond), c.axis) * Euler(Vector3(90, 0, 0));
        // At 60 frames a second the fastest spinner moves 50 / 60 = 0.83 degrees a frame, so one
        // frame too many or too few already fails for it.
        EXPECT_LT(Apart(c.spinner->GetTransform().Rotation(), expected), 0.5f);
    }
}

TEST_F(CosmeticsTest, AMenuPropResumesNormalTimeWhenTheLastSceneStoppedIt) {
    Time::SetTimeScale(0.0f);
    Make<RotatingObject2>();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the second kind leaves time alone";
    // No frame runs before the check, so the scale must be back at 1 by the time the component has
    // been added.
    Make<RotatingObject>();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CosmeticsTest, DialsStepHalfADegreeAFrameWhateverTheTimeScale) {
    auto& down = Make<RotatingCircle>();
    auto& up = Make<RotatingCircle2>();
    Time::SetTimeScale(0.0f);
    // Ten frames of 0.5 make 5. A step multiplied by scaled time would leave both dials at 0 here.
    device.RunFrames(10);
    EXPECT_FLOAT_EQ(down.x, -5.0f);
    EXPECT_FLOAT_EQ(up.x, 5.0f);
    // The rotation shows the value before the frame's step.
    EXPECT_LT(Apart(up.GetTransform().localRotation.Value(), Euler(Vector3(0, 0, 4.5f))), 0.1f);
    // After ten frames x is 5.0 but the transform still shows 4.5. The two are half a degree
    // apart, so the pair of checks tells them apart.
    EXPECT_GT(Apart(up.GetTransform().localRotation.Value(), Euler(Vector3(0, 0, 5.0f))), 0.3f);
}

TEST_F(CosmeticsTest, TheLoadingDialDrawsANewRateEachPeriod) {
    auto& dial = Make<RotateLoadingCircle>();
    device.Step();
    const float first = dial.rotatingSpeed;
    EXPECT_GE(first, -1.0f);
    EXPECT_LE(first, 1.0f);
    device.RunFor(2.0);
    EXPECT_EQ(dial.rotatingSpeed, first);
    // The rate is in degrees a frame: a rate of 0.5 gives about 60 after 120 frames. The tolerance
    // allows two frames either way, and the small constant covers a rate close to 0.
    EXPECT_NEAR(dial.x, first * 120.0f, std::fabs(first) * 2.0f + 1e-4f);
    device.RunFor(1.1);
    EXPECT_NE(dial.rotatingSpeed, first);
}

TEST_F(CosmeticsTest, TheRockingTurnReversesAtEveryWholeCycle) {
    auto& lamp = Make<RotationAnimation>();
    // A curve that is 1 throughout leaves only the intensity and the sign in the result.
    lamp.rotationCurve = AnimationCurve({{0.0f, 1.0f}, {100.0f, 1.0f}});
    struct Case {
        float time;
        float z;  // degrees of that step
    };
    // speed 0.25: t = time / 4, so the sign flips every 4 s.
    for (const Case& c : {Case{0.0f, -2.0f}, Case{3.9f, -2.0f}, Case{4.0f, 2.0f}, Case{7.9f, 2.0f},
                          Case{8.0f, -2.0f}, Case{13.0f, 2.0f}}) {
        SCOPED_TRACE(c.time);
        // An even whole part of t turns negative, an odd one positive: 3.9 s gives 0.975, so -2,
        // and 13 s gives 3.25, so +2. Exactly 4.0 and 8.0 already belong to the next cycle.
        EXPECT_EQ(lamp.StepAt(c.time), Vector3(0.0f, 0.0f, c.z));
    }
    lamp.RotationVector = RotationAnimation::Axis::X;
    lamp.timeOffset = 4.0f;
    lamp.intensity = 3.0f;
    // The offset is added to the time before the speed applies: (0 + 4) / 4 = 1, an odd cycle, so
    // the turn is positive.
    EXPECT_EQ(lamp.StepAt(0.0f), Vector3(3.0f, 0.0f, 0.0f));
    lamp.rotationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    lamp.timeOffset = 0.0f;
    EXPECT_NEAR(lamp.StepAt(2.0f).x, -1.5f, 1e-5f);  // the curve at t = 0.5, times 3, reversed
}

TEST_F(CosmeticsTest, LightsPulseAlongACosineAndFlickerAlongTheNoise) {
    auto pulsing = GameObject::Create("Pulse");
    auto* pulseLight = pulsing->AddComponent<Light>();
    pulsing->AddComponent<PulsingLightEffect>();
    auto flickering = GameObject::Create("Torch");
    auto* torchLight = flickering->AddComponent<Light>();
    auto* flicker = flickering->AddComponent<Lightflicker>();
    for (int i = 0; i < 50; ++i) {
        device.Step();
        const float t = Time::time();
        SCOPED_TRACE(t);
        // The absolute value folds the cosine's negative half upwards, so the light stays between
        // 2 and 10.
        EXPECT_NEAR(pulseLight->intensity, 2.0f + std::fabs(std::cos(t) * 8.0f), 1e-4f);
        EXPECT_NEAR(torchLight->intensity,
                    Mathf::Lerp(0.5f, 2.5f, Mathf::PerlinNoise(flicker->randomintensity, t)), 1e-5f);
    }
    EXPECT_GE(flicker->randomintensity, 0.0f);
    EXPECT_LE(flicker->randomintensity, 6.0f);
}

TEST_F(CosmeticsTest, CausticsPlayTheirTexturesAtTheFrameRateAndKeepTheLightOrientation) {
    auto water = GameObject::Create("Water");
    auto* material = World::Current().Assets().Create<Material>("Water");
    water->AddComponent<Renderer>()->SetMaterial(material);
    auto* caustics = water->AddComponent<CausticsProjector>();
    for (const char* name : {"A", "B", "C"}) {
        caustics->causticsTextures.emplace_back(World::Current().Assets().Create<Texture>(name));
    }
    for (int i = 0; i < 20; ++i) {
        device.Step();
        // The time is cut to a whole texture count, then wrapped: at 0.25 s, 7.5 becomes 7, and 7
        // % 3 = 1 picks B.
        const auto frame = static_cast<long long>(Time::time() * 30.0f) % 3;
        ASSERT_EQ(material->GetTexture(CausticsProjector::EMISSION_MAP), caustics->causticsTextures[frame]);
    }
    EXPECT_EQ(material->GetMatrix(CausticsProjector::LIGHT_ORIENTATION),
              CausticsProjector::LightOrientation());
}

TEST_F(CosmeticsTest, TheHighlightTintsGreenUnderThePointerAndRestoresTheColour) {
    auto crate = GameObject::Create("Crate");
    auto* material = World::Current().Assets().Create<Material>("Crate");
    // The colour is set before the highlight exists, so that is the one it has to bring back.
    material->color = Color{0.2f, 0.3f, 0.4f, 1.0f};
    crate->AddComponent<Renderer>()->SetMaterial(material);
    auto* highlight = crate->AddComponent<ObjectHighlight>();
    highlight->OnPointerEnter({});
    EXPECT_EQ(material->color, ObjectHighlight::HIGHLIGHT);
    highlight->OnPointerExit({});
    EXPECT_EQ(material->color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
}

TEST_F(CosmeticsTest, AnEffectRemovesItselfAfterItsDelay) {
    auto effect = GameObject::Create("Smoke");
    effect->AddComponent<SpawnDestroyDelay>();
    device.RunFor(2.9);
    // The Ref tests false once its object is destroyed, so it can be asked after the object is
    // gone.
    EXPECT_TRUE(effect);
    device.RunFor(0.2);
    EXPECT_FALSE(effect);
}
