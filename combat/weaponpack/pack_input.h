#pragma once
// The touch controls as the pack's behaviours read them: the scene's touch rig, looked up when first asked
// and again once it is gone. Without a rig every button reads released and every axis 0.

#include <string_view>

#include "platform/core/object.h"
#include "platform/touch/input_rig.h"

class Component;

class PackInput {
public:
    explicit PackInput(const Component& reader) : owner(&reader) {}

    bool Button(std::string_view name);
    bool ButtonDown(std::string_view name);
    float Axis(std::string_view name);

private:
    InputRig* Rig();

    const Component* owner;  // the behaviour that holds this reader
    Ref<InputRig> rig;
};
