/*
 * Sends clicks up a panel > row > label hierarchy through ExecuteEvents::ExecuteHierarchy and
 * checks who hears them. The fixture hangs a ClickCatcher and a CanvasGroup on the panel alone,
 * and tests add handlers to the row where they need a nearer receiver. Catchers write to the
 * fixture's heard list, which Click() clears, fills by one delivery and returns, while delivered
 * keeps whether an object took the click. An empty list therefore does not by itself mean that
 * nobody took it.
 */
#include "platform/ui/execute_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_click_handler.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {
// Notes "<its name>@x,y" for every click it receives.
class ClickCatcher : public Behaviour, public PointerClickHandler {
public:
    ClickCatcher(std::vector<std::string>* sink, std::string label) : out(sink), name(std::move(label)) {}
    void OnPointerClick(const PointerEventData& click) override {
        out->push_back(name + "@" + std::to_string(static_cast<int>(click.position.x)) + "," +
                       std::to_string(static_cast<int>(click.position.y)));
    }

private:
    // Not owned; it points at a list that must outlive the clicks, here the fixture's heard.
    std::vector<std::string>* out;
    std::string name;
};

// Disables or destroys the next handler of its object as it takes a click.
class Spoiler : public Behaviour, public PointerClickHandler {
public:
    explicit Spoiler(std::function<void()> spoil) : act(std::move(spoil)) {}
    void OnPointerClick(const PointerEventData& /*click*/) override { act(); }

private:
    std::function<void()> act;
};
}  // namespace

class ExecuteEventsTest : public EngineTest {
protected:
    ExecuteEventsTest() {
        panel = GameObject::Create("panel");
        group = panel->AddComponent<CanvasGroup>();
        panel->AddComponent<ClickCatcher>(&heard, "panel");
        row = GameObject::Create("row");
        row->GetTransform().SetParent(&panel->GetTransform());
        label = GameObject::Create("label");
        label->GetTransform().SetParent(&row->GetTransform());
    }
    std::vector<std::string> Click(GameObject& hit) {
        heard.clear();
        // Whole numbers, so the cast to int in ClickCatcher gives 3,4 exactly.
        const PointerEventData click{.position = Vector2(3.0f, 4.0f)};
        delivered = ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(
                        hit, [&](PointerClickHandler& h) { h.OnPointerClick(click); }) != nullptr;
        return heard;
    }
    std::vector<std::string> heard;
    bool delivered = false;
    Ref<GameObject> panel;
    Ref<GameObject> row;
    Ref<GameObject> label;
    CanvasGroup* group = nullptr;
};

TEST_F(ExecuteEventsTest, AClickGoesToTheNearestObjectThatTakesClicks) {
    using Heard = std::vector<std::string>;
    EXPECT_EQ(Click(*label), Heard{"panel@3,4"}) << "up from the label to the panel, with the touch's point";
    EXPECT_TRUE(delivered);
    auto* rowCatcher = row->AddComponent<ClickCatcher>(&heard, "row");
    row->AddComponent<ClickCatcher>(&heard, "row2");
    EXPECT_EQ(Click(*label), (Heard{"row@3,4", "row2@3,4"}))
        << "every handler of the nearest object, not beyond";
    // The row stays the nearest receiver through row2, so the panel still hears nothing.
    rowCatcher->SetEnabled(false);
    EXPECT_EQ(Click(*label), Heard{"row2@3,4"}) << "a disabled handler takes no click";
    EXPECT_EQ(Click(*GameObject::Create("elsewhere")), Heard{});
    EXPECT_FALSE(delivered) << "nothing on the way takes clicks";
}

TEST_F(ExecuteEventsTest, NoClickReachesWhatATouchCannotReach) {
    struct Case {
        const char* what;
        std::function<void(bool)> block;
    };
    const Case cases[] = {
        {"the hit object inactive", [&](bool on) { label->SetActive(!on); }},
        {"a parent inactive", [&](bool on) { row->SetActive(!on); }},
        {"the group lets touches through", [&](bool on) { group->blocksRaycasts = !on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block(true);
        EXPECT_EQ(Click(*label), std::vector<std::string>{});
        EXPECT_FALSE(delivered);
        // Unblocking restores the shared objects for the next case, and the second click shows
        // that the block alone had stopped the first.
        c.block(false);
        EXPECT_EQ(Click(*label), std::vector<std::string>{"panel@3,4"});
    }
}

TEST_F(ExecuteEventsTest, AHandlerThatAnEarlierOneTookAwayIsSkipped) {
    using Heard = std::vector<std::string>;
    // The spoiler captures this variable by reference and reads it only when clicked, so it may be
    // added while later is still null. It has to be added before the catcher to get its turn
    // first.
    ClickCatcher* later = nullptr;
    row->AddComponent<Spoiler>([&] { later->SetEnabled(false); });
    later = row->AddComponent<ClickCatcher>(&heard, "row");
    // The panel's catcher stays silent too: the row has taken the click, although its second
    // handler was skipped.
    EXPECT_EQ(Click(*label), Heard{});
    EXPECT_TRUE(delivered) << "the first handler took it";
    later->SetEnabled(true);
    EXPECT_EQ(Click(*label), Heard{}) << "disabled again by the spoiler before its turn";
}
