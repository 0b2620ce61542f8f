/*
 * Moves the player in one fixed-step sequence: the platform's displacement, the capsule height, a
 * velocity built from input and gravity, one capsule move, then a record of what the player now
 * stands on. The collision callback writes ground during a capsule move and UpdatePlatform reads
 * it afterwards. Between steps velocity, platformShown and PositionOnPlatform hold the state, and
 * the bindings made in OnEnable let other parts read or overwrite it through the player's event
 * handler. Bodies met on the way are pushed here or passed on as a request.
 */
#include "platform/fps/hx_fp_controller.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_player_bindings.h"
#include "platform/fps/hx_player_event_handler.h"

namespace {
// A capsule on the ground is held down by this much speed, so it stays grounded going down slopes and steps.
constexpr float GROUND_STICK_SPEED = 1.0f;
}  // namespace

// Neither lookup is fatal. Without a capsule FixedUpdate does nothing; without a player no
// bindings are made and input counts as refused, but gravity still moves the capsule.
void hx_FPController::Awake() {
    capsule = GetComponent<CharacterController>();
    player = GetComponentInParent<hx_PlayerEventHandler>();
    if (capsule == nullptr)
        Debug::LogError("hx_FPController on " + GetGameObject().GetName() +
                        " has no CharacterController on its object; it will not move.");
    if (capsule != nullptr) capsule->SetHeight(normalHeight);
}

void hx_FPController::OnEnable() {
    if (player == nullptr) return;
    player->Register(hx_PlayerBindings<hx_FPController>(this)
                         .Value<Vector3>(
                             &hx_PlayerEventHandler::Position, [this] { return GetTransform().Position(); },
                             [this](const Vector3& p) { SetPosition(p); })
                         .Value<Vector3>(
                             &hx_PlayerEventHandler::Velocity, [this] { return velocity; },
                             [this](const Vector3& v) { velocity = v; })
                         .Value<bool>(&hx_PlayerEventHandler::Grounded, [this] { return Grounded(); })
                         .Value<float>(&hx_PlayerEventHandler::Radius,
                                       [this] { return capsule != nullptr ? capsule->Radius() : 0.0f; })
                         .Value<float>(&hx_PlayerEventHandler::Height,
                                       [this] { return capsule != nullptr ? capsule->Height() : 0.0f; })
                         .Value<Ref<Transform>>(
                             &hx_PlayerEventHandler::Platform, [this] { return platformShown; },
                             [this](const Ref<Transform>& p) {
                                 // The local point must change together with the platform:
                                 // CarryOnPlatform would otherwise read the old platform's point
                                 // in the new one's space and throw the player across the level.
                                 // With no platform the old point may stay, because its users test
                                 // platformShown first.
                                 platformShown = p;
                                 if (p)
                                     PositionOnPlatform = p->InverseTransformPoint(GetTransform().Position());
                             })
                         .CanStart(hx_ActivityId::JUMP, &hx_FPController::CanJump)
                         .OnStart(hx_ActivityId::JUMP, &hx_FPController::OnStartJump)
                         .Message(&hx_PlayerEventHandler::Stop, &hx_FPController::OnStop)
                         .Message(&hx_PlayerEventHandler::Move, &hx_FPController::OnMoveMessage));
}

void hx_FPController::OnDisable() {
    if (player != nullptr) player->Unregister(*this);
}

bool hx_FPController::Grounded() const {
    return capsule != nullptr && capsule->IsGrounded();
}

// A true result also means player is not null, which WishVelocity and the climbing branch rely on.
bool hx_FPController::InputAllowed() const {
    if (player == nullptr) return false;
    return player->InputAllowGameplay.Get() && !player->IsState(hx_PlayerEventHandler::FREEZE) &&
           !player->OutOfControl.Active() && !player->Dead.Active();
}

Vector3 hx_FPController::WishVelocity() const {
    if (!InputAllowed()) return Vector3(0.0f);
    Vector2 input = player->InputMoveVector.Get();
    // Only input longer than 1 is shortened. A diagonal (1, 1) becomes about (0.71, 0.71), so it
    // is no faster than straight ahead, while a half-pushed 0.5 still gives half speed.
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    // Crouch wins when both Crouch and Run are active.
    const float speed = player->Crouch.Active() ? crouchSpeed : player->Run.Active() ? runSpeed : walkSpeed;
    // The player's yaw turns the input: y is forward, x to the right.
    const Transform& t = GetTransform();
    // Flattened and brought back to length 1, so that a tilted transform does not slow the walk:
    // pitched by 60 degrees, forward keeps only 0.5 of its length on the ground. An axis pointing
    // straight up or down flattens to zero and is left so, as normalizing it would divide by zero.
    Vector3 forward = t.Forward();
    forward.y = 0.0f;
    Vector3 right = t.Right();
    right.y = 0.0f;
    if (glm::length(forward) > 0.0f) forward = glm::normalize(forward);
    if (glm::length(right) > 0.0f) right = glm::normalize(right);
    return (forward * input.y + right * input.x) * speed;
}

