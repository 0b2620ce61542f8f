/*
 * Plays named clips on a game object and keeps a record of each run's start, end and whether it
 * completed. Starts that find their clip lead to StartClip, directly or through the queue, and it
 * opens the run with Begin and either ends the other clips at once or leaves them to a fade. While
 * the component is enabled, the world's animation step calls Advance, which moves clip times, then
 * the fade, then the queue. The states, the run list, the fade target and the queue are shared by
 * all these steps, so their order matters.
 */
#include "platform/engine/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

bool AnimationClip::AddEvent(AnimationEvent event) {
    // The finite check is needed because NaN compares false with both bounds and would otherwise
    // get in and spoil the sorted order the search below relies on.
    if (!std::isfinite(event.time) || event.time < 0.0f || event.time > length ||
        event.functionName.empty()) {
        Debug::LogWarning("AnimationClip '" + GetName() + "': the event '" + Clipped(event.functionName) +
                          "' at " + std::to_string(event.time) +
                          " s was refused: it needs a method name and a " + "time within the clip's " +
                          std::to_string(length) + " s.");
        return false;
    }
    // Keeps events sorted by time, with ties in the order they were added: a new event at 0.5 s
    // goes after one already at 0.5 s.
    const auto after = std::upper_bound(events.begin(), events.end(), event.time,
                                        [](float time, const AnimationEvent& e) { return time < e.time; });
    events.insert(after, std::move(event));
    return true;
}

// The state copies the clip's length and wrap mode, so later changes to the source do not reach
// it. A second clip under the same name replaces the earlier state.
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
    states.insert_or_assign(state.name, state);
}

