#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/tween.h"
#include "tests/platform/engine/engine_fixture.h"

class WidgetsTest : public EngineTest {
protected:
    WidgetsTest() {
        panel = GameObject::Create("panel");
        group = panel->AddComponent<CanvasGroup>();
        auto object = GameObject::Create("button");
        object->GetTransform().SetParent(&panel->GetTransform());
        button = object->AddComponent<Button>();
        counting = button->onClick.Add([this] { ++clicks; });
    }
    Ref<GameObject> panel;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Subscription counting;
};

TEST_F(WidgetsTest, ClickReachesOnlyAControlATouchCouldReach) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const Case cases[] = {
        {"button not interactable", [&] { button->interactable = false; },
         [&] { button->interactable = true; }},
        {"button disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"parent inactive", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
        {"group lets touches through", [&] { group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        EXPECT_FALSE(button->Click());
        c.unblock();
        EXPECT_TRUE(button->Click());
    }
    EXPECT_EQ(clicks, 5);
}

TEST_F(WidgetsTest, ChoosersAnnounceOnlyRealChanges) {
    auto* toggle = GameObject::Create("toggle")->AddComponent<Toggle>();
    auto* dropdown = GameObject::Create("dropdown")->AddComponent<Dropdown>();
    dropdown->options = {"2", "4", "6"};
    std::vector<std::string> heard;
    const Subscription toggled =
        toggle->onValueChanged.Add([&](bool on) { heard.push_back(on ? "on" : "off"); });
    const Subscription chosen =
        dropdown->onValueChanged.Add([&](int i) { heard.push_back(std::to_string(i)); });
    toggle->SetIsOn(false);
    toggle->Click();
    toggle->SetIsOnWithoutNotify(false);
    dropdown->SetValue(0);
    dropdown->Choose(9);  // clamped to the last entry
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "2"}));
    EXPECT_EQ(dropdown->CaptionText(), "4");
}

TEST_F(WidgetsTest, FadeRunsOnScaledTimeAndEndsQuietlyWithItsTarget) {
    group->alpha = 0.0f;
    bool completed = false;
    Tween::Fade(*group, 1.0f, 0.3f).OnComplete([&] { completed = true; });
    device.RunFor(0.15);
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    device.RunFor(0.2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(completed);

    completed = false;
    Tween::Fade(*group, 0.0f, 0.3f).OnComplete([&] { completed = true; });
    world().Destroy(panel.Get());
    device.RunFor(0.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}
