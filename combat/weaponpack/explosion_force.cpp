#include "combat/weaponpack/explosion_force.h"

#include "combat/weaponpack/pack_messages.h"
#include "combat/weaponpack/pack_sound_key.h"
#include "combat/weaponpack/sound_choice.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"

void explosionForce::Start() {
    soundOn = PackSoundKey::SoundOn(soundOn);
    Transform& self = GetTransform();
    self.SetRotation(Euler(myrotation));
    GetGameObject().OwnerWorld().Destroy(&GetGameObject(), waitTime);

    // The choice reorders the list whether or not it is heard, so the next explosion differs either way.
    SoundChoice::PlayOneShot(myaudio.Get(), explodeSounds, soundOn);

    const Vector3 centre = self.Position();
    std::vector<Ref<Collider>> reached;
    for (Collider* collider : Physics::OverlapSphere(centre, radius)) reached.emplace_back(collider);
    for (const Ref<Collider>& collider : reached) {
        if (!collider) continue;  // a receiver before it removed it
        if (Rigidbody* body = collider->AttachedRigidbody()) {
            body->AddExplosionForce(power, centre, radius, UPWARDS_MODIFIER);
        }
        // Crates take only "ApplyDamage", which of the pack's weapons only explosions send.
        const Ref<GameObject> hit(&collider->GetGameObject());
        PackDelivery::ToObjectAndParents(hit.Get(), PackReceiver::OPTIONAL, PackMessages::DAMAGE, damage);
        PackDelivery::ToObjectAndParents(hit.Get(), PackReceiver::OPTIONAL, PackMessages::APPLY_DAMAGE,
                                         damage);
    }
}