AnimationState* Animation::Lookup(std::string_view clipName, const char* call) {
    const auto found = states.find(clipName);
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

namespace {
// Negative, so it stays distinct from a cross-fade of length 0; callers that take a fade length
// turn negative and non-finite ones into 0 to keep it so.
constexpr float PLAIN_PLAY = -1.0f;  // a start without a fade
// Slack in seconds for rounding in summed frame times: a 1 s clip at 0.99995 s counts as finished.
constexpr float END_EPSILON = 1e-4f;
}  // namespace

void Animation::Begin(AnimationState& state, bool crossFaded, bool queued) {
    // Must come before the new run is pushed, since End closes the newest open run of this name.
    if (state.enabled) End(state, false);  // replaced by its own new run
    state.enabled = true;
    state.time = 0.0f;
    state.fresh = true;
    state.startedAt = Now();
    runs.push_back({state.name, crossFaded, queued, Now(), -1.0, false});
}

// Does nothing for a state that is not playing, so callers can run it over every state. An open
// run is one whose endedAt is still negative.
void Animation::End(AnimationState& state, bool completed) {
    if (!state.enabled) return;
    state.enabled = false;
    state.weight = 0.0f;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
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
    StartClip(*state, PLAIN_PLAY, false);
    return true;
}

bool Animation::CrossFade(std::string_view clipName, float fadeLength) {
    AnimationState* state = Lookup(clipName, "CrossFade");
    if (state == nullptr) return false;
    StartClip(*state, std::isfinite(fadeLength) && fadeLength > 0.0f ? fadeLength : 0.0f, false);
    return true;
}

// A negative length stops every other clip at once. Otherwise the others keep playing until
// StepFade ends them.
void Animation::StartClip(AnimationState& state, float fadeLength, bool queued) {
    if (fadeLength < 0.0f) {
        for (auto& [other, otherState] : states) {
            if (&otherState != &state) End(otherState, false);
        }
        fadingTo.clear();
        Begin(state, false, queued);
        state.weight = 1.0f;
        return;
    }
    Begin(state, true, queued);
    fadingTo = state.name;
    fadeLeft = fadeLength;
    state.weight = fadeLength > 0.0f ? 0.0f : 1.0f;
    // A zero-length fade finishes here, so the other clips end now and not on the next animation
    // step.
    if (fadeLength == 0.0f) StepFade(0.0f);
}

bool Animation::PlayQueued(std::string_view clipName, QueueMode mode) {
    return Enqueue(clipName, PLAIN_PLAY, mode, "PlayQueued");
}

bool Animation::CrossFadeQueued(std::string_view clipName, float fadeLength, QueueMode mode) {
    return Enqueue(clipName, std::isfinite(fadeLength) && fadeLength > 0.0f ? fadeLength : 0.0f, mode,
                   "CrossFadeQueued");
}

// True means the request was accepted, not that the clip has started. PlayNow leaves entries
// already queued in place.
bool Animation::Enqueue(std::string_view clipName, float fadeLength, QueueMode mode, const char* call) {
    AnimationState* state = Lookup(clipName, call);
    if (state == nullptr) return false;
    if (mode == QueueMode::PlayNow) {
        StartClip(*state, fadeLength, true);
        return true;
    }
    queue.push_back({state->name, fadeLength});
    StartDueQueued();
    return true;
}

// Game seconds until the state stops: length 2, time 0.5 and speed 1.5 give 1 s. A looping clip,
// or one whose speed is not positive, gives infinity unless it is being faded out.
double Animation::Remaining(const AnimationState& state) const {
    double left = std::numeric_limits<double>::infinity();
    if (state.wrapMode != WrapMode::Loop && state.speed > 0.0f) {
        // A clip started during this frame has not been advanced yet: count the game time it already had.
        const double played = state.fresh ? Now() - state.startedAt : 0.0;
        left = (state.length - state.time) / state.speed - played;
    }
    if (!fadingTo.empty() && state.name != fadingTo) left = std::min(left, static_cast<double>(fadeLeft));
    return left;
}

// The front entry starts once no playing clip has more than its fade length left: with a 0.3 s
// fade behind a 2 s clip at speed 1, at about 1.7 s. A looping clip holds the queue until it is
// stopped or faded out.
void Animation::StartDueQueued() {
    while (!queue.empty()) {
        const float fade = queue.front().fadeLength;
        const double lead = std::max(0.0f, fade) + END_EPSILON;
        const bool due = std::none_of(states.begin(), states.end(), [&](const auto& s) {
            return s.second.enabled && Remaining(s.second) > lead;
        });
        if (!due) return;
        const auto found = states.find(queue.front().name);
        // Removed before starting, so each pass shortens the queue; an entry whose state is gone
        // is dropped and the next one is tried.
        queue.erase(queue.begin());
        if (found != states.end()) StartClip(found->second, fade, true);
    }
}

void Animation::Stop() {
    // Without this, a queued clip would start on the next animation step, as nothing would be
    // playing.
    queue.clear();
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
    const auto found = states.find(clipName);
    return found != states.end() && found->second.enabled;
}

void Animation::StepFade(float dt) {
    if (fadingTo.empty()) return;
    fadeLeft -= dt;
    const auto target = states.find(fadingTo);
    // The fade also finishes early when its target has ended or been stopped, and the remaining
    // clips then end as not completed.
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
    // The clips move first, so one that reaches its end as a fade ends is recorded as completed; then the
    // fade, then the queue, whose clips start in the frame in which their turn comes.
    const float dt = static_cast<float>(deltaTime);
    for (auto& [clipName, state] : states) {
        if (!state.enabled) continue;
        const float elapsed = state.fresh ? static_cast<float>(Now() - state.startedAt) : dt;
        state.fresh = false;
        state.time += elapsed * state.speed;
        if (state.time + END_EPSILON < state.length) continue;
        // A length of 0 must not reach fmod, which would give NaN; such a clip ends instead.
        // Otherwise the overshoot carries over: 2.25 s in a 2 s loop becomes 0.25 s.
        if (state.wrapMode == WrapMode::Loop && state.length > 0.0f) {
            state.time = std::fmod(state.time, state.length);
            continue;
        }
        state.time = state.length;
        End(state, true);
    }
    StepFade(dt);
    StartDueQueued();
}

void Animation::OnEnable() {
    animateStep = GetGameObject().OwnerWorld().onAnimate.Add(this, &Animation::Advance);
    // Checking for the state first avoids Lookup's warning when the default clip was never added.
    if (playAutomatically && !clip.empty() && states.contains(clip)) Play(clip);
}

void Animation::OnDisable() {
    animateStep.Reset();
    // Open runs close as not completed and the queue is emptied, so enabling again resumes
    // nothing.
    Stop();
}
