// The engine's physics on its Bullet world: bodies falling and resting, queries by layer and distance,
// trigger and collision callbacks, ignored pairs, and the refusal of non-finite input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
// As a query's maximum distance this means no limit. As a coordinate, direction, force or mass it
// is refused with a log entry, just as NOT_A_NUMBER is.
constexpr float INF = std::numeric_limits<float>::infinity();

// Notes each contact callback as "<object>.<callback>:<other object>".
class ContactRecorder : public Behaviour {
public:
    explicit ContactRecorder(std::vector<std::string>* sink) : out(sink) {}
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    // An enter keeps the whole collision, so that a test can check its point, normal and speed
    // later. For collisions just the enter and the exit are noted, so a body that stays at rest
    // adds nothing to the list.
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider);
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    Collision lastCollision;

private:
    // Builds entries such as "zone.TriggerEnter:walker": first the object that heard the callback,
    // then the one it met.
    void Note(const char* what, const Collider& other) {
        out->push_back(GetGameObject().GetName() + "." + what + ":" + other.GetGameObject().GetName());
    }
    // Not owned. Two recorders may share one list, which then also shows the order in which the
    // two sides of a pair were called.
    std::vector<std::string>* out;
};

// A unit cube about the origin, as eight corners and twelve triangles.
std::shared_ptr<const Mesh> CubeMesh() {
    auto mesh = std::make_shared<Mesh>();
    // The bits of i pick the corner: bit 0 is x, bit 1 is y and bit 2 is z. Corner 5 (binary 101)
    // is (0.5, -0.5, 0.5), and corners 0 to 3 make up the face at z -0.5.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    // Two triangles a face, in the corner numbers of the loop above: 0 2 1 and 1 2 3 cover the
    // face at z -0.5, 4 5 6 and 5 7 6 the one at z 0.5.
    mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

// A flat square of `size` in the object's XZ plane, as two triangles: a floor.
std::shared_ptr<const Mesh> FloorMesh(float size) {
    // Half the side, since the square is centred on the object: a size of 20 reaches from -10 to
    // 10 on x and z.
    const float h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {Vector3(-h, 0, -h), Vector3(h, 0, -h), Vector3(h, 0, h), Vector3(-h, 0, h)};
    // The winding turns both triangles upwards. For the first, the edges to its second and third
    // corner are (2h, 0, 2h) and (2h, 0, 0), whose cross product is (0, 4h², 0).
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// The members are public because some tests call them through a PhysicsTest reference inside a
// plain lambda. A test's own class derives from this one, and C++ does not let it use a protected
// member through a reference to the base.
class PhysicsTest : public EngineTest {
public:
    // Creates an object, puts it in place and only then adds the component, so the collider never
    // exists at the origin first. The local Ref ends with the call while the object lives on in
    // the world; the returned pointer is not owned and lasts no longer than that object.
    template <typename C, typename... Args>
    C* Place(const std::string& name, const Vector3& at, Args&&... args) {
        Ref<GameObject> object = world().CreateObject(name);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<C>(std::forward<Args>(args)...);
    }
    // A change, and how many colliders the next query then places (a second query places none again).
    struct Placing {
        const char* name;
        std::function<void()> change;
        uint64_t placed;
    };
    // Runs the changes in order on one scene, so each case starts from what the cases before it
    // left. SyncedColliders is a running count, hence the difference from the value read just
    // before the query.
    void ExpectPlacings(const std::vector<Placing>& cases) {
        PhysicsWorld& physics = world().GetPhysics();
        for (const Placing& c : cases) {
            SCOPED_TRACE(c.name);
            c.change();
            const uint64_t before = physics.SyncedColliders();
            // Starts at height 100 and goes straight up, where these tests place nothing. The miss
            // itself matters little: any query makes the world bring changed colliders in line,
            // and that is what gets counted.
            EXPECT_FALSE(Physics::Raycast(Vector3(0, 100, 0), Vector3(0, 1, 0)));
            EXPECT_EQ(physics.SyncedColliders() - before, c.placed);
            EXPECT_FALSE(Physics::Raycast(Vector3(0, 100, 0), Vector3(0, 1, 0)));
            EXPECT_EQ(physics.SyncedColliders() - before, c.placed) << "a second query places nothing again";
        }
    }
    // Turns seconds into frames at 60 a second, whatever the clock's own rate: 0.15 gives 9
    // frames. Rounding keeps a product that lands just under a whole number from losing a frame.
    // After targetFrameRate is set to 50 the frames are longer, so StepFor(1.5) is still 90 frames
    // but covers 1.8 seconds.
    void StepFor(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) device.Step();
    }
};

TEST_F(PhysicsTest, ABallFallsOntoABoxAndRestsOnIt) {
    // Both creation orders: the pair's sides are kept by creation order, so each order takes another path.
    for (const bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground created first" : "ball created first");
        // The first run's objects stay in the world, so the second run stands 50 to the side, well
        // past a ground that reaches 5 either way.
        const float x = groundFirst ? 0.0f : 50.0f;
        BoxCollider* ground = nullptr;
        // A box 1 high centred at y -0.5 has its top at y 0, so the ball of radius 0.5 comes to
        // rest with its centre at 0.5. The contact point is expected at y 0 for the same reason.
        if (groundFirst) ground = Place<BoxCollider>("ground", Vector3(x, -0.5f, 0), Vector3(10, 1, 10));
        SphereCollider* ball = Place<SphereCollider>("ball", Vector3(x, 3, 0), 0.5f);
        if (!groundFirst) ground = Place<BoxCollider>("ground", Vector3(x, -0.5f, 0), Vector3(10, 1, 10));
        Rigidbody* body = ball->GetGameObject().AddComponent<Rigidbody>();
        std::vector<std::string> contacts;
        auto* onBall = ball->GetGameObject().AddComponent<ContactRecorder>(&contacts);
        auto* onGround = ground->GetGameObject().AddComponent<ContactRecorder>(&contacts);

        // Out of the world and back gives the ground a new place in Bullet's own pair order, so one of the
        // two runs meets the pair in the other order from Bullet.
        StepFor(0.1);
        // Done while the ball is still in the air: its underside starts at 2.5, far from the
        // ground, so taking the ground out and putting it back ends no contact and adds nothing to
        // `contacts`.
        ground->SetEnabled(false);
        StepFor(0.05);
        ground->SetEnabled(true);
        StepFor(0.15);
        // The three waits add up to 18 frames, 0.3 seconds of fall. With a gravity of 9.81 that is
        // about 0.44 down at nearly 3 a second, so both limits leave room for how the steps add
        // up.
        EXPECT_LT(ball->GetTransform().Position().y, 3.0f - 0.3f) << "gravity pulls it down";
        EXPECT_LT(body->Velocity().y, -1.0f);

        StepFor(3.0);
        EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "it rests on the box's top";
        EXPECT_NEAR(ball->GetTransform().Position().x, x, 0.05f);
        EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
        // Each pair's sides are called in creation order.
        const std::vector<std::string> expected =
            groundFirst
                ? std::vector<std::string>{"ground.CollisionEnter:ball", "ball.CollisionEnter:ground"}
                : std::vector<std::string>{"ball.CollisionEnter:ground", "ground.CollisionEnter:ball"};
        EXPECT_EQ(contacts, expected) << "one enter on each side, and no exit while it rests";
        // A free fall of 2.5 under a gravity of 9.81 ends at about 7 a second. The speed has to be
        // the one before the solver stopped the ball; read afterwards it would be near zero.
        EXPECT_GT(onBall->lastCollision.RelativeSpeed(), 3.0f) << "it hit at the speed it fell at";
        EXPECT_NEAR(onBall->lastCollision.point.y, 0.0f, 0.05f)
            << "they met on the box's top, under the ball";
        EXPECT_NEAR(onBall->lastCollision.point.x, x, 0.05f);
        EXPECT_EQ(onBall->lastCollision.collider.Get(), ground);
        // The two sides get the same contact with opposite normals: each side's normal points from
        // the other object towards itself. Code that reacts to the normal depends on this sign.
        EXPECT_GT(onBall->lastCollision.normal.y, 0.9f) << "the normal points from the ground to the ball";
        EXPECT_LT(onGround->lastCollision.normal.y, -0.9f) << "and on the ground's side, from the ball to it";
        EXPECT_EQ(onGround->lastCollision.collider.Get(), ball);
    }
}

TEST_F(PhysicsTest, ARestingBodyEntersItsContactOnce) {
    Place<BoxCollider>("floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 10));
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and get the fixture as an
        // argument.
        Collider* (*make)(PhysicsTest&, const Vector3&);
    };
    const Case cases[] = {
        {"sphere",
         [](PhysicsTest& t, const Vector3& at) -> Collider* {
             return t.Place<SphereCollider>("body", at, 0.5f);
         }},
        {"box",
         [](PhysicsTest& t, const Vector3& at) -> Collider* { return t.Place<BoxCollider>("body", at); }},
        {"capsule",
         [](PhysicsTest& t, const Vector3& at) -> Collider* {
             return t.Place<CapsuleCollider>("body", at, 0.5f, 2.0f);
         }},
    };
    // The bodies land at x -30, 0 and 30 on a floor that reaches 50 either way. They stay in the
    // world from case to case, and the spacing keeps them from touching one another.
    float x = -30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* body = c.make(*this, Vector3(x, 1.5f, 0));
        x += 30.0f;
        body->GetGameObject().AddComponent<Rigidbody>();
        std::vector<std::string> log;
        body->GetGameObject().AddComponent<ContactRecorder>(&log);
        // Long enough to fall, land and settle. A contact that was lost for a step and found again
        // would add an exit and a second enter, so the single entry shows that it held throughout,
        // whatever the shape.
        StepFor(4.0);
        EXPECT_EQ(log, (std::vector<std::string>{"body.CollisionEnter:floor"}));
    }
}

// Plain colliders sleep in Bullet until the game moves them; once moved they meet even a body that has gone
// to sleep.
TEST_F(PhysicsTest, AStillColliderMovedLaterMeetsASleepingBody) {
    Place<BoxCollider>("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SphereCollider* ball = Place<SphereCollider>("ball", Vector3(0, 0.5f, 0), 0.5f);
    ball->GetGameObject().AddComponent<Rigidbody>();
    BoxCollider* door = Place<BoxCollider>("door", Vector3(5, 0.5f, 0));
    StepFor(4.0);  // the ball settles and sleeps
    std::vector<std::string> log;
    // Added after the ball has settled, so its contact with the floor is already old and does not
    // show up in the log.
    ball->GetGameObject().AddComponent<ContactRecorder>(&log);
    // The unit door now spans x 0.45 to 1.45, while the ball reaches 0.5: an overlap of 0.05. The
    // door has no Rigidbody, so the contact depends on its move alone reaching a body that has
    // stopped being simulated.
    door->GetTransform().SetPosition(Vector3(0.95f, 0.5f, 0));
    StepFor(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"ball.CollisionEnter:door"});
}

