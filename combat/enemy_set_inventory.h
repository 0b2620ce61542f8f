#pragma once
// Gives an enemy soldier a random look when it wakes. One draw in 0..15 picks the uniform: the same entry of
// the body, arms, magazines and props lists. The head draws its own material. Then the goggles, the helmet
// top (with its light), the mask and the hood each draw r in 0..24: above 15 the part is hidden, otherwise
// it is shown with material r of its list, so each is worn with probability 16/25. The draws come in that
// order, one each, whatever parts the soldier lacks, so that a seed gives the same soldiers every run. A
// row missing from a short list leaves that part as it is, with a line.

#include "platform/engine/behaviour.h"
#include "shell/outfit_model.h"

class EnemySetInventory : public Behaviour, public OutfitModel {
public:
    static constexpr int MATERIAL_COUNT = 16;  // entries each list holds at least
    static constexpr int OPTIONAL_DRAWS = 25;  // an optional part's draw is in 0..24; above 15 it is off

    void Awake() override;

    void UniformSet() { DressDrawn(OutfitPart::Uniform, Draw(MATERIAL_COUNT)); }
    void HeadSet() { DressDrawn(OutfitPart::Head, Draw(MATERIAL_COUNT)); }
    void GooglSet() { DressOptional(OutfitPart::Goggles); }
    void HelmetTopSet() { DressOptional(OutfitPart::HelmetTop); }
    void HelmetBottomSet() { DressOptional(OutfitPart::Mask); }
    void HoodSet() { DressOptional(OutfitPart::Hood); }

protected:
    // A uniform integer in 0..count-1 from the device's random numbers.
    virtual int Draw(int count);

private:
    // Draws r in 0..24 and wears the part with row r up to 15, hides it from 16.
    void DressOptional(OutfitPart part);
    void DressDrawn(OutfitPart part, int row);
};
