// The explosion: damage that falls off linearly from the centre to the edge, through the damage message, once
// per object; an outward force on each rigidbody in reach, stronger nearer; bad values do nothing.

#include "platform/fps/hx_explosion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/rigidbody.h"
#include "weapon_fixture.h"

using weapon_test::DamageTarget;

namespace {

// Blast and Ball only build objects. An explosion goes off later, when Frames runs or when a test
// calls Explode itself, so fields such as Force can still be set after Blast returns.
class ExplosionTest : public weapon_test::WeaponTest {
protected:
    // Sets the position before the component is added and the values before a frame runs, so the
    // explosion starts from a complete setup.
    hx_Explosion* Blast(const Vector3& at, float radius, float damage) {
        Ref<GameObject> object = world().CreateObject("blast");
        object->GetTransform().SetPosition(at);
        auto* explosion = object->AddComponent<hx_Explosion>();
        explosion->Radius = radius;
        explosion->Damage = damage;
        return explosion;
    }
    // Puts the collider and the damage recorder on one object, so what the blast finds by shape is
    // also what receives the message. The surface lies 0.5 nearer to a blast than the given
    // position.
    DamageTarget* Ball(const std::string& name, const Vector3& at) {
        SphereCollider* ball = Place<SphereCollider>(name, at, 0, 0.5f);
        return ball->GetGameObject().AddComponent<DamageTarget>();
    }
};

}  // namespace

TEST(HxExplosionFalloff, DamageFallsLinearlyToNothingAtTheEdge) {
    struct Case {
        float damage, radius, distance, expected;
    };
    // Inside the radius the result is damage × (1 − distance / radius): 100 × (1 − 4 / 5) = 20 and
    // 80 × (1 − 0.5 / 2) = 60. Past the edge it stays at 0 instead of going negative, and a zero
    // or negative radius gives 0 even at distance 0.
    for (const Case& c :
         {Case{100, 5, 0, 100}, Case{100, 5, 2.5f, 50}, Case{100, 5, 4, 20}, Case{100, 5, 5, 0},
          Case{100, 5, 7, 0}, Case{80, 2, 0.5f, 60}, Case{100, 0, 0, 0}, Case{100, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.damage << " over " << c.radius << " at " << c.distance);
        EXPECT_FLOAT_EQ(hx_Explosion::DamageAt(c.damage, c.radius, c.distance), c.expected);
    }
}

TEST_F(ExplosionTest, EverythingInReachTakesDamageByItsDistanceFromTheCentre) {
    // Balls of radius 0.5 along +x: their nearest points are 0.5 closer than their centres.
    struct Case {
        const char* name;
        float centre;
        std::vector<float> damage;
    };
    // A ball centred at 2.5 is measured at 2, giving 100 × (1 − 2 / 5) = 60. The last ball's
    // nearest point is 5.5, beyond the radius of 5, and its empty list means that it gets no
    // message at all, not a message of zero.
    const Case cases[] = {
        {"over the centre", 0.0f, {100.0f}},
        {"nearest point at 2", 2.5f, {60.0f}},
        {"nearest point at 4", 4.5f, {20.0f}},
        {"out of reach", 6.0f, {}},
    };
    std::vector<DamageTarget*> balls;
    for (const Case& c : cases) balls.push_back(Ball(c.name, Vector3(c.centre, 0, 0)));
    hx_Explosion* blast = Blast(Vector3(0.0f), 5.0f, 100.0f);
    // No call to Explode is needed here: the first frame sets the blast off.
    Frames(1);
    EXPECT_TRUE(blast->HasExploded());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // k.
        ASSERT_EQ(balls[i]->damage.size(), cases[i].damage.size());
        for (size_t k = 0; k < cases[i].damage.size(); ++k)
            EXPECT_NEAR(balls[i]->damage[k], cases[i].damage[k], 0.01f);
    }
    blast->Explode();
    EXPECT_EQ(balls[0]->damage.size(), 1u) << "a blast goes off once";
}

