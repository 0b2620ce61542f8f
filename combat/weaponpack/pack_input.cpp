#include "combat/weaponpack/pack_input.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

InputRig* PackInput::Rig() {
    if (!rig) rig = Ref<InputRig>(owner->GetGameObject().OwnerWorld().FindObjectOfType<InputRig>());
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
