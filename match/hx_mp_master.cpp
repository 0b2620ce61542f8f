#include "match/hx_mp_master.h"

#include <map>

#include "match/hx_mp_clock.h"
#include "match/hx_mp_game_state.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_player_stats.h"
#include "match/hx_mp_rigidbody.h"
#include "match/hx_mp_team_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_toss_motion.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"

using namespace hx_MPMatchCalls;

namespace {
DeviceInstance<hx_MPMaster> instance;

RoomClient* Client() {
    return RoomClient::Current();
}
}  // namespace

hx_MPMaster* hx_MPMaster::Instance() {
    return instance.OrFound();
}

bool hx_MPMaster::IsMasterClient() const {
    const RoomClient* client = Client();
    return client != nullptr && client->IsMasterClient();
}

MessageHandlers hx_MPMaster::Handlers() {
    // The spawn request is answered for its true sender, so anyone may make it.
    return {
        Handler(REQUEST_INITIAL_SPAWN_INFO, &hx_MPMaster::RequestInitialSpawnInfo).From(RemoteSender::ANYONE),
        Handler(RECEIVE_LOAD_LEVEL, &hx_MPMaster::ReceiveLoadLevel)
            .From(RemoteSender::MASTER)
            .RefuseSilently(),
        Handler(RECEIVE_GAME_STATE, &hx_MPMaster::ReceiveGameState)
            .From(RemoteSender::MASTER)
            .NotFromSelf()
            .RefuseSilently(),
        Handler(RECEIVE_PLAYER_STATE, &hx_MPMaster::ReceivePlayerState)
            .From(RemoteSender::MASTER)
            .NotFromSelf()
            .RefuseSilently(),
        Handler(RECEIVE_FREEZE, &hx_MPMaster::ReceiveFreeze).From(RemoteSender::MASTER).RefuseSilently(),
        Handler(RECEIVE_UNFREEZE, &hx_MPMaster::ReceiveUnFreeze).From(RemoteSender::MASTER).RefuseSilently(),
        Handler(RECEIVE_SCENE_CLEANUP, &hx_MPMaster::ReceiveSceneCleanup)
            .From(RemoteSender::MASTER)
            .RefuseSilently(),
        Handler(RECEIVE_WHO_KILLED_WHO, &hx_MPMaster::ReceiveWhoKilledWho)
            .From(RemoteSender::MASTER)
            .RefuseSilently()};
}

void hx_MPMaster::Awake() {
    DeactivateOtherMasters();
}

void hx_MPMaster::OnEnable() {
    WhileEnabled(GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(this, &hx_MPMaster::OnLevelLoad));
    WhileEnabled(hx_Events::TRANSMIT_DROP_ITEM.Register(this, &hx_MPMaster::TransmitDropItem));
}

// Off the master client the calls below return at once, and the phase stays as it is until a new
// state arrives. With a GameLength of 300 and a PauseLength of 20, the clock runs for 300 in
// Playing, StopGame sets it to 20 in BetweenGames, and when that has run out the game is reset and
// started again. As StopGame restarts the clock, the second test does not pass in the same frame.
void hx_MPMaster::Update() {
    if (Phase() == GamePhase::Playing && !hx_MPClock::Running()) StopGame();
    if (Phase() == GamePhase::BetweenGames && !hx_MPClock::Running()) {
        ResetGame();
        StartGame();
    }
    const RoomClient* client = Client();
    // Once out of the room the flag is cleared, so that in a later room a promotion is noticed
    // again.
    if (m_TookOverGame && (client == nullptr || !client->InRoom())) m_TookOverGame = false;
}

void hx_MPMaster::SendToAll(const RemoteCall<>& call) {
    if (RoomView* view = GetComponent<RoomView>()) view->RPC(call, RpcTarget::ALL);
}

void hx_MPMaster::StartGame() {
    if (!IsMasterClient()) return;
    // Every player at a spawn point of its team, weapons put away, then the unfreeze to all.
    hx_MPNetworkPlayer::TransmitRespawnAll();
    hx_MPNetworkPlayer::TransmitUnFreezeAll();
    // Phase and clock are set before the state is assembled; the other way round, the others would
    // be sent the values of the period just ended.
    SetPhase(GamePhase::Playing);
    hx_MPClock::Set(GameLength);
    TransmitGameState(Ref<RoomPlayer>());
}

// The pause is timed by the same clock as the game, so phase and clock must change together: with
// the phase still at Playing, Update would take the end of the pause for the end of another game.
void hx_MPMaster::StopGame() {
    if (!IsMasterClient()) return;
    SendToAll(RECEIVE_FREEZE);
    SetPhase(GamePhase::BetweenGames);
    hx_MPClock::Set(PauseLength);
    TransmitGameState(Ref<RoomPlayer>());
}

