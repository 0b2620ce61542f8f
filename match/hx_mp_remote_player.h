#pragma once
// The network player on every player object that another device owns: it turns the owner's player stream
// and calls into a believable puppet. It parks the puppet until its first frame, holds it at the master's
// placement for half a second after each enabling, then follows the reported position (free, on a platform
// or climbing; the rules are hx_MPPuppetMotion's), eases toward the reported look, follows the owner's
// weapon and outfit, replays the owner's activities and replays each announced shot, one per frame, with
// the owner's origin, rotation and seed. A stream value that is not finite, a weapon the puppet cannot hold
// or an outfit code that fails its check is refused with a log line; the puppet keeps its last good state.
// Its name tag hides a second after the master's kill, fades in again on the respawn and takes the team's
// colour.
//   puppet->SetAnimated(false);   // a freshly made puppet; its first frame switches animation on again

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_puppet_motion.h"
#include "match/hx_mp_shot_queue.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_stream_observer.h"

class RoomView;
class hx_NameTag;

class hx_MPRemotePlayer : public WithMessages<hx_MPRemotePlayer, hx_MPNetworkPlayer>,
                          public RoomStreamObserver {
public:
    using FireEvent = hx_MPFireEvent;

    hx_MPPuppetSettings Motion;        // deviation, ground snap range, prediction, skin width
    int SimulateLostFrames = 0;        // test aid: above 0, network values are taken every n-th frame
    bool ShowNetworkPosition = false;  // test aid: a marker at the position the puppet is heading for
    static constexpr Color MARKER_COLOR{1.0f, 1.0f, 1.0f, 0.2f};
    // A shot announced from deep inside the puppet's own body steps out past this many of its parts at most.
    static constexpr int SHOT_ADJUST_STEPS = 8;
    Vector3 m_TempPosition{0.0f, 1000.0f, 0.0f};  // where the puppet waits before its first frame

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The stream callback: the seven items of the player stream, in order.
    void OnSerializeView(RoomStream& stream, const MessageInfo& info) override;
    void ForceSyncWeapon(RoomStream& stream) override;
    void SyncUniform(RoomStream& stream) override;
    void InitShooters() override;

    void SetPosition(const Vector3& position) override;
    void SetRotation(const Quaternion& rotation) override;
    using hx_MPNetworkPlayer::SetPosition;
    // Puts the puppet onto the last reported placement at once (used when climbing starts or stops).
    void SnapPosition();

    void FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation, const MessageInfo& info) override;
    void ReceivePlayerKill(const MessageInfo& info) override;
    void ReceivePlayerRespawn(Vector3 position, Quaternion rotation, const MessageInfo& info) override;
    // The base's refresh, then the name tag in the colour of the player's team (white without one).
    void RefreshComponents() override;

    static constexpr float NAME_TAG_HIDE_DELAY = 1.0f;  // s after the kill, so the tag goes with the body
    // The name tag below the root, kept once found; null while there is none.
    hx_NameTag* NameTag() const;

    // The marker of ShowNetworkPosition, a child of the puppet made on first use.
    GameObject& NetworkPositionMarker();

    // Animation components (and the ragdoll, which works only with them) below the root on or off; the first
    // frame after an off switches them on.
    void SetAnimated(bool value);
    bool IsAnimated() const { return m_IsAnimated; }

    int PlatformID() const { return m_PlatformID; }
    void SetPlatformID(int id);
    bool StartedLerping() const;

    const Vector3& LastPosition() const { return m_LastPosition; }
    const Vector2& LastRotation() const { return m_LastRotation; }
    const Vector2& SmoothRotation() const { return m_SmoothRotation; }
    const Vector3& CurrentPosition() const { return m_CurrentPosition; }
    int RemoteWeaponIndex() const { return m_RemoteWeaponIndex; }
    const std::string& RemoteUniform() const { return m_RemoteUniform; }
    float GroundAltitude() const { return m_GroundAltitude; }
    const hx_MPShotQueue& FireEvents() const { return m_FireEvents; }

    // The activity relays of the owner.
    void Start_Crouch() { StartActivity(hx_ActivityId::CROUCH); }
    void Stop_Crouch() { StopActivity(hx_ActivityId::CROUCH); }
    void Start_Run() { StartActivity(hx_ActivityId::RUN); }
    void Stop_Run() { StopActivity(hx_ActivityId::RUN); }
    void Start_Attack() { StartActivity(hx_ActivityId::ATTACK); }
    void Stop_Attack() { StopActivity(hx_ActivityId::ATTACK); }
    void Start_Zoom() { StartActivity(hx_ActivityId::ZOOM); }
    void Stop_Zoom() { StopActivity(hx_ActivityId::ZOOM); }
    void Start_Reload() { StartActivity(hx_ActivityId::RELOAD); }
    void Stop_Reload() { StopActivity(hx_ActivityId::RELOAD); }
    void Start_Climb() { StartActivity(hx_ActivityId::CLIMB); }
    void Stop_Climb() { StopActivity(hx_ActivityId::CLIMB); }
    void Start_OutOfControl() { StartActivity(hx_ActivityId::OUT_OF_CONTROL); }
    void Stop_OutOfControl() { StopActivity(hx_ActivityId::OUT_OF_CONTROL); }
    void Start_SetWeapon(int weapon);

    static MessageHandlers Handlers();