TEST_F(PhysicsTest, GravityCanBeTurnedOffAndChanged) {
    Rigidbody* body =
        Place<SphereCollider>("ball", Vector3(0, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    // Set before the first step, so the ball has not begun to fall and its height can be compared
    // with a tight tolerance.
    body->SetUseGravity(false);
    StepFor(0.5);
    EXPECT_NEAR(body->GetTransform().Position().y, 5.0f, 1e-4f);
    body->SetUseGravity(true);
    StepFor(0.5);
    EXPECT_LT(body->Velocity().y, -3.0f) << "gravity back on";
    Physics::SetGravity(Vector3(0, 0, 0));
    // Taking gravity away does not take away the speed already gained, so the fall is stopped by
    // hand before checking that nothing speeds the body up again.
    body->SetVelocity(Vector3(0.0f));
    StepFor(0.5);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-4f) << "a world without gravity";
    EXPECT_EQ(Physics::Gravity(), Vector3(0.0f));
}

TEST_F(PhysicsTest, BodiesFollowTheirSettings) {
    Rigidbody* floating =
        Place<SphereCollider>("floating", Vector3(0, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    floating->SetUseGravity(false);
    Rigidbody* kinematic =
        Place<SphereCollider>("kinematic", Vector3(5, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    // Gravity is left on for this one: a kinematic body is not moved by it, while the floating
    // body beside it needs its gravity switched off to stay.
    kinematic->SetKinematic(true);
    Rigidbody* pushed =
        Place<SphereCollider>("pushed", Vector3(-5, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    pushed->SetUseGravity(false);
    pushed->SetMass(2.0f);
    // An impulse changes the speed once, by impulse over mass: 4 / 2 = 2 along x. After one second
    // the body has gone from x -5 to about -3, which also shows that nothing slows it down on the
    // way.
    pushed->AddForce(Vector3(4, 0, 0), ForceMode::Impulse);
    Rigidbody* frozen =
        Place<BoxCollider>("frozen", Vector3(-5, 5, 5))->GetGameObject().AddComponent<Rigidbody>();
    frozen->SetUseGravity(false);
    frozen->SetFreezeRotation(true);
    // The spin is pushed on purpose, since a box that nobody turns would pass the check below even
    // without its rotation frozen.
    frozen->AddTorque(Vector3(0, 10, 0), ForceMode::Impulse);

    StepFor(1.0);
    EXPECT_NEAR(floating->GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(kinematic->GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(pushed->Velocity().x, 2.0f, 1e-3f) << "an impulse of 4 on 2 kg";
    EXPECT_NEAR(pushed->GetTransform().Position().x, -5.0f + 2.0f, 0.05f);
    EXPECT_NEAR(glm::length(frozen->AngularVelocity()), 0.0f, 1e-4f);
}

// A body turned a quarter about Y: its own forward is the world's +X.
TEST_F(PhysicsTest, RelativeForcesAndTorquesActAlongTheBodysOwnAxesInEveryMode) {
    world().Clock().targetFrameRate = 50;  // one fixed step a frame
    struct Case {
        ForceMode mode;
        // Worked out for a step of 0.02 seconds. Force is 4 / 2 * 0.02 = 0.04 and Acceleration,
        // which leaves out the mass, 0.08; Impulse is 4 / 2 = 2 and VelocityChange is the 4
        // itself. The first two depend on the length of the step, which is why exactly one step
        // may run.
        float speed;  // along the world's +X after one step, for a push of 4 forward on 2 kg
    };
    for (const Case& c :
         {Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
          Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        SCOPED_TRACE(FORCE_MODE_NAMES[static_cast<int>(c.mode)]);
        Rigidbody* body =
            Place<SphereCollider>("turned", Vector3(0, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
        // The push below is along the body's own z. Applied along the world's axes by mistake, it
        // would show up in z and leave x at zero.
        body->GetTransform().SetRotation(Euler(Vector3(0, 90, 0)));
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddRelativeForce(Vector3(0, 0, 4), c.mode);
        device.Step();
        EXPECT_NEAR(body->Velocity().x, c.speed, 1e-4f);
        EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
        // Gone at once, because the next case puts its sphere in the same spot and overlapping
        // bodies would push each other apart.
        world().DestroyImmediate(&body->GetGameObject());
    }

    Rigidbody* spun =
        Place<SphereCollider>("spun", Vector3(0, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    spun->GetTransform().SetRotation(Euler(Vector3(0, 90, 0)));
    spun->SetUseGravity(false);
    // The turned body's forward is the world's +X, so the spin is expected about x, with y and z
    // left at zero.
    spun->AddRelativeTorque(Vector3(0, 0, 1), ForceMode::Impulse);  // about its own forward
    device.Step();
    EXPECT_GT(spun->AngularVelocity().x, 0.1f);
    EXPECT_NEAR(spun->AngularVelocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(spun->AngularVelocity().z, 0.0f, 1e-4f);

    // Both calls return normally and leave a log entry that names the call and the object. The
    // relative versions report under their own names and not under AddForce or AddTorque.
    spun->AddRelativeForce(Vector3(NOT_A_NUMBER, 0, 0));
    spun->AddRelativeTorque(Vector3(0, INF, 0));
    for (const char* call : {"AddRelativeForce", "AddRelativeTorque"})
        EXPECT_TRUE(
            device.Log().Contains(std::string("Rigidbody.") + call + " on spun was given a non-finite value"))
            << call;
}

TEST_F(PhysicsTest, AnExplosionPushesAwayAndFallsOffWithDistance) {
    Rigidbody* near =
        Place<SphereCollider>("near", Vector3(1, 0, 0))->GetGameObject().AddComponent<Rigidbody>();
    Rigidbody* far =
        Place<SphereCollider>("far", Vector3(0, 0, 3))->GetGameObject().AddComponent<Rigidbody>();
    Rigidbody* outside =
        Place<SphereCollider>("outside", Vector3(-9, 0, 0))->GetGameObject().AddComponent<Rigidbody>();
    for (Rigidbody* b : {near, far, outside}) {
        b->SetUseGravity(false);
        // The push falls off in a straight line to zero at the radius of 5, measured to where each
        // body stands: 10 * (1 - 1/5) = 8 at distance 1 and 10 * (1 - 3/5) = 4 at distance 3. The
        // body at distance 9 gets nothing. The bodies keep the default mass of 1, so the impulse
        // equals the speed.
        b->AddExplosionForce(10.0f, Vector3(0), 5.0f, 0.0f, ForceMode::Impulse);
    }
    StepFor(0.05);
    EXPECT_NEAR(near->Velocity().x, 10.0f * (1.0f - 1.0f / 5.0f), 1e-3f);
    EXPECT_NEAR(far->Velocity().z, 10.0f * (1.0f - 3.0f / 5.0f), 1e-3f);
    EXPECT_EQ(outside->Velocity(), Vector3(0.0f));
}

TEST_F(PhysicsTest, QueriesFindTheNearestColliderByMaskAndDistance) {
    BoxCollider* wall = Place<BoxCollider>("wall", Vector3(0, 0, 10), Vector3(4, 4, 1));
    wall->GetGameObject().SetLayer(21);
    Ref<GameObject> soldier = world().CreateObject("soldier");
    BoxCollider* hitbox = Place<BoxCollider>("hitbox", Vector3(0, 0, 5));
    // Puts the hitbox under a parent without a collider, so that the hit's collider and the root
    // of its hierarchy are two different objects.
    hitbox->GetTransform().SetParent(&soldier->GetTransform());
    hitbox->GetGameObject().SetLayer(4);
    BoxCollider* ignored = Place<BoxCollider>("ignoreRaycast", Vector3(0, 0, 2));
    // The nearest of the three boxes, so a query that fails to leave this layer out reports it in
    // place of the hitbox.
    ignored->GetGameObject().SetLayer(IGNORE_RAYCAST_LAYER);

    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // The distances are the near faces, half a box before each centre: 2 - 0.5 = 1.5, 5 - 0.5 =
    // 4.5 and 10 - 0.5 = 9.5. The limit of 4 ends half a unit before the hitbox, and although the
    // box on layer 2 is within that limit, the default mask passes over it.
    const Case cases[] = {
        {"default mask skips layer 2", INF, DEFAULT_RAYCAST_LAYERS, "hitbox", 4.5f},
        {"all layers see layer 2", INF, ALL_LAYERS, "ignoreRaycast", 1.5f},
        {"mask of layer 21 sees the wall only", INF, 1 << 21, "wall", 9.5f},
        {"too short to reach", 4.0f, DEFAULT_RAYCAST_LAYERS, nullptr, 0.0f},
        {"mask of an empty layer", INF, 1 << 30, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come back in world units, 4.5 for
        // the hitbox, and not in multiples of the direction given.
        const bool found = Physics::Raycast(Vector3(0), Vector3(0, 0, 2), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetGameObject().GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.Root(), &soldier->GetTransform()) << "the root of the hit object's hierarchy";
    // The box spans x -0.5 to 0.5. A sphere of radius 0.5 moving along x 0.8 reaches in to 0.3 and
    // catches it, while the thin ray at 0.8 goes by. The mask of layer 4 leaves the wall behind it
    // out of the answer.
    EXPECT_TRUE(Physics::SphereCast(Vector3(0.8f, 0, 0), 0.5f, Vector3(0, 0, 1), hit, INF, 1 << 4));
    EXPECT_EQ(hit.collider.Get(), hitbox) << "the sphere's edge catches the box the ray would miss";
    EXPECT_FALSE(Physics::Raycast(Vector3(0.8f, 0, 0), Vector3(0, 0, 1), hit, INF, 1 << 4));
    // The hitbox's near face is at z 4.5, so a line to z 6 crosses it and one to z 4 stops short.
    // Both lines run through the box on layer 2, which the default mask skips here as well.
    EXPECT_TRUE(Physics::Linecast(Vector3(0), Vector3(0, 0, 6), hit));
    EXPECT_FALSE(Physics::Linecast(Vector3(0), Vector3(0, 0, 4)));

    hitbox->SetEnabled(false);
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider.Get(), wall) << "a disabled collider is not hit";
    hitbox->SetEnabled(true);
    // No step runs between the move and the ray, so the query itself has to bring the box to its
    // new place: 7 - 0.5 = 6.5.
    hitbox->GetTransform().SetPosition(Vector3(0, 0, 7));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f) << "a moved collider is hit where it now stands";

    std::vector<std::string> names;
    // The sphere spans z 4 to 10: it holds the hitbox at 7 and reaches into the wall, which begins
    // at 9.5. The box on layer 2 ends at 2.5 and is out of reach. The order of the result is
    // checked too, with the wall, placed first, in front.
    for (Collider* c : Physics::OverlapSphere(Vector3(0, 0, 7), 3.0f))
        names.push_back(c->GetGameObject().GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"wall", "hitbox"}));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 7), 3.0f, 1 << 30).empty());
}

// A sphere or an upright capsule swept at spheres, capsules and boxes (flat, tilted, turned, at an edge and
// a corner, where a box's margin rounds it) meets them where Bullet's own narrow phase met them, without
// handing them to it; a capsule alongside a box's or a capsule's side (a line of nearest points, of which
// Bullet picks one) is left to Bullet, unless it stays further from it than its sweep is long.
TEST_F(PhysicsTest, ASweepMeetsSpheresCapsulesAndBoxesWhereBulletDoes) {
    using Shape = std::function<void(GameObject&)>;
    const auto box = [](Vector3 size) -> Shape {
        return [size](GameObject& o) { o.AddComponent<BoxCollider>(size); };
    };
    const Shape ball = [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); };
    const Shape pill = [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 2.0f); };
    // Ten units along `direction`: how far the sphere cases sweep.
    const auto ahead = [](Vector3 from, Vector3 direction) {
        return from + glm::normalize(direction) * 10.0f;
    };
    // Zero is not a usable sphere radius, which lets it mark the capsule cases: the loop casts a
    // sphere when the radius is above zero and sweeps the capsule otherwise.
    constexpr float CAPSULE = 0.0f;  // the mover: a 0.4 by 2 capsule, else a sphere of that radius
    struct Case {
        const char* name;
        Shape shape;
        Vector3 eulerDegrees;  // the shape's rotation
        Vector3 from, to;
        float sphereRadius;
        bool asksBullet;
        float fraction;  // of the sweep, where it met the shape (1: not at all)
        Vector3 point, normal;
    };
    const Vector3 down(0, -1, 0);
    const Vector3 at1(0.3f, 3, 0.2f), at2(0.5f, 3, 0.2f), at3(1.2f, 3, 0), at4(-3, 2, -2.5f), at5(0.3f, 5, 0),
        at6(3, 0.2f, 0.1f), at7(0.5f, 5, 0.3f), at8(1.5f, 3, 0), at9(0, 3, 0);
    // Some fractions can be checked by hand. The first sphere starts at y 3 above a top at 0.5 and
    // touches after 3 - 0.5 - 0.4 = 2.1 of its ten units: 0.21. The capsule over the floor has its
    // foot at y 1 and meets the top after 0.5 of a fall of 2: 0.25. The capsule heading for the
    // box's side touches at x -1.4, after 1.6 of 6 units: 0.2667.
    const Case cases[] = {
        {"sphere, flat box", box(Vector3(10, 1, 10)), Vector3(0), at1, ahead(at1, down), 0.4f, false, 0.21f,
         Vector3(0.2999997f, 0.5f, 0.1999994f), Vector3(0, 1, 0)},
        {"sphere, tilted box", box(Vector3(10, 1, 10)), Vector3(0, 0, 20), at2, ahead(at2, down), 0.4f, false,
         0.1860255f, Vector3(0.636808f, 0.7638679f, 0.1999999f), Vector3(-0.34202f, 0.9396927f, 0)},
        {"sphere, a box's edge", box(Vector3(2)), Vector3(0), at3, ahead(at3, down), 0.4f, false, 0.1670521f,
         Vector3(0.9817892f, 0.9935445f, 0), Vector3(0.5447305f, 0.8386112f, 0)},
        {"sphere, a turned box's corner", box(Vector3(2, 1, 3)), Vector3(10, 25, 5), at4,
         ahead(at4, Vector3(1, -0.4f, 0.8f)), 0.3f, false, 0.3834695f,
         Vector3(-0.1400226f, 0.5623967f, -0.271514f), Vector3(-0.005882209f, 0.9810603f, 0.1936134f)},
        {"sphere, a capsule's cap", pill, Vector3(0), at5, ahead(at5, down), 0.4f, false, 0.3651404f,
         Vector3(0.1666548f, 0.9714087f, 0), Vector3(0.3333096f, 0.9428174f, 0)},
        {"sphere, a leaning capsule's side", pill, Vector3(0, 0, 30), at6, ahead(at6, Vector3(-1, 0, 0)),
         0.4f, false, 0.2082618f, Vector3(0.5730748f, 0.00121399f, 0.05555254f),
         Vector3(0.8606636f, 0.4969043f, 0.1111051f)},
        {"sphere, a sphere", ball, Vector3(0), at7, ahead(at7, down), 0.4f, false, 0.3726916f,
         Vector3(0.3570752f, 0.9091734f, 0.2142451f), Vector3(0.3570752f, 0.9091734f, 0.2142451f)},
        {"sphere passing beside a box",
         box(Vector3(2)),
         Vector3(0),
         at8,
         ahead(at8, down),
         0.4f,
         false,
         1.0f,
         {},
         {}},
        {"sphere moving away from a box",
         box(Vector3(2)),
         Vector3(0),
         at9,
         ahead(at9, Vector3(0, 1, 0)),
         0.4f,
         false,
         1.0f,
         {},
         {}},
        {"capsule onto a floor", box(Vector3(10, 1, 10)), Vector3(0), Vector3(0.3f, 2, 0.2f),
         Vector3(0.5f, 0, 0.1f), CAPSULE, false, 0.2499999f, Vector3(0.3500006f, 0.5f, 0.1750003f),
         Vector3(0, 1, 0)},
        {"capsule onto a box's edge", box(Vector3(2)), Vector3(0), Vector3(1.3f, 3, 0), Vector3(1.3f, 1, 0),
         CAPSULE, false, 0.5803387f, Vector3(0.9909074f, 0.9853916f, 0), Vector3(0.7726852f, 0.6347895f, 0)},
        {"capsule onto a box turned about y", box(Vector3(2, 1, 3)), Vector3(0, 35, 0),
         Vector3(0.4f, 3, 0.9f), Vector3(0.2f, 0.5f, 0.7f), CAPSULE, false, 0.6f,
         Vector3(0.2800002f, 0.5f, 0.7799999f), Vector3(0, 1, 0)},
        {"capsule onto a sphere", ball, Vector3(0), Vector3(1.2f, 3, 0.3f), Vector3(1.2f, -1, 0.3f), CAPSULE,
         false, 0.4359372f, Vector3(0.8569974f, 0.4686712f, 0.2142494f),
         Vector3(0.8569974f, 0.4686712f, 0.2142494f)},
        {"capsule along a box's side", box(Vector3(2)), Vector3(0), Vector3(-3, 0, 0), Vector3(3, 0, 0),
         CAPSULE, true, 0.2666667f, Vector3(-1, 0, 0), Vector3(-1, 0, 0)},
        // Off a corner of the shape's box, where Bullet's broad phase lets a shape pass that stays clear.
        {"capsule passing a box's side out of reach",
         box(Vector3(2)),
         Vector3(0),
         Vector3(1.32f, 0, 1.32f),
         Vector3(1.35f, 0, 1.29f),
         CAPSULE,
         false,
         1.0f,
         {},
         {}},
        {"capsule passing a capsule out of reach",
         pill,
         Vector3(0),
         Vector3(0.778f, 0.3f, 0.778f),
         Vector3(0.813f, 0.3f, 0.743f),
         CAPSULE,
         false,
         1.0f,
         {},
         {}},
        {"capsule nearing a capsule's side, all but in reach",
         pill,
         Vector3(0),
         Vector3(0.778f, 0.3f, 0.778f),
         Vector3(0.64f, 0.3f, 0.64f),
         CAPSULE,
         true,
         1.0f,
         {},
         {}},
    };
    Ref<GameObject> walker = world().CreateObject("walker");
    // Far from the origin, where the shapes stand, so the collider that lends itself to the
    // capsule sweeps is not in the way of the sphere casts.
    walker->GetTransform().SetPosition(Vector3(100, 0, 0));
    const CapsuleCollider& self = *walker->AddComponent<CapsuleCollider>(0.4f, 2.0f);
    PhysicsWorld& physics = world().GetPhysics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> object = world().CreateObject("shape");
        object->GetTransform().SetRotation(Euler(c.eulerDegrees));
        c.shape(*object);
        const float length = glm::distance(c.from, c.to);
        // Counts the shapes handed to Bullet's narrow phase. One shape stands in the way, so the
        // difference is 1 when the sweep left it to Bullet and 0 when it worked out the answer
        // itself or ruled the shape out.
        const uint64_t before = physics.BulletShapeTests();
        ShapeSweep met;
        // Both ways of asking end up as a ShapeSweep. A sphere hit's distance is divided by the
        // sweep's length to make a fraction; on a miss `met` stays as constructed, which has to
        // read as no collider and a fraction of 1 for the checks below.
        if (c.sphereRadius > 0.0f) {
            RaycastHit hit;
            if (Physics::SphereCast(c.from, c.sphereRadius, c.to - c.from, hit, length))
                met = {hit.collider.Get(), hit.distance / length, hit.point, hit.normal};
        } else {
            met = physics.SweepCapsule(self, 0.4f, 2.0f, c.from, c.to);
        }
        EXPECT_EQ(physics.BulletShapeTests() - before, c.asksBullet ? 1u : 0u);
        // Removes the shape so that the next case finds just its own. From here on `met.collider`
        // points at something destroyed: it may be compared with null, but not followed.
        world().DestroyImmediate(object.Get());
        ASSERT_EQ(met.collider != nullptr, c.fraction < 1.0f);
        // Multiplied by the length so that the tolerance is a distance in the world. The sweeps
        // are from about 0.04 to 10 units long, and a tolerance on the bare fraction would mean
        // something else for each.
        EXPECT_NEAR(met.fraction * length, c.fraction * length, 1e-5f);
        if (met.collider == nullptr) continue;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(met.point[i], c.point[i], 1e-5f);
            EXPECT_NEAR(met.normal[i], c.normal[i], 1e-5f);
        }
    }
}

// The rays and sweeps walk Bullet's broad phase themselves; against Bullet's own query calls on the same
// world they find the same collider at the same distance, point and normal, bit for bit: over boxes,
// spheres, capsules and meshes, triggers, shapes still long enough to have joined Bullet's tree of still
// leaves and shapes moved since, and where shapes tie (twin boxes in one place, still or moved, a seam
// between two boxes), which the first shape of Bullet's order wins.
TEST_F(PhysicsTest, RaysAndSweepsFindWhatBulletsOwnQueriesFind) {
    Place<BoxCollider>("ground", Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
    // Two identical boxes in one place: a query that meets one meets the other at the same
    // distance, so the answer shows which shape was offered first. A walk that visits the same
    // shapes in another order gets these wrong.
    Place<BoxCollider>("twin a", Vector3(4, 1, 4), Vector3(2));
    Place<BoxCollider>("twin b", Vector3(4, 1, 4), Vector3(2));
    // This one and the fourth wait far from the twins until the still shapes have settled. They
    // join them afterwards, which makes a four-way tie between shapes that stayed and shapes that
    // moved.
    BoxCollider* third = Place<BoxCollider>("third twin", Vector3(30, 1, 30), Vector3(2));
    BoxCollider* fourth = Place<BoxCollider>("fourth twin", Vector3(-30, 1, 30), Vector3(2));
    // The two seam boxes share the plane x -4 and have the same height. The paths straight down at
    // x -4 run along that plane and touch both tops at once.
    Place<BoxCollider>("seam left", Vector3(-5, 0.5f, 0), Vector3(2, 1, 2));
    Place<BoxCollider>("seam right", Vector3(-3, 0.5f, 0), Vector3(2, 1, 2));
    Place<SphereCollider>("ball", Vector3(0, 1, -6), 1.0f);
    Place<CapsuleCollider>("post", Vector3(6, 1, -4), 0.5f, 2.0f);
    BoxCollider* crate = Place<BoxCollider>("crate", Vector3(-6, 1, 6), Vector3(1.5f, 1, 2));
    crate->GetTransform().SetRotation(Euler(Vector3(10, 35, 0)));
    // A trigger, so it takes part in the rounds that ask for Collide and has to be passed over in
    // those that ask for Ignore.
    Place<BoxCollider>("zone", Vector3(0, 1, 8), Vector3(3))->SetTrigger(true);
    MeshCollider* rock = Place<MeshCollider>("rock", Vector3(8, 1, 8));
    rock->SetMesh(CubeMesh());
    rock->SetConvex(true);
    Place<MeshCollider>("ramp", Vector3(-8, 0.2f, -8))->SetMesh(FloorMesh(4));
    StepFor(0.2);  // long enough for the still shapes to move to Bullet's tree of still leaves
    third->GetTransform().SetPosition(Vector3(4, 1, 4));  // back among the moving leaves, beside its twins
    third->GetGameObject().SetLayer(9);
    fourth->GetTransform().SetPosition(Vector3(4, 1, 4));
    fourth->GetGameObject().SetLayer(9);
    Ref<GameObject> walker = world().CreateObject("walker");
    walker->GetTransform().SetPosition(Vector3(20, 1, 20));
    walker->SetLayer(8);
    const CapsuleCollider& self = *walker->AddComponent<CapsuleCollider>(0.4f, 2.0f);
    SphereCollider* rolling = Place<SphereCollider>("rolling", Vector3(2, 0.5f, -2), 0.5f);
    // Moved after the wait, so it counts as a moving shape in the broad phase. Its layer, shared
    // with the walker, lets one of the masks leave it out.
    rolling->GetTransform().SetPosition(Vector3(2, 0.6f, -2));
    rolling->GetGameObject().SetLayer(8);

    PhysicsWorld& physics = world().GetPhysics();
    struct Found {
        Collider* collider = nullptr;
        float distance = 0.0f;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        // Compares the fields for equality with no tolerance, so the two walks must agree to the
        // last digit and not just closely.
        bool operator==(const Found&) const = default;
    };
    // All layers; all but the moving sphere's and the walker's (the moved twins are still seen); none of the
    // moved shapes.
    const int masks[] = {ALL_LAYERS, ~(1 << 8), ~((1 << 8) | (1 << 9))};
    // The ray and sphere lambdas hold this by reference, so the loop changes the mask for their
    // next query by assigning it.
    int mask = ALL_LAYERS;
    const auto ray = [&](const Vector3& from, const Vector3& to, QueryTriggers triggers) {
        RaycastHit hit;
        // The limit is the distance between the two points, so the query ends at `to` even though
        // it is asked for as a start and a direction.
        if (!Physics::Raycast(from, to - from, hit, glm::distance(from, to), mask, triggers)) return Found{};
        return Found{hit.collider.Get(), hit.distance, hit.point, hit.normal};
    };
    const auto sphere = [&](const Vector3& from, const Vector3& to, QueryTriggers triggers) {
        RaycastHit hit;
        if (!Physics::SphereCast(from, 0.4f, to - from, hit, glm::distance(from, to), mask, triggers))
            return Found{};
        return Found{hit.collider.Get(), hit.distance, hit.point, hit.normal};
    };
    // SweepCapsule is given no mask and no trigger setting here, so both are left aside. Its
    // result is a fraction of the sweep and goes into the distance field, which is fine because a
    // capsule's answer is compared only with another capsule's.
    const auto capsule = [&](const Vector3& from, const Vector3& to, QueryTriggers) {
        const ShapeSweep met = physics.SweepCapsule(self, 0.4f, 2.0f, from, to);
        return Found{met.collider, met.fraction, met.point, met.normal};
    };
    // Straight down onto each shape and onto the ties, along the axes, slanted, and a sweep too short for
    // Bullet to give it a direction.
    std::vector<std::pair<Vector3, Vector3>> paths;
    // Each path runs from 6 above the given spot to 4 below it. One of them goes down beside the
    // centre of the seam, at z 0.7, and the last one, at x 13, has nothing but the ground under
    // it.
    for (const Vector3& at : {Vector3(4, 0, 4), Vector3(-4, 0, 0), Vector3(-4, 0, 0.7f), Vector3(0, 0, -6),
                              Vector3(6, 0, -4), Vector3(-6, 0, 6), Vector3(0, 0, 8), Vector3(8, 0, 8),
                              Vector3(-8, 0, -8), Vector3(2, 0, -2), Vector3(13, 0, 1)})
        paths.emplace_back(at + Vector3(0, 6, 0), at + Vector3(0, -4, 0));
    for (int i = 0; i < 40; ++i) {
        // The starts lie on a circle of radius 9, 0.61 radians apart, so forty of them go round
        // almost four times without repeating a spot. Their heights run from 0.5 to 1.1.
        const float a = 0.61f * static_cast<float>(i);
        const Vector3 from(9.0f * std::cos(a), 0.5f + 0.1f * static_cast<float>(i % 7), 9.0f * std::sin(a));
        paths.emplace_back(from, Vector3(-from.x, 3.0f - from.y, -from.z * 0.5f));
        // All of these drop by 3. An i divisible by 3 adds 6 along x and an odd i takes 6 off z,
        // so i = 2 goes straight down, i = 1 slants in one plane and i = 3 in both.
        paths.emplace_back(from, from + Vector3(i % 3 == 0 ? 6.0f : 0.0f, -3.0f, i % 2 == 0 ? 0.0f : -6.0f));
    }
    paths.emplace_back(Vector3(4, 3.1f, 4), Vector3(4, 3.1f - 1e-4f, 4));
    struct Query {
        const char* name;
        std::function<Found(const Vector3&, const Vector3&, QueryTriggers)> run;
    };
    const Query queries[] = {{"ray", ray}, {"sphere", sphere}, {"capsule", capsule}};
    const auto Text = [](const Vector3& v) {
        return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
    };
    int hits = 0;
    for (const Query& q : queries) {
        for (const auto& [triggers, layers] :
             {std::pair{QueryTriggers::Ignore, masks[0]}, std::pair{QueryTriggers::Collide, masks[0]},
              std::pair{QueryTriggers::Ignore, masks[1]}, std::pair{QueryTriggers::Ignore, masks[2]}}) {
            mask = layers;
            for (const auto& [from, to] : paths) {
                SCOPED_TRACE(std::string(q.name) + " mask " + std::to_string(mask) + " from " + Text(from) +
                             " to " + Text(to));
                // The same query runs twice in the same world, first on Bullet's walk and then on
                // the engine's own. Nothing moves in between, so a difference can come only from
                // the walk. The switch is left on the engine's own walk afterwards.
                physics.UseBulletWalk(true);
                const Found bullet = q.run(from, to, triggers);
                physics.UseBulletWalk(false);
                const Found own = q.run(from, to, triggers);
                EXPECT_EQ(own.collider, bullet.collider)
                    << (own.collider ? own.collider->GetGameObject().GetName() : "none") << " instead of "
                    << (bullet.collider ? bullet.collider->GetGameObject().GetName() : "none");
                EXPECT_TRUE(own == bullet);
                // Counts Bullet's hits, since two walks that both find nothing would also agree.
                // The total at the end keeps the comparison from passing on paths that meet
                // nothing.
                hits += bullet.collider != nullptr ? 1 : 0;
            }
        }
    }
    EXPECT_GT(hits, 200) << "the paths meet the shapes";
}

// The walk of the broad phase offers the narrow phase the same shapes as Bullet's own walk, in the same
// order, whatever the query's direction: along an axis (Bullet's stand-in for an infinite inverse), slanted,
// from a start on a box's face, and too short to have a direction; over still shapes and moved ones.
TEST_F(PhysicsTest, TheWalkOffersWhatBulletsWalkOffersInItsOrder) {
    // A fixed seed, so the crowd of shapes and the paths do not depend on a random source that
    // changes from run to run.
    uint32_t seed = 7;
    const auto next = [&](float low, float high) {
        // The product wraps at 32 bits, which is defined for unsigned numbers. The upper 24 bits
        // divided by 2^24 give a fraction from 0 to just under 1, and a float holds 24 bits
        // exactly; the result is that fraction of the way from low to high.
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Collider*> shapes;
    for (int i = 0; i < 120; ++i) {
        const Vector3 at(next(-8, 8), next(0, 4), next(-8, 8));
        if (i % 3 == 0)
            shapes.push_back(
                Place<BoxCollider>("box", at, Vector3(next(0.5f, 3), next(0.5f, 2), next(0.5f, 3))));
        else if (i % 3 == 1)
            shapes.push_back(Place<SphereCollider>("ball", at, next(0.2f, 1)));
        else
            shapes.push_back(Place<CapsuleCollider>("post", at, next(0.2f, 0.6f), next(1, 3)));
    }
    StepFor(0.2);  // into Bullet's tree of still leaves
    for (size_t i = 0; i < shapes.size(); i += 3)
        shapes[i]->GetTransform().Translate(Vector3(next(-1, 1), 0.0f, next(-1, 1)));
    Ref<GameObject> walker = world().CreateObject("walker");
    // Beyond the crowd, which was placed within 8 of the origin on x and z.
    walker->GetTransform().SetPosition(Vector3(30, 1, 30));
    const CapsuleCollider& self = *walker->AddComponent<CapsuleCollider>(0.4f, 2.0f);

    PhysicsWorld& physics = world().GetPhysics();
    std::vector<std::pair<Vector3, Vector3>> paths;
    for (int i = 0; i < 40; ++i) {
        const Vector3 from(next(-10, 10), next(-1, 6), next(-10, 10));
        // Each start gives five paths: straight down, along +x, along -z, to another random point,
        // and one a hundred-thousandth long. The axis paths have two components at zero, where the
        // inverse of the direction is not finite.
        paths.emplace_back(from, from + Vector3(0, -10, 0));
        paths.emplace_back(from - Vector3(10, 0, 0), from + Vector3(10, 0, 0));
        paths.emplace_back(from + Vector3(0, 0, 10), from - Vector3(0, 0, 10));
        paths.emplace_back(from, Vector3(next(-10, 10), next(-1, 6), next(-10, 10)));
        paths.emplace_back(from, from + Vector3(1e-5f, 0, 0));
    }
    // From the top face of a box, straight up and across it.
    const Bounds top = shapes[3]->GetBounds();
    const Vector3 onFace(top.center.x, top.Max().y, top.center.z);
    paths.emplace_back(onFace, onFace + Vector3(0, 5, 0));
    paths.emplace_back(onFace, onFace + Vector3(5, 0, 0));
    const std::function<void(const Vector3&, const Vector3&)> queries[] = {
        [](const Vector3& from, const Vector3& to) {
            RaycastHit hit;
            Physics::Raycast(from, to - from, hit, glm::distance(from, to), ALL_LAYERS,
                             QueryTriggers::Collide);
        },
        [](const Vector3& from, const Vector3& to) {
            RaycastHit hit;
            Physics::SphereCast(from, 0.4f, to - from, hit, glm::distance(from, to), ALL_LAYERS,
                                QueryTriggers::Collide);
        },
        [&](const Vector3& from, const Vector3& to) { physics.SweepCapsule(self, 0.4f, 2.0f, from, to); },
        [](const Vector3& from, const Vector3& to) {  // a ray without end
            // Without an end the walk cannot stop at a distance, so this offers the shapes along
            // the whole line and not just those between the two points.
            RaycastHit hit;
            Physics::Raycast(from, to - from, hit, INF, ALL_LAYERS, QueryTriggers::Collide);
        },
    };
    size_t offered = 0;
    for (const auto& query : queries) {
        for (const auto& [from, to] : paths) {
            std::vector<const Collider*> bullet, own;
            physics.UseBulletWalk(true);
            // From here on the world notes the shapes it offers in this list. The calls must come
            // in this order, with the recording moved to `own` before the second query, or the two
            // walks would write into one list.
            physics.RecordOffered(&bullet);
            query(from, to);
            physics.UseBulletWalk(false);
            physics.RecordOffered(&own);
            query(from, to);
            // Stops the recording before the two lists go out of scope at the end of this round;
            // the world holds a bare pointer to the last one.
            physics.RecordOffered(nullptr);
            // Vectors compare element by element, so the same shapes in another order fail here,
            // even when the nearest hit comes out the same.
            EXPECT_EQ(own, bullet) << "from " << from.x << ", " << from.y << ", " << from.z << " to " << to.x
                                   << ", " << to.y << ", " << to.z;
            offered += bullet.size();
        }
    }
    EXPECT_GT(offered, 1000u) << "the paths pass many shapes";
}

// Bullet's ray finds nothing in a convex shape from a point inside it; from deep inside, the ray passes over
// the shape without asking Bullet.
TEST_F(PhysicsTest, ARayFromInsideASphereCapsuleOrBoxDoesNotSeeIt) {
    Place<SphereCollider>("ball", Vector3(0, 0, 0), 1.0f);
    Place<CapsuleCollider>("body", Vector3(10, 0, 0), 0.4f, 2.0f);
    BoxCollider* crate = Place<BoxCollider>("crate", Vector3(20, 0, 0), Vector3(2));
    crate->GetTransform().SetRotation(Euler(Vector3(0, 30, 0)));
    PhysicsWorld& physics = world().GetPhysics();
    struct Case {
        const char* name;
        Vector3 from;
        bool asksBullet;
    };
    // Depth decides who answers. The ball's centre is 1 from its surface and is passed over at
    // once, while 0.995 is 0.005 from it and goes to Bullet. The body's upper cap is centred 0.6
    // up, so a point at 0.8 is 0.2 inside; on its side, 0.397 of a radius of 0.4 is just 0.003
    // inside. The crate's top is at 1: 0.9 is clear of it, but 0.995 with 0.99 lies in the rounded
    // edge.
    const Case cases[] = {
        {"the ball's centre", Vector3(0, 0, 0), false},
        {"just inside the ball", Vector3(0, 0.995f, 0), true},
        {"the body's upper cap", Vector3(10, 0.8f, 0), false},
        {"just inside the body's side", Vector3(10.397f, 0, 0), true},
        {"inside the crate near its top", Vector3(20.5f, 0.9f, 0.3f), false},
        {"in the crate's rounded edge", Vector3(20, 0.995f, 0.99f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = physics.BulletShapeTests();
        // The shapes stand 10 apart along x and the ray goes along z, so only the shape around the
        // start can be tested. The answer is a miss both ways; the count shows whether Bullet was
        // needed for it.
        EXPECT_FALSE(Physics::Raycast(c.from, Vector3(0, 0, 1), 5.0f));
        EXPECT_EQ(physics.BulletShapeTests() - before, c.asksBullet ? 1u : 0u);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, -3), Vector3(0, 0, 1), hit, 5.0f)) << "from outside";
    // The body's side faces the ray at z -0.4, so the way from z -3 is 2.6. This shows the shape
    // is there to be hit and that the misses above come from starting inside it.
    EXPECT_NEAR(hit.distance, 2.6f, 1e-2f);
}

// An overlap is a shape that reaches into the sphere: one that only comes within the collision margin is not
// inside it, so a spot just above the ground is free (spawn points test this way).
TEST_F(PhysicsTest, OverlapSphereFindsOnlyWhatReachesIntoTheSphere) {
    BoxCollider* ground = Place<BoxCollider>("ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    BoxCollider* post =
        Place<BoxCollider>("post", Vector3(3, 1, 0), Vector3(1, 2, 1));  // faces at x 2.5 and 3.5
    struct Case {
        const char* name;
        Vector3 centre;
        std::vector<Collider*> expected;
    };
    // The radius is 0.5 and the ground's top is at y 0, so a centre at 0.51 leaves a gap of 0.01
    // and one at 0.49 reaches 0.01 in. Along x the post's face is at 2.5: a centre at 1.99 reaches
    // 2.49, and one at 2.01 reaches 2.51. A spot over a corner region is tried as well, since the
    // gap must not depend on where above the ground it is.
    const Case cases[] = {
        {"0.01 above the ground", Vector3(0, 0.51f, 0), {}},
        {"0.01 above the ground, off its centre", Vector3(-5.86f, 0.51f, -4.5f), {}},
        {"0.03 above the ground, inside the margin", Vector3(0, 0.53f, 0), {}},
        {"0.01 into the ground", Vector3(0, 0.49f, 0), {ground}},
        {"0.01 short of the post's face", Vector3(1.99f, 1, 0), {}},
        {"0.01 into the post", Vector3(2.01f, 1, 0), {post}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::OverlapSphere(c.centre, 0.5f, ALL_LAYERS, QueryTriggers::Ignore), c.expected);
    }
}

// The world brings a collider in line only when something about it changed since the last query or step:
// each kind of change must reach Bullet before the next query.
TEST_F(PhysicsTest, AQueryAfterAChangeSeesTheColliderWhereItNowStands) {
    // What a change may touch. The target hangs under the holder and the holder under the
    // grandparent, while `other` stands apart with no children, ready to become the new parent.
    struct Scene {
        GameObject& grandparent;
        GameObject& holder;
        GameObject& other;
        BoxCollider& target;
        float y;  // the row's height
    };
    struct Case {
        const char* name;
        void (*change)(Scene&, World&);
        float distance;  // from the origin along +z to the target; below zero: no hit
    };
    // The target starts at z 10 with its near face at 9.5. Centred at 6 it is met at 5.5, and
    // carried 4 further by its grandparent at 13.5. With its parent at half scale the centre comes
    // to 5 and the half size to 0.25: 4.75. At size 3 the face is at 10 - 1.5 = 8.5. Under
    // `other`, which stands at z -4, the kept local 10 puts it at 6.
    const Case cases[] = {
        {"its own position set",
         [](Scene& s, World&) { s.target.GetTransform().SetPosition(Vector3(0, s.y, 6)); }, 5.5f},
        {"its local position assigned",
         [](Scene& s, World&) { s.target.GetTransform().localPosition = Vector3(0, 0, 6); }, 5.5f},
        {"its local position added to",
         [](Scene& s, World&) { s.target.GetTransform().localPosition += Vector3(0, 0, -4); }, 5.5f},
        {"translated", [](Scene& s, World&) { s.target.GetTransform().Translate(Vector3(0, 0, -4)); }, 5.5f},
        {"its parent moved",
         [](Scene& s, World&) { s.holder.GetTransform().SetPosition(Vector3(0, s.y, -4)); }, 5.5f},
        {"its parent's parent moved",
         [](Scene& s, World&) { s.grandparent.GetTransform().localPosition = Vector3(0, s.y, 4); }, 13.5f},
        {"its parent turned away",
         [](Scene& s, World&) { s.holder.GetTransform().localRotation = Euler(Vector3(0, 90, 0)); }, -1.0f},
        {"its parent rotated", [](Scene& s, World&) { s.holder.GetTransform().Rotate(Vector3(0, 90, 0)); },
         -1.0f},
        {"its parent scaled down",
         [](Scene& s, World&) { s.holder.GetTransform().localScale = Vector3(0.5f); }, 4.75f},
        {"reparented under a moved object, keeping its local pose",
         [](Scene& s, World&) { s.target.GetTransform().SetParent(&s.other.GetTransform(), false); }, 5.5f},
        {"its centre moved", [](Scene& s, World&) { s.target.SetCenter(Vector3(0, 0, -4)); }, 5.5f},
        {"resized", [](Scene& s, World&) { s.target.SetSize(Vector3(3.0f)); }, 8.5f},
        {"disabled", [](Scene& s, World&) { s.target.SetEnabled(false); }, -1.0f},
        {"disabled and enabled again",
         [](Scene& s, World&) {
             s.target.SetEnabled(false);
             // A query has to fall between the two changes, so that the world deals with the
             // disabled collider before it is enabled again. This ray runs at height 0, where no
             // row stands. The same goes for the parent's case further down.
             EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
             s.target.SetEnabled(true);
         },
         9.5f},
        {"its parent deactivated", [](Scene& s, World&) { s.holder.SetActive(false); }, -1.0f},
        {"its parent deactivated and activated again",
         [](Scene& s, World&) {
             s.holder.SetActive(false);
             EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
             s.holder.SetActive(true);
         },
         9.5f},
        {"its object destroyed at the end of the frame",
         [](Scene& s, World& w) { w.Destroy(&s.target.GetGameObject()); }, -1.0f},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stands on a row of its own, so the cases before it are out of the ray's way.
        y += 10.0f;
        Ref<GameObject> grandparent = world().CreateObject("grandparent");
        grandparent->GetTransform().SetPosition(Vector3(0, y, 0));
        Ref<GameObject> holder = world().CreateObject("holder", &grandparent->GetTransform());
        Ref<GameObject> other = world().CreateObject("other");
        other->GetTransform().SetPosition(Vector3(0, y, -4));
        BoxCollider* target = Place<BoxCollider>("target", Vector3(0, y, 10));
        // Keeps the target where it stands in the world. The holder is at the row's origin, so the
        // local position becomes (0, 0, 10), which the cases that set or add to the local position
        // count on.
        target->GetTransform().SetParent(&holder->GetTransform());
        Scene scene{*grandparent, *holder, *other, *target, y};
        const Vector3 origin(0, y, 0);
        RaycastHit hit;
        // This query also brings the target into place in Bullet. Without it the change would be
        // part of the first placing, and a change that failed to mark the collider would go
        // unnoticed.
        ASSERT_TRUE(Physics::Raycast(origin, Vector3(0, 0, 1), hit, 100.0f));
        ASSERT_NEAR(hit.distance, 9.5f, 1e-3f) << "where it stood before the change";

        // No step runs between the change and the ray. For the destroyed target this means the ray
        // must already pass it by, although the object itself goes at the end of the frame.
        c.change(scene, world());
        const bool found = Physics::Raycast(origin, Vector3(0, 0, 1), hit, 100.0f);
        EXPECT_EQ(found, c.distance >= 0.0f);
        if (found && c.distance >= 0.0f) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
        device.Step();  // the end of the frame: destroys happen, and the step syncs what changed
    }
}

// A pose set to the value it holds (to the bit) is no move.
TEST_F(PhysicsTest, AQueryPlacesOnlyTheCollidersThatMovedOrChanged) {
    // A still level of boxes, and a player whose root and a child each carry a collider.
    for (int i = 0; i < 20; ++i)
        Place<BoxCollider>("wall" + std::to_string(i), Vector3(50.0f + i * 3.0f, 0, 0));
    BoxCollider* body = Place<BoxCollider>("player", Vector3(0, 0, 10));
    Ref<GameObject> hand = world().CreateObject("hand", &body->GetTransform());
    // A child with a collider of its own under a root that has one too: moving the child places
    // one collider, moving the root places two.
    hand->GetTransform().localPosition = Vector3(0, 3, 0);
    hand->AddComponent<BoxCollider>();
    Ref<GameObject> idle = world().CreateObject("idle");
    idle->GetTransform().localPosition = Vector3(0, 0, 30);
    idle->AddComponent<BoxCollider>();
    device.Step();
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 100, 0), Vector3(0, 1, 0)));  // places them all
    // Two moves of the root before one query still count as 2, since what is placed is the final
    // pose. Setting the pose it already has counts as 0. Minus zero compares equal to zero but has
    // other bits, and the check for a change goes by the bits, so that case counts as 1.
    ExpectPlacings({
        {"nothing moved", [] {}, 0},
        {"the child moved", [&] { hand->GetTransform().localPosition = Vector3(0, 4, 0); }, 1},
        {"the root moved, carrying the child", [&] { body->GetTransform().Translate(Vector3(0, 0, 1)); }, 2},
        {"the root moved twice before the query",
         [&] {
             body->GetTransform().Translate(Vector3(0, 0, 1));
             body->GetTransform().Translate(Vector3(0, 0, 1));
         },
         2},
        {"a collider resized", [&] { body->SetSize(Vector3(2.0f)); }, 1},
        {"the root set to the pose it has",
         [&] {
             Transform& t = body->GetTransform();
             t.localPosition = t.localPosition.Value();
             t.SetRotation(t.Rotation());
             t.localScale = t.localScale.Value();
         },
         0},
        {"the child set to minus zero where it stood at zero",
         [&] { hand->GetTransform().localPosition = Vector3(-0.0f, 4, 0); }, 1},
    });
    // The child's collider stands where its parent's move put it.
    RaycastHit hit;
    // The root has gone from z 10 to 13, by 1 and then twice by 1, without the child being
    // touched. The hand's near face is therefore at 12.5, and its height is the 4 it was last
    // given; the root's own box, 2 high, stays below the ray.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 4, 0), Vector3(0, 0, 1), hit, 100.0f));
    EXPECT_EQ(&hit.collider->GetGameObject(), hand.Get());
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
}

// A move marks the colliders below the moved transform through branches without colliders of their own
// (a rig's bones), also once a collider was parented onto such a branch, and no longer once it left it.
// A bar turned back and forth, and moved without turning, is met where each pose puts it.
TEST_F(PhysicsTest, ATurnedColliderIsPlacedWithEachRotation) {
    BoxCollider* bar = Place<BoxCollider>("bar", Vector3(0), Vector3(6, 1, 0.2f));
    Transform& t = bar->GetTransform();
    const Vector3 across(0, 0, 1);
    struct Step {
        const char* name;
        float turn;  // about y, in degrees
        Vector3 at;
        bool metAtTheEnd;  // by a ray along z at x 2.5
    };
    // The bar is 6 long and 0.2 thick. Unturned it covers x -3 to 3 and is met at 2.5; turned a
    // quarter it covers just x -0.1 to 0.1, and the ray goes by until the bar itself moves to 2.5.
    // The fifth step keeps the rotation and changes the position, the sixth does the reverse, so
    // neither may be skipped because the other stayed the same.
    const Step steps[] = {
        {"unturned", 0, Vector3(0), true},
        {"turned across", 90, Vector3(0), false},
        {"turned back", 0, Vector3(0), true},
        {"turned across again", 90, Vector3(0), false},
        {"moved, turned as it was", 90, Vector3(2.5f, 0, 0), true},
        {"turned back where it is", 0, Vector3(2.5f, 0, 0), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        t.SetRotation(Euler(Vector3(0, step.turn, 0)));
        t.SetPosition(step.at);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Vector3(2.5f, 0, -5), across, hit, 10.0f), step.metAtTheEnd);
        // At 0.05 beside its centre the bar is met in both poses, as it is at least 0.1 wide to
        // either side.
        ASSERT_TRUE(Physics::Raycast(Vector3(step.at.x + 0.05f, 0, -5), across, hit, 10.0f));
        // From z -5 the unturned bar's face is at -0.1, 4.9 away. Turned, its end reaches to z -3,
        // which is 2 away.
        EXPECT_NEAR(hit.distance, step.turn == 0 ? 4.9f : 2.0f, 1e-2f) << "its near face";
    }
}

TEST_F(PhysicsTest, AMoveReachesCollidersBelowBareBranches) {
    BoxCollider* body = Place<BoxCollider>("player", Vector3(0, 0, 10));
    Ref<GameObject> rig = world().CreateObject("rig", &body->GetTransform());
    Ref<GameObject> bone = world().CreateObject("bone", &rig->GetTransform());
    Ref<GameObject> hand = world().CreateObject("hand");
    hand->AddComponent<BoxCollider>();
    Ref<GameObject> bare = world().CreateObject("bare", &body->GetTransform());
    // The counts follow where the hand hangs. On the bone it is placed along with the root (2) and
    // by the bone alone (1), though neither the rig nor the bone has a collider. Changing the
    // parent places it once even though it stays where it was in the world. Once it is off, the
    // root places just itself (1), and a bare branch places nothing.
    ExpectPlacings({
        {"first placed", [] {}, 2},
        {"the hand parented onto the bone", [&] { hand->GetTransform().SetParent(&bone->GetTransform()); },
         1},
        {"the root moved, carrying the hand", [&] { body->GetTransform().Translate(Vector3(0, 0, 1)); }, 2},
        {"the bone moved", [&] { bone->GetTransform().localPosition = Vector3(0, 1, 0); }, 1},
        {"the hand moved off the rig", [&] { hand->GetTransform().SetParent(nullptr); }, 1},
        {"the root moved without it", [&] { body->GetTransform().Translate(Vector3(0, 0, 1)); }, 1},
        {"a bare branch moved", [&] { bare->GetTransform().localPosition = Vector3(1, 0, 0); }, 0},
        {"the hand back on the bone, gone with the rig",
         [&] {
             hand->GetTransform().SetParent(&bone->GetTransform());
             // Takes the bone and the hand along with the rig before the query runs, so the hand
             // that was just marked by its new parent must not be placed, nor still be looked for
             // when the root moves next.
             world().DestroyImmediate(rig.Get());
         },
         0},
        {"the root moved, its branch gone", [&] { body->GetTransform().Translate(Vector3(0, 0, 1)); }, 1},
    });
}

TEST_F(PhysicsTest, ATriangleMeshIsLevelGeometryForQueriesBodiesAndControllers) {
    MeshCollider* floor = Place<MeshCollider>("floor", Vector3(0, 1, 0));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit))
        << "no mesh yet: in nobody's way";
    ASSERT_TRUE(floor->SetMesh(FloorMesh(20.0f)));

    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 3), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider.Get(), floor);
    // The floor lies at y 1 and the ray starts at 5, so it travels 4. The sphere cast below stops
    // its radius earlier, at 3.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::SphereCast(Vector3(2, 5, 3), 0.5f, Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 1.2f, 0), 0.5f), std::vector<Collider*>{floor});
    EXPECT_FALSE(Physics::Raycast(Vector3(12, 5, 0), Vector3(0, -1, 0), hit)) << "past its edge";

    // The square reached 10 from its centre, so the ray at x 12 missed; at twice the scale it
    // reaches 20. The mesh itself is not set again.
    floor->GetTransform().localScale = Vector3(2.0f, 1.0f, 2.0f);
    EXPECT_TRUE(Physics::Raycast(Vector3(12, 5, 0), Vector3(0, -1, 0), hit)) << "scaled to twice the size";
    floor->GetTransform().Translate(Vector3(0, -1, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f) << "moved with its transform";

    const Bounds bounds = floor->GetBounds();
    EXPECT_EQ(bounds.center, Vector3(0.0f));
    // A flat mesh has a height of exactly zero, with no margin added to its bounds.
    EXPECT_EQ(bounds.extents, Vector3(20, 0, 20));
    EXPECT_EQ(floor->ClosestPoint(Vector3(3, 4, -2)), Vector3(3, 0, -2)) << "straight down onto the surface";
    EXPECT_EQ(floor->ClosestPoint(Vector3(25, 0, 0)), Vector3(20, 0, 0)) << "past its edge: the edge";

    Rigidbody* ball =
        Place<SphereCollider>("ball", Vector3(0, 3, 0), 0.5f)->GetGameObject().AddComponent<Rigidbody>();
    CharacterController* walker = Place<CharacterController>("walker", Vector3(5, 1.5f, 5));
    StepFor(2.0);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "a body rests on it";
    // Asks for 1 down, more than there is room for, so the floor has to stop it. It starts at 1.5
    // and ends at 1 plus its skin width, half its height and the gap it keeps.
    walker->Move(Vector3(0.5f, -1.0f, 0));
    EXPECT_TRUE(walker->IsGrounded()) << "a controller stands on it";
    EXPECT_NEAR(walker->GetTransform().Position().y, 1.0f + walker->skinWidth, 0.02f);

    // A moving body cannot take a triangle mesh: it is refused as the body's shape and stays put.
    MeshCollider* rock = Place<MeshCollider>("rock", Vector3(40, 5, 0));
    rock->SetMesh(FloorMesh(1.0f));
    rock->GetGameObject().AddComponent<Rigidbody>();
    StepFor(0.5);
    EXPECT_EQ(rock->GetTransform().Position(), Vector3(40, 5, 0));
    EXPECT_TRUE(
        device.Log().Contains("MeshCollider on rock is not convex, so a moving Rigidbody cannot use it"));
}

TEST_F(PhysicsTest, AConvexMeshIsTheHullOfItsVerticesAndCanMove) {
    Place<BoxCollider>("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    MeshCollider* cube = Place<MeshCollider>("cube", Vector3(0, 0, 5));
    cube->SetConvex(true);
    ASSERT_TRUE(cube->SetMesh(CubeMesh()));
    // Scaled after the mesh was set: the hull has to follow, with half a side now 1, so the near
    // face is at 5 - 1 = 4 and the far one at 6.
    cube->GetTransform().localScale = Vector3(2.0f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.2f, 0), Vector3(0, 0, 1), hit, INF, ALL_LAYERS));
    EXPECT_EQ(hit.collider.Get(), cube);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "its face, with no margin around it";
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(cube->GetBounds().extents, Vector3(1.0f));
    EXPECT_EQ(cube->ClosestPoint(Vector3(0, 0.5f, 5)), Vector3(0, 0.5f, 5)) << "a point inside is its own";
    const Vector3 outside = cube->ClosestPoint(Vector3(0, 0.5f, 9));
    EXPECT_NEAR(outside.z, 6.0f, 1e-3f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-3f);

    // Added at run time to a falling object: the hull is its body's shape.
    Ref<GameObject> crate = world().CreateObject("crate");
    crate->GetTransform().SetPosition(Vector3(-5, 4, 0));
    // The body comes first and has no shape yet; the collider, its convex flag and its mesh follow
    // one by one. The body has to take up the hull when it finally appears, or the crate would
    // fall through the ground.
    crate->AddComponent<Rigidbody>();
    MeshCollider* hull = crate->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetMesh(CubeMesh());
    StepFor(3.0);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.01f) << "it falls and rests on a face";
    // Still upright: it came down flat on a face without tipping over on the way.
    EXPECT_NEAR(crate->GetTransform().Up().y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ABadMeshIsRefusedAndTheOldOneKept) {
    MeshCollider* floor = Place<MeshCollider>("floor", Vector3(0));
    ASSERT_TRUE(floor->SetMesh(FloorMesh(4.0f)));
    const std::shared_ptr<const Mesh> good = FloorMesh(4.0f);
    struct Case {
        const char* reason;
        std::shared_ptr<Mesh> mesh;  // null: no mesh at all
    };
    // Gives each case a copy of a good mesh with one thing broken, so the reason in the log can
    // only be that one. The shared mesh stays as it is.
    auto without = [&](auto change) {
        auto mesh = std::make_shared<Mesh>(*good);
        change(*mesh);
        return mesh;
    };
    // The good mesh has 4 vertices and 6 indices, and the numbers lie right at the limits:
    // dropping one index leaves 5, not a multiple of three, and index 4 is the first beyond the
    // last vertex. A null mesh is reported with the same reason as one without vertices.
    const Case cases[] = {
        {"it has no vertices", nullptr},
        {"it has no vertices", without([](Mesh& m) { m.vertices.clear(); })},
        {"it has no triangles", without([](Mesh& m) { m.triangles.clear(); })},
        {"its triangle list is not a whole number of triangles",
         without([](Mesh& m) { m.triangles.pop_back(); })},
        {"a vertex is not finite", without([](Mesh& m) { m.vertices[2].y = NOT_A_NUMBER; })},
        {"a vertex is not finite", without([](Mesh& m) { m.vertices[0].x = INF; })},
        {"a triangle names a vertex it lacks", without([](Mesh& m) { m.triangles[4] = 4; })},
        {"a triangle names a vertex it lacks", without([](Mesh& m) { m.triangles[0] = -1; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Emptied for each case, since some reasons occur twice and an earlier entry would
        // otherwise satisfy the check.
        device.Log().Clear();
        EXPECT_FALSE(floor->SetMesh(c.mesh));
        EXPECT_TRUE(device.Log().Contains(std::string("MeshCollider.mesh on floor was refused: ") + c.reason +
                                          "; it keeps the mesh it had."));
        EXPECT_EQ(floor->GetMesh()->vertices.size(), 4u);
        EXPECT_TRUE(Physics::Raycast(Vector3(1, 3, 1), Vector3(0, -1, 0))) << "the old mesh still stands";
    }
}

TEST_F(PhysicsTest, ZeroLengthAndNonFiniteInputHitNothing) {
    Place<BoxCollider>("wall", Vector3(0, 0, 5), Vector3(10, 10, 1));
    RaycastHit hit;
    // A direction of zero length gives no way to go. It counts as an ordinary miss, so callers may
    // pass the difference of two equal points without filling the log.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), hit));
    EXPECT_TRUE(device.Log().Entries().empty()) << "a zero-length ray is no fault";

    EXPECT_FALSE(Physics::Raycast(Vector3(NOT_A_NUMBER, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, INF), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, NOT_A_NUMBER));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), NOT_A_NUMBER, Vector3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::Linecast(Vector3(0), Vector3(0, 0, INF), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, NOT_A_NUMBER), 1.0f).empty());
    // The counts show one entry for each refused call: three raycasts, for the start, the
    // direction and the distance, and one for each other query. The wall stands in the way of most
    // of them, so the misses come from the refusal.
    EXPECT_EQ(device.Log().Count("Physics.Raycast was given a non-finite value; it hit nothing."), 3);
    EXPECT_EQ(device.Log().Count("Physics.SphereCast was given a non-finite value; it hit nothing."), 1);
    EXPECT_EQ(device.Log().Count("Physics.Linecast was given a non-finite value; it hit nothing."), 1);
    EXPECT_EQ(device.Log().Count("Physics.OverlapSphere was given a non-finite value; it hit nothing."), 1);
}

TEST_F(PhysicsTest, NonFiniteBodyValuesAreRefusedBeforeTheStep) {
    Rigidbody* body =
        Place<SphereCollider>("ball", Vector3(0, 5, 0))->GetGameObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(NOT_A_NUMBER, 0, 0));
    body->AddForce(Vector3(0, INF, 0));
    body->AddTorque(Vector3(NOT_A_NUMBER));
    body->AddExplosionForce(NOT_A_NUMBER, Vector3(0), 5.0f);
    body->SetMass(INF);
    // A finite mass that makes no sense gets a message of its own. Both refused masses leave the
    // default of 1 in place.
    body->SetMass(-1.0f);
    // Half a second of steps, so that a bad value that had slipped through would show in the
    // position. With gravity off and every push refused, the body must not have moved at all,
    // which allows an exact comparison.
    StepFor(0.5);
    const Vector3 at = body->GetTransform().Position();
    EXPECT_EQ(at, Vector3(0, 5, 0));
    EXPECT_EQ(body->Velocity(), Vector3(0.0f));
    EXPECT_EQ(body->Mass(), 1.0f);
    for (const char* call : {"velocity", "AddForce", "AddTorque", "AddExplosionForce", "mass"})
        EXPECT_TRUE(
            device.Log().Contains(std::string("Rigidbody.") + call + " on ball was given a non-finite value"))
            << call;
    EXPECT_TRUE(device.Log().Contains("Rigidbody.mass on ball must be above zero"));
}

