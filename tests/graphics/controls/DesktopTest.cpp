/*
 * Drives a VCDesktop through its input calls and checks which control is told what, and in which
 * order. Handlers installed by EventLog write lines such as "button:down 0 10,5", with the
 * position relative to the control's top left corner, and log.Take returns the lines collected
 * since the last call. Painting and tooltips go through Frame, which moves the fake clock and
 * draws once into a recording display. The desktop keeps pointers to controls in Hover,
 * PressedControl, Capture and Focus, and several tests check that these are cleared in time.
 */
#include "EventLog.h"
#include "RecordingDisplay.h"
#include "TestControls.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCPanel.h"

#include "engine/core/RefCountable.h"

#include <gtest/gtest.h>

#include <thread>

using Lines = std::vector<std::string>;

namespace {

uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

VCPanel* MakePanel(int x, int y, int w, int h)
{
    return MakeControl(x, y, w, h);
}

// Four top-level controls on a desktop, each watched by the log:
// button (10,10 50x20), drag (100,100 40x40, draggable), target (300,300
// 50x50) and edit (10,100 60x20, focusable).
struct DesktopTest : ::testing::Test {
    void SetUp() override
    {
        g_now = 1000;
        // Installed before the desktop is built, so that its timers read the fake clock from the
        // start.
        stdtimer::SetTickSource(FakeTicks);
        desktop = std::make_unique<VCDesktop>();
        button = Add(MakePanel(10, 10, 50, 20), "button");
        drag = Add(MakePanel(100, 100, 40, 40), "drag");
        drag->Draggable = true;
        target = Add(MakePanel(300, 300, 50, 50), "target");
        edit = Add(MakePanel(10, 100, 60, 20), "edit");
        edit->CanFocus = true;
        // The hook is also called when the focus is cleared; the null control is then noted as
        // "null".
        desktop->FocusHook = [this](VisualComponent* c) { focusHook.push_back(log.NameOf(c)); };
    }
    void TearDown() override
    {
        // The desktop has to go while the log and the fake clock still exist. Members are
        // destroyed in reverse order, so without this line the log would be gone before the
        // desktop whose controls and FocusHook write to it.
        desktop.reset();
        stdtimer::SetTickSource(nullptr);
    }

    VCPanel* Add(VCPanel* p, const std::string& name)
    {
        log.Watch(p, name);
        // A newly added panel goes to the front, so controls added later lie above earlier ones
        // and are hit first.
        desktop->AddPanel(p);
        return p;
    }

    void Click(int x, int y)
    {
        desktop->OnMouseMove(x, y);
        desktop->OnButtonDown(MouseButton::Primary, x, y);
        desktop->OnButtonUp(MouseButton::Primary, x, y);
    }

    // One frame of drawing after `ms` milliseconds; the texts it drew.
    Lines Frame(uint64_t ms)
    {
        g_now += ms;
        // Cleared first, so that the texts returned belong to this frame alone.
        screen.display.calls.clear();
        desktop->Draw();
        Lines texts;
        for (auto& c : screen.display.Only("text"))
            texts.push_back(c.text);
        return texts;
    }

    ScopedRecordingDisplay screen;
    std::unique_ptr<VCDesktop> desktop;
    EventLog log;
    Lines focusHook;
    VCPanel* button { nullptr };
    VCPanel* drag { nullptr };
    VCPanel* target { nullptr };
    VCPanel* edit { nullptr };
};

} // namespace

TEST_F(DesktopTest, PressMoveOffAndReleaseGivesNoClick)
{
    desktop->OnMouseMove(20, 15);
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    // Positions stay relative to the pressed control even outside it: 200 - 10 = 190. No leave is
    // reported while the button is held.
    desktop->OnMouseMove(200, 200); // the pressed control keeps the pointer
    desktop->OnButtonUp(MouseButton::Primary, 200, 200);
    EXPECT_EQ(log.Take(), (Lines { "button:enter", "button:move 10,5", "button:down 0 10,5", "button:move 190,190",
                                   "button:up 0 190,190" }));
    EXPECT_FALSE(button->Pressed);

    desktop->OnMouseMove(20, 15);
    // Discards the lines caused by bringing the pointer back, so that only the second press is
    // compared.
    log.Take();
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    desktop->OnButtonUp(MouseButton::Primary, 20, 15);
    EXPECT_EQ(log.Take(), (Lines { "button:down 0 10,5", "button:up 0 10,5", "button:click" }));
}

