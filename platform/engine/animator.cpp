/*
 * Keeps named, typed parameters in one map and plays at most one state's clip at a time, chosen
 * from those parameters. A set by name finds its slot through IdOf and, unless refused, ends in
 * Put, which calls Record for a change. The world's onAnimate drives Animate, which consumes
 * triggers, picks the state, advances its time, sends the clip events passed and last tells the
 * behaviours of the root move. Those last two steps run game code that may disable or destroy the
 * animator, so both check again before going on.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/world.h"

// The handle is the address of a map node, which std::map keeps in place as others are added, so
// states can store it. Erasing a parameter would leave such handles dangling. A new slot has type
// Count, so Read gives 0 for it.
Animator::ParameterId Animator::IdOf(std::string_view parameter) {
    auto found = parameters.lower_bound(parameter);
    if (found == parameters.end() || found->first != parameter)
        found = parameters.emplace_hint(found, std::string(parameter), Parameter{});
    return ParameterId(&*found);
}

// Leaves velocity alone; the float setters write it through the returned reference.
Animator::Parameter& Animator::Record(Parameters::value_type& slot, AnimatorParameterType type, float value) {
    Parameter& p = slot.second;
    p.type = type;
    p.value = value;
    changes.PushBack(AnimatorChange{slot.first, type, value, GetGameObject().OwnerWorld().Clock().time},
                     MAX_RECORDED_CHANGES);
    return p;
}

// The type must match too: after SetFloat("x", 1), GetBool("x") is false.
float Animator::Read(std::string_view parameter, AnimatorParameterType type) const {
    const auto found = parameters.find(parameter);
    return found != parameters.end() && found->second.type == type ? found->second.value : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetBool(IdOf(parameter), value);
}

bool Animator::GetBool(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Bool) != 0.0f;
}

void Animator::RefuseFloat(const Parameters::value_type& slot, const char* what) const {
    Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the float '" + slot.first +
                      "' was given " + what + " that is not finite; it keeps its value.");
}

void Animator::SetFloat(std::string_view parameter, float value) {
    SetFloat(IdOf(parameter), value);
}

// From 0 at rest towards 10 with dampTime 0.2 and deltaTime 0.1, omega is 10 and decay about
// 0.368, so the float becomes about 2.63 and keeps a velocity of about 36.8 for the next call.
void Animator::SetFloat(std::string_view parameter, float value, float dampTime, float deltaTime) {
    SetFloat(IdOf(parameter), value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Float);
}

void Animator::SetInteger(std::string_view parameter, int value) {
    SetInteger(IdOf(parameter), value);
}

// Integers are stored as floats, so magnitudes up to 16777216 come back exactly.
int Animator::GetInteger(std::string_view parameter) const {
    return static_cast<int>(Read(parameter, AnimatorParameterType::Int));
}

void Animator::SetTrigger(std::string_view parameter) {
    Put(*IdOf(parameter).slot, AnimatorParameterType::Trigger, 1.0f, true);
    triggerPending = true;
}

// Leaves triggerPending as it is; the next ConsumeTriggers then walks the map and skips this
// trigger, since its value is 0.
void Animator::ResetTrigger(std::string_view parameter) {
    Put(*IdOf(parameter).slot, AnimatorParameterType::Trigger, 0.0f);
}

bool Animator::IsTriggerSet(std::string_view parameter) const {
    return Read(parameter, AnimatorParameterType::Trigger) != 0.0f;
}

void Animator::ConsumeTriggers() {
    // Most steps have no trigger set: the walk over every parameter is only for those after a SetTrigger,
    // the one way a trigger becomes set.
    if (!triggerPending) return;
    triggerPending = false;
    for (auto& [parameter, p] : parameters) {
        if (p.type != AnimatorParameterType::Trigger || p.value == 0.0f) continue;
        // Written to the slot directly, not through Put, so consuming a trigger adds to the fired
        // list but not to the changes.
        p.value = 0.0f;
        fired.PushBack(std::string_view(parameter), MAX_RECORDED_CHANGES);
    }
}

bool Animator::AddState(AnimatorState state) {
    const bool taken = std::any_of(states.begin(), states.end(),
                                   [&](const State& s) { return s.definition.name == state.name; });
    if (taken || !state.clip) {
        Debug::LogWarning("Animator on '" + GetGameObject().GetName() + "': the state '" + state.name +
                          (taken ? "' is there already" : "' has no clip") + "; it was not added.");
        return false;
    }
    // Both handles are taken before the move below empties the strings. IdOf creates a parameter
    // not yet set, so a state may be added before its bool exists and stays out until that is set.
    const ParameterId condition = state.whileBool.empty() ? ParameterId() : IdOf(state.whileBool);
    const ParameterId multiplier = state.speedParameter.empty() ? ParameterId() : IdOf(state.speedParameter);
    states.push_back({std::move(state), condition, multiplier});
    return true;
}

// The view points into states, so it must not be kept across AddState, which may reallocate the
// vector.
std::string_view Animator::CurrentState() const {
    return playing >= 0 ? std::string_view(states[playing].definition.name) : std::string_view();
}

// Gives -1 when there is no default state and no bool is set; Animate then plays nothing.
int Animator::ChooseState() const {
    int fallback = -1;
    for (size_t i = 0; i < states.size(); ++i) {
        const ParameterId& condition = states[i].condition;
        if (!condition.Valid()) {
            if (fallback < 0) fallback = static_cast<int>(i);
            continue;
        }
        const Parameter& p = condition.slot->second;
        if (p.type == AnimatorParameterType::Bool && p.value != 0.0f) return static_cast<int>(i);
    }
    return fallback;
}

// Needs playing to be a valid index. With a looping clip of length 2, an event at 0.5 and a step
// from 1.5 to 4.75, the passes start at 0, 2 and 4, and the event fires at 2.5 and 4.5.
bool Animator::FireEvents(double from, double to) {
    const Ref<AnimationClip> clip = states[playing].definition.clip;
    const double length = clip ? clip->length : 0.0;
    if (!clip || clip->Events().empty() || length <= 0.0) return true;
    const bool loop = clip->wrapMode == WrapMode::Loop;
    const Ref<Animator> self(this);
    const int state = playing;
    // Each pass of the clip from the one `from` lies in; a clip that plays once has just the first.
    const double first = loop ? std::floor(std::max(from, 0.0) / length) : 0.0;
    for (int pass = 0; pass < (loop ? MAX_PASSES_PER_STEP : 1); ++pass) {
        const double start = (first + pass) * length;
        if (start > to) break;
        for (size_t i = 0; i < clip->Events().size(); ++i) {
            const double at = start + clip->Events()[i].time;
            // Leaving the loop here relies on the clip keeping its events in time order.
            if (at > to) break;
            if (at <= from) continue;
            // The call may change the clip's events; it gets its own copy of the name and argument.
            const AnimationEvent event = clip->Events()[i];
            GetGameObject().SendMessage(MessageName(event.functionName), event.parameter);
            // False tells Animate to touch no member again, as the animator may be gone; events
            // left in the step are not sent.
            if (!self || !IsActiveAndEnabled() || playing != state || !clip) return false;
        }
    }
    return true;
}

void Animator::TellMoved() {
    const Ref<GameObject> object(&GetGameObject());
    const Ref<Animator> self(this);
    // The size is read anew each round because a callback may add or remove components.
    for (size_t i = 0; object && self && i < object->Components().size(); ++i) {
        const Ref<Behaviour> b(ComponentAs<Behaviour>(*object->Components()[i]));
        if (!b || !b->IsActiveAndEnabled()) continue;
        GuardedCall(*object, "OnAnimatorMove", [&] { b->OnAnimatorMove(); });
    }
}

void Animator::Animate(double deltaTime) {
    // Cleared before the early returns, so a step that plays nothing reports no move.
    deltaPosition = Vector3(0.0f);
    // Triggers stay set meanwhile, as this comes before ConsumeTriggers.
    if (speed == 0.0f) return;  // a machine held still takes no transitions and plays nothing
    ConsumeTriggers();
    if (states.empty()) return;
    if (const int wanted = ChooseState(); wanted != playing) {
        playing = wanted;
        stateTime = 0.0;
        firedUpTo = -1.0;  // an event at the clip's start fires as it enters
    }
    if (playing < 0) return;
    const State& state = states[playing];
    // A parameter that is unset or of another type counts as a rate of 1.
    const Parameter* multiplier = state.multiplier.Valid() ? &state.multiplier.slot->second : nullptr;
    const float rate =
        speed * (multiplier != nullptr && multiplier->type == AnimatorParameterType::Float ? multiplier->value
                                                                                           : 1.0f);
    const AnimationClip* clip = state.definition.clip.Get();
    // A clip played once at rate 3, 0.9 s into a length of 1, asks for 1.2 after a 0.1 s step. It
    // is cut to 1, so only 0.1 s counts as played and moves the root.
    double to = stateTime + deltaTime * std::max(rate, 0.0f);
    if (clip != nullptr && clip->wrapMode == WrapMode::Once)
        to = std::min(to, static_cast<double>(clip->length));
    const double played = std::max(to - stateTime, 0.0);
    if (clip != nullptr) {
        deltaPosition = GetTransform().Rotation() * (clip->rootVelocity * static_cast<float>(played));
    }
    // Time never runs back, even if the clip's length has dropped below it.
    stateTime = std::max(to, stateTime);
    const double from = firedUpTo;
    // Stored before the events go out, since the animator may not exist afterwards.
    firedUpTo = stateTime;
    if (!FireEvents(from, stateTime)) return;
    TellMoved();
}

void Animator::OnEnable() {
    // Parameters keep their values; only the choice of state is made again, at the next Animate.
    playing = -1;  // enabled again, it enters its state afresh
    WhileEnabled(GetGameObject().OwnerWorld().onAnimate.Add(this, &Animator::Animate));
}
