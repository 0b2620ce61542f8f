/*
 * Steps a device frame by frame and checks when the clips of one Animation component start, fade
 * and end. The fixture gives a Weapon object two clips that play once and one that loops. Play,
 * CrossFade and Stop act at the call, while clip time, fades and the queue move on with device
 * steps. Starting a clip adds an entry to Runs(), which later tells when the run ended and whether
 * it got to its end, so the tests check both the live state and this record.
 */
#include "platform/engine/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.h"

namespace {

// Seconds in one device step. A length times 60 gives the steps it needs, so 0.25 s takes 15.
constexpr double FRAME = 1.0 / 60.0;

class AnimationTest : public EngineTest {
protected:
    // GameObject::Create needs a current device, which has to come from the EngineTest base, as
    // that is built before this initializer runs.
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
    // The state's own time counts seconds into the clip: 89 frames are about 1.483 s, one frame
    // short of the end.
    EXPECT_NEAR((*animation)["reloadAnim"]->time, 89 * FRAME, 1e-4);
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
    // Runs inside the first step. That frame does not count towards the clip, which ends 90 steps
    // later and not 89.
    void Start() override { animation->Play("reloadAnim"); }
};

TEST_F(AnimationTest, AClipPlayedInsideAFrameAlsoEndsAfterItsLength) {
    // The pointer can be assigned after AddComponent because Start waits for the first step.
    GameObject::Create("Player")->AddComponent<Player>()->animation = animation;
    device.Step();
    ASSERT_TRUE(animation->IsPlaying("reloadAnim"));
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
    // The fire clip lasts 0.25 s: at double speed that is 7.5 frames, so it ends in the eighth,
    // and at half speed it is 30. At speed zero the loop below leaves at its limit of 100.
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
    // The idle run is cut short by this Play and the fire run by the Stop below. Both stay in the
    // record as not completed, in the order they started.
    animation->Play("fireAnim");
    EXPECT_FALSE(animation->IsPlaying("idleAnim"));
    animation->Stop("fireAnim");
    EXPECT_FALSE(animation->IsPlaying());
    ASSERT_EQ(animation->Runs().size(), 2u);
    EXPECT_FALSE(animation->Runs()[0].completed);
    EXPECT_FALSE(animation->Runs()[1].completed);
    EXPECT_GE(animation->Runs()[1].endedAt, 0.0);
}

TEST_F(AnimationTest, ALoopingClipPlaysOnPastItsLength) {
    animation->Play("idleAnim");
    device.RunFrames(150);
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    // 150 frames are 2.5 s, and the time wraps within the 1 s clip instead of growing, so it reads
    // 0.5.
    EXPECT_NEAR((*animation)["idleAnim"]->time, 0.5, 1e-3);
}

TEST_F(AnimationTest, CrossFadeLetsTheOldClipPlayUntilTheFadeIsOver) {
    animation->Play("idleAnim");
    device.Step();
    // A fade of 0.1 s takes 6 frames. After 3 the weight is partway, and after 7 the fade is over,
    // the old clip has stopped and the weight is exactly 1.
    ASSERT_TRUE(animation->CrossFade("reloadAnim", 0.1f));
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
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

TEST_F(AnimationTest, AQueuedClipStartsAsThePlayingOneEndsAndTheQueueRunsInOrder) {
    device.Step();
    animation->Play("fireAnim");
    ASSERT_TRUE(animation->PlayQueued("reloadAnim"));
    // The same clip is playing at this moment, yet the request is kept as a run of its own behind
    // the reload.
    ASSERT_TRUE(animation->PlayQueued("fireAnim"));
    EXPECT_FALSE(animation->IsPlaying("reloadAnim"));
    device.RunFrames(14);  // 0.25 s is 15 frames
    EXPECT_TRUE(animation->IsPlaying("fireAnim"));
    EXPECT_FALSE(animation->IsPlaying("reloadAnim"));
    device.Step();
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    EXPECT_FALSE(animation->IsPlaying("fireAnim")) << "the second fire waits for the reload";
    device.RunFrames(89);
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    device.Step();
    EXPECT_TRUE(animation->IsPlaying("fireAnim"));
    device.RunFrames(15);
    EXPECT_FALSE(animation->IsPlaying());

    const std::vector<AnimationRun>& runs = animation->Runs();
    ASSERT_EQ(runs.size(), 3u);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].clip, i == 1 ? "reloadAnim" : "fireAnim");
        EXPECT_EQ(runs[i].queued, i > 0);
        EXPECT_FALSE(runs[i].crossFaded);
        EXPECT_TRUE(runs[i].completed);
        if (i > 0) {
            // A queued clip takes over at the very time the last one ended, not a frame later, so
            // a long queue does not drift.
            EXPECT_NEAR(runs[i].startedAt, runs[i - 1].endedAt, 1e-9) << "starts as the one before ends";
        }
    }
    EXPECT_NEAR(runs[1].endedAt - runs[1].startedAt, 1.5, 1e-6);

    // With nothing playing, a queued clip starts at once.
    ASSERT_TRUE(animation->PlayQueued("reloadAnim"));
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
}