TEST_F(DesktopTest, RightButtonReleasesWithoutClick)
{
    // There was no move before, so the press itself brings the pointer onto the control, and enter
    // comes ahead of down.
    desktop->OnButtonDown(MouseButton::Secondary, 20, 15);
    desktop->OnButtonUp(MouseButton::Secondary, 20, 15);
    EXPECT_EQ(log.Take("button"), (Lines { "button:enter", "button:down 1 10,5", "button:up 1 10,5" }));
    EXPECT_EQ(desktop->PressedControl, nullptr);
}

TEST_F(DesktopTest, DragStartsAtThreepixelsBetweenEvents)
{
    // The distance is measured from the previous event, not from the press, and for each axis on
    // its own. Going from 110 to 118 in steps of 2 therefore starts nothing, and neither does 2
    // right plus 2 down.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> moves;
        bool starts;
    } cases[] = {
        { "steps of 2 never start", { { 112, 110 }, { 114, 110 }, { 116, 110 }, { 118, 110 } }, false },
        { "3 in x starts", { { 113, 110 } }, true },
        { "-3 in y starts", { { 110, 107 } }, true },
        { "2 and 2 diagonal does not", { { 112, 112 } }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A drag that started has moved the control, so each case puts it back first.
        drag->Left = drag->Top = 100;
        // The press also sets the point from which the next move is measured. The diagonal case
        // depends on it: the case before ended at 110,107, and from there 112,112 would be 5 in y
        // and start a drag.
        desktop->OnButtonDown(MouseButton::Primary, 110, 110);
        log.Take();
        for (auto [x, y] : c.moves)
            desktop->OnMouseMove(x, y);
        EXPECT_EQ(drag->Dragging, c.starts);
        Lines lines = log.Take("drag");
        if (c.starts) {
            auto [x, y] = c.moves.back();
            // The control follows by the full distance, including the pixels needed to start, so
            // the pointer stays at 10,10 inside it.
            const int dx = x - 110, dy = y - 110;
            EXPECT_EQ(drag->Left, 100 + dx);
            EXPECT_EQ(drag->Top, 100 + dy);
            // Start at the position before the move, then the move itself,
            // and MouseMove twice.
            EXPECT_EQ(lines, (Lines { "drag:dragstart 10,10", "drag:dragmove " + std::to_string(dx) + "," + std::to_string(dy),
                                      "drag:move 10,10", "drag:move 10,10" }));
        } else {
            EXPECT_EQ(drag->Left, 100);
        }
        desktop->OnButtonUp(MouseButton::Primary, c.moves.back().first, c.moves.back().second);
        log.Take();
    }
}

TEST_F(DesktopTest, DropReportsTheControlUnderThePointerNeverTheDraggedOne)
{
    desktop->OnButtonDown(MouseButton::Primary, 110, 110);
    desktop->OnMouseMove(120, 110); // starts: the control follows the pointer
    desktop->OnMouseMove(320, 320);
    // 320 less the 10 pixels between the control's left edge and the point where it was grabbed.
    EXPECT_EQ(drag->Left, 310);
    log.Take();
    // Both the dragged control, now at 310,310, and the target lie under the pointer, and the
    // dragged one has to be passed over. The drop takes the place of the usual release: neither up
    // nor click is logged.
    desktop->OnButtonUp(MouseButton::Primary, 320, 320);
    EXPECT_EQ(log.Take(), (Lines { "drag:drop target" }));
    EXPECT_FALSE(drag->Dragging);
    EXPECT_FALSE(drag->Pressed);
    EXPECT_TRUE(drag->Visible);

    // Dropped on nothing.
    drag->Left = drag->Top = 100;
    desktop->OnButtonDown(MouseButton::Primary, 110, 110);
    desktop->OnMouseMove(500, 500);
    log.Take();
    desktop->OnButtonUp(MouseButton::Primary, 500, 500);
    EXPECT_EQ(log.Take("drag"), (Lines { "drag:drop null" }));
}

