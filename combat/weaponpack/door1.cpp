#include "combat/weaponpack/door1.h"

#include <glm/geometric.hpp>

#include "platform/core/mathf.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"

void door1::Start() {
    if (!door) return;
    startposition = oldposition = currentposition = door->localPosition;
}

void door1::OnTriggerStay(Collider& other) {
    if (other.GetGameObject().Tag() == "Player") playerStayedAt = Time::fixedTime();
}

void door1::Update() {
    // In the volume at the latest physics step.
    const bool inside = playerStayedAt >= Time::fixedTime() - 0.5f * Time::fixedDeltaTime();
    if (inside && canOpen && input.ButtonDown("Action")) {
        if (myAudioSource2 && actionsound) myAudioSource2->PlayOneShot(actionsound);
        opendoor = !opendoor;
    }
    if (!door) return;
    currentposition = door->localPosition;
    doorvelocity = glm::length(currentposition - oldposition);
    const Vector3 goal = opendoor ? startposition + moveposition : startposition;
    door->localPosition = Mathf::MoveTowards(currentposition, goal, speed * Time::deltaTime());
    if (myAudioSource) {
        if (doorvelocity == 0.0f) {
            if (myAudioSource->IsPlaying()) myAudioSource->Stop();
        } else if (!myAudioSource->IsPlaying()) {
            myAudioSource->loop = true;
            myAudioSource->clip = moveSound;
            myAudioSource->Play();
        }
    }
    oldposition = currentposition;
}
