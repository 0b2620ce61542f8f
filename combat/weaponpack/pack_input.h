#pragma once
// The touch controls as the pack's behaviours read them: the scene's touch rig, looked up when first asked
// and again once it is gone. Without a rig every button reads released and every axis 0. A control is
// "held" when its button is down or, where the name is an axis too, the axis is above HELD_AXIS.

#include <string_view>

#include "platform/core/object.h"
#include "platform/touch/input_rig.h"

class Component;

class PackInput {
public:
    static constexpr float HELD_AXIS = 0.1f;

    enum class Read { BUTTON, BUTTON_OR_AXIS };

    explicit PackInput(const Component& reader) : owner(&reader) {}

    bool Button(std::string_view name);
    bool ButtonDown(std::string_view name);
    float Axis(std::string_view name);

    // The reader's rig, looked up again once it is gone; null when there is none.
    InputRig* Rig();

    // The active touch rig of the component's world; null when there is none.
    static InputRig* Rig(const Component& asker);
    static bool Held(const InputRig* rig, std::string_view name, Read read);

private:
    const Component* owner;  // the behaviour that holds this reader
    Ref<InputRig> rig;
};