TEST_F(DesktopTest, AttachingOrRemovingDuringADragDropsOnNothing)
{
    desktop->OnButtonDown(MouseButton::Primary, 110, 110);
    desktop->OnMouseMove(120, 110);
    log.Take();
    // Adding any panel ends a running drag as a drop on nothing, although the button is still
    // down.
    desktop->AddPanel(MakePanel(600, 600, 5, 5));
    EXPECT_EQ(log.Take("drag"), (Lines { "drag:drop null" }));
    EXPECT_FALSE(drag->Dragging);

    // The first drag left the control at 110,100, so this press is again 10,10 inside it.
    desktop->OnButtonDown(MouseButton::Primary, 120, 110);
    desktop->OnMouseMove(130, 110);
    log.Take();
    // The control is still being dragged when it is taken off. Once removed it is the test's to
    // delete, so the desktop may not keep a pointer to it in Hover or PressedControl.
    desktop->RemovePanel(drag);
    EXPECT_EQ(log.Take("drag"), (Lines { "drag:drop null" }));
    EXPECT_EQ(desktop->Hover, nullptr);
    EXPECT_EQ(desktop->PressedControl, nullptr);
    delete drag;
}

TEST_F(DesktopTest, ClickMovesTheFocusOrClearsIt)
{
    Click(20, 105);
    EXPECT_EQ(desktop->Focus, edit);
    EXPECT_TRUE(edit->Focused);
    log.Take();

    Click(20, 15); // the button cannot take the focus
    EXPECT_EQ(desktop->Focus, nullptr);
    EXPECT_FALSE(edit->Focused);
    EXPECT_EQ(focusHook, (Lines { "edit", "null" }));
    // The pointer left it, then it lost the focus.
    EXPECT_EQ(log.Take("edit"), (Lines { "edit:leave", "edit:leave" }));

    // A release handler that sets a focus itself keeps it.
    auto* other = Add(MakePanel(10, 200, 60, 20), "other");
    other->CanFocus = true;
    // This replaces the log's own up handler; Listener is already set by log.Watch, so the new one
    // runs. The click on the button would clear the focus, as seen above, but a focus chosen
    // inside the handler has to win.
    button->MouseUpHandler = [&](VisualComponent*, int, int, int) { other->SetFocus(); };
    Click(20, 105);
    Click(20, 15);
    EXPECT_EQ(desktop->Focus, other);
}

TEST_F(DesktopTest, FocusNeedsAnEnabledVisibleFocusableAttachedControl)
{
    VCPanel detached;
    detached.CanFocus = true;
    // A control that is not on this desktop is refused, even though it is enabled, visible and
    // focusable.
    desktop->SetFocus(&detached);
    EXPECT_EQ(desktop->Focus, nullptr);
    edit->SetEnabled(false);
    edit->SetFocus();
    EXPECT_EQ(desktop->Focus, nullptr);
    edit->SetEnabled(true);
    edit->SetFocus();
    EXPECT_EQ(desktop->Focus, edit);
    // The button was not made focusable. Asking to focus it does not simply fail: it takes the
    // focus away from edit.
    button->SetFocus();
    EXPECT_EQ(desktop->Focus, nullptr);
}

