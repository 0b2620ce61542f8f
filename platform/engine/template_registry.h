#pragma once
// The object templates a device can instantiate (what an editor keeps as prefabs): builders by name, shared
// by the devices made with the same settings, the way the scene registry is.

#include <functional>
#include <map>
#include <string>
#include <string_view>

class GameObject;

// Fills a template's root object, already created and named after the template, with its components,
// children and editor values. It runs inside the world's construction, so nothing it makes wakes before it
// returns.
using TemplateBuilder = std::function<void(GameObject& root)>;

class TemplateRegistry {
public:
    // A name added twice keeps its first builder: the second is logged and refused.
    bool Add(std::string name, TemplateBuilder builder);
    const TemplateBuilder* Find(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> templates;
};
