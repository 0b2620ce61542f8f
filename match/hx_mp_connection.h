#pragma once
// The entry point of online play, placed in the online lobby scene. When it is created it opens the
// profile, hands the room service the player's nickname, region and game version, and connects; it joins
// the lobby, turns the room screens' create, join and region requests into room-service calls, publishes
// the player's ping, shows who left the room, and tears online play down on request. Its object survives
// scene loads, so it follows the player into the match.

#include <string>

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/room/room_callbacks.h"

class Text;

class hx_MPConnection : public Behaviour, public RoomCallbacks {
public:
    static DeviceInstance<hx_MPConnection> Instance;
    // The development start menu's request to stay connected; nothing else reads it.
    static bool StayConnected();
    static void SetStayConnected(bool stay);

    Ref<GameObject>
        blackLoadingCamera;  // the black view shown while the lobby is reached and a room is set up
    Ref<Text> blackLoadingText;
    int MaxPlayersPerRoom = 10;
    std::string SceneToLoadOnDisconnect;
    float PingReportInterval = 10.0f;  // seconds between two ping checks
    bool dontDestroyOnLoad = true;     // keep the root object across scene loads
    Ref<GameObject> killerWindow;      // the "left the game" notice
    Ref<Text> killerTextInfo;
    std::string selectedRegion = "eu";
    bool reloadSceneForRegionChange = false;
    // Ask the match master for this player's level and spawn as soon as a room is joined. A lobby whose
    // players wait in the room first (the waiting room) leaves it off: the spawn is asked for once the
    // match level has loaded for the room.
    bool RequestSpawnOnJoin = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    virtual void UpdatePing();
    virtual void Disconnect();

    void OnJoinRoomButtonPressed(const std::string& roomToJoin, const std::string& password);
    void OnCreateRoomButtonPressed(const std::string& roomName, const RoomOptions& options,
                                   const TypedLobby& lobby, const std::string& currentMap);
    void OnRegionChanged(const std::string& newRegion);

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnDisconnected(DisconnectCause cause) override;
    void OnPlayerEnteredRoom(const Ref<RoomPlayer>& player) override;
    void OnCreateRoomFailed(RoomError error, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(RoomError error, const std::string& message) override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;

    int LastPing() const { return m_LastPing; }

private:
    Routine LeftGameInfo(std::string nickName);
    void MenuMusicOff();

    int m_LastPing = 0;
    // A join from the room list is on its way: the menu music goes off with the service's answer, unless it
    // refused the typed password, which leaves the player in the lobby with the music as it was.
    bool musicOffWithJoinAnswer = false;
    float m_NextAllowedPingTime = 0.0f;
    Subscription joinSubscription;
    Subscription createSubscription;
    Subscription regionSubscription;
};
