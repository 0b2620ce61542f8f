#pragma once
// A soldier model's outfit parts and the material lists they are dressed from, and how one part is dressed
// with a row of its lists: the uniform is the same row of the body, arms, magazines and props lists; the
// helmet light goes with the helmet top; an optional part is hidden by the off mark. Player models dress
// from the stored outfit, enemy soldiers from random rows.

#include <cstdint>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "shell/outfit_code.h"

struct OutfitModel {
    using Materials = std::vector<Ref<Material>>;

    // Editor values: the model's parts and the material lists every model of its kind shares.
    Ref<GameObject> body;   // the uniform: bodyMaterials and armsMaterials
    Ref<GameObject> props;  // the uniform: magazinesMaterials and propsMaterials
    Ref<GameObject> googles;
    Ref<GameObject> head;
    Ref<GameObject> helmetTop;
    Ref<GameObject> helmetLight;   // goes with the helmet top
    Ref<GameObject> helmetBottom;  // the mask
    Ref<GameObject> hood;
    Materials bodyMaterials, armsMaterials, magazinesMaterials, propsMaterials;
    Materials googlesMaterials, headMaterials, helmetMaterials, hoodMaterials;

    // Whether `row` is in every material list of the part (or the off mark where the part can be off).
    bool CanApply(OutfitPart part, int row) const;
    // Shows the part with row `row`, or hides it for the off mark; the row must be applicable.
    void Dress(OutfitPart part, int row);
    // How many parts were dressed so far: a dresser that sees it unchanged knows the model still shows what
    // it dressed last.
    uint64_t Dressings() const { return dressings; }

private:
    uint64_t dressings = 0;
};
