/*
 * Checks where RectTransform puts rectangles after changes to anchors, pivot, size, offsets,
 * parent or screen size. Most tests place boxes under a fixed 400 x 200 parent, change something
 * and compare corner strings built by WorldBox and Show, whose rounding hides float noise. Behind
 * the expected numbers, size is the anchors' share of the parent plus sizeDelta, and the pivot
 * lies anchoredPosition away from the anchor point. The camera test goes the other way, from a
 * screen point to a point in the rectangle.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/camera.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
std::string Show(Vector2 v) {
    return "(" + std::to_string(static_cast<int>(std::lround(v.x))) + "," +
           std::to_string(static_cast<int>(std::lround(v.y))) + ")";
}
// The world rectangle as "(x,y)-(x,y)", from its lower-left and upper-right corners.
std::string WorldBox(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Show(Vector2(corners[0])) + "-" + Show(Vector2(corners[2]));
}
}  // namespace

class RectTransformTest : public UiTest {
protected:
    // A 400 x 200 parent with its lower-left corner at (100, 100) on the screen.
    RectTransform* parent = Box("parent", &canvas->GetTransform(), Rect{100, 100, 400, 200});
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        const char* world;    // lower-left and upper-right corners on the screen
        const char* offsets;  // offsetMin and offsetMax
    };
    // In the first case the anchor is the parent's corner (100,100), the pivot lies (30,10)
    // further at (130,110), and half of 40 x 20 on either side gives (110,100)-(150,120). Where
    // the anchors are apart, the size grows with the parent: in the margin case, 400 - 20 by 200 -
    // 20 is 380 x 180.
    const Case cases[] = {
        {"a point anchor at the lower-left, pivot at the middle",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {40, 20},
         {30, 10},
         "(110,100)-(150,120)",
         "(10,0)(50,20)"},
        {"the centre anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         "(280,190)-(320,210)",
         "(-20,-10)(20,10)"},
        {"the upper-right anchor with the pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 20},
         {-5, -5},
         "(455,275)-(495,295)",
         "(-45,-25)(-5,-5)"},
        {"stretched over the whole parent with a 10 margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         "(110,110)-(490,290)",
         "(10,10)(-10,-10)"},
        {"stretched across the top, 30 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, 0},
         "(100,270)-(500,300)",
         "(0,-30)(0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rect = Box("child", parent, Rect{}, false);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(WorldBox(*rect), c.world);
        EXPECT_EQ(Show(rect->OffsetMin()) + Show(rect->OffsetMax()), c.offsets);
        EXPECT_EQ(Show(rect->AnchoredPosition()), Show(c.anchoredPosition));
        // Offsets written back reproduce the rectangle.
        const Vector2 min = rect->OffsetMin();
        const Vector2 max = rect->OffsetMax();
        // Moves the box off first, so that the offsets must bring it back. In the first case the
        // size passes through 87 x 87 after SetOffsetMin, since the upper-right corner is still at
        // the moved (97,87), and returns to 40 x 20 with SetOffsetMax.
        rect->SetAnchoredPosition({77, 77});
        rect->SetOffsetMin(min);
        rect->SetOffsetMax(max);
        EXPECT_EQ(WorldBox(*rect), c.world);
        // Takes this child away before the next case adds its own; rect must not be used
        // afterwards.
        world().DestroyImmediate(&rect->GetGameObject());
    }
}

TEST_F(RectTransformTest, SettingOneCornerKeepsTheOther) {
    RectTransform* rect = Box("child", parent, Rect{50, 50, 100, 60}, false);
    rect->SetPivot({0.3f, 0.8f});  // keeps the anchored position, so the box moves; place it again
    rect->SetOffsetMin({50, 50});
    rect->SetOffsetMax({150, 110});
    EXPECT_EQ(WorldBox(*rect), "(150,150)-(250,210)");
    // With the pivot at (0.3, 0.8), both size and anchored position have to change to hold the far
    // corner: the size becomes 130 x 70 and the pivot goes from (80,98) to (59,96).
    rect->SetOffsetMin({20, 40});
    EXPECT_EQ(WorldBox(*rect), "(120,140)-(250,210)") << "the upper-right corner stays";
    rect->SetOffsetMax({300, 190});
    EXPECT_EQ(WorldBox(*rect), "(120,140)-(400,290)") << "the lower-left corner stays";
    EXPECT_EQ(Show(rect->Size()), "(280,150)");
}

TEST_F(RectTransformTest, ChildrenFollowAResizeOfTheirParentByTheirAnchors) {
    RectTransform* stretched = Box("stretched", parent, Rect{}, false);
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetPivot({0.5f, 0.5f});
    stretched->SetSizeDelta({-20, -20});
    stretched->SetAnchoredPosition({0, 0});
    RectTransform* topRight = Box("topRight", parent, Rect{}, false);
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetSizeDelta({16, 16});
    topRight->SetAnchoredPosition({0, 0});
    RectTransform* lowerLeft = Box("lowerLeft", parent, Rect{5, 5, 10, 10}, false);
    // Pinned to the lower-right corner of the stretched box, so it moves only if a resize passes
    // down two levels: that corner goes from x 490 to 590.
    RectTransform* grandchild = Box("grandchild", stretched, Rect{}, false);
    grandchild->SetAnchors({1, 0}, {1, 0});
    grandchild->SetPivot({1, 0});
    grandchild->SetSizeDelta({8, 8});
    grandchild->SetAnchoredPosition({0, 0});

    parent->SetOffsetMax(parent->OffsetMax() + Vector2(100, 50));  // grow up and to the right
    // There is no Step() between the resize and these reads, so the new geometry must show at
    // once.
    EXPECT_EQ(WorldBox(*parent), "(100,100)-(600,350)");
    EXPECT_EQ(WorldBox(*stretched), "(110,110)-(590,340)");
    EXPECT_EQ(WorldBox(*topRight), "(584,334)-(600,350)");
    EXPECT_EQ(WorldBox(*lowerLeft), "(105,105)-(115,115)");
    EXPECT_EQ(WorldBox(*grandchild), "(582,110)-(590,118)")
        << "through a stretched child to its own children";

    // The parent's left edge moves right by 50 and takes lowerLeft along, while its right edge,
    // and so topRight, stays.
    parent->SetOffsetMin(parent->OffsetMin() + Vector2(50, 0));  // shrink from the left
    EXPECT_EQ(WorldBox(*lowerLeft), "(155,105)-(165,115)");
    EXPECT_EQ(WorldBox(*topRight), "(584,334)-(600,350)");
}

TEST_F(RectTransformTest, AReparentKeepingTheWorldPositionKeepsTheRectangleWhereItWas) {
    RectTransform* other = Box("other", &canvas->GetTransform(), Rect{300, 50, 100, 100});
    RectTransform* rect = Box("moving", parent, Rect{20, 30, 40, 10});
    rect->GetTransform().SetParent(&other->GetTransform(), true);
    EXPECT_EQ(WorldBox(*rect), "(120,130)-(160,140)");
    EXPECT_EQ(Show(rect->AnchoredPosition()), "(-180,80)") << "now measured from its new parent's corner";
    EXPECT_EQ(rect->ParentRectTransform(), other);
    rect->GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(rect->ParentRectTransform(), nullptr);
    EXPECT_EQ(WorldBox(*rect), "(120,130)-(160,140)");
}

TEST_F(RectTransformTest, AScreenPointLandsOnTheRectangleSeenFromItsCamera) {
    auto cameraObject = GameObject::Create("camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    RectTransform* board = Box("board", nullptr, Rect{}, false);
    board->GetTransform().SetParent(nullptr, true);
    board->SetPivot({0.5f, 0.5f});
    board->SetSizeDelta({4, 2});
    board->GetTransform().SetPosition({1, 0, 0});

    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vector2 screen;
        const Camera* seenBy;
        // Whether the line meets the board's plane, which reaches beyond its rectangle: at the
        // right edge of the view it lands at x 7, far outside the half width of 2.
        bool lands;
        const char* local;
        bool inside;
    };
    // The board keeps what arrange did to it, so the order matters: the last case brings it back
    // from behind the camera before turning it. In the first case, (1.5,-0.5) less the board's
    // (1,0) is (0.5,-0.5), shown as (1,-1).
    const Case cases[] = {
        {"the overlay line through a pixel", [] {}, {1.5f, -0.5f}, nullptr, true, "(1,-1)", true},
        {"the screen's centre through the camera", [] {}, {400, 300}, camera, true, "(-1,0)", true},
        {"the right edge of the view, beside the board", [] {}, {800, 300}, camera, true, "(7,0)", false},
        {"a board behind the camera",
         [&] {
             board->GetTransform().SetPosition({1, 0, -20});
         },
         {400, 300},
         camera,
         false,
         "",
         false},
        {"a board seen edge on",
         [&] {
             board->GetTransform().SetPosition({1, 0, 0});
             // A quarter turn about y puts the overlay line, which runs along z, parallel to the
             // board's plane, so there is no single crossing.
             board->GetTransform().SetRotation(Euler({0, 90, 0}));
         },
         {1.5f, -0.5f},
         nullptr,
         false,
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // A value that no case yields, so a miss that still wrote to local would show.
        Vector2 local(123.0f);
        const bool lands =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*board, c.screen, c.seenBy, local);
        EXPECT_EQ(lands, c.lands);
        if (lands) {
            // Rounded to whole units, halves away from zero.
            EXPECT_EQ(Show(local), c.local);
        } else {
            EXPECT_EQ(local, Vector2(123.0f)) << "a miss leaves the answer as it was";
        }
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*board, c.screen, c.seenBy), c.inside);
    }
}

TEST_F(RectTransformTest, AnOverlayCanvasCoversTheScreenInPixels) {
    EXPECT_EQ(WorldBox(canvas->GetRectTransform()), "(0,0)-(800,600)");
    Screen::SetResolution(1280, 720);
    // The canvas gets a frame to take up the new resolution before it is read.
    Step();
    EXPECT_EQ(WorldBox(canvas->GetRectTransform()), "(0,0)-(1280,720)");
    EXPECT_EQ(WorldBox(*parent), "(100,100)-(500,300)") << "a child anchored to the corner stays in pixels";
}
