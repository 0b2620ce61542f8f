/*
 * Runs a coroutine that switches scene objects on in stages, held back by two singletons that must
 * appear in turn, and finally switches off the camera found above it. An unset object is logged
 * and skipped, so the sequence still goes on.
 */
#include "match/spawning_time.h"

#include "match/hx_mp_local_player.h"
#include "match/hx_mp_player_spawner.h"
#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

namespace {
void Activate(const Ref<GameObject>& object, const char* field) {
    if (!object) {
        Debug::LogWarning(std::string("SpawningTime: no ") + field + " to switch on; it is left out.");
        return;
    }
    object->SetActive(true);
}
}  // namespace

void SpawningTime::Start() {
    StartCoroutine(EnterPlayer());
}

Routine SpawningTime::EnterPlayer() {
    Activate(miniMapCircle, "miniMapCircle");
    co_await Until([] { return hx_MPPlayerSpawner::Instance() != nullptr; });
    co_await Until([] { return hx_MPLocalPlayer::Instance() != nullptr; });
    Activate(scoreManager, "scoreManager");
    Activate(rig, "rig");
    co_await Wait(CAMERA_OFF_DELAY);
    Camera* camera = GetComponentInParent<Camera>();
    if (camera == nullptr) {
        Debug::LogWarning("SpawningTime: no camera on " + GetGameObject().GetName() +
                          " or its parents; nothing is switched off.");
        co_return;
    }
    // Comes last because the camera's object is this one or a parent of it, so switching it off
    // also affects the object running this coroutine.
    camera->GetGameObject().SetActive(false);
}
