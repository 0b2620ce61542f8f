#pragma once
// The grenade-throwing arm that a weapon's throw activates: on "throwstuff" it plays its throw and, after
// `ejectdelay`, releases a grenade with a push and spends it from the selector. The grenade is spent only
// when it leaves the arm, so an arm put away before the release keeps it.

#include "combat/weaponpack/pack_messages.h"
#include "platform/core/object.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"

class weaponselector;

class throwgrenade : public WithMessages<throwgrenade, Behaviour> {
public:
    static constexpr const char* THROW_ANIM = "throwAnim";

    float throwforce = 200.0f;
    float ejectdelay = 1.0f;    // seconds from the throw to the release
    ObjectTemplate projectile;  // the grenade
    Ref<AudioClip> throwSound;
    Ref<AudioSource> myAudioSource;
    Ref<Transform> player;  // the rig root
    Ref<weaponselector> inventory;
    Ref<Animation> myanimation;  // with a clip named THROW_ANIM

    void Awake() override;
    void throwstuff();
    Routine throwprojectile(float t);

    static MessageHandlers Handlers() {
        return {Handler(PackMessages::THROW_STUFF, &throwgrenade::throwstuff)};
    }
};
