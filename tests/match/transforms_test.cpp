/*
 * Checks that destroying a transform's children takes all of them and their descendants, either at
 * once or at the end of the frame, and spares the parent. Witness components write their object's
 * name to a shared list when destroyed, so the test can count destructions as well as look at the
 * references.
 */
#include "match/transforms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "tests/match/match_fixture.h"

namespace {

// Notes its object's name when it is destroyed.
class DestroyWitness : public Behaviour {
public:
    // The list belongs to the caller and must outlive the component, which writes to it on
    // destruction.
    explicit DestroyWitness(std::vector<std::string>* sink) : out(sink) {}
    void OnDestroy() override { out->push_back(GetGameObject().GetName()); }

private:
    std::vector<std::string>* out;
};

class TransformsTest : public MatchTest {
protected:
    TransformsTest() : MatchTest(1) {}
};

}  // namespace

TEST_F(TransformsTest, DestroyChildrenTakesEveryChildAtOnceOrAtTheEndOfTheFrame) {
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately ? "at once" : "at the end of the frame");
        std::vector<std::string> destroyed;
        Ref<GameObject> parent;
        std::vector<Ref<GameObject>> children;
        Ref<GameObject> grandChild;
        On(0, [&] {
            World& world = World::Current();
            parent = GameObject::Create("Content");
            for (const char* name : {"a", "b"}) {
                auto child = world.CreateObject(name, &parent->GetTransform());
                child->AddComponent<DestroyWitness>(&destroyed);
                children.push_back(child);
            }
            // A grandchild shows that destruction reaches below the direct children. With a and b
            // it makes the three names expected.
            grandChild = world.CreateObject("a.inner", &children[0]->GetTransform());
            grandChild->AddComponent<DestroyWitness>(&destroyed);
            Transforms::DestroyChildren(&parent->GetTransform(), immediately);
        });
        for (const Ref<GameObject>& child : children) EXPECT_EQ(static_cast<bool>(child), !immediately);
        EXPECT_EQ(static_cast<bool>(grandChild), !immediately);
        // In the deferred case both children are still attached and no name is noted until the
        // frame ends.
        EXPECT_EQ(parent->GetTransform().ChildCount(), immediately ? 0 : 2);
        EXPECT_EQ(destroyed.size(), immediately ? 3u : 0u);
        Run();
        for (const Ref<GameObject>& child : children) EXPECT_FALSE(child);
        EXPECT_FALSE(grandChild);
        // Still three in the immediate case as well: the end of the frame must not destroy
        // anything a second time.
        EXPECT_EQ(destroyed.size(), 3u);
        EXPECT_TRUE(parent) << "the parent itself stays";
        EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    }
}
