/*
 * Checks components that make a sound at a certain moment and only if a sound setting was on when
 * they were built. Played is the shared harness: it sets the two sources of the gate, builds an
 * object with the component, flips both sources and then triggers the component, so what was heard
 * shows which source was read and when. The remaining tests cover the debris layer, the random
 * spawner, footsteps timed by the player's movement, and a powerup that is used up and restored by
 * its respawner. Several of them call the collision and trigger handlers directly instead of
 * staging contacts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/renderer.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_debris.h"
#include "platform/fps/hx_effect.h"
#include "platform/fps/hx_footstep_manager.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_powerup.h"
#include "platform/fps/hx_random_spawner.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_rigidbody_fx.h"
#include "platform/fps/hx_shell.h"
#include "platform/fps/hx_sound_gate.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Heals by 10 while the player is below 100.
class TestPowerup : public hx_Powerup {
public:
    // Returning false means the player has no use for it, and the powerup must then stay. The gain
    // is not capped here: 50 becomes 60, but 95 would become 105.
    bool TryGive(hx_PlayerEventHandler& player) override {
        if (player.Health.Get() >= 100.0f) return false;
        player.Health.Set(player.Health.Get() + 10.0f);
        return true;
    }
};

class SoundGatedTest : public EngineTest {
protected:
    // Builds an object with an audio source and the component, with the gate's sources as given, and lets
    // `act` make it play; gives what the audio source played.
    template <typename T>
    std::vector<std::string> Played(bool stored, bool manager, const std::function<void(T&)>& setUp,
                                    const std::function<void(T&)>& act) {
        // The flags are captured by value because the gate keeps these functions beyond this
        // statement, where references to the parameters could dangle.
        hx_SoundGate::SetStoredSource([stored] { return stored; });
        hx_SoundGate::SetManagerSource([manager] { return manager; });
        world().BeginConstruction();
        Ref<GameObject> object = GameObject::Create("gated");
        // Stops the source from playing by itself as it wakes, so that what it played comes from
        // the component alone.
        object->AddComponent<AudioSource>()->playOnAwake = false;
        T* component = object->AddComponent<T>();
        // Runs before construction ends, so clips given here are present when the component wakes.
        // This matters for components that sound while initialising.
        setUp(*component);
        world().EndConstruction();
        device.Step();
        // The setting is taken once: a change afterwards does not reach the component.
        hx_SoundGate::SetStoredSource([stored] { return !stored; });
        hx_SoundGate::SetManagerSource([manager] { return !manager; });
        // Acts with both sources already reversed: a component that asked the gate again at this
        // point would get the opposite answer and fail.
        act(*component);
        return object->GetComponent<AudioSource>()->Played();
    }
    Ref<AudioClip> Clip(const char* name) { return world().Assets().Create<AudioClip>(name); }
    // Only the relative velocity is filled in, along the vertical axis; `speed` is its length.
    Collision Hit(float speed) {
        Collision c;
        c.relativeVelocity = Vector3(0.0f, speed, 0.0f);
        return c;
    }
};

}  // namespace

TEST_F(SoundGatedTest, EachComponentPlaysAtItsMomentOnlyWhileItsSettingWasOn) {
    const Ref<AudioClip> clip = Clip("clip");
    struct Case {
        const char* name;
        // Tells which of the gate's two sources the component must follow: the manager's if true,
        // the stored one if false.
        bool usesManager;
        std::function<std::vector<std::string>(bool stored, bool manager)> run;
    };
    // A generic lambda, so the same do-nothing step fits the set-up or action of any component
    // type.
    const auto none = [](auto&) {};
    const std::vector<Case> cases = {
        {"an effect as it initialises", false,
         [&](bool s, bool m) {
             return Played<hx_Effect>(
                 s, m, [&](hx_Effect& e) { e.Sounds = {clip}; }, none);
         }},
        {"debris when enabled (again)", false,
         [&](bool s, bool m) {
             return Played<hx_Debris>(s, m, none, [&](hx_Debris& d) {
                 // The clip is handed over only now, after the first enabling has passed without
                 // one. Turning the component off and on then gives exactly one sound to count.
                 d.Sounds = {clip};
                 d.SetEnabled(false);
                 d.SetEnabled(true);
             });
         }},
        {"a rigid body's hard hit", false,
         [&](bool s, bool m) {
             return Played<hx_RigidbodyFX>(
                 s, m, [&](hx_RigidbodyFX& r) { r.ImpactSounds = {clip}; },
                 [&](hx_RigidbodyFX& r) {
                     // The hit at 0.5 must stay silent and the one at 3.0 must sound. As one clip
                     // in total is expected, a sound for the soft hit would fail as well.
                     r.OnCollisionEnter(Hit(0.5f));
                     r.OnCollisionEnter(Hit(3.0f));
                 });
         }},
        {"a shell's bounce", true,
         [&](bool s, bool m) {
             return Played<hx_Shell>(
                 s, m, [&](hx_Shell& sh) { sh.BounceSounds = {clip}; },
                 [&](hx_Shell& sh) {
                     // As with the rigid body, the weak touch at 0.1 is silent and the bounce at
                     // 2.0 gives the one sound.
                     sh.OnCollisionEnter(Hit(0.1f));
                     sh.OnCollisionEnter(Hit(2.0f));
                 });
         }},
        {"a random spawner as it is created", false,
         [&](bool s, bool m) {
             return Played<hx_RandomSpawner>(
                 s, m, [&](hx_RandomSpawner& r) { r.Sound = clip; }, none);
         }},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? ", sound on" : ", sound off"));
            // The source that the component should ignore gets the opposite value. For a shell
            // with sound on, stored is false and manager is true, so reading the wrong one gives
            // silence where a clip is expected.
            const bool stored = c.usesManager ? !on : on;
            const bool manager = c.usesManager ? on : !on;
            const std::vector<std::string> expected =
                on ? std::vector<std::string>{"clip"} : std::vector<std::string>{};
            EXPECT_EQ(c.run(stored, manager), expected);
        }
    }
}

TEST_F(SoundGatedTest, DebrisAndShellsGoOnTheDebrisLayerAndASpawnerMakesOneOfItsTemplates) {
    // The template renames its object in lower case, so the name found later proves that the
    // template's own code ran.
    templates->Add("Gib", [](GameObject& root) { root.SetName("gib"); });
    world().BeginConstruction();
    Ref<GameObject> debris = GameObject::Create("debris");
    debris->AddComponent<hx_Debris>();
    Ref<GameObject> shell = GameObject::Create("shell");
    shell->AddComponent<hx_Shell>();
    Ref<GameObject> spawnerObject = GameObject::Create("spawner");
    spawnerObject->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    hx_RandomSpawner* spawner = spawnerObject->AddComponent<hx_RandomSpawner>();
    // With a single entry the random choice has one possible outcome, which lets the test name the
    // result.
    spawner->SpawnObjects = {ObjectTemplate("Gib")};
    world().EndConstruction();
    EXPECT_EQ(debris->Layer(), hx_Layer::DEBRIS);
    EXPECT_EQ(shell->Layer(), hx_Layer::DEBRIS);
    // Nothing has stepped yet: the spawn must have happened by the time construction ended.
    ASSERT_TRUE(spawner->Spawned());
    EXPECT_EQ(spawner->Spawned()->GetName(), "gib");
    EXPECT_LT(glm::length(spawner->Spawned()->GetTransform().Position() - Vector3(1.0f, 2.0f, 3.0f)), 1e-4f);
}

TEST_F(SoundGatedTest, FootstepsSoundAtTheirIntervalOnlyWhileThePlayerWalksOnTheGround) {
    world().BeginConstruction();
    Ref<GameObject> player = GameObject::Create("player");
    auto* events = player->AddComponent<hx_PlayerEventHandler>();
    player->AddComponent<AudioSource>()->playOnAwake = false;
    auto* steps = player->AddComponent<hx_FootstepManager>();
    steps->Sounds = {Clip("step")};
    world().EndConstruction();
    // Both conditions for footsteps are set by hand: standing on the ground and moving sideways at
    // 3.
    events->Grounded.Set(true);
    events->Velocity.Set(Vector3(0.0f, 0.0f, 3.0f));
    device.RunFor(1.05);
    EXPECT_EQ(player->GetComponent<AudioSource>()->Played().size(), 2u);
    // The velocity is left as it was, so leaving the ground is the only change that can silence
    // the steps. The count is a running total and must stay at 2.
    events->Grounded.Set(false);
    device.RunFor(1.0);
    EXPECT_EQ(player->GetComponent<AudioSource>()->Played().size(), 2u) << "no steps in the air";
    events->Grounded.Set(true);
    // Grounded again and with a total speed of about 5, but only 0.1 of it is horizontal, so it is
    // the sideways part that must decide.
    events->Velocity.Set(Vector3(0.0f, -5.0f, 0.1f));
    device.RunFor(1.0);
    EXPECT_EQ(player->GetComponent<AudioSource>()->Played().size(), 2u) << "falling straight down is no walk";
}

TEST_F(SoundGatedTest, APowerupIsTakenOnceByAPlayerItHelpsAndComesBackWithItsRespawner) {
    world().BeginConstruction();
    Ref<GameObject> player = GameObject::Create("player");
    player->SetTag("Player");
    auto* events = player->AddComponent<hx_PlayerEventHandler>();
    auto* body = player->AddComponent<BoxCollider>(Vector3(1.0f));
    Ref<GameObject> object = GameObject::Create("powerup");
    // The powerup lies 10 units from the player, so the two do not touch and the triggers raised
    // by hand are the only contacts.
    object->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    object->AddComponent<AudioSource>()->playOnAwake = false;
    object->AddComponent<Renderer>();
    auto* powerup = object->AddComponent<TestPowerup>();
    powerup->PickupSound = Clip("heal");
    auto* respawner = object->AddComponent<hx_Respawner>();
    respawner->MinRespawnTime = respawner->MaxRespawnTime = 1.0f;
    world().EndConstruction();
    device.Step();

    // At 100 health TryGive refuses, so the powerup must be neither used up nor taken away.
    events->Health.Set(100.0f);
    powerup->OnTriggerEnter(*body);
    EXPECT_FALSE(powerup->IsDepleted()) << "a player it cannot help leaves it";
    events->Health.Set(50.0f);
    powerup->OnTriggerEnter(*body);
    EXPECT_FLOAT_EQ(events->Health.Get(), 60.0f);
    EXPECT_TRUE(powerup->IsDepleted());
    EXPECT_EQ(object->GetComponent<AudioSource>()->Played(), std::vector<std::string>{"heal"});
    // Taking it deactivates the object, yet the pickup sound has already been played by the source
    // on that same object.
    EXPECT_FALSE(object->ActiveSelf());
    // Runs past the 1 second respawn time. The respawn must also clear the depleted state, or the
    // powerup would be back but useless.
    device.RunFor(1.2);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(powerup->IsDepleted());
    // A second use after the respawn raises the health from 60 to 70, which proves that it gives
    // again and not merely that it reappears.
    powerup->OnTriggerEnter(*body);
    EXPECT_FLOAT_EQ(events->Health.Get(), 70.0f);
}
