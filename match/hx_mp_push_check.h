#pragma once
// The master's checks of a client's request to push a body, free of the network and the scene: the request
// is made safe first (its direction no longer than a unit, its point inside the body's bounds, so no single
// request can fling the body or send a non-finite pose to every peer), then it must be within the pusher's
// reach and point away from the pusher. The rate window is the body's, taken before these checks.

#include <iterator>

#include "platform/core/math_types.h"
#include "platform/engine/collider.h"

// What a client asked: push along `direction` at `point`, both world space.
struct hx_MPPushRequest {
    Vector3 direction{0.0f};
    Vector3 point{0.0f};
};

// What the master's copy knows of the body and the pusher when it checks a request.
struct hx_MPPushScene {
    Bounds body;                   // the body's collider bounds
    Vector3 pusherCentre{0.0f};    // the centre of the pusher's collider bounds
    Vector3 pusherPosition{0.0f};  // the pusher's player position
    float reach = 0.0f;            // how far from the pusher's centre a push may land: its player's height
};

enum class hx_MPPushVerdict { Accepted, NotFinite, NoDirection, OutOfReach, TowardPusher, COUNT };
inline constexpr const char* PUSH_VERDICT_NAMES[] = {"accepted", "not finite", "no direction", "out of reach",
                                                     "toward the pusher"};
static_assert(std::size(PUSH_VERDICT_NAMES) == static_cast<size_t>(hx_MPPushVerdict::COUNT));

class hx_MPPushCheck {
public:
    // The longest direction a request may carry: the unit a controller's move direction has.
    static constexpr float MAX_DIRECTION_LENGTH = 1.0f;

    // `request` with its direction shortened to MAX_DIRECTION_LENGTH and its point moved onto the nearest
    // point of `body`; call it only with finite values.
    static hx_MPPushRequest Clamped(const hx_MPPushRequest& request, const Bounds& body);
    // The verdict on `request`; when it is Accepted, `request` holds the clamped request to push with.
    static hx_MPPushVerdict Check(hx_MPPushRequest& request, const hx_MPPushScene& scene);
};
