/*
 * Maps class names to a factory and a type test, so that code holding only a string can add or
 * recognise a component. Lookups of an unknown name are quiet here; the caller decides whether
 * that is an error.
 */
#include "platform/engine/component_type_registry.h"

#include "platform/core/log.h"

bool ComponentTypeRegistry::Add(std::string className, Factory make, Test isOfClass) {
    if (className.empty() || !make || isOfClass == nullptr) {
        Debug::LogError(
            "ComponentTypeRegistry.Add: a component class needs a name, a factory and a type test; it "
            "was not added.");
        return false;
    }
    // Checked before the emplace, which would keep the first entry without a word and leave
    // nothing to report.
    if (Contains(className)) {
        Debug::LogError("ComponentTypeRegistry.Add: a component class named '" + className +
                        "' is already registered; the second one was not added.");
        return false;
    }
    classes.emplace(std::move(className), Entry{std::move(make), isOfClass});
    return true;
}

Component* ComponentTypeRegistry::Make(GameObject& object, std::string_view className) const {
    const auto found = classes.find(className);
    return found != classes.end() ? found->second.make(object) : nullptr;
}

bool ComponentTypeRegistry::IsOfClass(const Component& component, std::string_view className) const {
    const auto found = classes.find(className);
    return found != classes.end() && found->second.isOfClass(component);
}