TEST_F(DesktopTest, HideOrDisableOfAnAncestorTakesTheFocusAway)
{
    auto* child = MakePanel(400, 10, 100, 100);
    auto* grandchild = MakePanel(410, 20, 20, 20);
    grandchild->CanFocus = true;
    child->AddChild(grandchild);
    auto* panel = MakePanel(400, 0, 200, 200);
    desktop->AddPanel(panel);
    panel->AddChild(child);
    grandchild->Desktop = desktop.get(); // reached through its parent
    desktop->SetFocus(grandchild);
    ASSERT_EQ(desktop->Focus, grandchild);

    // The focus sits two levels below the panel being hidden, so the whole subtree has to be
    // considered, not just the panel itself.
    panel->Hide();
    EXPECT_EQ(desktop->Focus, nullptr);
    panel->Show();

    // Disabling reaches the focused control itself, which gives the focus up.
    desktop->SetFocus(grandchild);
    ASSERT_EQ(desktop->Focus, grandchild);
    panel->SetEnabled(false);
    EXPECT_FALSE(grandchild->Enabled);
    EXPECT_EQ(desktop->Focus, nullptr);
    panel->SetEnabled(true);
    EXPECT_TRUE(grandchild->Enabled);
}

TEST_F(DesktopTest, SpaceOrEnterOnTheFocusClicks)
{
    edit->SetFocus();
    for (int32_t key : { VKey::Space, VKey::Return }) {
        log.Take();
        desktop->OnKeyDown(key);
        EXPECT_TRUE(edit->Pressed);
        // The click belongs to the release and is logged before keyup; the key press only sets
        // Pressed.
        desktop->OnKeyUp(key);
        const std::string k = std::to_string(key);
        EXPECT_EQ(log.Take("edit"), (Lines { "edit:keydown " + k, "edit:click", "edit:keyup " + k }));
    }
    // Other keys reach the focused control without clicking it. OnKeyDown produces no char line
    // either; text arrives separately through OnChar.
    desktop->OnKeyDown(VKey::A);
    desktop->OnKeyUp(VKey::A);
    desktop->OnChar("a");
    const std::string a = std::to_string(VKey::A);
    EXPECT_EQ(log.Take("edit"), (Lines { "edit:keydown " + a, "edit:keyup " + a, "edit:char a" }));

    edit->Hide(); // hidden: gives up the focus, so nothing arrives
    log.Take();
    desktop->OnKeyDown(VKey::Space);
    EXPECT_TRUE(log.Take("edit").empty());
}

TEST_F(DesktopTest, DoubleClickNeedsThePointerOnAnEnabledControl)
{
    desktop->OnDoubleClick(MouseButton::Primary, 20, 15);
    EXPECT_EQ(log.Take("button"), (Lines { "button:enter", "button:dbl 0 10,5" }));
    button->SetEnabled(false);
    desktop->OnDoubleClick(MouseButton::Primary, 20, 15);
    EXPECT_TRUE(log.Take("button").empty());
    button->SetEnabled(true);

    // The pressed control is the target, but the pointer is not on it.
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    // The double click goes to nobody, yet it ends the press: no up or click follows and
    // PressedControl is null.
    desktop->OnDoubleClick(MouseButton::Primary, 320, 320);
    EXPECT_EQ(log.Take("button"), (Lines { "button:down 0 10,5" }));
    EXPECT_EQ(desktop->PressedControl, nullptr);
}

TEST_F(DesktopTest, DisabledHoverReceivesNothing)
{
    button->SetEnabled(false);
    desktop->OnMouseMove(20, 15);
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    desktop->OnButtonUp(MouseButton::Primary, 20, 15);
    // Hover tracking still tells it the pointer came.
    EXPECT_EQ(log.Take("button"), (Lines { "button:enter" }));
}

TEST_F(DesktopTest, CaptureTakesEveryPointerEvent)
{
    // Capture is set inside the handler because a press clears it first; set before the press, it
    // would be lost. The log's down handler is replaced here, so no down line appears for edit.
    edit->MouseDownHandler = [&](VisualComponent* c, int, int, int) { desktop->Capture = c; };
    desktop->OnButtonDown(MouseButton::Primary, 20, 105);
    log.Take();
    desktop->OnMouseMove(20, 15); // over the button
    desktop->OnButtonUp(MouseButton::Primary, 20, 15);
    // Positions are relative to the capturing control: 20 - 10 = 10 and 15 - 100 = -85. The button
    // under the pointer is told nothing, not even that the pointer entered.
    EXPECT_EQ(log.Take(), (Lines { "edit:move 10,-85", "edit:up 0 10,-85" }));
    desktop->Capture = nullptr;
    // A press clears the capture.
    desktop->Capture = edit;
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    EXPECT_NE(desktop->Capture, edit);
}

