#pragma once
// Colours the health bar the player's HUD fills: the fill runs from MinHealthColor at an empty bar to
// MaxHealthColor at a full one.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class HealthBar : public Behaviour {
public:
    Ref<Slider> slider;  // on its own object, taken when it wakes
    float MaxHealth = 1.0f;
    Ref<Image> Fill;
    Color MaxHealthColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color MinHealthColor{1.0f, 0.0f, 0.0f, 1.0f};

    // The colour at `fraction` (clamped to 0..1) of the way from `from` to `to`.
    static Color Blend(const Color& from, const Color& to, float fraction);

    void Awake() override;
    void Start() override;
    void Update() override;
};
