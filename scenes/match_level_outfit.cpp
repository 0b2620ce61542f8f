/*
 * Gives a soldier's root its outfit parts and hands them, with the material lists, to one
 * PlayerSetInventory. Parts belong to the single soldier and are reused when a child of that name
 * exists. Materials live in the world's asset store and are found again by name, so all soldiers
 * dressed here share them.
 */
#include "scenes/match_level_outfit.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "shell/player_set_inventory.h"

namespace match_scenes {

namespace {

// The list's materials, made once per device and found again by name for every later soldier.
PlayerSetInventory::Materials SharedList(const std::string& list) {
    AssetStore& assets = World::Current().Assets();
    PlayerSetInventory::Materials materials;
    // Rows are added in rising order, so a material's index in the list is its row number. The
    // "Body" list runs from "OutfitBody0" to "OutfitBody11".
    for (int row = 0; row < OUTFIT_ROWS; ++row) {
        const std::string name = "Outfit" + list + std::to_string(row);
        Material* material = assets.Find<Material>(name);
        if (material == nullptr) material = assets.Create<Material>(name);
        materials.emplace_back(material);
    }
    return materials;
}

// The direct child `name` of `root` (made when missing), with a renderer.
Ref<GameObject> Part(GameObject& root, const char* name) {
    // An existing child keeps its place and components and gains a renderer only when it has none,
    // so a part never ends up with two from here.
    Transform* child = root.GetTransform().Find(name);
    Ref<GameObject> part =
        child != nullptr ? Ref<GameObject>(&child->GetGameObject()) : GameObject::Create(name);
    if (child == nullptr) part->GetTransform().SetParent(&root.GetTransform(), false);
    if (part->GetComponent<Renderer>() == nullptr) part->AddComponent<Renderer>();
    return part;
}

}  // namespace

void AddOutfit(GameObject& root) {
    auto* outfit = root.AddComponent<PlayerSetInventory>();
    outfit->body = Part(root, "Body");
    outfit->props = Part(root, "Props");
    outfit->googles = Part(root, "Goggles");
    outfit->head = Part(root, "HeadGear");
    outfit->helmetTop = Part(root, "HelmetTop");
    outfit->helmetLight = Part(root, "HelmetLight");
    outfit->helmetBottom = Part(root, "Mask");
    outfit->hood = Part(root, "Hood");
    // Lists and parts do not pair one to one: arms and magazines have lists but no part of their
    // own here, and the helmet's pieces have a single list between them.
    outfit->bodyMaterials = SharedList("Body");
    outfit->armsMaterials = SharedList("Arms");
    outfit->magazinesMaterials = SharedList("Magazines");
    outfit->propsMaterials = SharedList("Props");
    outfit->googlesMaterials = SharedList("Goggles");
    outfit->headMaterials = SharedList("Head");
    outfit->helmetMaterials = SharedList("Helmet");
    outfit->hoodMaterials = SharedList("Hood");
}

}  // namespace match_scenes
