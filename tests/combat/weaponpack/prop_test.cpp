// The pack's props: crates that only "ApplyDamage" breaks, breakable lights, the sliding door, the sound
// props with their lists and the stored sound setting, the smooth look and the timed removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/weaponpack/breakablelight.h"
#include "combat/weaponpack/crate.h"
#include "combat/weaponpack/door1.h"
#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/footsounds.h"
#include "combat/weaponpack/impact_audio.h"
#include "combat/weaponpack/place_pack_prop.h"
#include "combat/weaponpack/playrandomsound.h"
#include "combat/weaponpack/smooth_look_at.h"
#include "combat/weaponpack/wait_and_destroy.h"
#include "pack_fixture.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/rigidbody.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace {

// Shared ground for the prop tests: named templates that stand in for what props leave behind, and
// helpers that build props with a silent audio source. Tests judge a prop by what it spawned, what
// its source played and whether its object still exists.
class PropTest : public PackTest {
protected:
    PropTest() {
        for (const char* name : {"Plank", "Coin", "BrokenLamp"}) {
            // The builder runs for each copy made, so remains collects the spawned objects in
            // order and a test can check both how many there are and where they stand.
            templates->Add(name, [this](GameObject& root) { remains.push_back(Ref<GameObject>(&root)); });
        }
        templates->Add("Blast", [](GameObject& root) { root.AddComponent<explosionForce>(); });
    }
    static AudioSource& QuietSource(GameObject& object) {
        auto* source = object.AddComponent<AudioSource>();
        // Without this the source could start by itself, and Played() would no longer show just
        // what the prop asked for.
        source->playOnAwake = false;
        return *source;
    }
    static crate& MakeCrate(const Vector3& at) {
        return PlaceCrate(at, {ObjectTemplate("Plank"), ObjectTemplate("Coin")});
    }
    // A box with a body and the component T, dropped from `height` above the floor.
    template <typename T>
    T& Dropped(float height) {
        world().BeginConstruction();
        // The box has an edge of 0.5, so adding 0.25 to the centre puts its underside exactly at
        // the height asked for: a height of 2 gives a centre of 2.25.
        BoxCollider* box = Box("Dropped", Vector3(0.0f, 0.25f + height, 0.0f), Vector3(0.5f));
        box->GetGameObject().AddComponent<Rigidbody>();
        auto* made = box->GetGameObject().AddComponent<T>();
        // The source is assigned before construction ends, so the component is complete by the
        // time the world starts running it.
        made->myaudio = &QuietSource(box->GetGameObject());
        world().EndConstruction();
        return *made;
    }
    static void StoreSound(int value) {
        // The store is initialised before the setting is written to it.
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::soundKey, value);
    }

    std::vector<Ref<GameObject>> remains;
};

TEST_F(PropTest, ACrateBreaksOnlyFromApplyDamage) {
    crate& box = MakeCrate(Vector3(0.0f, 0.5f, 3.0f));
    // Later checks go through this Ref because it turns false once the object is destroyed,
    // whereas the plain reference to the crate would dangle.
    Ref<GameObject> object(&box.GetGameObject());
    Step();
    object->SendMessageUpwards(PackMessages::DAMAGE, 500.0f);  // what the weapons' rays send
    Step();
    EXPECT_TRUE(object);
    EXPECT_FLOAT_EQ(box.hitpoints, 100.0f);
    // From 100 points, 60 leaves 40 and the crate stands; the next 40 brings it to exactly zero,
    // which is enough to break it. The 500 sent earlier under the other message must not have
    // counted.
    object->SendMessageUpwards(PackMessages::APPLY_DAMAGE, 60.0f);
    Step();
    EXPECT_TRUE(object) << "40 points left";
    object->SendMessageUpwards(PackMessages::APPLY_DAMAGE, 40.0f);
    Step();
    EXPECT_FALSE(object);
    ASSERT_EQ(remains.size(), 2u) << "its pieces and its reward";
    for (const Ref<GameObject>& r : remains)
        EXPECT_EQ(r->GetTransform().Position(), Vector3(0.0f, 0.5f, 3.0f));
}

TEST_F(PropTest, AnExplosionBreaksACrateInItsRadius) {
    Ref<GameObject> near(&MakeCrate(Vector3(0.0f, 0.5f, 3.0f)).GetGameObject());
    Ref<GameObject> far(&MakeCrate(Vector3(0.0f, 0.5f, 9.0f)).GetGameObject());
    Step();
    // Both crates are in line with the blast, 3 m and 9 m from it, so distance is the only
    // difference between them. At 3 m the 150 points exceed the crate's 100.
    ObjectTemplate("Blast").Instantiate(Vector3(0.0f, 0.5f, 0.0f), IdentityRotation());
    Step(2);
    EXPECT_FALSE(near) << "150 points of a blast 3 m away";
    EXPECT_TRUE(far);
}

