#pragma once
// A component the engine calls. The order is fixed:
//   created active: Awake, then OnEnable (an object created inactive wakes when first activated);
//   Start just before the first Update, after every Awake/OnEnable of that frame (never, if destroyed first);
//   each frame: FixedUpdate steps, Update, routines, LateUpdate, OnGUI;
//   disabled or deactivated: OnDisable; destroyed (at the end of the frame): OnDisable, then OnDestroy.
// Routines stop when the object is deactivated or destroyed, not when the behaviour is disabled.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/message.h"
#include "platform/engine/message_table.h"
#include "platform/engine/routine.h"

struct Collision;
struct ControllerColliderHit;
class Collider;

// The callbacks the world calls every frame, each from its own list of behaviours.
enum class FrameCallback { FixedUpdate, Update, LateUpdate, OnGUI, Count };
constexpr const char* FRAME_CALLBACK_NAMES[] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};
static_assert(std::size(FRAME_CALLBACK_NAMES) == static_cast<size_t>(FrameCallback::Count));

class Behaviour : public Component {
public:
    using RoutineId = int;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, on an active object, and not being destroyed: its OnEnable ran and its OnDisable has not.
    bool IsActiveAndEnabled() const { return enableCalled && !IsDestroying(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base per-frame callbacks note that the class did not override them, and the world then stops
    // calling them: a behaviour without its own Update costs a frame nothing.
    virtual void Update() { MarkIdle(FrameCallback::Update); }
    virtual void FixedUpdate() { MarkIdle(FrameCallback::FixedUpdate); }
    virtual void LateUpdate() { MarkIdle(FrameCallback::LateUpdate); }
    virtual void OnGUI() { MarkIdle(FrameCallback::OnGUI); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contacts of this object's colliders, delivered from the fixed step after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // Particles of an effect reached this object (`other` is the effect's object), or this object's effect
    // reached `other`; see ParticleSystem.
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    // A surface this object's character controller touched during its Move.
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    // This object's animator has stepped its state: its root motion is the animator's DeltaPosition().
    virtual void OnAnimatorMove() {}

    // Runs the body up to its first wait now; 0 (and an error) when the object is inactive.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

    // Calls the message's handler in this behaviour's table after `delay` seconds (and then every `rate`).
    void Invoke(const Message<>& method, float delay);
    // The same by a name known only at run time (editor data): the name is kept for the wait, and one with
    // no handler taking nothing is logged when the call comes due.
    void Invoke(const MessageName& method, float delay);
    void InvokeRepeating(const Message<>& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const Message<>& method);
    bool IsInvoking(const Message<>& method) const;
    void CancelInvoke(const MessageName& method);
    bool IsInvoking(const MessageName& method) const;

    bool HasStarted() const { return started; }
    // Whether the world has stopped calling this per-frame callback because the class does not override it.
    bool IsIdle(FrameCallback callback) const { return (idleCallbacks & Bit(callback)) != 0; }

protected:
    // Keeps a subscription made in OnEnable until the behaviour is next disabled: the world drops it right
    // after OnDisable (also when the behaviour is destroyed), and the next OnEnable subscribes again.
    //   void OnEnable() override { WhileEnabled(player->HUDText.Register(this, &Hud::OnHUDText)); }
    void WhileEnabled(Subscription subscription) { enabledSubscriptions.push_back(std::move(subscription)); }

private:
    friend class World;
    friend class GameObject;

    struct Running {
        RoutineId id;
        // Set for invokes: a message constant's name, which never goes away, or a run-time name that the
        // routine keeps.
        const char* invokeName = nullptr;
        std::shared_ptr<Routine> routine;
        bool stopped = false;
    };

    static constexpr uint8_t Bit(FrameCallback callback) {
        return static_cast<uint8_t>(1u << static_cast<unsigned>(callback));
    }
    void MarkIdle(FrameCallback callback) { idleCallbacks |= Bit(callback); }

    RoutineId Launch(Routine routine, const char* invokeName);
    // `keep` owns the text of a run-time name for as long as the invoke waits.
    Routine InvokeBody(MessageName method, float delay, float rate,
                       std::shared_ptr<const std::string> keep = nullptr);
    void StepRoutines();
    void DropFinishedRoutines();
    void KillRoutines();

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    uint8_t idleCallbacks = 0;  // the per-frame callbacks found not overridden, one bit each
    std::vector<Running> routines;
    std::vector<Subscription> enabledSubscriptions;  // dropped by the world's disable step
    bool steppingRoutines = false;                   // a StepRoutines pass is walking `routines`
    bool routineListed = false;                      // in the world's list of behaviours with routines
    uint64_t creationOrder = 0;                      // set by the world when the behaviour is added
    RoutineId nextRoutineId = 1;
};
