/*
 * Shows the player's rank, coins and XP in small menu widgets. The rank bar is the one that works
 * every frame, taking its numbers from the running score manager or from a copy of the stored
 * progress; the labels and the menu rank read the store once when they start and do not follow
 * later changes. Missing objects, and pictures or names that their lists do not hold, leave the
 * widget as it was.
 */
#include "shell/rank_widgets.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/ui_settings.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/menu_markers.h"
#include "shell/score_manager.h"

namespace {
// The stored level, or level 0 when it is missing or outside the ladder.
int StoredLevel() {
    // The result is never negative or above the last level, so callers need to check only against
    // the length of their own lists; a stored -1 counts as level 0.
    const int level = SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL, 0);
    return level >= 0 && level <= LevelLadder::LAST_LEVEL ? level : 0;
}

void ShowSprite(const Ref<GameObject>& object, const std::vector<std::string>& sprites, int index) {
    // A sprite list shorter than the ladder leaves the old picture in place instead of reading
    // past its end.
    if (!object || index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (auto* image = object->GetComponent<Image>()) image->sprite = sprites[static_cast<size_t>(index)];
}

// Shows the stored number in the first text among the label's children; returns it.
int ShowStoredNumber(Behaviour& label, const char* key) {
    GameStore::Init();
    const bool stored = SecurePrefs::HasKey(key);
    const int value = stored ? SecurePrefs::GetInt(key) : 0;
    if (Text* text = label.GetGameObject().GetComponentInChildren<Text>(true)) {
        text->text = stored ? std::to_string(value) : "0";
    }
    return value;
}
}  // namespace

RankingBarScript::Progress RankingBarScript::Current() {
    const ScoreManager* manager = ScoreManager::InstanceSM.Get();
    // A manager that exists but is not keeping progress is treated like a missing one. This is
    // asked on each call, so the bar moves to the live numbers as soon as they are available.
    if (manager != nullptr && manager->IsKeepingProgress()) {
        return {manager->currentRankValue, manager->levelPos};
    }
    // Update calls this every frame; the flag limits the store reads and the log line to one time.
    // The copy is not read again afterwards, even if the store changes.
    if (!storedRead) {
        storedRead = true;
        GameStore::Init();
        stored.level = StoredLevel();
        // Needs the level set just above, because the progress is measured within that level.
        stored.value = LevelLadder::Progress(SecurePrefs::GetInt(ScoreManager::HIGH_SCORE_KEY, 0),
                                             stored.level, LevelLadder::DefaultThresholds());
        Debug::Log(
            "RankingBarScript: no score manager keeping progress here; the bar shows the stored rank.");
    }
    return stored;
}

void RankingBarScript::Update() {
    // Taken once per frame, so the slider and both pictures come from the same reading.
    const Progress now = Current();
    rankValue = now.value;
    if (auto* slider = GetComponent<Slider>()) slider->SetValue(rankValue);
    ShowSprite(currentRankImage, rankPics, now.level);
    // The last level has no next rank: its picture stays as it was.
    if (now.level < LevelLadder::LAST_LEVEL) ShowSprite(nextRankImage, rankPics, now.level + 1);
}

void LevelMenuRank::Start() {
    GameStore::Init();
    level = StoredLevel();
    if (auto* image = GetGameObject().GetComponentInChildren<RankImage>(true)) {
        ShowSprite(Ref<GameObject>(&image->GetGameObject()), rankSprites, level);
    }
    auto* rank = GetGameObject().GetComponentInChildren<CurrentRank>(true);
    // The name is written only when the CurrentRank child carries a text itself; a text deeper
    // below it is not looked for.
    Text* label = rank != nullptr ? rank->GetComponent<Text>() : nullptr;
    if (label != nullptr && level < static_cast<int>(levels.size()))
        label->text = levels[static_cast<size_t>(level)];
}

void MenuCashPoint::Start() {
    coinScore = ShowStoredNumber(*this, ConstanteMoje::COIN_SCORE);
}

void MenuXPPoint::Start() {
    highscore = ShowStoredNumber(*this, ScoreManager::HIGH_SCORE_KEY);
}

// Serves both mode lock classes, which add nothing of their own.
void GameModeLock::Start() {
    if (lockImage) lockImage->SetActive(false);
}

void UpdateSortingLayerName::UpdateCanvases() {
    UiSettings::UpdateCanvasesSortingLayer(GetGameObject(), newLayerName);
}

void UpdateSortingLayerName::UpdateRenderers() {
    UiSettings::UpdateRenderersSortingLayer(GetGameObject(), newLayerName);
}
