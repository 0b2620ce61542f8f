/*
 * Holds this device's match phase and two caches that link scene objects with view ids, one for
 * each direction. A lookup tries its cache first, drops an entry whose object is gone, then falls
 * back to the component or a scan of the world and stores what it finds. The directions fill
 * separately, so looking up an object's id does not prepare the reverse lookup.
 */
#include "match/hx_mp_match_state.h"

#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "match/hx_mp_clock.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"

// GamePhaseName indexes the names by phase value, so a phase added before COUNT without a name
// stops the build instead of reading past the array.
static_assert(std::size(hx_MPMatchState::GAME_PHASE_NAMES) ==
              static_cast<size_t>(hx_MPMatchState::GamePhase::COUNT));

namespace {
struct MatchStatics {
    hx_MPMatchState::GamePhase phase = hx_MPMatchState::GamePhase::NotStarted;
    // Found views only: a miss is not remembered, so a view registered after it is still found.
    std::map<const GameObject*, std::pair<Ref<GameObject>, int>> viewIDsByTransform;
    std::map<int, Ref<GameObject>> transformsByViewID;
};
DeviceLocal<MatchStatics> statics;
}  // namespace

const char* hx_MPMatchState::GamePhaseName(GamePhase phase) {
    return GAME_PHASE_NAMES[static_cast<size_t>(phase)];
}

hx_MPMatchState::GamePhase hx_MPMatchState::Phase() {
    return statics->phase;
}

void hx_MPMatchState::SetPhase(GamePhase phase) {
    GamePhase& current = statics->phase;
    if (current == phase) return;
    Debug::Log(std::string("hx_MPMaster: phase ") + GamePhaseName(current) + " -> " + GamePhaseName(phase));
    current = phase;
}

// Leaves the view caches alone; ClearViewCaches empties those separately.
void hx_MPMatchState::ResetMatchStatics() {
    statics->phase = GamePhase::NotStarted;
    hx_MPClock::Reset();
}

int hx_MPMatchState::GetViewIDOfTransform(const GameObject* sceneObject) {
    if (sceneObject == nullptr) return 0;
    auto& cache = statics->viewIDsByTransform;
    auto cached = cache.find(sceneObject);
    if (cached != cache.end()) {
        // A live entry answers without asking the view again, so an id changed since then shows
        // only after ClearViewCaches.
        if (cached->second.first) return cached->second.second;
        cache.erase(cached);  // the object went and its address may be reused
    }
    const RoomView* view = sceneObject->GetComponent<RoomView>();
    const int id = view != nullptr ? view->ViewID() : 0;
    if (id != 0)
        cache.insert_or_assign(sceneObject,
                               std::pair{Ref<GameObject>(const_cast<GameObject*>(sceneObject)), id});
    return id;
}

GameObject* hx_MPMatchState::GetTransformOfViewID(int id) {
    auto& cache = statics->transformsByViewID;
    auto cached = cache.find(id);
    if (cached != cache.end()) {
        if (cached->second) return cached->second.Get();
        // With the dead entry gone, the scan below can bind the id to another object that now
        // carries it.
        cache.erase(cached);
    }
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return nullptr;
    for (RoomView* view : world->FindObjectsOfType<RoomView>()) {
        if (view->ViewID() != id) continue;
        cache.insert_or_assign(id, Ref<GameObject>(&view->GetGameObject()));
        return &view->GetGameObject();
    }
    return nullptr;
}

void hx_MPMatchState::ClearViewCaches() {
    statics->viewIDsByTransform.clear();
    statics->transformsByViewID.clear();
}
