/*
 * Turns window input into calls on controls and paints the panels. Pointer events first settle
 * Hover, from Capture, then PressedControl, then a search of Panels, and act on that control; key
 * events go to Focus. Hover, Focus, PressedControl and Capture are plain pointers that own
 * nothing, so RemovePanel clears them through Forget before a control leaves. Handlers may remove
 * controls in the middle of an event, which is why several methods compare Hover again after a
 * call. Draw works on a copy of the list for the same reason.
 */
#include "graphics/controls/VCDesktop.h"

#include "engine/core/RefCountable.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/ShapeDisplay.h"

#include <algorithm>
#include <cstdlib>

VCDesktop::VCDesktop()
{
    HintFont.FontName = "Arial";
    HintFont.TextColor = VCColor { 0, 0, 0, 1 };
    HintFont.ShadowColor = VCColor { 0, 0, 0, 1 };
    HintFont.FontSize = 10;

    HintTimer.Mode = stdtimer::Clock::ONE_SHOT;
    HintTimer.Period = 0.3f;
    HintTimer.Initial = false;
    HintTimer.Final = true;
    HintTimer.Value = false;
    HintTimer.Tick();
    // Must come before the AddPanel calls below, which lock it.
    RefMutex::Create(Lock);

    DesktopPanel = new VCBitPanel();
    CursorPanel = new VCBitPanel();
    for (VCBitPanel* panel : { DesktopPanel, CursorPanel }) {
        AddPanel(panel);
        panel->SetEnabled(false);
        panel->Hide();
        panel->Left = 0;
        panel->Top = 0;
        panel->Color = VCColor { 0, 0, 0, 0 };
        panel->BevelStyle = VCPanel::BEVEL_NONE;
    }
    DesktopPanel->Width = 800;
    DesktopPanel->Height = 600;
    // 800 by 600 stands in only while there is no display; Draw takes the size from the viewport
    // again each frame.
    if (CurrentDisplay) {
        const DisplayRect& viewport = CurrentDisplay->GetViewport();
        DesktopPanel->Width = viewport.Width();
        DesktopPanel->Height = viewport.Height();
    }
    CursorPanel->Width = 32;
    CursorPanel->Height = 32;
}

VCDesktop::~VCDesktop()
{
    {
        RefMutexLock guard(Lock);
        std::vector<VisualComponent*> panels;
        // The list is emptied and the links are cleared before the first delete, so code run by a
        // destructor finds no pointer to a freed control here.
        panels.swap(Panels);
        Hover = Focus = PressedControl = Capture = nullptr;
        for (VisualComponent* panel : panels) {
            // Detached first, so its destructor does not come back here.
            panel->Desktop = nullptr;
            for (VisualComponent* child : panel->Children)
                child->Desktop = nullptr;
            delete panel;
        }
    }
    // The block above has ended, so the guard has unlocked the mutex before it is released.
    RefMutex::Release(Lock);
}

std::vector<VisualComponent*> VCDesktop::GetPanels()
{
    RefMutexLock guard(Lock);
    return Panels;
}

bool VCDesktop::IsPanel(const VisualComponent* control)
{
    RefMutexLock guard(Lock);
    return std::find(Panels.begin(), Panels.end(), control) != Panels.end();
}

void VCDesktop::AddPanel(VisualComponent* control)
{
    MarkRedraw();
    if (!control)
        return;
    // A control sits on one desktop at a time; adding it again to this one also removes it first.
    if (control->Desktop)
        control->Desktop->RemovePanel(control);
    control->Desktop = this;
    for (VisualComponent* child : control->Children) {
        child->Desktop = this;
        child->OnAttach();
    }
    {
        RefMutexLock guard(Lock);
        // Inserted at the front, then sorted stably, so it lands ahead of panels with an equal
        // ZOrder: a new 3 among 0, 3, 5 goes between 0 and the old 3.
        Panels.insert(Panels.begin(), control);
        std::stable_sort(Panels.begin(), Panels.end(),
                         [](const VisualComponent* a, const VisualComponent* b) { return a->ZOrder < b->ZOrder; });
    }
    // A new panel ends a drag under way, reported as a drop on nothing.
    if (Hover && Hover->Dragging) {
        Hover->Dragging = false;
        Hover->DragDrop(nullptr);
    }
    control->OnAttach();
}

// With wholeSubtree a link to a descendant counts too; otherwise just a link to the control
// itself.
void VCDesktop::Forget(VisualComponent* control, bool wholeSubtree)
{
    auto matches = [&](VisualComponent* reference) {
        return reference && (wholeSubtree ? control->IsSelfOrDescendant(reference) : reference == control);
    };
    if (matches(Hover))
        Hover = nullptr;
    if (matches(PressedControl))
        PressedControl = nullptr;
    if (matches(Capture))
        Capture = nullptr;
    // Last, because SetFocus calls FocusHook and MouseLeave, and by then the other three links no
    // longer lead to the control. It still touches the old focus, which must be alive.
    if (matches(Focus))
        SetFocus(nullptr);
}

