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

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"

enum class AnimatorParameterType { Bool, Float, Int, Trigger, Count };
constexpr const char* ANIMATOR_PARAMETER_TYPE_NAMES[] = {"Bool", "Float", "Int", "Trigger"};
static_assert(std::size(ANIMATOR_PARAMETER_TYPE_NAMES) == static_cast<size_t>(AnimatorParameterType::Count));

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
    void SetBool(ParameterId parameter, bool value);
    void SetFloat(ParameterId parameter, float value);
    void SetFloat(ParameterId parameter, float value, float dampTime, float deltaTime);
    void SetInteger(ParameterId parameter, int value);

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
    const std::deque<AnimatorChange>& Changes() const { return changes; }
    // The latest triggers the animation steps consumed, oldest first.
    const std::deque<std::string_view>& FiredTriggers() const { return fired; }

    void OnEnable() override;

private:
    // Sets the value; records the change when it is one, or always when `always`.
    Parameter& Put(Parameters::value_type& slot, AnimatorParameterType type, float value,
                   bool always = false);
    float Read(std::string_view parameter, AnimatorParameterType type) const;
    void ConsumeTriggers(double deltaTime);

    Parameters parameters;
    std::deque<AnimatorChange> changes;
    std::deque<std::string_view> fired;
};
