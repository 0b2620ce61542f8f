// Physics costs of the engine stand-in, each beside its floor: the bare Bullet call on a Bullet world
// holding the same shapes. The difference is what the engine adds (syncing colliders with their
// transforms, layer filtering, contact delivery).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/physics.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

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

// With bullet_walk 1 the engine's queries go through Bullet's own query calls instead of walking its broad
// phase themselves: the same answers, the plain library call's cost.
void UseBulletWalk(const benchmark::State& state, int arg) {
    World::Current().GetPhysics().UseBulletWalk(state.range(arg) != 0);
}

void RaycastAgainst1000Colliders(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    BuildLevel();
    UseBulletWalk(state, 0);
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(RAY_ORIGIN, RAY_DIRECTION, hit, 200.0f));
}
BENCHMARK(RaycastAgainst1000Colliders)->ArgName("bullet_walk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same ray after one box of the level moved since the last query: what bringing a changed collider in
// line adds to a query. With same_pose the box is set to the pose it already has, which is no move; with
// turning it also turns a little each time, so its placing works out a new basis (a box moved without
// turning keeps the one worked out for its rotation).
void RaycastAfterOneOf1000CollidersMoved(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    const std::vector<Ref<GameObject>> boxes = BuildLevel();
    RaycastHit hit;
    Transform& mover = boxes[boxes.size() / 2]->GetTransform();
    const Vector3 home = mover.Position();
    float wobble = 0.0f;
    for (auto _ : state) {
        if (state.range(0) == 0) wobble = wobble > 0.5f ? 0.0f : wobble + 0.01f;
        mover.SetPosition(home + Vector3(0, wobble, 0));
        if (state.range(1) != 0) mover.SetRotation(Euler(Vector3(0, wobble * 10.0f, 0)));
        benchmark::DoNotOptimize(Physics::Raycast(RAY_ORIGIN, RAY_DIRECTION, hit, 200.0f));
    }
}
BENCHMARK(RaycastAfterOneOf1000CollidersMoved)
    ->ArgNames({"same_pose", "turning"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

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
    UseBulletWalk(state, 0);
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCast(RAY_ORIGIN, 0.3f, RAY_DIRECTION, hit, 200.0f));
}
BENCHMARK(SphereCastAgainst1000Colliders)
    ->ArgName("bullet_walk")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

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

constexpr int PLAYERS = 10;
constexpr double FRAME_BUDGET_US = 1e6 / 60.0;
const Vector3 LEVEL_OFFSET(-13.5f, 8.0f, -13.5f);

// Where player i starts: two rows of five, under the level.
Vector3 PlayerStart(int i) {
    return Vector3(static_cast<float>(i % 5) * 6.0f - 12.0f, 1.1f, static_cast<float>(i / 5) * 6.0f - 3.0f);
}

// The bare level raised over the players as BuildLevel's boxes are, with the floor under them; only what
// moves has its box updated, and with `asleep` the still geometry sleeps.
struct BareMatchLevel {
    explicit BareMatchLevel(bool asleep) {
        level.world.setForceUpdateAllAabbs(false);
        for (auto& box : level.objects) {
            btTransform pose = box->getWorldTransform();
            pose.setOrigin(pose.getOrigin() + btVector3(LEVEL_OFFSET.x, LEVEL_OFFSET.y, LEVEL_OFFSET.z));
            box->setWorldTransform(pose);
            if (asleep) box->setActivationState(ISLAND_SLEEPING);
        }
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        if (asleep) floor.setActivationState(ISLAND_SLEEPING);
        level.world.addCollisionObject(&floor);
    }
    ~BareMatchLevel() { level.world.removeCollisionObject(&floor); }
    BareLevel level;
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    btCollisionObject floor;
};

// A floor of 100 x 100 whose top is at height 0.
void BuildFloor() {
    Ref<GameObject> floor = GameObject::Create("floor");
    floor->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>(Vector3(100, 1, 100));
}

// The puppets' ground probe: a sphere of radius 0.4 swept 10 m down from a metre above each of ten
// players standing on the floor under the level. Each player is a capsule with a body of 20 parts below
// it, every other one with a box; with `moving`, each player moves (its whole body with it) before its
// probe.
constexpr float PROBE_RADIUS = 0.4f;
constexpr float PROBE_DISTANCE = 10.0f;
constexpr int BODY_PARTS = 20;

Vector3 ProbeStart(int player, float wobble) {
    return PlayerStart(player) + Vector3(wobble, 1.0f, 0.0f);
}

void GroundProbesOfTenMovingPlayers(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (const Ref<GameObject>& box : BuildLevel()) box->GetTransform().Translate(LEVEL_OFFSET);
    BuildFloor();
    std::vector<Ref<GameObject>> players;
    for (int i = 0; i < PLAYERS; ++i) {
        Ref<GameObject> player = GameObject::Create("player");
        player->GetTransform().SetPosition(PlayerStart(i));
        player->SetLayer(1);  // the probe looks past the players
        player->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        Transform* parent = &player->GetTransform();
        for (int k = 0; k < BODY_PARTS; ++k) {
            Ref<GameObject> part = device.GetWorld().CreateObject("part", parent);
            part->SetLayer(1);
            part->GetTransform().localPosition = Vector3(0.0f, 0.05f, 0.0f);
            if (k % 2 == 0) part->AddComponent<BoxCollider>(Vector3(0.2f));
            parent = k % 4 == 3 ? &player->GetTransform() : &part->GetTransform();
        }
        players.push_back(player);
    }
    const int mask = ~(1 << 1);
    UseBulletWalk(state, 1);
    RaycastHit hit;
    float wobble = 0.0f;
    for (auto _ : state) {
        wobble = wobble > 0.5f ? 0.0f : wobble + 0.01f;
        for (int i = 0; i < PLAYERS; ++i) {
            if (state.range(0) != 0)
                players[static_cast<size_t>(i)]->GetTransform().SetPosition(PlayerStart(i) +
                                                                            Vector3(wobble, 0.0f, 0.0f));
            benchmark::DoNotOptimize(Physics::SphereCast(ProbeStart(i, wobble), PROBE_RADIUS,
                                                         Vector3(0, -1, 0), hit, PROBE_DISTANCE, mask));
        }
    }
    state.SetItemsProcessed(state.iterations() * PLAYERS);
}
BENCHMARK(GroundProbesOfTenMovingPlayers)
    ->ArgNames({"moving", "bullet_walk"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The floor for the probes above: ten sweeps of the same sphere on a bare Bullet world holding the same
// level and floor and, for each player, a capsule and ten boxes, all eleven placed and their boxes updated
// before its sweep.
void GroundProbesFloorBareBulletSweep(benchmark::State& state) {
    BareMatchLevel match(false);
    BareLevel& level = match.level;
    btCapsuleShape capsuleShape(0.5f, 1.0f);
    btBoxShape partShape(btVector3(0.1f, 0.1f, 0.1f));
    std::vector<std::unique_ptr<btCollisionObject>> bodies;  // each player's capsule and its ten boxes
    for (int i = 0; i < PLAYERS * (1 + BODY_PARTS / 2); ++i) {
        auto body = std::make_unique<btCollisionObject>();
        body->setCollisionShape(i % (1 + BODY_PARTS / 2) == 0 ? static_cast<btCollisionShape*>(&capsuleShape)
                                                              : &partShape);
        level.world.addCollisionObject(body.get(), btBroadphaseProxy::CharacterFilter,
                                       btBroadphaseProxy::AllFilter);
        bodies.push_back(std::move(body));
    }
    level.world.updateAabbs();
    btSphereShape probe(PROBE_RADIUS);
    float wobble = 0.0f;
    for (auto _ : state) {
        wobble = wobble > 0.5f ? 0.0f : wobble + 0.01f;
        for (int i = 0; i < PLAYERS; ++i) {
            const Vector3 at = PlayerStart(i) + Vector3(wobble, 0.0f, 0.0f);
            for (int k = 0; k <= BODY_PARTS / 2; ++k) {
                btCollisionObject& body = *bodies[static_cast<size_t>(i * (1 + BODY_PARTS / 2) + k)];
                body.setWorldTransform(btTransform(
                    btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.1f * static_cast<float>(k), at.z)));
                level.world.updateSingleAabb(&body);
            }
            const Vector3 start = ProbeStart(i, wobble);
            const btTransform from(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z));
            const btTransform to(btQuaternion::getIdentity(),
                                 btVector3(start.x, start.y - PROBE_DISTANCE, start.z));
            btCollisionWorld::ClosestConvexResultCallback found(from.getOrigin(), to.getOrigin());
            found.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::CharacterFilter;
            level.world.convexSweepTest(&probe, from, to, found);
            benchmark::DoNotOptimize(found.hasHit());
        }
    }
    state.SetItemsProcessed(state.iterations() * PLAYERS);
    for (auto& body : bodies) level.world.removeCollisionObject(body.get());
}
BENCHMARK(GroundProbesFloorBareBulletSweep)->Unit(benchmark::kMicrosecond);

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
    BuildFloor();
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

// A ten-player match as one device sees it: the level of 1,000 colliders overhead, a floor, and ten
// players, each of which every frame walks its controller, fires one ray into the level and sweeps one
// sphere ahead of it (ground checks, shots, melee). Every frame holds one fixed step (50 frames a second),
// so the figure is the dearer side of a 60 fps frame, where five frames in six hold one.
class MatchPlayer : public Behaviour {
public:
    void Update() override {
        angle += 2.0f * Time::deltaTime();
        const Vector3 ahead(std::cos(angle), 0.0f, std::sin(angle));
        GetComponent<CharacterController>()->Move((ahead * 5.0f + Vector3(0, -2.0f, 0)) * Time::deltaTime());
        const Vector3 eye = GetTransform().Position() + Vector3(0, 0.8f, 0);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(eye, ahead + Vector3(0, 0.6f, 0), hit, 100.0f));
        benchmark::DoNotOptimize(Physics::SphereCast(eye, 0.3f, ahead, hit, 30.0f));
    }
    float angle = 0.0f;
};

