#pragma once
// A networked body driven by the framework's moving platform on the same object, which runs on the master
// client only; the other peers follow the master's stream of its pose like any networked body. A client's
// player entering the platform's trigger asks the master ("RequestAutoStart") to start it, and the master
// does so only for a player within reach of the platform.

#include "match/hx_mp_rigidbody.h"
#include "platform/core/object.h"
#include "platform/engine/message_table.h"

class hx_MovingPlatform;

class hx_MPMovingPlatform : public WithMessages<hx_MPMovingPlatform, hx_MPRigidbody> {
public:
    // The framework's moving platform on the object, kept once found.
    hx_MovingPlatform* MovingPlatform() const;

    void Awake() override;
    void Start() override;
    // Always kinematic; the framework's platform moves it on the master client only.
    void RefreshMasterControl() override;
    void OnTriggerEnter(Collider& other) override;

    // On the master: starts the platform for a sender whose player is within reach of it.
    void RequestAutoStart(const MessageInfo& info);

    static MessageHandlers Handlers();

private:
    mutable Ref<hx_MovingPlatform> m_MovingPlatform;
};
