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

Animator::Parameters::iterator Animator::Slot(std::string_view parameter) {
    const auto found = parameters.lower_bound(parameter);
    if (found != parameters.end() && found->first == parameter) return found;
    return parameters.emplace_hint(found, std::string(parameter), Parameter{});
}

Animator::Parameter& Animator::Put(Parameters::iterator slot, AnimatorParameterType type, float value,
                                   bool always) {
    Parameter& p = slot->second;
    const bool changed = p.type != type || p.value != value;
    p.type = type;
    p.value = value;
    if (changed || always) {
        Append(changes, {slot->first, type, value, GetGameObject().OwnerWorld().Clock().time},
               MAX_RECORDED_CHANGES);
    }
    return p;
}

float Animator::Read(std::string_view parameter, AnimatorParameterType type) const {
    const auto found = parameters.find(parameter);
    return found != parameters.end() && found->second.type == type ? found->second.value : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    Put(parameter, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Bool) != 0.0f;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the float '" +
                          std::string(parameter) +
                          "' was given a value that is not finite; it keeps its value.");
        return;
    }
    Put(parameter, AnimatorParameterType::Float, value).velocity = 0.0f;
}

void Animator::SetFloat(std::string_view parameter, float value, float dampTime, float deltaTime) {
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the float '" +
                          std::string(parameter) +
                          "' was given a value or time that is not finite; it keeps its value.");
        return;
    }
    const auto slot = Slot(parameter);
    const bool known = slot->second.type == AnimatorParameterType::Float;
    const float current = known ? slot->second.value : 0.0f;
    float velocity = known ? slot->second.velocity : 0.0f;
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
    Put(slot, AnimatorParameterType::Float, next).velocity = velocity;
}

float Animator::GetFloat(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Float);
}

void Animator::SetInteger(std::string_view parameter, int value) {
    Put(parameter, AnimatorParameterType::Int, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view parameter) const {
    return static_cast<int>(Read(parameter, AnimatorParameterType::Int));
}

void Animator::SetTrigger(std::string_view parameter) {
    Put(Slot(parameter), AnimatorParameterType::Trigger, 1.0f, true);
}

void Animator::ResetTrigger(std::string_view parameter) {
    Put(parameter, AnimatorParameterType::Trigger, 0.0f);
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
    animateStep = GetGameObject().OwnerWorld().onAnimate.Add(this, &Animator::ConsumeTriggers);
}

void Animator::OnDisable() {
    animateStep.Reset();
}
