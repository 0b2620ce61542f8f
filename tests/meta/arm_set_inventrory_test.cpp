// The first-person arms wear the stored uniform row's material.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/arm_set_inventrory.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "tests/shell/current_device.h"

// Rows 0 to 2 have materials. A missing key means row 1, while a stored row outside that range,
// such as 3 or -1, falls back to row 0 and leaves a log line.
TEST(ArmSetInventrory, WearsTheStoredUniformRowRowOneWithoutOneAndRowZeroForARowWithoutMaterial) {
    struct Case {
        // An absent key is not the same as a stored 0: the first wears Arms1, the second Arms0.
        std::optional<int> stored;
        const char* worn;
        bool logged;
    };
    for (const Case& c : {Case{std::nullopt, "Arms1", false}, Case{2, "Arms2", false},
                          Case{0, "Arms0", false}, Case{3, "Arms0", true}, Case{-1, "Arms0", true}}) {
        // -100 only labels the case without a key; it is never stored.
        SCOPED_TRACE(c.stored.value_or(-100));
        CurrentDevice device("arms");
        if (c.stored) SecurePrefs::SetInt("UniformKey", *c.stored);
        auto arms = GameObject::Create("Arms");
        auto* renderer = arms->AddComponent<Renderer>();
        auto* script = arms->AddComponent<ArmSetInventrory>();
        // The materials arrive after the component is added, but before the step that dresses the
        // arms.
        for (int row = 0; row < 3; ++row)
            script->armMaterial.emplace_back(
                World::Current().Assets().Create<Material>("Arms" + std::to_string(row)));
        device->Step();
        ASSERT_TRUE(renderer->GetMaterial());
        EXPECT_EQ(renderer->GetMaterial()->GetName(), c.worn);
        EXPECT_EQ(device->Log().Contains("ArmSetInventrory: the stored uniform row"), c.logged);
    }
}