private:
    // Stream item 6; false when it is not an int, which ends the update.
    bool SyncWeapon(RoomStream& stream);
    void StartActivity(hx_ActivityId id);
    void StopActivity(hx_ActivityId id);
    void OnClimbChanged() { SnapPosition(); }
    bool Mine() const;
    bool GrowingIn() const { return !StartedLerping(); }
    void UpdateNetworkValues();
    // Each takes the frame's time step, read once per frame.
    void UpdatePosition(float dt);
    void UpdateVelocity(float dt);
    void UpdateRotation(float dt);
    void UpdateFiring();
    // Shows the marker at the position target while ShowNetworkPosition is on; hides it once it is off.
    void UpdateDebugPrimitive();
    float StoreGroundAltitude(const Vector3& from);
    hx_Shooter* GetShooterOfFireEvent(const FireEvent& event) const;
    void AdjustForBodyCollider(FireEvent& event);
    // Whether a weapon index can be one the puppet holds: −1 and 0 (none) or one of its weapons.
    bool WeaponInRange(int weapon) const;

    Vector3 m_LastPosition{0.0f};
    Vector2 m_LastRotation{0.0f};
    Vector3 m_LastVelocity{0.0f};
    Vector2 m_SmoothRotation{0.0f};
    std::optional<std::pair<float, Quaternion>> m_Heading;  // the last heading set, and its rotation
    Vector3 m_CurrentPosition{0.0f};
    Vector3 m_CurrentRotation{0.0f};
    Vector3 m_CurrentVelocity{0.0f};
    Vector3 m_LastPlatformPos{0.0f};
    float m_GroundAltitude = 0.0f;
    int m_RemoteWeaponIndex = 0;
    std::string m_RemoteUniform = "010101010101";
    std::optional<std::string> m_RefusedUniform;  // the last code refused, said once until the code changes
    bool m_IsAnimated = true;
    int m_PlatformIDLastFrame = 0;
    int m_PlatformID = 0;
    int m_FramesToDrop = 0;
    float m_TimeOfBirth = 0.0f;
    Vector3 m_Velocity{0.0f};
    Vector2 m_InputMoveVector{0.0f};
    hx_MPShotQueue m_FireEvents;
    Ref<GameObject> m_NetworkPositionMarker;
    Ref<GameObject> m_BulletAdjuster;  // inactive: only its transform is used, to spread a shot's direction
    std::map<int, Ref<hx_Shooter>> m_Shooters;  // by weapon index
    Ref<hx_PlayerEventHandler> m_Registered;    // the handler the bindings went to
    mutable Ref<hx_NameTag> m_NameTag;
    mutable Ref<RoomView> m_View;  // the object's room view, as Mine() found it
};