TEST_F(PropTest, ALightBreaksAtFiftyPointsOfDamage) {
    breakablelight& lamp = PlaceBreakableLight(Vector3(0.0f, 2.5f, 0.0f), ObjectTemplate("BrokenLamp"));
    Ref<GameObject> object(&lamp.GetGameObject());
    Step();
    // Unlike the crate, the lamp answers the weapons' own damage message. 30 points leave it whole
    // and 20 more reach the fifty, which shows that damage adds up and that the exact total breaks
    // it.
    object->SendMessageUpwards(PackMessages::DAMAGE, 30.0f);
    Step();
    EXPECT_TRUE(object);
    object->SendMessageUpwards(PackMessages::DAMAGE, 20.0f);
    Step();
    EXPECT_FALSE(object);
    ASSERT_EQ(remains.size(), 1u);
    EXPECT_EQ(remains[0]->GetTransform().Position(), Vector3(0.0f, 2.5f, 0.0f));
}

class DoorTest : public PropTest {
protected:
    DoorTest() {
        // The leaf 2 m ahead, its volume reaching back over the origin.
        door = &PlaceDoor({.leaf = Vector3(0.0f, 1.0f, 2.0f), .open = Vector3(2.0f, 0.0f, 0.0f)});
        // The Ref to the leaf lets the tests read its position separately from the door component
        // that moves it.
        leaf = &door->door->GetGameObject();
    }
    float LeafX() const { return leaf->GetTransform().localPosition.Value().x; }
    // Presses "Action" for one frame, then lets the door run for `seconds`.
    void Use(float seconds) {
        // The press is queued before the frames run, so it falls on the first of them. At 60
        // frames a second, Use(0.5f) runs 30 frames.
        input->TapButton("Action");
        Step(static_cast<int>(seconds * 60.0f));
    }
    // Counts how many times the moving sound was started. A loop that restarted each frame would
    // give far more than one per movement.
    int MoveLoops() const {
        int loops = 0;
        for (const std::string& clip : door->myAudioSource->Played()) loops += clip == "doorMove" ? 1 : 0;
        return loops;
    }

    Ref<GameObject> leaf;
    door1* door = nullptr;
};

TEST_F(DoorTest, ThePlayerBesideTheDoorOpensAndClosesItWithAction) {
    MakeRig(Vector3(0.0f, 0.0f, 0.0f));
    // A few frames let the physics notice that the player stands in the door's volume, which the
    // door needs before it accepts the button.
    Step(5);
    Use(0.5f);
    EXPECT_TRUE(door->opendoor);
    EXPECT_EQ(door->myAudioSource2->Played(), std::vector<std::string>{"doorButton"});
    EXPECT_NEAR(LeafX(), 1.0f, 0.1f) << "2 units a second";
    EXPECT_TRUE(door->myAudioSource->IsPlaying());
    EXPECT_TRUE(door->myAudioSource->loop);
    // The 2 units take one second at this speed. Half a second has passed and this adds a full
    // one, so the leaf must have stopped exactly at 2 and not run past it.
    Step(60);
    EXPECT_FLOAT_EQ(LeafX(), 2.0f) << "open";
    EXPECT_FALSE(door->myAudioSource->IsPlaying()) << "the loop stops with the leaf";
    EXPECT_EQ(MoveLoops(), 1);
    Use(1.5f);
    EXPECT_FALSE(door->opendoor);
    EXPECT_FLOAT_EQ(LeafX(), 0.0f) << "closed again";
    // One button sound and one moving loop for each use, so the second use brings both counts to
    // 2.
    EXPECT_EQ(door->myAudioSource2->Played().size(), 2u);
    EXPECT_EQ(MoveLoops(), 2);
}

TEST_F(DoorTest, TheDoorIgnoresActionFromAwayOrWhenItCannotOpen) {
    Rig rig = MakeRig(Vector3(0.0f, 0.0f, -6.0f));
    Step(5);
    Use(0.5f);
    EXPECT_FALSE(door->opendoor) << "the player is not in the volume";
    // The player now stands in the volume but the door may not open. The two halves of the test
    // each fail a different condition, so neither can hide the other.
    rig.root->GetTransform().SetPosition(Vector3(0.0f));
    door->canOpen = false;
    Step(5);
    Use(0.5f);
    EXPECT_FALSE(door->opendoor);
    EXPECT_FLOAT_EQ(LeafX(), 0.0f);
    // A refused press makes no button sound either.
    EXPECT_TRUE(door->myAudioSource2->Played().empty());
}

