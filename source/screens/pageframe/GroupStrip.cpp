/*
 * Lays out, draws and hit-tests a row of group tabs that scrolls sideways with a scroll bar.
 * Layout stores each group's left and width in strip coordinates, counted from 0, and Paint and
 * GroupAt both subtract the bar's position from them, so the drawn tabs and the hit areas agree.
 * Layout therefore has to run again after the groups or their captions change. Press, Drag and
 * Release pass the pointer through the page's scroller and share the pressed group, so a release
 * picks a tab only where the press began.
 */
#include "screens/pageframe/GroupStrip.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <utility>

void GroupStrip::Bind(VisualComponent* panel, VCButton* tab, VCScrollBar* bar, Handlers handlers)
{
    m_panel = panel;
    m_tab = tab;
    m_bar = bar;
    ShowControl(m_tab, false);
    // The base page's group chooser would otherwise open from the template.
    if (m_tab)
        m_tab->ClickHandler = nullptr;
    if (!m_panel)
        return;
    // A handler left empty is not installed, so the panel keeps whatever it had for that event.
    if (handlers.press)
        m_panel->MouseDownHandler = [press = std::move(handlers.press)](VisualComponent*, int32_t, int32_t x,
                                                                         int32_t y) { press(x, y); };
    if (handlers.drag)
        m_panel->MouseMoveHandler = [drag = std::move(handlers.drag)](VisualComponent*, int32_t x, int32_t y) {
            drag(x, y);
        };
    if (handlers.release)
        m_panel->MouseUpHandler = [release = std::move(handlers.release)](VisualComponent*, int32_t, int32_t x,
                                                                           int32_t y) { release(x, y); };
    if (handlers.paint)
        m_panel->PaintHandler = std::move(handlers.paint);
}

void GroupStrip::Layout(VCLabel* label, int32_t pad, Scroll scroll)
{
    // With pad 20 and captions measured at 40 and 60, the groups get left 0, width 60 and left 60,
    // width 80, and sum ends at 140. A panel 100 wide then gives the bar a Max of 40.
    int32_t sum = 0;
    for (const std::unique_ptr<PageframeGroup>& group : m_groups) {
        int32_t measured = 0;
        if (label) {
            label->Caption = group->name;
            label->Update(); // sizes the label to its caption
            measured = label->Width;
        }
        group->left = sum;
        group->width = measured + pad;
        sum += group->width;
    }
    if (!m_bar)
        return;
    m_bar->Min = 0;
    m_bar->Max = std::max(0, sum - (m_panel ? m_panel->Width : 0));
    if (scroll == Scroll::FromStart) {
        m_bar->Position = 0;
        return;
    }
    if (m_bar->Position > m_bar->Max)
        m_bar->Position = m_bar->Max;
    m_bar->AutoDragSize = false;
    m_page.GetScrollCtrl()->SetTarget(m_bar, false);
}

int32_t GroupStrip::Position() const { return m_bar ? m_bar->Position : 0; }

PageframeGroup* GroupStrip::GroupAt(int32_t x, int32_t y) const
{
    if (!m_panel || !(m_panel->Top < y && y < m_panel->Top + m_panel->Height))
        return nullptr;
    const int32_t left = m_panel->Left - Position();
    // Both edges are excluded, so a point exactly on the border between two tabs hits neither.
    for (const std::unique_ptr<PageframeGroup>& group : m_groups)
        if (left + group->left < x && x < left + group->left + group->width)
            return group.get();
    return nullptr;
}

void GroupStrip::Paint(VisualComponent* panel, const Decoration& decorate) const
{
    if (!m_tab || !panel)
        return;
    const int32_t scrolled = Position();
    // dx and dy are offsets from the template's own place to the panel, dy centring the tab
    // vertically. They are taken once, before the loop changes the template's width.
    const int32_t dx = panel->Left - m_tab->Left;
    const int32_t dy = panel->Top + (panel->Height - m_tab->Height) / 2 - m_tab->Top;
    const int32_t width = m_tab->Width;
    for (const std::unique_ptr<PageframeGroup>& group : m_groups) {
        // A tab partly in view is still drawn. At scroll 60, a tab with left 0 and width 60 ends
        // at 0 and is skipped.
        const int32_t d = group->left - scrolled;
        if (d >= panel->Width || d + group->width <= 0)
            continue;
        m_tab->Down = group->selected;
        m_tab->Caption = group->name;
        m_tab->Width = group->width;
        DrawTemplateAt(m_tab, dx + d, dy);
        if (decorate)
            decorate(*group, panel->Left + d);
    }
    // Only the width is put back; Down and Caption keep the last drawn group's values and are set
    // again before each draw.
    m_tab->Width = width;
}

void GroupStrip::Press(int32_t x, int32_t y)
{
    m_page.GetScrollCtrl()->OnPress(x, y);
    // The pointer comes relative to the panel, while GroupAt expects window coordinates.
    m_pressed = m_panel ? GroupAt(m_panel->Left + x, m_panel->Top + y) : nullptr;
}

void GroupStrip::Drag(int32_t x, int32_t y) { m_page.GetScrollCtrl()->OnDrag(x, y); }

PageframeGroup* GroupStrip::Release(int32_t x, int32_t y)
{
    const bool tap = strips::ReleaseIsTap(m_page.GetScrollCtrl(), x, y);
    // Cleared before the early return, so a drag or a missing panel leaves no pressed group
    // behind.
    PageframeGroup* pressed = std::exchange(m_pressed, nullptr);
    if (!m_panel || !tap)
        return nullptr;
    PageframeGroup* group = GroupAt(m_panel->Left + x, m_panel->Top + y);
    return group == pressed ? group : nullptr;
}
