#pragma once
// What the pack's two enemies share, written once as a class template each enemy derives from with itself
// (PackEnemy<creeper>), so they stay unrelated types: their editor values, "Damage" with its hurt sound,
// "hitvector", the hurt flag, the wander step with its wall probes, the random wander goal on the navigation
// mesh, the view cone and the death that leaves the dead body. An enemy adds its own frame step and may
// replace the two wander hooks (WanderBegins, WanderPace) by declaring them.
//
// The enemy's object carries a NavMeshAgent, an Animator and an AudioSource, found when it wakes; the
// player is the object tagged "Player" then, and reads as gone once destroyed.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/weaponpack/pack_enemy_values.h"
#include "combat/weaponpack/pack_messages.h"
#include "combat/weaponpack/sound_choice.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

// The parts of an enemy's steps that do not depend on which enemy it is (pack_enemy.cpp).
namespace PackEnemySteps {

// A uniformly random point inside the unit sphere, from the device's random numbers.
Vector3 InsideUnitSphere();
// The angle between two directions in degrees; 0 when either is zero.
float AngleBetween(const Vector3& a, const Vector3& b);
// The rotation that faces along `direction` turned about the vertical only (its x and z parts dropped).
Quaternion YawAlong(const Vector3& direction);
// Creates the dead body, pushes every body within DEATH_REACH of `point` away from it with `force`, at the
// point (a body at the point itself straight up), and destroys the enemy.
void Die(GameObject& enemy, const ObjectTemplate& deadBody, const Vector3& point, float force);

inline constexpr float DEATH_REACH = 1.0f;   // metres around the hit point the death force reaches
inline constexpr float CHEST_HEIGHT = 0.5f;  // above the player's position, where the enemies look
inline constexpr float PROBE_HEIGHT = 1.0f;  // above the enemy's position, where its wall probes start
inline constexpr float WALL_TURN = 50.0f;    // degrees a probe's turn aims at
inline constexpr float TURN_RATE = 2.0f;     // share of a probe's turn made per second
inline constexpr float FACE_RATE = 3.0f;     // share of the way to the player turned per second

}  // namespace PackEnemySteps

template <typename Member>
class PackEnemy : public WithMessages<Member, Behaviour>, public PackEnemyValues {
public:
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    Ref<AudioSource> audio;

    // A hurt sound when the source is silent and the enemy still stands, then the hit points go down.
    void Damage(float damage) {
        if (audio && !audio->IsPlaying() && hitpoints >= 0.0f)
            SoundChoice::PlayOneShot(audio.Get(), hurtSounds);
        hitpoints -= damage;
        hitFresh = false;  // a "hitvector" that follows belongs to this damage
    }
    // The world point the last shot hit; the death force starts there when that shot's damage was the last.
    void hitvector(const Vector3& point) {
        hitreactionVector = point;
        hitFresh = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
    }

    // Walks to random goals around the start, turning away from walls its probes find.
    void dowander() {
        using namespace PackEnemySteps;
        self().WanderBegins();
        if (!agent) return;
        agent->isStopped = false;
        const Transform& t = this->GetTransform();
        const Vector3 from = t.Position() + Vector3(0.0f, PROBE_HEIGHT, 0.0f);
        const bool ahead = Physics::Raycast(from, t.Forward(), walltreshold, mask);
        const bool right = Physics::Raycast(from, t.Right(), walltreshold, mask);
        const bool left = Physics::Raycast(from, -t.Right(), walltreshold, mask);
        if (ahead) {
            Turn(right ? -WALL_TURN : WALL_TURN);
            agent->updateRotation = false;
        }
        if (ahead && right) {
            agent->updateRotation = false;
            Turn(-WALL_TURN);
        } else if (ahead && left) {
            agent->updateRotation = false;
            Turn(WALL_TURN);
        } else {
            agent->updateRotation = true;
        }
        self().WanderPace();
        timer += Time::deltaTime();
        agent->speed = walkspeed;
        if (timer < wanderTimer) return;
        timer = 0.0f;
        if (const std::optional<Vector3> goal =
                RandomNavSphere(startposition, wanderRadius, NavMesh::ALL_AREAS)) {
            agent->SetDestination(*goal);
        } else if (!goalMissLogged) {
            goalMissLogged = true;
            Debug::LogWarning(std::string(Member::CLASS_NAME) + " on '" + this->GetGameObject().GetName() +
                              "': no navigation-mesh point lies within " + std::to_string(wanderRadius) +
                              " m of its wander candidate; it keeps its goal.");
        }
    }

