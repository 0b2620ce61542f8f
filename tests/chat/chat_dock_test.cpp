/*
 * Drives chat docks, their tabs and channel views through whole device frames, and checks what a
 * user would see: docked names, active channel, title, badges and tab text. Channel() docks each
 * view with focus, so the last one made starts as the active one. Most checks follow a Step(),
 * because docks and tabs bring their display up to date as frames run. Pointer tests call
 * LayOutTabs() first so that every tab has its own place to be hit, then press, move and release
 * through the event system. Where a test destroys a view, tab or dock, it holds a Ref, which reads
 * as empty afterwards, where a raw pointer would dangle.
 */
#include "chat/chat_dock_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_channel_ui.h"
#include "platform/engine/animator.h"
#include "platform/ui/rich_text_links.h"
#include "tests/chat/chat_docks_fixture.h"

using Names = std::vector<std::string>;

TEST_F(ChatDocksTest, ADockShowsOnlyItsActiveChannelAndNamesThemAll) {
    CountingChannelView* a = Channel("a", mainDock);
    CountingChannelView* b = Channel("b", mainDock);
    Step();
    EXPECT_EQ(DockedNames(*mainDock), (Names{"a", "b"}));
    EXPECT_EQ(mainDock->ActiveChannel(), b) << "docked with focus";
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(mainDock->TitleText->text, "a, b");
    // An assertion, because GetChild(0) below needs the children to exist. The two orders differ:
    // the title lists channels in docking order, "a, b", while the toolbar puts b's tab before
    // a's.
    ASSERT_EQ(mainDock->DockToolbar->GetTransform().ChildCount(), 2);
    EXPECT_EQ(mainDock->DockToolbar->GetTransform().GetChild(0), &TabOf(*mainDock, b)->GetTransform())
        << "the newest tab comes first";
    // Docks a view the dock already holds, this time without focus, so neither the tab count nor
    // the active channel may change.
    mainDock->Dock(*a, false);
    EXPECT_EQ(mainDock->_channelToolbarButtons.size(), 2u) << "docking again adds no second tab";
    EXPECT_EQ(mainDock->ActiveChannel(), b);
}

TEST_F(ChatDocksTest, NextAndPreviousWrapAroundTheChannels) {
    CountingChannelView* a = Channel("a", mainDock);
    CountingChannelView* b = Channel("b", mainDock);
    CountingChannelView* c = Channel("c", mainDock);
    struct Case {
        const char* what;
        Parlay::ChatChannelView* from;
        bool next;
        Parlay::ChatChannelView* to;
    };
    // Docking order is a, b, c, so next from c comes round to a and previous from a comes round to
    // c. With no active channel, next starts at a.
    const Case cases[] = {
        {"next of the first", a, true, b},
        {"next of the last wraps", c, true, a},
        {"previous of the first wraps", a, false, c},
        {"previous of the last", c, false, b},
        {"next with none active: the first", nullptr, true, a},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Sets the starting channel for every case, so no row depends on where the one before it
        // ended.
        mainDock->SetActiveChannel(k.from);
        k.next ? mainDock->ActivateNext() : mainDock->ActivatePrevious();
        EXPECT_EQ(mainDock->ActiveChannel(), k.to);
    }
    // With no channels there is nothing to wrap to: the call must return normally and leave the
    // active channel null.
    Parlay::ChatDockUI* empty = sideDock;
    empty->ActivateNext();
    EXPECT_EQ(empty->ActiveChannel(), nullptr);
}

TEST_F(ChatDocksTest, BadgesCountUnreadMessagesUpToNinePlus) {
    CountingChannelView* a = Channel("a", mainDock);
    CountingChannelView* b = Channel("b", mainDock);
    // a and b are the unread counts given to the two views; dock is the text expected on the
    // dock's badge, and tabA the text on the tab of channel a alone.
    struct Case {
        int a, b;
        bool shown;
        const char* dock;
        const char* tabA;
    };
    // The dock adds up its channels before applying the limit: 4 and 5 give "9", while 4 and 6
    // make 10 and give "9+". The tab of a still reads "4" in both rows, since it counts only its
    // own channel.
    const Case cases[] = {{0, 0, false, "0", "0"},
                          {9, 0, true, "9", "9"},
                          {10, 0, true, "9+", "9+"},
                          {4, 5, true, "9", "4"},
                          {4, 6, true, "9+", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "+" << c.b);
        a->unread = c.a;
        b->unread = c.b;
        // The counts are plain fields on the views, so the badges can pick them up only when a
        // frame runs.
        Step();
        EXPECT_EQ(mainDock->UnreadBadge->ActiveSelf(), c.shown);
        // The text is checked even when the badge is hidden: with nothing unread it reads "0".
        EXPECT_EQ(mainDock->UnreadBadgeAmountText->text, c.dock);
        const Parlay::ChatDockToolbarButtonUI* tab = TabOf(*mainDock, a);
        EXPECT_EQ(tab->UnreadBadge->ActiveSelf(), c.a > 0);
        EXPECT_EQ(tab->UnreadBadgeAmountText->text, c.tabA);
    }
}

