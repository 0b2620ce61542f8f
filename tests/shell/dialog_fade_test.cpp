// How the menus' dialogs come and go: each is drawn on top when shown, fades over 0.3 s and shakes its scale
// for 0.2 s (strength 0.1, two shakes, fading out).

#include "shell/dialog_fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/sign_in_dialog.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The expected timing and strength are written out here and not taken from the dialog code, so a
// change there makes the tests fail.
constexpr double SHAKE_SECONDS = 0.2;
constexpr float SHAKE_STRENGTH = 0.1f;

// Adds a sign-in dialog to the canvas that already holds the fixture's generic dialog, so that one
// set of checks runs on both.
class DialogFadeTest : public MenuShellTest {
protected:
    DialogFadeTest() {
        World::Current().BeginConstruction();
        Transform* canvas = dialog->GetTransform().Parent();
        CanvasGroup* panel = ui_builder::Panel("SignInDialog", canvas, false);
        // The panel starts at the bottom and the footer is added after it, so being drawn on top
        // takes a real move.
        panel->GetTransform().SetAsFirstSibling();
        signIn = panel->GetGameObject().AddComponent<SignInDialog>();
        ui_builder::MakeText("Footer", canvas, "drawn after the dialogs");
        World::Current().EndConstruction();
        device.Step();
    }

    // One dialog as the table sees it.
    struct Subject {
        const char* name;
        // Functions hide how the two dialogs differ: one exposes Visible as a member, the other
        // has IsVisible().
        std::function<Transform&()> panel;
        std::function<CanvasGroup&()> group;
        std::function<void()> show;
        std::function<void()> hide;
        std::function<bool()> visible;
    };
    // The lambdas capture this, so the subjects must not outlive the fixture.
    std::vector<Subject> Subjects() {
        return {
            {"sign-in dialog", [this]() -> Transform& { return signIn->GetTransform(); },
             [this]() -> CanvasGroup& { return *signIn->cg; }, [this] { signIn->Show(); },
             [this] { signIn->Hide(); }, [this] { return signIn->Visible; }},
            {"generic dialog", [this]() -> Transform& { return dialog->GetTransform(); },
             [this]() -> CanvasGroup& { return *dialog->cg; }, [this] { dialog->Show(); },
             [this] { dialog->Hide(); }, [this] { return dialog->IsVisible(); }},
        };
    }

    // The panel's scale less its resting scale in each frame from now until the shake must have ended, and
    // whether that envelope held: never more than the strength, fading to nothing at 0.2 s.
    struct Shake {
        std::vector<float> offsets;
        // Starts true, and a single frame outside the envelope turns it false for good.
        bool withinFadingStrength = true;
    };
    // Call it straight after show or hide, because the envelope is measured from the moment of
    // this call.
    Shake Watch(Transform& panel) {
        Shake shake;
        const double start = device.GetWorld().Clock().time;
        // At 60 frames a second, 15 frames make 0.25 s: past the end of the shake, yet before the
        // end of the 0.3 s fade.
        for (int frame = 0; frame < 15; ++frame) {
            device.Step();
            const double p = (device.GetWorld().Clock().time - start) / SHAKE_SECONDS;
            const float offset = panel.localScale.x - 1.0f;
            shake.offsets.push_back(offset);
            // After 0.1 s, p is 0.5 and the limit is 0.05. From 0.2 s on max keeps it at zero,
            // leaving the 0.0001 allowed for rounding.
            const double bound = SHAKE_STRENGTH * std::max(0.0, 1.0 - p) + 1e-4;
            if (std::fabs(offset) > bound) shake.withinFadingStrength = false;
        }
        return shake;
    }
    // Counts direct changes between neighbouring frames: 0.05, -0.03, 0.02 gives 2. A frame at
    // exactly zero between two swings hides that change.
    static int SignChanges(const std::vector<float>& offsets) {
        int changes = 0;
        for (size_t i = 1; i < offsets.size(); ++i) {
            if ((offsets[i - 1] < 0.0f && offsets[i] > 0.0f) || (offsets[i - 1] > 0.0f && offsets[i] < 0.0f))
                ++changes;
        }
        return changes;
    }
    static float Largest(const std::vector<float>& offsets) {
        float largest = 0.0f;
        for (float o : offsets) largest = std::max(largest, std::fabs(o));
        return largest;
    }

    SignInDialog* signIn = nullptr;
};

}  // namespace

TEST_F(DialogFadeTest, ShowDrawsTheDialogOnTopFadesItInAndShakesIt) {
    for (const Subject& s : Subjects()) {
        SCOPED_TRACE(s.name);
        Transform& panel = s.panel();
        CanvasGroup& group = s.group();
        // Undoes the effect of earlier calls, so Show itself has to bring the panel to the top.
        s.panel().SetAsFirstSibling();
        s.show();
        EXPECT_EQ(panel.GetSiblingIndex(), panel.Parent()->ChildCount() - 1)
            << "moved last among its siblings";
        EXPECT_TRUE(s.visible());
        EXPECT_TRUE(group.blocksRaycasts);
        EXPECT_TRUE(group.interactable);
        const Shake shake = Watch(panel);  // 0.25 s
        EXPECT_TRUE(shake.withinFadingStrength);
        // A panel that never moved would also stay within the envelope, so a real swing is
        // required as well.
        EXPECT_GT(Largest(shake.offsets), 0.5f * SHAKE_STRENGTH);
        EXPECT_GE(SignChanges(shake.offsets), 3) << "two shakes";
        EXPECT_LE(SignChanges(shake.offsets), 4) << "two shakes";
        EXPECT_FLOAT_EQ(shake.offsets.back(), 0.0f) << "the scale rests again after 0.2 s";
        EXPECT_GT(group.alpha, 0.5f);
        EXPECT_LT(group.alpha, 1.0f) << "the fade takes 0.3 s";
        // Brings the time since Show to about 0.35 s, past the end of the fade.
        device.RunFor(0.1);
        EXPECT_FLOAT_EQ(group.alpha, 1.0f);
        s.hide();
        // Lets this dialog vanish completely before the next one is tested on the same canvas.
        device.RunFor(0.5);
    }
}

TEST_F(DialogFadeTest, HideStopsInputAtOnceShakesAndFadesOutBeforeTouchesPass) {
    for (const Subject& s : Subjects()) {
        SCOPED_TRACE(s.name);
        CanvasGroup& group = s.group();
        s.show();
        // Hide has to start from a fully shown dialog, or the alpha checks below would measure a
        // broken-off fade in.
        device.RunFor(0.5);
        s.hide();
        EXPECT_FALSE(s.visible());
        EXPECT_FALSE(group.interactable);
        EXPECT_TRUE(group.blocksRaycasts) << "until the fade ends";
        const Shake shake = Watch(s.panel());  // 0.25 s
        EXPECT_TRUE(shake.withinFadingStrength);
        EXPECT_GT(Largest(shake.offsets), 0.5f * SHAKE_STRENGTH);
        EXPECT_FLOAT_EQ(shake.offsets.back(), 0.0f);
        // 0.25 s into the fade out the dialog is still faintly visible, so it must still catch
        // touches.
        EXPECT_GT(group.alpha, 0.0f);
        EXPECT_TRUE(group.blocksRaycasts);
        device.RunFor(0.1);
        EXPECT_FLOAT_EQ(group.alpha, 0.0f);
        EXPECT_FALSE(group.blocksRaycasts);
    }
    // Both dialogs were hidden, but the generic one does not write this line.
    EXPECT_EQ(device.Log().Count("SignIn hided"), 1) << "the sign-in dialog says so";
}