TEST_F(PhysicsTest, TriggersReportEnterStayExitInOrder) {
    BoxCollider* zone = Place<BoxCollider>("zone", Vector3(0), Vector3(2, 2, 2));
    zone->SetTrigger(true);
    SphereCollider* walker = Place<SphereCollider>("walker", Vector3(-5, 0, 0), 0.5f);
    std::vector<std::string> log;
    zone->GetGameObject().AddComponent<ContactRecorder>(&log);
    walker->GetGameObject().AddComponent<ContactRecorder>(&log);

    world().Clock().targetFrameRate = 50;  // one fixed step a frame
    // One step at each place. The zone reaches 1 from the origin and the walker has a radius of
    // 0.5, so it is outside at -5, enters at 0, stays at 0.2 and 0.4, and leaves at 5. The zone's
    // side comes first each time, as it was created first.
    const float path[] = {-5.0f, 0.0f, 0.2f, 0.4f, 5.0f};
    for (float x : path) {
        walker->GetTransform().SetPosition(Vector3(x, 0, 0));
        device.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:walker", "walker.TriggerEnter:zone",
                                             "zone.TriggerStay:walker", "walker.TriggerStay:zone",
                                             "zone.TriggerStay:walker", "walker.TriggerStay:zone",
                                             "zone.TriggerExit:walker", "walker.TriggerExit:zone"}));

    SphereCollider* faller = Place<SphereCollider>("faller", Vector3(0, 3, 0), 0.5f);
    faller->GetGameObject().AddComponent<Rigidbody>();
    // Emptied so that the first and last entries belong to the fall. The walker was left at x 5,
    // clear of the zone, and adds nothing.
    log.clear();
    StepFor(1.5);
    EXPECT_LT(faller->GetTransform().Position().y, -2.0f) << "a trigger pushes nothing";
    EXPECT_EQ(log.front(), "zone.TriggerEnter:faller");
    EXPECT_EQ(log.back(), "zone.TriggerExit:faller");
    RaycastHit hit;
    // By now the faller is below the zone and the walker beside it, so the trigger is the one
    // thing on this line: the ray misses when it ignores triggers and hits when it asks for them.
    EXPECT_FALSE(
        Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit, INF, ALL_LAYERS, QueryTriggers::Ignore));
    EXPECT_TRUE(
        Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit, INF, ALL_LAYERS, QueryTriggers::Collide));
}

