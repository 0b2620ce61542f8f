#pragma once
// A state-machine animator's parameters (bools, floats, ints, triggers) and playback speed. There is no
// state graph: the parameters are kept and the latest changes are recorded (the last MAX_RECORDED_CHANGES:
// a body sets its floats every frame, and a long match must not grow the record without end), so a test can
// assert what the game asked for. A set that leaves a value as it was is no change and is not recorded;
// every SetTrigger is (a trigger is an event, not a value). Parameters are looked up by name without
// building a string: only a parameter's first set stores its name. A trigger stays set until the frame's
// animation step consumes it; the triggers consumed are recorded the same bounded way. A damped
// float moves towards its target on a critically damped spring (no overshoot) with `dampTime` as its
// smoothing time: about 60 % of the way in `dampTime`, 90 % in about twice it.
//
// The machine can also play states, each a recorded clip (see AnimationClip). The first state added plays
// unless one bound to a bool parameter has it set (the first such, in the order added); entering a state
// starts its clip from 0. The state's clip advances on the animation step at `speed` times the state's speed
// parameter (a float; 1 while unset; a negative rate holds it). As it passes a clip event's time the event's
// method is sent to the object's behaviours, once per pass: a looping clip passes again each loop (a step
// that spans several loops fires each, up to MAX_PASSES_PER_STEP), a clip that plays once holds at its end.
// Its root velocity gives the step's root motion: DeltaPosition() is the step's move in world space (the
// clip's velocity turned by the object's rotation, for the clip time played). After each step with a state,
// every enabled behaviour of the object has OnAnimatorMove called and applies that motion as it sees fit;
// the animator never moves the transform itself.

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/ring_buffer.h"
#include "platform/engine/animation.h"
#include "platform/engine/behaviour.h"

enum class AnimatorParameterType { Bool, Float, Int, Trigger, Count };
constexpr const char* ANIMATOR_PARAMETER_TYPE_NAMES[] = {"Bool", "Float", "Int", "Trigger"};
static_assert(std::size(ANIMATOR_PARAMETER_TYPE_NAMES) == static_cast<size_t>(AnimatorParameterType::Count));

// One state of the machine: the clip it plays and what brings it in.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    std::string whileBool;       // the bool that makes it play while set; empty: the default state
    std::string speedParameter;  // the float its playback rate is multiplied by; empty: none
};

// One change the game asked of the animator. The name is the animator's own copy, valid while it lives.
struct AnimatorChange {
    std::string_view parameter;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0.0f;  // the value it took: bools and triggers as 0 or 1
    double time = 0.0;   // game time
};

class Animator : public Behaviour {
private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Count;  // none yet: its first set is a change
        float value = 0.0f;
        float velocity = 0.0f;  // of a damped float, per second
    };
    using Parameters = std::map<std::string, Parameter, std::less<>>;