    // The mesh point nearest a random point within `dist` of `origin`, searched within `dist`; none when
    // the mesh has no point that near.
    std::optional<Vector3> RandomNavSphere(const Vector3& origin, float dist, int areaMask) {
        const Vector3 candidate = origin + PackEnemySteps::InsideUnitSphere() * dist;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(candidate, hit, dist, areaMask)) return std::nullopt;
        return hit.position;
    }

    void Awake() override {
        agent = this->template GetComponent<NavMeshAgent>();
        animator = this->template GetComponent<Animator>();
        audio = this->template GetComponent<AudioSource>();
        player = GameObject::FindWithTag("Player");
        timer = wanderTimer;
        if (animator) {
            speedId = animator->IdOf("speed");
            gethitId = animator->IdOf("gethit");
        }
    }
    void Start() override {
        startposition = this->GetTransform().Position();
        oldhitpoints = hitpoints;
    }

    static MessageHandlers Handlers() {
        return {Handler(PackMessages::DAMAGE, &PackEnemy::Damage),
                Handler(PackMessages::HIT_VECTOR, &PackEnemy::hitvector)};
    }

    // The hooks an enemy may replace: the start of its wander step, and its pace after the probes.
    void WanderBegins() {}
    void WanderPace() {}

protected:
    // "gethit" is set for the frame the hit points changed.
    void TrackHurt() {
        const bool hurt = hitpoints != oldhitpoints;
        if (hurt) oldhitpoints = hitpoints;
        if (animator) animator->SetBool(gethitId, hurt);
    }
    // True, with the way to the player's chest, when the player stands in the view cone within sight.
    bool InViewCone(Vector3& toPlayer) const {
        if (!player) return false;
        const Transform& t = this->GetTransform();
        toPlayer = player->GetTransform().Position() + Vector3(0.0f, PackEnemySteps::CHEST_HEIGHT, 0.0f) -
                   t.Position();
        return PackEnemySteps::AngleBetween(toPlayer, t.Forward()) < viewangle &&
               glm::length(toPlayer) <= viewdistance;
    }
    // Turns part of the way towards facing along `direction`, about the vertical.
    void Face(const Vector3& direction) {
        if (glm::length(direction) <= 0.0f) return;
        Transform& t = this->GetTransform();
        t.SetRotation(Slerp(t.Rotation(), PackEnemySteps::YawAlong(direction),
                            PackEnemySteps::FACE_RATE * Time::deltaTime()));
    }
    // Dies at its last hit point, or where it stands when the last damage came with none (a blast, a blow).
    void Die(float force) {
        const Vector3 point = hitFresh ? hitreactionVector : this->GetTransform().Position();
        PackEnemySteps::Die(this->GetGameObject(), spawnobject, point, force);
    }
    void SetSpeed(float value) {
        if (animator) animator->SetFloat(speedId, value);
    }

private:
    Member& self() { return static_cast<Member&>(*this); }
    // A share of a turn by `degrees` about the vertical, in the enemy's own angles.
    void Turn(float degrees) {
        Transform& t = this->GetTransform();
        const Vector3 angles = EulerAngles(t.localRotation);
        t.localRotation = Euler(Mathf::Lerp(angles, angles + Vector3(0.0f, degrees, 0.0f),
                                            PackEnemySteps::TURN_RATE * Time::deltaTime()));
    }

    bool hitFresh = false;        // hitreactionVector came with the last damage
    bool goalMissLogged = false;  // a wander goal off the mesh was logged
    Animator::ParameterId speedId, gethitId;
};
