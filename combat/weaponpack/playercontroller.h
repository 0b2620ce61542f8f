#pragma once
// The weapon pack's rig controller, on the rig root "playerController" (tagged "Player"), beside its
// character controller, `playerrotate` and `weaponselector`: walking, running, crouching, jumping, ladders,
// falling, health, the movement sounds and death. It receives "Damage". The weapons read `running` and
// clear `canclimb` for the length of a reload; the ladder writes the climbing fields.

#include <string>
#include <vector>

#include "combat/weaponpack/pack_input.h"
#include "combat/weaponpack/pack_messages.h"
#include "platform/core/math_types.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/physics.h"

class CharacterController;
class RawImage;
class Text;
class playerrotate;
class weaponselector;

class playercontroller : public WithMessages<playercontroller, Behaviour> {
public:
    Ref<Transform> mycamera;    // its world yaw steers the movement; the rig's own when unset
    float jumpHeight = 2.0f;    // vertical speed a jump gives
    float jumpinterval = 1.5f;  // seconds from a jump, or the last airborne frame, to the next jump
    float nextjump = 1.2f;      // earliest game time of the next jump
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    float regen = 100.0f;  // health regained per second
    Ref<Text> healthtext;  // shows the health / 10
    std::vector<Ref<AudioClip>> hurtsounds;
    Ref<RawImage> painflashtexture;  // drawn over the screen, more opaque the lower the health
    Ref<Transform> recoilCamera;     // the object carrying `camerarotate`
    float gravity = 20.0f;
    float speed = 4.0f;  // the current movement speed
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    bool crouching = false;
    float normalHeight = 2.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float cameranextposition = 1.75f;  // the height the main camera moves towards
    float dampTime = 2.0f;             // of the animation speed parameter
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 moveDirection{0.0f};
    Vector3 right{0.0f};
    Vector3 localvelocity{0.0f};
    bool climbladder = false;      // inside a ladder trigger (written by the ladder)
    Vector3 ladderposition{0.0f};  // the ladder line's point at the player's height (the ladder's)
    Vector3 ladderforward{0.0f};   // the way to face while climbing (the ladder's)
    Vector3 climbdirection{0.0f};  // unit vector from the ladder's bottom to its top (the ladder's)
    float climbspeed = 2.0f;
    bool canclimb = true;     // cleared by a weapon for the length of its reload; the rig never sets it
    Vector3 addVector{0.0f};  // this frame's pull towards the ladder line
    bool running = false;     // running this frame (the weapons take their running pose)
    bool canrun = true;
    Ref<AudioSource> myAudioSource;   // movement loops and the jump sound
    Ref<AudioSource> myAudioSource2;  // hurt, leaving-ground and landing sounds
    Ref<AudioClip> walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
    Vector3 targetDirection{0.0f};
    bool canrun2 = true;
    Vector3 targetVelocity{0.0f};
    float falldamage = 0.0f;    // fall damage factor
    float airTime = 0.0f;       // seconds airborne so far
    float falltreshold = 2.0f;  // air time above which a landing hurts
    bool prevGrounded = false;
    ObjectTemplate Deadplayer;          // created where the rig dies
    Ref<Transform> weaponroot, head;    // their animators get the movement parameters
    int mask = DEFAULT_RAYCAST_LAYERS;  // what blocks standing up (and crouching down)
    float nextcheck = 0.0f;             // earliest game time of the next landing sound

    // The headroom a crouch or a stand needs above the rig's position.
    static constexpr float HEADROOM = 2.2f;

    // The receiver of "Damage": kicks the recoil camera by a third of it, may play a hurt sound, and
    // subtracts it.
    void Damage(float damage);
    // Crouches or stands up, if there is room.
    void crouchcheck();

    // What a landing after `air` seconds airborne costs.
    static float FallDamage(float air, float threshold, float factor);
    // The health label: the hit points / 10, rounded half to even.
    static std::string HealthText(float hitpoints);

    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &playercontroller::Damage)}; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Climb(float vertical);
    void Walk(float horizontal, float vertical);
    void StandOrCrouch();
    void MovementLoop();
    void GroundChange();
    // The movement parameters of one of the animators the rig drives, by handle (set every frame).
    struct Animated {
        Ref<Animator> animator;
        Animator::ParameterId jump, grounded, speed;
    };
    void TakeAnimator(const Ref<Transform>& holder, Animated& into);
    void SetJump(bool value);
    float LocalSpeedRatio() const;

    PackInput input{*this};
    CharacterController* capsule = nullptr;
    playerrotate* rotate = nullptr;
    weaponselector* selector = nullptr;
    Animated animated[2];           // the weapon root's and the head's
    bool crouchedOnGround = false;  // crouched on the last grounded frame: no climbing from a crouch
};
