#pragma once
// The weapon pack's weapon template, written once. Each weapon of the pack is a class of its own that
// derives from PackWeapon<itself>, so the members stay unrelated types with their own copy of the fields.
// Every step is a member function named by its number: onstart's O1-O9, the frame's F1-F10 (Update runs
// them in order), the shot's S1-S10 (fire runs them in order), reload and the timed sequences. A member
// replaces a step by declaring a function of the same name and signature; the template always calls the
// step through the member, so the member's version runs where the template's would:
//
//   class shotgun : public PackWeapon<shotgun> {
//   public:
//       void F7();                   // its own pose step
//       Routine setreload(float t);  // its own reload sequence
//   };
//
// The messages "doRetract", "doNormal" and "pickAmmo" reach the member's doRetract, doNormal and pickAmmo. A
// member with messages of its own lists them after the template's:
//   static MessageHandlers Handlers() { MessageHandlers h = PackWeapon::Handlers(); h.push_back(...); return
//   h; }
//
// PackWeaponSteps<M> tells which steps a member keeps, for tests that run a step over every member keeping
// it.
//
// Smaller points a member may replace the same way: the poses F7 chooses between (PoseRetracted,
// PoseRunning, PoseSteady, HoldPose), RetractStep, GrenadeReady, CrosshairShown, DryClick, Refill and
// PlaceOwn (its own clips, sounds, projectile and parts, from its table row, called by the builder). Numbers
// a member may shadow with a static constexpr of the same name: HIT_SCAN, SHELL_FORCE, SHELL_TORQUE,
// KICK_FROM, KICK_TO, PITCH_SPAN and REFILL_AT.
//
// Readying (onstart) also clears what a put-away weapon left in flight: a throw's retract, a reload's flag
// and the selector's and rig's locks it held, a lit muzzle and the thrower arm; it lets the weapon reload
// again and takes the weapon's reserve from the selector's table, where rounds picked up while the weapon
// was put away wait.

#include <string>
#include <type_traits>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/pack_input.h"
#include "combat/weaponpack/pack_messages.h"
#include "combat/weaponpack/pack_rules.h"
#include "combat/weaponpack/pack_weapon_values.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/raycastfire.h"
#include "combat/weaponpack/sound_choice.h"
#include "combat/weaponpack/throwgrenade.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"

template <typename Member>
class PackWeapon : public WithMessages<Member, Behaviour>, public PackWeaponValues {
public:
    // The casing's push and turn, in its own axes.
    static constexpr Vector3 SHELL_FORCE{30.0f, 80.0f, 0.0f};
    static constexpr Vector3 SHELL_TORQUE{500.0f, 20.0f, 800.0f};
    static constexpr float MUZZLE_SECONDS = 0.05f;
    static constexpr float GRENADE_INTERVAL = 1.0f;  // seconds between two throws, shared by all weapons
    static constexpr float KICK_FROM = -0.05f;       // a shot's kick along z, drawn in [KICK_FROM, KICK_TO]
    static constexpr float KICK_TO = -0.01f;
    static constexpr float PITCH_SPAN = 0.1f;  // the shot sound's pitch: 0.9 plus up to this at random
    static constexpr float REFILL_AT = 0.5f;   // the share of the reload clip at which the magazine refills
    // A member that fires no rays (a launcher, the bomb) sets this false: it then needs no hit-scan link.
    static constexpr bool HIT_SCAN = true;

    // Links, set by the builder (the editor's values).
    Ref<AudioSource> myAudioSource;  // ready, reload and empty sounds
    Ref<AudioSource> fireAudioSource;
    Ref<AudioClip> emptySound, fireSound, readySound, reloadSound;
    std::string fireAnim, reloadAnim, readyAnim, hideAnim;  // clip names on myanimation
    ObjectTemplate shell;                                   // the casing
    Ref<Transform> shellPos;
    Ref<Transform> muzzle;     // the flash, normally inactive
    Ref<Transform> clipShell;  // the magazine model
    Ref<Camera> weaponcamera;
    Ref<Transform> recoilCamera;    // carries camerarotate
    Ref<Transform> grenadethrower;  // the arm: throwgrenade and an Animation with "throwAnim"; inactive
    Ref<Transform> rayfirer;        // carries raycastfire
    Ref<Transform> player;          // the rig root
    // Found from the links.
    Ref<raycastfire> weaponfirer;
    Ref<playercontroller> playercontrol;
    Ref<weaponselector> inventory;  // at the first onstart
    Ref<camerarotate> cameracontroller;
    Ref<Animation> myanimation;

    // State.
    int clipSize = 20;  // set from currentammo at the start
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    Vector3 wantedrotation{0.0f};
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;      // a grenade throw is under way
    bool isreloading = false;  // a reload is under way

