#pragma once
// Legacy animation: named clips with lengths that play, cross-fade and stop on one object, advanced by
// the world's animation step (scaled time). Nothing is drawn; every start and end is recorded so a test
// can assert that a clip played for its length. Playing a clip stops the others; a cross-fade lets the
// others play on (fading out) until the fade is over.
//
// A queued clip waits until every playing clip is within the queued fade of its end (at its end, for a
// plain PlayQueued), then starts as CrossFade (or Play) would; a looping or held clip never nears its end,
// so what is queued behind it waits until it is stopped. Queued clips start one after another, each waiting
// for the one before. Stop() and disabling the component drop the queue; Play and CrossFade leave it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/subscription.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/resources.h"

enum class WrapMode { Once, Loop, Count };
constexpr const char* WRAP_MODE_NAMES[] = {"Once", "Loop"};
static_assert(std::size(WRAP_MODE_NAMES) == static_cast<size_t>(WrapMode::Count));

// How a queued clip starts: after the playing clips, or at once.
enum class QueueMode { CompleteOthers, PlayNow, Count };
constexpr const char* QUEUE_MODE_NAMES[] = {"CompleteOthers", "PlayNow"};
static_assert(std::size(QUEUE_MODE_NAMES) == static_cast<size_t>(QueueMode::Count));

// A call a clip makes at a time of its own: as the clip plays past that time, its object's behaviours are
// sent the method by name (with the argument, when it has one), as SendMessage sends it.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    Value parameter;  // none: the method takes nothing
};

class AnimationClip : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
    float length = 0.0f;  // seconds at speed 1
    WrapMode wrapMode = WrapMode::Once;
    // How the clip moves its root: metres per second at speed 1, in the animated object's own frame.
    Vector3 rootVelocity{0.0f};

    // Adds the event, keeping the events in time order (events at one time in the order added). A time that
    // is not finite or lies outside [0, length], or an empty method name, is refused with a log line.
    bool AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return events; }

private:
    std::vector<AnimationEvent> events;
};

// The playing state of one clip on one animation component.
struct AnimationState {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1.0f;  // playback speed; 0 holds the clip still
    float time = 0.0f;   // seconds into the clip
    float weight = 0.0f;
    bool enabled = false;    // playing
    bool fresh = false;      // not yet advanced since it started
    double startedAt = 0.0;  // game time of the current run's start
};

// One run of a clip, from its start to its end.
struct AnimationRun {
    std::string clip;
    bool crossFaded = false;  // started by CrossFade rather than Play
    bool queued = false;      // started from the queue
    double startedAt = 0.0;   // game time
    double endedAt = -1.0;    // game time; -1 while it plays
    bool completed = false;   // ran to its end, rather than stopped or replaced
};

class Animation : public Behaviour {
public:
    std::string clip;  // the default clip, played by Play() and automatically when enabled
    bool playAutomatically = true;

    void AddClip(const Ref<AnimationClip>& source, std::string_view clipName);
    // Starts the clip from its beginning and stops the others; false (and a log line) for an unknown
    // clipName.
    bool Play();
    bool Play(std::string_view clipName);
    // Starts the clip from its beginning fading in over `fadeLength`; the others fade out over it.
    bool CrossFade(std::string_view clipName, float fadeLength = 0.3f);
    // Queue the clip (see above); false (and a log line) for an unknown clipName.
    bool PlayQueued(std::string_view clipName, QueueMode mode = QueueMode::CompleteOthers);
    bool CrossFadeQueued(std::string_view clipName, float fadeLength = 0.3f,
                         QueueMode mode = QueueMode::CompleteOthers);
    void Stop();
    void Stop(std::string_view clipName);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    // The clip's state (speed, time, length), or null (and a log line) for an unknown clipName.
    AnimationState* operator[](std::string_view clipName);

    const std::vector<AnimationRun>& Runs() const { return runs; }

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Lookup(std::string_view clipName, const char* call);
    // Starts the clip: fading in over fadeLength, or, for a negative one, at once, stopping the others.
    void StartClip(AnimationState& state, float fadeLength, bool queued);
    void Begin(AnimationState& state, bool crossFaded, bool queued);
    bool Enqueue(std::string_view clipName, float fadeLength, QueueMode mode, const char* call);
    // Starts the queued clips whose turn has come.
    void StartDueQueued();
    // Game seconds until the clip ends by itself (or by the running fade); infinite when it never does.
    double Remaining(const AnimationState& state) const;
    void End(AnimationState& state, bool completed);
    void Advance(double deltaTime);
    void StepFade(float deltaTime);
    double Now() const;

    std::map<std::string, AnimationState, std::less<>> states;
    std::vector<AnimationRun> runs;
    struct QueuedClip {
        std::string name;
        float fadeLength;  // negative: a plain play
    };
    std::vector<QueuedClip> queue;  // oldest first
    std::string fadingTo;           // the clip a cross-fade brings in; empty when none runs
    float fadeLeft = 0.0f;          // seconds of the cross-fade still to run
    Subscription animateStep;       // on the world's animation step while enabled
};
