/*
 * Moves and colours scenery: spinning parts, lights that pulse or flicker, caustic textures, a
 * highlight under the pointer and a delayed removal. Most effects work out their state from the
 * engine clock or a running angle in Update or FixedUpdate, and the simple spinners share Spin.
 * The two light effects supply only IntensityAt, while their base class finds the light and writes
 * the value.
 */
#include "shell/cosmetic_effects.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

// Multiplying on the right turns about the object's own axis, on the left about the world's. The
// axis must have unit length, as angleAxis does not normalise it.
void Spin(Transform& transform, const Vector3& axis, float degrees, Space space) {
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), axis);
    if (space == Space::Self) {
        transform.localRotation = transform.localRotation.Value() * turn;
    } else {
        transform.SetRotation(turn * transform.Rotation());
    }
}

void FrameSpinner::Update() {
    Spin(GetTransform(), axis, speed * Time::deltaTime(), space);
}

void RotatingObject::Awake() {
    // The time scale belongs to the whole clock, so this affects everything that runs on scaled
    // time.
    Time::SetTimeScale(1.0f);
}

void AirConFan::FixedUpdate() {
    Spin(GetTransform(), {0, 0, 1}, speed * Time::fixedDeltaTime(), Space::Self);
}

// Turns a fixed amount each frame without delta time, so its speed follows the frame rate.
void rotate::Update() {
    Spin(GetTransform(), {1, 0, 0}, DEGREES_A_FRAME, Space::Self);
}

void DialSpinner::Update() {
    // Sets the whole local rotation from x, replacing any tilt about the other axes.
    GetTransform().localRotation = Euler({0.0f, 0.0f, x});
    x += step;
}

void RotateLoadingCircle::Start() {
    startTime = Time::time();
    rotatingSpeed = Random::Range(-1.0f, 1.0f);
}

void RotateLoadingCircle::Update() {
    if (Time::time() - startTime < passedTime) {
        GetTransform().localRotation = Euler({0.0f, 0.0f, x});
        x += rotatingSpeed;
        return;
    }
    // Once passedTime is over, Start resets the timer and draws a new speed, possibly reversed.
    // The angle x is kept, so the circle does not jump.
    Start();
}

// The direction flips with each whole unit of t: with speed 1 and no offset, time 2.5 has floor 2
// and gives -1, time 3.5 gives +1.
Vector3 RotationAnimation::StepAt(float time) const {
    const float t = (time + timeOffset) * speed;
    const float sign = static_cast<long long>(std::floor(t)) % 2 == 0 ? -1.0f : 1.0f;
    Vector3 axis(0.0f);
    axis[static_cast<int>(RotationVector)] = 1.0f;
    return axis * (sign * intensity * rotationCurve.Evaluate(t));
}

void RotationAnimation::FixedUpdate() {
    GetTransform().Rotate(StepAt(Time::fixedTime()));
}

void LightIntensityEffect::Start() {
    light = GetComponent<Light>();
}

void LightIntensityEffect::Update() {
    if (light) light->intensity = IntensityAt(Time::time());
}

// Because of the absolute value the light dips to the minimum whenever the cosine is zero and
// peaks at both +1 and -1, giving two pulses per cosine cycle.
float PulsingLightEffect::IntensityAt(float time) const {
    return m_MinIntensity + std::fabs(std::cos(time * m_Rate) * (m_MaxIntensity - m_MinIntensity));
}

void Lightflicker::Start() {
    LightIntensityEffect::Start();
    // Picks this light's own line through the noise, so lights with equal settings do not flicker
    // in step.
    randomintensity = Random::Range(0.0f, 6.0f);
}

float Lightflicker::IntensityAt(float time) const {
    return Mathf::Lerp(minFlickerIntensity, maxFlickerIntensity, Mathf::PerlinNoise(randomintensity, time));
}

Matrix4x4 CausticsProjector::LightOrientation() {
    return TRS(Vector3(0.0f), LookRotation({10.0f, 10.0f, 5.0f}, {5.0f, 10.0f, 10.0f}), Vector3(1.0f));
}

void CausticsProjector::Start() {
    projector = GetComponent<Renderer>();
}

void CausticsProjector::Update() {
    if (!projector) return;
    const Ref<Material> material = projector->GetMaterial();
    if (!material) return;
    if (!causticsTextures.empty()) {
        // Frames wrap around the list: at 10 frames a second, time 1.3 is frame 13, which with 4
        // textures shows number 1. The second remainder keeps the index from going negative.
        const auto frame = static_cast<long long>(Time::time() * FramesPerSecond);
        const auto count = static_cast<long long>(causticsTextures.size());
        material->SetTexture(EMISSION_MAP,
                             causticsTextures[static_cast<size_t>(((frame % count) + count) % count)]);
    }
    material->SetMatrix(LIGHT_ORIENTATION, LightOrientation());
}

Material* ObjectHighlight::OwnMaterial() const {
    const auto* renderer = GetComponent<Renderer>();
    return renderer != nullptr ? renderer->GetMaterial().Get() : nullptr;
}

void ObjectHighlight::OnPointerEnter(const PointerEventData& /*pointer*/) {
    Material* material = OwnMaterial();
    if (material == nullptr) return;
    // The colour is saved on entry because the exit handler has nothing else to restore it from.
    startColour = material->color;
    material->color = HIGHLIGHT;
}

void ObjectHighlight::OnPointerExit(const PointerEventData& /*pointer*/) {
    if (Material* material = OwnMaterial()) material->color = startColour;
}

void SpawnDestroyDelay::Start() {
    StartCoroutine(DestroyLater());
}

// Suspends for timeToDelay, then has the world that owns the object destroy it.
Routine SpawnDestroyDelay::DestroyLater() {
    co_await Wait(timeToDelay);
    GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}