TEST_F(DoorTest, OnePressIsOneUseWhateverThePhysicsStepsDo) {
    MakeRig(Vector3(0.0f));
    Step(5);
    for (int press = 1; press <= 12; ++press) {
        input->TapButton("Action");
        // The waits alternate between 3 and 2 frames, so the presses drift against the physics
        // steps. A press handled twice, or missed, would flip the door's state and fail the
        // odd-open, even-closed pattern.
        Step(2 + press % 2);  // pressed for one frame, released the next; every phase of the physics steps
        EXPECT_EQ(door->opendoor, press % 2 == 1) << "press " << press;
    }
}

TEST_F(PropTest, ImpactsPlayAboveTwoMetresASecondUnlessTheSoundIsOff) {
    struct Case {
        float height;
        int stored;  // -1: no stored setting
        bool heard;
    };
    // The cases without a stored setting come first, because a value once stored stays for those
    // that follow. A fall of 2 m lands at about 6 m/s and one of 0.02 m at about 0.6 m/s, on
    // either side of the limit.
    for (const Case& c :
         {Case{2.0f, -1, true}, Case{0.02f, -1, false}, Case{2.0f, 0, false}, Case{2.0f, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.height) + " m, stored " + std::to_string(c.stored));
        if (c.stored >= 0) StoreSound(c.stored);
        ImpactAudio& knock = Dropped<ImpactAudio>(c.height);
        // With two clips and the first one ruled out, the choice is no longer random and the name
        // can be checked.
        knock.impactSounds = {Clip("knock1"), Clip("knock2")};
        Step(90);
        EXPECT_EQ(knock.myaudio->Played().empty(), !c.heard);
        if (c.heard) {
            EXPECT_EQ(knock.myaudio->Played().front(), "knock2") << "never the first of the list";
        }
        // The box is removed so that the next one falls on the bare floor and not on this one.
        world().Destroy(&knock.GetGameObject());
        Step();
    }
}

TEST_F(PropTest, SoundPropsPlayFromListsOfAnyLength) {
    // The short lists are the edge cases: none must stay silent, and a single clip must still be
    // played although longer lists leave out their first entry.
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        std::vector<Ref<AudioClip>> clips;
        for (int i = 0; i < count; ++i) clips.push_back(Clip("step" + std::to_string(i)));
        footsounds& feet = Dropped<footsounds>(1.0f);
        feet.Sounds = clips;
        ImpactAudio& knock = Dropped<ImpactAudio>(2.0f);
        knock.impactSounds = clips;
        world().BeginConstruction();
        Ref<GameObject> once = world().CreateObject("Once");
        // This one needs no impact: it plays once by itself after it has been created.
        auto* random = once->AddComponent<playrandomsound>();
        random->myaudio = &QuietSource(*once);
        random->Sounds = clips;
        world().EndConstruction();
        Step(90);
        // The impact and the one-off sound must play exactly once. The steps are only checked for
        // having played at all, as a box may land more than once.
        const size_t expected = count == 0 ? 0u : 1u;
        EXPECT_EQ(feet.myaudio->Played().empty(), count == 0) << "a step each time it lands";
        EXPECT_EQ(knock.myaudio->Played().size(), expected);
        EXPECT_EQ(random->myaudio->Played().size(), expected);
        for (GameObject* o : {&feet.GetGameObject(), &knock.GetGameObject(), once.Get()}) world().Destroy(o);
        Step();
    }
}

// The head starts at the origin facing along z, so the x part of its forward direction goes from 0
// to 1 as it turns to the mark.
TEST_F(PropTest, SmoothLookAtTurnsTowardsItsTargetAfterTheFrame) {
    Ref<GameObject> mark = world().CreateObject("Mark");
    mark->GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Ref<GameObject> head = world().CreateObject("Head");
    auto* look = head->AddComponent<smoothLookAt>();
    look->target = &mark->GetTransform();
    Step();
    const float first = head->GetTransform().Forward().x;
    EXPECT_GT(first, 0.05f);
    EXPECT_LT(first, 0.5f) << "a share of the turn a frame";
    Step(120);
    EXPECT_NEAR(head->GetTransform().Forward().x, 1.0f, 1e-3f);
    mark->GetTransform().SetPosition(Vector3(0.0f));  // on the head itself: nothing to face
    // The direction to the target now has no length and gives no heading, so the head must keep
    // the one it had.
    Step();
    EXPECT_NEAR(head->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(PropTest, WaitAndDestroyRemovesItsObjectAfterItsWait) {
    Ref<GameObject> object = world().CreateObject("Smoke");
    object->AddComponent<waitAndDestroy>()->waitTime = 2.0f;
    // Two seconds are 120 frames. The checks at 115 and 125 leave five frames on each side for the
    // timer's rounding.
    Step(115);
    EXPECT_TRUE(object);
    Step(10);
    EXPECT_FALSE(object);
}

}  // namespace