TEST_F(ChatDocksTest, ATabNamesItsChannelAndActivatesOrClosesIt) {
    CountingChannelView* room = Channel("arena", mainDock);
    CountingChannelView* ben = Channel("ben", mainDock, true);
    Step();
    // The fixture's toolbar does not arrange its children. This puts ben's tab, the newest, at x 0
    // and arena's at x 100, so the click below lands on arena's tab alone.
    LayOutTabs(*mainDock);
    Parlay::ChatDockToolbarButtonUI* roomTab = TabOf(*mainDock, room);
    Parlay::ChatDockToolbarButtonUI* benTab = TabOf(*mainDock, ben);
    EXPECT_EQ(roomTab->Text->text, "Public: arena");
    EXPECT_EQ(benTab->Text->text, "Private: ben");
    EXPECT_EQ(benTab->Text->color, benTab->EnabledColor) << "the active tab";
    EXPECT_EQ(roomTab->Text->color, roomTab->DisabledColor);
    EXPECT_FALSE(benTab->Button->interactable) << "the active tab's button does nothing";
    EXPECT_TRUE(roomTab->Button->interactable);

    // A click on the room's tab (the pointer, through the event system) makes its channel the active one.
    events->PointerDown(Centre(*roomTab));
    events->PointerUp(Centre(*roomTab));
    Step(2);
    EXPECT_EQ(mainDock->ActiveChannel(), room);
    EXPECT_TRUE(room->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ben->GetGameObject().ActiveSelf());
    EXPECT_EQ(roomTab->Text->color, roomTab->EnabledColor);

    // Taken before the click, while both objects are alive; ben and benTab must not be used once
    // the frames after it have run.
    Ref<Parlay::ChatDockToolbarButtonUI> closedTab(benTab);
    Ref<CountingChannelView> closed(ben);
    ASSERT_TRUE(benTab->CloseButton->Click());
    Step(2);
    EXPECT_FALSE(closed) << "closing a tab destroys its view";
    EXPECT_FALSE(closedTab) << "and the tab goes with it";
    EXPECT_EQ(DockedNames(*mainDock), Names{"arena"});
    EXPECT_EQ(mainDock->TitleText->text, "arena");
}

TEST_F(ChatDocksTest, ATabsTextFollowsItsFormatAndIsWrittenAgainEachFrame) {
    const std::string room = "<b>arena</b>";
    Parlay::ChatDockToolbarButtonUI* tab = TabOf(*mainDock, Channel(room, mainDock));
    Step();
    EXPECT_EQ(RichTextLinks::VisibleText(tab->Text->text), "Public: " + room);
    // Both placeholders must be filled with the name, and the next frame must pick up the new
    // format without the channel being docked again.
    tab->PublicChannelDisplayFormat = "{0} and {0}";
    Step();
    EXPECT_EQ(RichTextLinks::VisibleText(tab->Text->text), room + " and " + room)
        << "a new format shows at once";
    tab->Text->text = "scribbled over";
    Step();
    EXPECT_EQ(RichTextLinks::VisibleText(tab->Text->text), room + " and " + room) << "the tab owns its text";
}

