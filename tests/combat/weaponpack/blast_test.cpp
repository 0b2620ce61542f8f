// The grenade's fuse and hit points, the explosion it leaves, and the casings' clicks, with the stored
// sound setting on and off.

#include <gtest/gtest.h>

#include <vector>

#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/grenade.h"
#include "combat/weaponpack/shell.h"
#include "pack_fixture.h"
#include "platform/engine/rigidbody.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace {

// Takes "Damage" and keeps the amounts.
class DamageRecorder : public WithMessages<DamageRecorder, Behaviour> {
public:
    void Damage(float amount) { taken.push_back(amount); }
    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &DamageRecorder::Damage)}; }
    // Gives 0 when nothing was taken, so a test that must rule out a hit altogether looks at the
    // list itself.
    float Total() const {
        float sum = 0.0f;
        for (float t : taken) sum += t;
        return sum;
    }
    std::vector<float> taken;
};

// Supplies two templates for explosions: "Marker" leaves a bare object, for tests that count a
// grenade's explosions, and "Blast" carries a working explosionForce. Both builders add their
// object to the list as it is instantiated, so its size is the number of explosions so far.
class BlastTest : public PackTest {
protected:
    BlastTest() {
        templates->Add("Marker", [this](GameObject& root) { explosions.push_back(Ref<GameObject>(&root)); });
        templates->Add("Blast", [this](GameObject& root) {
            auto* blast = root.AddComponent<explosionForce>();
            auto* source = root.AddComponent<AudioSource>();
            // Off, so that Played() lists just what the explosion itself starts.
            source->playOnAwake = false;
            blast->myaudio = Ref<AudioSource>(source);
            blast->explodeSounds = {Clip("boom1", 1.0f), Clip("boom2", 1.0f)};
            explosions.push_back(Ref<GameObject>(&root));
        });
    }
    // Call this before making the objects that read the setting: 0 silences them, 1 lets them
    // sound.
    void StoreSound(int value) {
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::soundKey, value);
    }
    // The template and the fuse are set before construction ends, so the grenade has both when it
    // begins to run. The returned reference is no good after the explosion removes the grenade; a
    // test that looks at it later keeps a Ref.
    grenade& MakeGrenade(float fuse = 2.0f) {
        world().BeginConstruction();
        Ref<GameObject> object = world().CreateObject("Grenade");
        object->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        grenade* made = object->AddComponent<grenade>();
        made->explosion = ObjectTemplate("Marker");
        made->waitTime = fuse;
        world().EndConstruction();
        return *made;
    }
    // A target standing `distance` from the origin with a body, its own collider and `parts` - 1 more
    // colliders on children.
    DamageRecorder& MakeTarget(float distance, int parts) {
        Ref<GameObject> object = world().CreateObject("Target");
        object->GetTransform().SetPosition(Vector3(distance, 1.0f, 0.0f));
        // Without gravity the target stays level with the blast at 1 m, and sideways movement
        // comes from the push.
        object->AddComponent<Rigidbody>()->SetUseGravity(false);
        object->AddComponent<BoxCollider>(Vector3(0.2f));
        // Counts from 1 because the object already has its own collider: parts = 2 adds one child.
        for (int i = 1; i < parts; ++i) {
            Ref<GameObject> part = world().CreateObject("Part", &object->GetTransform());
            part->GetTransform().localPosition = Vector3(0.0f, 0.3f * static_cast<float>(i), 0.0f);
            part->AddComponent<BoxCollider>(Vector3(0.2f));
        }
        // The recorder is on the parent alone, so a hit on a child's collider counts only if its
        // message travels upwards.
        return *object->AddComponent<DamageRecorder>();
    }

    std::vector<Ref<GameObject>> explosions;
};

TEST_F(BlastTest, AGrenadeExplodesWhenItsFuseRunsOut) {
    Ref<GameObject> object(&MakeGrenade().GetGameObject());
    Step();
    // Taken after the first frame, and compared within a frame and a half, since the fuse can end
    // only on a frame.
    const float created = Now();
    while (explosions.empty() && Now() < created + 5.0f) Step();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(Now() - created, 2.0f, 1.5f / 60.0f);
    EXPECT_FALSE(object) << "the grenade is gone with its explosion";
    EXPECT_NEAR(explosions[0]->GetTransform().Position().y, 0.5f, 1e-5f) << "where the grenade was";
}

