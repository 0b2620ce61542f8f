#pragma once
// Decoration that moves in the menus and levels: spinners, rotating props, pulsing and flickering lights,
// an animated caustics texture, a hover tint and an effect object that removes itself. None of them
// touches game state, except that RotatingObject sets the time scale back to 1 when it is created. Tuning
// values are editor values; the defaults are each behaviour's own.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/curve.h"
#include "platform/engine/light.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/ui/pointer_hover_handlers.h"

enum class Space { Self, World };

// Turns `transform` by `degrees` about `axis`: its own axis (Self) or the world's.
void Spin(Transform& transform, const Vector3& axis, float degrees, Space space);

// A steady turn of `speed` degrees a second of game time about one axis, once a frame.
class FrameSpinner : public Behaviour {
public:
    float speed;
    void Update() override;

protected:
    FrameSpinner(float defaultSpeed, Vector3 turnAxis, Space turnSpace)
        : speed(defaultSpeed), axis(turnAxis), space(turnSpace) {}

private:
    Vector3 axis;
    Space space;
};

class BulletRotation : public FrameSpinner {
public:
    BulletRotation() : FrameSpinner(50.0f, {0, 0, 1}, Space::World) {}
};

class RotateConnectionSprite : public FrameSpinner {
public:
    RotateConnectionSprite() : FrameSpinner(10.0f, {0, 0, 1}, Space::Self) {}
};

class RotatingObject2 : public FrameSpinner {
public:
    RotatingObject2() : FrameSpinner(10.0f, {0, 1, 0}, Space::World) {}
};

// A menu prop: when created it also resumes normal time, which a level may have left stopped.
class RotatingObject : public FrameSpinner {
public:
    RotatingObject() : FrameSpinner(10.0f, {0, 1, 0}, Space::World) {}
    void Awake() override;
};

// Turns about its own z axis by `speed` degrees a second of the physics step.
class AirConFan : public Behaviour {
public:
    float speed = 0.0f;
    void FixedUpdate() override;
};

// Turns 0.2 degrees about its own x axis every frame, whatever the frame's length.
class rotate : public Behaviour {
public:
    static constexpr float DEGREES_A_FRAME = 0.2f;
    void Update() override;
};

// A UI dial: each frame its z rotation is set to `x`, then `x` moves by a fixed step (degrees a frame).
class DialSpinner : public Behaviour {
public:
    float x = 0.0f;
    void Update() override;

protected:
    explicit DialSpinner(float degreesAFrame) : step(degreesAFrame) {}

private:
    float step;
};

class RotatingCircle : public DialSpinner {
public:
    RotatingCircle() : DialSpinner(-0.5f) {}
};

class RotatingCircle2 : public DialSpinner {
public:
    RotatingCircle2() : DialSpinner(0.5f) {}
};

// A loading dial that turns at a random rate in [-1, 1] degrees a frame, drawn anew every `passedTime`.
class RotateLoadingCircle : public Behaviour {
public:
    float rotatingSpeed = 0.5f;
    float passedTime = 3.0f;
    float startTime = 0.0f;
    float x = 0.0f;

    void Start() override;
    void Update() override;
};

// A rocking turn in the physics step: the curve's value at t = (physics time + timeOffset) * speed, times
// `intensity` degrees about one axis, its direction reversing at every whole t (-1 when floor(t) is even).
class RotationAnimation : public Behaviour {
public:
    enum class Axis { X, Y, Z };

    AnimationCurve rotationCurve;
    Axis RotationVector = Axis::Z;
    float speed = 0.25f;
    float intensity = 2.0f;
    float timeOffset = 0.0f;

    // The turn of the step at physics time `time`, about the chosen axis, in degrees.
    Vector3 StepAt(float time) const;
    void FixedUpdate() override;
};

// Sets its light's intensity every frame from the game time; the light is taken when it starts.
class LightIntensityEffect : public Behaviour {
public:
    void Start() override;
    void Update() override;

protected:
    virtual float IntensityAt(float time) const = 0;

private:
    Ref<Light> light;
};

// Its light's intensity swings between the two values: min + |cos(time * rate) * (max - min)|.
class PulsingLightEffect : public LightIntensityEffect {
public:
    float m_MinIntensity = 2.0f;
    float m_MaxIntensity = 10.0f;
    float m_Rate = 1.0f;

private:
    float IntensityAt(float time) const override;
};

// Its light's intensity wanders between the two values along a line of Perlin noise through time, the line
// picked at random when it starts.
class Lightflicker : public LightIntensityEffect {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    float randomintensity = 0.0f;

    void Start() override;

private:
    float IntensityAt(float time) const override;
};

// Plays the caustics textures as the emission map of its renderer's material at `FramesPerSecond`, and
// keeps the material's light orientation fixed.
class CausticsProjector : public Behaviour {
public:
    static constexpr const char* EMISSION_MAP = "_EmissionMap";
    static constexpr const char* LIGHT_ORIENTATION = "_CausticsLightOrientation";

    float FramesPerSecond = 30.0f;
    std::vector<Ref<Texture>> causticsTextures;

    // The matrix set as the light orientation: no move, looking along (10, 10, 5) with up (5, 10, 10).
    static Matrix4x4 LightOrientation();
    void Start() override;
    void Update() override;

private:
    Ref<Renderer> projector;
};

// Tints its object's material green while the pointer is over it, and restores the colour when it leaves.
class ObjectHighlight : public Behaviour, public PointerEnterHandler, public PointerExitHandler {
public:
    static constexpr Color HIGHLIGHT{0.0f, 1.0f, 0.0f, 1.0f};

    std::string GameSkin;  // editor values, for the label it names
    std::string objectName;
    Color startColour;

    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;

private:
    Material* OwnMaterial() const;
};

// Removes its object `timeToDelay` seconds after it starts.
class SpawnDestroyDelay : public Behaviour {
public:
    float timeToDelay = 3.0f;
    void Start() override;

private:
    Routine DestroyLater();
};
