#pragma once
// A networked body a client's player can push: the player's controller raises "Push" on the body, which
// asks the master ("RequestPushRigidBody"); the master pushes its own copy, the one that is simulated, after
// the rate window of the body (shared by every pusher, taken by every request that reaches it) and the
// checks of hx_MPPushCheck. It hears no room or scene event of its own beyond learning who controls it at
// start and when a player joins; a departure reaches it through RefreshMasterControlAll.

#include <iterator>

#include "match/hx_mp_rigidbody.h"
#include "platform/engine/message_table.h"

class hx_MPPushableRigidbody : public WithMessages<hx_MPPushableRigidbody, hx_MPRigidbody> {
public:
    // How the master pushes: with the pushing controller's own mode or with a fixed one.
    enum class PushMode { SameAsController = 0, Simplified = 1, Kinetic = 2, COUNT };
    static constexpr const char* PUSH_MODE_NAMES[] = {"SameAsController", "Simplified", "Kinetic"};

    PushMode PhysicsPushMode = PushMode::SameAsController;
    float MinPushInterval = 0.05f;  // s of game time between two accepted pushes of this body

    // Game time from which the next request is looked at.
    float NextAllowedPushTime() const { return m_NextAllowedPushTime; }

    void OnEnable() override;
    void OnPlayerEnteredRoom(const Ref<RoomPlayer>& player) override;
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;

    // The "Push" target event: asks the master to push, unless the room client is offline.
    void Push(Vector3 direction, Vector3 point);
    // On the master: the rate window, then the sender's player, reach and direction, then the push.
    void RequestPushRigidBody(Vector3 direction, Vector3 point, const MessageInfo& info);

    static MessageHandlers Handlers();

private:
    float m_NextAllowedPushTime = 0.0f;
};
static_assert(std::size(hx_MPPushableRigidbody::PUSH_MODE_NAMES) ==
              static_cast<size_t>(hx_MPPushableRigidbody::PushMode::COUNT));
