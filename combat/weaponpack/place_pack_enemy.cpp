/*
 * Builds the pack's two enemies complete and returns a reference to each. Both builders take the
 * same path inside one construction: Body makes the tagged object with its collider, agent,
 * animator and source, the builder adds the animator states, and Values adds the enemy component
 * and fills in its fields. Clips live in the world's asset store under their names, so enemies of
 * one kind share them.
 */
#include "combat/weaponpack/place_pack_enemy.h"

#include "combat/weaponpack/place_pack_weapon.h"
#include "platform/engine/collider.h"
#include "platform/engine/world.h"

namespace {

// A recorded clip of the world's assets, made the first time a level asks for it.
Ref<AnimationClip> Clip(const std::string& name, float length, const Vector3& rootVelocity = Vector3(0.0f)) {
    AssetStore& assets = World::Current().Assets();
    // A known clip comes back as it is, and the length and velocity passed are ignored; two
    // different clips therefore need different names.
    if (AnimationClip* known = assets.Find<AnimationClip>(name)) return known;
    AnimationClip* made = assets.Create<AnimationClip>(name);
    made->length = length;
    made->wrapMode = WrapMode::Loop;
    made->rootVelocity = rootVelocity;
    return made;
}

// The body both enemies stand in, with its agent, animator and source; the enemy is added by the caller.
GameObject& Body(const PackEnemyPlacement& placement) {
    Ref<GameObject> object = World::Current().CreateObject(placement.name);
    object->SetTag("flesh");
    object->SetLayer(PackEnemyPlacement::BODY_LAYER);
    Transform& t = object->GetTransform();
    t.SetPosition(placement.position);
    t.SetRotation(Euler(Vector3(0.0f, placement.yaw, 0.0f)));
    auto* capsule = object->AddComponent<CapsuleCollider>();
    // Lifts the capsule 0.9 above the object's origin, so placement.position is the enemy's foot
    // point rather than its middle.
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    object->AddComponent<NavMeshAgent>()->stoppingDistance = 0.5f;
    object->AddComponent<Animator>();
    pack_weapon_detail::QuietSource(*object);
    return *object;
}

template <typename Enemy>
Enemy& Values(GameObject& body, const PackEnemyPlacement& placement, const char* hurtPrefix) {
    auto* enemy = body.AddComponent<Enemy>();
    enemy->wanderRadius = placement.wanderRadius;
    enemy->wanderTimer = placement.wanderTimer;
    enemy->spawnobject = placement.deadBody;
    enemy->mask = placement.mask;
    for (const char* suffix : {"1", "2", "3"}) {
        // Joins prefix and number, giving creeperHurt1 to creeperHurt3 for a creeper.
        enemy->hurtSounds.push_back(pack_weapon_detail::Sound({std::string(hurtPrefix) + suffix, 0.6f}));
    }
    return *enemy;
}

}  // namespace

creeper& PlaceCreeper(const PackEnemyPlacement& placement) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject& body = Body(placement);
    Animator& animator = *body.GetComponent<Animator>();
    animator.AddState({"move", Clip("creeperMove", CreeperClips::WALK_LENGTH), "", "speed"});
    Ref<AnimationClip> attack = Clip("creeperAttack", CreeperClips::ATTACK_LENGTH);
    // The clip is shared, so only the first creeper adds the event; a second one would make each
    // swing land two blows.
    if (attack->Events().empty())
        attack->AddEvent({CreeperClips::BLOW_TIME, std::string(PackMessages::ATTACK.Name().Text()), {}});
    animator.AddState({"attack", attack, "attack", ""});
    creeper& made = Values<creeper>(body, placement, "creeperHurt");
    world.EndConstruction();
    return made;
}

TrooperNPC& PlaceTrooperNPC(const PackEnemyPlacement& placement) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject& body = Body(placement);
    // The root velocity carries the trooper 1.5 m forward in each 1 s loop of the walk.
    body.GetComponent<Animator>()->AddState(
        {"walk", Clip("trooperWalk", TrooperClips::WALK_LENGTH, Vector3(0.0f, 0.0f, TrooperClips::WALK_PACE)),
         "", ""});
    TrooperNPC& made = Values<TrooperNPC>(body, placement, "trooperHurt");
    made.target = placement.lookTarget;
    world.EndConstruction();
    return made;
}