// Leaves phase and clock alone, so both callers follow it with StartGame.
void hx_MPMaster::ResetGame() {
    if (!IsMasterClient()) return;
    hx_MPPlayerStats::FullResetAll();
    SendToAll(RECEIVE_SCENE_CLEANUP);
}

void hx_MPMaster::TransmitLoadLevel(const Ref<RoomPlayer>& targetPlayer, const std::string& levelName) {
    if (!IsMasterClient()) return;
    if (levelName.empty()) {
        Debug::LogError(
            "Error (hx_MPMaster) TransmitLoadlevel -> Level name was null or empty. Remember to set a "
            "default level name on the master component.");
        return;
    }
    if (RoomView* view = GetComponent<RoomView>()) view->RPC(RECEIVE_LOAD_LEVEL, targetPlayer, levelName);
}

void hx_MPMaster::RequestInitialSpawnInfo(const Ref<RoomPlayer>& /*player*/, int id,
                                          const std::string& playerName, const MessageInfo& info) {
    RoomClient* client = Client();
    if (client == nullptr || !client->IsMasterClient()) return;
    // The newcomer is whoever sent the request, not whom it names: a peer cannot have others spawned, nor
    // restart the match by naming the master. A player already in the match is not placed again.
    const Ref<RoomPlayer> sender =
        info.isRemoteCall ? client->GetPlayer(info.senderActor) : client->LocalPlayer();
    if (!sender) return;
    // Nor is one told its spawn and waiting to be made: its first team stands.
    const hx_MPPlayerSpawner* spawner = hx_MPPlayerSpawner::Instance();
    if (hx_MPNetworkPlayer::Get(sender->ActorNumber()) != nullptr ||
        (spawner != nullptr && spawner->HasPendingSpawn(sender->ActorNumber()))) {
        Debug::Log("hx_MPMaster: player " + std::to_string(sender->ActorNumber()) +
                   " is in the match already; its spawn request is ignored.");
        return;
    }
    TransmitLoadLevel(sender, CurrentLevel);
    if (client->PlayerCount() < 2) {
        m_TookOverGame = true;  // the lone creator: its spawn follows its own level load
        return;
    }
    TransmitInitialSpawnInfo(sender, id, playerName);
}

void hx_MPMaster::RequestSpawn(const std::string& playerName) {
    RoomClient* client = Client();
    RoomView* view = GetComponent<RoomView>();
    if (spawnRequested || client == nullptr || !client->InRoom() || view == nullptr) return;
    spawnRequested = true;
    view->RPC(REQUEST_INITIAL_SPAWN_INFO, RpcTarget::MASTER_CLIENT, client->LocalPlayer(), 0, playerName);
}

void hx_MPMaster::ReceiveLoadLevel(const std::string& levelName) {
    RoomClient* client = Client();
    if (client == nullptr) return;
    spawnRequested = true;  // the master is answering this device's request, however it was made
    const LevelLoad result = client->LoadLevel(levelName);
    CurrentLevel = levelName;
    // A level already loaded for this room fires no scene-loaded event: its level-loaded step runs now.
    if (result == LevelLoad::ALREADY_LOADED) {
        OnLevelLoad(GetGameObject().OwnerWorld().Scenes().ActiveScene(), LoadSceneMode::SINGLE);
    } else if (result == LevelLoad::REFUSED) {
        // The name is the master's, another device's: a warning here.
        Debug::LogWarning("Warning (hx_MPMaster) could not load the level '" + Clipped(levelName) + "'.");
    }
    if (client->IsMasterClient()) {
        ResetGame();
        StartGame();
    }
}

// The team is chosen first, because both the player type and the placement depend on it. With
// fewer than two teams it is 0, otherwise the smallest. A team that yields no type name falls back
// to the spawner's default, and without a spawner the placement keeps its initial value.
void hx_MPMaster::TransmitInitialSpawnInfo(const Ref<RoomPlayer>& player, int id,
                                           const std::string& /*name*/) {
    int team = 0;
    std::string typeName;
    hx_Placement placement;
    hx_MPPlayerSpawner* spawner = hx_MPPlayerSpawner::Instance();
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) {
        team = teams->Teams.size() < 2 ? 0 : teams->GetSmallestTeam();
        typeName = teams->GetTeamPlayerTypeName(team);
        if (spawner != nullptr) placement = spawner->GetRandomPlacement(hx_MPTeamManager::GetTeamName(team));
    } else if (spawner != nullptr) {
        placement = spawner->GetRandomPlacement("");
    }
    if (typeName.empty() && spawner != nullptr) typeName = spawner->DefaultPlayerTypeName();
    if (typeName.empty()) {
        Debug::LogError("Error (hx_MPMaster) Failed to assign PlayerType to player " + std::to_string(id) +
                        ". Make sure player types are assigned in your hx_MPPlayerSpawner and hx_MPMaster "
                        "components.");
    }
    StartCoroutine(SendRPCForSpawning(id, player, placement.position, placement.rotation, typeName, team));
}

