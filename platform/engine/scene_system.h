#pragma once
// Scenes of one device: the registry of scene builders by name and build index, and the loads.
// A synchronous load happens at the end of the frame; an asynchronous one never completes inside the call
// that starts it: its progress rises over the following frames to 0.9, then it completes on a later frame.
// Either replaces every loaded object except those kept with DontDestroyOnLoad.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

class World;

// Builds a scene's objects into the current world, with their editor values.
using SceneBuilder = std::function<void()>;

class SceneRegistry {
public:
    // Adds a scene; its build index is the order of addition, from 0.
    int Add(std::string name, SceneBuilder builder);
    const SceneBuilder* Find(std::string_view name) const;
    std::optional<std::string> NameAt(int buildIndex) const;
    int IndexOf(std::string_view name) const;  // -1 when absent
    int Count() const { return static_cast<int>(scenes.size()); }

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> scenes;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    int id = 0;  // distinct per load
    bool IsValid() const { return id != 0; }
};

enum class LoadSceneMode { SINGLE };

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneSystem {
public:
    static constexpr int DONT_DESTROY_SCENE = -1;

    explicit SceneSystem(World& owner) : world(owner) {}

    void SetRegistry(std::shared_ptr<const SceneRegistry> registry) { scenes = std::move(registry); }
    const SceneRegistry* Registry() const { return scenes.get(); }

    // An unknown name or index logs an error and loads nothing (the async form then returns null).
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    const Scene& ActiveScene() const { return active; }
    bool IsLoading() const { return !pending.empty(); }
    // The scene that is active once the pending loads are done: the last one queued, else the active one.
    const std::string& UpcomingScene() const { return pending.empty() ? active.name : pending.back().name; }
    int SceneIdForNewObjects() const { return buildingId != 0 ? buildingId : active.id; }

    // Frames an asynchronous load takes to reach 0.9 (it completes on the frame after).
    int asyncLoadFrames = 2;

    Event<const Scene&, LoadSceneMode> sceneLoaded;

    // Called by the world at the end of each frame.
    void EndOfFrame();

private:
    struct PendingLoad {
        std::string name;
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        bool synchronous;
        int framesDone = 0;
    };
    std::shared_ptr<AsyncOperation> Queue(std::string_view name, bool synchronous);
    void Perform(const PendingLoad& load);

    World& world;
    std::shared_ptr<const SceneRegistry> scenes;
    std::vector<PendingLoad> pending;
    Scene active;
    int buildingId = 0;
    int nextId = 1;
};

// The engine's static scene calls, on the current device.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static const Scene& GetActiveScene();
};
