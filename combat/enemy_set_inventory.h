#pragma once
// Gives an enemy soldier a random look when it wakes. One draw in 0..15 picks the uniform: the same entry of
// the body, arms, magazines and props lists. The head draws its own material. Then the goggles, the helmet
// top (with its light), the mask and the hood each draw r in 0..24: above 15 the part is hidden, otherwise
// it is shown with material r of its list, so each is worn with probability 16/25. The draws come in that
// order, one each, whatever parts the soldier lacks, so that a seed gives the same soldiers every run.

#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"

class EnemySetInventory : public Behaviour {
public:
    static constexpr int MATERIAL_COUNT = 16;  // entries each list holds at least
    static constexpr int OPTIONAL_DRAWS = 25;  // an optional part's draw is in 0..24; above 15 it is off

    using Materials = std::vector<Ref<Material>>;

    Ref<GameObject> body, props, googles, head, helmetTop, helmetLight, helmetBottom, hood;
    Materials bodyMaterials, armsMaterials, propsMaterials, magazinesMaterials;
    Materials googlesMaterials, headMaterials, helmetMaterials, hoodMaterials;

    void Awake() override;

    void UniformSet();
    void HeadSet();
    void GooglSet();
    void HelmetTopSet();
    void HelmetBottomSet();
    void HoodSet();

protected:
    // A uniform integer in 0..count-1 from the device's random numbers.
    virtual int Draw(int count);

private:
    // Shows `part` with `materials[r]` when r is below MATERIAL_COUNT, hides it otherwise.
    void WearOrHide(const Ref<GameObject>& part, const Materials& materials, int r);
};
