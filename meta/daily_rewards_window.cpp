/*
 * Shows the reward days, the claim button and the countdown, and takes its content from the
 * DailyRewards on the same object. Start binds the buttons and waits for that component to be
 * initialised; Update then follows the canvas and the available reward and redraws through
 * Refresh. A press on claim goes to ClaimPrize, whose event comes back to OnClaimPrize to open the
 * reward panel. Refresh runs CheckRewards first, so what it draws matches the stored claim.
 */
#include "meta/daily_rewards_window.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"

namespace {
constexpr const char* UNKNOWN_CLOCK = "--:--:--";  // no network time yet

std::string ComeBackText(const std::string& clock) {
    return "Come back in " + clock + " for your next reward";
}

void SetShown(const Ref<Button>& button, bool on) {
    if (button) button->GetGameObject().SetActive(on);
}
}  // namespace

void DailyRewardsWindow::Awake() {
    rewards = GetGameObject().GetComponent<DailyRewards>();
}

void DailyRewardsWindow::Bind(const Ref<Button>& button, void (DailyRewardsWindow::*handler)()) {
    if (button) listening.push_back(button->onClick.Add(this, handler));
}

void DailyRewardsWindow::Start() {
    Show(false);
    if (rewards == nullptr) {
        Debug::LogError("DailyRewardsWindow: no DailyRewards on \"" + GetGameObject().GetName() +
                        "\"; the window stays closed.");
        return;
    }
    if (rewards->isSingleton && DailyRewards::instance != rewards) return;  // a second copy, going away
    Bind(btnClaim, &DailyRewardsWindow::Claim);
    Bind(btnClose, &DailyRewardsWindow::Hide);
    Bind(btnClosePanel, &DailyRewardsWindow::ClosePanel);
    Bind(btnSpinWheel, &DailyRewardsWindow::ClosePanel);
    Bind(btnAdvanceDay, &DailyRewardsWindow::DebugAdvanceDay);
    Bind(btnAdvanceHour, &DailyRewardsWindow::DebugAdvanceHour);
    Bind(btnReset, &DailyRewardsWindow::DebugReset);
    Bind(btnReloadScene, &DailyRewardsWindow::DebugReload);
    listening.push_back(rewards->onClaimPrize.Add(this, &DailyRewardsWindow::OnClaimPrize));
    if (panelReward) panelReward->SetActive(false);
    if (panelDebug) panelDebug->SetActive(isDebug);
    // The two components' Start may run in either order, and onInitialize is raised once, so a
    // window that starts later must not wait for it.
    if (rewards->IsInitialized()) {
        Initialize();
    } else {
        listening.push_back(rewards->onInitialize.Add(this, &DailyRewardsWindow::Initialize));
    }
}

// With no reward and keepOpen false the window stays closed until something else activates the
// canvas.
void DailyRewardsWindow::Initialize() {
    Refresh();
    if (rewards->AvailableReward() > 0 || rewards->keepOpen) Show(true);
}

bool DailyRewardsWindow::IsShown() const {
    return canvas && canvas->ActiveSelf();
}

void DailyRewardsWindow::Show(bool on) {
    if (canvas) canvas->SetActive(on);
}

void DailyRewardsWindow::Claim() {
    if (rewards != nullptr) rewards->ClaimPrize();
}

void DailyRewardsWindow::Update() {
    if (rewards == nullptr || !rewards->IsInitialized()) return;
    // Compared with the last frame's value, so opening the canvas from outside causes one Refresh,
    // not one per frame.
    const bool shown = IsShown();
    // Opened from outside (the menu's button), or the reward changed under it (a resume, a new day).
    if ((shown && !wasShown) || rewards->AvailableReward() != shownAvailable) Refresh();
    wasShown = shown;
    if (rewards->AvailableReward() == 0) UpdateTimeText();
}

void DailyRewardsWindow::UpdateTimeText() {
    const std::optional<TimeSpan> left = rewards->TimeUntilNext();
    if (!left) {
        if (textTimeDue) textTimeDue->text = ComeBackText(UNKNOWN_CLOCK);
        return;
    }
    // The countdown has run out, so the reward is checked anew; if one is found, Refresh has
    // already written the claim text and the old countdown must not replace it.
    if (left->Ticks() <= 0) {
        Refresh();
        if (rewards->AvailableReward() > 0) return;
    }
    if (textTimeDue) textTimeDue->text = ComeBackText(DailyRewardRule::Clock(*left));
}

