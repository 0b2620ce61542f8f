#pragma once
// The device's client of the room service: the calls the game makes (connect, lobby, rooms, properties,
// remote calls, level loads) and the callbacks it delivers to the enabled behaviours that implement
// RoomCallbacks (the world tells it of every enable and disable; it keeps them in the order they were
// enabled).
//
// Everything the service sends is delivered at the start of the device's frame (the world's frame-begin
// hook), in order; while a scene loads the client holds what arrives and delivers it once the load is done.
// Streams of the views this device controls go out at the end of the frame, `serializationRate` times a
// second. Offline mode runs the same calls against a private service of the client's own.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/subscription.h"
#include "platform/engine/enabled_listeners.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_player.h"
#include "platform/room/room_protocol.h"
#include "platform/room/room_service.h"
#include "platform/room/room_types.h"
#include "platform/room/room_view.h"
#include "platform/room/send_schedule.h"

class DeviceContext;
class World;

class RoomClient {
public:
    // Views whose latest stream is kept while they are not made here yet; beyond it a stream is dropped.
    static constexpr size_t MAX_WAITING_STREAMS = 512;

    // `service` may be null (only offline mode works then); `world` null: a client that never dispatches.
    RoomClient(std::shared_ptr<RoomService> service, World* world);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // The current device's client (DevicePiece): null, logged once per device, when it has none.
    static RoomClient* Current();
    // Attaches to the device a client of `service` (one device, one client: a second replaces the first).
    static RoomClient& AttachTo(DeviceContext& device, std::shared_ptr<RoomService> service);

    // Settings, read when connecting.
    AppSettings& Settings() { return settings; }
    void SetGameVersion(std::string version) { settings.appVersion = std::move(version); }
    const std::string& GameVersion() const { return settings.appVersion; }
    void SetNickName(std::string nickName);
    const std::string& NickName() const { return local->NickName(); }
    bool automaticallySyncScene = false;  // follow the levels the master loads
    int serializationRate = 10;           // view updates per second

    bool ConnectUsingSettings();
    void Disconnect();
    void SetOfflineMode(bool on);
    bool OfflineMode() const { return offlineMode; }

    ClientState State() const { return state; }
    bool IsConnected() const { return state != ClientState::DISCONNECTED; }
    bool IsConnectedAndReady() const;
    bool InLobby() const { return inLobby; }
    bool InRoom() const { return state == ClientState::IN_ROOM; }

    bool JoinLobby(const TypedLobby& lobby = {});
    bool LeaveLobby();
    // The rooms the lobby lists now, by name, as the room-list updates left them.
    const std::map<std::string, RoomInfo>& CachedRoomList() const { return roomList; }

    bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby = {},
                    const std::vector<std::string>& expectedUsers = {});
    // `secret`: the text a locked room is joined with.
    bool JoinRoom(const std::string& name, const std::string& secret = "",
                  const std::vector<std::string>& expectedUsers = {});
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby = {});
    bool LeaveRoom();

    // The room, or null outside rooms. Changes are the master's and take effect when the service confirms.
    const RoomState* CurrentRoom() const { return room ? &*room : nullptr; }
    int PlayerCount() const;
    bool SetRoomProperties(const ValueMap& changes);
    bool SetMaxPlayers(int maxPlayers);  // 0..MAX_ROOM_PLAYERS
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);

    Ref<RoomPlayer> LocalPlayer() const { return Ref<RoomPlayer>(local.get()); }
    int LocalActor() const { return local->ActorNumber(); }
    int MasterActor() const { return masterActor; }
    bool IsMasterClient() const { return InRoom() && masterActor != 0 && masterActor == LocalActor(); }
    Ref<RoomPlayer> MasterClient() const { return GetPlayer(masterActor); }
    Ref<RoomPlayer> GetPlayer(int actor) const;
    std::vector<Ref<RoomPlayer>> PlayerList() const;  // by actor number, the local player included
    std::vector<Ref<RoomPlayer>> PlayerListOthers() const;
    bool SetMasterClient(const Ref<RoomPlayer>& player);

    // Round trip to the service in milliseconds, measured once a second; 0 before the first answer.
    int GetPing() const { return offlineMode ? 0 : ping; }

    // Loads a level here and, from the master of a room, for everyone who follows the master's levels.
    // In a room a level is loaded once: a load of the level that is loading now, or of the active scene
    // when it was loaded (or found loaded) for this room, is not repeated, so its scene-loaded event fires
    // once. That is what a newcomer needs whose client followed the room's level on joining and whose match
    // handshake then names the same level; the result tells it whether a scene-loaded event is to come.
    LevelLoad LoadLevel(std::string_view sceneName);
    LevelLoad LoadLevel(int buildIndex);

    // Networked views, by id.
    bool RegisterView(RoomView& view);
    void UnregisterView(int viewId, const RoomView* view);
    Ref<RoomView> FindView(int viewId) const;
    std::vector<Ref<RoomView>> Views() const;
    // A view id of the local actor's block not in use yet.
    int AllocateViewId() const;

    // Used by views and players.
    void SendRpc(RoomView& view, const MessageName& method, RpcTarget target, const Ref<RoomPlayer>& player,
                 ValueArray args);
    bool PublishLocalProperties(const ValueMap& changes);

    // The transport, for tests of malformed input: bytes to the service as if this client had sent them.
    void SendRaw(Bytes bytes);
    int ConnectionId() const { return connection; }
    RoomService* Service() const { return Active(); }

