#pragma once
// A material asset: what a renderer draws a surface with. Headless, it keeps its name, colour and named
// floats, textures and matrices so that tests can see what was set. Its properties are the floats set on
// it: whoever builds the material sets those its shader declares, to their defaults.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/math_types.h"
#include "platform/engine/resources.h"

// An image asset; headless, only its name.
class Texture : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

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

    void SetTexture(const std::string& property, const Ref<Texture>& texture) {
        textures[property] = texture;
    }
    // Empty for a property never set.
    Ref<Texture> GetTexture(std::string_view property) const {
        const auto found = textures.find(property);
        return found != textures.end() ? found->second : Ref<Texture>();
    }
    void SetMatrix(const std::string& property, const Matrix4x4& value) { matrices[property] = value; }
    // The identity for a property never set.
    Matrix4x4 GetMatrix(std::string_view property) const {
        const auto found = matrices.find(property);
        return found != matrices.end() ? found->second : Matrix4x4(1.0f);
    }

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
};
