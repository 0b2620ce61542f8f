/*
 * Drives a generic dialog, and two pieces of shell code around it, on a simulated device whose
 * clock the tests advance by hand. The fixture builds one dialog under a canvas; the tests then
 * chain its setters, show it, press buttons or the overlay and read back active flags, listener
 * counts and fade state. The last two tests do without that dialog: one calls the game manager
 * with no dialog in the scene, the other looks up a singleton asset in worlds holding none, one
 * and two of them.
 */
#include "shell/generic_dialog.h"

#include "shell/constante_moje.h"

#include <gtest/gtest.h>

#include "scenes/ui_builder.h"
#include "shell/singleton_scriptable_object.h"
#include "tests/shell/shell_fixture.h"

namespace {

class GenericDialogTest : public BareGameManagerTest {
protected:
    GenericDialogTest() {
        World::Current().BeginConstruction();
        dialog = ui_builder::MakeGenericDialog(&GameObject::Create("Canvas")->GetTransform());
        World::Current().EndConstruction();
        device.Step();
    }
    bool Active(const Ref<Button>& b) const { return b->GetGameObject().ActiveSelf(); }

    GenericDialog* dialog = nullptr;
};

}  // namespace

TEST_F(GenericDialogTest, ShowsOnlyTheButtonsTheCallerSetUp) {
    int presses = 0;
    // Puts all three buttons into use, so that the second show, which sets up decline alone, has
    // two buttons to switch off again.
    dialog->Title("t").Message("m").OnAccept("a", [] {}).OnDecline("d", [] {}).OnNeutral("n", [] {}).Show();
    dialog->Hide();
    GenericDialog::Instance()->Title("Only").OnDecline("Cancel", [&] { ++presses; }).Show();
    EXPECT_FALSE(Active(dialog->acceptButton));
    EXPECT_FALSE(Active(dialog->neutralButton));
    EXPECT_TRUE(Active(dialog->declineButton));
    EXPECT_EQ(dialog->decline->text, "Cancel");
    // Half a second covers the fade-in; the fade test below finds full alpha after 0.4 s.
    device.RunFor(0.5);
    dialog->declineButton->Click();
    EXPECT_EQ(presses, 1) << "earlier listeners were removed";
}

TEST_F(GenericDialogTest, OverlayPressHidesWithoutAnyButtonAction) {
    int presses = 0;
    dialog->OnAccept("OK", [&] { ++presses; }).Show();
    dialog->Show();  // a second show replaces the overlay's hide listener instead of adding one
    EXPECT_EQ(dialog->dialogBackOverlay->onClick.Count(), 1u);
    // The overlay has to come before the dialog among its siblings; in the opposite order it would
    // lie over the buttons and take their presses.
    EXPECT_EQ(dialog->dialogBackOverlay->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(dialog->GetTransform().GetSiblingIndex(), 1);
    device.RunFor(0.5);
    ASSERT_TRUE(dialog->dialogBackOverlay->Click());
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(Active(dialog->dialogBackOverlay));
    EXPECT_EQ(presses, 0);
}

TEST_F(GenericDialogTest, FadingOutItStopsInteractionAtOnceButBlocksTouchesUntilTheFadeEnds) {
    dialog->OnAccept("OK", [this] { dialog->Hide(); }).Show();
    EXPECT_TRUE(dialog->cg->blocksRaycasts);
    device.RunFor(0.4);
    EXPECT_FLOAT_EQ(dialog->cg->alpha, 1.0f);
    dialog->Hide();
    EXPECT_FALSE(dialog->cg->interactable);
    // Interaction ends with Hide itself, but raycasts end with the fade. At 0.2 s the fade is
    // still running, and at 0.2 + 0.15 = 0.35 s it must be over.
    device.RunFor(0.2);
    EXPECT_TRUE(dialog->cg->blocksRaycasts);
    EXPECT_GT(dialog->cg->alpha, 0.0f);
    device.RunFor(0.15);
    EXPECT_FALSE(dialog->cg->blocksRaycasts);
    EXPECT_FLOAT_EQ(dialog->cg->alpha, 0.0f);
    EXPECT_EQ(dialog->GetTransform().localScale, Vector3(1.0f));
}

TEST_F(BareGameManagerTest, DialogCallsWithoutADialogInTheSceneAreLoggedAndSkipped) {
    GameManager& gm = Make();
    gm.ShowExitDialog();
    gm.ShowGDPRConsentDialog(false);
    // One line for each of the two calls.
    EXPECT_EQ(device.Log().Count("There need to be at least one active Generic Dialog on the scene"), 2);
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::GDPR_CONSENT_OFFERED), 1) << "stored even so";
}

namespace {
class SettingsAsset : public SingletonScriptableObject<SettingsAsset> {
public:
    // The log message appends this name directly to the word "type", hence "typeSettingsAsset" in
    // the expected texts.
    static constexpr const char* TYPE_NAME = "SettingsAsset";
};
}  // namespace

TEST_F(BareGameManagerTest, AssetSingletonNeedsExactlyOneAsset) {
    EXPECT_EQ(SettingsAsset::Instance(), nullptr);
    EXPECT_TRUE(device.Log().Contains(
        "SingletonScriptableObject -> Instance -> result length is 0 for typeSettingsAsset."));
    auto* only = device.GetWorld().Assets().Create<SettingsAsset>("a");
    EXPECT_EQ(SettingsAsset::Instance(), only);

    // A second device brings its own empty world and log. Instance must search the world that is
    // current now, so the asset found on the first device may not be returned here.
    Device other(Settings());
    DeviceScope scope2(other);
    other.GetWorld().Assets().Create<SettingsAsset>("a");
    other.GetWorld().Assets().Create<SettingsAsset>("b");
    EXPECT_EQ(SettingsAsset::Instance(), nullptr);
    EXPECT_TRUE(other.Log().Contains(
        "SingletonScriptableObject -> Instance -> result length is greater than 1 for typeSettingsAsset."));
}
