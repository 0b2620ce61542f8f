#pragma once
// The single-player levels as an editor would hold them: the five maps ("SPMap1U" to "SPMap5U"), each a
// floor with walls and cover, the player with its spawn points and respawn, the touch rig with the HUD, the
// score manager with its labels and finish screen, squads of enemy soldiers from spawners, coins lying
// about, reward crates and, on some maps, a parked helicopter and jeep; and the shooting range: its chooser
// and its levels with sliding targets. The names below are what runs and tests look for in these levels.

#include <string>

class GameObject;
class TemplateRegistry;

namespace offline_level {

// Root objects of every offline level.
inline constexpr const char* PLAYER = "SPPlayer";
inline constexpr const char* SCORE_MANAGER = "ScoreManager";
inline constexpr const char* TOUCH_RIG = "TouchRig";
// Under the touch rig: the finish screen (hidden until a team reaches the goal) with its message, its
// play-again button (a UI button) and its way back to the menu (a touch button); and the vehicles' button.
inline constexpr const char* FINISH_SCREEN = "GameFinishedScreen";
inline constexpr const char* FINISH_TEXT = "FinishedText";
inline constexpr const char* PLAY_AGAIN_BUTTON = "PlayAgainButton";
inline constexpr const char* FINISH_BACK_BUTTON = "FinishBackToMenuButton";
inline constexpr const char* INTERACT_BUTTON = "InteractButton";
inline constexpr const char* RANGE_BACK_BUTTON = "RangeBackButton";  // a range level's way to the chooser
// The score manager's goal label, beside its XP, coin and team labels (scenes/score_labels.h).
inline constexpr const char* WIN_TEXT = "Win50Text";

// Object templates the levels place (also the names of the placed objects' roots).
inline constexpr const char* SOLDIER = "SPSoldier";         // an enemy soldier
inline constexpr const char* COIN = "SPCoin";               // a coin pickup
inline constexpr const char* CRATE = "SPCrate";             // a reward crate
inline constexpr const char* AMMO_DROP = "SPAmmoDrop";      // what a crate or a spawned soldier leaves
inline constexpr const char* SPAWN_POINT = "SPSpawnPoint";  // a start of the player
inline constexpr const char* PLAYER_BULLET = "SPBullet";    // the player's shot: "ApplyDamage" breaks crates
inline constexpr const char* SOLDIER_SHOT = "SPSoldierShot";
inline constexpr const char* RANGE_TARGET = "RangeTarget";  // a sliding target of the range
// Objects of a map.
inline constexpr const char* SPAWNER_PREFIX = "AgentSpawner";  // + its number from 1
inline constexpr const char* CAPTAIN_PREFIX = "SquadCaptain";  // + its squad's number from 1
inline constexpr const char* SQUAD_SETTER_PREFIX = "Squad";    // + its number from 1

// The range chooser's button of a range level (SceneNames::SHOOTING_RANGES) is named level + suffix.
inline constexpr const char* RANGE_BUTTON_SUFFIX = "Button";
// The single-player map chooser's way to the range chooser.
inline constexpr const char* SHOOTING_RANGE_BUTTON = "ShootingRangeButton";

void AddTemplates(TemplateRegistry& templates);
// One of the five maps, by its scene name; an unknown name builds the first map's layout, with a line.
void BuildMap(const std::string& name);
// One of the range's levels, by its scene name.
void BuildShootingRange(const std::string& name);
// The range's chooser: a button per range level, and a way back to the menu.
void BuildShootingRangeChooser();

}  // namespace offline_level
