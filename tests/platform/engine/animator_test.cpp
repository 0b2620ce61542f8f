/*
 * Drives an Animator through its parameters, triggers, states and clip events, and reads the
 * bounded records it keeps of changes and consumed triggers. A set parameter can be read back at
 * once, while triggers are consumed, states entered, events sent and root motion reported during
 * device steps. The first tests use no states. The later ones give states a clip each and put a
 * listener on the same object, which gets the clip events as messages and is called for root
 * motion. The animator's speed scales all of this, and zero holds it still.
 */
#include "platform/engine/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/engine/engine_fixture.h"

namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() : animator(GameObject::Create("Body")->AddComponent<Animator>()) {}
    Animator* animator;
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndEveryChangeIsRecorded) {
    animator->SetBool("Crouch", true);
    animator->SetFloat("Forward", 0.75f);
    animator->SetInteger("WeaponType", 3);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_EQ(animator->GetFloat("Forward"), 0.75f);
    EXPECT_EQ(animator->GetInteger("WeaponType"), 3);
    EXPECT_FALSE(animator->GetBool("Never"));
    EXPECT_EQ(animator->GetInteger("Crouch"), 0);  // read as another type: the default
    animator->SetBool("Crouch", false);

    std::vector<std::string> seen;
    // A change holds its value as a number whatever the type: true shows as 100, 0.75 as 75 and 3
    // as 300. The factor carries two decimals through the cast to int.
    for (const AnimatorChange& c : animator->Changes())
        seen.push_back(std::string(c.parameter) + "=" + std::to_string(static_cast<int>(c.value * 100)) +
                       ":" + ANIMATOR_PARAMETER_TYPE_NAMES[static_cast<size_t>(c.type)]);
    EXPECT_EQ(seen, (std::vector<std::string>{"Crouch=100:Bool", "Forward=75:Float", "WeaponType=300:Int",
                                              "Crouch=0:Bool"}));
}

TEST_F(AnimatorTest, ASetThatLeavesTheValueAsItWasIsNoChangeButEveryTriggerIs) {
    animator->SetBool("Crouch", false);  // a new parameter's first set is a change, even to the default
    animator->SetBool("Crouch", false);
    animator->SetFloat("Forward", 0.5f);
    animator->SetFloat("Forward", 0.5f);
    animator->SetFloat("Forward", 0.5f, 0.1f, 1.0f / 60.0f);  // already at its target: it stays
    animator->SetInteger("Crouch", 0);                        // the same value as another type is a change
    animator->SetTrigger("Fire");
    animator->SetTrigger("Fire");
    // The first reset brings in a parameter not seen before and is recorded; the second changes
    // nothing and is not.
    animator->ResetTrigger("Reload");
    animator->ResetTrigger("Reload");
    std::vector<std::string> seen;
    for (const AnimatorChange& c : animator->Changes()) seen.push_back(std::string(c.parameter));
    EXPECT_EQ(seen, (std::vector<std::string>{"Crouch", "Forward", "Crouch", "Fire", "Fire", "Reload"}));

    // A trigger set again after the step consumed it fires again.
    device.Step();
    animator->SetTrigger("Fire");
    device.Step();
    // The two sets before the first step fired once between them, and the later set gave the
    // second entry.
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string_view>{"Fire", "Fire"}));
}

