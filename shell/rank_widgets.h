#pragma once
// The menus' small progress widgets: the rank bar of the levels, the menu's rank picture and name, the
// coin and XP labels, the two game-mode lock images (both modes are always open) and the helper that puts
// UI objects on another sorting layer.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

// On a slider: the progress through the current level, with the current and the next rank's pictures.
// It follows the scene's score manager while that keeps progress; without one (or while it waits, as
// online before the own player exists) it shows the stored level and XP, read once.
class RankingBarScript : public Behaviour {
public:
    std::vector<std::string> rankPics;  // editor values: one sprite per level
    Ref<GameObject> nextRankImage;
    Ref<GameObject> currentRankImage;
    float rankValue = 0.0f;

    void Update() override;

private:
    struct Progress {
        float value = 0.0f;
        int level = 0;
    };
    Progress Current();
    Progress stored;
    bool storedRead = false;
};

// The menu's rank: the RankImage child shows the stored level's picture, the CurrentRank child its name.
class LevelMenuRank : public Behaviour {
public:
    std::vector<std::string> levels;       // editor values: rank names, one per level
    std::vector<std::string> rankSprites;  // one per level
    int level = 0;

    void Start() override;
};

// A label with a text among its children that shows a stored number when it starts, "0" without it.
class MenuCashPoint : public Behaviour {
public:
    int coinScore = 0;
    void Start() override;
};

class MenuXPPoint : public Behaviour {
public:
    int highscore = 0;
    void Start() override;
};

// The lock image over a game mode's button, removed when it starts: both modes are always open.
class GameModeLock : public Behaviour {
public:
    Ref<GameObject> lockImage;  // editor value
    void Start() override;
};
class MultiplayerModeLockButton : public GameModeLock {};
class SinglePlayerLockedButton : public GameModeLock {};

// Bound in the editor: puts the canvases or renderers at and under its object on `newLayerName`.
class UpdateSortingLayerName : public Behaviour {
public:
    std::string newLayerName = "UI";
    void UpdateCanvases();
    void UpdateRenderers();
};
