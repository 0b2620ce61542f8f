#pragma once
// How the weapon pack reads the touch rig: the scene's rig, and a named control held this frame (its
// button down or, where the name is an axis too, the axis above HELD_AXIS).

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"

namespace PackInput {

inline constexpr float HELD_AXIS = 0.1f;

enum class Read { BUTTON, BUTTON_OR_AXIS };

// The active touch rig of the component's world; null when there is none.
inline InputRig* Rig(const Component& asker) {
    return asker.GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
}

inline bool Held(const InputRig* rig, std::string_view name, Read read) {
    if (rig == nullptr) return false;
    return rig->GetButton(name) || (read == Read::BUTTON_OR_AXIS && rig->GetAxis(name) > HELD_AXIS);
}

}  // namespace PackInput