void hx_FPController::FixedUpdate() {
    if (capsule == nullptr) return;
    const float dt = Time::fixedDeltaTime();
    // Must come before the player's own move. The carry is measured from the present position to
    // the remembered spot, so afterwards it would pull the player back by the distance just
    // walked.
    CarryOnPlatform();
    UpdateHeight();

    const Vector3 wish = WishVelocity();
    // Input replaces x and z each step, with zero when it is refused. A horizontal velocity
    // written from outside therefore lasts only while OutOfControl is active.
    if (!player || !player->OutOfControl.Active()) {
        velocity.x = wish.x;
        velocity.z = wish.z;
    }
    if (player != nullptr && player->Climb.Active()) {
        // On a ladder forward input climbs and nothing falls.
        velocity.y = InputAllowed() ? player->InputMoveVector.Get().y * climbSpeed : 0.0f;
    } else if (capsule->IsGrounded() && velocity.y <= 0.0f) {
        // Reached only when not moving up: a jump sets its speed while the capsule is still
        // grounded, and this line would wipe it out.
        velocity.y = -GROUND_STICK_SPEED;
    } else {
        // With a step of 0.02 s and gravity 20, a jump speed of 6 becomes 5.6 in its first step.
        velocity.y -= gravity * dt;
    }
    // Cleared after CarryOnPlatform, whose capsule move can report hits too, so that
    // UpdatePlatform sees only what the next move touches.
    ground = Ref<Transform>();
    const uint8_t touched = capsule->Move(velocity * dt);
    // Without this the player would hang under a ceiling until gravity had used up the rest of the
    // jump speed.
    if ((touched & COLLIDED_ABOVE) != 0 && velocity.y > 0.0f) velocity.y = 0.0f;
    if (capsule->IsGrounded() && player != nullptr && player->Jump.Active()) player->Jump.Stop();
    UpdatePlatform();
}

// The spot goes through the platform's whole transform, so a turning platform swings the player
// round with it, though the player's facing stays. A platform that slid by 0.1 along x gives a
// carry of (0.1, 0, 0). FixedUpdate has already checked the capsule.
void hx_FPController::CarryOnPlatform() {
    if (!platformShown) return;
    // Where the platform has taken the player's spot since the last step: moved along with it.
    const Vector3 carried = platformShown->TransformPoint(PositionOnPlatform) - GetTransform().Position();
    if (hx_IsFinite(carried) && glm::length(carried) > 0.0f) capsule->Move(carried);
}

// In the air the platform is kept as well, so a player who jumps on a moving platform travels on
// with it until landing on something else. Landing on still ground sets it to none.
void hx_FPController::UpdatePlatform() {
    // Standing on something the last move touched decides the platform; the ground probe alone keeps it.
    if (capsule->IsGrounded() && ground) platformShown = PlatformOf(*ground);
    // Taken after the move, so the player's own walking becomes part of the spot and the next
    // carry does not undo it.
    if (platformShown) PositionOnPlatform = platformShown->InverseTransformPoint(GetTransform().Position());
}

Ref<Transform> hx_FPController::PlatformOf(Transform& standingOn) {
    if (hx_MovingPlatform* moving = standingOn.GetComponentInParent<hx_MovingPlatform>())
        return Ref<Transform>(&moving->GetTransform());
    // A body moved by its transform (a networked copy that follows another device's pose) carries what
    // stands on it just as a moving platform does.
    for (Transform* t = &standingOn; t != nullptr; t = t->Parent()) {
        const Rigidbody* body = t->GetComponent<Rigidbody>();
        // The nearest body up the parents settles it: a body moved by physics gives none, even
        // when a kinematic one sits higher up.
        if (body != nullptr) return body->IsKinematic() ? Ref<Transform>(t) : Ref<Transform>();
    }
    return Ref<Transform>();
}

