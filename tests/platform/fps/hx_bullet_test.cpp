// The framework's bullets: the hit-scan ray finds the nearest collider its mask lets it hit and hurts that
// object and its parents by the damage method's name; the projectile flies on its rigidbody and hits what it
// collides with; bad input fires nothing.

#include "platform/fps/hx_bullet.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/rigidbody.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_explosion.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_projectile.h"
#include "weapon_fixture.h"

using weapon_test::DamageTarget;

namespace {

// Layers are bit positions in a bullet's mask: layer 5 is the bit 1 << 5 = 32, and layer 7 is 1 <<
// 7 = 128.
constexpr int GLASS_LAYER = 5;
constexpr int WALL_LAYER = 7;

class BulletTest : public weapon_test::WeaponTest {
protected:
    // Each call makes a new object, so a case never inherits the settings or hit state of an
    // earlier gun. The world holds the object; the pointer returned is only for use while it
    // exists.
    hx_HitscanBullet* Gun(const Vector3& at = Vector3(0, 1, 0)) {
        Ref<GameObject> gun = world().CreateObject("gun");
        gun->GetTransform().SetPosition(at);
        return gun->AddComponent<hx_HitscanBullet>();
    }
};

}  // namespace

TEST_F(BulletTest, AHitscanRayHurtsTheNearestColliderItsMaskAllowsAndItsParents) {
    // Along +z from (0, 1, 0): a pane of glass on its own layer, a soldier's body under its squad, a wall.
    DamageTarget* glass = Target("glass", Vector3(0, 1, 3), GLASS_LAYER);
    // The squad is made without the Target helper and is not itself aimed at; what it records
    // shows damage passed up from the body, its child.
    DamageTarget* squad = world().CreateObject("squad")->AddComponent<DamageTarget>();
    DamageTarget* body = Target("body", Vector3(0, 1, 6));
    body->GetTransform().SetParent(&squad->GetTransform());
    DamageTarget* wall = Target("wall", Vector3(0, 1, 10), WALL_LAYER, Vector3(10, 10, 1));
    struct Case {
        const char* name;
        int mask;
        float range;
        std::vector<std::string> glassGot, bodyGot, squadGot, wallGot;
    };
    // In the first case the cleared bit lets the ray through the pane at z = 3, so it stops at the
    // body at z = 6 and never reaches the wall at z = 10. With every layer allowed, the pane takes
    // the hit and shields everything behind it. In the last case the pane is masked out again and
    // a range of 4 ends before the body.
    const Case cases[] = {
        {"the glass's layer is out of the mask",
         ~(1 << GLASS_LAYER),
         100.0f,
         {},
         {"body Damage 25"},
         {"squad Damage 25"},
         {}},
        {"every layer", ALL_LAYERS, 100.0f, {"glass Damage 25"}, {}, {}, {}},
        {"only the wall's layer", 1 << WALL_LAYER, 100.0f, {}, {}, {}, {"wall Damage 25"}},
        {"out of range", ~(1 << GLASS_LAYER), 4.0f, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The targets are shared by all the cases, so their records must be emptied or earlier
        // hits would be counted again.
        for (DamageTarget* t : {glass, body, squad, wall}) {
            t->got.clear();
            t->hitVectors.clear();
        }
        hx_HitscanBullet* gun = Gun();
        gun->Damage = 25.0f;
        gun->Mask = c.mask;
        gun->Range = c.range;
        // The direction has length 2 on purpose: the targets must still receive the unit vector
        // (0, 0, 1).
        const bool hitSomething = gun->Fire(Vector3(0, 1, 0), Vector3(0, 0, 2));
        // The squad is left out because it is hurt only along with the body, which already counts
        // as the hit.
        EXPECT_EQ(hitSomething, !(c.glassGot.empty() && c.bodyGot.empty() && c.wallGot.empty()));
        EXPECT_EQ(glass->got, c.glassGot);
        EXPECT_EQ(body->got, c.bodyGot);
        EXPECT_EQ(squad->got, c.squadGot);
        EXPECT_EQ(wall->got, c.wallGot);
        for (DamageTarget* t : {glass, body, squad, wall}) {
            if (t->got.empty()) continue;
            ASSERT_EQ(t->hitVectors.size(), 1u) << t->GetGameObject().GetName();
            EXPECT_EQ(t->hitVectors[0], Vector3(0, 0, 1)) << "the unit direction of the shot";
        }
    }
}

TEST_F(BulletTest, TheDamageMethodNameAndTheAgentsFlagDecideWhatIsSent) {
    DamageTarget* target = Target("crate", Vector3(0, 1, 5));
    struct Case {
        const char* name;
        std::string method;
        bool agents;
        std::vector<std::string> got;
    };
    // Only the damage message varies here. The ray meets the crate in every case, so Fire returns
    // true and the hit direction arrives even when the name has no handler or the bullet is an
    // agent's.
    const Case cases[] = {
        {"the default name", "Damage", false, {"crate Damage 40"}},
        {"a crate's name for it", "ApplyDamage", false, {"crate ApplyDamage 40"}},
        {"a name nobody handles", "Hurt", false, {}},
        {"an agent's bullet", "Damage", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->got.clear();
        target->hitVectors.clear();
        device.Log().Clear();
        hx_HitscanBullet* gun = Gun();
        gun->Damage = 40.0f;
        gun->DamageMethodName = c.method;
        gun->isAgentsBullet = c.agents;
        EXPECT_TRUE(gun->Fire(Vector3(0, 1, 0), Vector3(0, 0, 1)));
        EXPECT_EQ(target->got, c.got);
        EXPECT_EQ(target->hitVectors.size(), 1u) << "the direction goes in every case";
        EXPECT_EQ(device.Log().ErrorCount(), 0) << "no receiver is required";
    }
    // Freshly constructed bullets are read here, so this checks the field's default and not a
    // value set by a case above.
    EXPECT_EQ(hx_HitscanBullet().DamageMethodName, "Damage");
    EXPECT_EQ(hx_HitscanBullet().DamageMethodName, hx_HitMessages::DAMAGE.Name().Text())
        << "the default is the framework's damage message";
}

TEST_F(BulletTest, BadInputFiresNothingAndIsLogged) {
    // The target stands in the path of a valid shot along +z, so its empty records at the end show
    // that none of the cases reached it.
    DamageTarget* target = Target("target", Vector3(0, 1, 5));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float range;
    };
    // Each case spoils one input and keeps the others valid. NaN needs a case of its own because
    // comparisons with it are false: a check for range <= 0 alone would let it through.
    const Case cases[] = {
        {"non-finite direction", Vector3(0, 1, 0), Vector3(0, nan, 1), 100.0f},
        {"infinite direction", Vector3(0, 1, 0), Vector3(0, 0, inf), 100.0f},
        {"zero direction", Vector3(0, 1, 0), Vector3(0.0f), 100.0f},
        {"non-finite origin", Vector3(nan, 1, 0), Vector3(0, 0, 1), 100.0f},
        {"zero range", Vector3(0, 1, 0), Vector3(0, 0, 1), 0.0f},
        {"negative range", Vector3(0, 1, 0), Vector3(0, 0, 1), -3.0f},
        {"non-finite range", Vector3(0, 1, 0), Vector3(0, 0, 1), nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        hx_HitscanBullet* gun = Gun();
        gun->Range = c.range;
        EXPECT_FALSE(gun->Fire(c.origin, c.direction));
        EXPECT_TRUE(device.Log().Contains("it fired nothing"));
        EXPECT_FALSE(gun->HasHit());
    }
    EXPECT_TRUE(target->got.empty());
    EXPECT_TRUE(target->hitVectors.empty());
}

TEST_F(BulletTest, AHitscanCopyFiresFromItsPoseWhenItStartsAndLeavesItsImpact) {
    DamageTarget* target = Target("target", Vector3(0, 1, 5));
    templates->Add("Impact", [](GameObject& root) { root.SetTag("Impact"); });
    // The bullet is configured while the template builds the copy, so damage and impact effect are
    // in place before the copy starts and fires by itself; the test never calls Fire.
    templates->Add("Shot", [](GameObject& root) {
        auto* bullet = root.AddComponent<hx_HitscanBullet>();
        bullet->Damage = 12.0f;
        bullet->ImpactEffect = ObjectTemplate("Impact");
    });
    Ref<GameObject> shot = ObjectTemplate("Shot").Instantiate(Vector3(0, 1, 0), IdentityRotation());
    ASSERT_TRUE(shot);
    Frames(1);
    EXPECT_EQ(target->got, std::vector<std::string>{"target Damage 12"});
    EXPECT_FALSE(shot) << "the copy goes once it has fired";
    Ref<GameObject> impact = GameObject::FindWithTag("Impact");
    ASSERT_TRUE(impact);
    // The target is centred at z = 5 and its near face is half a unit closer, at 4.5. The impact's
    // forward axis points back along -z, towards where the shot came from.
    EXPECT_NEAR(impact->GetTransform().Position().z, 4.5f, 1e-3f) << "on the target's near face";
    EXPECT_NEAR((impact->GetTransform().Forward()).z, -1.0f, 1e-3f) << "facing out of the surface";
}

TEST_F(BulletTest, AProjectileFliesPastItsShooterAndHitsWhatItMeets) {
    // Without gravity the rocket keeps to a straight line at y = 1, so its point of impact can be
    // predicted.
    Physics::SetGravity(Vector3(0.0f));
    DamageTarget* wall = Target("wall", Vector3(0, 1, 8), 0, Vector3(10, 10, 1));
    // The shooter's own body stands in the projectile's way.
    DamageTarget* shooter = Target("shooter", Vector3(0, 1, 0.5f), 0, Vector3(1, 2, 1));
    templates->Add("Blast", [](GameObject& root) {
        auto* explosion = root.AddComponent<hx_Explosion>();
        explosion->Damage = 0.0f;  // a marker: it hurts nothing
    });
    templates->Add("Rocket", [](GameObject& root) {
        root.AddComponent<SphereCollider>(0.1f);
        auto* rocket = root.AddComponent<hx_Projectile>();
        rocket->Damage = 70.0f;
        rocket->Speed = 10.0f;
        rocket->ExplosionTemplate = ObjectTemplate("Blast");
    });
    Ref<GameObject> rocket = ObjectTemplate("Rocket").Instantiate(Vector3(0, 1, -1), IdentityRotation());
    // The source is set after the copy is made but before the first frame runs, so the rocket
    // knows its shooter before it flies. The shooter's box covers z = 0 to 1, directly between the
    // start at z = -1 and the wall.
    rocket->GetComponent<hx_Projectile>()->Source = &shooter->GetTransform();
    // The reference turns false once the rocket is removed, which ends the loop. From z = -1 to
    // the wall's face at 7.5 is 8.5 units, about 0.85 s at speed 10, so the cap of 120 only stops
    // a rocket that never hits.
    for (int i = 0; i < 120 && rocket; ++i) Frames(1);
    EXPECT_FALSE(rocket) << "gone at the hit";
    Frames(1);  // the blast goes off when it starts
    EXPECT_TRUE(shooter->got.empty()) << "it passed through its shooter";
    EXPECT_EQ(wall->got, std::vector<std::string>{"wall Damage 70"});
    ASSERT_EQ(wall->hitVectors.size(), 1u);
    EXPECT_NEAR(wall->hitVectors[0].z, 1.0f, 1e-3f) << "the way it flew, not the way it bounced";
    const std::vector<hx_Explosion*> blasts = world().FindObjectsOfType<hx_Explosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0]->HasExploded());
    // The tolerance leaves room for the rocket's radius of 0.1 and for the distance it covers in
    // one step.
    EXPECT_NEAR(blasts[0]->GetTransform().Position().z, 7.5f, 0.2f) << "where it hit";
    EXPECT_EQ(blasts[0]->Source.Get(), &shooter->GetTransform()) << "the blast is the shooter's too";
}

