#pragma once
// The local messages a hit sends to the object it lands on and to that object's parents: the damage it
// deals and the direction the shot came from. Every handler and sender of these names uses the constants;
// the damage method name that bullets and explosions carry as editor data starts as DAMAGE's name.

#include "platform/core/math_types.h"
#include "platform/engine/message.h"

namespace hx_HitMessages {

// The damage amount; the framework's damage handler takes it as damage of unknown source.
inline constexpr Message<float> DAMAGE{"Damage"};
// The direction the shot that hit was travelling.
inline constexpr Message<Vector3> HIT_VECTOR{"hitvector"};

}  // namespace hx_HitMessages
