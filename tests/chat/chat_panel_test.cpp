/*
 * Moves, resizes, opens and fades a chat panel and checks where its corners, handles and flags end
 * up. The fixture lays the panel out inside a larger constraint area; tests then either call a
 * corner handle directly or send pointer events through the canvas, and compare the corners as
 * rounded text. Changed settings and clicks are followed by a Step before the result is read,
 * because the panel applies them as it updates.
 */
#include "chat/chat_panel_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chat/chat_panel_resize_handle_ui.h"
#include "platform/engine/animator.h"
#include "platform/ui/canvas_group.h"
#include "tests/chat/chat_docks_fixture.h"

using Parlay::ChatPanelUI;

namespace {
// Rounds to whole pixels, so small floating-point errors in the layout do not break the text
// comparison.
std::string Show(Vector2 v) {
    return "(" + std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + ")";
}
}  // namespace

class ChatPanelTest : public ChatDocksTest {
protected:
    // The area spans (50,50) to (650,550) and the panel (100,100) to (400,300), a size of 300 by
    // 200. That leaves room to shrink to 200 by 100 and to grow to 500 by 400, and the expected
    // corners below all follow from these numbers. The settings come before the Step so that the
    // first update already sees them.
    ChatPanelTest() {
        area = Box("Area", nullptr, Rect{50, 50, 600, 500}, false);
        rect = Box("Panel", nullptr, Rect{100, 100, 300, 200});
        panel = rect->GetGameObject().AddComponent<ChatPanelUI>();
        panel->IsResizable = true;
        panel->IsDraggable = true;
        panel->ResizeHandleAnchors =
            ChatPanelUI::TopLeft | ChatPanelUI::TopRight | ChatPanelUI::BottomLeft | ChatPanelUI::BottomRight;
        panel->RectMinSize = {200, 100};
        panel->RectMaxSize = {500, 400};
        panel->RectConstrain = Ref<RectTransform>(area);
        Step();
    }
    // The panel's lower-left and upper-right corners, in the canvas's pixels.
    std::string Corners() const { return Show(rect->OffsetMin()) + "-" + Show(rect->OffsetMax()); }
    // Restores the starting 300 by 200 rectangle, so a row of a table does not begin from the
    // previous row's result. It leaves the sibling order as it is.
    void Reset() {
        rect->SetOffsetMin({100, 100});
        rect->SetOffsetMax({400, 300});
    }
    RectTransform* area = nullptr;
    RectTransform* rect = nullptr;
    ChatPanelUI* panel = nullptr;
};

