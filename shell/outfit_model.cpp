/*
 * Tests whether a row fits a part and puts that row on the model. The two steps belong together:
 * Dress indexes the material lists without a bounds check, so a caller must have had a yes from
 * CanApply for the same part and row. Part objects and renderers that are missing are skipped
 * silently, so a model lacking one of them can still be dressed in the rest.
 */
#include "shell/outfit_model.h"

#include <initializer_list>

#include "platform/engine/renderer.h"

namespace {

bool InList(const OutfitModel::Materials& list, int row) {
    return row >= 0 && static_cast<size_t>(row) < list.size();
}

// Replaces the renderer's whole material list, so the order given is the slot order: body first
// and arms second on the uniform's body object.
void SetMaterials(const Ref<GameObject>& part, std::initializer_list<Ref<Material>> materials) {
    if (!part) return;
    if (auto* renderer = part->GetComponent<Renderer>()) renderer->materials.assign(materials);
}

void SetShown(const Ref<GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

bool OutfitModel::CanApply(OutfitPart part, int row) const {
    // Tested before the lists, so an optional part accepts the off mark however short its list is.
    // For the uniform and the head, 99 goes on to the lists like an ordinary row.
    if (row == OutfitCode::OFF && OutfitCode::Rule(part).canBeOff) return true;
    switch (part) {
        case OutfitPart::Uniform:
            // Dress reads all four lists at the same index, so the shortest one sets the limit:
            // with 12, 12, 12 and 10 entries, row 10 is refused.
            return InList(bodyMaterials, row) && InList(armsMaterials, row) &&
                   InList(magazinesMaterials, row) && InList(propsMaterials, row);
        case OutfitPart::Goggles:
            return InList(googlesMaterials, row);
        case OutfitPart::Head:
            return InList(headMaterials, row);
        case OutfitPart::HelmetTop:
        case OutfitPart::Mask:
            return InList(helmetMaterials, row);
        case OutfitPart::Hood:
            return InList(hoodMaterials, row);
        case OutfitPart::Count:
            break;
    }
    return false;
}

void OutfitModel::Dress(OutfitPart part, int row) {
    // Counted even when the part's object is missing; PlayerSetInventory compares this count to
    // notice a dressing done since its last code.
    ++dressings;
    const bool on = row != OutfitCode::OFF;
    const auto at = static_cast<size_t>(row);
    switch (part) {
        case OutfitPart::Uniform:
            SetMaterials(body, {bodyMaterials[at], armsMaterials[at]});
            SetMaterials(props, {magazinesMaterials[at], propsMaterials[at]});
            return;
        case OutfitPart::Goggles:
            SetShown(googles, on);
            // When the part is off, `at` is 99 and must not index the list, hence the test on `on`
            // here and in the other optional parts.
            if (on) SetMaterials(googles, {googlesMaterials[at]});
            return;
        case OutfitPart::Head:
            SetMaterials(head, {headMaterials[at]});
            return;
        case OutfitPart::HelmetTop:
            SetShown(helmetTop, on);
            SetShown(helmetLight, on);
            if (on) {
                SetMaterials(helmetTop, {helmetMaterials[at]});
                SetMaterials(helmetLight, {helmetMaterials[at]});
            }
            return;
        case OutfitPart::Mask:
            SetShown(helmetBottom, on);
            if (on) SetMaterials(helmetBottom, {helmetMaterials[at]});
            return;
        case OutfitPart::Hood:
            SetShown(hood, on);
            if (on) SetMaterials(hood, {hoodMaterials[at]});
            return;
        case OutfitPart::Count:
            return;
    }
}
