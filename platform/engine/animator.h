#pragma once
// A state-machine animator's parameters (bools, floats, ints, triggers) and playback speed. There is no
// state graph: the parameters are kept and the latest changes are recorded (the last MAX_RECORDED_CHANGES:
// a body sets its floats every frame, and a long match must not grow the record without end), so a test can
// assert what the game asked for. A trigger stays set until the frame's animation step consumes it. A damped
// float moves towards its target on a critically damped spring (no overshoot) with `dampTime` as its
// smoothing time: about 60 % of the way in `dampTime`, 90 % in about twice it.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"

enum class AnimatorParameterType { Bool, Float, Int, Trigger, Count };
constexpr const char* ANIMATOR_PARAMETER_TYPE_NAMES[] = {"Bool", "Float", "Int", "Trigger"};
static_assert(std::size(ANIMATOR_PARAMETER_TYPE_NAMES) == static_cast<size_t>(AnimatorParameterType::Count));

// One change the game asked of the animator.
struct AnimatorChange {
    std::string parameter;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0.0f;  // the value it took: bools and triggers as 0 or 1
    double time = 0.0;   // game time
};

class Animator : public Behaviour {
public:
    static constexpr size_t MAX_RECORDED_CHANGES = 256;
    float speed = 1.0f;  // playback speed of the whole machine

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
    // The triggers the animation steps consumed, in order.
    const std::vector<std::string>& FiredTriggers() const { return fired; }

    void OnEnable() override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float value = 0.0f;
        float velocity = 0.0f;  // of a damped float, per second
    };
    Parameter& Put(std::string_view parameter, AnimatorParameterType type, float value);
    float Read(std::string_view parameter, AnimatorParameterType type) const;
    void ConsumeTriggers(double deltaTime);

    std::map<std::string, Parameter, std::less<>> parameters;
    std::deque<AnimatorChange> changes;
    std::vector<std::string> fired;
};