TEST_F(DesktopTest, CancelPressReleasesWithoutHandlerOrClick)
{
    desktop->OnButtonDown(MouseButton::Primary, 20, 15);
    log.Take();
    desktop->CancelPress();
    EXPECT_FALSE(button->Pressed);
    EXPECT_EQ(desktop->Hover, nullptr);
    EXPECT_EQ(desktop->PressedControl, nullptr);
    // This release finds no pressed control. Hover was cleared too, so the pointer counts as
    // arriving anew, and enter is the only line.
    desktop->OnButtonUp(MouseButton::Primary, 20, 15);
    EXPECT_EQ(log.Take("button"), (Lines { "button:enter" }));
}

TEST_F(DesktopTest, TooltipShowsAfterTheDelayAndHidesOnLeave)
{
    button->ShowHint = true;
    button->Hint = "Tip";
    desktop->OnMouseMove(20, 15);
    int frames = 0;
    // The limit of 100 ends the loop if no tooltip ever appears. Only empty frames are counted: 18
    // * 16 = 288 ms is still short of the delay.
    while (Frame(16).empty() && frames < 100)
        ++frames;
    // 0.3 s at 16 ms a frame: the 19th frame (304 ms) shows it.
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(Frame(16), (Lines { "Tip" }));

    desktop->OnMouseMove(320, 320); // another control
    EXPECT_TRUE(Frame(16).empty());
    EXPECT_FALSE(desktop->HintTimer.Running);

    // Back on the button: the delay counts from the arrival again.
    desktop->OnMouseMove(20, 15);
    // 290 ms after the return is too early and 310 ms is enough; time spent on the button before
    // does not count.
    EXPECT_TRUE(Frame(290).empty());
    EXPECT_EQ(Frame(20), (Lines { "Tip" }));
}

