/*
 * Hands the shooter a function that returns `aim`, then for each shot turns the target point into
 * that rotation and fires.
 */
#include "platform/agents/agent_gun.h"

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_sound_gate.h"

void AgentGun::Awake() {
    shooter = GetComponent<hx_Shooter>();
    if (shooter == nullptr) {
        Debug::LogError("AgentGun on '" + GetGameObject().GetName() +
                        "': no hx_Shooter on its object; it never fires.");
        return;
    }
    shooter->agentsShots = true;
    shooter->FireRotationFunction = [this] { return aim; };
}

void AgentGun::Start() {
    // The setting is read once here, so a later change does not reach this gun.
    soundOn = hx_SoundGate::Manager();
}

bool AgentGun::ShootAt(const Vector3& point) {
    if (shooter == nullptr || !IsActiveAndEnabled() || !shooter->IsReady()) return false;
    const Vector3 direction = point - shooter->FirePosition();
    if (glm::length(direction) < 1e-4f) return false;
    // Must be set before Fire, or the shot would go out along the previous aim.
    aim = LookRotation(glm::normalize(direction));
    shooter->Fire();
    hx_SoundGate::Play(*this, shotSound, soundOn);
    return true;
}
