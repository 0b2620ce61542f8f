/*
 * Checks that references to an Object notice its destruction instead of dangling, and that a
 * downcast through the base reference checks the type.
 */
#include "platform/core/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Thing : Object {
    using Object::Object;
};
struct Other : Object {};
}  // namespace

TEST(ObjectRef, ReadsAsGoneOnceItsObjectIsDestroyed) {
    auto thing = std::make_unique<Thing>("thing");
    Ref<Thing> ref(thing.get());
    // The untyped copy follows the same object, so it must empty along with ref.
    ObjectRef base = ref;
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetName(), "thing");
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref == Ref<Thing>());
}

TEST(ObjectRef, CheckedDowncastIsEmptyForAnotherType) {
    Thing thing("a");
    ObjectRef base(&thing);
    EXPECT_TRUE(base.As<Thing>());
    EXPECT_FALSE(base.As<Other>());
}
