/*
 * Builds the object trees of two reward screens in code: a prize wheel, and a daily-reward window
 * with a button that opens it from a menu. Each builder creates objects under a canvas, then
 * stores pointers to them in the fields of the component that runs the screen, so that component
 * finds its parts already wired. Clicks handled by other components are attached through Bind,
 * while the daily window simply receives its buttons. Both screens are driven by the constant
 * lists below, whose order decides which prize or day each entry stands for.
 */
#include "scenes/reward_scenes.h"

#include <string>
#include <vector>

#include "meta/daily_rew_button_script.h"
#include "meta/daily_rewards.h"
#include "meta/daily_rewards_window.h"
#include "meta/spin_wheel.h"
#include "meta/watch_rev_wof.h"
#include "platform/engine/editor_listeners.h"
#include "platform/ui/canvas.h"
#include "scenes/ui_builder.h"

using namespace ui_builder;

namespace reward_scenes {

namespace {

// The wheel's sectors in order: shop weapons a spin can unlock.
const std::vector<std::string> WHEEL_PRIZES = {"Weapon2", "Weapon3", "Weapon4", "Weapon5",
                                               "Weapon6", "Weapon9", "Weapon12"};
// The days of the daily reward; the last day's 1000 offers the wheel.
const std::vector<int> DAILY_COINS = {50, 100, 150, 200, 300, 500, 1000};

// Adds the target's method as a click listener and hands what Add returns to EditorListeners::Keep
// along with the button's object. T is deduced from both the target and the method, so the method
// must be declared in the target's own class; an inherited one would not compile without a cast.
template <typename T>
void Bind(Button& button, T* target, void (T::*method)()) {
    EditorListeners::Keep(button.GetGameObject(), button.onClick.Add(target, method));
}

}  // namespace

void BuildWheelOfFortune() {
    Transform* canvas = &MakeObject("Canvas")->GetTransform();
    canvas->GetGameObject().AddComponent<Canvas>();
    auto wheelObject = MakeObject("Wheel", canvas);
    wheelObject->AddComponent<Image>()->sprite = "WheelOfFortune";
    auto* wheel = wheelObject->AddComponent<SpinWheel>();
    wheel->prize = WHEEL_PRIZES;
    // Runs parallel to the prize list: "Weapon2" at index 0 gets the picture "PrizeWeapon2" at
    // index 0. Filling both from the same constant keeps them equal in length and order.
    for (const std::string& prize : WHEEL_PRIZES) wheel->rewardPictures.push_back("Prize" + prize);
    // Every curve runs from 0, 0 to 1, 1, so they differ in pacing and not in where they finish.
    // The second is already at 0.97 by 0.8, leaving only 0.03 for the last fifth.
    wheel->animationCurves = {
        AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.35f}, {0.7f, 0.9f}, {1.0f, 1.0f}}),
        AnimationCurve({{0.0f, 0.0f}, {0.4f, 0.7f}, {0.8f, 0.97f}, {1.0f, 1.0f}}),
        AnimationCurve({{0.0f, 0.0f}, {0.1f, 0.2f}, {0.5f, 0.8f}, {1.0f, 1.0f}}),
    };
    Button* spin = MakeButton("SpinButton", canvas, "SPIN");
    Bind(*spin, wheel, &SpinWheel::ButtonPressed);
    wheel->spinButtonGO = &spin->GetGameObject();
    wheel->arrowGO = &MakeImage("Arrow", canvas)->GetGameObject();
    // The title, picture and OK button are all children of this object, so switching it off hides
    // the three together.
    Transform* reward = &MakeObject("YourReward", canvas)->GetTransform();
    wheel->yourReward = &reward->GetGameObject();
    MakeText("YourRewardTitle", reward, "Your reward");
    wheel->rewardImageGO = &MakeImage("RewardImage", reward)->GetGameObject();
    wheel->rewardOKButton = &MakeButton("RewardOKButton", reward, "OK")->GetGameObject();
    reward->GetGameObject().SetActive(false);  // until a prize is won
}

