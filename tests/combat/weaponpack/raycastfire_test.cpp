// The hit-scan: what a ray does by the tag of what it hits, the melee ray, the spread, and how the pack's
// messages are delivered.

#include "combat/weaponpack/raycastfire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/weaponpack/pack_messages.h"
#include "tests/combat/weaponpack/weapon_fixture.h"

namespace {

// Records the hit messages that reach its object, in order.
class HitRecorder : public WithMessages<HitRecorder, Behaviour> {
public:
    // Kept as names in order of arrival, so one comparison checks which messages came, how often
    // and in what sequence.
    std::vector<std::string> heard;
    float damage = 0.0f;
    Vector3 point{0.0f};
    void Damage(float amount) {
        heard.push_back("Damage");
        // Amounts add up, so a message delivered twice shows as a doubled total.
        damage += amount;
    }
    void hitvector(const Vector3& at) {
        heard.push_back("hitvector");
        point = at;
    }
    void doRetract() { heard.push_back("doRetract"); }
    // Ties each message to the method that records it. A message not listed here, such as the
    // ammunition pickup, finds no receiver in this class.
    static MessageHandlers Handlers() {
        return {Handler(PackMessages::DAMAGE, &HitRecorder::Damage),
                Handler(PackMessages::HIT_VECTOR, &HitRecorder::hitvector),
                Handler(PackMessages::DO_RETRACT, &HitRecorder::doRetract)};
    }
};

// A bare hit-scan at the origin with no weapon around it, plus boxes that record what reaches
// them.
class RaycastFireTest : public PackWeaponsFixture {
protected:
    RaycastFireTest() {
        world().BeginConstruction();
        Ref<GameObject> gun = GameObject::Create("gun");
        fire = gun->AddComponent<raycastfire>();
        // No spread by default, so the ray runs straight ahead and the hit points can be checked
        // exactly.
        fire->inaccuracy = 0.0f;
        // Each impact has its own template name, so a test can tell from the copies in the world
        // which one was chosen.
        fire->impactnormal = ObjectTemplate("impact_normal");
        fire->impactmetal = ObjectTemplate("impact_metal");
        fire->impactwood = ObjectTemplate("impact_wood");
        fire->impactblood = ObjectTemplate("impact_blood");
        fire->impactmelee = ObjectTemplate("impact_melee");
        world().EndConstruction();
    }

    // A box straight ahead at `distance`, with the tag, a body, and a recorder on it and on a parent.
    GameObject& Target(const std::string& tag, float distance = 5.0f) {
        Ref<GameObject> parent = GameObject::Create("parent");
        // The recorder and body pointers are replaced on each call and refer to the newest target.
        // Once a target is destroyed they must not be used until the next call.
        parentRecorder = parent->AddComponent<HitRecorder>();
        Ref<GameObject> box = world().CreateObject("box", &parent->GetTransform());
        box->GetTransform().SetPosition(Vector3(0, 0, distance));
        box->SetTag(tag);
        // One metre deep and centred at the distance, so the face towards the gun is half a metre
        // nearer: 4.5 for a box at 5.
        box->AddComponent<BoxCollider>(Vector3(2, 2, 1));
        body = box->AddComponent<Rigidbody>();
        // Without gravity, a velocity seen later can come only from the shot's push.
        body->SetUseGravity(false);
        recorder = box->AddComponent<HitRecorder>();
        return *box;
    }
    int Children(const GameObject& object) const { return object.GetTransform().ChildCount(); }

