#include "platform/engine/behaviour.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/world.h"

void Behaviour::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    GameObject& object = GetGameObject();
    World& world = object.OwnerWorld();
    world.EnablingOrTagChanged();
    if (!awoken || !object.ActiveInHierarchy() || IsDestroying()) return;
    if (on) {
        world.EnableBehaviour(*this);
    } else {
        world.DisableBehaviour(*this);
    }
}

Behaviour::RoutineId Behaviour::Launch(Routine routine, const char* invokeName) {
    if (!GetGameObject().ActiveInHierarchy() || IsDestroying()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        GetGameObject().GetName() + "' is inactive!");
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    auto owned = std::make_shared<Routine>(std::move(routine));
    routines.push_back({id, invokeName, owned, false});
    GetGameObject().OwnerWorld().NoteRoutines(*this);
    owned->Begin();
    // The body may have finished, or stopped routines, inside Begin. A stepping pass walks the list by
    // index, so while one runs the finished entries stay until it compacts them at its end.
    if (!steppingRoutines) DropFinishedRoutines();
    return id;
}

Behaviour::RoutineId Behaviour::StartCoroutine(Routine routine) {
    return Launch(std::move(routine), nullptr);
}

void Behaviour::StopCoroutine(RoutineId id) {
    for (Running& r : routines) {
        if (r.id == id) r.stopped = true;
    }
}

void Behaviour::StopAllCoroutines() {
    for (Running& r : routines) {
        if (r.invokeName == nullptr) r.stopped = true;
    }
}

bool Behaviour::IsRunning(RoutineId id) const {
    return std::any_of(routines.begin(), routines.end(),
                       [id](const Running& r) { return r.id == id && !r.stopped && !r.routine->Done(); });
}

Routine Behaviour::InvokeBody(MessageName method, float delay, float rate,
                              std::shared_ptr<const std::string> /*keep*/) {
    // Deadlines are kept on an absolute schedule so a repeating invoke does not drift.
    const EngineClock& clock = GetGameObject().OwnerWorld().Clock();
    double next = clock.time + delay;
    while (true) {
        WaitAwaiter due = Until([&clock, next] { return clock.time + 1e-6 >= next; });
        co_await due;
        const MessageTable::Entry* entry = Messages().Find(method);
        if (entry == nullptr || !entry->params.empty()) {
            Debug::LogError("Trying to Invoke method: " + GetGameObject().GetName() + "." +
                            std::string(method.Text()) + " couldn't be called.");
            co_return;
        }
        GuardedCall(GetGameObject(), entry->label, [&] { entry->call(*entry, *this, {}, MessageInfo{}); });
        if (rate <= 0.0f) co_return;
        next += rate;
    }
}

// Invokes are told apart by name, so two constants (or a constant and a run-time name) spelling the same
// name cancel each other's.
static bool SameInvoke(const char* invokeName, const MessageName& method) {
    return invokeName != nullptr && std::string_view(invokeName) == method.Text();
}

void Behaviour::Invoke(const Message<>& method, float delay) {
    Launch(InvokeBody(method.Name(), delay, 0.0f), method.Label());
}

void Behaviour::Invoke(const MessageName& method, float delay) {
    auto kept = std::make_shared<const std::string>(method.Text());
    const char* label = kept->c_str();
    const MessageName keptName(*kept);
    Launch(InvokeBody(keptName, delay, 0.0f, std::move(kept)), label);
}

void Behaviour::InvokeRepeating(const Message<>& method, float delay, float rate) {
    Launch(InvokeBody(method.Name(), delay, rate), method.Label());
}

void Behaviour::CancelInvoke() {
    for (Running& r : routines) {
        if (r.invokeName != nullptr) r.stopped = true;
    }
}

void Behaviour::CancelInvoke(const Message<>& method) {
    CancelInvoke(method.Name());
}

void Behaviour::CancelInvoke(const MessageName& method) {
    for (Running& r : routines) {
        if (SameInvoke(r.invokeName, method)) r.stopped = true;
    }
}

bool Behaviour::IsInvoking(const Message<>& method) const {
    return IsInvoking(method.Name());
}

bool Behaviour::IsInvoking(const MessageName& method) const {
    return std::any_of(routines.begin(), routines.end(), [&](const Running& r) {
        return SameInvoke(r.invokeName, method) && !r.stopped && !r.routine->Done();
    });
}

void Behaviour::StepRoutines() {
    // Routines started during this pass wait for the next one.
    const size_t count = routines.size();
    steppingRoutines = true;
    // A routine may destroy this behaviour's object at once (DestroyImmediate): the handle then reads gone,
    // and nothing of this behaviour may be touched again.
    const Ref<Behaviour> self(this);
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        // A local owner keeps the body alive while it runs, even if it stops or kills the routines.
        std::shared_ptr<Routine> running = routines[i].routine;
        running->Step();
        if (!self) return;
        if (!GetGameObject().ActiveInHierarchy() || IsDestroying()) break;
    }
    steppingRoutines = false;
    DropFinishedRoutines();
}

void Behaviour::DropFinishedRoutines() {
    std::erase_if(routines, [](const Running& r) { return r.stopped || r.routine->Done(); });
}

void Behaviour::KillRoutines() {
    routines.clear();
}