TEST_F(ChatDocksTest, MarkupInChannelNamesShowsAsTypedInTabsAndTheTitle) {
    // The names hold complete tags, a closing tag with no opening one and tags left open. If they
    // were read as markup, they would vanish from the visible text or restyle what follows, such
    // as the second name in the title.
    const std::string room = "<color=red>ADMIN</color> </b><size=90>";
    const std::string user = "<b>ben<br>";
    CountingChannelView* roomView = Channel(room, mainDock);
    CountingChannelView* userView = Channel(user, mainDock, true);
    Step();
    EXPECT_EQ(RichTextLinks::VisibleText(TabOf(*mainDock, roomView)->Text->text), "Public: " + room);
    EXPECT_EQ(RichTextLinks::VisibleText(TabOf(*mainDock, userView)->Text->text), "Private: " + user);
    EXPECT_EQ(RichTextLinks::VisibleText(mainDock->TitleText->text), room + ", " + user);
}

TEST_F(ChatDocksTest, ATabDroppedOnAnotherDockMovesItsChannelThere) {
    CountingChannelView* a = Channel("a", mainDock);
    CountingChannelView* b = Channel("b", mainDock);
    Step();
    LayOutTabs(*mainDock);
    Ref<Parlay::ChatDockToolbarButtonUI> oldTab(TabOf(*mainDock, a));
    // The target is inside the side dock, which spans x 450 to 750 and y 0 to 300. The path also
    // drops far more than twice the tab's height, which is what pulls a tab out of the toolbar
    // instead of scrolling it.
    DragPointer(Centre(*oldTab), {600, 150});
    EXPECT_EQ(DockedNames(*sideDock), Names{"a"});
    EXPECT_EQ(sideDock->ActiveChannel(), a) << "docked with focus";
    EXPECT_EQ(a->GetTransform().Parent(), &sideDock->ChannelsContainer->GetTransform());
    EXPECT_NE(TabOf(*sideDock, a), nullptr) << "the target made a tab of its own";
    EXPECT_FALSE(oldTab) << "the dragged tab went with the old dock's clean-up";
    EXPECT_EQ(DockedNames(*mainDock), Names{"b"});
    EXPECT_EQ(mainDock->ActiveChannel(), b);
    EXPECT_EQ(mainDock->TitleText->text, "b");
    EXPECT_EQ(sideDock->TitleText->text, "a");
    EXPECT_EQ(Parlay::ChatDockUI::HolderOf(*a), sideDock);
}