    static MessageHandlers Handlers() {
        return {Handler(PackMessages::DO_RETRACT, &PackWeapon::OnDoRetract),
                Handler(PackMessages::DO_NORMAL, &PackWeapon::OnDoNormal),
                Handler(PackMessages::PICK_AMMO, &PackWeapon::OnPickAmmo)};
    }

    void Awake() override {
        if (rayfirer) weaponfirer = rayfirer->template GetComponent<raycastfire>();
        if (player) playercontrol = player->template GetComponent<playercontroller>();
        myanimation = this->template GetComponent<Animation>();
        if (recoilCamera) cameracontroller = recoilCamera->template GetComponent<camerarotate>();
    }

    void Start() override {
        clipSize = currentammo;
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
        if (myanimation) myanimation->Stop();
        self().onstart();
    }

    void Update() override {
        if (!Linked()) return;
        self().F1();
        self().F2();
        self().F3();
        self().F4();
        self().F5();
        self().F6();
        self().F7();
        self().F8();
        self().F9();
        self().F10();
    }

    // Readies the weapon: the start and "doNormal".
    void onstart() {
        self().ClearInFlight();
        self().O1();
        self().O2();
        self().O3();
        self().O4();
        self().O5();
        self().O6();
        self().O7();
        self().O8();
        self().O9();
    }

    void ClearInFlight();  // what a put-away weapon left in flight
    void O1();             // stop both sources
    void O2();             // find the hit-scan again if it is missing
    void O3();             // hand the hit-scan this weapon's ray values
    void O4();  // find the selector (the first time, adding the reserve to the table); take the reserve from
                // the table
    void O5();  // hide the crosshair, stop the clips
    void O6();  // show the magazine model
    void O7();  // the ready sound
    void O8();  // the ready clip
    void O9();  // allow aiming and firing, show the crosshair

    void F1();            // manual reload
    void F2();            // frame time; last frame's spread to the hit-scan
    void F3();            // both fields of view ease to their targets
    void F4();            // the magazine count to the selector
    void F5();            // the pose step
    void F6();            // the grenade throw, at most once a second
    bool GrenadeReady();  // F6's own test: no clip plays and a grenade is held
    void F7();            // the pose: retracted, running, aiming or normal
    void F8();            // the weapon turns towards its wanted rotation
    void F9();            // dry: the empty click, or a reload when a reserve has come
    void F10();           // the crosshair, and a shot while "Fire1" is held

    // The pieces of F7, F9 and F10.
    void PoseRetracted();
    void PoseRunning();
    void PoseSteady(bool aiming);  // aiming or normal: firing allowed, the weapon upright, then HoldPose
    void HoldPose(bool aiming);    // the spread, position and fields of view of aiming or normal
    float RetractStep() const { return 2.0f * frameStep; }  // the largest retracted move this frame
    void DryClick();  // magazine and reserve empty: no firing, the empty click on "Fire1"
    bool CrosshairShown() const { return weaponnextfield != weaponaimFOV; }  // when firing is possible

    // One shot if allowed.
    void fire() {
        if (!self().S1()) return;
        self().S2();
        self().S3();
        self().S4();
        self().S5();
        self().S6();
        self().S7();
        self().S8();
        self().S9();
        self().S10();
    }
    // Whether the shot may go on: no clip of the weapon plays.
    bool S1();
    void S2();   // kick back
    void S3();   // recoil on the camera pitch
    void S4();   // the muzzle flash
    void S5();   // the rays
    void S6();   // the shot sound
    void S7();   // the shot clip at fireAnimSpeed
    void S8();   // one round less
    void S9();   // the casing
    void S10();  // reload after the last round

    // Starts a reload unless a clip plays, reloading is not allowed or one is under way.
    void reload();

    Routine setreload(float t);        // the reload: locks, the refill at REFILL_AT, unlocks at the end
    Routine deactivateShell(float t);  // the magazine model hidden for t
    Routine flashthemuzzle();          // the flash for MUZZLE_SECONDS
    Routine ejectshell(float t);       // a casing after t
    Routine setThrowGrenade();         // retract, throw, come back when the arm's clip ends

    // Whether a reload may start: no clip plays, reloading is allowed and none is under way.
    bool ReloadAllowed() const { return !myanimation->IsPlaying() && canreload && !isreloading; }
    // Starts `sequence` for the clip's length, plays the sound on myAudioSource and the clip; the length.
    float ReloadWith(const std::string& clip, const Ref<AudioClip>& sound,
                     Routine (Member::*sequence)(float) = &Member::setreload);
    // A reload's locks: no aiming, switching or climbing; the magazine count at the start.
    int LockForReload();
    void UnlockAfterReload();
    // The magazine takes what it lacks from `start` on, within the reserve; the selector hears the reserve.
    void Refill(int start);
    // A casing at `at`, pushed by SHELL_FORCE and SHELL_TORQUE.
    void ThrowCasing(const Ref<Transform>& at);
    Routine FlashMuzzle(Ref<Transform> flash);  // the flash object, turned at random, for MUZZLE_SECONDS
    // `sound` on `source` at a drawn pitch (0.9 plus up to PITCH_SPAN).
    void ShotSound(const Ref<AudioSource>& source, const Ref<AudioClip>& sound);
    void ShotClip(const std::string& clip);  // the clip at fireAnimSpeed