void hx_FPController::UpdateHeight() {
    const float wanted = player != nullptr && player->Crouch.Active() ? crouchHeight : normalHeight;
    if (capsule->Height() == wanted) return;
    // The feet stay where they are: the centre moves with half the change.
    const Vector3 feet =
        GetTransform().Position() + capsule->Center() - Vector3(0.0f, capsule->Height() / 2, 0.0f);
    // From height 2 to 1.2 with the centre at y 1, the feet are at offset 0 and the new centre is
    // at 0.6.
    capsule->SetHeight(wanted);
    capsule->SetCenter(feet - GetTransform().Position() + Vector3(0.0f, wanted / 2, 0.0f));
}

void hx_FPController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (!hit.collider) return;
    // A normal with y above 0.5 belongs to a surface less than 60 degrees from level, so walls
    // never count as ground. With several such hits in one move the last one wins.
    if (hit.normal.y > 0.5f) ground = Ref<Transform>(&hit.collider->GetTransform());
    Rigidbody* body = hit.collider->AttachedRigidbody();
    if (body == nullptr) return;
    // Only what the player walks into is pushed, not what it stands on.
    if (hit.moveDirection.y < -0.3f) return;
    OnRigidbodyHit(*body, hit.moveDirection, hit.point);
}

void hx_FPController::OnRigidbodyHit(Rigidbody& body, const Vector3& direction, const Vector3& point) {
    // A client's copy of a body is kinematic (it follows the master's pose), so the request goes out
    // whatever this copy's state: the master's copy decides.
    if (hx_Gameplay::IsMultiplayer() && !hx_Gameplay::IsMaster()) {
        hx_ControllerEvents::PUSH.Send(body.GetGameObject(), direction, point);
        return;
    }
    PushRigidbody(body, direction, PhysicsPushMode, point);
}

void hx_FPController::PushRigidbody(Rigidbody& body, const Vector3& direction, hx_PushMode mode,
                                    const Vector3& point) {
    if (!hx_IsFinite(direction) || !hx_IsFinite(point)) {
        Debug::LogError("hx_FPController on " + GetGameObject().GetName() +
                        " was asked to push with a non-finite direction or point; it pushed nothing.");
        return;
    }
    PushBody(body, direction, mode, PhysicsPushForce);
}

void hx_FPController::PushBody(Rigidbody& body, const Vector3& direction, hx_PushMode mode, float force) {
    // Checked here as well, because this static method can be called without going through
    // PushRigidbody.
    if (body.IsKinematic() || !hx_IsFinite(direction) || !std::isfinite(force)) return;
    // The height part is dropped before normalizing, so a slanted (0.6, -0.8, 0) pushes with full
    // strength along x, and a purely vertical direction pushes nothing.
    Vector3 push(direction.x, 0.0f, direction.z);
    if (glm::length(push) <= 0.0f) return;
    push = glm::normalize(push);
    switch (mode) {
        case hx_PushMode::Simplified:
            // A velocity change ignores mass: a force of 2 adds 2 units per second to light and
            // heavy bodies alike, on each hit.
            body.AddForce(push * force, ForceMode::VelocityChange);
            return;
        case hx_PushMode::Kinetic:
            // The engine divides a force by the mass, so multiplying by it here gives equal
            // acceleration: a force of 2 adds 0.04 units per second over a 0.02 s step.
            body.AddForce(push * force * body.Mass(), ForceMode::Force);
            return;
    }
}

void hx_FPController::Move(const Vector3& delta) {
    if (!hx_IsFinite(delta)) {
        Debug::LogError("hx_FPController on " + GetGameObject().GetName() +
                        " was asked to move by a non-finite amount; it did not move.");
        return;
    }
    if (capsule != nullptr) capsule->Move(delta);
}

void hx_FPController::SetPosition(const Vector3& position) {
    if (!hx_IsFinite(position)) {
        Debug::LogError("hx_FPController on " + GetGameObject().GetName() +
                        " was given a non-finite position; it stays where it is.");
        return;
    }
    GetTransform().SetPosition(position);
    // Without a fresh local point the next CarryOnPlatform would drag the player back to where it
    // stood before.
    if (platformShown) PositionOnPlatform = platformShown->InverseTransformPoint(position);
}

// Clears the fall speed too. Input sets x and z again in the next step, so this halts the player
// only for the moment.
void hx_FPController::OnStop() {
    velocity = Vector3(0.0f);
}

void hx_FPController::OnMoveMessage(Vector3 delta) {
    Move(delta);
}

bool hx_FPController::CanJump() {
    return Grounded() && InputAllowed() && player != nullptr && !player->Crouch.Active();
}

// Set rather than added, so the downward sticking speed takes nothing from the jump. A speed of 6
// against gravity 20 rises about 36 / 40 = 0.9 units.
void hx_FPController::OnStartJump() {
    velocity.y = jumpSpeed;
}
