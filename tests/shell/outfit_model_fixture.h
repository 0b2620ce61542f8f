#pragma once
// Builds a soldier model's outfit for tests: every part (an object with a renderer) under the model and
// every material list with `rows` rows, the materials named "<list>-<row>".

#include <string>

#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "shell/outfit_model.h"

namespace OutfitModelFixture {

inline OutfitModel::Materials List(const std::string& name, int rows) {
    OutfitModel::Materials list;
    for (int r = 0; r < rows; ++r) {
        list.push_back(World::Current().Assets().Create<Material>(name + "-" + std::to_string(r)));
    }
    return list;
}

inline Ref<GameObject> Part(const std::string& name, Transform* model) {
    auto part = World::Current().CreateObject(name, model);
    part->AddComponent<Renderer>();
    return part;
}

inline void Fill(OutfitModel& outfit, Transform* model, int rows) {
    outfit.body = Part("Body", model);
    outfit.props = Part("Props", model);
    outfit.googles = Part("Googles", model);
    outfit.head = Part("Head", model);
    outfit.helmetTop = Part("HelmetTop", model);
    outfit.helmetLight = Part("HelmetLight", model);
    outfit.helmetBottom = Part("HelmetBottom", model);
    outfit.hood = Part("Hood", model);
    outfit.bodyMaterials = List("body", rows);
    outfit.armsMaterials = List("arms", rows);
    outfit.magazinesMaterials = List("magazines", rows);
    outfit.propsMaterials = List("props", rows);
    outfit.googlesMaterials = List("googles", rows);
    outfit.headMaterials = List("head", rows);
    outfit.helmetMaterials = List("helmet", rows);
    outfit.hoodMaterials = List("hood", rows);
}

}  // namespace OutfitModelFixture