TEST_F(PhysicsTest, AnIgnoredPairPassesThrough) {
    BoxCollider* floor = Place<BoxCollider>("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    SphereCollider* ghost = Place<SphereCollider>("ghost", Vector3(0, 2, 0), 0.5f);
    ghost->GetGameObject().AddComponent<Rigidbody>();
    SphereCollider* solid = Place<SphereCollider>("solid", Vector3(3, 2, 0), 0.5f);
    solid->GetGameObject().AddComponent<Rigidbody>();
    std::vector<std::string> log;
    ghost->GetGameObject().AddComponent<ContactRecorder>(&log);
    // Holds for this pair and not for the floor as a whole, which the solid ball shows by landing
    // on it. The recorder stays silent too: an ignored pair has no contact to report.
    Physics::IgnoreCollision(*ghost, *floor);

    StepFor(1.5);
    EXPECT_LT(ghost->GetTransform().Position().y, -1.0f) << "the ignored pair passes through";
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.05f) << "others still collide";
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ATriggerHearsStayEveryFixedStepFromWhateverRestsInside) {
    // Spans y 0 to 2, so the floor, whose top is at y 0, touches its underside, and that is enough
    // to be inside. The visitors are three kinds: plain colliders, a controller and a body with a
    // Rigidbody. They are reported in the order they were created.
    BoxCollider* zone = Place<BoxCollider>("zone", Vector3(0, 1, 0), Vector3(6, 2, 6));
    zone->SetTrigger(true);
    Place<BoxCollider>("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Place<BoxCollider>("crate", Vector3(2, 0.5f, 0));
    Place<CharacterController>("player", Vector3(-2, 1.1f, 0));
    Place<SphereCollider>("ball", Vector3(0, 0.5f, 2), 0.5f)->GetGameObject().AddComponent<Rigidbody>();
    std::vector<std::string> log;
    zone->GetGameObject().AddComponent<ContactRecorder>(&log);
    world().Clock().targetFrameRate = 50;  // one fixed step a frame
    device.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:floor", "zone.TriggerEnter:crate",
                                             "zone.TriggerEnter:player", "zone.TriggerEnter:ball"}));
    // Long enough for the ball to fall asleep on the floor: a sleeping body still stays in the trigger.
    for (int step = 0; step < 200; ++step) {
        log.clear();
        device.Step();
        // An assertion that ends the test, because a visitor that drops out would otherwise fail
        // all the remaining steps with the same message.
        ASSERT_EQ(log, (std::vector<std::string>{"zone.TriggerStay:floor", "zone.TriggerStay:crate",
                                                 "zone.TriggerStay:player", "zone.TriggerStay:ball"}))
            << "step " << step;
    }
}