TEST_F(AnimatorTest, AnIdSetsTheParameterItsNameDoes) {
    // An id can be taken for a name that nothing has set yet, and it stays valid when the
    // parameter is later set by name.
    const Animator::ParameterId forward = animator->IdOf("Forward");
    const Animator::ParameterId crouch = animator->IdOf("Crouch");
    const Animator::ParameterId weapon = animator->IdOf("Weapon");
    EXPECT_EQ(animator->GetFloat("Forward"), 0.0f) << "an id alone sets nothing";
    EXPECT_TRUE(animator->Changes().empty());
    animator->SetFloat(forward, 0.5f);
    animator->SetBool(crouch, true);
    animator->SetInteger(weapon, 2);
    EXPECT_EQ(animator->GetFloat("Forward"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_EQ(animator->GetInteger("Weapon"), 2);
    animator->SetFloat("Forward", 1.0f);  // by name: the same parameter
    animator->SetFloat(forward, 1.0f);
    // Three changes came by id and one by name; the last set by id found the value already there.
    ASSERT_EQ(animator->Changes().size(), 4u) << "the set by id to the value the name set is no change";
    EXPECT_EQ(animator->Changes().back().parameter, "Forward");
    animator->SetBool(Animator::ParameterId(), true);  // an empty id sets nothing
    EXPECT_EQ(animator->Changes().size(), 4u);
}

TEST_F(AnimatorTest, TheRecordKeepsOnlyTheLatestChanges) {
    const int total = static_cast<int>(Animator::MAX_RECORDED_CHANGES) + 10;
    // Each k differs from the one before, which matters because an unchanged value would not be
    // recorded.
    for (int k = 0; k < total; ++k) animator->SetInteger("Step", k);
    ASSERT_EQ(animator->Changes().size(), Animator::MAX_RECORDED_CHANGES);
    EXPECT_EQ(animator->Changes().front().value, 10.0f);  // the ten oldest went
    EXPECT_EQ(animator->Changes().back().value, static_cast<float>(total - 1));
    // The bounded record does not limit the parameter, which holds the latest value.
    EXPECT_EQ(animator->GetInteger("Step"), total - 1);

    // The consumed triggers too: one fired each frame.
    for (int k = 0; k < total; ++k) {
        // "Old" is fired ten times, exactly as many as go over the limit, so a front entry of
        // "New" shows that they all went. The step in each pass is needed, as several sets before
        // one step would fire once.
        animator->SetTrigger(k < 10 ? "Old" : "New");
        device.Step();
    }
    ASSERT_EQ(animator->FiredTriggers().size(), Animator::MAX_RECORDED_CHANGES);
    EXPECT_EQ(animator->FiredTriggers().front(), "New");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilTheAnimationStepConsumesIt) {
    animator->SetTrigger("Fire");
    EXPECT_TRUE(animator->IsTriggerSet("Fire"));
    device.Step();
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));
    EXPECT_EQ(animator->FiredTriggers(), std::vector<std::string_view>{"Fire"});

    animator->SetTrigger("Reload");
    // Taken back before a step could consume it, so the trigger leaves no entry among the fired
    // ones.
    animator->ResetTrigger("Reload");
    device.Step();
    EXPECT_EQ(animator->FiredTriggers(), std::vector<std::string_view>{"Fire"});

    animator->speed = 0.0f;  // held still: the trigger waits
    animator->SetTrigger("Jump");
    device.Step();
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->speed = 1.0f;
    // The trigger set while the machine was held still fires now, without being set again.
    device.Step();
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string_view>{"Fire", "Jump"}));
}

TEST_F(AnimatorTest, ADampedFloatApproachesItsTargetWithoutOvershootInAboutTheDampTime) {
    struct Case {
        float dampTime;
        int framesToNinetyPercent;  // at 60 frames a second, within one frame
    };
    // Nine tenths come after about twice the damp time: 12 frames are 0.2 s for 0.1, and 58 are
    // 0.97 s for 0.5. A damp time of zero reaches the target in the first call.
    for (const Case& c : {Case{0.1f, 12}, Case{0.5f, 58}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.dampTime);
        // A set without damping puts the value left by the row before back to zero.
        animator->SetFloat("Speed", 0.0f);
        int frames = 0;
        float last = 0.0f;
        while (animator->GetFloat("Speed") < 0.9f && frames < 200) {
            // No device step runs in this loop. Each call moves the value on by the delta time it
            // is given, so a damped set has to be repeated every frame to arrive.
            animator->SetFloat("Speed", 1.0f, c.dampTime, 1.0f / 60.0f);
            EXPECT_GE(animator->GetFloat("Speed"), last);
            EXPECT_LE(animator->GetFloat("Speed"), 1.0f);
            last = animator->GetFloat("Speed");
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToNinetyPercent, 1);
    }
}

