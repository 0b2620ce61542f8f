#pragma once
// The rank ladder screen: one row per level, full when the level was reached, showing the progress
// through the current level, locked above it. Its levels, thresholds and row labels are the score
// manager's (LevelLadder): a row's label is also the level key the score manager stores on reaching it.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/ui/widgets.h"
#include "shell/level_ladder.h"

// One ladder row as the editor holds it.
struct AchieveItem {
    std::string achieveName;  // the row's label and the level key it checks
    std::string icon;         // sprite
    bool unlocked = false;
    float achievedProcentage = 0.0f;  // 0 to 1
    std::string description;
    std::string bonusQuantity;
};

// The levels as the ladder reads them: names, reached flags and thresholds, made from the score manager's
// table so that the two never disagree.
class RankLevelsData : public ScriptableObject {
public:
    LevelLadder::Keys level = LevelLadder::DefaultKeys();
    std::array<bool, LevelLadder::LEVEL_COUNT> levelSet{};
    LevelLadder::Thresholds levelSetPoints = LevelLadder::DefaultThresholds();
};

class AchievementsScrollList;

// A row of the ladder; a click on it does nothing.
class AchievementButton : public Behaviour {
public:
    Ref<Button> buttonComponent;  // the template's parts
    Ref<Text> nameLabel;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
    Ref<Text> description;
    Ref<Text> bonusQuantity;
    Ref<Slider> achievementSlider;
    AchieveItem achievementItem;
    Ref<AchievementsScrollList> scrollList;

    void Setup(const AchieveItem& item, AchievementsScrollList& list);
};

class AchievementsScrollList : public Behaviour {
public:
    std::vector<AchieveItem> achieveItemList;  // editor values: the rows
    Ref<Transform> contentPanel;
    ObjectTemplate achievementButtonPref;
    std::string lockIcon;
    Ref<RankLevelsData> rankLevelsData;

    int highscore = 0;
    int currentLevel = 0;
    float currentRankValue = 0.0f;

    // The editor's rows for the ladder: one per level, labelled by its key, with its threshold and bonus.
    static std::vector<AchieveItem> RowsOfLadder();

    void Start() override;
    // Works out each row's state and builds the rows again.
    void RefreshDisplay();
    const std::vector<Ref<AchievementButton>>& Rows() const { return rows; }

private:
    void ReadProgress();
    std::vector<Ref<AchievementButton>> rows;
};