private:
    friend class RoomReceiver;
    struct Inbound {
        std::shared_ptr<const Bytes> bytes;
        int64_t streamKey = 0;
        std::function<void()> local;  // set: a callback the client raised itself
    };

    RoomService* Active() const { return offlineMode ? offlineService.get() : service.get(); }
    template <room_wire::Message M>
    bool Send(const M& message) {
        std::string why;
        return SendEncoded(RoomProtocol::Write(message, why), why);
    }
    bool SendEncoded(std::optional<Bytes> encoded, const std::string& why);
    bool SendBytes(Bytes bytes, int64_t streamKey = 0);
    // The one place the connection state changes; it logs the change.
    void SetState(ClientState next);
    bool RequireConnected(const char* what) const;
    bool SendCreate(const std::string& name, const RoomOptions& options, const TypedLobby& lobby,
                    bool joinIfExists);
    bool RequireMaster(const char* what) const;
    void Later(std::function<void()> call);
    void ClearRoom();
    void FrameBegin();
    void FrameEnd();
    void SendStreams(double now);
    LevelLoad LoadLocally(const std::string& sceneName);
    double Now() const;
    WireCodec::RefEncoder RefEncoder() const;
    WireCodec::RefDecoder RefDecoder() const;
    // Calls every enabled RoomCallbacks behaviour in the order they were enabled.
    template <typename Fn>
    void Notify(Fn&& fn) {
        targets.Notify(std::forward<Fn>(fn));
    }
    void DeliverRpc(RoomView& view, const std::string& method, const ValueArray& args,
                    const MessageInfo& info);
    // A stream for a view not made here yet is kept, the latest per view, and delivered when the view
    // registers: an on-change sender sends a state once, so a view made after it (a player made seconds
    // after its spawn call) would otherwise wait for a change that may never come.
    void KeepWaitingStream(int viewId, int sender, const Inbound& message);
    void DropWaitingStreamsOf(int actor);

    std::shared_ptr<RoomService> service;
    std::shared_ptr<RoomService> offlineService;
    World* world;
    Subscription frameBeginHook;
    Subscription frameEndHook;
    int connection = 0;
    ClientState state = ClientState::DISCONNECTED;
    bool offlineMode = false;
    bool inLobby = false;
    AppSettings settings;
    std::unique_ptr<RoomPlayer> local;
    std::map<int, std::unique_ptr<RoomPlayer>> others;
    std::optional<RoomState> room;
    int masterActor = 0;
    std::map<std::string, RoomInfo> roomList;
    std::map<int, Ref<RoomView>> views;
    std::map<int, ValueArray> lastStreamed;  // per view, for the on-change modes
    std::string roomLevel;                   // the level loaded, or found loaded, for the room joined
    struct WaitingStream {
        int sender = 0;
        Inbound message;
    };
    std::map<int, WaitingStream> waitingStreams;  // by view id
    LoggedCauses streamFaults;  // what peers may repeat each frame (dropped streams, unheard calls): logged
                                // once per cause
    EnabledListeners<RoomCallbacks> targets{world};
    std::deque<Inbound> inbox;
    std::vector<RoomService::Arrival> collected;  // kept so its capacity serves every frame
    msgpack::zone parseZone;                      // reused by every message this client reads
    ValueArray callArguments;   // the arguments of the remote call being delivered; its capacity is reused
    ValueArray streamContents;  // the values of the last stream read, kept for their capacity
    int ping = 0;
    SendSchedule pingSchedule;
    SendSchedule streamSchedule;
};
