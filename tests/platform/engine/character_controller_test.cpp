// The character controller's Move on the Bullet world: landing, walls, sliding, ledges and the hits it
// reports.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"

namespace {

// Keeps the names of the colliders' objects in the order the hits arrive. It is added to the
// controller's own object to receive them.
class HitRecorder : public Behaviour {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit.collider->GetGameObject().GetName());
    }
    std::vector<std::string> hits;
};

class CharacterControllerTest : public EngineTest {
protected:
    CharacterControllerTest() {
        // One metre thick and centred at -0.5, so the floor's top is at y = 0 and the heights
        // below can be read as distances from it.
        Box("floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        Box("wall", Vector3(0, 1, 5), Vector3(100, 4, 1));  // its face at z = 4.5
    }
    BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size) {
        Ref<GameObject> object = world().CreateObject(name);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<BoxCollider>(size);
    }
    // A 2 m capsule of radius 0.5 standing on the floor at (x, z).
    CharacterController* Player(float x, float z) {
        Ref<GameObject> object = world().CreateObject("player");
        // Half the 2 m height is 1.0, and the extra 0.08 keeps the capsule just clear of the
        // floor, so it does not start inside it.
        object->GetTransform().SetPosition(Vector3(x, 1.0f + 0.08f, z));
        return object->AddComponent<CharacterController>();
    }
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndIsGrounded) {
    CharacterController* player = Player(0, 0);
    player->GetTransform().SetPosition(Vector3(0, 3, 0));
    EXPECT_EQ(player->Move(Vector3(0, -0.5f, 0)), COLLIDED_NONE);
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_NEAR(player->GetTransform().Position().y, 2.5f, 1e-4f);
    // Unhindered, this would end at 2.5 - 5 = -2.5. The floor must stop it with its centre half a
    // height plus the skin above y = 0.
    EXPECT_EQ(player->Move(Vector3(0, -5, 0)), COLLIDED_BELOW);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(player->GetTransform().Position().y, 1.0f + player->skinWidth, 0.02f)
        << "a skin above the floor";
    player->Move(Vector3(0, -0.01f, 0));
    EXPECT_TRUE(player->IsGrounded()) << "still grounded when pressed into the floor";
    // This motion has no downward part, so the ground has to be found without the move running
    // into it.
    player->Move(Vector3(1, 0, 0));
    EXPECT_TRUE(player->IsGrounded()) << "grounded after walking on the floor without pressing into it";
    player->Move(Vector3(0, 1, 0));
    EXPECT_FALSE(player->IsGrounded()) << "a jump leaves the floor";
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    CharacterController* player = Player(0, 0);
    auto* recorder = player->GetGameObject().AddComponent<HitRecorder>();
    // Asks for 10 m, but the centre can get no nearer to the face at 4.5 than the 0.5 radius plus
    // the skin width.
    const uint8_t flags = player->Move(Vector3(0, 0, 10));
    EXPECT_TRUE(flags & COLLIDED_SIDES);
    EXPECT_NEAR(player->GetTransform().Position().z, 4.5f - 0.5f - player->skinWidth, 0.02f);
    // The floor under the capsule is not reported as a hit by this level move.
    EXPECT_EQ(recorder->hits, std::vector<std::string>{"wall"});

    const float xBefore = player->GetTransform().Position().x;
    // The wall takes the z part of the motion while the whole 2 m along x is kept.
    player->Move(Vector3(2, 0, 2));
    EXPECT_NEAR(player->GetTransform().Position().x, xBefore + 2.0f, 0.02f) << "the blocked part slides away";
    EXPECT_LT(player->GetTransform().Position().z, 4.5f - 0.5f);

    // Pressed a little into the wall, it still walks away from it freely.
    player->GetTransform().SetPosition(Vector3(0, 1.08f, 4.02f));
    // At z = 4.02 the 0.5 radius reaches 4.52, which is 0.02 into the wall. The full 1 m back to
    // 3.02 is expected, with no hold from the wall and no extra push out of it.
    player->Move(Vector3(0, 0, -1));
    EXPECT_NEAR(player->GetTransform().Position().z, 3.02f, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToTheStepOffset) {
    struct Case {
        const char* name;
        float ledge;  // height of the ledge's top
        bool climbs;
    };
    const Case cases[] = {{"a step just under the step offset", 0.28f, true},
                          {"a ledge above the step offset", 0.6f, false}};
    // Ledges stay in the world between cases, so each case gets its own place, 20 m from the last.
    // Both -40 and -20 lie on the floor, which spans -50 to 50.
    float x = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box("ledge", Vector3(x, c.ledge / 2.0f, -3.0f), Vector3(4, c.ledge, 2));  // its near face at z = -2
        CharacterController* player = Player(x, 0);
        // Ten moves ask for 4 m forward in all, though the ledge begins after 2 m. The small
        // downward part lets the player settle on whatever is beneath it.
        for (int i = 0; i < 10; ++i) player->Move(Vector3(0, -0.1f, -0.4f));
        const Vector3 at = player->GetTransform().Position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, 1.0f + c.ledge + player->skinWidth, 0.05f);
            EXPECT_LT(at.z, -2.5f);
        } else {
            EXPECT_NEAR(at.y, 1.0f + player->skinWidth, 0.05f);
            // A blocked capsule has its centre at least the 0.5 radius short of the face at -2.
            // The limit of -1.6 leaves 0.1 of slack.
            EXPECT_GT(at.z, -2.0f + 0.4f);
        }
        x += 20.0f;
    }
}

TEST_F(CharacterControllerTest, NonFiniteMotionIsRefused) {
    CharacterController* player = Player(0, 0);
    const Vector3 before = player->GetTransform().Position();
    // One bad component refuses the whole move. COLLIDED_NONE is also the answer to an
    // unobstructed move, so the log line is what tells the two apart.
    EXPECT_EQ(player->Move(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0)), COLLIDED_NONE);
    EXPECT_EQ(player->GetTransform().Position(), before);
    EXPECT_TRUE(device.Log().Contains("CharacterController.Move on player was given a non-finite motion"));
}

}  // namespace