void VCDesktop::ForgetSubtree(VisualComponent* control)
{
    if (control)
        Forget(control, true);
}

bool VCDesktop::RemovePanel(VisualComponent* control)
{
    if (!control)
        return false;
    // The drag ends while the control is still attached, so its DragDrop can use Desktop.
    if (control->Dragging) {
        control->Dragging = false;
        control->DragDrop(nullptr);
    }
    auto detach = [](VisualComponent* c) {
        // OnDetach comes first, while Desktop and the state flags are still set.
        c->OnDetach();
        c->Desktop = nullptr;
        c->MouseOver = false;
        c->Focused = false;
        c->Pressed = false;
        c->Dragging = false;
    };
    detach(control);
    Forget(control, false);
    for (VisualComponent* child : control->Children) {
        detach(child);
        Forget(child, false);
    }
    // Deeper descendants too: the desktop must not keep a link into a
    // subtree that has left it.
    Forget(control, true);
    RefMutexLock guard(Lock);
    auto it = std::find(Panels.begin(), Panels.end(), control);
    // Reached for a child control too: it has been detached and forgotten by now, and false says
    // only that it was no top-level panel.
    if (it == Panels.end())
        return false;
    Panels.erase(it);
    return true;
}

void VCDesktop::SetZOrder(VisualComponent* panel, VisualComponent* reference, bool after)
{
    MarkRedraw();
    RefMutexLock guard(Lock);
    auto it = std::find(Panels.begin(), Panels.end(), panel);
    if (it == Panels.end())
        return;
    Panels.erase(it);
    // Searched after the erase, which invalidates iterators. A null or unlisted reference, or the
    // panel itself, is not found and means the front or back of the whole list.
    auto ref = reference ? std::find(Panels.begin(), Panels.end(), reference) : Panels.end();
    if (ref != Panels.end()) {
        size_t index = size_t(ref - Panels.begin());
        if (!after) {
            // Placing X before B in A 0, B 1, C 2 gives X 1, then B 2 and C 3; placing it after B
            // gives X 2 and C 3. The panels behind move up by one to keep the order ascending.
            panel->ZOrder = reference->ZOrder;
            Panels.insert(Panels.begin() + long(index), panel);
            for (size_t i = index + 1; i < Panels.size(); ++i)
                ++Panels[i]->ZOrder;
        } else {
            panel->ZOrder = reference->ZOrder + 1;
            Panels.insert(Panels.begin() + long(index + 1), panel);
            for (size_t i = index + 2; i < Panels.size(); ++i)
                ++Panels[i]->ZOrder;
        }
        return;
    }
    if (Panels.empty()) {
        Panels.push_back(panel);
        return;
    }
    if (!after) {
        // The panel takes the front's number and the others go up by one, so no ZOrder falls below
        // the old lowest.
        panel->ZOrder = Panels.front()->ZOrder;
        for (VisualComponent* other : Panels)
            ++other->ZOrder;
        Panels.insert(Panels.begin(), panel);
    } else {
        panel->ZOrder = Panels.back()->ZOrder + 1;
        Panels.push_back(panel);
    }
}

void VCDesktop::SetFocus(VisualComponent* control)
{
    MarkRedraw();
    if (control == Focus)
        return;
    VisualComponent* previous = Focus;
    // A control that fails one of these tests does not leave the focus where it was: the branch
    // below clears it.
    if (control && control->Enabled && control->Visible && control->CanFocus && control->Desktop == this) {
        Focus = control;
        control->Focused = true;
        if (FocusHook)
            FocusHook(control);
    } else {
        Focus = nullptr;
        if (FocusHook && previous)
            FocusHook(nullptr);
    }
    if (previous) {
        previous->Focused = false;
        previous->MouseLeave();
    }
}

VisualComponent* VCDesktop::ControlAt(int32_t x, int32_t y)
{
    RefMutexLock guard(Lock);
    // Front first, so the topmost panel that reports a hit wins.
    for (VisualComponent* panel : Panels) {
        if (!panel->Visible || !panel->Pickable)
            continue;
        if (VisualComponent* hit = panel->HitTest(x, y))
            return hit;
    }
    return nullptr;
}