TEST_F(BulletTest, AProjectileThatMeetsNothingGoesAfterItsLifetime) {
    Physics::SetGravity(Vector3(0.0f));
    Ref<GameObject> shot = world().CreateObject("shot");
    shot->AddComponent<SphereCollider>(0.1f);
    auto* projectile = shot->AddComponent<hx_Projectile>();
    // At 60 frames a second this is 30 frames: the shot is still there after the first 20 and gone
    // after 40. The projectile pointer is therefore read only before the second run.
    projectile->Lifetime = 0.5f;
    Frames(20);
    EXPECT_TRUE(shot);
    EXPECT_GT(shot->GetTransform().Position().z, 2.0f) << "launched along its forward axis";
    EXPECT_FALSE(projectile->HasHit());
    Frames(20);
    EXPECT_FALSE(shot);

    Ref<GameObject> bad = world().CreateObject("bad");
    // The speed is spoilt before the object's first frame, so the launch itself has to refuse it.
    bad->AddComponent<hx_Projectile>()->Speed = std::numeric_limits<float>::quiet_NaN();
    Frames(1);
    EXPECT_TRUE(device.Log().Contains("it was removed unlaunched"));
    EXPECT_FALSE(bad);
}

TEST_F(BulletTest, ADamageHandlerCountsEachHitOnceWhicheverWayTheDamageReachesIt) {
    struct Case {
        const char* name;
        std::string method;
        bool agents;
        std::vector<std::string> received;
        bool dealtWithItsSource;  // the shooter and the kind reach the handler, by the message or not
    };
    // The same 25 damage is sent by three routes: a message the handler takes, one it does not,
    // and none at all. Health must be 75 each time; 100 would mean the damage was lost, and 50
    // that it was counted both by message and directly.
    const Case cases[] = {
        {"the message reaches the handler", "Damage", false, {"soldier Damage 25"}, true},
        {"a name the handler does not take", "ApplyDamage", false, {"soldier ApplyDamage 25"}, true},
        {"no message for an agent's bullet", "Damage", true, {}, true},
    };
    // Soldiers and guns of earlier cases stay in the world, so each case moves 10 units along x
    // (0, 10, 20) to keep its shot clear of them.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageTarget* soldier = Target("soldier", Vector3(x, 1, 5));
        auto* handler = soldier->GetGameObject().AddComponent<hx_DamageHandler>();
        handler->MaxHealth = 100.0f;
        handler->CurrentHealth = 100.0f;
        Ref<GameObject> shooter = world().CreateObject("shooter");
        hx_HitscanBullet* gun = Gun(Vector3(x, 1, 0));
        gun->GetTransform().SetParent(&shooter->GetTransform());
        gun->Source = &shooter->GetTransform();
        gun->Damage = 25.0f;
        gun->DamageMethodName = c.method;
        gun->isAgentsBullet = c.agents;
        ASSERT_TRUE(gun->Fire(Vector3(x, 1, 0), Vector3(0, 0, 1)));
        EXPECT_FLOAT_EQ(handler->CurrentHealth, 75.0f) << "hurt once";
        EXPECT_EQ(soldier->got, c.received);
        // The handler must name the shooter's transform as the source, not the gun's, although the
        // gun is the object that fires.
        EXPECT_EQ(handler->Source().Get() == &shooter->GetTransform(), c.dealtWithItsSource);
        if (c.dealtWithItsSource) {
            EXPECT_EQ(handler->LastDamage().Type, hx_DamageType::Bullet);
        }
        x += 10.0f;
    }
}
