// A squad: the captain takes its followers, who keep their places around it as it walks, and fight on their
// own once they see the target.

#include "platform/agents/squad_captain.h"

#include <gtest/gtest.h>

#include "agent_level.h"
#include "platform/agents/formation_follower.h"
#include "platform/nav/nav_mesh_agent.h"

using agent_test::AgentTest;

TEST_F(AgentTest, FollowersKeepTheirPlacesAroundTheirCaptain) {
    AgentBase* captain = Soldier("Captain", Vector3(0, 0, -10), 0.0f, false);
    SquadCaptain* squad = captain->GetGameObject().AddComponent<SquadCaptain>();
    std::vector<Ref<FormationFollower>> members;
    for (float x : {-8.0f, 8.0f, 0.0f}) {
        AgentBase* soldier = Soldier("Follower", Vector3(x, 0, -16), 0.0f, false);
        members.emplace_back(soldier->GetGameObject().AddComponent<FormationFollower>());
    }
    squad->SetSquad(members);
    for (const Ref<FormationFollower>& member : members) EXPECT_EQ(member->Captain(), squad);
    // Place 2 is back at the x of place 0 but 2 units deeper, so a row holds two followers.
    EXPECT_EQ(squad->Offset(0), Vector3(-1, 0, -2));
    EXPECT_EQ(squad->Offset(2), Vector3(-1, 0, -4)) << "the next row behind";

    // Run builds the navigation mesh on its first call, so a short run has to come before a
    // destination is set.
    Run(0.1);
    ASSERT_TRUE(captain->Nav()->SetDestination(Vector3(0, 0, 8)));
    Run(10.0);
    for (const Ref<FormationFollower>& member : members) {
        SCOPED_TRACE(member->GetTransform().Position().x);
        EXPECT_LT(Across(member->GetTransform().Position(), member->Place()), 1.0f);
        // The followers start at z = -16. With the captain at z = 8, even the row 4 behind it lies
        // near z = 4, so a follower in its place is well past 0.
        EXPECT_GT(member->GetTransform().Position().z, 0.0f) << "it came along";
    }
}

TEST_F(AgentTest, AFollowerThatSeesTheTargetFightsInsteadOfKeepingItsPlace) {
    // Turned 180 degrees, the captain looks towards negative z, while the follower at heading 0
    // looks straight at the target 12 units ahead of it.
    AgentBase* captain = Soldier("Captain", Vector3(-10, 0, -10), 180.0f, false);
    SquadCaptain* squad = captain->GetGameObject().AddComponent<SquadCaptain>();
    AgentBase* soldier = Soldier("Follower", Vector3(10, 0, 0), 0.0f, false);
    Ref<FormationFollower> member(soldier->GetGameObject().AddComponent<FormationFollower>());
    squad->SetSquad({member});
    PlaceTarget(Vector3(10, 0, 12));
    Run(0.1);
    // The captain walks from z = -10 to -18, so a follower keeping its place would move to
    // negative z. Gaining z can then only mean the chase.
    ASSERT_TRUE(captain->Nav()->SetDestination(Vector3(-10, 0, -18))) << "its place keeps moving away";
    Run(1.0);
    EXPECT_EQ(soldier->State(), AgentState::Chase);
    EXPECT_EQ(captain->State(), AgentState::Idle) << "the target is behind the captain";
    EXPECT_GT(soldier->GetTransform().Position().z, 1.0f) << "towards the target, away from its place";
}
