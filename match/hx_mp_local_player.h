#pragma once
// The device's own player in a match. Its view streams the player stream every other peer's puppet reads,
// seven items in this order: platform view id (0: none, or a platform without a view); position (relative
// to the platform when on one, else world); (pitch, yaw); velocity; input move; weapon index; the
// 12-character outfit code. It relays its activities to the others as remote calls, announces every shot
// ("FireWeapon", to all, so its own shot counter is counted inside the send and seeds the spread equally on
// every peer), and freezes and unfreezes the player between games.
//   hx_MPLocalPlayer::Freeze();   // weapon away, stopped, input off, "Freeze" state 0.1 s later

#include <map>
#include <string>

#include "match/hx_mp_network_player.h"
#include "platform/core/event.h"
#include "platform/fps/hx_timer.h"
#include "platform/room/room_stream_observer.h"

class hx_FPPlayerEventHandler;
class hx_FPBodyAnimator;

class hx_MPLocalPlayer : public WithMessages<hx_MPLocalPlayer, hx_MPNetworkPlayer>,
                         public RoomStreamObserver {
public:
    static constexpr float FREEZE_STATE_DELAY = 0.1f;  // seconds from the freeze to the "Freeze" state
    static constexpr float UNFREEZE_DRAW_DELAY =
        1.0f;  // seconds from the unfreeze to drawing the start weapon

    // The local player of the scene, or null.
    static hx_MPLocalPlayer* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    hx_FPPlayerEventHandler* FPPlayer() const;
    hx_FPBodyAnimator* FPBodyAnimator() const;
    // Item 1 of the stream.
    int PlatformID() const;

    void OnSerializeView(RoomStream& stream, const MessageInfo& info) override;
    void ForceSyncWeapon(RoomStream& stream) override;
    void SyncUniform(RoomStream& stream) override;
    void InitShooters() override;
    void RefreshComponents() override;
    void RefreshMaterials() override;
    void FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation, const MessageInfo& info) override;

    static void Freeze();
    static void UnFreeze();
    // Switches the HUD and the touch-input bridge on.
    void UkljucenHUD();

    // The activity relays and the weapon-set condition, bound on FPPlayer while enabled.
    void OnStart_Crouch();
    void OnStop_Crouch();
    void OnStart_Run();
    void OnStop_Run();
    void OnStart_SetWeapon();
    void OnStart_Attack();
    void OnStop_Attack();
    void OnStart_Zoom();
    void OnStop_Zoom();
    void OnStart_Reload();
    void OnStop_Reload();
    void OnStart_Climb();
    void OnStop_Climb();
    void OnStart_OutOfControl();
    void OnStop_OutOfControl();
    bool CanStart_SetWeapon();

    void OnHUDText(Ref<Transform> recipient, std::string text);

private:
    // To the other peers through the player's view; nothing in offline mode.
    template <typename... Args, typename... Given>
    void SendToOthers(const RemoteCall<Args...>& call, Given&&... args);
    void SetHUDEnabled(bool on);

    bool ukljuci = false;  // the HUD and the touch-input bridge were switched on
    std::map<int, Ref<hx_Shooter>> m_Shooters;
};
