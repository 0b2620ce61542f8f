#pragma once
// A coin pickup of an offline level. It spins (or faces the camera) and bobs about a point half a metre
// above where it was placed. The player touching it is paid `moneyToGive` coins once; the pickup then plays
// its sound, when sound is on, and is destroyed once the sound ends (at once without one). Touched again
// meanwhile, it pays nothing more.

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class MoneyPickupORMA : public Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float SPAWN_LIFT = 0.5f;    // metres above its placed position it bobs about
    static constexpr float SOUND_VOLUME = 0.5f;  // of the pickup sound
    static constexpr float BOB_RATE_SCALE = 10.0f;

    bool removeOnUse = true;
    Ref<AudioClip> pickupSound;
    Ref<AudioSource> audioSource;  // its own, taken when it starts
    int moneyToGive = 20;
    bool soundOn = true;  // the game manager's, taken when it starts
    bool takenMoney = false;
    Vector3 m_SpawnPosition{0.0f};
    bool Billboard = false;
    Vector3 Spin{0.0f};  // degrees a second about each local axis
    float BobAmp = 0.0f;
    float BobRate = 0.0f;
    float BobOffset = -1.0f;
    Vector3 RigidbodyForce{0.0f};
    Vector3 RigidbodySpin{0.0f};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Pays the coins and starts the end sequence.
    void PickUpItem();
    // Spin or face the camera, then bob.
    virtual void UpdateMotion();

private:
    Routine EndSequence();
};
