#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/rigidbody.h"
#include "tests/platform/nav/nav_level.h"

namespace {

TEST_F(NavTest, TheMeshCoversTheFloorLessTheWallsAndWhatMoves) {
    Floor(10.0f);
    Wall(-0.5f, 0.5f, -6.0f, 6.0f);
    Box("Trigger", Vector3(5.0f, 1.0f, 5.0f), Vector3(2.0f))->GetComponent<BoxCollider>()->SetTrigger(true);
    Box("Crate", Vector3(-5.0f, 0.5f, 5.0f), Vector3(1.0f))->AddComponent<Rigidbody>();
    ASSERT_TRUE(mesh().Build());
    EXPECT_GT(mesh().PolygonCount(), 0);

    // The mesh lies within a cell height (0.1) above the floor. Its corners are a radius in from the floor's
    // edges; the wall's top is no floor, nor the ground beside the wall.
    NavMeshHit hit;
    EXPECT_TRUE(mesh().Sample(Vector3(-9.0f, 0.0f, -9.0f), hit, 0.15f));
    EXPECT_FALSE(mesh().Sample(Vector3(-9.8f, 0.0f, -9.8f), hit, 0.15f));
    EXPECT_FALSE(mesh().Sample(Vector3(0.0f, 3.0f, 0.0f), hit, 0.3f));
    EXPECT_FALSE(mesh().Sample(Vector3(0.0f, 0.0f, 0.0f), hit, 0.3f));
    // A trigger and a body that moves cut nothing out.
    EXPECT_TRUE(mesh().Sample(Vector3(5.0f, 0.0f, 5.0f), hit, 0.15f));
    EXPECT_TRUE(mesh().Sample(Vector3(-5.0f, 0.0f, 5.0f), hit, 0.15f));
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinItsRangeOnly) {
    Floor(5.0f);
    ASSERT_TRUE(mesh().Build());
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 2.0f}, 1.5f, true},   // above the floor, within range
        {{1.0f, 1.0f, 2.0f}, 0.5f, false},  // the floor is a metre down
        {{6.0f, 0.0f, 0.0f}, 2.0f, true},   // beside the floor's edge
        {{8.0f, 0.0f, 0.0f}, 2.0f, false},  // farther out than the range
        {{1.0f, 0.1f, 2.0f}, 0.05f, true},  // on the mesh
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance + 1e-4f);
        }
    }
}

TEST_F(NavTest, ANonFiniteSampleIsRefusedAndLoggedOnce) {
    Floor(5.0f);
    ASSERT_TRUE(mesh().Build());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(nan, 0.0f, 0.0f), hit, 1.0f));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), hit, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), hit, -1.0f));
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(device.Log().Count("NavMesh.SamplePosition was given the point"), 1);
}

TEST_F(NavTest, ALevelWithNoWalkableFloorHasNoMeshAndSaysSoOnce) {
    // A plank too steep to walk and a thin wall: geometry, but no floor.
    Box("Slope", Vector3(0.0f), Vector3(10.0f, 0.2f, 4.0f))
        ->GetTransform()
        .SetRotation(Euler(Vector3(0, 0, 60)));
    Wall(3.0f, 3.3f, -3.0f, 3.0f);
    NavMeshAgent* agent = Agent("Walker", Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(mesh().Build());
    EXPECT_FALSE(mesh().HasMesh());
    NavMeshHit hit;
    EXPECT_FALSE(mesh().Sample(Vector3(0.0f), hit, 100.0f));
    EXPECT_FALSE(agent->SetDestination(Vector3(1.0f, 0.0f, 1.0f)));
    device.RunFrames(5);
    EXPECT_EQ(agent->GetTransform().Position(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(device.Log().Count("has no navigation mesh: it has no walkable floor"), 1);
}

TEST_F(NavTest, ALevelWithAgentsHasItsMeshBuiltWhenItLoads) {
    registry->Add("Yard", [this] {
        Floor(10.0f);
        Agent("Walker", Vector3(-5.0f, 0.0f, 0.0f));
    });
    registry->Add("Empty", [] { GameObject::Create("Nothing"); });
    device.Boot();
    device.Step();  // loads the level at its end
    EXPECT_TRUE(mesh().HasMesh());
    device.Step();
    const uint64_t built = mesh().Generation();
    ASSERT_EQ(mesh().Agents().size(), 1u);
    EXPECT_TRUE(mesh().Agents()[0]->IsOnNavMesh());

    // A level without agents builds its mesh at the first query, and has none to give here.
    SceneManager::LoadScene("Empty");
    device.Step();
    EXPECT_EQ(mesh().Generation(), built);
    EXPECT_TRUE(mesh().Agents().empty());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), hit, 1.0f));
    EXPECT_EQ(mesh().Generation(), built + 1);
    EXPECT_TRUE(
        device.Log().Contains("level 'Empty' has no navigation mesh: it has no static boxes or meshes"));
}

TEST_F(NavTest, AMeshColliderFloorIsWalkedAsItIsWound) {
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    quad->triangles = {0, 1, 2, 0, 2, 3};  // clockwise from above: facing up
    Ref<GameObject> ground = GameObject::Create("Ground");
    ASSERT_TRUE(ground->AddComponent<MeshCollider>()->SetMesh(quad));
    ASSERT_TRUE(mesh().Build());
    NavMeshHit hit;
    EXPECT_TRUE(mesh().Sample(Vector3(2.0f, 0.5f, 2.0f), hit, 1.0f));

    // Wound the other way it faces down, and is no floor.
    quad->triangles = {0, 2, 1, 0, 3, 2};
    EXPECT_FALSE(mesh().Build());
}

TEST_F(NavTest, TrianglesThatAreNotWholeAreRefused) {
    NavMeshTriangles broken;
    broken.vertices = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    broken.triangles = {0, 1, 7};
    EXPECT_FALSE(mesh().BuildFromTriangles(broken));
    EXPECT_TRUE(device.Log().Contains("name a vertex it lacks"));
}

}  // namespace
