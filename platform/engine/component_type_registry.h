#pragma once
// The component classes that can be added by their class name (editor data names them as strings). Each
// subsystem adds the classes it defines; the registry is shared by the devices made with the same settings.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

class ComponentTypeRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;
    using Test = bool (*)(const Component&);

    //   types.Add<hx_MPPlayerStats>("hx_MPPlayerStats");
    template <typename T>
    bool Add(std::string className) {
        return Add(
            std::move(className), [](GameObject& object) -> Component* { return object.AddComponent<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    // A name added twice keeps its first class: the second is logged and refused.
    bool Add(std::string className, Factory make, Test isOfClass);

    bool Contains(std::string_view className) const { return classes.find(className) != classes.end(); }
    // Adds a component of the named class to `object`; null when the name is unknown.
    Component* Make(GameObject& object, std::string_view className) const;
    // Whether `component` is of the named class or derives from it; false for an unknown name.
    bool IsOfClass(const Component& component, std::string_view className) const;

private:
    struct Entry {
        Factory make;
        Test isOfClass;
    };
    std::map<std::string, Entry, std::less<>> classes;
};