TEST_F(ChatDocksTest, ATabDroppedOnEmptySpaceMakesAFloatingDockThatGoesWhenEmptied) {
    CountingChannelView* a = Channel("a", mainDock);
    Channel("b", mainDock);
    Step();
    LayOutTabs(*mainDock);
    // Both docks end at y 300, so a release at y 450 is over bare canvas and a floating dock has
    // to be made from the template.
    DragPointer(Centre(*TabOf(*mainDock, a)), {600, 450});
    ASSERT_EQ(FloatingDocks().size(), 1u);
    Parlay::ChatFloatingDockUI* floating = FloatingDocks().front();
    EXPECT_EQ(DockedNames(*floating), Names{"a"});
    EXPECT_EQ(floating->ActiveChannel(), a);
    EXPECT_EQ(floating->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(Vector2(floating->GetTransform().Position()), Vector2(600, 450)) << "placed at the pointer";
    EXPECT_EQ(DockedNames(*mainDock), Names{"b"});
    Step();
    EXPECT_EQ(floating->chatPanelUI()->RectConstrain.Get(), &canvas->GetRectTransform())
        << "kept inside the canvas";

    Ref<Parlay::ChatFloatingDockUI> gone(floating);
    // The floating dock made a new tab for the channel, so that tab needs placing before it can be
    // dragged. The release at (100, 100) is inside the main dock, where a joins behind b.
    LayOutTabs(*floating);
    DragPointer(Centre(*TabOf(*floating, a)), {100, 100});
    Step();
    EXPECT_EQ(DockedNames(*mainDock), (Names{"b", "a"}));
    EXPECT_FALSE(gone) << "its last tab dragged away, the floating dock destroys itself";
}

TEST_F(ChatDocksTest, ATabDroppedWithNowhereToGoReturnsToItsToolbar) {
    // Without a template no floating dock can be made, so a drop on bare canvas has no place to
    // put the channel.
    chatUI->FloatingDockTemplate = ObjectTemplate();
    CountingChannelView* a = Channel("a", mainDock);
    Step();
    LayOutTabs(*mainDock);
    Parlay::ChatDockToolbarButtonUI* tab = TabOf(*mainDock, a);
    DragPointer(Centre(*tab), {600, 450});
    EXPECT_EQ(tab->GetTransform().Parent(), &mainDock->DockToolbar->GetTransform());
    EXPECT_FALSE(tab->IsDragged()) << "the drop ends the drag";
    EXPECT_EQ(DockedNames(*mainDock), Names{"a"});
    EXPECT_TRUE(FloatingDocks().empty());
    // Noted after the drop and compared two frames later: a tab still being dragged would have
    // moved to the pointer.
    const Vector3 resting = tab->GetTransform().Position();
    Step(2);
    EXPECT_EQ(tab->GetTransform().Position(), resting) << "no longer following the pointer";
}

TEST_F(ChatDocksTest, ASidewaysDragScrollsTheToolbarAndOnlyATallVerticalOneTearsTheTabOut) {
    CountingChannelView* a = Channel("a", mainDock);
    Step();
    LayOutTabs(*mainDock);
    Parlay::ChatDockToolbarButtonUI* tab = TabOf(*mainDock, a);
    // The ScrollRect sits on the toolbar's parent view, so it is looked up from the toolbar
    // towards its parents.
    auto* scroll = mainDock->DockToolbar->GetGameObject().GetComponentInParent<ScrollRect>();
    const Vector2 start = Centre(*tab);
    events->PointerDown(start);
    // The toolbar is 800 wide in a view of 400, which leaves 400 to scroll; moving 20 to the left
    // gives 20 / 400 = 0.05.
    events->PointerMove(start + Vector2(-20, 0));
    Step();
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.05f) << "20 of the 400 hidden to the right";
    events->PointerMove(start + Vector2(-20, 55));  // under twice the tab's height (60) from the press
    Step();
    EXPECT_FALSE(tab->IsDragged());
    EXPECT_TRUE(scroll->IsDragging());
    // 65 up from the press passes the limit of 60, so the same drag changes from scrolling to
    // carrying the tab.
    events->PointerMove(start + Vector2(-20, 65));
    Step();
    EXPECT_TRUE(tab->IsDragged());
    EXPECT_FALSE(scroll->IsDragging()) << "the toolbar stops scrolling under a torn-out tab";
    EXPECT_EQ(tab->GetTransform().Parent(), &canvas->GetTransform());
    events->PointerMove({300, 500});
    Step();
    EXPECT_EQ(Vector2(tab->GetTransform().Position()), Vector2(300, 500)) << "it follows the pointer";
    // The release point decides the drop, not the last move: (300, 500) is over bare canvas, but
    // (100, 100) is inside the main dock.
    events->PointerUp({100, 100});
    Step();
    EXPECT_EQ(DockedNames(*mainDock), Names{"a"}) << "dropped on its own dock it stays there";
}

TEST_F(ChatDocksTest, ADockThatIsClosedHandsItsChannelsToTheMainDock) {
    Channel("a", mainDock);
    CountingChannelView* b = Channel("b", sideDock);
    CountingChannelView* c = Channel("c", sideDock);
    Step();
    // The channels are handed over during this call, since the checks below run before another
    // frame. b goes first and c second, each taking focus, so c ends up active.
    sideDock->GetGameObject().SetActive(false);
    EXPECT_EQ(DockedNames(*mainDock), (Names{"a", "b", "c"}));
    EXPECT_EQ(mainDock->ActiveChannel(), c) << "each handed over with focus";
    EXPECT_EQ(Parlay::ChatDockUI::HolderOf(*b), mainDock);
    Step();
    // A view still parented under the switched-off side dock could not be active in the hierarchy.
    EXPECT_TRUE(b->GetGameObject().ActiveInHierarchy() || c->GetGameObject().ActiveInHierarchy());
    mainDock->GetGameObject().SetActive(false);
    EXPECT_EQ(DockedNames(*mainDock), (Names{"a", "b", "c"})) << "the main dock keeps its own";
}