TEST_F(AnimationTest, AQueuedCrossFadeBeginsItsFadeBeforeThePlayingClipEnds) {
    device.Step();
    animation->Play("fireAnim");
    ASSERT_TRUE(animation->CrossFadeQueued("idleAnim", 0.1f));
    device.RunFrames(8);
    // Eight frames are 0.133 s, which leaves the fire 0.117 s, still more than the fade needs.
    EXPECT_FALSE(animation->IsPlaying("idleAnim"));
    device.Step();  // 0.15 s in: the fire has the fade's 0.1 s left
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    EXPECT_TRUE(animation->IsPlaying("fireAnim"));
    EXPECT_LT((*animation)["idleAnim"]->weight, 1.0f);
    // These bring the fire to 15 frames, its full 0.25 s, so its natural end and the end of the
    // fade fall together and the run counts as completed.
    device.RunFrames(6);
    EXPECT_FALSE(animation->IsPlaying("fireAnim"));
    EXPECT_EQ((*animation)["idleAnim"]->weight, 1.0f);
    const std::vector<AnimationRun>& runs = animation->Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].completed) << "the fire ran to its end under the fade";
    EXPECT_TRUE(runs[1].crossFaded);
    EXPECT_TRUE(runs[1].queued);
    EXPECT_NEAR(runs[1].startedAt - runs[0].startedAt, 0.15, 1e-6);

    // A clip fading out nears its end with the fade: here both clips end within the queued fade.
    animation->Play("idleAnim");
    animation->CrossFade("fireAnim", 0.2f);
    // The idle loop has no end of its own but goes with the 0.2 s fade, and the fire lasts 0.25 s.
    // Both are less than the 0.3 s asked for here, so the reload starts without a step.
    animation->CrossFadeQueued("reloadAnim", 0.3f);
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
}

TEST_F(AnimationTest, WhatIsQueuedBehindALoopWaitsUntilTheLoopStopsAndStopDropsTheQueue) {
    animation->Play("idleAnim");
    animation->PlayQueued("fireAnim");
    device.RunFrames(120);
    EXPECT_FALSE(animation->IsPlaying("fireAnim"));
    // Stopping by name leaves the queue in place, and the fire is playing after the next step. The
    // Stop without a name further down drops the queue too.
    animation->Stop("idleAnim");
    device.Step();
    EXPECT_TRUE(animation->IsPlaying("fireAnim"));

    animation->PlayQueued("reloadAnim");
    animation->Stop();
    device.RunFrames(30);
    EXPECT_FALSE(animation->IsPlaying());
    // The fire being the last run shows that the queued reload never began.
    EXPECT_EQ(animation->Runs().back().clip, "fireAnim");

    // PlayNow starts at once, as Play and CrossFade do.
    animation->Play("idleAnim");
    ASSERT_TRUE(animation->PlayQueued("fireAnim", QueueMode::PlayNow));
    EXPECT_TRUE(animation->IsPlaying("fireAnim"));
    EXPECT_FALSE(animation->IsPlaying("idleAnim"));
    ASSERT_TRUE(animation->CrossFadeQueued("reloadAnim", 0.2f, QueueMode::PlayNow));
    EXPECT_TRUE(animation->IsPlaying("reloadAnim"));
    EXPECT_TRUE(animation->IsPlaying("fireAnim")) << "fading out";
    // The flag tells which kind of call made the run, not that it waited: this one started at
    // once.
    EXPECT_TRUE(animation->Runs().back().queued);
}

TEST_F(AnimationTest, UnknownClipsAreRefusedWithALogLine) {
    EXPECT_FALSE(animation->Play("throwAnim"));
    EXPECT_FALSE(animation->CrossFade("throwAnim"));
    EXPECT_FALSE(animation->PlayQueued("throwAnim"));
    EXPECT_FALSE(animation->CrossFadeQueued("throwAnim"));
    // Looking up an unknown name gives null and does not create a state, so callers must check the
    // result before using it.
    EXPECT_EQ((*animation)["throwAnim"], nullptr);
    EXPECT_FALSE(animation->IsPlaying("throwAnim"));
    EXPECT_TRUE(animation->Runs().empty());
    // The line names the method that was called, which tells the refusals apart.
    EXPECT_TRUE(device.Log().Contains("Animation on 'Weapon': Play found no clip named 'throwAnim'."));
    EXPECT_TRUE(
        device.Log().Contains("Animation on 'Weapon': CrossFadeQueued found no clip named 'throwAnim'."));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenEnabledAndADisabledAnimationStops) {
    // The default clip starts on enabling, and the fixture's component was enabled when it was
    // added, so it has to be switched off and on again around setting the clip.
    animation->SetEnabled(false);
    animation->clip = "idleAnim";
    animation->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying("idleAnim"));
    animation->SetEnabled(false);
    EXPECT_FALSE(animation->IsPlaying());
    // Stepping while disabled must not bring the default clip back.
    device.RunFrames(2);
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
