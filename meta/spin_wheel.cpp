/*
 * Draws the prize before the wheel moves, so the turning only plays out a result already fixed in
 * itemNumber. ButtonPressed starts the SpinTheWheel coroutine, which turns the wheel frame by
 * frame, stores the prize and calls ShowReward after a delay. Start has to run first, since the
 * stopping angle is built from the sector size it works out.
 */
#include "meta/spin_wheel.h"

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"

void SpinWheel::Start() {
    GameStore::Init();
    spinning = false;
    // The division is on integers: 8 prizes give 45, 7 give 51 with 3 degrees left over. An empty
    // list gives 0 instead of dividing by zero.
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    wheelAngle = EulerAngles(GetTransform().localRotation.Value()).z;
    if (yourReward) yourReward->SetActive(false);
    if (Button* ok = rewardOKButton ? rewardOKButton->GetComponent<Button>() : nullptr)
        okClicked = ok->onClick.Add(this, &SpinWheel::OkButtonPressed);
}

void SpinWheel::ButtonPressed() {
    // One spin a visit: a press while it turns, or after it stopped and before the prize shows, wins nothing.
    if (spinning || spun) return;
    if (prize.empty()) {
        Debug::LogError("SpinWheel: the wheel has no prizes; it does not spin.");
        return;
    }
    // Not cleared again in this class, so presses stay refused once spinning is false. The return
    // for an empty wheel comes earlier and uses up no spin.
    spun = true;
    randomTime = Random::Range(1, 4);
    itemNumber = Random::Range(0, static_cast<int>(prize.size()));
    // With 7 prizes, 2 turns and sector 3 the target is 2 x 360 + 51 x 3 = 873 degrees, reached in
    // 10 s.
    const float maxAngle =
        static_cast<float>(randomTime) * 360.0f + anglePerItem * static_cast<float>(itemNumber);
    StartCoroutine(SpinTheWheel(static_cast<float>(randomTime) * SECONDS_PER_TURN, maxAngle));
}

void SpinWheel::SetAngle(float degrees) {
    wheelAngle = degrees;
    GetTransform().localRotation = Euler(Vector3(0.0f, 0.0f, degrees));
}

Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
    spinning = true;
    float timer = 0.0f;
    const float startAngle = EulerAngles(GetTransform().localRotation.Value()).z;
    // maxAngle is an absolute target, so a wheel standing at 30 degrees travels 843 to end on 873.
    const float travel = maxAngle - startAngle;
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // This reference is held across frames: animationCurves must not change while the wheel turns.
    const AnimationCurve& curve = animationCurves.empty()
                                      ? linear
                                      : animationCurves[static_cast<size_t>(
                                            Random::Range(0, static_cast<int>(animationCurves.size())))];
    while (timer < time) {
        SetAngle(startAngle + travel * curve.Evaluate(timer / time));
        timer += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop ends before timer / time = 1 is drawn, and a curve need not end at 1, so the exact
    // target is set here.
    SetAngle(startAngle + travel);
    spinning = false;
    const std::string& won = prize[static_cast<size_t>(itemNumber)];
    if (itemNumber < static_cast<int>(rewardPictures.size())) {
        if (Image* image = rewardImageGO ? rewardImageGO->GetComponent<Image>() : nullptr)
            image->sprite = rewardPictures[static_cast<size_t>(itemNumber)];
    } else {
        Debug::LogWarning("SpinWheel: prize " + std::to_string(itemNumber) + " has no picture.");
    }
    // Saved before the wait, so the prize does not depend on the reward being shown.
    SecurePrefs::SetInt(won, 1);
    SecurePrefs::Save();
    Debug::Log("SpinWheel: the wheel stopped on \"" + won + "\".");
    co_await Wait(REWARD_DELAY);
    ShowReward();
}

void SpinWheel::ShowReward() {
    if (Image* sprite = GetGameObject().GetComponent<Image>()) sprite->SetEnabled(false);
    if (spinButtonGO) spinButtonGO->SetActive(false);
    if (arrowGO) arrowGO->SetActive(false);
    if (yourReward) yourReward->SetActive(true);
}

void SpinWheel::OkButtonPressed() {
    if (GameManager::Instance) {
        GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
    } else {
        Debug::LogError("SpinWheel: no game manager to go to the weapon shop.");
    }
}
