#pragma once
// The match as an editor would hold it: the master and the spawner with its player types on the connection's
// persistent object, the player templates of both sides, and the match levels ("MPMap1" to "MPMap3") with a
// floor, cover, the teams and their spawn points.

#include <functional>
#include <string>

class ComponentTypeRegistry;
class GameObject;
class TemplateRegistry;

namespace match_scenes {

inline constexpr const char* LOCAL_PLAYER_TEMPLATE = "MPSoldierLocal";
inline constexpr const char* REMOTE_PLAYER_TEMPLATE = "MPSoldierRemote";
inline constexpr const char* PLAYER_TYPE = "Soldier";
inline constexpr const char* TEAM_NAMES[] = {"Red", "Blue"};
// Objects of the match level that other builders put things under or read: the score manager with its HUD
// texts, and the touch-controls rig. Both are inactive until the own player exists.
inline constexpr const char* SCORE_MANAGER = "ScoreManager";
inline constexpr const char* TOUCH_RIG = "TouchRig";

// The player templates, the bullet and the level pieces.
void AddTemplates(TemplateRegistry& templates);
// The match's component classes that editor data names (the spawner's additions).
void AddComponentTypes(ComponentTypeRegistry& types);
// The deathmatch master and the player spawner beside the connection on its object, sharing its view.
void AddMatchObjects(GameObject& connection);
// On the current device, in a room: the connection's persistent object as the lobby holds it (view 1) with
// the match objects, and its request to the master to be spawned under `playerName`, as the connection
// sends it on joining; `beforeRequest`, when given, sees the object first (a run sets the master's editor
// values there). False (with a log line) outside a room.
bool EnterMatch(const std::string& playerName, const std::function<void(GameObject&)>& beforeRequest = {});
// One match level: teams, two spawn points per team, a floor and cover.
void BuildLevel(const std::string& name);

}  // namespace match_scenes
