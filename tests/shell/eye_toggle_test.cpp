/*
 * Checks that clicking the toggle switches a password field between masked and plain text, and
 * that each click redraws the field once.
 */
#include "shell/eye_toggle.h"

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine/world.h"

TEST(EyeToggle, ShowsThePasswordPlainlyWhileOnAndRedrawsAtOnce) {
    DeviceSettings settings;
    settings.name = "eye";
    Device device(settings);
    DeviceScope scope(device);
    World::Current().BeginConstruction();
    auto* field = GameObject::Create("Password")->AddComponent<InputField>();
    field->contentType = InputField::ContentType::PASSWORD;
    field->SetText("secret");
    auto object = GameObject::Create("Eye");
    auto* toggle = object->AddComponent<Toggle>();
    object->AddComponent<EyeToggle>()->passwordField = field;
    World::Current().EndConstruction();
    device.Step();
    EXPECT_EQ(field->Displayed(), "******");
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(field->Displayed(), "secret");
    // The displayed text alone would not prove that the field was drawn again, so the counter is
    // checked too. It also shows that the set-up caused no redraw.
    EXPECT_EQ(field->Redraws(), 1);
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(field->Displayed(), "******");
    EXPECT_EQ(field->Redraws(), 2);
}