    // The message handlers; members replace the bodies below.
    void doRetract() { PlayClip(hideAnim); }
    void doNormal() { self().onstart(); }
    void pickAmmo(int inventoryAmmo) { ammo = inventoryAmmo; }

    float FrameTime() const { return frameTime; }
    float FrameStep() const { return frameStep; }
    // The retraction of members that pull back at a fixed pace whatever their speed.
    float RetractAtFixedPace() const { return 5.0f * frameTime; }

protected:
    friend struct PackKit;  // the pieces several members share (pack_weapon_kit.h)

    Member& self() { return static_cast<Member&>(*this); }

    InputRig* Rig() { return input.Rig(); }
    void showAIM(bool show) {
        if (inventory) inventory->showAIM(show);
    }
    void MoveTo(const Vector3& target, float maxStep) {
        Transform& t = this->GetTransform();
        t.localPosition = Mathf::MoveTowards(t.localPosition.Value(), target, maxStep);
    }
    // The pose of a member without aiming, without the template's flags or fields of view: retracted (moving
    // by RetractStep), running (the run position `runTarget` and `runTurn`) or normal; the pose taken.
    PackPose PlainPose(const Vector3& runTarget, const Vector3& runTurn) {
        const bool running = playercontrol && playercontrol->running;
        const PackPose pose = PackRules::ChoosePose(retract, running, false);
        if (pose == PackPose::RETRACTED) {
            MoveTo(retractPos, self().RetractStep());
            return pose;
        }
        wantedrotation = pose == PackPose::RUNNING ? runTurn : Vector3(0.0f);
        MoveTo(pose == PackPose::RUNNING ? runTarget : normalposition, frameStep);
        return pose;
    }
    void AimFields(bool aim) {
        nextField = aim ? aimFOV : normalFOV;
        weaponnextfield = aim ? weaponaimFOV : weaponnormalFOV;
    }
    void PlayClip(const std::string& clipName) {
        if (myanimation && !clipName.empty()) myanimation->Play(clipName);
    }
    static void PlayOn(const Ref<AudioSource>& source, const Ref<AudioClip>& sound) {
        if (!source) return;
        source->clip = sound;
        source->loop = false;
        source->volume = 1.0f;
        source->Play();
    }
    static bool Sounding(const Ref<AudioSource>& source) { return source && source->IsPlaying(); }
    // Drops the placed weapon's parts a member has none of (at its PlaceOwn); returns the magazine-model
    // part, for a member that uses it as a model of its own (a loaded bolt, a bomb in the hand).
    enum PartSet : unsigned { MAGAZINE_MODEL = 1, MUZZLE = 2, CASING = 4, RAYS = 8 };
    Ref<Transform> DropParts(unsigned parts) {
        Ref<Transform> model = clipShell;
        if (parts & MAGAZINE_MODEL) clipShell = nullptr;
        if (parts & MUZZLE) muzzle = nullptr;
        if (parts & CASING) shell = ObjectTemplate();
        if (parts & RAYS) rayfirer = nullptr;
        return model;
    }
    // The control's axis alone above the held threshold.
    bool AxisHeld(std::string_view control) {
        return Rig() != nullptr && Rig()->GetAxis(control) > PackInput::HELD_AXIS;
    }
    static void Show(const Ref<Transform>& part, bool shown) {
        if (part) part->GetGameObject().SetActive(shown);
    }
    static float ClipLength(Animation& animation, const std::string& clipName) {
        const AnimationState* state = animation[clipName];
        return state != nullptr ? state->length : 0.0f;
    }

private:
    // The links the frame steps need; a missing one is logged once and the weapon stays still.
    bool Linked() {
        if (myanimation && inventory && (weaponfirer || !Member::HIT_SCAN)) return true;
        if (!missingLinkLogged) {
            missingLinkLogged = true;
            Debug::LogError("Pack weapon '" + this->GetGameObject().GetName() + "' is missing its " +
                            (!myanimation ? "animation"
                             : !inventory ? "weapon selector"
                                          : "hit-scan component") +
                            "; it does nothing.");
        }
        return false;
    }
    // Message entries: the handlers by name call the member's version.
    void OnDoRetract() { self().doRetract(); }
    void OnDoNormal() { self().doNormal(); }
    void OnPickAmmo(int inventoryAmmo) { self().pickAmmo(inventoryAmmo); }

