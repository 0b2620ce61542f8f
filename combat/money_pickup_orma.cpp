/*
 * Moves the pickup every frame and, on the first touch by a player, pays the coins and starts a
 * coroutine that removes it. takenMoney separates the two states and is never reset here. Motion
 * does not depend on it, so the pickup goes on moving while its sound plays.
 */
#include "combat/money_pickup_orma.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "shell/game_manager.h"
#include "shell/score_manager.h"

namespace {

// The collider that touches may be a child of the player, while the tag is looked for on the
// topmost object.
Transform& RootOf(Transform& transform) {
    Transform* top = &transform;
    while (top->Parent() != nullptr) top = top->Parent();
    return *top;
}

}  // namespace

void MoneyPickupORMA::Start() {
    audioSource = GetGameObject().GetComponent<AudioSource>();
    if (GameManager::Instance) soundOn = GameManager::Instance->soundOn;
    m_SpawnPosition = GetTransform().Position() + Vector3(0.0f, SPAWN_LIFT, 0.0f);
}

void MoneyPickupORMA::Update() {
    UpdateMotion();
}

void MoneyPickupORMA::OnTriggerEnter(Collider& other) {
    if (takenMoney) return;
    if (RootOf(other.GetTransform()).GetGameObject().Tag() != PLAYER_TAG) return;
    PickUpItem();
}

void MoneyPickupORMA::PickUpItem() {
    takenMoney = true;
    if (ScoreManager::InstanceSM) {
        ScoreManager::InstanceSM->addCoins(moneyToGive);
    } else {
        Debug::LogWarning("MoneyPickupORMA: no score manager in this level; the coins are lost.");
    }
    StartCoroutine(EndSequence());
}

Routine MoneyPickupORMA::EndSequence() {
    if (pickupSound && soundOn && audioSource) {
        audioSource->PlayOneShot(pickupSound, SOUND_VOLUME);
        // The wait captures this copy, so its condition reads no member of the pickup, and a
        // source that has gone ends it as well.
        Ref<AudioSource> source = audioSource;
        WaitAwaiter soundEnded = Until([source] { return !source || !source->IsPlaying(); });
        co_await soundEnded;
    }
    // With removeOnUse off the pickup stays in the level but pays nothing again.
    if (removeOnUse) World::Current().Destroy(&GetGameObject());
}

void MoneyPickupORMA::UpdateMotion() {
    Transform& transform = GetTransform();
    if (Billboard) {
        if (Camera* camera = Camera::Main()) {
            transform.SetRotation(LookRotation(camera->GetTransform().Position() - transform.Position()));
        }
    } else {
        // Scaled by frame time: a Spin of 90 about y turns it 1.8 degrees in a 0.02 s frame.
        transform.localRotation = Euler(EulerAngles(transform.localRotation) + Spin * Time::deltaTime());
    }
    // If either value is 0 the position is not written, so the pickup stays where it was placed,
    // without the lift.
    if (BobRate != 0.0f && BobAmp != 0.0f) {
        // The phase is in radians: a BobRate of 0.5 gives 5 a second, one bob in about 1.26 s.
        const float phase = (Time::time() + BobOffset) * BobRate * BOB_RATE_SCALE;
        // Set from the fixed spawn point and not added to the current position, so the bobbing
        // cannot drift.
        transform.SetPosition(m_SpawnPosition + Vector3(0.0f, 1.0f, 0.0f) * std::cos(phase) * BobAmp);
    }
}
