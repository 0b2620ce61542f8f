/*
 * Tints the fill from the slider's value each frame. Awake has to find the slider first, since
 * Start and Update do nothing without it.
 */
#include "combat/health_bar.h"

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"

Color HealthBar::Blend(const Color& from, const Color& to, float fraction) {
    const float t = Mathf::Clamp01(fraction);
    // Each channel is blended on its own, alpha included: halfway between the default colours is
    // (0.5, 0.5, 0, 1).
    return Color{Mathf::Lerp(from.r, to.r, t), Mathf::Lerp(from.g, to.g, t), Mathf::Lerp(from.b, to.b, t),
                 Mathf::Lerp(from.a, to.a, t)};
}

void HealthBar::Awake() {
    slider = GetComponent<Slider>();
    if (!slider) Debug::LogWarning("HealthBar: no slider on its object; the bar is not coloured.");
}

void HealthBar::Start() {
    if (!slider) return;
    // With the default maximum of 1 the slider's value is itself the fraction, which is the scale
    // GameHUD writes.
    slider->maxValue = MaxHealth;
    slider->SetValue(MaxHealth);
}

void HealthBar::Update() {
    if (!slider || !Fill) return;
    // A bar without a positive maximum reads as empty rather than dividing by it.
    const float fraction = MaxHealth > 0.0f ? slider->Value() / MaxHealth : 0.0f;
    Fill->color = Blend(MinHealthColor, MaxHealthColor, fraction);
}