void TenPlayerMatchFrame(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    device.GetWorld().Clock().targetFrameRate = 50;
    for (const Ref<GameObject>& box : BuildLevel()) box->GetTransform().Translate(LEVEL_OFFSET);
    BuildFloor();
    for (int i = 0; i < PLAYERS; ++i) {
        Ref<GameObject> player = GameObject::Create("player");
        player->GetTransform().SetPosition(PlayerStart(i));
        player->AddComponent<CharacterController>();
        player->AddComponent<MatchPlayer>()->angle = static_cast<float>(i);
    }
    device.Step();
    double spentUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        device.Step();
        spentUs +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["share_of_60fps_frame_%"] =
        100.0 * spentUs / static_cast<double>(state.iterations()) / FRAME_BUDGET_US;
}
BENCHMARK(TenPlayerMatchFrame)->Unit(benchmark::kMicrosecond);

// A closest-hit sweep that passes over the swept capsule's own object, as the controller's sweep does.
struct SweepPassingOver : btCollisionWorld::ClosestConvexResultCallback {
    SweepPassingOver(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), mover(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != mover && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* mover;
};

// The floor for the frame above: the same calls straight on a bare Bullet world holding the same level,
// floor and capsules, with three capsule sweeps a walk (across, down, the ground probe) and one step.
void TenPlayerMatchFrameFloorBareBullet(benchmark::State& state) {
    // Still geometry asleep, and only what is awake has its box updated: Bullet at its cheapest.
    BareMatchLevel match(true);
    BareLevel& level = match.level;
    btCapsuleShape capsuleShape(0.5f, 1.0f);
    std::vector<std::unique_ptr<btCollisionObject>> capsules;
    for (int i = 0; i < PLAYERS; ++i) {
        auto capsule = std::make_unique<btCollisionObject>();
        capsule->setCollisionShape(&capsuleShape);
        capsule->setWorldTransform(btTransform(
            btQuaternion::getIdentity(), btVector3(PlayerStart(i).x, PlayerStart(i).y, PlayerStart(i).z)));
        level.world.addCollisionObject(capsule.get());
        capsules.push_back(std::move(capsule));
    }
    level.world.updateAabbs();
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.04f;
        for (auto& capsule : capsules) {
            const btVector3 at = capsule->getWorldTransform().getOrigin();
            const btVector3 ahead(std::cos(angle), 0.0f, std::sin(angle));
            const btVector3 moves[] = {ahead * 0.1f, btVector3(0, -0.04f, 0), btVector3(0, -0.16f, 0)};
            for (const btVector3& move : moves) {
                const btTransform from(btQuaternion::getIdentity(), at);
                const btTransform to(btQuaternion::getIdentity(), at + move);
                SweepPassingOver found(from.getOrigin(), to.getOrigin(), capsule.get());
                level.world.convexSweepTest(&capsuleShape, from, to, found);
                benchmark::DoNotOptimize(found.hasHit());
            }
            capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), at + ahead * 0.1f));
            level.world.updateSingleAabb(capsule.get());
            const btVector3 eye = at + btVector3(0, 0.8f, 0);
            const btVector3 rayEnd = eye + (ahead + btVector3(0, 0.6f, 0)).normalized() * 100.0f;
            btCollisionWorld::ClosestRayResultCallback ray(eye, rayEnd);
            level.world.rayTest(eye, rayEnd, ray);
            benchmark::DoNotOptimize(ray.hasHit());
            btSphereShape probe(0.3f);
            const btTransform from(btQuaternion::getIdentity(), eye);
            const btTransform to(btQuaternion::getIdentity(), eye + ahead * 30.0f);
            btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
            level.world.convexSweepTest(&probe, from, to, sweep);
            benchmark::DoNotOptimize(sweep.hasHit());
        }
        level.world.performDiscreteCollisionDetection();
    }
    for (auto& capsule : capsules) level.world.removeCollisionObject(capsule.get());
}
BENCHMARK(TenPlayerMatchFrameFloorBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
