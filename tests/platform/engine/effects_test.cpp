/*
 * Drives particle effects, audio sources and animation curves through a test device whose clock
 * moves only when a test runs frames, at 60 a second. Components are set up in code, told to play,
 * emit or stop, and then asked for their counters, their playing state or the lines they logged.
 * Settings that matter on waking are made while the object is inactive, because activation is what
 * wakes the component. The collision tests rebuild a wall and an emitter for each case and read
 * one shared log, so both who heard a hit and in what order are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/engine/curve.h"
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
    // Waking happens once per object life, so switching it off and on again must leave the play
    // count at 1.
    impact->SetActive(false);
    impact->SetActive(true);
    EXPECT_EQ(effect->PlayCount(), 1);

    Ref<GameObject> quiet = GameObject::Create("quiet");
    // An active object would wake the component inside AddComponent, before playOnAwake could be
    // cleared; inactive, it waits for SetActive(true).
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
    // Holding the root inactive delays both effects. Only the top one opts out of playing on
    // awake, so activation gives the child's effect its first play.
    root->SetActive(false);
    auto* top = root->AddComponent<ParticleSystem>();
    auto* below = child->AddComponent<ParticleSystem>();
    top->playOnAwake = false;
    root->SetActive(true);
    // The child is inactive from here on, yet Play and Stop on the root still reach its effect:
    // its play count goes to 2 and it reports playing.
    child->SetActive(false);
    below->Stop();  // ends what it played as it woke
    top->Play();
    EXPECT_EQ(top->PlayCount(), 1);
    EXPECT_EQ(below->PlayCount(), 2);
    // False keeps the stop to this effect, so the child's stop count stays 1. The call without an
    // argument below passes down and makes it 2, although the top effect has already stopped.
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
    // Half a second is 30 frames. The checks sit at 29 and 31 frames, so rounding in the summed
    // frame times cannot tip either of them.
    effect->duration = 0.5f;
    effect->Play();
    device.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(effect->IsPlaying());
    device.RunFrames(2);
    EXPECT_FALSE(effect->IsPlaying());
    effect->loop = true;
    effect->Play();
    // 120 frames are 2 s, four times the duration, so a looping effect has passed its cycle's end
    // repeatedly and is still playing.
    device.RunFrames(120);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(EffectsTest, BurstsAddUpAndANegativeOneIsLogged) {
    Ref<GameObject> root = GameObject::Create("blood");
    auto* effect = root->AddComponent<ParticleSystem>();
    effect->Emit(5);
    effect->Emit(0);
    effect->Emit(-3);
    // 5 + 0 with the -3 refused leaves 5; subtracting it would give 2.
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
    source->PlayOneShot(Ref<AudioClip>());
    source->Stop();
    // Play and PlayOneShot write clip names to the same list in call order. The one-shot with a
    // null clip leaves no entry.
    EXPECT_EQ(source->Played(), (std::vector<std::string>{"music", "shot"}));
    EXPECT_EQ(source->StopCount(), 1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(EffectsTest, ASourcePlaysWhileAOneShotSoundsAndDeactivationStopsIt) {
    AudioClip* shot = world().Assets().Create<AudioClip>("shot");
    // 0.5 s is 30 frames, so the one-shot still sounds after 29 frames and is over after 31.
    shot->length = 0.5f;
    AudioClip* blip = world().Assets().Create<AudioClip>("blip");  // length unknown
    AudioClip* music = world().Assets().Create<AudioClip>("music");
    music->length = 2.0f;
    Ref<GameObject> gun = GameObject::Create("gun");
    gun->SetActive(false);
    auto* source = gun->AddComponent<AudioSource>();
    source->playOnAwake = false;
    gun->SetActive(true);

    source->PlayOneShot(Ref<AudioClip>(blip));
    EXPECT_FALSE(source->IsPlaying()) << "a one-shot of unknown length is over at once";
    source->PlayOneShot(Ref<AudioClip>(shot));
    EXPECT_TRUE(source->IsPlaying());
    device.RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    device.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying()) << "over after its length";
    source->PlayOneShot(Ref<AudioClip>(shot));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying()) << "Stop ends the one-shots too";

    struct Case {
        const char* what;
        bool loop;
        bool oneShot;
    };
    // No frames run inside this loop, so neither sound can end by its own length; deactivation is
    // the only thing that can silence it.
    for (const Case& c : {Case{"a looping clip", true, false}, Case{"a one-shot", false, true}}) {
        SCOPED_TRACE(c.what);
        source->clip = Ref<AudioClip>(music);
        source->loop = c.loop;
        if (c.oneShot)
            source->PlayOneShot(Ref<AudioClip>(shot));
        else
            source->Play();
        ASSERT_TRUE(source->IsPlaying());
        // Taken before deactivation because StopCount counts Stop calls only: being silenced by
        // deactivation must not raise it.
        const int stops = source->StopCount();
        gun->SetActive(false);
        EXPECT_FALSE(source->IsPlaying());
        gun->SetActive(true);
        EXPECT_FALSE(source->IsPlaying()) << "deactivation stopped it for good";
        EXPECT_EQ(source->StopCount(), stops);
    }
    // Unlike a particle effect, which plays only at its first waking, a source with playOnAwake
    // set starts its clip at each activation.
    source->playOnAwake = true;
    gun->SetActive(false);
    gun->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "one that plays on awake plays again";
}

TEST(AnimationCurve, EvaluatesBetweenItsKeysAndHoldsItsEnds) {
    // Sorted by time the keys are (0, 0), (0.5, 20) and (1, 10). Time 0.25 is halfway up the first
    // span and gives 10; 0.75 is halfway down the second and gives 15. Times before the first key
    // or after the last take that key's value.
    const AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {0.5f, 20.0f}});  // given out of order
    struct Case {
        float time, value;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 10}, Case{0.5f, 20}, Case{0.75f, 15},
                          Case{1, 10}, Case{3, 10}}) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value);
    }
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The first argument multiplies the curve: the line from 0 to 2 is 1 at its middle, and 3 × 1
    // = 3. With a single argument the value is constant.
    EXPECT_FLOAT_EQ(MinMaxCurve(3.0f, AnimationCurve::Linear(0, 0, 1, 2)).Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(MinMaxCurve(7.0f).Evaluate(0.5f), 7.0f);
}

TEST_F(EffectsTest, ACurveKeyThatIsNotANumberIsDroppedWithALogLine) {
    // Without the middle key the curve runs straight from (0, 1) to (1, 3), so 0.5 gives 2. A NaN
    // left in would spread to the values interpolated from it.
    const AnimationCurve curve({{0.0f, 1.0f}, {0.5f, std::nanf("")}, {1.0f, 3.0f}});
    EXPECT_EQ(curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_TRUE(
        device.Log().Contains("AnimationCurve: 1 key(s) with a non-finite time or value were dropped."));
}

TEST_F(EffectsTest, EmissionOverTimeFollowsItsRateAndStopsWithTheEffect) {
    struct Case {
        const char* what;
        MinMaxCurve rate;
        bool loop;
        bool enabled;
        // The counts are running totals, not the number emitted in each interval.
        int afterHalf, afterOne, afterTwo;  // particles emitted after 0.5, 1 and 2 s
    };
    // The total is the area under the rate: 20 × 0.5² / 2 = 2.5 after half a second, of which 2
    // whole particles are out, and 10 after a full one. The curve restarts with each cycle, so two
    // seconds give 20; held at its end value it would give 30.
    const MinMaxCurve rising(20.0f, AnimationCurve::Linear(0, 0, 1, 1));  // 0 to 20 a second over the cycle
    for (const Case& c : {Case{"constant", MinMaxCurve(10.0f), true, true, 5, 10, 20},
                          Case{"constant, once", MinMaxCurve(10.0f), false, true, 5, 10, 10},
                          Case{"rising each cycle", rising, true, true, 2, 10, 20},
                          Case{"emission off", MinMaxCurve(10.0f), true, false, 0, 0, 0},
                          Case{"no rate", MinMaxCurve(), true, true, 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        auto* effect = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        effect->duration = 1.0f;
        effect->loop = c.loop;
        effect->emission.rateOverTime = c.rate;
        effect->emission.enabled = c.enabled;
        effect->Play();
        device.RunFrames(30);
        EXPECT_EQ(effect->Emitted(), c.afterHalf);
        device.RunFrames(30);
        EXPECT_EQ(effect->Emitted(), c.afterOne);
        device.RunFrames(60);
        EXPECT_EQ(effect->Emitted(), c.afterTwo);
        effect->Stop();
        device.RunFrames(60);
        EXPECT_EQ(effect->Emitted(), c.afterTwo) << "a stopped effect emits nothing";
        // Each case removes its effect so that it does not run on through the frames of the next
        // one.
        world().DestroyImmediate(&effect->GetGameObject());
    }
    // An effect that does not loop emits until its cycle's end, within the frame that passes it.
    auto* effect = GameObject::Create("puff")->AddComponent<ParticleSystem>();
    effect->loop = false;
    // This is 30.9375 frames, so the cycle ends inside the 31st. 600 × 0.515625 = 309.375 gives
    // 309 particles, where stopping at whole frames would give 300 or 310. The value is 33/64,
    // which a float holds exactly.
    effect->duration = 0.515625f;
    effect->emission.rateOverTime = 600.0f;  // 10 a frame
    effect->Play();
    device.RunFrames(40);
    EXPECT_EQ(effect->Emitted(), 309);
}

namespace {
// Notes "<object> <- <other>" for each particle collision it hears.
class ParticleHits : public Behaviour {
public:
    // The list is borrowed and must outlive the component's last callback. Wall and emitter write
    // to the same one, which makes the order of their messages visible.
    explicit ParticleHits(std::vector<std::string>* sink) : out(sink) {}
    void OnParticleCollision(GameObject& other) override {
        out->push_back(GetGameObject().GetName() + " <- " + other.GetName());
    }

private:
    std::vector<std::string>* out;
};
}  // namespace

// An effect at the origin facing +Z whose particles fly 5 m/s; a wall's near face 9.25 m ahead.
class ParticleCollisionTest : public EffectsTest {
protected:
    // Can be called repeatedly within a test: it empties the log and destroys the previous wall
    // and emitter first, so no old collider or flying particle affects the next case. On the first
    // call both are null and are skipped.
    void Build() {
        log.clear();
        for (const Ref<GameObject>& o :
             {wall, Ref<GameObject>(effect != nullptr ? &effect->GetGameObject() : nullptr)})
            if (o) world().DestroyImmediate(o.Get());
        wall = GameObject::Create("wall");
        // The box is 1 m deep around its centre, so its near face is at 9.75 - 0.5 = 9.25.
        wall->GetTransform().SetPosition(Vector3(0, 0, 9.75f));
        wall->AddComponent<BoxCollider>(Vector3(4, 4, 1));
        wall->AddComponent<ParticleHits>(&log);
        effect = GameObject::Create("spray")->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        effect->GetGameObject().AddComponent<ParticleHits>(&log);
        effect->startSpeed = 5.0f;
        // At 5 m/s a particle can travel 25 m, well past the wall, unless a case changes this.
        effect->startLifetime = 5.0f;
        effect->collision.enabled = true;
        effect->collision.sendCollisionMessages = true;
    }
    Ref<GameObject> wall;
    // Not an owning pointer: the component belongs to its object, and the next Build destroys
    // both.
    ParticleSystem* effect = nullptr;
    Ref<GameObject> spare;  // anything else a case puts in the way
    std::vector<std::string> log;
};

TEST_F(ParticleCollisionTest, ParticlesReachTheColliderAheadAfterTheirFlight) {
    Build();
    effect->Emit(3);
    device.RunFrames(110);  // 9.25 m at 5 m/s is 1.85 s: 111 frames
    EXPECT_TRUE(log.empty());
    device.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"wall <- spray", "spray <- wall"})) << "once for the burst";
    log.clear();
    // In all 312 frames pass, or 5.2 s, which is longer than the 5 s lifetime: a particle that has
    // hit is not reported again.
    device.RunFrames(200);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(effect->Emitted(), 3);

    // Particles born over time arrive as they were born: one batch each frame a particle comes due.
    effect->emission.rateOverTime = 10.0f;
    // 10 a second for 0.5 s makes 5 particles, one every 6 frames, so they arrive in separate
    // frames and are heard five times. The last is born around frame 30 and needs 111 more, hence
    // the sum below with 2 to spare.
    effect->duration = 0.5f;
    effect->loop = false;
    effect->Play();
    device.RunFrames(111 + 30 + 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wall <- spray"), 5);
}

TEST_F(ParticleCollisionTest, NothingIsHeardUnlessTheParticlesReachAColliderTheyCollideWith) {
    struct Case {
        const char* what;
        std::function<void()> before;  // before the burst
        std::function<void()> after;   // while it flies
        bool heard;
    };
    const auto nothing = [] {};
    // Each case changes one condition of the standard scene. The short lifetime, for example,
    // allows 1.8 × 5 = 9 m, just under the 9.25 m to the wall, while an endless one must still
    // give a hit.
    const std::vector<Case> cases = {
        {"as built", nothing, nothing, true},
        {"messages off", [this] { effect->collision.sendCollisionMessages = false; }, nothing, false},
        {"collision off", [this] { effect->collision.enabled = false; }, nothing, false},
        {"the wall's layer masked out",
         [this] {
             // The mask has each bit set except bit 8, the layer the wall has just been moved to.
             wall->SetLayer(8);
             effect->collision.collidesWith = ~(1 << 8);
         },
         nothing, false},
        {"lives too short to get there", [this] { effect->startLifetime = 1.8f; }, nothing, false},
        {"a negative lifetime, facing away",
         [this] {
             // Speed times lifetime is -25 m here. Taken as a signed distance along the reversed
             // facing, it would lead back to the wall and report a false hit.
             effect->startLifetime = -5.0f;
             effect->GetTransform().SetRotation(Euler(Vector3(0, 180, 0)));
         },
         nothing, false},
        {"a lifetime without end", [this] { effect->startLifetime = INFINITY; }, nothing, true},
        {"no speed", [this] { effect->startSpeed = 0.0f; }, nothing, false},
        {"facing away", [this] { effect->GetTransform().SetRotation(Euler(Vector3(0, 180, 0))); }, nothing,
         false},
        {"a trigger in the way is passed",
         [this] {
             Ref<GameObject> zone = GameObject::Create("zone");
             // The 2 m box spans z from 3 to 5, squarely in the path, so the wall is heard only if
             // triggers do not stop particles.
             zone->GetTransform().SetPosition(Vector3(0, 0, 4));
             zone->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetTrigger(true);
             spare = zone;
         },
         nothing, true},
        {"the wall gone first", nothing, [this] { world().Destroy(wall.Get()); }, false},
        {"the effect disabled in flight", nothing,
         [this] {
             // Disabling drops the particles in flight, and enabling the effect again does not
             // bring them back.
             effect->SetEnabled(false);
             effect->SetEnabled(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        // The order matters: settings are changed after Build has reset the scene but before the
        // burst, and the later change comes once the particles exist but before a frame moves
        // them.
        c.before();
        effect->Emit(1);
        c.after();
        // 300 frames are 5 s; a hit is due after about 111, so silence here means that none is
        // coming.
        device.RunFrames(300);
        const std::vector<std::string> heard = {"wall <- spray", "spray <- wall"};
        EXPECT_EQ(log, c.heard ? heard : std::vector<std::string>());
        // Build does not know about this object, so it is removed here before the next case.
        if (spare) world().DestroyImmediate(spare.Get());
    }
}
