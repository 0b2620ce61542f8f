#pragma once
// Runs the match of a room on every peer: the phase and its clock, stepped only by the master client (a game
// of GameLength seconds, then a pause of PauseLength); the handshake that tells a newcomer its level and then
// its team, type and spawn point; the freeze, unfreeze and clean-up between games; the kill message and the
// killer's reward; the take-over by a promoted master; and the lookups between view ids and objects. It lives
// on the connection's object, which follows the player into the match level.
//
// Every handler of a remote call declares its sender rule on its entry; a refused call is dropped silently.

#include <string>
#include <vector>

#include "match/hx_mp_match_host.h"
#include "match/hx_mp_match_state.h"
#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_system.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_player.h"

class Text;

// The phase and the view lookups are the match state's (hx_MPMatchState), reached through the master too.
// As the players' hx_MPMatchHost it sends the match-wide calls.
class hx_MPMaster : public WithMessages<hx_MPMaster, Behaviour>,
                    public RoomCallbacks,
                    public hx_MPMatchState,
                    public hx_MPMatchHost {
public:
    static constexpr float KILL_MESSAGE_SECONDS = 3.0f;
    static constexpr int KILL_REWARD_SCORE = 200;
    static constexpr int KILL_REWARD_COINS = 50;
    static constexpr int DEBRIS_LAYER = 29;

    float GameLength = 300.0f;  // seconds of a game
    float PauseLength = 20.0f;  // seconds between two games
    std::string CurrentLevel;   // scene name of the match level
    bool levelLoaded = false;   // set once CurrentLevel has loaded; kept for the life of the object
    bool m_TookOverGame = false;
    Ref<GameObject> killerInfoWindow;
    Ref<Text> killerInfoText;

    // The match master of the scene (cached while it lives), or null.
    static hx_MPMaster* Instance();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The phase steps; they act on the master client only.
    void StartGame();
    void StopGame();
    void ResetGame();

    // Asks the master client for this device's level and spawn, once per room.
    void RequestSpawn(const std::string& playerName);
    bool SpawnRequested() const { return spawnRequested; }

    void TransmitLoadLevel(const Ref<RoomPlayer>& targetPlayer, const std::string& levelName);
    void TransmitInitialSpawnInfo(const Ref<RoomPlayer>& player, int id, const std::string& playerName);
    void TransmitWhoKilledWho(int targetID, int sourceID);
    // Null target: to the others. An empty state is assembled here.
    void TransmitGameState(const Ref<RoomPlayer>& targetPlayer, ValueMap gameState = {});
    void TransmitPlayerState(const std::vector<int>& playerIDs, const std::vector<std::string>& stats);
    void TransmitPlayerState(const std::vector<int>& playerIDs,
                             const std::vector<std::vector<std::string>>& stats);

    // Remote-call handlers.
    void RequestInitialSpawnInfo(const Ref<RoomPlayer>& player, int id, const std::string& playerName,
                                 const MessageInfo& info);
    void ReceiveLoadLevel(const std::string& levelName);
    virtual void ReceiveGameState(const ValueMap& gameState);
    virtual void ReceivePlayerState(const ValueMap& partial);
    virtual void ReceiveFreeze();
    virtual void ReceiveUnFreeze();
    virtual void ReceiveSceneCleanup();
    virtual void ReceiveWhoKilledWho(int targetID, int sourceID);
    virtual void DeactivateOtherMasters();

    void OnLevelLoad(const Scene& scene, LoadSceneMode mode);
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;
    void SendToAll(const RemoteCall<>& call) override;

    static MessageHandlers Handlers();

protected:
    // The reward and the message of one kill.
    virtual Routine WhoKilledWho(int targetID, int sourceID);

private:
    Routine SendRPCForSpawning(int id, Ref<RoomPlayer> player, Vector3 position, Quaternion rotation,
                               std::string typeName, int team);
    void TransmitDropItem(std::string itemTypeName, Vector3 targetPosition, float targetYaw,
                          Ref<Transform> playerObject, int itemID, int unitAmount);
    bool IsMasterClient() const;

    bool spawnRequested = false;  // this device asked for its spawn in the room it is in
    RoutineId killMessage = 0;    // the kill message showing; a newer one replaces it
};
