#pragma once
// A component the engine calls. The order is fixed:
//   created active: Awake, then OnEnable (an object created inactive wakes when first activated);
//   Start just before the first Update, after every Awake/OnEnable of that frame (never, if destroyed first);
//   each frame: FixedUpdate steps, Update, routines, LateUpdate, OnGUI;
//   disabled or deactivated: OnDisable; destroyed (at the end of the frame): OnDisable, then OnDestroy.
// Routines stop when the object is deactivated or destroyed, not when the behaviour is disabled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/message.h"
#include "platform/engine/message_table.h"
#include "platform/engine/routine.h"

class Collision;
class Collider;

class Behaviour : public Component {
public:
    using RoutineId = int;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Runs the body up to its first wait now; 0 (and an error) when the object is inactive.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

    // Calls the message's handler in this behaviour's table after `delay` seconds (and then every `rate`).
    void Invoke(const Message<>& method, float delay);
    void InvokeRepeating(const Message<>& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const Message<>& method);
    bool IsInvoking(const Message<>& method) const;

    bool HasStarted() const { return started; }

private:
    friend class World;
    friend class GameObject;

    struct Running {
        RoutineId id;
        const char* invokeName =
            nullptr;  // set for invokes; a message constant's name, which never goes away
        std::shared_ptr<Routine> routine;
        bool stopped = false;
    };

    RoutineId Launch(Routine routine, const char* invokeName);
    Routine InvokeBody(MessageName method, float delay, float rate);
    void StepRoutines();
    void KillRoutines();

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    std::vector<Running> routines;
    RoutineId nextRoutineId = 1;
};