// The parameters are taken by value because the routine can resume many frames later, when the
// caller's locals are gone.
Routine hx_MPMaster::SendRPCForSpawning(int id, Ref<RoomPlayer> player, Vector3 position, Quaternion rotation,
                                        std::string typeName, int team) {
    // Checked before the first wait: with the level loaded the call goes out at once, so the spawner holds
    // it as pending before the next newcomer's team is chosen.
    while (!levelLoaded) co_await NextFrame();
    if (!player) co_return;  // left while the level loaded
    if (RoomView* view = GetComponent<RoomView>())
        view->RPC(RECEIVE_INITIAL_SPAWN_INFO, RpcTarget::ALL, id, player, position, rotation, typeName, team);
    // Only the master's own spawn starts the game; for a later joiner the running game goes on and
    // it is just sent the state.
    if (player->IsMasterClient()) StartGame();
    TransmitGameState(player);
}

void hx_MPMaster::OnLevelLoad(const Scene& scene, LoadSceneMode /*mode*/) {
    if (scene.name != CurrentLevel) return;
    levelLoaded = true;
    ClearViewCaches();
    hx_MPNetworkPlayer::ClearRegistry();
    RoomClient* client = Client();
    if (client == nullptr || !client->InRoom()) return;
    if (hx_MPNetworkPlayer::Get(client->LocalActor()) != nullptr) return;
    if (client->PlayerCount() == 1) {
        // The lone creator: its spawn follows its own level load. A spawn already on its way stands.
        const hx_MPPlayerSpawner* spawner = hx_MPPlayerSpawner::Instance();
        if (spawner != nullptr && spawner->HasPendingSpawn(client->LocalActor())) return;
        spawnRequested = true;
        TransmitInitialSpawnInfo(client->LocalPlayer(), client->LocalActor(), client->NickName());
        return;
    }
    // The level reached everyone of the room at once (the waiting room's start): each asks for its spawn
    // now, and the master's answer names the level it has, so nothing loads twice.
    RequestSpawn(client->NickName());
}

void hx_MPMaster::OnJoinedRoom() {
    // The last match's phase and clock must not carry into this room.
    ResetMatchStatics();
}

void hx_MPMaster::OnLeftRoom() {
    spawnRequested = false;
}

void hx_MPMaster::OnPlayerLeftRoom(const Ref<RoomPlayer>& /*player*/) {
    hx_MPRigidbody::RefreshMasterControlAll();
    if (!IsMasterClient() || m_TookOverGame) return;
    // Promoted by the old master's departure: this device drives the match from the clock it last heard.
    // Only the master runs respawn timers, so what died before now would otherwise never come back.
    for (hx_Respawner* respawner : GetGameObject().OwnerWorld().FindObjectsOfType<hx_Respawner>(true))
        respawner->Reset();
    TransmitGameState(Ref<RoomPlayer>());
    m_TookOverGame = true;
}

// The master that wakes last stays, and the objects of the others are switched off. A second
// master on the same object is passed over, because switching that object off would take this one
// with it.
void hx_MPMaster::DeactivateOtherMasters() {
    if (!IsEnabled()) return;
    for (hx_MPMaster* other : GetGameObject().OwnerWorld().FindObjectsOfType<hx_MPMaster>()) {
        if (other != this && &other->GetGameObject() != &GetGameObject())
            other->GetGameObject().SetActive(false);
    }
}

// A null target means all the others, and an empty map means the state as it stands now. The teams
// are refreshed here directly because the master never applies a state of its own.
void hx_MPMaster::TransmitGameState(const Ref<RoomPlayer>& targetPlayer, ValueMap gameState) {
    if (!IsMasterClient()) return;
    if (gameState.empty()) gameState = hx_MPGameState::Assemble();
    if (RoomView* view = GetComponent<RoomView>()) {
        if (targetPlayer) {
            view->RPC(RECEIVE_GAME_STATE, targetPlayer, gameState);
        } else {
            view->RPC(RECEIVE_GAME_STATE, RpcTarget::OTHERS, gameState);
        }
    }
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) teams->RefreshTeams();
}

