/*
 * Drives the rig once a frame from input, ladder state and health. Update takes the movement frame
 * from the camera's yaw, lets either Climb or Walk set moveDirection, handles death and camera
 * height, and only then moves the capsule. GroundChange follows the move and compares the ground
 * contact with the last frame's, which yields the fall damage and landing sound. Speed, velocity
 * and the movement loop carry over between frames, so the order of these steps matters. Damage can
 * arrive by message at other times and only lowers the health; the death itself waits for the next
 * Update.
 */
#include "combat/weaponpack/playercontroller.h"

#include <glm/geometric.hpp>

#include "combat/weaponpack/playerrotate.h"
#include "combat/weaponpack/sound_choice.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/widgets.h"

namespace {

// Below this share of the current speed the rig counts as standing still (no movement loop).
constexpr float MOVING_SHARE = 0.1f;
// Closer than this to the ladder line the rig is not pulled towards it.
constexpr float LADDER_PULL_DEADBAND = 0.05f;
constexpr float LADDER_TURN_RATE = 8.0f;
constexpr float CAMERA_HEIGHT_RATE = 4.0f;
constexpr float RUN_FORWARD_SPEED = 0.5f;  // local forward speed above which running is allowed
constexpr float ANIMATOR_STEP = 0.1f;      // the fixed step the speed parameter is damped by
constexpr float LANDING_SOUND_GAP = 0.8f;
constexpr float FULL_HEALTH_FLASH = 1000.0f;  // hit points at which the pain flash is clear
constexpr float PAIN_FLASH_FADE = 0.5f;
constexpr float RECOIL_SHARE = 1.0f / 3.0f;  // of the damage, kicked into the camera

Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0.0f);
}

}  // namespace

float playercontroller::FallDamage(float air, float threshold, float factor) {
    // Past the threshold the whole air time counts, not just the excess: with threshold 2 and
    // factor 10, 3 seconds cost 60 and 2 seconds cost nothing.
    return air > threshold ? 2.0f * air * factor : 0.0f;
}

std::string playercontroller::HealthText(float hitpoints) {
    // 1000 hit points read "100"; 125 give 12.5 and read "12".
    return std::to_string(Mathf::RoundToInt(hitpoints / 10.0f));
}

void playercontroller::Awake() {
    capsule = GetComponent<CharacterController>();
    rotate = GetComponent<playerrotate>();
    selector = GetComponent<weaponselector>();
    if (capsule == nullptr)
        Debug::LogError("playercontroller on " + GetGameObject().GetName() +
                        " has no CharacterController on its object; the rig will not move.");
    TakeAnimator(weaponroot, animated[0]);
    TakeAnimator(head, animated[1]);
}

void playercontroller::TakeAnimator(const Ref<Transform>& holder, Animated& into) {
    Animator* animator = holder ? holder->GetComponent<Animator>() : nullptr;
    // Without an animator the entry stays empty, and Update and SetJump pass over it.
    if (animator == nullptr) return;
    into.animator = Ref<Animator>(animator);
    into.jump = animator->IdOf("jump");
    into.grounded = animator->IdOf("grounded");
    into.speed = animator->IdOf("speed");
}

void playercontroller::Start() {
    speed = normalspeed;
    if (painflashtexture) painflashtexture->CrossFadeAlpha(0.0f, 0.0f);
    cameranextposition = camerahighposition;
}