void DailyRewardsWindow::ShowTile(DailyRewardTile& tile, int day, const DailyReward& reward) const {
    if (tile.textDay) tile.textDay->text = "Day " + std::to_string(day);
    if (tile.textReward) {
        if (reward.reward == 0) {
            tile.textReward->text = reward.unit;
        } else if (showRewardName) {
            tile.textReward->text = std::to_string(reward.reward) + " " + reward.unit;
        } else {
            tile.textReward->text = std::to_string(reward.reward);
        }
    }
    if (tile.imageReward) tile.imageReward->sprite = reward.sprite;
    // Tested first because of the wrap: with last day 7 and day 1 available, day 1 would otherwise
    // count as claimed. With last day 3 and day 4 available, days 1 to 3 are claimed, 4 is
    // claimable and the rest are unclaimed.
    if (day == rewards->AvailableReward()) {
        tile.state = DailyRewardTileState::Claimable;
    } else if (day > rewards->LastReward()) {
        tile.state = DailyRewardTileState::Unclaimed;
    } else {
        tile.state = DailyRewardTileState::Claimed;
    }
    if (tile.background)
        tile.background->color = tile.state == DailyRewardTileState::Unclaimed ? unclaimedColor : claimColor;
}

void DailyRewardsWindow::Refresh() {
    if (rewards == nullptr) return;
    rewards->CheckRewards();
    const int available = rewards->AvailableReward();
    shownAvailable = available;
    for (size_t i = 0; i < tiles.size() && i < rewards->rewards.size(); ++i) {
        if (tiles[i]) ShowTile(*tiles[i], static_cast<int>(i) + 1, rewards->rewards[i]);
    }
    SetShown(btnClaim, available > 0);
    SetShown(btnClose, available == 0);
    if (available > 0) {
        // More than one tile is needed, or the division is by zero. With 7 tiles day 4 gives 3 /
        // 6, position 0.5; day 1 gives 1.
        if (scrollRect && tiles.size() > 1) {
            // Day 1 at the top of the list, the last day at its bottom.
            const float along = static_cast<float>(available - 1) / static_cast<float>(tiles.size() - 1);
            scrollRect->SetNormalizedPosition(Vector2(0.0f, 1.0f - along));
        }
        if (textTimeDue) textTimeDue->text = CLAIM_TEXT;
    } else {
        UpdateTimeText();
    }
}

void DailyRewardsWindow::OnClaimPrize(int day) {
    // ClaimPrize raises the event with a day it has range-checked, so day - 1 is a valid index.
    const DailyReward& reward = rewards->rewards[static_cast<size_t>(day - 1)];
    if (panelReward) panelReward->SetActive(true);
    // A reward equal to WHEEL_REWARD swaps the close button for the spin button; both lead to
    // ClosePanel here.
    const bool wheel = reward.reward == WHEEL_REWARD;
    SetShown(btnClosePanel, !wheel);
    SetShown(btnSpinWheel, wheel);
    if (imageReward) imageReward->sprite = reward.sprite;
    if (textReward) {
        textReward->text = reward.reward >= 1
                               ? "Recieved " + std::to_string(reward.reward) + " " + reward.unit + "!"
                               : "Recieved " + reward.unit + "!";
    }
    Refresh();
}

void DailyRewardsWindow::ClosePanel() {
    if (panelReward) panelReward->SetActive(false);
    if (!rewards->keepOpen) Show(false);
}

void DailyRewardsWindow::DebugAdvanceDay() {
    if (!isDebug) return;
    // Right after a claim 24 hours are enough to make the next day claimable; 48 would start the
    // run again at day 1.
    rewards->AddDebugHours(24);
    Refresh();
}

void DailyRewardsWindow::DebugAdvanceHour() {
    if (!isDebug) return;
    rewards->AddDebugHours(1);
    Refresh();
}

void DailyRewardsWindow::DebugReset() {
    if (!isDebug) return;
    rewards->Reset();  // the window refreshes on its next frame
}

void DailyRewardsWindow::DebugReload() {
    if (!isDebug) return;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}
