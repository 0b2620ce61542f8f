// Physics costs of the engine stand-in, each beside its floor: the bare Bullet call on a Bullet world
// holding the same shapes. The difference is what the engine adds (syncing colliders with their
// transforms, layer filtering, contact delivery).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

namespace {

constexpr int GRID = 10;  // 10 x 10 x 10 boxes: a level of 1,000 colliders
constexpr float SPACING = 3.0f;
constexpr int BODIES = 50;

DeviceSettings BenchDevice() {
    DeviceSettings s;
    s.name = "physics-bench";
    return s;
}

Vector3 GridPosition(int i) {
    return Vector3(static_cast<float>(i % GRID), static_cast<float>((i / GRID) % GRID),
                   static_cast<float>(i / (GRID * GRID))) *
           SPACING;
}

std::vector<Ref<GameObject>> BuildLevel() {
    std::vector<Ref<GameObject>> boxes;
    for (int i = 0; i < GRID * GRID * GRID; ++i) {
        Ref<GameObject> box = GameObject::Create("box");
        box->GetTransform().SetPosition(GridPosition(i));
        box->AddComponent<BoxCollider>();
        boxes.push_back(box);
    }
    return boxes;
}

// A ray across the level that misses the boxes until the far side, so the broadphase walks the grid.
const Vector3 RAY_ORIGIN(1.5f, 1.5f, -5.0f);
const Vector3 RAY_DIRECTION = glm::normalize(Vector3(0.2f, 0.1f, 1.0f));

// The same boxes in a bare Bullet collision world.
struct BareLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    BareLevel() {
        for (int i = 0; i < GRID * GRID * GRID; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&shape);
            const Vector3 p = GridPosition(i);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    ~BareLevel() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

void RaycastAgainst1000Colliders(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    BuildLevel();
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(RAY_ORIGIN, RAY_DIRECTION, hit, 200.0f));
}
BENCHMARK(RaycastAgainst1000Colliders)->Unit(benchmark::kMicrosecond);

// The same ray after one box of the level moved since the last query: what bringing a changed collider in
// line adds to a query.
void RaycastAfterOneOf1000CollidersMoved(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    const std::vector<Ref<GameObject>> boxes = BuildLevel();
    RaycastHit hit;
    Transform& mover = boxes[boxes.size() / 2]->GetTransform();
    const Vector3 home = mover.Position();
    float wobble = 0.0f;
    for (auto _ : state) {
        wobble = wobble > 0.5f ? 0.0f : wobble + 0.01f;
        mover.SetPosition(home + Vector3(0, wobble, 0));
        benchmark::DoNotOptimize(Physics::Raycast(RAY_ORIGIN, RAY_DIRECTION, hit, 200.0f));
    }
}
BENCHMARK(RaycastAfterOneOf1000CollidersMoved)->Unit(benchmark::kMicrosecond);

void RaycastFloorBareBulletRayTest(benchmark::State& state) {
    BareLevel level;
    const btVector3 from(RAY_ORIGIN.x, RAY_ORIGIN.y, RAY_ORIGIN.z);
    const Vector3 end = RAY_ORIGIN + RAY_DIRECTION * 200.0f;
    const btVector3 to(end.x, end.y, end.z);
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback found(from, to);
        level.world.rayTest(from, to, found);
        benchmark::DoNotOptimize(found.hasHit());
    }
}
BENCHMARK(RaycastFloorBareBulletRayTest)->Unit(benchmark::kMicrosecond);

void SphereCastAgainst1000Colliders(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    BuildLevel();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCast(RAY_ORIGIN, 0.3f, RAY_DIRECTION, hit, 200.0f));
}
BENCHMARK(SphereCastAgainst1000Colliders)->Unit(benchmark::kMicrosecond);

void SphereCastFloorBareBulletSweep(benchmark::State& state) {
    BareLevel level;
    btSphereShape probe(0.3f);
    const Vector3 end = RAY_ORIGIN + RAY_DIRECTION * 200.0f;
    const btTransform from(btQuaternion::getIdentity(), btVector3(RAY_ORIGIN.x, RAY_ORIGIN.y, RAY_ORIGIN.z));
    const btTransform to(btQuaternion::getIdentity(), btVector3(end.x, end.y, end.z));
    for (auto _ : state) {
        btCollisionWorld::ClosestConvexResultCallback found(from.getOrigin(), to.getOrigin());
        level.world.convexSweepTest(&probe, from, to, found);
        benchmark::DoNotOptimize(found.hasHit());
    }
}
BENCHMARK(SphereCastFloorBareBulletSweep)->Unit(benchmark::kMicrosecond);

// Walks its controller in a circle each fixed step, pressing it onto the floor.
class Walker : public Behaviour {
public:
    void FixedUpdate() override {
        angle += 0.05f;
        GetComponent<CharacterController>()->Move(Vector3(std::cos(angle), -0.5f, std::sin(angle)) * 0.1f);
    }
    float angle = 0.0f;
};

// 50 balls dropped in a 10 x 5 grid onto a floor (and, with the argument, that many walking character
// controllers): each iteration is one frame holding one fixed step.
void FixedStepWith50Rigidbodies(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    device.GetWorld().Clock().targetFrameRate = 50;
    Ref<GameObject> floor = GameObject::Create("floor");
    floor->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>(Vector3(100, 1, 100));
    for (int i = 0; i < BODIES; ++i) {
        Ref<GameObject> ball = GameObject::Create("ball");
        ball->GetTransform().SetPosition(
            Vector3(static_cast<float>(i % 10) * 1.5f, 1.0f + static_cast<float>(i / 10), 0));
        ball->AddComponent<SphereCollider>(0.5f);
        ball->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < state.range(0); ++i) {
        Ref<GameObject> player = GameObject::Create("player");
        player->GetTransform().SetPosition(Vector3(static_cast<float>(i) * 3.0f, 1.1f, 10.0f));
        player->AddComponent<CharacterController>();
        player->AddComponent<Walker>();
    }
    for (auto _ : state) device.Step();
    state.SetItemsProcessed(state.iterations() * BODIES);
}
BENCHMARK(FixedStepWith50Rigidbodies)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

void FixedStepFloorBareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape floorShape(btVector3(50, 0.5f, 50));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &floorShape));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&floor);
    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> balls;
    for (int i = 0; i < BODIES; ++i) {
        auto ball = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &ballShape, inertia));
        ball->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(static_cast<float>(i % 10) * 1.5f, 1.0f + static_cast<float>(i / 10), 0)));
        world.addRigidBody(ball.get());
        balls.push_back(std::move(ball));
    }
    for (auto _ : state) world.stepSimulation(0.02f, 0);
    state.SetItemsProcessed(state.iterations() * BODIES);
    for (auto& ball : balls) world.removeRigidBody(ball.get());
    world.removeRigidBody(&floor);
}
BENCHMARK(FixedStepFloorBareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
