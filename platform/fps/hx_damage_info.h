#pragma once
// One hit as a damage handler receives it: how much, who dealt it and what kind it was.

#include <iterator>

#include "platform/core/object.h"
#include "platform/engine/transform.h"

enum class hx_DamageType { Unknown, Bullet, Melee, Explosion, Fall, Impact, Count };
constexpr const char* HX_DAMAGE_TYPE_NAMES[] = {"Unknown", "Bullet", "Melee", "Explosion", "Fall", "Impact"};
static_assert(std::size(HX_DAMAGE_TYPE_NAMES) == static_cast<size_t>(hx_DamageType::Count));

inline const char* hx_DamageTypeName(hx_DamageType type) {
    return HX_DAMAGE_TYPE_NAMES[static_cast<size_t>(type)];
}

struct hx_DamageInfo {
    float Damage = 0.0f;
    Ref<Transform> Source{};          // what hit (a bullet, an explosion); may be gone by now
    Ref<Transform> OriginalSource{};  // who caused it (the shooter); the source when not given
    hx_DamageType Type = hx_DamageType::Unknown;
};