public:
    static constexpr size_t MAX_RECORDED_CHANGES = 256;
    static constexpr int MAX_PASSES_PER_STEP = 16;
    float speed = 1.0f;  // playback speed of the whole machine

    // A parameter's handle, for a caller that sets it every frame: a set through it looks nothing up. It
    // holds for the animator that gave it, as long as that lives; an empty one sets nothing.
    class ParameterId {
    public:
        ParameterId() = default;
        bool Valid() const { return slot != nullptr; }

    private:
        friend class Animator;
        explicit ParameterId(Parameters::value_type* of) : slot(of) {}
        Parameters::value_type* slot = nullptr;
    };
    // The handle of the parameter of that name; the parameter reads as unset until it is first set.
    ParameterId IdOf(std::string_view parameter);
    // The sets by handle are inline: a body makes them every frame, and most leave the value as it was.
    void SetBool(ParameterId parameter, bool value) {
        if (parameter.Valid()) Put(*parameter.slot, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
    }
    void SetFloat(ParameterId parameter, float value) {
        if (!parameter.Valid()) return;
        if (!std::isfinite(value)) return RefuseFloat(*parameter.slot, "a value");
        Put(*parameter.slot, AnimatorParameterType::Float, value).velocity = 0.0f;
    }
    void SetFloat(ParameterId parameter, float value, float dampTime, float deltaTime) {
        if (!parameter.Valid()) return;
        if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime))
            return RefuseFloat(*parameter.slot, "a value or time");
        const Parameter& was = parameter.slot->second;
        const bool known = was.type == AnimatorParameterType::Float;
        const float current = known ? was.value : 0.0f;
        float velocity = known ? was.velocity : 0.0f;
        float next = value;
        if (dampTime > 0.0f && deltaTime > 0.0f) {
            // The critically damped spring's closed form for one step (its exponential by a Padé fit).
            const float omega = 2.0f / dampTime;
            const float x = omega * deltaTime;
            const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
            const float offset = current - value;
            const float temp = (velocity + omega * offset) * deltaTime;
            velocity = (velocity - omega * temp) * decay;
            next = value + (offset + temp) * decay;
        } else {
            velocity = 0.0f;
        }
        Put(*parameter.slot, AnimatorParameterType::Float, next).velocity = velocity;
    }
    void SetInteger(ParameterId parameter, int value) {
        if (parameter.Valid()) Put(*parameter.slot, AnimatorParameterType::Int, static_cast<float>(value));
    }

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    // Moves the float towards `value` by one step of `deltaTime` seconds on the damping spring.
    void SetFloat(std::string_view parameter, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    bool IsTriggerSet(std::string_view parameter) const;

    // The latest changes, oldest first.
    const RingBuffer<AnimatorChange>& Changes() const { return changes; }
    // The latest triggers the animation steps consumed, oldest first.
    const RingBuffer<std::string_view>& FiredTriggers() const { return fired; }

    // Adds a state (see above); a state whose name is taken or that has no clip is refused with a log line.
    bool AddState(AnimatorState state);
    // The state playing, and how far into its clip (seconds, counting every loop); empty before the first
    // step with states.
    std::string_view CurrentState() const;
    double StateTime() const { return stateTime; }
    // The root's move over the last animation step, in world space.
    const Vector3& DeltaPosition() const { return deltaPosition; }

    void OnEnable() override;

private:
    // Sets the value; records the change when it is one, or always when `always`. A body sets most of its
    // parameters to the values they hold every frame, so that case is a compare here and nothing more.
    Parameter& Put(Parameters::value_type& slot, AnimatorParameterType type, float value,
                   bool always = false) {
        Parameter& p = slot.second;
        if (!always && p.type == type && p.value == value) return p;
        return Record(slot, type, value);
    }
    Parameter& Record(Parameters::value_type& slot, AnimatorParameterType type, float value);
    // Logs a float set refused for `what` (a value, or a value or time) that is not finite.
    void RefuseFloat(const Parameters::value_type& slot, const char* what) const;
    float Read(std::string_view parameter, AnimatorParameterType type) const;
    void ConsumeTriggers();
    void Animate(double deltaTime);
    // The state the parameters ask for: the first whose bool is set, else the first without one.
    int ChooseState() const;
    // Sends the events of the current state's clip that lie in (`from`, `to`] of its time; false when the
    // animator stopped playing (destroyed, disabled or out of its state) during a call.
    bool FireEvents(double from, double to);
    void TellMoved();

    struct State {
        AnimatorState definition;
        ParameterId condition;   // whileBool's slot; empty for the default state
        ParameterId multiplier;  // speedParameter's slot; empty when none
    };
    std::vector<State> states;
    int playing = -1;         // index of the state playing; -1 before the first step with states
    double stateTime = 0.0;   // clip seconds since the state was entered
    double firedUpTo = -1.0;  // the events up to this clip time were sent
    Vector3 deltaPosition{0.0f};

    Parameters parameters;
    bool triggerPending = false;  // a SetTrigger since the last animation step
    RingBuffer<AnimatorChange> changes;
    RingBuffer<std::string_view> fired;
};
