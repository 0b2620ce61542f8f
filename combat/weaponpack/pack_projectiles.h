#pragma once
// What the pack's projectile, bomb and thrown weapons leave in the scene, each on its own object with a
// rigid body and a collider:
//   rocket           pushed forward every frame; explodes on its first contact, or is removed after its
//                    life; it passes through the shooter's capsule (the framework player's, else the pack
//                    rig's)
//   arrow            pushed forward while it flies; sticks in what it hits, pushes it and sends it "Damage";
//                    an arrow that hits nothing is removed after its life
//   explosive        a prop that "Damage" sets off: debris, an explosion and a blast push
//   remotebomb       explodes a while after it is told to
//   molotovcocktail  a thrown bottle bursting into its fire on contact or once "Damage" has taken its hit
//                    points
// Each explodes at most once, however many causes come due in one frame.

#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class Collider;
class World;

class rocket : public Behaviour {
public:
    float speed = 100.0f;  // forward push every frame
    ObjectTemplate explosion;
    float waitTime = 5.0f;  // life when nothing is hit

    // The capsule a rocket passes through: the framework player controller's when the scene has one, else
    // the pack rig's; null when there is neither.
    static Collider* ShooterCapsule(const World& world);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool Exploded() const { return exploded; }

private:
    bool exploded = false;
};

class arrow : public Behaviour {
public:
    static constexpr float PUSH = 100.0f;  // force on what it hits, along its flight
    float speed = 100.0f;
    float damage = 50.0f;
    float waitTime = 10.0f;  // life of an arrow that hits nothing

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool Stuck() const { return stuck; }

private:
    Routine Lifetime();
    bool stuck = false;
};

class explosive : public WithMessages<explosive, Behaviour> {
public:
    static constexpr float UPWARDS_MODIFIER = 3.0f;
    float hitpoints = 100.0f;
    ObjectTemplate spawnobject;  // the debris left in its place
    ObjectTemplate explosion;
    float radius = 3.0f;  // of the blast push
    float power = 100.0f;

    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &explosive::Damage)}; }
    void Damage(float amount) { hitpoints -= amount; }
    void Update() override;

private:
    bool exploded = false;
};

class remotebomb : public Behaviour {
public:
    float waitdetonate = 0.8f;  // seconds from the order to the explosion
    ObjectTemplate explosion;

    void detonate();
    bool Detonating() const { return detonating; }

private:
    Routine explode(float waitTime);
    bool detonating = false;
};

class molotovcocktail : public WithMessages<molotovcocktail, Behaviour> {
public:
    ObjectTemplate explosion;  // the fire it leaves
    float hitpoints = 50.0f;
    ObjectTemplate brokenmodel;  // the broken bottle

    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &molotovcocktail::Damage)}; }
    void Damage(float amount) { hitpoints -= amount; }
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void explode();
    bool Exploded() const { return exploded; }

private:
    bool exploded = false;
};
