#include "match/hx_mp_connection.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "match/create_game_room.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/room_listing.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/room/room_client.h"
#include "platform/room/room_messages.h"
#include "platform/room/room_view.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mini_map.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/player_nickname.h"
#include "shell/scene_names.h"

DeviceInstance<hx_MPConnection> hx_MPConnection::Instance;

namespace {
DeviceLocal<bool> stayConnected;
}  // namespace

bool hx_MPConnection::StayConnected() {
    return stayConnected.Get();
}

void hx_MPConnection::SetStayConnected(bool stay) {
    stayConnected.Get() = stay;
}

namespace {
constexpr const char* DEFAULT_REGION = "eu";
constexpr float NOTICE_SECONDS = 3.0f;

GameObject& RootOf(GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    return root->GetGameObject();
}
}  // namespace

void hx_MPConnection::Awake() {
    GameStore::Init();
    Instance.Take(this);  // the newest connection object is the one the game talks to
    joinSubscription = RoomListing::OnJoinGameRoom.Register(this, &hx_MPConnection::OnJoinRoomButtonPressed);
    createSubscription =
        CreateGameRoom::OnCreateGameRoom.Register(this, &hx_MPConnection::OnCreateRoomButtonPressed);
    regionSubscription = CreateGameRoom::OnChangedRegion.Register(this, &hx_MPConnection::OnRegionChanged);

    // A stored name goes through the name field's rule again: a profile written before it, or by hand,
    // may hold an empty, over-long or marked-up one.
    const std::optional<std::string> stored = PlayerNickname::Stored();
    const std::string nickName = stored ? *stored : "Player" + std::to_string(Random::Range(1, 9999));
    hx_Gameplay::SetPlayerName(nickName);
    selectedRegion = SecurePrefs::HasKey(ConstanteMoje::FIXED_REGION)
                         ? SecurePrefs::GetString(ConstanteMoje::FIXED_REGION)
                         : DEFAULT_REGION;
    Debug::Log("Connecting to server.");
    if (RoomClient* client = RoomClient::Current()) {
        client->automaticallySyncScene = true;
        client->SetNickName(hx_Gameplay::PlayerName());
        Debug::Log("Selected region is ::::>>      " + selectedRegion);
        client->Settings().fixedRegion = selectedRegion;
        // The version goes with the connect request, so it is set first: clients of other versions never
        // meet.
        client->SetGameVersion(ConstanteMoje::GAME_VERSION);
        client->ConnectUsingSettings();
    }
    hx_Gameplay::SetMultiplayer(true);
}

void hx_MPConnection::Start() {
    if (dontDestroyOnLoad) GetGameObject().OwnerWorld().DontDestroyOnLoad(&RootOf(GetGameObject()));
}

void hx_MPConnection::Update() {
    UpdatePing();
}

void hx_MPConnection::OnDisable() {
    // Only the live instance clears the slot: an older connection object going away leaves the new one be.
    if (!Instance.Release(this)) return;
    hx_Gameplay::SetMultiplayer(false);
}

void hx_MPConnection::OnConnectedToMaster() {
    Debug::Log("Connected to server.");
    RoomClient* client = RoomClient::Current();
    if (client != nullptr && !client->InLobby()) client->JoinLobby();
}

void hx_MPConnection::OnJoinedLobby() {
    Debug::Log("Joined lobby");
    const RoomClient* client = RoomClient::Current();
    if (client != nullptr && client->IsConnected() && blackLoadingCamera)
        blackLoadingCamera->SetActive(false);
}

void hx_MPConnection::OnDisconnected(DisconnectCause cause) {
    Debug::Log(std::string("Disconnected from server") + DisconnectCauseName(cause));
}

void hx_MPConnection::OnPlayerEnteredRoom(const Ref<RoomPlayer>& /*player*/) {
    Debug::Log("Player Enter room");
}

void hx_MPConnection::OnCreateRoomFailed(RoomError /*error*/, const std::string& message) {
    Debug::Log("Failed to create room " + message);
}

void hx_MPConnection::MenuMusicOff() {
    if (!GameManager::Instance) return;
    if (AudioSource* music = GameManager::Instance->MusicSource()) music->SetEnabled(false);
}

void hx_MPConnection::OnCreateRoomButtonPressed(const std::string& roomName, const RoomOptions& options,
                                                const TypedLobby& lobby, const std::string& currentMap) {
    MenuMusicOff();
    // The match master on this object takes the map as the level to load; without one the map is not used.
    if (hx_MPMaster* master = GetComponent<hx_MPMaster>()) master->CurrentLevel = currentMap;
    if (RoomClient* client = RoomClient::Current()) client->CreateRoom(roomName, options, lobby);
    Debug::Log("CreateRoom Called");
}

