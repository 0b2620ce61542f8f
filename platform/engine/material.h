#pragma once
// A material asset: what a renderer draws a surface with. Headless, it keeps its name, colour and named
// floats so that tests can see what was set. Its properties are the floats set on it: whoever builds the
// material sets those its shader declares, to their defaults.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/math_types.h"
#include "platform/engine/resources.h"

class Material : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;

    Color color;

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    // 0 for a property never set.
    float GetFloat(std::string_view property) const {
        const auto found = floats.find(property);
        return found != floats.end() ? found->second : 0.0f;
    }
    bool HasProperty(std::string_view property) const { return floats.find(property) != floats.end(); }

private:
    std::map<std::string, float, std::less<>> floats;
};
