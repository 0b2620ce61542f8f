/*
 * Plays clips on an Animation component and checks when they advance, fade, wrap and end. The
 * fixture gives one object three clips. Each test starts them by name, steps the device a counted
 * number of frames, then reads the clip's state or the list of runs. A run keeps the clip's name,
 * its start and end times, and whether it was completed or cross-faded in.
 */
#include "platform/engine/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.h"

namespace {

// Has to equal the device's own step, because expected clip times are worked out as a frame count
// times this value.
constexpr double FRAME = 1.0 / 60.0;

class AnimationTest : public EngineTest {
protected:
    // The base fixture has already made its device current, so Create works here. The component
    // must exist before the body adds clips to it.
    AnimationTest() : animation(GameObject::Create("Weapon")->AddComponent<Animation>()) {
        AddClip("reloadAnim", 1.5f, WrapMode::Once);
        AddClip("fireAnim", 0.25f, WrapMode::Once);
        AddClip("idleAnim", 1.0f, WrapMode::Loop);
    }
    void AddClip(const std::string& name, float length, WrapMode wrap) {
        AnimationClip* clip = world().Assets().Create<AnimationClip>(name);
        clip->length = length;
        clip->wrapMode = wrap;
        animation->AddClip(Ref<AnimationClip>(clip), name);
    }
    double Now() { return world().Clock().time; }

    Animation* animation;
};

TEST_F(AnimationTest, AClipPlaysForItsLengthAndIsRecorded) {
    device.Step();
    const double start = Now();
    ASSERT_TRUE(animation->Play("reloadAnim"));
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    device.RunFrames(89);  // 1.5 s is 90 frames
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    EXPECT_NEAR((*animation)["reloadAnim"]->time, 89 * FRAME, 1e-4);
    // The 90th frame brings the clip to 90/60 = 1.5 s, its full length. After 89 frames it stood
    // at about 1.483 s and was still playing.
    device.Step();
    EXPECT_FALSE(animation->IsPlaying("reloadAnim"));
    EXPECT_FALSE(animation->IsPlaying());
    ASSERT_EQ(animation->Runs().size(), 1u);
    const AnimationRun& run = animation->Runs()[0];
    EXPECT_EQ(run.clip, "reloadAnim");
    EXPECT_TRUE(run.completed);
    EXPECT_FALSE(run.crossFaded);
    EXPECT_NEAR(run.startedAt, start, 1e-9);
    EXPECT_NEAR(run.endedAt - run.startedAt, 1.5, 1e-6);
}

// Plays a clip from inside a frame, as weapons do.
class Player : public Behaviour {
public:
    Animation* animation = nullptr;
    void Start() override { animation->Play("reloadAnim"); }
};

TEST_F(AnimationTest, AClipPlayedInsideAFrameAlsoEndsAfterItsLength) {
    // Start waits for the next step, so the pointer can still be set after the component is added.
    GameObject::Create("Player")->AddComponent<Player>()->animation = animation;
    device.Step();
    ASSERT_TRUE(animation->IsPlaying("reloadAnim"));
    // The frame in which Start plays the clip does not count towards its length: after 1 + 89
    // steps it is still playing, and the 91st step ends it.
    device.RunFrames(89);
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    device.Step();
    EXPECT_FALSE(animation->IsPlaying("reloadAnim"));
    EXPECT_NEAR(animation->Runs()[0].endedAt - animation->Runs()[0].startedAt, 1.5, 1e-6);
}

TEST_F(AnimationTest, SpeedScalesHowLongAClipPlaysAndZeroHoldsItStill) {
    struct Case {
        float speed;
        int framesToEnd;  // -1: never ends
    };
    // The clip lasts 0.25 s, or 15 frames at speed 1. Speed 2 needs 7.5 frames, which becomes 8
    // whole ones, and speed 0.5 needs 30. At speed 0 only the loop's limit of 100 frames ends the
    // wait.
    for (const Case& c : {Case{1.0f, 15}, Case{2.0f, 8}, Case{0.5f, 30}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.speed);
        animation->Play("fireAnim");
        (*animation)["fireAnim"]->speed = c.speed;
        int frames = 0;
        while (animation->IsPlaying("fireAnim") && frames < 100) {
            device.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd < 0 ? 100 : c.framesToEnd);
        animation->Stop();
    }
}

TEST_F(AnimationTest, PlayStopsTheOthersAndAStoppedRunIsNotCompleted) {
    animation->Play("idleAnim");
    device.RunFrames(3);
    animation->Play("fireAnim");
    EXPECT_FALSE(animation->IsPlaying("idleAnim"));
    animation->Stop("fireAnim");
    EXPECT_FALSE(animation->IsPlaying());
    ASSERT_EQ(animation->Runs().size(), 2u);
    // The second Play cut run 0 short and Stop cut run 1 short, so both are listed but neither is
    // completed.
    EXPECT_FALSE(animation->Runs()[0].completed);
    EXPECT_FALSE(animation->Runs()[1].completed);
    EXPECT_GE(animation->Runs()[1].endedAt, 0.0);
}

TEST_F(AnimationTest, ALoopingClipPlaysOnPastItsLength) {
    animation->Play("idleAnim");
    device.RunFrames(150);
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    // 150 frames are 2.5 s, so the 1 s clip has wrapped twice and stands at 0.5 s.
    EXPECT_NEAR((*animation)["idleAnim"]->time, 0.5, 1e-3);
}

TEST_F(AnimationTest, CrossFadeLetsTheOldClipPlayUntilTheFadeIsOver) {
    animation->Play("idleAnim");
    device.Step();
    ASSERT_TRUE(animation->CrossFade("reloadAnim", 0.1f));
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    // The 0.1 s fade takes 6 frames. Three frames in, both clips play and the new one's weight is
    // between 0 and 1; at seven the fade is over and the old clip has stopped.
    device.RunFrames(3);
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    EXPECT_GT((*animation)["reloadAnim"]->weight, 0.0f);
    EXPECT_LT((*animation)["reloadAnim"]->weight, 1.0f);
    device.RunFrames(4);
    EXPECT_FALSE(animation->IsPlaying("idleAnim"));
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    EXPECT_EQ((*animation)["reloadAnim"]->weight, 1.0f);
    EXPECT_TRUE(animation->Runs().back().crossFaded);
}

TEST_F(AnimationTest, UnknownClipsAreRefusedWithALogLine) {
    EXPECT_FALSE(animation->Play("throwAnim"));
    EXPECT_FALSE(animation->CrossFade("throwAnim"));
    // Looking up an unknown name gives null, so the result may be dereferenced only for clips
    // known to be added.
    EXPECT_EQ((*animation)["throwAnim"], nullptr);
    EXPECT_FALSE(animation->IsPlaying("throwAnim"));
    EXPECT_TRUE(animation->Runs().empty());
    EXPECT_TRUE(device.Log().Contains("Animation on 'Weapon': Play found no clip named 'throwAnim'."));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenEnabledAndADisabledAnimationStops) {
    // The fixture's component was enabled before it had a default clip, so it must go off and on
    // again for the new one to play.
    animation->SetEnabled(false);
    animation->clip = "idleAnim";
    animation->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    animation->SetEnabled(false);
    EXPECT_FALSE(animation->IsPlaying());
    device.RunFrames(2);
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
