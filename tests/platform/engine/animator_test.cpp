#include "platform/engine/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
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
    animator->ResetTrigger("Reload");
    animator->ResetTrigger("Reload");
    std::vector<std::string> seen;
    for (const AnimatorChange& c : animator->Changes()) seen.push_back(std::string(c.parameter));
    EXPECT_EQ(seen, (std::vector<std::string>{"Crouch", "Forward", "Crouch", "Fire", "Fire", "Reload"}));

    // A trigger set again after the step consumed it fires again.
    device.Step();
    animator->SetTrigger("Fire");
    device.Step();
    EXPECT_EQ(animator->FiredTriggers(), (std::deque<std::string_view>{"Fire", "Fire"}));
}

TEST_F(AnimatorTest, AnIdSetsTheParameterItsNameDoes) {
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
    ASSERT_EQ(animator->Changes().size(), 4u) << "the set by id to the value the name set is no change";
    EXPECT_EQ(animator->Changes().back().parameter, "Forward");
    animator->SetBool(Animator::ParameterId(), true);  // an empty id sets nothing
    EXPECT_EQ(animator->Changes().size(), 4u);
}

TEST_F(AnimatorTest, TheRecordKeepsOnlyTheLatestChanges) {
    const int total = static_cast<int>(Animator::MAX_RECORDED_CHANGES) + 10;
    for (int k = 0; k < total; ++k) animator->SetInteger("Step", k);
    ASSERT_EQ(animator->Changes().size(), Animator::MAX_RECORDED_CHANGES);
    EXPECT_EQ(animator->Changes().front().value, 10.0f);  // the ten oldest went
    EXPECT_EQ(animator->Changes().back().value, static_cast<float>(total - 1));
    EXPECT_EQ(animator->GetInteger("Step"), total - 1);

    // The consumed triggers too: one fired each frame.
    for (int k = 0; k < total; ++k) {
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
    EXPECT_EQ(animator->FiredTriggers(), std::deque<std::string_view>{"Fire"});

    animator->SetTrigger("Reload");
    animator->ResetTrigger("Reload");
    device.Step();
    EXPECT_EQ(animator->FiredTriggers(), std::deque<std::string_view>{"Fire"});

    animator->speed = 0.0f;  // held still: the trigger waits
    animator->SetTrigger("Jump");
    device.Step();
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->speed = 1.0f;
    device.Step();
    EXPECT_EQ(animator->FiredTriggers(), (std::deque<std::string_view>{"Fire", "Jump"}));
}

TEST_F(AnimatorTest, ADampedFloatApproachesItsTargetWithoutOvershootInAboutTheDampTime) {
    struct Case {
        float dampTime;
        int framesToNinetyPercent;  // at 60 frames a second, within one frame
    };
    for (const Case& c : {Case{0.1f, 12}, Case{0.5f, 58}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.dampTime);
        animator->SetFloat("Speed", 0.0f);
        int frames = 0;
        float last = 0.0f;
        while (animator->GetFloat("Speed") < 0.9f && frames < 200) {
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
    animator->SetFloat("Forward", 1.0f, INFINITY, 0.02f);
    EXPECT_EQ(animator->GetFloat("Forward"), 0.5f);
    EXPECT_EQ(animator->Changes().size(), 1u);
    EXPECT_TRUE(
        device.Log().Contains("Animator on 'Body': the float 'Forward' was given a value that is not"));
}

}  // namespace