TEST_F(BlastTest, FiftyPointsOfDamageSetItOffAtOnce) {
    grenade& thrown = MakeGrenade();
    Step();
    thrown.GetGameObject().SendMessageUpwards(PackMessages::DAMAGE, 30.0f);
    Step();
    EXPECT_TRUE(explosions.empty()) << "30 of its 50 points";
    // 30 + 20 is exactly 50, so having no points left is enough; it need not go below zero.
    thrown.GetGameObject().SendMessageUpwards(PackMessages::DAMAGE, 20.0f);
    Step();
    EXPECT_EQ(explosions.size(), 1u);
}

TEST_F(BlastTest, AFuseAndDamageDueInOneFrameExplodeOnce) {
    // Grenades started together, each taking its 50 points on a later frame around the end of the fuse: one
    // of them takes it on the very frame the fuse runs out.
    // Held weakly: a grenade whose fuse ran out is gone before its turn comes.
    std::vector<Ref<grenade>> thrown;
    for (int i = 0; i < 12; ++i) thrown.emplace_back(&MakeGrenade());
    // 114 of the fuse's 120 frames. The loop then steps one frame for each grenade, so their
    // points run out on frames 115 to 126, on both sides of the fuse's end.
    Step(2 * 60 - 6);
    for (Ref<grenade>& g : thrown) {
        // Written straight to the field, so that the lack of points and the end of the fuse can be
        // found in the same update.
        if (g) g->hitpoints = 0.0f;
        Step();
    }
    Step(2);
    // A grenade that exploded for both reasons would make this 13 instead of 12.
    EXPECT_EQ(explosions.size(), thrown.size());
}

TEST_F(BlastTest, TheExplosionPushesAndDamagesEachColliderInItsRadius) {
    DamageRecorder& near = MakeTarget(2.0f, 2);
    DamageRecorder& far = MakeTarget(9.0f, 1);
    Ref<GameObject> blast =
        ObjectTemplate("Blast").Instantiate(Vector3(0.0f, 1.0f, 0.0f), IdentityRotation());
    Step();
    // The full 150 arrives at 2 m, as it does at 1 m in the sound test: distance within the radius
    // does not reduce it.
    EXPECT_FLOAT_EQ(near.Total(), 300.0f) << "150 for each of its two colliders";
    EXPECT_TRUE(far.taken.empty()) << "outside the 5 m radius";
    Step();
    EXPECT_GT(near.GetComponent<Rigidbody>()->Velocity().x, 0.0f) << "pushed away from the centre";
    // Two clips are listed, but one explosion plays one of them.
    EXPECT_EQ(blast->GetComponent<AudioSource>()->Played().size(), 1u);
    Step(5 * 60);
    EXPECT_FALSE(blast) << "removed after its wait";
}

TEST_F(BlastTest, StoredSoundOffSilencesExplosionsAndCasings) {
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        // Stored before the blast and the casing exist, so both work with this round's value
        // whenever they read it.
        StoreSound(stored);
        DamageRecorder& target = MakeTarget(1.0f, 1);
        Ref<GameObject> blast =
            ObjectTemplate("Blast").Instantiate(Vector3(0.0f, 1.0f, 0.0f), IdentityRotation());

        world().BeginConstruction();
        Ref<GameObject> casing = world().CreateObject("Casing");
        casing->GetTransform().SetPosition(Vector3(-3.0f, 0.5f, 0.0f));
        casing->AddComponent<BoxCollider>(Vector3(0.05f));
        casing->AddComponent<Rigidbody>();
        auto* source = casing->AddComponent<AudioSource>();
        source->playOnAwake = false;
        shell* spent = casing->AddComponent<shell>();
        spent->myAudioSource = Ref<AudioSource>(source);
        spent->shellsounds = {Clip("click", 0.1f)};
        world().EndConstruction();
        Step(60);  // the casing drops onto the floor

        EXPECT_EQ(blast->GetComponent<AudioSource>()->Played().empty(), stored == 0);
        EXPECT_EQ(source->Played().empty(), stored == 0);
        // Sixty frames have passed and the total is still a single hit: the explosion damages
        // once, not on each frame it lasts.
        EXPECT_FLOAT_EQ(target.Total(), 150.0f) << "silent or not, it damages";
        EXPECT_GT(target.GetComponent<Rigidbody>()->Velocity().x, 0.0f) << "and pushes";
        // With the 60 frames above, the casing has had six seconds to be removed.
        Step(5 * 60);
        EXPECT_FALSE(casing) << "a casing lives its wait time";
    }
}

}  // namespace