namespace {

void AddTiles(DailyRewardsWindow& window, Transform* list) {
    // Indexes count from 0 and object names from 1, so the seven entries give RewardDay1 to
    // RewardDay7. Tiles are appended in the same order as the rewards in AddDailyRewards, so tile
    // i belongs to reward i.
    for (size_t i = 0; i < DAILY_COINS.size(); ++i) {
        auto tileObject = MakeObject("RewardDay" + std::to_string(i + 1), list);
        auto* tile = tileObject->AddComponent<DailyRewardTile>();
        tile->background = tileObject->AddComponent<Image>();
        tile->textDay = MakeText("TextDay", &tileObject->GetTransform(), "");
        tile->textReward = MakeText("TextReward", &tileObject->GetTransform(), "");
        tile->imageReward = MakeImage("ImageReward", &tileObject->GetTransform());
        window.tiles.emplace_back(tile);
    }
}

void AddRewardPanel(DailyRewardsWindow& window, Transform* canvas) {
    auto panel = MakeObject("RewardPanel", canvas);
    Transform* t = &panel->GetTransform();
    window.panelReward = panel;
    window.imageReward = MakeImage("RewardImage", t);
    window.textReward = MakeText("RewardText", t, "");
    window.btnClosePanel = MakeButton("CloseRewardButton", t, "OK");
    Button* spin = MakeButton("SpinTheWheelButton", t, "Spin the wheel");
    window.btnSpinWheel = spin;
    // The spin-the-wheel button goes on to the wheel through a rewarded video.
    Bind(*spin, spin->GetGameObject().AddComponent<WatchRevWOF>(), &WatchRevWOF::SpinTheWheel);
}

// These buttons get no listener here; they are only handed to the window through its fields.
void AddDebugPanel(DailyRewardsWindow& window, Transform* canvas) {
    auto panel = MakeObject("DebugPanel", canvas);
    Transform* t = &panel->GetTransform();
    window.panelDebug = panel;
    window.btnAdvanceDay = MakeButton("AdvanceDayButton", t, "+1 day");
    window.btnAdvanceHour = MakeButton("AdvanceHourButton", t, "+1 hour");
    window.btnReset = MakeButton("ResetButton", t, "Reset");
    window.btnReloadScene = MakeButton("ReloadSceneButton", t, "Reload");
}

}  // namespace

// The rewards object is created without a parent and carries both the reward data and the window
// component. Only the opening button goes under the menu panel.
void AddDailyRewards(Transform* menuPanel) {
    auto object = MakeObject("DailyRewards");
    object->SetTag(DailyRewards::TAG);
    auto* rewards = object->AddComponent<DailyRewards>();
    for (int coins : DAILY_COINS) rewards->rewards.push_back({coins, "Coins", "CoinsDay"});
    rewards->keepOpen = false;  // the window opens by itself only when a day can be claimed
    auto* window = object->AddComponent<DailyRewardsWindow>();
    window->showRewardName = true;
    auto canvasObject = MakeObject("DailyRewardCanvas", &object->GetTransform());
    canvasObject->AddComponent<Canvas>()->sortingOrder = 10;  // over the menu
    Transform* canvas = &canvasObject->GetTransform();
    window->canvas = canvasObject;
    MakeText("Title", canvas, "Daily rewards");
    auto list = MakeObject("RewardList", canvas);
    window->scrollRect = list->AddComponent<ScrollRect>();
    AddTiles(*window, &list->GetTransform());
    window->textTimeDue = MakeText("TextTimeDue", canvas, "");
    window->btnClaim = MakeButton("ClaimButton", canvas, "Claim");
    window->btnClose = MakeButton("CloseButton", canvas, "Close");
    AddRewardPanel(*window, canvas);
    AddDebugPanel(*window, canvas);  // shown only when the window's debug setting is on
    // Switches off the canvas child alone, so the parent object holding DailyRewards and its
    // window stays active.
    canvasObject->SetActive(false);

    // Placed under the menu and outside the reward canvas, so it can still be clicked while that
    // canvas is hidden.
    Button* open = MakeButton("DailyRewardButton", menuPanel, "Daily reward");
    Bind(*open, open->GetGameObject().AddComponent<DailyRewButtonScript>(),
         &DailyRewButtonScript::EnableCanvas);
}

}  // namespace reward_scenes
