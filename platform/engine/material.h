#pragma once
// A material asset: what a renderer draws a surface with. Headless, it is known by its name only.

#include "platform/engine/resources.h"

class Material : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};