void VCDesktop::UpdateHover()
{
    VisualComponent* previous = Hover;
    Hover = nullptr;
    // A dragged control stays hovered whatever lies under the pointer, until the drag ends.
    if (previous && previous->Dragging) {
        Hover = previous;
        return;
    }
    Hover = ControlAt(PointerX, PointerY);
    if (Hover == previous)
        return;
    HintTimer.Reset();
    if (previous) {
        previous->Pressed = false;
        previous->Dragging = false;
        previous->MouseOver = false;
        previous->MouseLeave();
    }
    if (Hover) {
        Hover->MouseOver = true;
        Hover->MouseEnter();
        // MouseEnter may have taken the control away.
        if (Hover && Hover->ShowHint && !Hover->Hint.empty()) {
            // The delay is read at each entry, so a new HintDelay applies from the next hovered
            // control on.
            HintTimer.Period = HintDelay;
            HintTimer.Value = false;
            HintTimer.Elapsed = 0;
            HintTimer.Running = true;
            HintTimer.Tick();
        }
    }
}

void VCDesktop::OnButtonDown(int32_t button, int32_t x, int32_t y)
{
    PointerX = x;
    PointerY = y;
    if (Hover && Hover->Dragging)
        return;
    Capture = nullptr;
    UpdateHover();
    if (!Hover || !Hover->Enabled || Hover->Dragging)
        return;
    // Only the primary button arms a click; other buttons just reach MouseDown.
    if (button == MouseButton::Primary) {
        Hover->Pressed = true;
        PressedControl = Hover;
    }
    Hover->MouseDown(button, x - Hover->Left, y - Hover->Top);
}

void VCDesktop::OnMouseMove(int32_t x, int32_t y)
{
    const int32_t oldX = PointerX;
    const int32_t oldY = PointerY;
    PointerX = x;
    PointerY = y;
    // Capture goes before the pressed control, and both before the one under the pointer, so a
    // held control keeps receiving moves outside its bounds.
    VisualComponent* target = Capture ? Capture : PressedControl;
    if (target) {
        Hover = target;
    } else {
        UpdateHover();
        target = Hover;
    }
    if (!target || !target->Enabled)
        return;
    if (target->Draggable && target->Pressed) {
        // In 64 bits, since the difference of two 32-bit positions can overflow.
        const int64_t dx = int64_t(x) - oldX;
        const int64_t dy = int64_t(y) - oldY;
        if (!target->Dragging && (std::llabs(dx) >= 3 || std::llabs(dy) >= 3)) {
            target->Dragging = true;
            // The grab point comes from the old position, since the control has not moved yet.
            target->DragStart(oldX - target->Left, oldY - target->Top);
        }
        if (target->Dragging) {
            target->Left += int32_t(dx);
            target->Top += int32_t(dy);
            target->DragMove(int32_t(dx), int32_t(dy));
            target->MouseMove(x - target->Left, y - target->Top);
        }
    }
    target->MouseMove(x - target->Left, y - target->Top);
}

void VCDesktop::OnButtonUp(int32_t button, int32_t x, int32_t y)
{
    PointerX = x;
    PointerY = y;
    if (Capture)
        Hover = Capture;
    else if (PressedControl)
        Hover = PressedControl;
    else
        UpdateHover();
    // Cleared before any handler runs; a release of another button leaves the press standing.
    if (button == MouseButton::Primary)
        PressedControl = nullptr;
    VisualComponent* hover = Hover;
    if (!hover || !hover->Enabled)
        return;
    VisualComponent* rememberedFocus = Focus;
    if (hover->Dragging) {
        // With Pressed off, the test further down returns, so a primary release that ends a drag
        // never clicks.
        if (button == MouseButton::Primary)
            hover->Pressed = false;
        hover->Dragging = false;
        // The dragged control is left out of the search for the drop target.
        const bool wasVisible = hover->Visible;
        hover->Visible = false;
        VisualComponent* target = ControlAt(x, y);
        hover->Visible = wasVisible;
        hover->DragDrop(target);
        // Removing the control from inside DragDrop clears Hover, and the local pointer may then
        // be dead.
        if (Hover != hover)
            return;
    }
    if (button == MouseButton::Secondary) {
        hover->MouseUp(MouseButton::Secondary, x - hover->Left, y - hover->Top, false);
        return;
    }
    if (button != MouseButton::Primary || !hover->Pressed)
        return;
    hover->MouseUp(MouseButton::Primary, x - hover->Left, y - hover->Top, false);
    // A handler may have removed the control.
    if (Hover != hover)
        return;
    hover->Pressed = false;
    // A click needs the release over the same control. Focus moves there only if no handler
    // changed it meanwhile, so a handler's choice stands.
    if (ControlAt(x, y) == hover) {
        if (Focus == rememberedFocus)
            hover->SetFocus();
        hover->Click();
    }
}