// Repeats one list of stat names for each player: ids {4, 7} with {"Items"} become {{"Items"},
// {"Items"}}, the one-list-per-player form the other overload takes.
void hx_MPMaster::TransmitPlayerState(const std::vector<int>& playerIDs,
                                      const std::vector<std::string>& stats) {
    TransmitPlayerState(playerIDs, std::vector<std::vector<std::string>>(playerIDs.size(), stats));
}

void hx_MPMaster::TransmitPlayerState(const std::vector<int>& playerIDs,
                                      const std::vector<std::vector<std::string>>& stats) {
    if (!IsMasterClient()) return;
    if (RoomView* view = GetComponent<RoomView>())
        view->RPC(RECEIVE_PLAYER_STATE, RpcTarget::OTHERS, hx_MPGameState::AssemblePartial(playerIDs, stats));
}

void hx_MPMaster::ReceiveGameState(const ValueMap& gameState) {
    hx_MPGameState::ApplyFull(gameState);
}

void hx_MPMaster::ReceivePlayerState(const ValueMap& partial) {
    hx_MPGameState::ApplyPlayers(partial);
}

// Acts on this device's own player and has no effect while there is none.
void hx_MPMaster::ReceiveFreeze() {
    hx_MPLocalPlayer::Freeze();
}

void hx_MPMaster::ReceiveUnFreeze() {
    hx_MPLocalPlayer::UnFreeze();
}

void hx_MPMaster::ReceiveSceneCleanup() {
    World& world = GetGameObject().OwnerWorld();
    // The items players dropped (they carry the toss motion), then the debris, each from last to first.
    const std::vector<hx_TossMotion*> dropped = world.FindObjectsOfType<hx_TossMotion>();
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) world.Destroy(&(*it)->GetGameObject());
    std::vector<GameObject*> debris;
    for (const auto& object : world.Objects()) {
        if (object->Layer() == DEBRIS_LAYER && !object->IsDestroying()) debris.push_back(object.get());
    }
    for (auto it = debris.rbegin(); it != debris.rend(); ++it) world.Destroy(*it);
}

void hx_MPMaster::TransmitWhoKilledWho(int targetID, int sourceID) {
    if (!IsMasterClient()) return;
    if (RoomView* view = GetComponent<RoomView>())
        view->RPC(RECEIVE_WHO_KILLED_WHO, RpcTarget::ALL, targetID, sourceID);
}

// The notice that is stopped never gets to hide the window, but the new one takes over both window
// and text and hides them after its own wait.
void hx_MPMaster::ReceiveWhoKilledWho(int targetID, int sourceID) {
    if (killMessage != 0) StopCoroutine(killMessage);  // a newer kill replaces the notice at once
    killMessage = StartCoroutine(WhoKilledWho(targetID, sourceID));
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) teams->RefreshTeams();
}

// The reward comes before the only wait, so a notice cut short by the next kill has already paid.
// A source of 0 pays nobody.
Routine hx_MPMaster::WhoKilledWho(int targetID, int sourceID) {
    // The killer is paid on its own device, found by actor number: nicknames can repeat.
    const RoomClient* client = Client();
    if (client != nullptr && sourceID != 0 && client->LocalActor() == sourceID && ScoreManager::InstanceSM) {
        ScoreManager::InstanceSM->addScore(KILL_REWARD_SCORE);
        ScoreManager::InstanceSM->addCoins(KILL_REWARD_COINS);
    }
    if (killerInfoWindow) killerInfoWindow->SetActive(true);
    if (killerInfoText)
        killerInfoText->text = hx_MPNetworkPlayer::GetName(sourceID) + "  ->  killed  ->  " +
                               hx_MPNetworkPlayer::GetName(targetID);
    // Window and text are tested again after the wait, since either may have gone in the meantime.
    co_await Wait(KILL_MESSAGE_SECONDS);
    if (killerInfoText) killerInfoText->text = "";
    if (killerInfoWindow) killerInfoWindow->SetActive(false);
    // Marks that no notice is running, so the next kill does not try to stop a routine that has
    // ended.
    killMessage = 0;
}

// The event can fire on any device, but only the master client passes it on. The call travels over
// the dropping player's view, not the master's, so it arrives at that player's object on the other
// peers.
void hx_MPMaster::TransmitDropItem(std::string itemTypeName, Vector3 targetPosition, float targetYaw,
                                   Ref<Transform> playerObject, int itemID, int unitAmount) {
    if (!IsMasterClient() || itemTypeName.empty() || !playerObject) return;
    // Only the object of a registered network player drops through the match.
    hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(*playerObject);
    if (player == nullptr) return;
    if (RoomView* view = player->GetComponent<RoomView>()) {
        view->RPC(RECEIVE_DROP_ITEM, RpcTarget::OTHERS, itemTypeName, targetPosition, targetYaw, player->ID(),
                  itemID, unitAmount);
    }
}
