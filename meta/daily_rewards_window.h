#pragma once
// The daily reward's window, on the daily-reward object beside its DailyRewards: one tile a day, the claim
// button while a day can be claimed, else the close button and a countdown to the next reward; a claim
// shows the reward panel, which offers the wheel instead of its close button for a reward of 1000. The
// window is hidden until the reward has its time, then opens by itself when a day can be claimed or the
// reward keeps it open. The debug panel (clock forward, reset, reload) exists only behind `isDebug`.

#include <string>
#include <vector>

#include "meta/daily_reward_tile.h"
#include "meta/daily_rewards.h"
#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"

class DailyRewardsWindow : public Behaviour {
public:
    static constexpr int WHEEL_REWARD = 1000;  // a reward of this much offers the wheel
    static constexpr const char* CLAIM_TEXT = "Claim your reward!";

    Ref<GameObject> canvas;  // the window itself, inactive until shown
    Ref<Button> btnClaim;
    Ref<Button> btnClose;  // closes the window
    Ref<Text> textTimeDue;
    std::vector<Ref<DailyRewardTile>> tiles;  // day d is tile d - 1
    Ref<ScrollRect> scrollRect;               // scrolled to the day that can be claimed
    Ref<GameObject> panelReward;
    Ref<Text> textReward;
    Ref<Image> imageReward;
    Ref<Button> btnClosePanel;
    Ref<Button> btnSpinWheel;  // instead of btnClosePanel for a reward of WHEEL_REWARD
    Color claimColor{0.0f, 0.8f, 0.2f, 1.0f};
    Color unclaimedColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool showRewardName = false;  // tiles show "amount unit"

    bool isDebug = false;  // a development build's setting: off, the debug panel stays hidden and inert
    Ref<GameObject> panelDebug;
    Ref<Button> btnAdvanceDay, btnAdvanceHour, btnReset, btnReloadScene;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Refresh();
    bool IsShown() const;
    void Show(bool on);
    void Claim();
    void Hide() { Show(false); }

private:
    void Initialize();
    void OnClaimPrize(int day);
    void ClosePanel();
    void UpdateTimeText();
    void ShowTile(DailyRewardTile& tile, int day, const DailyReward& reward) const;
    void Bind(const Ref<Button>& button, void (DailyRewardsWindow::*handler)());
    void DebugAdvanceDay();
    void DebugAdvanceHour();
    void DebugReset();
    void DebugReload();

    DailyRewards* rewards = nullptr;  // on this object
    std::vector<Subscription> listening;
    bool wasShown = false;
    int shownAvailable = -1;  // the day the window last showed as claimable
};
