#pragma once
// The engine of one device: its objects, scenes and frame loop on simulated time.
//
// One frame, in order: frame-begin hooks (arrived network messages); pending Starts; fixed steps
// (FixedUpdate, then the physics hooks); Update; routines; animation/audio hooks; LateUpdate; OnGUI;
// end of frame (destroys, then scene loads).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/event.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_system.h"

class Camera;
class DeviceContext;
class TemplateRegistry;
class ComponentTypeRegistry;
class PhysicsWorld;

// Everything a world calls (callbacks, messages, invokes, scene builders, frame hooks) runs with its own
// device current, so a component added to one device's object from another device's code still belongs to
// its object's device.
class World {
public:
    explicit World(DeviceContext& device);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current device, for code that runs inside a device (engine callbacks, scene builders,
    // a test's device scope). Outside any device there is no world to give: that is the caller's bug, so it
    // logs an error and stops the process rather than hand out a world nobody steps.
    static World& Current();
    // The same, or null outside any device with an error naming `call`: the form the engine's static entry
    // points (GameObject::Create and Find, Resources, Time, Input, Random, Application, SceneManager) use,
    // so that they log and answer empty instead.
    static World* Active(const char* call) {
        World* world = DeviceContext::CurrentWorld();
        return world != nullptr ? world : OutsideAnyDevice(call);
    }

    DeviceContext& OwnerDevice() const { return device; }

    EngineClock& Clock() { return clock; }
    const EngineClock& Clock() const { return clock; }
    SceneSystem& Scenes() { return scenes; }
    InputState& Keys() { return keys; }
    ApplicationState& App() { return app; }
    const ApplicationState& App() const { return app; }
    RandomSource& Rng() { return rng; }
    AssetStore& Assets() { return assets; }
    // The object templates this world instantiates (shared by the devices of one build).
    void SetTemplates(std::shared_ptr<const TemplateRegistry> registry) { templates = std::move(registry); }
    const TemplateRegistry* Templates() const { return templates.get(); }
    // The component classes objects of this world can add by name.
    void SetComponentTypes(std::shared_ptr<const ComponentTypeRegistry> types) {
        componentTypes = std::move(types);
    }
    const ComponentTypeRegistry* ComponentTypes() const { return componentTypes.get(); }
    PhysicsWorld& GetPhysics() { return *physics; }

    // Objects created between Begin and End (a scene or a prefab being built) wake together at End, so their
    // builder can set their editor values first.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth > 0; }

    Ref<GameObject> CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame (after `delay` seconds if given).
    void Destroy(GameObject* object, float delay = 0.0f);
    // Destroys the object and its children now: their OnDisable and OnDestroy run before this returns, and
    // handles to them read as gone. Also for an object already waiting for its end-of-frame destruction.
    void DestroyImmediate(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Type lookups read the world's index of the type (see TypeIndex), in the order the objects were made
    // and, within one, the order its components were added; inactive objects are passed over unless asked
    // for, and objects and components being destroyed always are.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return FindObjectOfTypeWhere<T>(includeInactive, [](const T&) { return true; });
    }
    // The first such component that `accept` takes (it must not change the world); null when none.
    template <typename T, typename Accept>
    T* FindObjectOfTypeWhere(bool includeInactive, Accept&& accept) const {
        const TypeIndex& index = IndexOf<T>();
        for (const TypeIndex::Entry& e : index.entries) {
            T* typed = static_cast<T*>(e.typed);
            if (Findable(*e.component, includeInactive) && accept(*typed)) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const auto& entries = IndexOf<T>().entries;
        std::vector<T*> found;
        found.reserve(entries.size());  // one allocation, not one per doubling
        for (const TypeIndex::Entry& e : entries) {
            if (Findable(*e.component, includeInactive)) found.push_back(static_cast<T*>(e.typed));
        }
        return found;
    }
    // How many behaviours the per-frame callback still calls (or will, once they run once).
    size_t CallbackListSize(FrameCallback callback) const;
    // How many behaviours the routine pass visits (those with routines; for tests).
    size_t RoutineRunnerCount() const;
    // Rises whenever what a lookup can see changes anywhere in the world (objects created or deleted,
    // components added or removed, something marked for destruction, activation or parenting changed), for
    // answers remembered outside the engine.
    void LookupsChanged() { ++lookupVersion; }
    // Rises whenever a transform's pose changes anywhere in the world (its local values set, a new parent,
    // a parent gone), for world poses remembered outside the transforms.
    void PoseChanged() { ++poseChanges; }
    uint64_t PoseChanges() const { return poseChanges; }
    uint64_t LookupVersion() const { return lookupVersion; }
    // Rises whenever a behaviour is enabled or disabled or an object's tag changes anywhere in the world,
    // for answers that filter on those as well as on what a lookup sees.
    void EnablingOrTagChanged() { ++enablingOrTagChanges; }
    uint64_t EnablingOrTagChanges() const { return enablingOrTagChanges; }
    // The enabled cameras and the main one as last found, kept by Camera while both counts above stand.
    struct KeptCamera {
        Camera* camera = nullptr;
        std::vector<Camera*> enabled;  // on active objects, in lookup order
        uint64_t lookups = 0;          // 0: nothing kept (the lookup version starts at 1)
        uint64_t enablingOrTags = 0;
    };
    KeptCamera& KeptMainCamera() const { return keptMainCamera; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    std::vector<Transform*>& Roots() { return roots; }

    // Runs one frame.
    void Step();

    // Hooks for the platform services the device owns.
    Event<> onFrameBegin;       // deliver arrived messages
    Event<double> onFixedStep;  // physics, after the behaviours' FixedUpdate; fixed step in seconds
    Event<double> onAnimate;    // animation, audio and tweens; scaled frame time
    Event<> onFrameEnd;         // after destroys and scene loads
    // Raised as a behaviour becomes enabled (before its OnEnable) and as it stops being enabled (before its
    // OnDisable, also when it is destroyed), so a service can keep the behaviours it calls without their
    // help.
    Event<Behaviour&> onBehaviourEnabled;
    Event<Behaviour&> onBehaviourDisabled;

    // Engine-internal: lifecycle of a behaviour whose activity changed.
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void OnComponentAdded(GameObject& object, Component& component);
    // A behaviour that has started a routine; the world steps it each frame until its routines are over.
    void NoteRoutines(Behaviour& behaviour);
    void OnObjectDeleted(GameObject& object);
    void ClearLoadedScenes();  // destroys at once every object not kept with DontDestroyOnLoad
    void QuitAll();

private:
    friend class SceneSystem;
    // Active's answer outside any device: the error line, and null.
    static World* OutsideAnyDevice(const char* call);
    // The components of one looked-up type: built by a scan at the type's first lookup, then kept as
    // components join and leave their objects, so a lookup is a walk of its matches only. Activity and
    // destruction marks are read at the lookup, so changing them needs no bookkeeping here.
    struct TypeIndex {
        struct Entry {
            Component* component;
            void* typed;           // the component as the index's type
            uint64_t objectOrder;  // its object's creation order
        };
        void* (*match)(Component&);  // the component as the index's type, or null
        std::vector<Entry> entries;  // by object order, then each object's component order
    };
    static size_t NextIndexSlot();
    template <typename T>
    const TypeIndex& IndexOf() const {
        static const size_t slot = NextIndexSlot();
        if (slot < indexes.size() && indexes[slot]) return *indexes[slot];
        return BuildIndex(slot, [](Component& c) -> void* { return ComponentAs<T>(c); });
    }
    const TypeIndex& BuildIndex(size_t slot, void* (*match)(Component&)) const;
    static bool Findable(const Component& component, bool includeInactive) {
        const GameObject& object = component.GetGameObject();
        return !component.IsDestroying() && !object.IsDestroying() &&
               (includeInactive || object.ActiveInHierarchy());
    }
    // Keeps every index in line as a component joins or leaves its object, or an object leaves the world.
    void IndexAdd(Component& component);
    void IndexRemove(const Component& component);
    void IndexRemoveObject(const GameObject& object);
    void Wake(GameObject& object);
    void RunStarts();
    void RunFixedSteps();
    // Calls one per-frame callback on every live behaviour of its list, dropping those whose class turned
    // out not to override it.
    template <typename Fn>
    void RunFrameCallback(FrameCallback callback, Fn&& fn);
    void DropBehaviour(Behaviour* behaviour);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    // Marks the objects and their components as being destroyed (lookups pass over them from now on).
    void MarkDestroying(const std::vector<GameObject*>& hierarchy);
    void DestroyComponentNow(Component& component);
    void CompactBehaviours();
    void InsertRunner(Behaviour* behaviour);
    void StepRoutineRunners();

    DeviceContext& device;
    EngineClock clock;
    SceneSystem scenes;
    InputState keys;
    ApplicationState app;
    RandomSource rng;
    AssetStore assets;
    std::shared_ptr<const TemplateRegistry> templates;
    std::shared_ptr<const ComponentTypeRegistry> componentTypes;
    std::unique_ptr<PhysicsWorld> physics;  // outlives the objects: their colliders leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Transform*> roots;                     // root sibling order
    std::vector<Behaviour*> behaviours;                // creation order; null once deleted
    // Per frame callback, the behaviours that may override it, in creation order; null once dropped.
    std::array<std::vector<Behaviour*>, static_cast<size_t>(FrameCallback::Count)> frameLists;
    // The behaviours with routines, in creation order; null once dropped or out of routines. One that starts
    // its first routine during the routine pass waits in `newRunners` for the pass to end.
    std::vector<Behaviour*> routineRunners;
    std::vector<Behaviour*> newRunners;
    bool steppingRunners = false;
    uint64_t nextBehaviourOrder = 1;
    uint64_t poseChanges = 0;
    uint64_t lookupVersion = 1;
    uint64_t enablingOrTagChanges = 0;
    mutable KeptCamera keptMainCamera;
    uint64_t nextObjectOrder = 1;
    mutable std::vector<std::unique_ptr<TypeIndex>> indexes;  // by the type's slot; null until looked up
    std::vector<Ref<Behaviour>> pendingStarts;
    std::vector<Ref<GameObject>> unwoken;  // built during construction, not yet woken
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at = 0.0;
    };
    std::vector<PendingDestroy> destroys;
    int constructionDepth = 0;
    int nextSceneForObjects = 0;
    double fixedAccumulator = 0.0;
    bool behavioursDirty = false;
};

template <typename T>
std::vector<T*> Resources::FindObjectsOfTypeAll() {
    World* world = World::Active("Resources.FindObjectsOfTypeAll");
    return world != nullptr ? world->Assets().FindAll<T>() : std::vector<T*>{};
}
template <typename T>
T* Resources::Load(const std::string& name) {
    World* world = World::Active("Resources.Load");
    return world != nullptr ? world->Assets().Find<T>(name) : nullptr;
}
