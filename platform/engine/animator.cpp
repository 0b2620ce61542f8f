#include "platform/engine/animator.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {
// Appends to a record that keeps only its latest `cap` entries.
template <typename T>
void Append(std::deque<T>& record, T entry, size_t cap) {
    if (record.size() == cap) record.pop_front();
    record.push_back(std::move(entry));
}
}  // namespace

Animator::ParameterId Animator::IdOf(std::string_view parameter) {
    auto found = parameters.lower_bound(parameter);
    if (found == parameters.end() || found->first != parameter)
        found = parameters.emplace_hint(found, std::string(parameter), Parameter{});
    return ParameterId(&*found);
}

Animator::Parameter& Animator::Put(Parameters::value_type& slot, AnimatorParameterType type, float value,
                                   bool always) {
    Parameter& p = slot.second;
    const bool changed = p.type != type || p.value != value;
    p.type = type;
    p.value = value;
    if (changed || always) {
        Append(changes, {slot.first, type, value, GetGameObject().OwnerWorld().Clock().time},
               MAX_RECORDED_CHANGES);
    }
    return p;
}

float Animator::Read(std::string_view parameter, AnimatorParameterType type) const {
    const auto found = parameters.find(parameter);
    return found != parameters.end() && found->second.type == type ? found->second.value : 0.0f;
}

void Animator::SetBool(ParameterId parameter, bool value) {
    if (parameter.Valid()) Put(*parameter.slot, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetBool(IdOf(parameter), value);
}

bool Animator::GetBool(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Bool) != 0.0f;
}

void Animator::SetFloat(ParameterId parameter, float value) {
    if (!parameter.Valid()) return;
    if (!std::isfinite(value)) {
        Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the float '" +
                          parameter.slot->first +
                          "' was given a value that is not finite; it keeps its value.");
        return;
    }
    Put(*parameter.slot, AnimatorParameterType::Float, value).velocity = 0.0f;
}

void Animator::SetFloat(ParameterId parameter, float value, float dampTime, float deltaTime) {
    if (!parameter.Valid()) return;
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the float '" +
                          parameter.slot->first +
                          "' was given a value or time that is not finite; it keeps its value.");
        return;
    }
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

void Animator::SetFloat(std::string_view parameter, float value) {
    SetFloat(IdOf(parameter), value);
}

void Animator::SetFloat(std::string_view parameter, float value, float dampTime, float deltaTime) {
    SetFloat(IdOf(parameter), value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Float);
}

void Animator::SetInteger(ParameterId parameter, int value) {
    if (parameter.Valid()) Put(*parameter.slot, AnimatorParameterType::Int, static_cast<float>(value));
}

void Animator::SetInteger(std::string_view parameter, int value) {
    SetInteger(IdOf(parameter), value);
}

int Animator::GetInteger(std::string_view parameter) const {
    return static_cast<int>(Read(parameter, AnimatorParameterType::Int));
}

void Animator::SetTrigger(std::string_view parameter) {
    Put(*IdOf(parameter).slot, AnimatorParameterType::Trigger, 1.0f, true);
}

void Animator::ResetTrigger(std::string_view parameter) {
    Put(*IdOf(parameter).slot, AnimatorParameterType::Trigger, 0.0f);
}

bool Animator::IsTriggerSet(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Trigger) != 0.0f;
}

void Animator::ConsumeTriggers(double) {
    if (speed == 0.0f) return;  // a machine held still takes no transitions
    for (auto& [parameter, p] : parameters) {
        if (p.type != AnimatorParameterType::Trigger || p.value == 0.0f) continue;
        p.value = 0.0f;
        Append(fired, std::string_view(parameter), MAX_RECORDED_CHANGES);
    }
}

void Animator::OnEnable() {
    WhileEnabled(GetGameObject().OwnerWorld().onAnimate.Add(this, &Animator::ConsumeTriggers));
}
