/*
 * Runs fades and shakes as closures over a progress value. Each factory captures the target's
 * start value, fills a shared state and passes it to Launch, which puts it on the device's running
 * list; the world's animation event then steps that list. The handle and the list share one state,
 * so stopping a tween is a matter of setting its killed flag, and the next step drops it.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/device_context.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"

struct TweenHandle::State {
    ObjectRef target;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool killed = false;
    std::function<void(float)> apply;  // progress 0..1
    std::function<void()> onComplete;
};

namespace {

// The running tweens of one device, stepped from the world's animation hook.
struct TweenRunner {
    std::vector<std::shared_ptr<TweenHandle::State>> running;
    Subscription hook;  // on the animation step of the device's world

    void Step(double dt) {
        // Stepping a copy keeps the loop valid when apply or a completion callback launches
        // another tween, which appends to running. The new tween gets its first step on the next
        // call.
        std::vector<std::shared_ptr<TweenHandle::State>> batch = running;
        for (const auto& t : batch) {
            if (t->killed) continue;
            if (!t->target) {
                t->killed = true;
                continue;
            }
            t->elapsed += static_cast<float>(dt);
            // A duration of zero or less finishes on the first step and avoids the division.
            // Otherwise 0.5 s into 2 s gives 0.25.
            const float progress = t->duration <= 0.0f ? 1.0f : std::min(1.0f, t->elapsed / t->duration);
            t->apply(progress);
            if (progress >= 1.0f) {
                // Set before the callback, so a handle queried inside it already reports inactive.
                t->killed = true;
                if (t->onComplete) t->onComplete();
            }
        }
        std::erase_if(running, [](const auto& t) { return t->killed; });
    }
};

DeviceLocal<TweenRunner> runner;

TweenHandle Launch(std::shared_ptr<TweenHandle::State> state) {
    World* world = World::Active("Tween");
    if (world == nullptr) return {};
    TweenRunner& r = runner.Get();
    // One subscription serves the device's whole list, and it is renewed when the earlier one is
    // no longer active.
    if (!r.hook.IsActive()) {
        TweenRunner* raw = &r;
        r.hook = world->onAnimate.Add([raw](double dt) { raw->Step(dt); });
    }
    r.running.push_back(state);
    return TweenHandle(std::move(state));
}

}  // namespace

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() {
    if (state) state->killed = true;
}

bool TweenHandle::IsActive() const {
    return state && !state->killed;
}

TweenHandle Tween::Fade(CanvasGroup& group, float to, float duration) {
    auto state = std::make_shared<TweenHandle::State>();
    state->target = ObjectRef(&group);
    state->duration = duration;
    const float from = group.alpha;
    Ref<CanvasGroup> target(&group);
    state->apply = [target, from, to](float p) {
        if (target) target->alpha = from + (to - from) * p;
    };
    return Launch(std::move(state));
}

TweenHandle Tween::ShakeScale(Transform& target, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    auto state = std::make_shared<TweenHandle::State>();
    state->target = ObjectRef(&target);
    state->duration = duration;
    const Vector3 rest = target.localScale;
    Ref<Transform> t(&target);
    const float phase = Random::Range(0.0f, randomness);
    state->apply = [t, rest, strength, vibrato, fadeOut, phase](float p) {
        if (!t) return;
        if (p >= 1.0f) {
            // Assigns the captured scale itself, so no remainder of the wave is left behind.
            t->localScale = rest;
            return;
        }
        const float amplitude = strength * (fadeOut ? 1.0f - p : 1.0f);
        // The wave makes vibrato full turns over the duration, at least one. With vibrato 10 and
        // phase 0, p = 0.025 is a quarter turn, the first peak.
        const float wave = std::sin((p * static_cast<float>(std::max(1, vibrato)) + phase) * 6.2831853f);
        t->localScale = rest + Vector3(amplitude * wave);
    };
    return Launch(std::move(state));
}

int Tween::ActiveCount() {
    return static_cast<int>(runner.Get().running.size());
}
