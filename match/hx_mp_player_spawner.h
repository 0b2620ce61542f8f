#pragma once
// Makes the player objects of a match on every device. The master client decides each newcomer's team, type
// and placement and sends them to all peers ("ReceiveInitialSpawnInfo"); each peer shows the arrival banners
// and, 5 s later, makes the player: its own from the type's local template, everyone else's from the remote
// template, each with a networked view whose id is actor × 1000 + 1. It also makes the players a received
// full state lists that are not here yet, validates the configured types, places respawns at team spawn
// points and cleans the registry when a player leaves.
//
// It lives on the connection's persistent object beside the master and shares its view (id 1); that view
// does not observe it.
//
//   spawner->AvailablePlayerTypes = {soldier, scout};          // the first is the default type
//   hx_Placement at = hx_MPPlayerSpawner::GetRandomPlacement("Red");

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_pending_spawns.h"
#include "match/hx_mp_player_type.h"
#include "match/hx_mp_spawn_placements.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/object_template.h"
#include "platform/engine/routine.h"
#include "platform/fps/hx_placement.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_player.h"

class GameObject;
class Text;
class Transform;
class hx_MPNetworkPlayer;

// A component class as editor data names it, with the test for "is of that class or derives from it"; a
// kind made from a name alone is looked up in the world's component types when it is tested.
struct hx_ComponentKind {
    std::string name;
    bool (*matches)(const Component&) = nullptr;

    bool Matches(const Component& component) const;

