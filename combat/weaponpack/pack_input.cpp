/*
 * Answers button and axis questions from a cached touch rig. The instance Rig() searches the world
 * only while its Ref is empty, so with no rig in the scene each read searches again.
 */
#include "combat/weaponpack/pack_input.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

InputRig* PackInput::Rig(const Component& asker) {
    return asker.GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
}

// The threshold is strict: an axis at HELD_AXIS still reads released.
bool PackInput::Held(const InputRig* rig, std::string_view name, Read read) {
    if (rig == nullptr) return false;
    return rig->GetButton(name) || (read == Read::BUTTON_OR_AXIS && rig->GetAxis(name) > HELD_AXIS);
}

InputRig* PackInput::Rig() {
    if (!rig) rig = Ref<InputRig>(Rig(*owner));
    return rig.Get();
}

bool PackInput::Button(std::string_view name) {
    InputRig* r = Rig();
    return r != nullptr && r->GetButton(name);
}

bool PackInput::ButtonDown(std::string_view name) {
    InputRig* r = Rig();
    return r != nullptr && r->GetButtonDown(name);
}

float PackInput::Axis(std::string_view name) {
    InputRig* r = Rig();
    return r != nullptr ? r->GetAxis(name) : 0.0f;
}