TEST_F(DesktopTest, TooltipStaysOnTheDesktop)
{
    // Test font at size 10: 6 pixels a character, 10 high; "Tip" is 18 x 10.
    struct Case {
        const char* what;
        int px, py;
        DisplayRect fill;
    } cases[] = {
        { "above the pointer", 100, 300, { 100, 290, 118, 300 } },
        { "shifted left at the right edge", 790, 300, { 782, 290, 800, 300 } },
        { "below the cursor box near the top", 100, 5, { 100, 37, 118, 47 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tip = Add(MakePanel(c.px - 5, c.py - 5, 10, 10), "tip");
        tip->ShowHint = true;
        tip->Hint = "Tip";
        tip->Color.a = 0; // draws nothing itself
        desktop->OnMouseMove(c.px, c.py);
        Frame(400);
        // Other panels on the desktop are filled as well, so the tooltip's box is picked out by
        // its colour.
        std::vector<RecordingDisplay::Call> fills;
        for (auto& f : screen.display.Only("fill"))
            if (f.color == PackColor(desktop->HintColor))
                fills.push_back(f);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].box, c.fill);
        auto texts = screen.display.Only("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].box.left, c.fill.left);
        EXPECT_EQ(texts[0].box.top, c.fill.top);
        // Moves to an empty spot before the control is deleted, so that the next case starts
        // without a hovered control or a visible tooltip.
        desktop->OnMouseMove(700, 10);
        delete tip;
    }
}

TEST_F(DesktopTest, ZOrderKeepsPanelsSortedFrontFirst)
{
    // The panel list also holds the desktop's own DesktopPanel and CursorPanel, which are left out
    // so that only the controls added here are compared.
    auto order = [&] {
        Lines names;
        for (VisualComponent* p : desktop->GetPanels())
            if (p != desktop->DesktopPanel && p != desktop->CursorPanel)
                names.push_back(log.NameOf(p));
        return names;
    };
    EXPECT_EQ(order(), (Lines { "edit", "target", "drag", "button" }));
    button->BringToFront();
    EXPECT_EQ(order(), (Lines { "button", "edit", "target", "drag" }));
    button->SendToBack();
    EXPECT_EQ(order(), (Lines { "edit", "target", "drag", "button" }));
    // Before means nearer to the front, since the list runs from front to back; PlaceAfter puts a
    // panel directly behind the other.
    button->PlaceBefore(target);
    EXPECT_EQ(order(), (Lines { "edit", "button", "target", "drag" }));
    edit->PlaceAfter(drag);
    EXPECT_EQ(order(), (Lines { "button", "target", "drag", "edit" }));
    EXPECT_EQ(desktop->ControlAt(20, 15), button);

    // Not a top-level panel: nothing changes and the lock is free after.
    VCPanel loose;
    desktop->SetZOrder(&loose, nullptr, false);
    EXPECT_EQ(order(), (Lines { "button", "target", "drag", "edit" }));
    bool free = false;
    // Tried from a second thread, because a recursive mutex would let the thread that holds it
    // lock it again and hide a lock left behind. The thread that locks also unlocks, and join
    // makes its result visible here.
    std::thread([&] {
        free = pthread_mutex_trylock(&desktop->GetLock()->mutex) == 0;
        if (free)
            pthread_mutex_unlock(&desktop->GetLock()->mutex);
    }).join();
    EXPECT_TRUE(free);
}

TEST_F(DesktopTest, DeletingAControlClearsEveryReferenceIntoIt)
{
    auto* panel = MakePanel(400, 0, 200, 200);
    auto* child = MakePanel(410, 10, 100, 100);
    auto* grandchild = MakePanel(420, 20, 20, 20);
    child->AddChild(grandchild);
    panel->AddChild(child);
    desktop->AddPanel(panel);
    desktop->OnMouseMove(425, 25);
    // Hover and PressedControl now point to the grandchild, while the control deleted below is two
    // levels up. Its destruction has to clear pointers to its descendants as well.
    desktop->OnButtonDown(MouseButton::Primary, 425, 25);
    ASSERT_EQ(desktop->Hover, grandchild);
    ASSERT_EQ(desktop->PressedControl, grandchild);
    delete panel;
    EXPECT_EQ(desktop->Hover, nullptr);
    EXPECT_EQ(desktop->PressedControl, nullptr);
    // Both calls work from Hover and PressedControl, so a pointer left over from the deleted
    // subtree would be followed into freed memory here.
    desktop->OnMouseMove(426, 26);
    desktop->OnButtonUp(MouseButton::Primary, 426, 26);
}

TEST_F(DesktopTest, DrawRunsUpdateClipsAndPaintsBackToFront)
{
    Lines painted;
    for (VCPanel* p : { button, drag, target, edit })
        p->PaintHandler = [&](VisualComponent* c) { painted.push_back(log.NameOf(c)); };
    button->Hide();
    Frame(16);
    // The reverse of the panel list: the front panel is painted last so that it covers the others.
    // The hidden button is skipped.
    EXPECT_EQ(painted, (Lines { "drag", "target", "edit" }));
    auto fills = screen.display.Only("fill");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].box, (DisplayRect { 100, 100, 140, 140 }));
    // A top-level panel gets this extra pixel, while a child inside a panel is clipped to exactly
    // its own rectangle.
    EXPECT_EQ(fills[0].clip, (DisplayRect { 100, 100, 141, 141 })); // one pixel more for the right and bottom edges
    // After the frame the clip covers the whole 800 by 600 display again, so the last panel's clip
    // does not carry over into later drawing.
    EXPECT_EQ(screen.display.GetClipRect(), (DisplayRect { 0, 0, 800, 600 }));
    EXPECT_EQ(desktop->DesktopPanel->Width, 800);
}