// A still trigger and a still crate keep their contact from step to step without Bullet measuring it
// again; once either moves, the next step measures it where they now stand.
TEST_F(PhysicsTest, AContactBetweenStillCollidersFollowsTheirMoves) {
    BoxCollider* zone = Place<BoxCollider>("zone", Vector3(0, 1, 0), Vector3(2));
    zone->SetTrigger(true);
    BoxCollider* crate = Place<BoxCollider>("crate", Vector3(0.5f, 1, 0));
    std::vector<std::string> log;
    zone->GetGameObject().AddComponent<ContactRecorder>(&log);
    world().Clock().targetFrameRate = 50;  // one fixed step a frame
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* heard;
    };
    // The moves leave the two boxes' broad-phase boxes overlapping: only measuring again tells them apart.
    const Case cases[] = {
        {"first met", [] {}, "zone.TriggerEnter:crate"},
        {"still", [] {}, "zone.TriggerStay:crate"},
        {"still again", [] {}, "zone.TriggerStay:crate"},
        {"the crate moved just clear", [&] { crate->GetTransform().localPosition = Vector3(1.53f, 1, 0); },
         "zone.TriggerExit:crate"},
        {"apart", [] {}, nullptr},
        {"the crate moved back in", [&] { crate->GetTransform().localPosition = Vector3(1.45f, 1, 0); },
         "zone.TriggerEnter:crate"},
        {"together", [] {}, "zone.TriggerStay:crate"},
        {"the zone moved just clear", [&] { zone->GetTransform().localPosition = Vector3(-0.08f, 1, 0); },
         "zone.TriggerExit:crate"},
        {"apart again", [] {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.change();
        device.Step();
        EXPECT_EQ(log, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
}

// Ignoring a pair ends its contact as the game sees it (an exit, if they touched); restoring it while the two
// overlap brings them together again at the next step.
TEST_F(PhysicsTest, IgnoringAPairAndRestoringItReachesTriggersAndControllers) {
    world().Clock().targetFrameRate = 50;
    BoxCollider* zone = Place<BoxCollider>("zone", Vector3(0), Vector3(2, 2, 2));
    zone->SetTrigger(true);
    SphereCollider* visitor = Place<SphereCollider>("visitor", Vector3(0), 0.5f);
    std::vector<std::string> log;
    zone->GetGameObject().AddComponent<ContactRecorder>(&log);
    device.Step();
    EXPECT_EQ(log, std::vector<std::string>{"zone.TriggerEnter:visitor"});
    log.clear();
    // The two still overlap, so the exit comes from the ignoring alone. The second step shows that
    // it is reported once.
    Physics::IgnoreCollision(*zone, *visitor);
    device.Step();
    device.Step();
    EXPECT_EQ(log, std::vector<std::string>{"zone.TriggerExit:visitor"}) << "ignored: nothing after the exit";
    log.clear();
    Physics::IgnoreCollision(*zone, *visitor, false);
    device.Step();
    device.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:visitor", "zone.TriggerStay:visitor"}))
        << "restored while inside";

    // A controller walks through a wall it ignores, and is stopped by it again once restored.
    BoxCollider* wall = Place<BoxCollider>("wall", Vector3(20, 1, 0), Vector3(1, 4, 10));
    CharacterController* player = Place<CharacterController>("player", Vector3(18, 1.1f, 0));
    // The wall covers x 19.5 to 20.5. Unhindered the player would end at 20; with a radius of 0.5
    // it has to stop before 19.
    player->Move(Vector3(2, 0, 0));
    EXPECT_LT(player->GetTransform().Position().x, 19.5f - 0.5f + 1e-3f) << "the wall stops it";
    Physics::IgnoreCollision(*wall, *player);
    player->Move(Vector3(4, 0, 0));
    EXPECT_GT(player->GetTransform().Position().x, 21.0f) << "through the ignored wall";
    // The pair is named the other way round than when it was ignored: the order of the two does
    // not matter. The player is then near x 23, and going back by 4 it has to stop at about 21.
    Physics::IgnoreCollision(*player, *wall, false);
    player->Move(Vector3(-4, 0, 0));
    EXPECT_GT(player->GetTransform().Position().x, 20.5f + 0.5f - 1e-3f) << "stopped on the wall's far side";

    // A dynamic body on a floor it ignores falls through; restored while it is inside, it meets the floor.
    BoxCollider* floor = Place<BoxCollider>("floor", Vector3(40, -0.5f, 0), Vector3(10, 1, 10));
    SphereCollider* ball = Place<SphereCollider>("ball", Vector3(40, 1, 0), 0.5f);
    ball->GetGameObject().AddComponent<Rigidbody>();
    Physics::IgnoreCollision(*ball, *floor);
    while (ball->GetTransform().Position().y > -0.2f) device.Step();
    // The ball's centre is below -0.2 and the floor's top is at 0, so the two overlap deeply at
    // this moment. The recorder is added before the next step, which has to report an enter
    // although the ball did not come in from outside.
    Physics::IgnoreCollision(*ball, *floor, false);
    std::vector<std::string> contacts;
    ball->GetGameObject().AddComponent<ContactRecorder>(&contacts);
    device.Step();
    EXPECT_EQ(contacts, std::vector<std::string>{"ball.CollisionEnter:floor"});
}

TEST_F(PhysicsTest, BoundsAndClosestPointsFollowTheTransform) {
    BoxCollider* box = Place<BoxCollider>("box", Vector3(1, 2, 3), Vector3(2, 4, 6));
    // The centre is an offset from the object: (1, 2, 3) plus (0, 1, 0) puts the middle of the box
    // at (1, 3, 3). With half of (2, 4, 6) to each side it spans y 1 to 5, so 4.5 is inside and
    // 5.5 is not.
    box->SetCenter(Vector3(0, 1, 0));
    const Bounds b = box->GetBounds();
    EXPECT_EQ(b.center, Vector3(1, 3, 3));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_TRUE(b.Contains(Vector3(1.5f, 4.5f, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.5f, 5.5f, 0.5f)));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 3, 3)), Vector3(2, 3, 3));
    EXPECT_EQ(box->ClosestPoint(Vector3(1, 3, 3)), Vector3(1, 3, 3)) << "a point inside is its own closest";
    EXPECT_EQ(box->ClosestPoint(Vector3(10, 3, 3)), Vector3(2, 3, 3));
    // Each setter refuses its whole vector, even if one component alone is bad, and leaves the old
    // value, so the bounds below match those from before.
    box->SetSize(Vector3(NOT_A_NUMBER));
    box->SetCenter(Vector3(0, INF, 0));
    EXPECT_EQ(box->GetBounds().extents, Vector3(1, 2, 3)) << "a non-finite size or centre is refused";
    EXPECT_EQ(box->GetBounds().center, Vector3(1, 3, 3));
    EXPECT_TRUE(device.Log().Contains("BoxCollider.size on box was not finite; it stays as it was."));
    EXPECT_TRUE(device.Log().Contains("Collider.center on box was not finite; it stays as it was."));
    SphereCollider* sphere = Place<SphereCollider>("sphere", Vector3(0), 1.0f);
    sphere->GetTransform().localScale = Vector3(2.0f);
    const Vector3 nearest = sphere->ClosestPoint(Vector3(10, 0, 0));
    EXPECT_NEAR(nearest.x, 2.0f, 1e-5f);
    CapsuleCollider* capsule = Place<CapsuleCollider>("capsule", Vector3(0), 0.5f, 2.0f);
    // The height of 2 includes both caps, so the capsule reaches 1 up and down. At y 0.2 the point
    // is level with its straight part, which runs from -0.5 to 0.5, and the nearest point keeps
    // that height.
    EXPECT_EQ(capsule->GetBounds().extents, Vector3(0.5f, 1.0f, 0.5f));
    const Vector3 side = capsule->ClosestPoint(Vector3(5, 0.2f, 0));
    EXPECT_NEAR(side.x, 0.5f, 1e-5f);
    EXPECT_NEAR(side.y, 0.2f, 1e-5f);
}

}  // namespace
