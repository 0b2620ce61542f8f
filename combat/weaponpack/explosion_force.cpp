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
    const Ref<AudioClip> sound = SoundChoice::Choose(explodeSounds);
    if (soundOn && myaudio && sound) {
        myaudio->pitch = SoundChoice::DrawPitch();
        myaudio->PlayOneShot(sound);
    }

    const Vector3 centre = self.Position();
    std::vector<Ref<Collider>> reached;
    for (Collider* collider : Physics::OverlapSphere(centre, radius)) reached.emplace_back(collider);
    for (const Ref<Collider>& collider : reached) {
        if (!collider) continue;  // a receiver before it removed it
        if (Rigidbody* body = collider->AttachedRigidbody()) {
            body->AddExplosionForce(power, centre, radius, UPWARDS_MODIFIER);
        }
        collider->GetGameObject().SendMessageUpwards(SendMessageOptions::DONT_REQUIRE_RECEIVER,
                                                     PackMessages::DAMAGE, damage);
    }
}