TEST_F(AnimatorTest, NonFiniteFloatsAreRefusedWithALogLine) {
    animator->SetFloat("Forward", 0.5f);
    animator->SetFloat("Forward", std::nanf(""));
    // The target is finite here, but the damp time is not, and that is refused as well. The old
    // value stays and no change is recorded.
    animator->SetFloat("Forward", 1.0f, INFINITY, 0.02f);
    EXPECT_EQ(animator->GetFloat("Forward"), 0.5f);
    EXPECT_EQ(animator->Changes().size(), 1u);
    EXPECT_TRUE(
        device.Log().Contains("Animator on 'Body': the float 'Forward' was given a value that is not"));
}

// Records each clip event it is sent, with the animator's clip time then, and each root-motion call.
constexpr Message<> BLOW{"Blow"};
// The argument comes from the clip event: one added with Value(1) arrives as foot 1.
constexpr Message<int> STEP{"Step"};
class ClipListener : public WithMessages<ClipListener, Behaviour> {
public:
    std::vector<std::string> got;
    int moves = 0;
    Vector3 moved{0.0f};
    bool disableOnBlow = false;
    void Blow() {
        // The cut applies to the number alone and does not round: 0.416667 is noted as 0.41.
        got.push_back("Blow@" + std::to_string(GetComponent<Animator>()->StateTime()).substr(0, 4));
        // Disables the animator while it is still in the middle of its own step, sending events.
        if (disableOnBlow) GetComponent<Animator>()->SetEnabled(false);
    }
    void Step(int foot) { got.push_back("Step" + std::to_string(foot)); }
    void OnAnimatorMove() override {
        ++moves;
        // The delta covers the current step only, so the sum over the calls is the whole distance
        // moved.
        moved += GetComponent<Animator>()->DeltaPosition();
    }
    // Clip events name their method as text, and this table connects those names to the functions
    // above.
    static MessageHandlers Handlers() {
        return {Handler(BLOW, &ClipListener::Blow), Handler(STEP, &ClipListener::Step)};
    }
};

class AnimatorStateTest : public AnimatorTest {
protected:
    // The listener sits on the animator's own object, where the events are delivered and where its
    // GetComponent<Animator>() looks.
    AnimatorStateTest() : listener(animator->GetGameObject().AddComponent<ClipListener>()) {}
    Ref<AnimationClip> Clip(const std::string& name, float length, WrapMode wrap) {
        AnimationClip* clip = world().Assets().Create<AnimationClip>(name);
        clip->length = length;
        clip->wrapMode = wrap;
        return Ref<AnimationClip>(clip);
    }
    ClipListener* listener;
};

