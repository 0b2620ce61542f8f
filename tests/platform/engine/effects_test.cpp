/*
 * Checks what particle effects and audio sources record about themselves: whether they play, how
 * often they were started and stopped, how much was emitted and which clips were used. Each test
 * sets up a component, calls it or steps the device, and compares these counts and lists. Where a
 * setting must be in place before the component wakes, the object is switched off first or built
 * from a template.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio_source.h"
#include "platform/engine/object_template.h"
#include "platform/engine/particle_system.h"
#include "tests/platform/engine/engine_fixture.h"

class EffectsTest : public EngineTest {};

TEST_F(EffectsTest, AnEffectMadeFromATemplatePlaysOnceWhenItFirstWakes) {
    templates->Add("Impact", [](GameObject& root) { root.AddComponent<ParticleSystem>()->loop = false; });
    Ref<GameObject> impact = ObjectTemplate("Impact").Instantiate();
    auto* effect = impact->GetComponent<ParticleSystem>();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlayCount(), 1);
    // Going off and on again enables the effect a second time but does not wake it again, so the
    // play count stays at 1.
    impact->SetActive(false);
    impact->SetActive(true);
    EXPECT_EQ(effect->PlayCount(), 1);

    Ref<GameObject> quiet = GameObject::Create("quiet");
    // On an active object AddComponent would wake the effect, and play it, before playOnAwake
    // could be cleared.
    quiet->SetActive(false);
    auto* held = quiet->AddComponent<ParticleSystem>();
    held->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_EQ(held->PlayCount(), 0);
}

TEST_F(EffectsTest, PlayAndStopReachTheEffectsBelowUnlessToldNot) {
    Ref<GameObject> root = GameObject::Create("muzzle");
    Ref<GameObject> child = world().CreateObject("sparks", &root->GetTransform());
    // Switching off the root keeps the child's effect asleep too, so neither wakes until both are
    // set up.
    root->SetActive(false);
    auto* top = root->AddComponent<ParticleSystem>();
    auto* below = child->AddComponent<ParticleSystem>();
    top->playOnAwake = false;
    root->SetActive(true);
    child->SetActive(false);
    below->Stop();  // ends what it played as it woke
    top->Play();
    EXPECT_EQ(top->PlayCount(), 1);
    // One play came from waking and one from the effect above. The child is inactive by now, which
    // does not keep Play from reaching it.
    EXPECT_EQ(below->PlayCount(), 2);
    // False leaves the effects below alone, so the child's stop count stays at the 1 from its own
    // Stop.
    top->Stop(false);
    EXPECT_FALSE(top->IsPlaying());
    EXPECT_TRUE(below->IsPlaying());
    EXPECT_EQ(below->StopCount(), 1);
    top->Stop();
    EXPECT_EQ(below->StopCount(), 2);
    EXPECT_FALSE(below->IsPlaying());
}

TEST_F(EffectsTest, AnEffectThatDoesNotLoopEndsAfterItsDurationOfGameTime) {
    Ref<GameObject> root = GameObject::Create("smoke");
    auto* effect = root->AddComponent<ParticleSystem>();
    effect->loop = false;
    effect->duration = 0.5f;
    effect->Play();
    // The 0.5 s duration is 30 frames. One frame short it still plays, and the two frames after
    // that take it past the end.
    device.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(effect->IsPlaying());
    device.RunFrames(2);
    EXPECT_FALSE(effect->IsPlaying());
    effect->loop = true;
    effect->Play();
    // 120 frames are 2 s, four times the duration, so only looping can explain that it still
    // plays.
    device.RunFrames(120);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(EffectsTest, BurstsAddUpAndANegativeOneIsLogged) {
    Ref<GameObject> root = GameObject::Create("blood");
    auto* effect = root->AddComponent<ParticleSystem>();
    effect->Emit(5);
    effect->Emit(0);
    effect->Emit(-3);
    // Zero adds nothing and -3 is refused, not subtracted, so the total stays at 5.
    EXPECT_EQ(effect->Emitted(), 5);
    EXPECT_TRUE(device.Log().Contains(
        "ParticleSystem.Emit on 'blood': -3 is not a particle count; nothing was emitted."));
}

TEST_F(EffectsTest, ASourceRecordsItsClipsOneShotsAndStops) {
    AudioClip* shot = world().Assets().Create<AudioClip>("shot");
    AudioClip* music = world().Assets().Create<AudioClip>("music");
    Ref<GameObject> gun = GameObject::Create("gun");
    gun->SetActive(false);
    auto* source = gun->AddComponent<AudioSource>();
    source->playOnAwake = false;
    gun->SetActive(true);
    source->clip = Ref<AudioClip>(music);
    source->Play();
    source->PlayOneShot(Ref<AudioClip>(shot));
    // An empty clip reference leaves no entry, which is why only two names are expected.
    source->PlayOneShot(Ref<AudioClip>());
    source->Stop();
    EXPECT_EQ(source->Played(), (std::vector<std::string>{"music", "shot"}));
    EXPECT_EQ(source->StopCount(), 1);
    EXPECT_FALSE(source->IsPlaying());
}
