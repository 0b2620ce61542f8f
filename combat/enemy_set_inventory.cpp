#include "combat/enemy_set_inventory.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/engine/renderer.h"

namespace {

// Entry `index` of `list`, or none with a line when the list is shorter than the look needs.
Ref<Material> Entry(const EnemySetInventory::Materials& list, int index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
    Debug::LogWarning("EnemySetInventory: a material list holds " + std::to_string(list.size()) +
                      " entries; entry " + std::to_string(index) + " is missing.");
    return {};
}

Renderer* RendererOf(const Ref<GameObject>& part) {
    return part ? part->GetComponent<Renderer>() : nullptr;
}

}  // namespace

void EnemySetInventory::Awake() {
    UniformSet();
    HeadSet();
    GooglSet();
    HelmetTopSet();
    HelmetBottomSet();
    HoodSet();
}

int EnemySetInventory::Draw(int count) {
    return Random::Range(0, count);
}

void EnemySetInventory::UniformSet() {
    const int u = Draw(MATERIAL_COUNT);
    if (Renderer* renderer = RendererOf(body)) {
        renderer->materials = {Entry(bodyMaterials, u), Entry(armsMaterials, u)};
    }
    if (Renderer* renderer = RendererOf(props)) {
        renderer->materials = {Entry(magazinesMaterials, u), Entry(propsMaterials, u)};
    }
}

void EnemySetInventory::HeadSet() {
    const int r = Draw(MATERIAL_COUNT);
    if (Renderer* renderer = RendererOf(head)) renderer->SetMaterial(Entry(headMaterials, r));
}

void EnemySetInventory::GooglSet() {
    WearOrHide(googles, googlesMaterials, Draw(OPTIONAL_DRAWS));
}

void EnemySetInventory::HelmetTopSet() {
    const int r = Draw(OPTIONAL_DRAWS);
    WearOrHide(helmetTop, helmetMaterials, r);
    WearOrHide(helmetLight, helmetMaterials, r);
}

void EnemySetInventory::HelmetBottomSet() {
    WearOrHide(helmetBottom, helmetMaterials, Draw(OPTIONAL_DRAWS));
}

void EnemySetInventory::HoodSet() {
    WearOrHide(hood, hoodMaterials, Draw(OPTIONAL_DRAWS));
}

void EnemySetInventory::WearOrHide(const Ref<GameObject>& part, const Materials& materials, int r) {
    if (!part) return;
    const bool worn = r < MATERIAL_COUNT;
    part->SetActive(worn);
    if (!worn) return;
    if (Renderer* renderer = part->GetComponent<Renderer>()) renderer->SetMaterial(Entry(materials, r));
}