TEST_F(ChatPanelTest, ACornerResizesThePanelWithinItsLimitsAndItsConstraint) {
    struct Case {
        const char* what;
        ChatPanelUI::ResizeAnchor corner;
        Vector2 to;
        const char* corners;
    };
    // The corner opposite the handle stays fixed while the size is clamped. Bottom-left to
    // (350,250) would leave 50 by 50, so the minimum of 200 by 100 is measured back from
    // (400,300), giving (200,200). In the last row the two limits meet: the right edge stops at
    // 600 because of the maximum width of 500, while the bottom stops at the area's edge, 50.
    const Case cases[] = {
        {"bottom-left, within the limits", ChatPanelUI::BottomLeft, {150, 120}, "(150,120)-(400,300)"},
        {"bottom-left, below the minimum", ChatPanelUI::BottomLeft, {350, 250}, "(200,200)-(400,300)"},
        {"bottom-left, past the constraint", ChatPanelUI::BottomLeft, {0, 0}, "(50,50)-(400,300)"},
        {"top-right, past the maximum", ChatPanelUI::TopRight, {900, 900}, "(100,100)-(600,500)"},
        {"top-right, below the minimum", ChatPanelUI::TopRight, {150, 120}, "(100,100)-(300,200)"},
        {"top-left, within the limits", ChatPanelUI::TopLeft, {90, 320}, "(90,100)-(400,320)"},
        {"top-left, below the minimum", ChatPanelUI::TopLeft, {390, 110}, "(200,100)-(400,200)"},
        {"bottom-right, below the minimum", ChatPanelUI::BottomRight, {250, 150}, "(100,150)-(300,300)"},
        {"bottom-right, past the constraint", ChatPanelUI::BottomRight, {700, 0}, "(100,50)-(600,300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Parlay::ChatPanelResizeHandleUI* handle = panel->ResizeHandle(c.corner);
        ASSERT_NE(handle, nullptr);
        handle->SetResizeOffset(c.to);
        EXPECT_EQ(Corners(), c.corners);
    }
}

TEST_F(ChatPanelTest, EachHandleReadsItsOwnCornerOfThePanel) {
    struct Case {
        ChatPanelUI::ResizeAnchor corner;
        const char* offset;
    };
    const Case cases[] = {{ChatPanelUI::TopLeft, "(100,300)"},
                          {ChatPanelUI::TopRight, "(400,300)"},
                          {ChatPanelUI::BottomLeft, "(100,100)"},
                          {ChatPanelUI::BottomRight, "(400,100)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(Show(panel->ResizeHandle(c.corner)->ResizeOffset()), c.offset);
    }
    Parlay::ChatPanelResizeHandleUI* handle = panel->ResizeHandle(ChatPanelUI::TopLeft);
    // With two corner bits set, the handle has no one corner to act on: reading gives zero and
    // writing is ignored, so the panel keeps its starting corners.
    handle->Anchor = ChatPanelUI::TopLeft | ChatPanelUI::TopRight;
    EXPECT_EQ(Show(handle->ResizeOffset()), "(0,0)") << "no single corner";
    handle->SetResizeOffset({0, 0});
    EXPECT_EQ(Corners(), "(100,100)-(400,300)");
}

TEST_F(ChatPanelTest, AHandleDraggedByThePointerMovesItsCorner) {
    Parlay::ChatPanelResizeHandleUI* handle = panel->ResizeHandle(ChatPanelUI::TopRight);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetGameObject().GetName(), "Panel Resize Handle");
    EXPECT_EQ(handle->GetTransform().Parent(), &panel->GetTransform());
    EXPECT_EQ(Show(Vector2(handle->rectTransform()->GetWorldCorners()[2])), "(400,300)") << "in its corner";
    // The press lands 5 pixels inside the corner and that gap is kept: moving by (60,40) takes the
    // corner from (400,300) to (460,340). The second drag would bring it to (105,105), which the
    // minimum size turns into (300,200).
    DragPointer({395, 295}, {455, 335});
    EXPECT_EQ(Corners(), "(100,100)-(460,340)");
    DragPointer({455, 335}, {100, 100});
    EXPECT_EQ(Corners(), "(100,100)-(300,200)") << "held at the minimum size";
}

TEST_F(ChatPanelTest, AClickRaisesADraggablePanelOverItsSiblings) {
    // A box beside the panel, made after it: drawn over it until the panel is clicked.
    Box("Beside", nullptr, Rect{420, 100, 100, 100});
    Step();
    const int last = static_cast<int>(rect->GetTransform().Parent()->ChildCount()) - 1;
    ASSERT_LT(rect->GetTransform().GetSiblingIndex(), last);
    // The same click is made twice, with only this flag changed, so the raise can be put down to
    // it. The point (250,150) lies on the panel and outside the box beside it.
    panel->IsDraggable = false;
    events->PointerDown({250, 150});
    events->PointerUp({250, 150});
    Step();
    EXPECT_LT(rect->GetTransform().GetSiblingIndex(), last) << "a panel that cannot move stays where it is";
    panel->IsDraggable = true;
    events->PointerDown({250, 150});
    events->PointerUp({250, 150});
    Step();
    EXPECT_EQ(rect->GetTransform().GetSiblingIndex(), last);
}

TEST_F(ChatPanelTest, ADraggedPanelIsPushedBackInsideItsConstraint) {
    Box("Later", nullptr, Rect{700, 560, 10, 10});  // drawn over the panel until the panel is dragged
    struct Case {
        const char* what;
        Vector2 by;
        const char* corners;
    };
    // The panel keeps its size and is shifted back by the amount it sticks out. Moved right by 400
    // it would span 500 to 800, so it is pushed left by 150 to end at the area's edge, 650.
    const Case cases[] = {
        {"within", {50, 30}, "(150,130)-(450,330)"},
        {"out to the right", {400, 0}, "(350,100)-(650,300)"},
        {"out to the lower left", {-200, -200}, "(50,50)-(350,250)"},
        {"out at the top", {0, 400}, "(100,350)-(400,550)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Step();
        DragPointer({200, 200}, Vector2(200, 200) + c.by);
        Step();
        EXPECT_EQ(Corners(), c.corners);
    }
    EXPECT_EQ(rect->GetTransform().GetSiblingIndex(), canvas->GetTransform().ChildCount() - 1)
        << "a dragged panel is drawn over the others";
}

TEST_F(ChatPanelTest, AnOversizedPanelIsClampedAsItUpdates) {
    // The size becomes 800 by 800, over the maximum of 500 by 400, with no handle or drag
    // involved, so the clamping has to come from the update itself.
    rect->SetOffsetMax({900, 900});
    Step();
    EXPECT_EQ(Corners(), "(100,100)-(600,500)") << "to the maximum size, keeping the lower-left corner";
    // A zero maximum means no maximum, not a panel of no size. The 800 by 600 rectangle set next
    // is then cut down to the 600 by 500 area.
    panel->RectMaxSize = {0, 0};
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({800, 600});
    Step();
    EXPECT_EQ(Corners(), "(50,50)-(650,550)") << "without a maximum, to the constraint";
}

TEST_F(ChatPanelTest, HandlesFollowTheCornerSetAndTheResizableFlag) {
    panel->ResizeHandleAnchors = ChatPanelUI::BottomRight;
    Step();
    EXPECT_TRUE(panel->ResizeHandle(ChatPanelUI::BottomRight)->IsEnabled());
    EXPECT_FALSE(panel->ResizeHandle(ChatPanelUI::TopLeft)->IsEnabled());
    panel->IsResizable = false;
    Step();
    EXPECT_FALSE(panel->ResizeHandle(ChatPanelUI::BottomRight)->IsEnabled());
    // The press is where the bottom-right handle was. Only the size is compared, because the panel
    // is still draggable and the same drag may move it.
    DragPointer({395, 105}, {500, 50});
    EXPECT_EQ(Show(rect->Size()), "(300,200)") << "a disabled handle resizes nothing";
}

TEST_F(ChatPanelTest, OpeningGoesThroughTheObjectOrTheAnimator) {
    EXPECT_TRUE(panel->IsOpened());
    panel->Close();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    panel->Toggle();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    // From here on the open state is the animator's IsOpened parameter, which starts out false, so
    // the panel reads as closed while its object is active. Open and Close then set the parameter
    // and leave the object active.
    auto* animator = panel->GetGameObject().AddComponent<Animator>();
    panel->UseAnimator = true;
    EXPECT_FALSE(panel->IsOpened()) << "with an animator, its parameter tells";
    panel->Open();
    EXPECT_TRUE(animator->GetBool("IsOpened"));
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    panel->Close();
    EXPECT_FALSE(animator->GetBool("IsOpened"));
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "the animator closes it, not the active flag";
}

TEST_F(ChatPanelTest, AlphaGoesToTheCanvasGroupOrIsRefusedWithAWarning) {
    // No CanvasGroup has been added yet, so the call logs a warning and returns. The group has to
    // be added after this check.
    panel->SetCanvasGroupAlpha(0.5f);
    EXPECT_TRUE(device.Log().Contains("Canvas Group is missing - unable to set alpha."));
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    auto* slider = GameObject::Create("Alpha")->AddComponent<Slider>();
    // The slider overload divides the value by the slider's maximum: 1 of 4 gives 0.25, whereas
    // the raw value would give full opacity.
    slider->maxValue = 4.0f;
    slider->SetValue(1.0f);
    panel->SetCanvasGroupAlpha(slider);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}