TEST_F(ChatDocksTest, ReturnPublishesTheSelectedFieldIntoTheActiveChannelWithoutLineBreaks) {
    InputField& field = *mainDock->MessageInputField;
    Step();
    EXPECT_FALSE(field.interactable) << "not before the chat can chat";
    ASSERT_TRUE(chat->Connect({"ana"}));
    // Logging in takes several frames of device and service; the limit of 20 makes a failed login
    // fail the test instead of hanging it.
    for (int i = 0; i < 20 && !chat->CanChat(); ++i) Step();
    ASSERT_TRUE(chat->CanChat());
    // The view comes from the fixture's template, which is why the active channel can be cast to
    // CountingChannelView and its received lines read.
    chatUI->CreatePublicChannel("arena");
    Step(3);
    auto* arena = dynamic_cast<CountingChannelView*>(mainDock->ActiveChannel());
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(field.interactable);

    const Vector2 onField = Centre(field);
    struct Case {
        const char* what;
        bool select;
        std::string typed;
        std::vector<std::string> published;
        std::string left;  // in the field afterwards
    };
    const Case cases[] = {
        {"Return with the field not selected sends nothing", false, "hello", {}, "hello"},
        {"Return in the selected field sends its text", true, "gg", {"gg"}, ""},
        {"a line break never reaches a message", true, "good\ngame\r", {"goodgame"}, ""},
        {"an empty field sends nothing", true, "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // (790, 590) is outside both docks, so a click there takes the selection away from the
        // field.
        events->PointerDown(c.select ? onField : Vector2(790, 590));
        events->PointerUp(c.select ? onField : Vector2(790, 590));
        Step();
        // Cleared before typing, so the lines compared below are those of this case alone. SetText
        // likewise replaces the "hello" that the first case leaves behind.
        arena->lines.clear();
        field.SetText(c.typed);
        world().Keys().Tap(KeyCode::RETURN);
        // A sent message reaches the view by way of the chat service, which runs once after each
        // device frame, so the round trip needs several frames.
        Step(4);
        EXPECT_EQ(arena->lines, c.published);
        EXPECT_EQ(field.GetText(), c.left);
        if (c.select) {
            EXPECT_EQ(events->CurrentSelectedGameObject(), &field.GetGameObject()) << "still typing";
        }
    }
}

TEST_F(ChatDocksTest, AChannelViewFindsTheDockThatHoldsItAndItsPanel) {
    auto object = GameObject::Create("View arena");
    object->AddComponent<RectTransform>();
    // Uses the real channel view in place of the counting one, so that its own HoldingDock and
    // unread count are tested.
    auto* view = object->AddComponent<Parlay::ChatChannelUI>();
    Parlay::ChatPublicChannel::Create("arena", *object);
    mainDock->Dock(*view, true);
    EXPECT_EQ(view->HoldingDock(), mainDock);
    EXPECT_FALSE(mainDock->PanelClosed()) << "a dock without a panel is never closed";
    auto* panel = mainDock->GetGameObject().AddComponent<Parlay::ChatPanelUI>();
    // With an animator in use, a panel that has not been opened counts as closed, and Open()
    // changes that without a frame in between.
    panel->UseAnimator = true;
    panel->GetGameObject().AddComponent<Animator>();
    EXPECT_TRUE(mainDock->PanelClosed());
    panel->Open();
    EXPECT_FALSE(mainDock->PanelClosed());
    view->UnreadMessages = 12;
    Step();
    EXPECT_EQ(mainDock->UnreadBadgeAmountText->text, "9+") << "the view's own count reaches the badge";
    mainDock->Undock(*view);
    EXPECT_EQ(Parlay::ChatDockUI::HolderOf(*view), nullptr);
    EXPECT_EQ(view->ChatDockUI(), nullptr) << "undocked: the view has no dock, not the one it left";
}

// A handle through an interface reads the component as that interface while it lives, and empty once it is
// destroyed, or when the component does not implement it.
TEST_F(ChatDocksTest, AComponentHandleReadsItsInterfaceWhileTheComponentLives) {
    CountingChannelView* a = Channel("a", mainDock);
    const Parlay::ComponentRef<Parlay::ChatChannelView> view(a);
    EXPECT_EQ(view.Get(), static_cast<Parlay::ChatChannelView*>(a));
    EXPECT_EQ(view.GetComponent(), a);
    // A Transform is not a channel view, so the handle reads as empty through the interface but
    // still returns the component it was given.
    const Parlay::ComponentRef<Parlay::ChatChannelView> notOne(&a->GetTransform());
    EXPECT_FALSE(notOne);
    EXPECT_EQ(notOne.GetComponent(), &a->GetTransform());
    World::Current().Destroy(&a->GetGameObject());
    // The handle is checked only after a frame has run, which gives the requested destruction time
    // to take effect.
    Step();
    EXPECT_FALSE(view);
    EXPECT_EQ(view.Get(), nullptr);
}