    float frameTime = 0.0f;  // F2
    float frameStep = 0.0f;  // F5
    PackInput input{*this};
    bool missingLinkLogged = false;
};

// Whether a member keeps the template's version of each step (it declares none of its own), for tests
// that run a step over every member keeping it.
namespace pack_weapon_detail {
template <typename Member, typename Owner, typename Result, typename... Args>
constexpr bool FromTemplate(Result (Owner::*)(Args...)) {
    return std::is_same_v<Owner, PackWeapon<Member>>;
}
template <typename Member, typename Owner, typename Result, typename... Args>
constexpr bool FromTemplate(Result (Owner::*)(Args...) const) {
    return std::is_same_v<Owner, PackWeapon<Member>>;
}
}  // namespace pack_weapon_detail

template <typename M>
struct PackWeaponSteps {
    template <auto Step>
    static constexpr bool KEEPS = pack_weapon_detail::FromTemplate<M>(Step);

    static constexpr bool onstart = KEEPS<&M::onstart>;
    static constexpr bool ClearInFlight = KEEPS<&M::ClearInFlight>;
    static constexpr bool O1 = KEEPS<&M::O1>;
    static constexpr bool O2 = KEEPS<&M::O2>;
    static constexpr bool O3 = KEEPS<&M::O3>;
    static constexpr bool O4 = KEEPS<&M::O4>;
    static constexpr bool O5 = KEEPS<&M::O5>;
    static constexpr bool O6 = KEEPS<&M::O6>;
    static constexpr bool O7 = KEEPS<&M::O7>;
    static constexpr bool O8 = KEEPS<&M::O8>;
    static constexpr bool O9 = KEEPS<&M::O9>;
    static constexpr bool F1 = KEEPS<&M::F1>;
    static constexpr bool F2 = KEEPS<&M::F2>;
    static constexpr bool F3 = KEEPS<&M::F3>;
    static constexpr bool F4 = KEEPS<&M::F4>;
    static constexpr bool F5 = KEEPS<&M::F5>;
    static constexpr bool F6 = KEEPS<&M::F6>;
    static constexpr bool GrenadeReady = KEEPS<&M::GrenadeReady>;
    static constexpr bool F7 = KEEPS<&M::F7>;
    static constexpr bool PoseRetracted = KEEPS<&M::PoseRetracted>;
    static constexpr bool PoseRunning = KEEPS<&M::PoseRunning>;
    static constexpr bool PoseSteady = KEEPS<&M::PoseSteady>;
    static constexpr bool HoldPose = KEEPS<&M::HoldPose>;
    static constexpr bool RetractStep = KEEPS<&M::RetractStep>;
    static constexpr bool CrosshairShown = KEEPS<&M::CrosshairShown>;
    static constexpr bool DryClick = KEEPS<&M::DryClick>;
    static constexpr bool F8 = KEEPS<&M::F8>;
    static constexpr bool F9 = KEEPS<&M::F9>;
    static constexpr bool F10 = KEEPS<&M::F10>;
    static constexpr bool fire = KEEPS<&M::fire>;
    static constexpr bool S1 = KEEPS<&M::S1>;
    static constexpr bool S2 = KEEPS<&M::S2>;
    static constexpr bool S3 = KEEPS<&M::S3>;
    static constexpr bool S4 = KEEPS<&M::S4>;
    static constexpr bool S5 = KEEPS<&M::S5>;
    static constexpr bool S6 = KEEPS<&M::S6>;
    static constexpr bool S7 = KEEPS<&M::S7>;
    static constexpr bool S8 = KEEPS<&M::S8>;
    static constexpr bool S9 = KEEPS<&M::S9>;
    static constexpr bool S10 = KEEPS<&M::S10>;
    static constexpr bool reload = KEEPS<&M::reload>;
    static constexpr bool setreload = KEEPS<&M::setreload>;
    static constexpr bool Refill = KEEPS<&M::Refill>;
    static constexpr bool deactivateShell = KEEPS<&M::deactivateShell>;
    static constexpr bool flashthemuzzle = KEEPS<&M::flashthemuzzle>;
    static constexpr bool ejectshell = KEEPS<&M::ejectshell>;
    static constexpr bool setThrowGrenade = KEEPS<&M::setThrowGrenade>;
    static constexpr bool doRetract = KEEPS<&M::doRetract>;
    static constexpr bool doNormal = KEEPS<&M::doNormal>;
    static constexpr bool pickAmmo = KEEPS<&M::pickAmmo>;
};

#include "combat/weaponpack/pack_weapon_steps.h"  // IWYU pragma: keep (the steps' definitions)
