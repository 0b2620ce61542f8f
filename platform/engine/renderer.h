#pragma once
// Draws its object with a list of materials, one per sub-mesh; headless, it only keeps them so that tests
// can see what an object looks like, and answers whether a camera would draw it.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/material.h"

class Renderer : public Component {
public:
    std::vector<Ref<Material>> materials;  // sub-mesh order
    bool enabled = true;
    std::string sortingLayerName = "Default";  // the sorting layer it is drawn in

    // The first material, as a renderer with a single sub-mesh uses it; empty when there is none.
    Ref<Material> GetMaterial() const { return materials.empty() ? Ref<Material>() : materials.front(); }
    void SetMaterial(const Ref<Material>& material) { materials.assign(1, material); }

    // Whether an enabled camera of its world would draw it: enabled, on an active object whose position
    // (standing for its bounds) that camera sees on the object's layer.
    bool IsVisible() const;
};