TEST_F(AnimatorStateTest, AClipEventFiresOncePerPassAlsoWhenAStepSpansItsTime) {
    struct Case {
        const char* what;
        WrapMode wrap;
        float eventTime;
        float machineSpeed;
        int frames;
        int fires;
    };
    // Speed 30 makes a frame of 1/60 s into 0.5 s of clip, so ten frames are five loops with an
    // event in each. Speed 180 packs three loops into one step, which must still fire three times.
    // The rows at 0 and at the full length show that both ends of a clip count.
    const Case cases[] = {
        {"once, played past its end", WrapMode::Once, 0.5f, 1.0f, 120, 1},
        {"at the clip's start, as it enters", WrapMode::Once, 0.0f, 1.0f, 10, 1},
        {"at the clip's end", WrapMode::Once, 1.0f, 1.0f, 120, 1},
        {"looping, each loop", WrapMode::Loop, 0.5f, 1.0f, 160, 3},  // 2.67 s: 0.5, 1.5, 2.5
        {"looping, a step of half the clip each frame", WrapMode::Loop, 0.25f, 30.0f, 10, 5},  // 5 s of clip
        {"looping, a step of several loops", WrapMode::Loop, 0.25f, 180.0f, 1, 3},             // 3 s of clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each row keeps the counts apart, and destroying it at the end of the
        // row keeps its animator out of the steps that follow.
        Ref<GameObject> body = GameObject::Create(c.what);
        Animator* a = body->AddComponent<Animator>();
        ClipListener* l = body->AddComponent<ClipListener>();
        Ref<AnimationClip> clip = Clip(c.what, 1.0f, c.wrap);
        ASSERT_TRUE(clip->AddEvent({c.eventTime, "Blow", {}}));
        ASSERT_TRUE(a->AddState({"idle", clip, "", ""}));
        a->speed = c.machineSpeed;
        device.RunFrames(c.frames);
        EXPECT_EQ(static_cast<int>(l->got.size()), c.fires);
        world().DestroyImmediate(body.Get());
    }
}

TEST_F(AnimatorStateTest, ABoolBringsItsStateInAndEachEntryStartsItsClipAfresh) {
    Ref<AnimationClip> walk = Clip("walk", 1.0f, WrapMode::Loop);
    Ref<AnimationClip> attack = Clip("attack", 1.0f, WrapMode::Loop);
    ASSERT_TRUE(walk->AddEvent({0.5f, "Step", Value(1)}));
    ASSERT_TRUE(attack->AddEvent({0.4f, "Blow", {}}));
    ASSERT_TRUE(animator->AddState({"walk", walk, "", ""}));
    // The third field names the bool that brings the state in; a state with none, like walk, plays
    // while no such bool is set. The fourth names a float that scales the state's rate, and empty
    // means the clip's own rate.
    ASSERT_TRUE(animator->AddState({"attack", attack, "attack", ""}));
    EXPECT_FALSE(animator->AddState({"walk", attack, "", ""}));  // the name is taken
    EXPECT_FALSE(animator->AddState({"none", {}, "", ""}));
    // Adding states does not enter one; that waits for the first step.
    EXPECT_EQ(animator->CurrentState(), "");

    device.RunFrames(40);  // 0.67 s of walking: one step
    EXPECT_EQ(animator->CurrentState(), "walk");
    animator->SetBool("attack", true);
    device.RunFrames(30);  // 0.5 s into the attack: the blow at 0.4
    EXPECT_EQ(animator->CurrentState(), "attack");
    animator->SetBool("attack", false);
    device.RunFrames(20);  // back to walking, from its start: no step yet
    animator->SetBool("attack", true);
    device.RunFrames(20);  // 0.33 s: not yet at the blow
    device.RunFrames(10);
    // The equal times show that the second attack began at zero. Resumed from the 0.5 s where it
    // was left, it would have been past its blow and the 30 frames would have sent none.
    EXPECT_EQ(listener->got, (std::vector<std::string>{"Step1", "Blow@0.41", "Blow@0.41"}));
}