void hx_MPConnection::OnJoinRoomButtonPressed(const std::string& roomToJoin, const std::string& password) {
    // Only the service knows whether the room wants a password and whether this one is right, so the music
    // waits for its answer. A request that never left has no answer coming: it fails here, music off.
    RoomClient* client = RoomClient::Current();
    musicOffWithJoinAnswer = client != nullptr && client->JoinRoom(roomToJoin, password);
    if (!musicOffWithJoinAnswer) MenuMusicOff();
}

void hx_MPConnection::OnJoinRoomFailed(RoomError error, const std::string& /*message*/) {
    if (!musicOffWithJoinAnswer) return;
    musicOffWithJoinAnswer = false;
    if (error != RoomError::WRONG_SECRET) MenuMusicOff();
}

void hx_MPConnection::OnRegionChanged(const std::string& newRegion) {
    SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, newRegion);
    SecurePrefs::Save();
    reloadSceneForRegionChange = true;
    Disconnect();
}

void hx_MPConnection::OnJoinedRoom() {
    if (musicOffWithJoinAnswer) {
        musicOffWithJoinAnswer = false;
        MenuMusicOff();
    }
    // The view covers the lobby while the match is set up; a lobby whose players wait in the room shows
    // the room instead.
    if (blackLoadingCamera && RequestSpawnOnJoin) {
        if (blackLoadingText) blackLoadingText->text = "Setting game room ...";
        blackLoadingCamera->SetActive(true);
    }
    RoomClient* connection = RoomClient::Current();
    if (connection == nullptr) return;
    RoomClient& client = *connection;
    if (client.IsMasterClient()) {
        // The room keeps the size its creator chose when that is below the imposed limit: the service then
        // refuses joins past it on every road into the room, not only from the room list.
        int size = MaxPlayersPerRoom;
        const RoomState* room = client.CurrentRoom();
        auto chosen = room->customProperties.find(ConstanteMoje::MAX_PLAYERS);
        if (chosen != room->customProperties.end() && chosen->second.Is<int>()) {
            const int picked = *chosen->second.TryGet<int>();
            if (picked > 0 && picked < size) size = picked;
        }
        client.SetMaxPlayers(std::clamp(size, 0, MAX_ROOM_PLAYERS));
    }
    // A match master answers with the level to load and, once it is loaded, this player's spawn.
    if (hx_MPMaster* master = hx_MPMaster::Instance(); master != nullptr && RequestSpawnOnJoin)
        master->RequestSpawn("Unnamed");
    hx_Gameplay::SetMaster(client.IsMasterClient());
}

void hx_MPConnection::OnPlayerLeftRoom(const Ref<RoomPlayer>& player) {
    if (const RoomClient* client = RoomClient::Current()) hx_Gameplay::SetMaster(client->IsMasterClient());
    StartCoroutine(LeftGameInfo(player ? player->NickName() : std::string()));
}

Routine hx_MPConnection::LeftGameInfo(std::string nickName) {
    if (killerWindow) killerWindow->SetActive(true);
    if (killerTextInfo) killerTextInfo->text = nickName + " left the game";
    co_await Wait(NOTICE_SECONDS);
    if (killerTextInfo) killerTextInfo->text = "";
    if (killerWindow) killerWindow->SetActive(false);
}

void hx_MPConnection::UpdatePing() {
    const float now = Time::time();
    if (now < m_NextAllowedPingTime) return;
    m_NextAllowedPingTime = now + PingReportInterval;
    RoomClient* client = RoomClient::Current();
    if (client == nullptr) return;
    const int ping = client->GetPing();
    if (ping == m_LastPing) return;
    m_LastPing = ping;
    client->LocalPlayer()->SetCustomProperties({{"Ping", Value(ping)}});
}

void hx_MPConnection::Disconnect() {
    // The players survive level loads, so they go here, with the match level's minimap.
    World& world = GetGameObject().OwnerWorld();
    std::vector<GameObject*> players;
    for (hx_MPNetworkPlayer* player : world.FindObjectsOfType<hx_MPNetworkPlayer>(true))
        players.push_back(&RootOf(player->GetGameObject()));
    for (GameObject* root : players) {
        if (!root->IsDestroying()) world.Destroy(root);
    }
    if (MiniMap* map = world.FindObjectOfType<MiniMap>(true)) world.Destroy(&map->GetGameObject());
    if (auto* canvas = GetComponentInChildren<CanvasGroup>()) canvas->GetGameObject().SetActive(false);
    RoomClient* client = RoomClient::Current();
    if (client != nullptr && client->IsConnected()) client->Disconnect();
    hx_Events::DISCONNECTED.Send();
    if (!SceneToLoadOnDisconnect.empty()) {
        std::string scene = SceneToLoadOnDisconnect;
        if (reloadSceneForRegionChange) {
            Debug::Log("Reloading scene MultiplayerModeMenu");
            scene = SceneNames::MULTIPLAYER_MODE_MENU;
        }
        if (GameManager::Instance) {
            GameManager::Instance->GoToNextScene(scene);
        } else {
            Debug::LogError("Error (hx_MPConnection) there is no game manager to load " + scene);
        }
    }
    world.Destroy(&RootOf(GetGameObject()));
}
