#pragma once
// The wheel of fortune: one spin per visit. The press decides the prize (a sector) and the number of whole
// turns (1 to 3) at once; the wheel turns for 5 s a turn along one of its curves and always stops on that
// sector, the prize's shop key is stored as owned, and the prize is shown a second later; OK goes to the
// weapon shop. Sectors are 360 / prizes degrees apart in whole degrees (7 prizes: 51).

#include <string>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/curve.h"

class SpinWheel : public Behaviour {
public:
    static constexpr float SECONDS_PER_TURN = 5.0f;
    static constexpr float REWARD_DELAY = 1.0f;

    std::vector<std::string> prize;           // a shop ownership key per sector, in sector order
    std::vector<std::string> rewardPictures;  // the picture of each prize
    std::vector<AnimationCurve> animationCurves;
    bool spinning = false;
    float anglePerItem = 0.0f;
    int randomTime = 0;  // whole turns
    int itemNumber = 0;  // the sector won
    Ref<GameObject> yourReward, rewardImageGO, rewardOKButton, spinButtonGO, arrowGO;

    void Start() override;

    void ButtonPressed();
    void OkButtonPressed();
    void ShowReward();

    // The wheel's angle about z as last set (not folded into 0..360).
    float WheelAngle() const { return wheelAngle; }

private:
    Routine SpinTheWheel(float time, float maxAngle);
    void SetAngle(float degrees);

    bool spun = false;  // this visit's one spin has begun
    float wheelAngle = 0.0f;
    Subscription okClicked;
};