    template <typename T>
    static hx_ComponentKind Of(std::string className) {
        return {std::move(className),
                [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
};

// As the team manager's hx_MPPendingSpawns it answers HasPendingSpawns, PendingTeamSize and
// DefaultPlayerTypeName; as the network player's hx_MPSpawnPlacements, GetRandomPlacement.
class hx_MPPlayerSpawner : public WithMessages<hx_MPPlayerSpawner, Behaviour>,
                           public RoomCallbacks,
                           public hx_MPPendingSpawns,
                           public hx_MPSpawnPlacements {
public:
    static constexpr float SPAWN_DELAY = 5.0f;          // seconds from the spawn call to the player object
    static constexpr float BANNER_STEP = 3.0f;          // seconds each banner text stays up
    static constexpr float PLACEMENT_CLEARANCE = 0.5f;  // the obstruction check around a respawn placement
    // The network player classes of the two sides, added by class name to a new player that lacks its own.
    static constexpr const char* LOCAL_PLAYER_CLASS = "hx_MPLocalPlayer";
    static constexpr const char* REMOTE_PLAYER_CLASS = "hx_MPRemotePlayer";
    // Kinds a remote template must not carry that have no class here; a class registered under the name is
    // refused all the same.
    static constexpr const char* AUDIO_LISTENER_CLASS = "AudioListener";
    static constexpr const char* INTERACT_MANAGER_CLASS = "hx_FPInteractManager";
    static constexpr const char* PAIN_HUD_CLASS = "hx_PainHUD";
    static constexpr const char* EARTHQUAKE_CLASS = "hx_FPEarthquake";

    struct AddedTemplate {
        ObjectTemplate Template;
        std::string ParentName;  // the child transform to put it under; empty: skipped
    };
    struct AddTemplatesSection {
        std::vector<AddedTemplate> Local;
        std::vector<AddedTemplate> Remote;
    };
    struct AddedComponent {
        std::string ComponentName;  // a registered component class name
        std::string TransformName;  // the child to add it to; empty or not found: the root
    };
    struct AddComponentsSection {
        std::vector<AddedComponent> Local{{"hx_MPPlayerStats", ""}};
        std::vector<AddedComponent> Remote{{"hx_MPPlayerStats", ""}};
    };

    // Editor-set, in order; the first is the default type. A null entry stands for an unset slot.
    std::vector<std::shared_ptr<const hx_MPPlayerType>> AvailablePlayerTypes;
    Ref<GameObject> infoWindow;  // the welcome banner
    Ref<Text> infoTitleText;
    Ref<Text> infoText;
    Ref<GameObject> killerWindow;  // the join banner
    Ref<Text> killerTextInfo;
    std::vector<hx_ComponentKind> IllegalLocalComponents;
    std::vector<hx_ComponentKind> IllegalRemoteComponents;
    AddTemplatesSection m_AddTemplates;
    AddComponentsSection m_AddComponents;

    hx_MPPlayerSpawner();

    // The spawner of the scene (cached while it lives), or null.
    static hx_MPPlayerSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;

    // From the master client (or this device itself): shows the banners and makes the player 5 s later.
    void ReceiveInitialSpawnInfo(int id, const Ref<RoomPlayer>& player, Vector3 position, Quaternion rotation,
                                 const std::string& playerTypeName, int teamNumber, const MessageInfo& info);
    static MessageHandlers Handlers() {
        return {
            Handler(hx_MPMatchCalls::RECEIVE_INITIAL_SPAWN_INFO, &hx_MPPlayerSpawner::ReceiveInitialSpawnInfo)
                .From(RemoteSender::MASTER)};
    }

    // Makes `player`'s object from the stats table ("Type", "Team", "Position", "Rotation"); null when it
    // could not, or when the player has an object here already.
    static hx_MPNetworkPlayer* InstantiatePlayerTemplate(const Ref<RoomPlayer>& player,
                                                         const ValueMap& stats);
    // Makes every player of a received full state that is in the room and has no networked view here yet.
    virtual void InstantiateMissingPlayerTemplates(const ValueMap& gameState);

    // A random spawn point tagged `tag` ("NoTeam" and "" for any), clear for 0.5 m; the origin when none.
    hx_Placement GetRandomPlacement(const std::string& tag) override;
    // The master's respawn call for the player of `transform`, through the player's view.
    static void TransmitPlayerRespawn(Transform& transform, const hx_Placement& placement);
    // The master respawns the player of `transform` at a random spawn point of its team.
    static void TransmitRespawn(Transform& transform);

    // The validated type of that asset name; null, logged, when there is none.
    static std::shared_ptr<const hx_MPPlayerType> GetPlayerTypeByName(const std::string& name);
    // The first configured type; null without a spawner or types.
    static std::shared_ptr<const hx_MPPlayerType> GetDefaultPlayerType();
    // The type named under "Type" in a stats table; null, logged, when it is missing or unknown.
    static std::shared_ptr<const hx_MPPlayerType> GetPlayerTypeFromHashtable(const ValueMap& stats);
    // Asset name of the default player type; empty when there is none.
    std::string DefaultPlayerTypeName() const override;

    // How many players were told `teamNumber` by a spawn call heard here and are not made yet (the 5 s
    // wait): the master counts them when it places the next newcomer.
    int PendingTeamSize(int teamNumber) const;
    bool HasPendingSpawns() const { return !pendingSpawns.empty(); }
    // Whether the player of `actor` was told its spawn here and is not made yet.
    bool HasPendingSpawn(int actor) const { return pendingSpawns.contains(actor); }

    // The validated types by asset name.
    const std::map<std::string, std::shared_ptr<const hx_MPPlayerType>>& ValidatedTypes() const {
        return m_AvailablePlayerTypes;
    }
    // Its text form in log lines: "<object name> (hx_MPPlayerSpawner)".
    std::string ToString() const;

protected:
    virtual void DeactivateScenePlayers();
    virtual void AddComponents(Transform& root, const std::vector<AddedComponent>& list);
    virtual void AddTemplates(Transform& root, const std::vector<AddedTemplate>& list);
    virtual void ValidatePlayerTypes();

private:
    struct PendingSpawn {
        Ref<RoomPlayer> player;
        ValueMap stats;
        int id = 0;
    };

    Routine WhenReadyStart(Ref<RoomPlayer> player, ValueMap stats, int teamNumber);
    Routine ShowInfo(int teamNumber);
    Routine JoinGameInfo(Ref<RoomPlayer> player, int teamNumber);
    void SendPendingSpawnsTo(const Ref<RoomPlayer>& newcomer);
    void LogForbiddenComponents(const hx_MPPlayerType& type, const char* side, const ObjectTemplate& tpl,
                                const std::vector<hx_ComponentKind>& illegal) const;

    std::map<std::string, std::shared_ptr<const hx_MPPlayerType>> m_AvailablePlayerTypes;
    // Spawn calls heard whose player is not made yet, by actor: the master passes them on to a newcomer, who
    // would otherwise get neither the call (it came before the newcomer joined) nor the player in the state.
    std::map<int, PendingSpawn> pendingSpawns;
    RoutineId joinBanner = 0;  // the join banner showing; a later arrival's replaces it
};
