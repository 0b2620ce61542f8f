/*
 * Scrolls a list 300 high inside a view 100 high, by setting the normalized position and by
 * dragging, and checks where the content ends up. The fixture wires content and view together and
 * records announced positions; Drag plays a whole press, move and release. With 200 hidden, the
 * content's bottom lies at -200 times the normalized y, so 1 is the top and 0 the bottom.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace {
// A control inside the content that takes drags and hands them to the enclosing scroll view, as a tab does.
class ForwardingRow : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& e) override { Scroll().OnBeginDrag(e); }
    void OnDrag(const PointerEventData& e) override { Scroll().OnDrag(e); }
    void OnEndDrag(const PointerEventData& e) override { Scroll().OnEndDrag(e); }

private:
    // The row has to sit below a ScrollRect, since the result is dereferenced at once.
    ScrollRect& Scroll() { return *GetGameObject().GetComponentInParent<ScrollRect>(); }
};
}  // namespace

class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        view = Box("view", nullptr, Rect{100, 100, 200, 100});
        scroll = view->GetGameObject().AddComponent<ScrollRect>();
        // A list 300 high in a view 100 high, its top at the view's top: 200 hidden below.
        content = Box("content", view, Rect{0, -200, 200, 300});
        scroll->content = Ref<RectTransform>(content);
        changed = scroll->onValueChanged.Add(scroll, [this](Vector2 v) { announced.push_back(v); });
    }
    void Drag(Vector2 from, Vector2 to) {
        events->PointerDown(from);
        events->PointerMove(to);
        // Released where the move ended, so the release adds no travel.
        events->PointerUp(to);
        Step();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> announced;
    // Declared after announced, so it is destroyed before the list its callback writes to.
    Subscription changed;
};

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheContentUnderTheView) {
    EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 1)) << "at the top; the width fits, so x reads 0";
    struct Case {
        Vector2 set;
        Vector2 reads;
        float contentBottom;  // in the view's space
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},           {{0, 0.5f}, {0, 0.5f}, -100},
        {{1, 0.25f}, {0, 0.25f}, -50},  // x stays: the content fits across
        {{0, 7}, {0, 1}, -200},        {{0, -3}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y);
        scroll->SetNormalizedPosition(c.set);
        EXPECT_EQ(scroll->NormalizedPosition(), c.reads);
        EXPECT_FLOAT_EQ(content->OffsetMin().y, c.contentBottom);
        EXPECT_FLOAT_EQ(content->OffsetMin().x, 0.0f);
    }
    // One entry for each set, with the clamped values that were reached, not those asked for: 7 is
    // announced as 1.
    EXPECT_EQ(announced, (std::vector<Vector2>{{0, 0}, {0, 0.5f}, {0, 0.25f}, {0, 1}, {0, 0}}));
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerWithinItsEnds) {
    struct Case {
        const char* what;
        Vector2 from, to;
        float reads;  // normalized y after the drag
    };
    // The cases run on from one another, starting at the top. Up by 50 takes 50 / 200 off 1,
    // leaving 0.75; the last drag goes down 110 from 0.5 with only 100 left, so it stops at 1.
    const Case cases[] = {
        {"up by 50 shows what lies below", {150, 150}, {150, 200}, 0.75f},
        {"sideways moves nothing: the width fits", {150, 150}, {290, 150}, 0.75f},
        {"far up stops at the bottom end", {150, 150}, {150, 590}, 0.0f},
        {"down by 100", {150, 150}, {150, 50}, 0.5f},
        {"far down stops at the top end", {150, 110}, {150, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(c.from, c.to);
        EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, c.reads);
        EXPECT_FALSE(scroll->IsDragging());
    }
    scroll->vertical = false;
    // The same drag took 0.25 off in the first case above.
    Drag({150, 150}, {150, 200});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "a locked axis does not scroll";
}

TEST_F(ScrollRectTest, DragsHandedOnByAControlInsideScrollTheView) {
    Box("row", content, Rect{0, 250, 200, 50})->GetGameObject().AddComponent<ForwardingRow>();
    events->PointerDown({150, 170});  // on the row, which the view shows at its top
    events->PointerMove({150, 200});
    Step();
    EXPECT_TRUE(scroll->IsDragging());
    // The pointer rose by 30, and 30 / 200 off 1 leaves 0.85.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.85f);
    events->PointerUp({150, 200});
    Step();
    EXPECT_FALSE(scroll->IsDragging());
}
