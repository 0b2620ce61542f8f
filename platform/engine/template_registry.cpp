/*
 * Keeps builders under unique, non-empty names; a refused Add logs, returns false and leaves the
 * registry as it was.
 */
#include "platform/engine/template_registry.h"

#include "platform/core/log.h"

bool TemplateRegistry::Add(std::string name, TemplateBuilder builder) {
    if (name.empty() || !builder) {
        Debug::LogError(
            "TemplateRegistry.Add: an object template needs a name and a builder; it was not added.");
        return false;
    }
    if (templates.contains(name)) {
        Debug::LogError("TemplateRegistry.Add: an object template named '" + name +
                        "' is already registered; the second one was not added.");
        return false;
    }
    templates.emplace(std::move(name), std::move(builder));
    return true;
}

// The pointer stays valid while more templates are added, since map nodes do not move and entries
// are not removed.
const TemplateBuilder* TemplateRegistry::Find(std::string_view name) const {
    const auto found = templates.find(name);
    return found != templates.end() ? &found->second : nullptr;
}