TEST_F(ExplosionTest, AnObjectWithSeveralCollidersIsHurtOnceAtItsNearest) {
    DamageTarget* tank = Ball("tank", Vector3(1.5f, 0, 0));  // nearest point at 1
    // Gives the tank a second collider in reach, so a blast that counted colliders instead of
    // objects would send two messages. By the ball alone the damage would be 100 × (1 − 3 / 5) =
    // 40; by the box it is 100 × (1 − 0.5 / 5) = 90.
    tank->GetGameObject().AddComponent<BoxCollider>(Vector3(2, 1, 1))->SetCenter(Vector3(-2.0f, 0, 0));
    DamageTarget* crew = world().CreateObject("crew")->AddComponent<DamageTarget>();
    // The crew has no collider of its own, so its damage can come only through its child, the
    // tank.
    tank->GetTransform().SetParent(&crew->GetTransform());
    Blast(Vector3(-2.0f, 0, 0), 5.0f, 100.0f);
    Frames(1);
    // The box reaches from -1.5 to 0.5 on x, 0.5 from the centre: nearer than the ball's 3.
    ASSERT_EQ(tank->damage.size(), 1u);
    EXPECT_NEAR(tank->damage[0], 90.0f, 0.01f);
    ASSERT_EQ(crew->damage.size(), 1u) << "and its parents with it";
    EXPECT_NEAR(crew->damage[0], 90.0f, 0.01f);
}

TEST_F(ExplosionTest, RigidbodiesInReachAreThrownOutwardHarderWhenNearer) {
    // Without gravity, the velocities read below come from the blast alone, and the body out of
    // reach can be compared with exactly zero.
    Physics::SetGravity(Vector3(0.0f));
    struct Body {
        const char* name;
        Vector3 at;
        Rigidbody* body = nullptr;
    };
    Body bodies[] = {{"near", Vector3(1.5f, 0, 0)}, {"far", Vector3(0, 0, -3.5f)}, {"out", Vector3(0, 7, 0)}};
    for (Body& b : bodies) b.body = Ball(b.name, b.at)->GetGameObject().AddComponent<Rigidbody>();
    // Zero damage shows that the force does not depend on there being damage to deal.
    hx_Explosion* blast = Blast(Vector3(0.0f), 5.0f, 0.0f);
    blast->Force = 500.0f;
    Frames(3);
    const Vector3 near = bodies[0].body->Velocity();
    const Vector3 far = bodies[1].body->Velocity();
    EXPECT_GT(near.x, 0.5f) << "pushed away along +x";
    EXPECT_NEAR(near.y, 0.0f, 0.01f);
    EXPECT_LT(far.z, -0.1f) << "pushed away along -z";
    // The balls' nearest points are 1 and 3 from the centre. The check asks only for a clear
    // difference and does not fix the exact falloff of the force.
    EXPECT_GT(glm::length(near), glm::length(far) * 1.5f);
    EXPECT_EQ(bodies[2].body->Velocity(), Vector3(0.0f)) << "beyond the radius";
}

TEST_F(ExplosionTest, BadValuesDoNothingAndAreLogged) {
    DamageTarget* target = Ball("target", Vector3(1, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float radius, damage, force;
    };
    // Each case spoils one value and keeps the others usable, so a single bad value has to be
    // enough to stop the whole blast.
    for (const Case& c : {Case{"zero radius", 0.0f, 100, 10}, Case{"negative radius", -2.0f, 100, 10},
                          Case{"non-finite radius", nan, 100, 10}, Case{"non-finite damage", 5.0f, nan, 10},
                          Case{"non-finite force", 5.0f, 100, nan}}) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases; without clearing it, the first case's message would
        // satisfy the check in the later ones.
        device.Log().Clear();
        hx_Explosion* blast = Blast(Vector3(0.0f), c.radius, c.damage);
        blast->Force = c.force;
        blast->Explode();
        // A refused blast does not count as having gone off.
        EXPECT_FALSE(blast->HasExploded());
        EXPECT_TRUE(device.Log().Contains("it did nothing"));
    }
    // The target's surface is 0.5 from the centre, so usable values would have hurt it. With only
    // the force bad, the damage is withheld too.
    EXPECT_TRUE(target->damage.empty());
}