void VCDesktop::OnDoubleClick(int32_t button, int32_t x, int32_t y)
{
    PointerX = x;
    PointerY = y;
    if (Capture) {
        Hover = Capture;
    } else if (PressedControl) {
        Hover = PressedControl;
        if (button == MouseButton::Primary)
            PressedControl = nullptr;
    } else {
        UpdateHover();
    }
    VisualComponent* hover = Hover;
    if (!hover)
        return;
    // Tested again because a captured or pressed control need not lie under the pointer.
    if (hover->Enabled && hover->Visible && hover->Pickable && hover->HitTest(x, y))
        hover->DoubleClick(button, x - hover->Left, y - hover->Top);
}

void VCDesktop::OnKeyDown(int32_t key)
{
    if (!Focus || !Focus->Enabled || !Focus->Visible)
        return;
    if (key == VKey::Space || key == VKey::Return)
        Focus->Pressed = true;
    Focus->KeyDown(key);
}

void VCDesktop::OnKeyUp(int32_t key)
{
    if (!Focus || !Focus->Enabled)
        return;
    // Pressed was set by the key down on this control, so a key pressed before the focus moved
    // here does not click it.
    if (Focus->Pressed && (key == VKey::Space || key == VKey::Return)) {
        Focus->Pressed = false;
        Focus->Click();
    }
    // Click may have moved or cleared the focus, so it is read again.
    if (Focus)
        Focus->KeyUp(key);
}

void VCDesktop::OnChar(const char* text)
{
    if (Focus && Focus->Enabled)
        Focus->Char(text ? text : "");
}

void VCDesktop::CancelPress()
{
    // The links go before MouseUp is called with cancelled true; no Click follows.
    VisualComponent* control = Hover;
    Hover = nullptr;
    PressedControl = nullptr;
    if (control && control->Pressed) {
        control->MouseUp(MouseButton::Primary, PointerX - control->Left, PointerY - control->Top, true);
        control->Pressed = false;
    }
}

void VCDesktop::Draw()
{
    if (CurrentDisplay) {
        const DisplayRect& viewport = CurrentDisplay->GetViewport();
        DesktopPanel->Width = viewport.Width();
        DesktopPanel->Height = viewport.Height();
    }
    const std::vector<VisualComponent*> panels = GetPanels();
    // The list is front first, so walking it backwards paints the front panel over the others.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        VisualComponent* panel = *it;
        // A handler earlier in this frame may have deleted a panel of the copy.
        if (!IsPanel(panel))
            continue;
        {
            RedrawUpdatePass updating;
            panel->Update();
        }
        // The cursor panel waits until the others are done, so that it lies on top.
        if (!IsPanel(panel) || !panel->Visible || panel == CursorPanel)
            continue;
        const DisplayRect own { 0, 0, panel->Width + 1, panel->Height + 1 };
        panel->Canvas.SetClipRect(&own);
        panel->Draw();
        if (panel->Listener && panel->PaintHandler)
            panel->PaintHandler(panel);
    }
    // Lifts the last panel's clip, which would otherwise cut the cursor and the tooltip.
    if (CurrentDisplay)
        CurrentDisplay->SetClipRect(nullptr);
    CursorPanel->Left = PointerX;
    CursorPanel->Top = PointerY;
    if (CursorPanel->Visible)
        CursorPanel->Draw();
    DrawTooltip();
}

void VCDesktop::DrawTooltip()
{
    if (!Hover)
        return;
    HintTimer.Update();
    if (!HintTimer.Value || Hover->Hint.empty())
        return;
    VCCanvas& canvas = DesktopPanel->Canvas;
    canvas.Font = HintFont;
    int32_t w = 0, h = 0;
    canvas.MeasureText(Hover->Hint, w, h);
    // The hook gets the size by reference and may replace it before the box is placed.
    if (HintMeasureHook)
        HintMeasureHook(Hover, Hover->Hint, w, h);
    const int32_t px = CursorPanel->Left;
    const int32_t py = CursorPanel->Top;
    const int32_t W = DesktopPanel->Width;
    // With W 800, a box 100 wide at px 750 would end at 850, so x becomes 700. It sits above the
    // pointer unless that reaches the top edge: py 10 and h 15 put it below, at 10 plus the
    // cursor's height.
    const int32_t x = px + w < W ? px : W - w;
    const int32_t y = py - h > 0 ? py - h : py + CursorPanel->Height;
    if (HintDrawHook) {
        HintDrawHook(px, py, px + w);
        return;
    }
    // The desktop panel sits at (0, 0), so its relative pen is absolute.
    canvas.Color = HintColor;
    canvas.MoveTo(x, y);
    canvas.FillRect(w, h);
    canvas.DrawText(Hover->Hint);
    canvas.Color = VCColor { 0, 0, 0, 0.8f };
    canvas.MoveTo(x - 1, y - 1);
    canvas.FrameRect(w + 1, h + 1);
}