void playercontroller::Update() {
    if (capsule == nullptr) return;
    const float dt = Time::deltaTime();
    Transform& self = GetTransform();

    // The movement frame: the camera's yaw only.
    const Transform& view = mycamera ? *mycamera : self;
    // Pitch and roll are dropped so that looking up or down neither slows the walk nor lifts it
    // off the ground plane.
    const Quaternion reference = Euler(Vector3(0.0f, EulerAngles(view.Rotation()).y, 0.0f));
    forward = reference * Vector3(0.0f, 0.0f, 1.0f);
    // A quarter turn of forward about the vertical: (0, 0, 1) gives (1, 0, 0).
    right = Vector3(forward.z, 0.0f, -forward.x);

    const float h = input.Axis("Horizontal");
    const float v = input.Axis("Vertical");
    // The capsule's velocity in the rig's own axes, so z is the speed straight ahead, which the
    // running test in Walk reads.
    localvelocity = glm::inverse(self.Rotation()) * capsule->Velocity();

    // Climbing starts only off the ground. crouchedOnGround is tested, not crouching, because a
    // jump out of a crouch clears crouching at once; the ladder stays out of reach until a
    // grounded frame spent standing.
    if (climbladder && !capsule->IsGrounded() && canclimb && !crouchedOnGround) {
        Climb(v);
    } else {
        Walk(h, v);
    }

    // The IsDestroying test keeps a second body from being created if Update runs again before the
    // rig is gone.
    if (hitpoints <= 0.0f && !GetGameObject().IsDestroying()) {
        if (Deadplayer) Deadplayer.Instantiate(self.Position(), self.Rotation());
        GetGameObject().OwnerWorld().Destroy(&GetGameObject());
    }

    if (Camera* main = Camera::Main()) {
        Transform& eye = main->GetTransform();
        const Vector3 at = eye.localPosition;
        // Covers a share of the remaining way each frame: at 0.02 s that is 8%, so a crouch from
        // 1.75 to 0.9 first lowers the eye by 0.068.
        eye.localPosition =
            Vector3(at.x, Mathf::Lerp(at.y, cameranextposition, CAMERA_HEIGHT_RATE * dt), at.z);
    }

    const bool grounded = capsule->IsGrounded();
    const float movement = glm::length(localvelocity);
    for (const Animated& a : animated) {
        if (!a.animator) continue;
        a.animator->SetBool(a.grounded, grounded);
        a.animator->SetFloat(a.speed, movement, dampTime, ANIMATOR_STEP);
    }

    capsule->Move(moveDirection * dt);
    // Must follow Move, which changes the ground contact, and must run before the next Walk clears
    // airTime, which the fall damage needs.
    GroundChange();

    if (hitpoints < maxhitpoints) hitpoints += regen * dt;
    if (healthtext) healthtext->text = HealthText(hitpoints);
    if (painflashtexture)
        painflashtexture->CrossFadeAlpha(1.0f - hitpoints / FULL_HEALTH_FLASH, PAIN_FLASH_FADE);
}

float playercontroller::LocalSpeedRatio() const {
    // A zero speed gives 0, so the rig counts as still instead of dividing by zero.
    return speed != 0.0f ? glm::length(localvelocity) / speed : 0.0f;
}

void playercontroller::Climb(float vertical) {
    const float dt = Time::deltaTime();
    Transform& self = GetTransform();
    if (selector != nullptr) selector->hideweapons = true;
    crouching = false;
    // A fall from the ladder is timed from the moment of letting go.
    airTime = 0.0f;
    if (LocalSpeedRatio() >= MOVING_SHARE && myAudioSource) {
        myAudioSource->clip = climbloop;
        if (!myAudioSource->IsPlaying()) {
            myAudioSource->loop = true;
            myAudioSource->Play();
        }
    }
    const Vector3 toLine = ladderposition - self.Position();
    // The pull has unit length however far the line is; the deadband stops the rig from jittering
    // across it.
    addVector = glm::length(toLine) > LADDER_PULL_DEADBAND ? glm::normalize(toLine) : Vector3(0.0f);
    if (rotate != nullptr) rotate->SetEnabled(false);
    targetDirection = NormalizedOrZero(vertical * climbdirection) + addVector;
    // Overwrites the vertical part too, so no gravity builds up while climbing.
    moveDirection = targetDirection * climbspeed;
    if (glm::length(ladderforward) > 1e-6f) {
        self.SetRotation(Slerp(self.Rotation(), LookRotation(ladderforward), LADDER_TURN_RATE * dt));
    }
}

