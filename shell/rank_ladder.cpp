/*
 * Builds the rank ladder from the stored score and level. A refresh reads the progress, removes
 * the old rows and makes a new one for each entry of the item list, where an entry's index is its
 * level. The entry's state is written back to the list and then copied into the row, so later
 * changes to the list show only after another refresh.
 */
#include "shell/rank_ladder.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/score_manager.h"
#include "shell/template_rows.h"

// Keeps its own copy of the item. Each widget is optional, so a template may leave some out.
void AchievementButton::Setup(const AchieveItem& item, AchievementsScrollList& list) {
    achievementItem = item;
    scrollList = &list;
    if (nameLabel) nameLabel->text = item.achieveName;
    if (iconImage) iconImage->sprite = item.icon;
    if (lockImage) {
        lockImage->sprite = list.lockIcon;
        // The lock is shown only while the item is locked; its sprite is set either way.
        lockImage->GetGameObject().SetActive(!item.unlocked);
    }
    if (achievementSlider) achievementSlider->SetValue(item.achievedProcentage);
    if (description) description->text = item.description;
    if (bonusQuantity) bonusQuantity->text = item.bonusQuantity;
}

std::vector<AchieveItem> AchievementsScrollList::RowsOfLadder() {
    std::vector<AchieveItem> items;
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) {
        const LevelStep& step = LevelLadder::STEPS[l];
        AchieveItem item;
        item.achieveName = step.name;
        // Levels count from 0 but sprite names from 1: level 0 takes "Rank1", level 9 "Rank10".
        item.icon = "Rank" + std::to_string(l + 1);
        item.unlocked = l == 0;
        item.description = "From " + std::to_string(step.threshold) + " XP";
        // A step without a bonus gets an empty text rather than "+0 C"; a bonus of 50 reads "+50
        // C".
        item.bonusQuantity = step.coinBonus > 0 ? "+" + std::to_string(step.coinBonus) + " C" : "";
        items.push_back(std::move(item));
    }
    return items;
}

void AchievementsScrollList::Start() {
    GameStore::Init();
    RefreshDisplay();
}

void AchievementsScrollList::ReadProgress() {
    // The present value is the fallback, so a missing key keeps the score read earlier, or 0 at
    // first.
    highscore = SecurePrefs::GetInt(ScoreManager::HIGH_SCORE_KEY, highscore);
    // The score manager stores the level only on a level-up, so a player still on the first level has
    // none: that is level 0, and its row shows the progress through it.
    int level = 0;
    if (SecurePrefs::HasKey(ConstanteMoje::CURRENT_LEVEL)) {
        const int stored = SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL);
        if (stored >= 0 && stored <= LevelLadder::LAST_LEVEL) {
            level = stored;
        } else {
            Debug::LogWarning("AchievementsScrollList: the stored level " + std::to_string(stored) +
                              " is outside 0 to 27; the ladder shows level 0.");
        }
    }
    currentLevel = level;
    // The asset's thresholds take precedence when one is assigned; the built-in ones serve
    // otherwise.
    const LevelLadder::Thresholds points =
        rankLevelsData ? rankLevelsData->levelSetPoints : LevelLadder::DefaultThresholds();
    currentRankValue = LevelLadder::Progress(highscore, currentLevel, points);
}

void AchievementsScrollList::RefreshDisplay() {
    // Must come before the loop, which depends on the level and the progress value it sets.
    ReadProgress();
    RemoveRows(rows);
    // With current level 3 and no level keys stored, rows 0 to 2 are full, row 3 shows the
    // progress value and the rows from 4 on are empty and locked. A stored key of 1 fills its row
    // wherever it stands.
    for (size_t i = 0; i < achieveItemList.size(); ++i) {
        AchieveItem& item = achieveItemList[i];
        const int row = static_cast<int>(i);
        // Every level below the current one was reached, also those a single jump passed over, whose
        // keys were never stored.
        if (SecurePrefs::GetInt(item.achieveName, 0) == 1 || row < currentLevel) {
            item.achievedProcentage = 1.0f;
            item.unlocked = true;
        } else if (row == currentLevel) {
            item.achievedProcentage = currentRankValue;
        } else {
            item.achievedProcentage = 0.0f;
            item.unlocked = false;
        }
        auto* button =
            MakeRow<AchievementButton>(achievementButtonPref, contentPanel.Get(), "AchievementsScrollList");
        // Ends the refresh at the first row that cannot be made; the rows already built stay on
        // the panel.
        if (button == nullptr) return;
        button->Setup(item, *this);
        rows.emplace_back(button);
    }
}