TEST_F(AnimatorStateTest, TheRootMotionIsTheClipsVelocityTurnedByTheBodyAndScaledByItsRate) {
    Ref<AnimationClip> walk = Clip("walk", 1.0f, WrapMode::Loop);
    // The velocity is in the body's own space, with z forward; the yaw of 90 degrees below turns
    // it onto the world's +x.
    walk->rootVelocity = Vector3(0.0f, 0.0f, 1.5f);
    Ref<AnimationClip> lunge = Clip("lunge", 0.5f, WrapMode::Once);
    lunge->rootVelocity = Vector3(0.0f, 0.0f, 4.0f);
    ASSERT_TRUE(animator->AddState({"walk", walk, "", "speed"}));
    ASSERT_TRUE(animator->AddState({"lunge", lunge, "lunge", ""}));
    animator->GetTransform().SetRotation(Euler(Vector3(0.0f, 90.0f, 0.0f)));  // facing +x

    device.RunFrames(60);  // the speed parameter unset: the clip's own rate
    EXPECT_EQ(listener->moves, 60);
    // 60 frames are one second at 1.5. An unset rate parameter must not count as the 0 that
    // GetFloat would answer, or the body would stand still.
    EXPECT_NEAR(listener->moved.x, 1.5f, 1e-3f);
    EXPECT_NEAR(listener->moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(animator->DeltaPosition().x, 1.5f / 60.0f, 1e-5f);

    listener->moved = Vector3(0.0f);
    animator->SetFloat("speed", 0.5f);
    device.RunFrames(60);
    EXPECT_NEAR(listener->moved.x, 0.75f, 1e-3f);

    // A clip that plays once moves the root for its length only.
    listener->moved = Vector3(0.0f);
    animator->SetBool("lunge", true);
    device.RunFrames(60);
    // The lunge moves at 4 for its 0.5 s, which makes 2. In the other 30 frames the delta is zero.
    // It names no rate parameter, so the 0.5 set for walking does not slow it.
    EXPECT_NEAR(listener->moved.x, 2.0f, 1e-3f);
    EXPECT_EQ(animator->DeltaPosition(), Vector3(0.0f));

    // A disabled behaviour is not asked, and a machine held still moves nothing.
    listener->SetEnabled(false);
    device.Step();
    // Three runs of 60 frames: the callback also came in the frames after the lunge had ended,
    // with nothing to move.
    EXPECT_EQ(listener->moves, 180);
    listener->SetEnabled(true);
    animator->speed = 0.0f;
    device.Step();
    EXPECT_EQ(listener->moves, 180);
    EXPECT_EQ(animator->DeltaPosition(), Vector3(0.0f));
}

TEST_F(AnimatorStateTest, AnEventThatDisablesTheAnimatorEndsItsStepAndBadEventsAreRefused) {
    Ref<AnimationClip> clip = Clip("swing", 1.0f, WrapMode::Loop);
    ASSERT_TRUE(clip->AddEvent({0.5f, "Blow", {}}));
    ASSERT_TRUE(clip->AddEvent({0.25f, "Blow", {}}));  // kept in time order
    // Accepted although the listener has no such method: a clip does not know who will hear it, so
    // the name is only looked up when the event is sent.
    ASSERT_TRUE(clip->AddEvent({0.75f, "Missing", {}}));
    EXPECT_EQ(clip->Events()[0].time, 0.25f);
    EXPECT_FALSE(clip->AddEvent({1.5f, "Blow", {}}));
    EXPECT_FALSE(clip->AddEvent({std::nanf(""), "Blow", {}}));
    EXPECT_FALSE(clip->AddEvent({0.1f, "", {}}));
    // One line for each refusal: a time past the clip's length, a time that is not a number, and
    // an empty method name.
    EXPECT_EQ(device.Log().Count("AnimationClip 'swing': the event"), 3);

    ASSERT_TRUE(animator->AddState({"swing", clip, "", ""}));
    animator->speed = 60.0f;  // the whole clip in one step
    listener->disableOnBlow = true;
    device.Step();
    // The blow at 0.25 switches the animator off, so the events at 0.5 and 0.75 are dropped, and
    // so is the root-motion call that would have closed the step.
    EXPECT_EQ(listener->got.size(), 1u);  // the second blow and the rest never came
    EXPECT_EQ(listener->moves, 0);

    listener->disableOnBlow = false;
    animator->SetEnabled(true);
    // Enabled again and with the listener leaving it on, the step gets through both blows to the
    // event at 0.75.
    device.Step();
    EXPECT_TRUE(device.Log().Contains("Missing"));  // a method nobody has is logged, as a message is
}

}  // namespace