    raycastfire* fire = nullptr;
    Rigidbody* body = nullptr;
    HitRecorder* recorder = nullptr;
    HitRecorder* parentRecorder = nullptr;
};

TEST_F(RaycastFireTest, ARayPushesDamagesAndLeavesTheImpactOfTheTag) {
    struct Case {
        const char* tag;
        const char* impact;  // null: none
        bool child;
        bool hitvector;
    };
    // Flesh is the one tag that also gets the hit point, and its blood is not attached to the box.
    // An enemy takes damage but gets no impact object.
    const Case cases[] = {
        {"Untagged", "impact_normal", true, false}, {"metal", "impact_metal", true, false},
        {"wood", "impact_wood", true, false},       {"flesh", "impact_blood", false, true},
        {"enemy", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& box = Target(c.tag);
        fire->firebullet();
        const std::vector<std::string> expected = c.hitvector
                                                      ? std::vector<std::string>{"Damage", "hitvector"}
                                                      : std::vector<std::string>{"Damage"};
        EXPECT_EQ(recorder->heard, expected);
        // The parent hears the same messages in the same order, because a hit is sent upwards from
        // the object that was struck.
        EXPECT_EQ(parentRecorder->heard, expected);
        EXPECT_FLOAT_EQ(recorder->damage, fire->damage);
        if (c.hitvector) {
            EXPECT_NEAR(recorder->point.z, 4.5f, 1e-3f);  // the front face: a world point
        }
        EXPECT_EQ(Children(box), c.child ? 1 : 0);
        EXPECT_EQ(c.impact != nullptr ? Copies(c.impact) : 0, c.impact != nullptr ? 1 : 0);
        RunFor(0.05f);  // past the next fixed step
        EXPECT_GT(body->Velocity().z, 0.0f);
        // Destroyed now, so the next case's ray meets only its own box.
        world().DestroyImmediate(&box.GetTransform().Parent()->GetGameObject());
        // The blood is not a child of the box, so destroying the target leaves it behind. Clearing
        // the impacts by name keeps the count of copies at one for the next case.
        for (const auto& o : world().Objects()) {
            if (o && o->GetName().rfind("impact_", 0) == 0) world().DestroyImmediate(o.get());
        }
    }
}

TEST_F(RaycastFireTest, AParentedImpactMovesWithWhatWasHit) {
    GameObject& box = Target("metal");
    fire->firebullet();
    ASSERT_EQ(Children(box), 1);
    Transform& impact = *box.GetTransform().GetChild(0);
    EXPECT_NEAR(impact.Position().z, 4.5f, 1e-3f);
    // Its up on the surface normal (towards the gun).
    EXPECT_NEAR(impact.Up().z, -1.0f, 1e-3f);
    // Moving the box 3 to the side must take the mark with it, which holds only if the mark is a
    // child of the box.
    box.GetTransform().SetPosition(Vector3(3, 0, 5));
    EXPECT_NEAR(impact.Position().x, 3.0f, 1e-3f);
}

TEST_F(RaycastFireTest, TheMeleeRayIsShortAndLeavesBloodOrAMark) {
    GameObject& far = Target("flesh", 5.0f);
    // At 5 m the box is out of reach, so nothing may be heard. The boxes further down stand at 2
    // m, with their faces at 1.5 m.
    fire->fireMelee();
    EXPECT_TRUE(recorder->heard.empty());
    world().DestroyImmediate(&far.GetTransform().Parent()->GetGameObject());
    struct Case {
        const char* tag;
        const char* impact;
        bool child;
    };
    for (const Case& c : {Case{"flesh", "impact_blood", false}, Case{"wood", "impact_melee", true}}) {
        SCOPED_TRACE(c.tag);
        GameObject& near = Target(c.tag, 2.0f);
        fire->fireMelee();
        // Flesh gets damage alone here, without the hit point that a bullet also sends.
        EXPECT_EQ(recorder->heard, std::vector<std::string>{"Damage"});
        EXPECT_FLOAT_EQ(recorder->damage, raycastfire::MELEE_DAMAGE);
        // Wood gets the melee mark in place of its bullet impact; flesh keeps the same blood as
        // for a bullet.
        EXPECT_EQ(Copies(c.impact), 1);
        EXPECT_EQ(Children(near), c.child ? 1 : 0);
        world().DestroyImmediate(&near.GetTransform().Parent()->GetGameObject());
        for (const auto& o : world().Objects()) {
            if (o && o->GetName() == c.impact) world().DestroyImmediate(o.get());
        }
    }
}

TEST_F(RaycastFireTest, FireCastsOneRayPerProjectileWithinTheSpread) {
    Ref<GameObject> wall = GameObject::Create("wall");
    wall->GetTransform().SetPosition(Vector3(0, 0, 10));
    // Wide enough that a ray with this spread cannot miss it: the rays stray by about 1 m and the
    // wall reaches 20 m to each side.
    wall->AddComponent<BoxCollider>(Vector3(40, 40, 1));
    auto* hits = wall->AddComponent<HitRecorder>();
    fire->projectilecount = 8;
    fire->inaccuracy = 0.1f;
    fire->fire();
    // Each ray that hits sends one damage message, so the length of the list is the number of
    // rays. A count of zero must add none.
    EXPECT_EQ(hits->heard.size(), 8u);
    fire->projectilecount = 0;
    fire->fire();
    EXPECT_EQ(hits->heard.size(), 8u);
    // Every ray of a 0.1 spread lands within 10 × 0.1 of the centre on each axis of a wall 10 m away.
    fire->projectilecount = 1;
    fire->impactnormal = ObjectTemplate("impact_normal");
    for (int i = 0; i < 50; ++i) fire->firebullet();
    float widest = 0.0f;
    // The wall has no tag, so its marks are the normal ones. The eight from the first volley are
    // still there and are measured with the fifty new ones.
    for (const auto& o : world().Objects()) {
        if (!o || o->GetName() != "impact_normal") continue;
        const Vector3 at = o->GetTransform().Position();
        widest = std::max({widest, std::abs(at.x), std::abs(at.y)});
    }
    // The face is at 9.5, half the wall's depth nearer than its centre, so the limit is 0.95. The
    // lower bound catches a spread that is ignored or far too small.
    EXPECT_LE(widest, 9.5f * 0.1f + 1e-3f);
    EXPECT_GT(widest, 0.3f);
}

TEST_F(RaycastFireTest, AnInactiveObjectReceivesNothingAndNobodyComplains) {
    Ref<GameObject> weapon = GameObject::Create("weapon");
    auto* own = weapon->AddComponent<HitRecorder>();
    Ref<GameObject> child = world().CreateObject("child", &weapon->GetTransform());
    auto* below = child->AddComponent<HitRecorder>();
    Ref<GameObject> empty = GameObject::Create("empty");

    // An inactive object and a null one both return false, even when a receiver is required, and
    // neither adds a complaint to the log.
    weapon->SetActive(false);
    EXPECT_FALSE(
        PackDelivery::ToObjectAndChildren(weapon.Get(), PackReceiver::REQUIRED, PackMessages::DO_RETRACT));
    EXPECT_FALSE(
        PackDelivery::ToObjectAndChildren(nullptr, PackReceiver::REQUIRED, PackMessages::DO_RETRACT));
    EXPECT_TRUE(own->heard.empty());
    weapon->SetActive(true);
    EXPECT_TRUE(
        PackDelivery::ToObjectAndChildren(weapon.Get(), PackReceiver::REQUIRED, PackMessages::DO_RETRACT));
    // One delivery reaches the weapon and its child, so each has heard it once.
    EXPECT_EQ(below->heard.size(), 1u);
    // Restricted to the object's own components: the weapon's count goes up to 2 while the child's
    // stays at 1.
    EXPECT_TRUE(PackDelivery::ToComponents(weapon.Get(), PackReceiver::OPTIONAL, PackMessages::DO_RETRACT));
    EXPECT_EQ(own->heard.size(), 2u);
    EXPECT_EQ(below->heard.size(), 1u);
    // Sent from the child, the damage climbs to the weapon above it.
    PackDelivery::ToObjectAndParents(child.Get(), PackReceiver::OPTIONAL, PackMessages::DAMAGE, 5.0f);
    EXPECT_FLOAT_EQ(own->damage, 5.0f);
    EXPECT_EQ(device->Log().Count("has no receiver"), 0);

    PackDelivery::ToObjectAndChildren(empty.Get(), PackReceiver::OPTIONAL, PackMessages::DO_RETRACT);
    EXPECT_EQ(device->Log().Count("has no receiver"), 0);
    // The complaint needs both conditions: an active object with nobody to handle the message, and
    // a receiver marked as required. The optional delivery just before left the log unchanged.
    PackDelivery::ToObjectAndChildren(empty.Get(), PackReceiver::REQUIRED, PackMessages::PICK_AMMO, 3);
    EXPECT_EQ(device->Log().Count("has no receiver"), 1);
}

}  // namespace