void playercontroller::Walk(float horizontal, float vertical) {
    const float dt = Time::deltaTime();
    // Gives back the weapons and the mouse turning that Climb took away.
    if (selector != nullptr) selector->hideweapons = false;
    if (rotate != nullptr) rotate->SetEnabled(true);
    // Normalizing keeps a diagonal, (1, 1) with length 1.41, no faster than straight ahead.
    targetDirection = NormalizedOrZero(horizontal * right + vertical * forward);
    targetVelocity = targetDirection;

    if (capsule->IsGrounded()) {
        airTime = 0.0f;
        if (input.ButtonDown("Crouch")) crouchcheck();
        StandOrCrouch();
        if (input.Button("Jump") && Time::time() > nextjump) {
            moveDirection.y = jumpHeight;
            nextjump = Time::time() + jumpinterval;
            if (myAudioSource && jumpclip) myAudioSource->PlayOneShot(jumpclip);
            SetJump(true);
            // Jumping out of a crouch stands the rig up if there is headroom; the capsule itself
            // grows on the next grounded frame.
            if (crouching) crouchcheck();
        } else {
            SetJump(false);
        }
        MovementLoop();
    } else {
        airTime += dt;
        moveDirection.y -= gravity * dt;
        // Pushed on in every airborne frame, so the full interval has to pass after touching down.
        nextjump = Time::time() + jumpinterval;
        if (myAudioSource && myAudioSource->IsPlaying()) myAudioSource->Stop();
    }

    running = input.Button("Fire2") && canrun && canrun2 && localvelocity.z > RUN_FORWARD_SPEED;
    // Set after MovementLoop has run, so the loop compares last frame's speed with the velocity
    // that speed produced.
    speed = running ? runspeed : crouching ? crouchspeed : normalspeed;
    targetVelocity *= speed;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
}

void playercontroller::StandOrCrouch() {
    const float height = crouching ? crouchHeight : normalHeight;
    // Centring at half the height keeps the capsule's foot at the rig's origin: height 1 is
    // centred at 0.5, height 2 at 1.
    capsule->SetCenter(Vector3(0.0f, height / 2.0f, 0.0f));
    capsule->SetHeight(height);
    cameranextposition = crouching ? cameralowposition : camerahighposition;
    canrun = !crouching;
    canrun2 = !crouching;
    crouchedOnGround = crouching;
}

void playercontroller::MovementLoop() {
    if (!myAudioSource) return;
    if (LocalSpeedRatio() < MOVING_SHARE) {
        if (myAudioSource->IsPlaying()) myAudioSource->Stop();
        return;
    }
    const Ref<AudioClip>& current = myAudioSource->clip;
    // Exact comparison works because Walk copies speed straight from these fields.
    if (speed == runspeed) {
        if (current == walkloop || current == crouchloop) myAudioSource->clip = runloop;
    } else if (speed == crouchspeed) {
        if (current == walkloop || current == runloop) myAudioSource->clip = crouchloop;
    } else {
        myAudioSource->clip = walkloop;
    }
    if (!myAudioSource->IsPlaying()) {
        myAudioSource->loop = true;
        myAudioSource->Play();
    }
}

void playercontroller::GroundChange() {
    const bool grounded = capsule->IsGrounded();
    if (prevGrounded && !grounded) {
        if (myAudioSource2 && jumpclip) myAudioSource2->PlayOneShot(jumpclip);
    } else if (!prevGrounded && grounded) {
        const float hurt = FallDamage(airTime, falltreshold, falldamage);
        if (hurt > 0.0f) Damage(hurt);
        const bool moving = myAudioSource && myAudioSource->IsPlaying();
        if (!moving && Time::time() > nextcheck && myAudioSource2 && landclip) {
            myAudioSource2->PlayOneShot(landclip);
        }
        // Moved on even by a silent landing: one at 5.0 s blocks the sound until 5.8, and another
        // at 5.5 until 6.3.
        nextcheck = Time::time() + LANDING_SOUND_GAP;
    }
    prevGrounded = grounded;
}

void playercontroller::SetJump(bool value) {
    for (const Animated& a : animated) {
        if (a.animator) a.animator->SetBool(a.jump, value);
    }
}

void playercontroller::crouchcheck() {
    // One ray serves both directions, so a low ceiling also prevents crouching down.
    if (Physics::Raycast(GetTransform().Position(), Vector3(0.0f, 1.0f, 0.0f), HEADROOM, mask)) return;
    crouching = !crouching;
}

void playercontroller::Damage(float damage) {
    if (recoilCamera) {
        recoilCamera->GetGameObject().SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER,
                                                  PackMessages::DO_RECOIL, damage * RECOIL_SHARE);
    }
    const bool moving = myAudioSource && myAudioSource->IsPlaying();
    // Health is tested before the subtraction, so the blow that kills can still be heard.
    if (!moving && hitpoints >= 0.0f && myAudioSource2) {
        const Ref<AudioClip> hurt = SoundChoice::Choose(hurtsounds);
        if (hurt) {
            myAudioSource2->clip = hurt;
            myAudioSource2->pitch = SoundChoice::DrawPitch();
            myAudioSource2->Play();
        }
    }
    hitpoints -= damage;
}
