/*
 * Gives a soldier its outfit parts and material lists. Parts belong to one root and are found or
 * made among its children, while materials live in the device's asset store and are shared by
 * name. AddOutfit adds the player's inventory component and passes it on as the outfit model that
 * AddOutfitParts fills.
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
OutfitModel::Materials SharedList(const std::string& list, int rows) {
    AssetStore& assets = World::Current().Assets();
    OutfitModel::Materials materials;
    for (int row = 0; row < rows; ++row) {
        // The row number follows the list name directly: "Head" with 12 rows gives "OutfitHead0"
        // to "OutfitHead11". A list name ending in a digit could clash with another list's rows.
        const std::string name = "Outfit" + list + std::to_string(row);
        Material* material = assets.Find<Material>(name);
        if (material == nullptr) material = assets.Create<Material>(name);
        // A material's position in the list is its row, so every row must add exactly one entry,
        // in order.
        materials.emplace_back(material);
    }
    return materials;
}

// The direct child `name` of `root` (made when missing), with a renderer.
Ref<GameObject> Part(GameObject& root, const char* name) {
    Transform* child = root.GetTransform().Find(name);
    Ref<GameObject> part =
        child != nullptr ? Ref<GameObject>(&child->GetGameObject()) : GameObject::Create(name);
    // Only a new part is attached; one the rig already has keeps its place.
    if (child == nullptr) part->GetTransform().SetParent(&root.GetTransform(), false);
    // The check keeps a found part from getting a second renderer.
    if (part->GetComponent<Renderer>() == nullptr) part->AddComponent<Renderer>();
    return part;
}

}  // namespace

void AddOutfit(GameObject& root) {
    AddOutfitParts(root, *root.AddComponent<PlayerSetInventory>(), OUTFIT_ROWS);
}

void AddOutfitParts(GameObject& root, OutfitModel& outfit, int rows) {
    // The quoted names are what is looked up on the rig, and some differ from their fields:
    // helmetBottom is the child "Mask".
    outfit.body = Part(root, "Body");
    outfit.props = Part(root, "Props");
    outfit.googles = Part(root, "Goggles");
    outfit.head = Part(root, "HeadGear");
    outfit.helmetTop = Part(root, "HelmetTop");
    outfit.helmetLight = Part(root, "HelmetLight");
    outfit.helmetBottom = Part(root, "Mask");
    outfit.hood = Part(root, "Hood");
    outfit.bodyMaterials = SharedList("Body", rows);
    // Arms and magazines get a list but no part here, while the three helmet parts have a single
    // helmet list.
    outfit.armsMaterials = SharedList("Arms", rows);
    outfit.magazinesMaterials = SharedList("Magazines", rows);
    outfit.propsMaterials = SharedList("Props", rows);
    outfit.googlesMaterials = SharedList("Goggles", rows);
    outfit.headMaterials = SharedList("Head", rows);
    outfit.helmetMaterials = SharedList("Helmet", rows);
    outfit.hoodMaterials = SharedList("Hood", rows);
}

}  // namespace match_scenes
