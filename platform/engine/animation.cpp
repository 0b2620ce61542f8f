/*
 * Keeps a playback state for each clip name and a log of runs, and moves them along in game time.
 * Play and CrossFade go through Begin, which opens a run; Stop, a finished fade and a clip's own
 * end go through End, which closes it. While the component is enabled, the world's animation step
 * calls Advance, which moves the cross-fade first and the clips' times after it.
 */
#include "platform/engine/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void Animation::AddClip(const Ref<AnimationClip>& source, std::string_view clipName) {
    if (!source) {
        Debug::LogWarning("Animation on '" + GetGameObject().GetName() +
                          "': AddClip was given no clip for '" + std::string(clipName) + "'.");
        return;
    }
    AnimationState state;
    state.name = std::string(clipName);
    state.length = source->length;
    state.wrapMode = source->wrapMode;
    // The state holds its own copy of the length and wrap mode, so later edits to the clip do not
    // reach it.
    states.insert_or_assign(state.name, state);
}

AnimationState* Animation::Lookup(std::string_view clipName, const char* call) {
    const auto found = states.find(clipName);
    // Map nodes stay in place, so the pointer remains good when more clips are added.
    if (found != states.end()) return &found->second;
    Debug::LogWarning("Animation on '" + GetGameObject().GetName() + "': " + call + " found no clip named '" +
                      std::string(clipName) + "'.");
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view clipName) {
    return Lookup(clipName, "the state lookup");
}

double Animation::Now() const {
    return GetGameObject().OwnerWorld().Clock().time;
}

void Animation::Begin(AnimationState& state, bool crossFaded) {
    if (state.enabled) End(state, false);  // replaced by its own new run
    state.enabled = true;
    state.time = 0.0f;
    state.fresh = true;
    state.startedAt = Now();
    runs.push_back({state.name, crossFaded, Now(), -1.0, false});
}

void Animation::End(AnimationState& state, bool completed) {
    // Clips that are not playing are left alone, so callers can end every state without checking
    // first.
    if (!state.enabled) return;
    state.enabled = false;
    state.weight = 0.0f;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // The same clip may have older, finished runs; the open one still has a negative endedAt.
        if (run->clip != state.name || run->endedAt >= 0.0) continue;
        run->endedAt = Now();
        run->completed = completed;
        break;
    }
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view clipName) {
    AnimationState* state = Lookup(clipName, "Play");
    if (state == nullptr) return false;
    for (auto& [other, otherState] : states) {
        if (other != clipName) End(otherState, false);
    }
    // A fade left running would cut this clip off: its target was just ended, so the next StepFade
    // would count the fade as done and end every clip but the target.
    fadingTo.clear();
    Begin(*state, false);
    // Must follow Begin, which zeroes the weight when it ends an earlier run of the same clip.
    state->weight = 1.0f;
    return true;
}

bool Animation::CrossFade(std::string_view clipName, float fadeLength) {
    AnimationState* state = Lookup(clipName, "CrossFade");
    if (state == nullptr) return false;
    // A NaN would never count down to zero, so unusable lengths become an instant switch.
    if (!std::isfinite(fadeLength) || fadeLength < 0.0f) fadeLength = 0.0f;
    Begin(*state, true);
    fadingTo = state->name;
    fadeLeft = fadeLength;
    state->weight = fadeLength > 0.0f ? 0.0f : 1.0f;
    // With no fade time the other clips end here rather than at the next animation step.
    if (fadeLength == 0.0f) StepFade(0.0f);
    return true;
}

void Animation::Stop() {
    for (auto& [clipName, state] : states) End(state, false);
    fadingTo.clear();
}

void Animation::Stop(std::string_view clipName) {
    if (AnimationState* state = Lookup(clipName, "Stop")) End(*state, false);
}

bool Animation::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& s) { return s.second.enabled; });
}

bool Animation::IsPlaying(std::string_view clipName) const {
    // Searches directly instead of through Lookup, so asking about an unknown name logs nothing.
    const auto found = states.find(clipName);
    return found != states.end() && found->second.enabled;
}

void Animation::StepFade(float dt) {
    if (fadingTo.empty()) return;
    fadeLeft -= dt;
    const auto target = states.find(fadingTo);
    // A target that stops or runs out early closes the fade too, and the other clips end with it.
    const bool done = fadeLeft <= 0.0f || target == states.end() || !target->second.enabled;
    for (auto& [clipName, state] : states) {
        if (clipName == fadingTo) {
            state.weight = done ? 1.0f : std::min(1.0f, state.weight + dt / (dt + fadeLeft));
        } else if (done) {
            End(state, false);  // faded out
        }
    }
    if (done) fadingTo.clear();
}

void Animation::Advance(double deltaTime) {
    // A clip's time runs from its start in game time: one started during this frame's Update has had none
    // of the frame yet, one started between frames all of it. So a clip of length L ends L seconds of game
    // time after its start, in the frame in which a routine that waited L seconds resumes.
    constexpr float END_EPSILON = 1e-4f;
    const float dt = static_cast<float>(deltaTime);
    StepFade(dt);
    for (auto& [clipName, state] : states) {
        if (!state.enabled) continue;
        const float elapsed = state.fresh ? static_cast<float>(Now() - state.startedAt) : dt;
        state.fresh = false;
        state.time += elapsed * state.speed;
        // The margin absorbs float rounding: a clip of length 2 at 1.99995 counts as finished
        // instead of lasting one more frame.
        if (state.time + END_EPSILON < state.length) continue;
        if (state.wrapMode == WrapMode::Loop && state.length > 0.0f) {
            // Keeps the overshoot: 2.1 in a loop of length 2 goes on from 0.1. A loop of zero
            // length does not get here and ends like a Once clip.
            state.time = std::fmod(state.time, state.length);
            continue;
        }
        state.time = state.length;
        End(state, true);
    }
}

void Animation::OnEnable() {
    animateStep = GetGameObject().OwnerWorld().onAnimate.Add(this, &Animation::Advance);
    // The check keeps a default name that was never added from logging a warning on each enable.
    if (playAutomatically && !clip.empty() && states.contains(clip)) Play(clip);
}

void Animation::OnDisable() {
    animateStep.Reset();
    Stop();
}
