/*
 * Moves objects and behaviours through creation, waking, per-frame calls and deletion. A new
 * behaviour joins the lists the frame passes walk, is woken and enabled at once or when
 * construction ends, and gets its Start from a queue at the beginning of a frame. Callbacks may
 * create, disable or delete things at nearly any point, so the code sets its flags before it calls
 * out, walks lists by index or through handles, and nulls list places that Step compacts once its
 * passes are over. Deletion has two stages: a mark that hides the object or component from
 * lookups, then the removal, usually at the end of the frame. The type indexes are updated on each
 * join and removal and stay sorted by object creation order, which their binary searches rely on.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody.h"

namespace {
// Slack, in seconds, for comparing sums of doubles. Ten additions of 0.1 give 0.9999999999999999,
// which still has to count as having reached 1.0.
constexpr double FIXED_EPSILON = 1e-9;

// Appends the object, then its descendants, so a parent comes before its children; DestroyNow
// walks the result backwards to delete children first. The pointers are plain, so callers that run
// callbacks turn them into handles beforehand.
void CollectHierarchy(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectHierarchy(child->GetGameObject(), out);
}
}  // namespace

// The scene system receives this world while the members declared after it, physics and the object
// lists among them, are not yet constructed, so its constructor cannot use them.
World::World(DeviceContext& owner)
    : device(owner), scenes(*this), physics(std::make_unique<PhysicsWorld>()) {}

World::~World() {
    // Tear down without callbacks: the device is going away.
    destroys.clear();
    pendingStarts.clear();
    // These lists hold plain pointers into the objects, so they are emptied before the objects go.
    behaviours.clear();
    for (auto& list : frameLists) list.clear();
    routineRunners.clear();
    newRunners.clear();
    // The objects then go one at a time from the newest, an order that clearing the vector would
    // not promise.
    roots.clear();
    while (!objects.empty()) objects.pop_back();
}

World& World::Current() {
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) {
        Debug::LogError("World::Current() was called outside any device; make a device current first.");
        std::abort();
    }
    return *world;
}

World* World::OutsideAnyDevice(const char* call) {
    Debug::LogError(std::string(call) + " was called outside any device; it did nothing.");
    return nullptr;
}

// Constructions nest: with Begin, Begin, End, End the depth runs 1, 2, 1, 0, and only the last End
// wakes what was built. An End without a Begin is ignored.
void World::BeginConstruction() {
    ++constructionDepth;
}

void World::EndConstruction() {
    if (constructionDepth == 0 || --constructionDepth > 0) return;
    std::vector<Ref<GameObject>> built;
    // Taken out before anything wakes, because an Awake may itself construct objects and refill
    // `unwoken`. A behaviour added from now on to an active object of this batch wakes at once,
    // and Wake then passes over it by its `awoken` flag.
    built.swap(unwoken);
    for (const Ref<GameObject>& object : built) {
        // Tested again for each object, since the Awake of an earlier one may have deleted or
        // deactivated it. An inactive object is left for Activate to wake.
        if (object && object->ActiveInHierarchy() && !object->IsDestroying()) Wake(*object);
    }
}

Ref<GameObject> World::CreateObject(std::string name, Transform* parent) {
    DeviceScope scope(device);  // the object's instance id is this device's
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->world = this;
    raw->creationOrder = nextObjectOrder++;
    LookupsChanged();
    // A child belongs to its parent's scene; only an object made without a parent asks the scene
    // system.
    raw->sceneId = parent != nullptr ? parent->GetGameObject().SceneId() : scenes.SceneIdForNewObjects();
    objects.push_back(std::move(object));
    // Needs `creationOrder`, set above, to place the entry.
    IndexAdd(raw->GetTransform());
    roots.push_back(&raw->GetTransform());
    if (parent != nullptr) raw->GetTransform().SetParent(parent, false);
    if (Constructing()) unwoken.push_back(Ref<GameObject>(raw));
    return Ref<GameObject>(raw);
}

// Registers a component with the indexes and physics; a behaviour also joins the frame lists and
// is woken now or queued. Its creation order comes from a world-wide counter, so appending keeps
// the lists in that order.
void World::OnComponentAdded(GameObject& object, Component& component) {
    IndexAdd(component);
    if (auto* collider = dynamic_cast<Collider*>(&component)) physics->Add(*collider);
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) physics->RigidbodyChanged(*body);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    behaviours.push_back(behaviour);
    behaviour->creationOrder = nextBehaviourOrder++;
    // It joins the list of each callback, because only a first call shows whether its class
    // overrides it; RunFrameCallback then takes it out of those it does not.
    for (auto& list : frameLists) list.push_back(behaviour);
    const bool waiting = std::find_if(unwoken.begin(), unwoken.end(), [&](const Ref<GameObject>& o) {
                             return o == &object;
                         }) != unwoken.end();
    if (Constructing()) {
        // An object that was alive before the construction began can be queued here too; its
        // behaviours that are already awake do not get a second Awake.
        if (!waiting) unwoken.emplace_back(&object);  // wakes with the rest of the construction
        return;
    }
    if (waiting || !object.ActiveInHierarchy()) return;
    // Set before the call, so that an Awake that switches its own object off and on again does not
    // lead Wake to call it twice.
    behaviour->awoken = true;
    GuardedCall(object, "Awake", [&] { behaviour->Awake(); });
    if (behaviour->enabled && !behaviour->IsDestroying() && object.ActiveInHierarchy())
        EnableBehaviour(*behaviour);
}

void World::Wake(GameObject& object) {
    // Awake then OnEnable, behaviour by behaviour, as the engine does for one object.
    const BehaviourHandles list(object);
    for (const Ref<Behaviour>& b : list) {
        // The handle is tested first: if a callback deleted the object, its behaviours are gone
        // with it, and `object` must not be read.
        if (!b || b->IsDestroying() || !object.ActiveInHierarchy()) continue;
        if (!b->awoken) {
            b->awoken = true;
            GuardedCall(object, "Awake", [&] { b->Awake(); });
        }
        // Awake may have deleted, disabled or deactivated the behaviour, or enabled it already, so
        // everything is tested anew before OnEnable.
        if (b && b->enabled && !b->enableCalled && !b->IsDestroying() && object.ActiveInHierarchy()) {
            EnableBehaviour(*b);
        }
    }
}

void World::EnableBehaviour(Behaviour& behaviour) {
    if (behaviour.enableCalled) return;
    // The flag pairs each OnEnable with one OnDisable. It changes before the hooks run, so a
    // nested call for the same behaviour returns at the first line.
    behaviour.enableCalled = true;
    onBehaviourEnabled.Invoke(behaviour);
    GuardedCall(behaviour.GetGameObject(), "OnEnable", [&] { behaviour.OnEnable(); });
    // A behaviour disabled and enabled again before its Start is queued twice; RunStarts passes
    // over the second entry because `started` is set by then.
    if (!behaviour.started) pendingStarts.emplace_back(&behaviour);
}

void World::DisableBehaviour(Behaviour& behaviour) {
    // A behaviour whose OnEnable never ran gets no OnDisable, so callers can pass any behaviour
    // without testing it first.
    if (!behaviour.enableCalled) return;
    behaviour.enableCalled = false;
    onBehaviourDisabled.Invoke(behaviour);
    GuardedCall(behaviour.GetGameObject(), "OnDisable", [&] { behaviour.OnDisable(); });
    // Cleared last, so the subscriptions last until OnDisable has returned.
    behaviour.enabledSubscriptions.clear();
}

void World::Activate(GameObject& object) {
    if (Constructing()) return;
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    // Handles, because waking one object may delete another further down the list.
    std::vector<Ref<GameObject>> refs(hierarchy.begin(), hierarchy.end());
    for (const Ref<GameObject>& o : refs) {
        if (o && o->ActiveInHierarchy() && !o->IsDestroying()) Wake(*o);
    }
}

void World::Deactivate(GameObject& object) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    std::vector<Ref<GameObject>> refs(hierarchy.begin(), hierarchy.end());
    for (const Ref<GameObject>& o : refs) {
        if (!o) continue;
        for (Behaviour* b : o->GetComponents<Behaviour>()) {
            // Disabling a behaviour does not end its routines, and the routine pass does not look
            // at `enabled`; deactivating its object does end them, even for a behaviour that was
            // already disabled.
            b->KillRoutines();
            DisableBehaviour(*b);
        }
    }
}

// With a delay the object stays live and findable until it is due: at time 10 with a delay of 2 it
// goes at the end of the first frame whose time reaches 12. Without one it is marked at once, with
// its children, and deleted by the next flush. The time is scaled, so a time scale of 0 holds a
// delayed destroy back.
void World::Destroy(GameObject* object, float delay) {
    if (object == nullptr || object->IsDestroying()) return;
    destroys.push_back({Ref<GameObject>(object), nullptr, clock.time + delay});
    if (delay > 0.0f) return;
    LookupsChanged();
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(*object, hierarchy);
    MarkDestroying(hierarchy);
}

void World::DestroyImmediate(GameObject* object) {
    if (object == nullptr) return;
    // An entry already waiting in `destroys` may stay there: its handle reads as gone when the
    // flush reaches it.
    DestroyNow(*object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->IsDestroying()) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Debug::LogError(
            "Destroying the transform component is not allowed; destroy its game object instead.");
        return;
    }
    // From here lookups and frame callbacks pass over the component, though its OnDisable and
    // OnDestroy run only at the flush.
    component->destroying = true;
    component->GetGameObject().ComponentsChanged();
    LookupsChanged();
    destroys.push_back({nullptr, Ref<Component>(component), clock.time});
}

void World::MarkDestroying(const std::vector<GameObject*>& hierarchy) {
    for (GameObject* o : hierarchy) {
        o->destroying = true;
        o->ComponentsChanged();
        for (const auto& c : o->components) c->destroying = true;
    }
}

// Marks the whole tree from its root, because ClearLoadedScenes looks only at the scene of each
// root and deletes the tree below it; marking a child alone would not keep it.
void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    Transform* root = &object->GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root->GetGameObject(), hierarchy);
    for (GameObject* o : hierarchy) o->sceneId = SceneSystem::DONT_DESTROY_SCENE;
}

// Works in passes over the whole hierarchy: the OnDisable calls come before the first OnDestroy,
// and both before this function deletes anything, so callbacks can still reach their parents and
// children.
void World::DestroyNow(GameObject& object) {
    LookupsChanged();
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(object, hierarchy);
    MarkDestroying(hierarchy);
    std::vector<Ref<GameObject>> refs(hierarchy.begin(), hierarchy.end());
    for (const Ref<GameObject>& o : refs) {
        if (!o) continue;
        for (Behaviour* b : o->GetComponents<Behaviour>()) b->KillRoutines();
    }
    // GetComponents skips components marked for destruction, so walk the lists directly here.
    for (const Ref<GameObject>& o : refs) {
        if (!o) continue;
        for (const auto& c : o->components) {
            if (auto* b = ComponentAs<Behaviour>(*c)) DisableBehaviour(*b);
        }
    }
    for (const Ref<GameObject>& o : refs) {
        if (!o) continue;
        for (const auto& c : o->components) {
            auto* b = ComponentAs<Behaviour>(*c);
            // OnDestroy answers Awake: a behaviour that was never woken, such as one on an object
            // that was never active, does not get it.
            if (b != nullptr && b->awoken) GuardedCall(*o, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    if (!object.Life()->object) return;  // a callback above already deleted it
    object.GetTransform().SetParent(nullptr, true);
    // Children before parents; each transform's destructor unlinks it from its parent.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->Get();
        if (o == nullptr) continue;
        auto owned =
            std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == o; });
        if (owned == objects.end()) continue;
        // Taken out of `objects` first and freed at the end of this loop pass, so the world no
        // longer lists the object while its destructor runs, and OnObjectDeleted can still read
        // its components.
        std::unique_ptr<GameObject> doomed = std::move(*owned);
        objects.erase(owned);
        std::erase(roots, &doomed->GetTransform());
        OnObjectDeleted(*doomed);
    }
}

void World::OnObjectDeleted(GameObject& object) {
    LookupsChanged();
    IndexRemoveObject(object);
    for (const auto& c : object.components) {
        if (auto* b = ComponentAs<Behaviour>(*c)) DropBehaviour(b);
    }
}

namespace {
// Clears the one place a behaviour holds in a list, looked for from the newest end: the behaviours that go
// are mostly short-lived ones, added last.
void ClearFrom(std::vector<Behaviour*>& list, Behaviour* behaviour) {
    const auto found = std::find(list.rbegin(), list.rend(), behaviour);
    // Nulled rather than erased, since a frame pass may be walking the list by index; erasing
    // would shift the next behaviour into a place already visited, and it would miss its call.
    if (found != list.rend()) *found = nullptr;
}
}  // namespace

void World::DropBehaviour(Behaviour* behaviour) {
    ClearFrom(behaviours, behaviour);
    for (auto& list : frameLists) ClearFrom(list, behaviour);
    // Only a behaviour marked as listed is among the routine runners or those waiting to join them.
    if (behaviour->routineListed) {
        ClearFrom(routineRunners, behaviour);
        // Can be erased outright, as no callback runs while this list is being read.
        std::erase(newRunners, behaviour);
    }
    behavioursDirty = true;
}

// The object is fetched first because the erase below frees the component. Everything that needs
// it, from its callbacks to its index entries, is dealt with before that.
void World::DestroyComponentNow(Component& component) {
    GameObject& object = component.GetGameObject();
    if (auto* b = ComponentAs<Behaviour>(component)) {
        b->KillRoutines();
        DisableBehaviour(*b);
        if (b->awoken) GuardedCall(object, "OnDestroy", [&] { b->OnDestroy(); });
        DropBehaviour(b);
    }
    IndexRemove(component);
    std::erase_if(object.components, [&](const auto& c) { return c.get() == &component; });
    object.ComponentsChanged();
    LookupsChanged();
}

void World::ClearLoadedScenes() {
    // A copy, because DestroyNow changes `roots`; handles, because the callbacks of one root may
    // delete another.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : roots) {
        if (root->GetGameObject().SceneId() != SceneSystem::DONT_DESTROY_SCENE)
            doomed.emplace_back(&root->GetGameObject());
    }
    for (const Ref<GameObject>& o : doomed) {
        if (o) DestroyNow(*o);
    }
}

void World::FlushDestroys() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& d : destroys) {
        (clock.time + FIXED_EPSILON >= d.at ? due : later).push_back(std::move(d));
    }
    // Put back before anything is destroyed, so a Destroy called from an OnDisable or OnDestroy
    // lands in the new list and waits for the next flush, even without a delay.
    destroys = std::move(later);
    for (PendingDestroy& d : due) {
        // An entry holds either an object or a component. One that went earlier, perhaps with its
        // parent in this same batch, reads as gone and is skipped.
        if (d.object) DestroyNow(*d.object);
        if (d.component) DestroyComponentNow(*d.component);
    }
}

size_t World::CallbackListSize(FrameCallback callback) const {
    const std::vector<Behaviour*>& list = frameLists[static_cast<size_t>(callback)];
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const Behaviour* b) { return b != nullptr; }));
}

size_t World::RoutineRunnerCount() const {
    return static_cast<size_t>(std::count_if(routineRunners.begin(), routineRunners.end(),
                                             [](const Behaviour* b) { return b != nullptr; }) +
                               static_cast<std::ptrdiff_t>(newRunners.size()));
}

// Runs after the frame's passes, as erasing shifts the places they count by. The order of the
// remaining behaviours is kept.
void World::CompactBehaviours() {
    if (!behavioursDirty) return;
    std::erase(behaviours, nullptr);
    for (auto& list : frameLists) std::erase(list, nullptr);
    behavioursDirty = false;
}

void World::NoteRoutines(Behaviour& behaviour) {
    // The flag keeps a behaviour to one place across `routineRunners` and `newRunners` together.
    if (behaviour.routineListed) return;
    behaviour.routineListed = true;
    // Inserting during the pass would shift the places it is walking, so one behaviour could be
    // stepped twice and another missed.
    if (steppingRunners) {
        newRunners.push_back(&behaviour);
    } else {
        InsertRunner(&behaviour);
    }
}

void World::InsertRunner(Behaviour* behaviour) {
    // The nulls go first because the search below reads `creationOrder` through each pointer. With
    // orders 2, 5 and 9 listed, a behaviour of order 7 goes between 5 and 9.
    std::erase(routineRunners, nullptr);
    const auto at = std::lower_bound(
        routineRunners.begin(), routineRunners.end(), behaviour,
        [](const Behaviour* a, const Behaviour* b) { return a->creationOrder < b->creationOrder; });
    routineRunners.insert(at, behaviour);
}

void World::StepRoutineRunners() {
    // Only behaviours with routines are visited, so the others cost nothing here.
    steppingRunners = true;
    bool emptied = false;
    const size_t count = routineRunners.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = routineRunners[i];
        // A behaviour whose routines ran out leaves at the following pass, not at once. If it
        // starts another before then, it simply keeps its place.
        if (b == nullptr || b->routines.empty()) {
            if (b != nullptr) b->routineListed = false;
            routineRunners[i] = nullptr;
            emptied = true;
            continue;
        }
        // On an inactive object the behaviour is passed over but keeps its place as long as it has
        // routines.
        if (!b->IsDestroying() && b->GetGameObject().ActiveInHierarchy()) b->StepRoutines();
    }
    steppingRunners = false;
    if (emptied) std::erase(routineRunners, nullptr);
    // Those that arrived during the pass are merged in creation order and first stepped by the
    // next pass.
    std::vector<Behaviour*> arrived;
    arrived.swap(newRunners);
    for (Behaviour* b : arrived) InsertRunner(b);
}

template <typename Fn>
void World::RunFrameCallback(FrameCallback callback, Fn&& fn) {
    std::vector<Behaviour*>& list = frameLists[static_cast<size_t>(callback)];
    const char* name = FRAME_CALLBACK_NAMES[static_cast<size_t>(callback)];
    // Behaviours added during the pass wait for the next one. Step has made this world's device current for
    // the whole frame, and every listed behaviour's object is this world's (a callback that makes another
    // device current restores this one as its scope ends), so each call runs without a scope of its own.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // `started` holds back a behaviour enabled in mid-frame: one added during Update has its
        // OnEnable at once, but its Start and first Update come in the next frame.
        if (b == nullptr || !b->enableCalled || !b->started || b->IsDestroying()) continue;
        // The callback may delete its own behaviour, which nulls its place; the comparison after
        // the call sees that before `b` is read again.
        GuardedCallInDevice(b->GetGameObject(), name, [&] { fn(*b); });
        // The base callback ran: the class has no such callback, so it leaves this list for good.
        if (list[i] == b && b->IsIdle(callback)) {
            list[i] = nullptr;
            behavioursDirty = true;
        }
    }
}

void World::RunStarts() {
    // A Start may enable further behaviours; they form the next batch, so their Start also runs
    // before this frame's fixed steps.
    while (!pendingStarts.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStarts);
        for (const Ref<Behaviour>& b : batch) {
            // One disabled before its Start drops out of the queue here; enabling it again puts it
            // back.
            if (!b || b->started || !b->enableCalled || b->IsDestroying()) continue;
            b->started = true;
            GuardedCall(b->GetGameObject(), "Start", [&] { b->Start(); });
        }
    }
}

// Runs as many fixed steps as the frame time covers and carries the rest over. With a step of
// 0.02, a frame of 0.05 runs two and leaves 0.01; a second such frame makes 0.06 and runs three.
// The step length must be above zero for the loop to end.
void World::RunFixedSteps() {
    fixedAccumulator += clock.deltaTime;
    while (fixedAccumulator + FIXED_EPSILON >= clock.fixedDeltaTime) {
        // The slack in the test can leave this a hair below zero; the next frame's time makes up
        // for it, so no time is gained or lost.
        fixedAccumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        RunFrameCallback(FrameCallback::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        // Physics steps after the behaviours, so it works with what their FixedUpdate has just
        // set.
        physics->Step(clock.fixedDeltaTime);
        onFixedStep.Invoke(clock.fixedDeltaTime);
        clock.inFixedStep = false;
    }
}

void World::Step() {
    DeviceScope scope(device);
    const double interval = clock.FrameInterval();
    // The unscaled times advance by the full interval even when the game is paused. With an
    // interval of 0.02 and a time scale of 0.5, `time` moves by 0.01 and `unscaledTime` by 0.02.
    clock.unscaledDeltaTime = interval;
    clock.unscaledTime += interval;
    clock.realtimeSinceStartup += interval;
    clock.deltaTime = interval * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;

    keys.BeginFrame();
    onFrameBegin.Invoke();
    RunStarts();
    RunFixedSteps();
    RunFrameCallback(FrameCallback::Update, [](Behaviour& b) { b.Update(); });
    StepRoutineRunners();
    onAnimate.Invoke(clock.deltaTime);
    RunFrameCallback(FrameCallback::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    RunFrameCallback(FrameCallback::OnGUI, [](Behaviour& b) { b.OnGUI(); });
    // Deletions wait until the frame's callbacks are over, so what a callback destroyed without a
    // delay still exists, though marked, for the rest of the frame.
    FlushDestroys();
    scenes.EndOfFrame();
    // Comes after the scene work as well, so the places nulled by objects deleted in either step
    // are cleared in the same frame.
    CompactBehaviours();
    onFrameEnd.Invoke();
}

// Reaches disabled behaviours too, as long as they were once awake. The count is taken first, so
// behaviours added by these callbacks are not called.
void World::QuitAll() {
    DeviceScope scope(device);
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b != nullptr && b->awoken)
            GuardedCall(b->GetGameObject(), "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

// Slots are numbered per process, one for each looked-up type, and shared by all worlds. A world
// whose first lookup is for the type in slot 2 gets three places, with 0 and 1 null until it looks
// those types up.
size_t World::NextIndexSlot() {
    static size_t next = 0;
    return next++;
}

// Fills the mutable `indexes` from a const lookup. Each index is held by pointer, so a reference
// to one stays valid when a lookup of another type makes the vector grow.
const World::TypeIndex& World::BuildIndex(size_t slot, void* (*match)(Component&)) const {
    if (slot >= indexes.size()) indexes.resize(slot + 1);
    auto index = std::make_unique<TypeIndex>();
    index->match = match;
    // `objects` is in creation order, so the entries come out sorted without a sort.
    for (const auto& object : objects) {
        for (const auto& c : object->components) {
            if (void* typed = match(*c)) index->entries.push_back({c.get(), typed, object->creationOrder});
        }
    }
    indexes[slot] = std::move(index);
    return *indexes[slot];
}

void World::IndexAdd(Component& component) {
    const uint64_t objectOrder = component.GetGameObject().creationOrder;
    for (const auto& index : indexes) {
        if (!index) continue;
        // One component can match several indexes, such as one for a base class and one for its
        // own. The converted pointer is kept because it may differ from the component's address.
        void* typed = index->match(component);
        if (typed == nullptr) continue;
        // The newest component of its object: after everything of the same or an older object.
        std::vector<TypeIndex::Entry>& entries = index->entries;
        // With entries of objects 3, 5 and 8, a component added to object 5 goes just before the
        // entry of 8, while one added to 8 or a newer object is appended without a search.
        auto at = entries.end();
        if (!entries.empty() && entries.back().objectOrder > objectOrder) {
            at = std::upper_bound(
                entries.begin(), entries.end(), objectOrder,
                [](uint64_t order, const TypeIndex::Entry& e) { return order < e.objectOrder; });
        }
        entries.insert(at, {&component, typed, objectOrder});
    }
}

void World::IndexRemove(const Component& component) {
    for (const auto& index : indexes) {
        if (index)
            std::erase_if(index->entries,
                          [&](const TypeIndex::Entry& e) { return e.component == &component; });
    }
}

void World::IndexRemoveObject(const GameObject& object) {
    const uint64_t order = object.creationOrder;
    for (const auto& index : indexes) {
        if (!index) continue;
        std::vector<TypeIndex::Entry>& entries = index->entries;
        // An object's entries lie side by side, so a binary search finds the first and a short
        // walk the end. If the object has none of this type, the range is empty and nothing is
        // erased.
        const auto first =
            std::lower_bound(entries.begin(), entries.end(), order,
                             [](const TypeIndex::Entry& e, uint64_t o) { return e.objectOrder < o; });
        auto last = first;
        while (last != entries.end() && last->objectOrder == order) ++last;
        entries.erase(first, last);
    }
}
