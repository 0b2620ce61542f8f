#pragma once
// The engine of one device: its objects, scenes and frame loop on simulated time.
//
// One frame, in order: frame-begin hooks (arrived network messages); pending Starts; fixed steps
// (FixedUpdate, then the physics hooks); Update; routines; animation/audio hooks; LateUpdate; OnGUI;
// end of frame (destroys, then scene loads).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_system.h"

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current device.
    static World& Current();

    EngineClock& Clock() { return clock; }
    const EngineClock& Clock() const { return clock; }
    SceneSystem& Scenes() { return scenes; }
    InputState& Keys() { return keys; }
    ApplicationState& App() { return app; }
    const ApplicationState& App() const { return app; }
    RandomSource& Rng() { return rng; }
    AssetStore& Assets() { return assets; }

    // Objects created between Begin and End (a scene or a prefab being built) wake together at End, so their
    // builder can set their editor values first.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth > 0; }

    Ref<GameObject> CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame (after `delay` seconds if given).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects) {
            if (!includeInactive && !object->ActiveInHierarchy()) continue;
            if (object->IsDestroying()) continue;
            if (T* c = object->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if ((!includeInactive && !object->ActiveInHierarchy()) || object->IsDestroying()) continue;
            for (T* c : object->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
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
    void OnObjectDeleted(GameObject& object);
    void ClearLoadedScenes();  // destroys at once every object not kept with DontDestroyOnLoad
    void QuitAll();

private:
    friend class SceneSystem;
    void Wake(GameObject& object);
    void RunStarts();
    void RunFixedSteps();
    template <typename Fn>
    void ForEachLiveBehaviour(Fn&& fn);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactBehaviours();

    EngineClock clock;
    SceneSystem scenes;
    InputState keys;
    ApplicationState app;
    RandomSource rng;
    AssetStore assets;
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Transform*> roots;                     // root sibling order
    std::vector<Behaviour*> behaviours;                // creation order; null once deleted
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
    return World::Current().Assets().FindAll<T>();
}
template <typename T>
T* Resources::Load(const std::string& name) {
    return World::Current().Assets().Find<T>(name);
}
