/*
 * Scene names and build indices are resolved through a shared registry, and load requests join a
 * queue that EndOfFrame works through from the front. A synchronous request is performed when it
 * reaches the front, while an asynchronous one first counts frames and may be held back by its
 * operation. Perform then replaces the world's objects, runs the builder and announces the new
 * scene. SceneManager forwards the static calls to the current device's world.
 */
#include "platform/engine/scene_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/world.h"

int SceneRegistry::Add(std::string name, SceneBuilder builder) {
    scenes.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes.size()) - 1;
}

// The pointer aims into the registry's vector, so a later Add may invalidate it. Null means the
// name is unknown.
const SceneBuilder* SceneRegistry::Find(std::string_view name) const {
    for (const Entry& e : scenes) {
        if (e.name == name) return &e.builder;
    }
    return nullptr;
}

// Returns a copy of the name; with three scenes, only 0 to 2 give one.
std::optional<std::string> SceneRegistry::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) return std::nullopt;
    return scenes[static_cast<size_t>(buildIndex)].name;
}

int SceneRegistry::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<AsyncOperation> SceneSystem::Queue(std::string_view name, bool synchronous) {
    // A registry that was not set is treated like an unknown name: logged, with nothing queued.
    const int index = scenes ? scenes->IndexOf(name) : -1;
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so progress written at the end of a frame is
    // visible to whoever holds it.
    pending.push_back({std::string(name), index, operation, synchronous});
    return operation;
}

void SceneSystem::LoadScene(std::string_view name) {
    Queue(name, true);
}

void SceneSystem::LoadScene(int buildIndex) {
    const auto name = scenes ? scenes->NameAt(buildIndex) : std::nullopt;
    if (!name) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    Queue(*name, true);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name) {
    return Queue(name, false);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
    const auto name = scenes ? scenes->NameAt(buildIndex) : std::nullopt;
    if (!name) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    return Queue(*name, false);
}

void SceneSystem::EndOfFrame() {
    // Loads run one at a time, in the order they were asked for.
    if (pending.empty()) return;
    PendingLoad& load = pending.front();
    if (!load.synchronous) {
        // At least one frame is counted, even if the setting is zero or negative.
        const int frames = std::max(1, asyncLoadFrames);
        if (load.framesDone < frames) {
            ++load.framesDone;
            // With two frames the progress reads 0.45, then 0.9, and the load is performed at the
            // end of the third frame.
            load.operation->progress = load.framesDone >= frames ? 0.9f : 0.9f * load.framesDone / frames;
            return;
        }
        // A load held here keeps its place at the front, so every later request waits behind it,
        // synchronous ones included.
        if (!load.operation->allowSceneActivation) return;
    }
    // Copied because the erase ends the life of the element that load refers to, and because the
    // builder or a sceneLoaded listener may queue further loads while Perform runs.
    const PendingLoad done = load;
    pending.erase(pending.begin());
    Perform(done);
}

void SceneSystem::Perform(const PendingLoad& load) {
    const SceneBuilder* builder = scenes->Find(load.name);
    world.ClearLoadedScenes();
    world.Clock().levelLoadedAt = world.Clock().time;
    // Set before the builder runs, so that SceneIdForNewObjects already gives the new scene's id
    // to what it builds.
    active = Scene{load.name, load.buildIndex, nextId++};
    buildingId = active.id;
    world.BeginConstruction();
    (*builder)();
    buildingId = 0;
    world.EndConstruction();
    load.operation->progress = 1.0f;
    // Marked done before the event, so listeners find the operation finished.
    load.operation->isDone = true;
    sceneLoaded.Invoke(active, LoadSceneMode::SINGLE);
}

// Outside any device a load does nothing; its operation never progresses.
void SceneManager::LoadScene(std::string_view name) {
    if (World* world = World::Active("SceneManager.LoadScene")) world->Scenes().LoadScene(name);
}
void SceneManager::LoadScene(int buildIndex) {
    if (World* world = World::Active("SceneManager.LoadScene")) world->Scenes().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    World* world = World::Active("SceneManager.LoadSceneAsync");
    // With no world the caller gets an idle operation, whereas an unknown scene in a real world
    // gives null.
    return world != nullptr ? world->Scenes().LoadSceneAsync(name) : std::make_shared<AsyncOperation>();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    World* world = World::Active("SceneManager.LoadSceneAsync");
    return world != nullptr ? world->Scenes().LoadSceneAsync(buildIndex) : std::make_shared<AsyncOperation>();
}
const Scene& SceneManager::GetActiveScene() {
    // Static because the function returns a reference; its id of 0 makes IsValid false.
    static const Scene none;
    World* world = World::Active("SceneManager.GetActiveScene");
    return world != nullptr ? world->Scenes().ActiveScene() : none;
}
