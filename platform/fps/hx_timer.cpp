/*
 * Keeps one list of shared timer states per device and runs them from a pump object's Update. In
 * checks its arguments, makes sure the pump exists, then appends a state that the list and the
 * returned handle both hold. Step runs what is due and sweeps out whatever has stopped running.
 * Cancelling through a handle only sets a flag, so a stopped entry can stay listed until the next
 * sweep, and readers test Running rather than presence in the list.
 */
#include "platform/fps/hx_timer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

struct hx_Timer::Handle::State {
    std::function<void()> callback;
    double due = 0.0;  // game time of the next iteration
    float interval = 0.0f;
    int iterationsLeft = 1;  // FOREVER for an endless timer
    bool cancelOnSceneLoad = true;
    int sceneId = 0;                    // the scene active when the timer started
    std::shared_ptr<ObjectLife> owner;  // null: none
    bool cancelled = false;

    // The state holds the owner's life record, not the owner, and a null object in that record
    // marks the owner as destroyed. A timer started without an owner never ends this way.
    bool OwnerGone() const { return owner != nullptr && owner->object == nullptr; }
    bool Running() const { return !cancelled && iterationsLeft != 0 && !OwnerGone(); }
};

namespace {

// The timer pass of one device: kept across scene loads, so the timers that survive a load keep running.
class hx_TimerPump : public Behaviour {
public:
    void Awake() override {
        sceneLoaded = GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(
            this, [](const Scene& scene, LoadSceneMode) { hx_Timer::OnSceneLoaded(scene.id); });
    }
    void Update() override { hx_Timer::Step(); }

private:
    Subscription sceneLoaded;
};

struct Timers {
    std::vector<std::shared_ptr<hx_Timer::Handle::State>> running;
    Ref<GameObject> pump;
};

Timers& DeviceTimers() {
    static DeviceLocal<Timers> timers;
    return timers.Get();
}

double Now() {
    return static_cast<double>(Time::time());
}

void EnsurePump(Timers& timers) {
    if (timers.pump) return;
    World* world = World::Active("hx_Timer.In");
    if (world == nullptr) return;
    Ref<GameObject> pump = world->CreateObject("hx_TimerPump");
    pump->AddComponent<hx_TimerPump>();
    world->DontDestroyOnLoad(pump.Get());
    timers.pump = pump;
}

bool Refused(float delay, const hx_TimerOptions& options, const std::function<void()>& callback) {
    std::string why;
    // The finite test is needed beside the sign test: NaN < 0 is false, and a NaN due time would
    // make Step's "now < due" false, so the timer would run on every pass.
    if (!std::isfinite(delay) || delay < 0.0f)
        why = "the delay must be a finite number of seconds, 0 or more";
    else if (!std::isfinite(options.interval))
        why = "the interval must be finite";
    else if (options.iterations == 0 || options.iterations < hx_TimerOptions::FOREVER)
        why = "the iterations must be 1 or more, or FOREVER";
    else if (!callback)
        why = "there is no callback";
    if (why.empty()) return false;
    Debug::LogError("hx_Timer: refused a timer: " + why + " (delay " + std::to_string(delay) + ").");
    return true;
}

}  // namespace

bool hx_Timer::Handle::Active() const {
    return state != nullptr && state->Running();
}

void hx_Timer::Handle::Cancel() {
    if (state != nullptr) state->cancelled = true;
}

float hx_Timer::Handle::TimeLeft() const {
    if (!Active()) return 0.0f;
    // A timer that is due but still waiting for its pass would give a negative difference, hence
    // the floor at 0.
    return static_cast<float>(std::max(0.0, state->due - Now()));
}

int hx_Timer::Handle::IterationsLeft() const {
    return Active() ? state->iterationsLeft : 0;
}

hx_Timer::Handle hx_Timer::In(float delay, std::function<void()> callback, hx_TimerOptions options) {
    if (Refused(delay, options, callback)) return Handle();
    Timers& timers = DeviceTimers();
    EnsurePump(timers);
    auto state = std::make_shared<Handle::State>();
    state->callback = std::move(callback);
    state->due = Now() + delay;
    // A negative interval repeats at the delay: delay 2 with interval -1 runs 2 s after the start,
    // then every 2 s. An interval of 0 stays 0 and gives one iteration per pass.
    state->interval = options.interval < 0.0f ? delay : options.interval;
    state->iterationsLeft = options.iterations;
    state->cancelOnSceneLoad = options.cancelOnSceneLoad;
    state->sceneId = SceneManager::GetActiveScene().id;
    if (options.owner != nullptr) state->owner = options.owner->Life();
    timers.running.push_back(state);
    return Handle(state);
}

void hx_Timer::In(Handle& handle, float delay, std::function<void()> callback, hx_TimerOptions options) {
    // The old timer ends even when the new one is refused; the handle is then left empty.
    handle.Cancel();
    handle = In(delay, std::move(callback), options);
}

void hx_Timer::CancelAll() {
    Timers& timers = DeviceTimers();
    // Clearing the list is not enough: handles and the copy a running Step walks share these
    // states, and the flag is what stops them.
    for (const auto& timer : timers.running) timer->cancelled = true;
    timers.running.clear();
}

int hx_Timer::Count() {
    const Timers& timers = DeviceTimers();
    return static_cast<int>(std::count_if(timers.running.begin(), timers.running.end(),
                                          [](const auto& timer) { return timer->Running(); }));
}

void hx_Timer::Step() {
    const double now = Now();
    // A callback may start or cancel timers: walk a copy, so the list can change under it.
    const std::vector<std::shared_ptr<Handle::State>> due = DeviceTimers().running;
    for (const auto& timer : due) {
        // Running is tested again for each entry because an earlier callback in this pass may have
        // cancelled it. Timers started by a callback are not in the copy, so even a delay of 0
        // waits for the next pass.
        if (!timer->Running() || now < timer->due) continue;
        // Counted before the callback, so during the last iteration the handle already reads
        // inactive. FOREVER is negative and is never counted down.
        if (timer->iterationsLeft > 0) --timer->iterationsLeft;
        // At most one iteration a pass; the remainder carries over, so a long frame does not shift later
        // iterations.
        timer->due += timer->interval;
        timer->callback();
    }
    std::erase_if(DeviceTimers().running, [](const auto& timer) { return !timer->Running(); });
}

void hx_Timer::OnSceneLoaded(int sceneId) {
    for (const auto& timer : DeviceTimers().running) {
        // Timers the new scene's objects started while it was built belong to it and keep running.
        if (timer->cancelOnSceneLoad && timer->sceneId != sceneId) timer->cancelled = true;
    }
    std::erase_if(DeviceTimers().running, [](const auto& timer) { return !timer->Running(); });
}
