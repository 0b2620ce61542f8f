#pragma once
// A physics body of the match level that only the master client simulates: its networked view streams the
// master's pose (position, then rotation, world space), and every other peer's copy is kinematic and eases
// toward the last pose it heard in each fixed step (and, once there, is left alone), carrying the local
// player along when it stands on the body. Who controls the body is refreshed on joining, on a newcomer, on a
// scene load and, through RefreshMasterControlAll, when a player leaves. A newcomer also nudges every body a
// player stands on, so its pose changes and reaches every peer.
//
//   view->observedComponents  // the body adds itself as it starts
//   hx_MPRigidbody::RefreshMasterControlAll();  // the master, when a player has left the room

#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene_system.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_stream_observer.h"

class Collider;
class Rigidbody;

class hx_MPRigidbody : public Behaviour, public RoomCallbacks, public RoomStreamObserver {
public:
    static constexpr float EASING_SPEED = 15.0f;     // share of the gap to the master's pose closed per s
    static constexpr float SETTLE_DISTANCE = 1e-4f;  // m from the master's pose at which a copy is put there
    static constexpr float SETTLE_TURN = 1e-7f;      // how far below 1 the two rotations' dot may be then
    static constexpr float NUDGE_DROP = 0.1f;        // how far a nudge moves the body down
    static constexpr float NUDGE_TURN_DELAY = 1.0f;  // s from the drop to the turn
    static constexpr float NUDGE_TURN_DEGREES = 0.1f;  // added to the local yaw

    // The live bodies of the current device, in the order they woke.
    static std::vector<hx_MPRigidbody*> Instances();
    // RefreshMasterControl on every body: the match master calls it when a player has left the room.
    static void RefreshMasterControlAll();

    // The rigidbody on the object, looked up on each use; null when it has none.
    Rigidbody* GetRigidbody() const;
    // The rigidbody's collider (the object's first), kept once found.
    Collider* GetCollider() const;
    // The last pose the master streamed; the body's own pose where it woke until the first arrives.
    const Vector3& LastPosition() const { return m_LastPosition; }
    const Quaternion& LastRotation() const { return m_LastRotation; }

    void Awake() override;
    void OnEnable() override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(const Ref<RoomPlayer>& player) override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;
    void OnSerializeView(RoomStream& stream, const MessageInfo& info) override;
    void Start() override;
    void FixedUpdate() override;
    // The rigidbody is kinematic unless this device simulates bodies.
    virtual void RefreshMasterControl();

protected:
    // Whether this device simulates the level's bodies: the room's master client, or a device outside any
    // room, which has nobody to follow.
    static bool SimulatesBodies();
    // Where the framework's master flag is set: every network player standing on the body sinks it by
    // NUDGE_DROP now and turns it by NUDGE_TURN_DEGREES a second later.
    void Nudge();

private:
    void OnSceneLoaded(const Scene& scene, LoadSceneMode mode);
    void CarryLocalPlayer();

    Vector3 m_LastPosition{0.0f};
    Quaternion m_LastRotation = IdentityRotation();
    mutable Ref<Collider> m_Collider;
};
