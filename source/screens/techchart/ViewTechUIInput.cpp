// Scrolling, wheel zoom, the crosshair cursor and pane editing.

#include "screens/techchart/ViewTechUI.h"

#include "chart/BarSlots.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stockchart/StockChartControls.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"

#include <algorithm>

namespace {

// Fewest bars a zoom shows (fewer only when the series is shorter).
constexpr int32_t kMinZoomBars = 10;
constexpr int32_t kPriceText = 9;

// Draws a strip item where the strip's scroll position puts it, when any of
// it shows in the viewport; the control keeps its own place.
void DrawStripItem(const StripItem& item, int32_t position, int32_t viewport)
{
    // An item at 300 with the strip scrolled to 250 is drawn at 50. Items cut by an edge are still
    // drawn, while one that ends exactly at 0 or starts exactly at the viewport's width is not.
    const int32_t offset = item.x - position;
    if (!item.control || offset >= viewport || offset + item.width <= 0)
        return;
    item.control->DrawAt(offset, 0);
}

} // namespace

void ViewTechUI::BindInput()
{
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnMainScroll(); };
    if (m_guideScrollBar)
        m_guideScrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnGuideScroll(); };
    for (VisualComponent* chart : { m_chartPanel, m_volumePanel })
        if (chart)
            chart->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
                OnChartDoubleClick(x, y);
            };
    for (int32_t i = 0; i < kMaxPanes; ++i) {
        // Both buttons of a pane share one handler, which tells them apart by comparing the sender
        // with m_switchButtons.
        for (VCButton* b : { m_switchButtons[i], m_arrowButtons[i] })
            if (b)
                b->ClickHandler = [this](VisualComponent* sender) { OnSwitchButton(sender); };
        if (m_delButtons[i])
            m_delButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnDeletePane(sender); };
    }
    if (m_addButton)
        m_addButton->ClickHandler = [this](VisualComponent*) { OnAddPane(); };
    if (m_switchListBox)
        m_switchListBox->ClickHandler = [this](VisualComponent*) { OnSwitchListPress(); };
    BindStrips();
}

// The window is recomputed only when FollowChartScroll reports true.
void ViewTechUI::OnMainScroll()
{
    if (chartcontrols::FollowChartScroll(m_scrollBar0, m_guideScrollBar, m_holdPosition))
        UpdateWindow();
}

void ViewTechUI::OnGuideScroll()
{
    if (m_scrollBar0 && m_guideScrollBar)
        m_scrollBar0->Position = m_guideScrollBar->Position;
    UpdateWindow();
}

// Zooms with the window's right edge held in place. With 500 bars, 120 visible and position 300,
// tail is 80; 20 steps leave 100 visible and move the position to 320, so the window still ends at
// bar 420. Positive steps zoom in, negative ones zoom out.
void ViewTechUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float steps)
{
    if (m_bars.empty() || !m_scrollBar0)
        return;
    const int32_t n = int32_t(m_bars.size());
    const int32_t tail = n - (m_visibleCount + m_scrollBar0->Position);
    // The floor first, then the series: a short series is shown whole.
    int32_t count = int32_t(float(m_visibleCount) - steps);
    // The order of the two limits matters: with 6 bars the floor raises the count to 10 and the
    // series brings it back to 6. The reverse order would show more bars than exist.
    count = std::min(std::max(count, kMinZoomBars), n);
    m_visibleCount = count;
    m_barWidth = m_chartPanel ? bar_slots::SlotWidth(float(m_chartPanel->Width), count, n, kFirstVisibleCount) : 0;
    m_scrollBar0->Max = std::max(0, n - count);
    // Max is set first because it is the upper bound here. Zooming out near the oldest bars can
    // give a negative start, which becomes 0; the right edge then moves after all.
    m_scrollBar0->Position = std::clamp(n - (tail + count), 0, m_scrollBar0->Max);
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = n - count;
        m_guideScrollBar->Position = m_scrollBar0->Position;
        // The thumb spans the window's share of the series; with the whole
        // series shown the bar takes the thumb's colour, else none of its own.
        if (VCDragBar* thumb = m_guideScrollBar->DragBar) {
            // The product is formed in 64 bits so that a long series cannot overflow it. A window
            // of 120 out of 480 bars on a bar 600 wide gives a thumb of 150.
            thumb->Width = int32_t(int64_t(count) * m_guideScrollBar->Width / n);
            m_guideScrollBar->Color = n - count == 0 ? thumb->Color : VCColor { 0, 0, 0, 0 };
        }
    }
    m_holdPosition = true;
    // The scales are renewed before the pointer is handled, so the mouse handler finds the new
    // window's price range.
    UpdateWindow();
    OnChartMouseMove(x, y);
}

// Toggles the crosshair. Switching it off also ends the held position and sets the legend bar to
// none before the legend is refreshed; switching it on stores the pointer first, because
// PlaceCursor reads it from the members.
void ViewTechUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    if (m_cursorMode) {
        m_cursorMode = false;
        m_holdPosition = false;
        m_legendBar = -1;
        RefreshLegend();
        return;
    }
    m_pointerX = x;
    m_pointerY = y;
    PlaceCursor();
}

// Looks for the slot under m_pointerX. When none is found, as with a pointer to the right of the
// last bar, it returns before changing anything, so an earlier crosshair stays.
void ViewTechUI::PlaceCursor()
{
    if (m_bars.empty() || m_visibleCount <= 0)
        return;
    const int32_t s = WindowStart(), count = WindowCount();
    const float w = m_barWidth, width = m_chartPanel ? float(m_chartPanel->Width) : 0;
    int32_t found = -1;
    for (int32_t i = 0; i < count; ++i) {
        const float centre = (float(i) + 0.5f) * w, left = centre - w / 2, right = centre + w / 2;
        if (right < 0 || left > width)
            continue;
        // Both edges are exclusive. With slots 10 wide, 34 falls in slot 3, but 30 lies on an edge
        // and matches none; slot 4 is then the first to start beyond it, and the branch below
        // steps back to slot 3.
        if (left < float(m_pointerX) && float(m_pointerX) < right) {
            found = i;
            break;
        }
        if (left > float(m_pointerX)) {
            found = s + i <= 0 ? 0 : std::max(0, i - 1);
            break;
        }
    }
    if (found < 0)
        return;
    const ChartBar& bar = m_bars[size_t(s + found)];
    // `found` counts from the window's left edge, while m_legendBar is an index into the whole
    // series, so only the latter has the window start added.
    m_cursorOffset = found;
    m_legendBar = s + found;
    m_crossX = int32_t((float(found) + 0.5f) * w);
    const float range = m_priceTop - m_priceBottom;
    // Measured from the top of the panel: with a range of 110 to 100, a height of 200 and a close
    // of 107, the line is at 60. A flat range gives 0 instead of a division by zero.
    m_crossY = range != 0 && m_chartPanel ? int32_t((m_priceTop - bar.close) * float(m_chartPanel->Height) / range) : 0;
    m_cursorMode = true;
    m_holdPosition = true;
    if (auto* x = dynamic_cast<VCLabel*>(m_xLabel))
        x->Caption = bar.shortLabel;
    if (auto* y = dynamic_cast<VCLabel*>(m_yLabel))
        y->Caption = GetText(kPriceText, double(bar.close));
}

void ViewTechUI::CloseSwitchList()
{
    for (int32_t i = 0; i < kMaxPanes; ++i)
        for (VCButton* b : { m_switchButtons[i], m_arrowButtons[i] })
            if (b)
                b->Down = false;
    ShowControl(m_switchListBox, false);
}

// At most one pane's buttons stay pressed: the loop releases those of all other panes, and the
// sender's own Down state then decides whether the list opens or closes.
void ViewTechUI::OnSwitchButton(VisualComponent* sender)
{
    int32_t pane = -1;
    for (int32_t i = 0; i < kMaxPanes; ++i) {
        if (m_switchButtons[i] && m_switchButtons[i] == sender) {
            pane = i;
            continue;
        }
        for (VCButton* b : { m_switchButtons[i], m_arrowButtons[i] })
            if (b)
                b->Down = false;
    }
    if (pane < 0) {
        // An arrow: nothing stays pressed.
        CloseSwitchList();
        return;
    }
    VCButton* button = m_switchButtons[pane];
    if (m_arrowButtons[pane])
        m_arrowButtons[pane]->Down = button->Down;
    m_editingPane = pane;
    if (!m_switchListBox)
        return;
    if (button->Down) {
        // The list opens below the button unless it would pass the panel's bottom. A button at
        // 300, 20 high, with a list of 200 would reach 520; in a panel ending at 500 the list goes
        // to 100, above the button.
        int32_t top = button->Top + button->Height;
        if (m_bgPanel && top + m_switchListBox->Height > m_bgPanel->Top + m_bgPanel->Height)
            top = button->Top - m_switchListBox->Height;
        m_switchListBox->Top = top;
        ShowControl(m_switchListBox, true);
    } else {
        ShowControl(m_switchListBox, false);
    }
}

void ViewTechUI::OnSwitchListPress()
{
    if (!m_switchListBox)
        return;
    const int32_t row = m_switchListBox->RowIndex;
    // The row indexes both the kinds and the captions, so it has to be inside both lists.
    if (row < 0 || size_t(row) >= m_switchKinds.size() || size_t(row) >= m_switchListBox->Items.size())
        return;
    // The list may outlive the pane it was opened for: ignore such a choice.
    if (m_editingPane < 0 || size_t(m_editingPane) >= m_paneKinds.size()) {
        CloseSwitchList();
        return;
    }
    // The kind is replaced in place. The number of panes is unchanged, so neither the buttons nor
    // the layout need another pass, only this caption.
    m_paneKinds[size_t(m_editingPane)] = m_switchKinds[size_t(row)];
    if (m_switchButtons[m_editingPane])
        m_switchButtons[m_editingPane]->Caption = m_switchListBox->Items[size_t(row)];
    CloseSwitchList();
    SaveChartSettings();
}

// Brings the buttons in line with m_paneKinds and must follow each change of its length. The
// delete buttons vanish with a single pane left, and the add button once kMaxPanes is reached.
void ViewTechUI::ShowPaneButtons()
{
    for (int32_t i = 0; i < kMaxPanes; ++i) {
        const bool shown = size_t(i) < m_paneKinds.size();
        ShowControl(m_switchButtons[i], shown);
        ShowControl(m_arrowButtons[i], shown);
        ShowControl(m_delButtons[i], shown && m_paneKinds.size() > 1);
        if (shown && m_switchButtons[i])
            m_switchButtons[i]->Caption = PaneKindName(m_paneKinds[size_t(i)]);
    }
    ShowControl(m_addButton, m_paneKinds.size() < size_t(kMaxPanes));
}

void ViewTechUI::OnAddPane()
{
    if (m_paneKinds.size() >= size_t(kMaxPanes))
        return;
    const std::vector<int32_t>& kinds = PaneKindsOf(m_periodIndex);
    if (kinds.empty())
        return;
    // Takes the first offered kind not yet shown: with 1, 2 and 3 offered and panes 2 and 1 open,
    // 3 is added. If all are open, the first kind is added a second time.
    int32_t chosen = kinds.front();
    for (int32_t kind : kinds)
        if (std::find(m_paneKinds.begin(), m_paneKinds.end(), kind) == m_paneKinds.end()) {
            chosen = kind;
            break;
        }
    m_paneKinds.push_back(chosen);
    ShowPaneButtons();
    SaveChartSettings();
    FitToFrame();
}

void ViewTechUI::OnDeletePane(VisualComponent* sender)
{
    // The last pane can't be deleted, even if a click arrives.
    if (m_paneKinds.size() < 2)
        return;
    for (int32_t i = 0; i < kMaxPanes && size_t(i) < m_paneKinds.size(); ++i)
        if (m_delButtons[i] && m_delButtons[i] == sender) {
            // Later panes move up one place while the buttons keep theirs, so ShowPaneButtons has
            // to rewrite the captions. The loop must stop here, as its index no longer fits the
            // shortened list.
            m_paneKinds.erase(m_paneKinds.begin() + i);
            break;
        }
    // The switch list may name a pane that is gone now.
    CloseSwitchList();
    ShowPaneButtons();
    SaveChartSettings();
    FitToFrame();
}

void ViewTechUI::BindStrips()
{
    for (VCCheckBox* box : m_overlayBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) {
                SaveChartSettings();
                UpdateWindow();
                RefreshLegend();
            };
    if (m_checkPanel) {
        m_checkPanel->PaintHandler = [this](VisualComponent* c) { PaintCheckStrip(c); };
        m_checkPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnCheckPress(x, y); };
        m_checkPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            // Move events also arrive without a pressed button; only those with one count as a
            // drag.
            if (c->Pressed)
                OnCheckDrag(x, y);
        };
        m_checkPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnCheckRelease(x, y); };
    }
    if (m_bottomPanel) {
        m_bottomPanel->PaintHandler = [this](VisualComponent* c) { PaintBottomStrip(c); };
        m_bottomPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnBottomPress(x, y); };
        m_bottomPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            if (c->Pressed)
                OnBottomDrag(x, y);
        };
        m_bottomPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnBottomRelease(x, y); };
    }
}

void ViewTechUI::PaintCheckStrip(VisualComponent* panel)
{
    const int32_t position = m_scrollBar2 ? m_scrollBar2->Position : 0;
    for (const StripItem& item : m_checkStrip)
        DrawStripItem(item, position, panel->Width);
}

void ViewTechUI::PaintBottomStrip(VisualComponent* panel)
{
    const int32_t position = m_scrollBar3 ? m_scrollBar3->Position : 0;
    for (const auto& item : m_bottomStrip)
        if (item)
            DrawStripItem(*item, position, panel->Width);
}

void ViewTechUI::OnCheckPress(int32_t x, int32_t y)
{
    GetScrollCtrl()->OnPress(x, y);
}

void ViewTechUI::OnCheckDrag(int32_t x, int32_t y)
{
    GetScrollCtrl()->OnDrag(x, y);
}

void ViewTechUI::OnCheckRelease(int32_t x, int32_t y)
{
    // A drag scrolls the strip; only a tap toggles a box.
    if (!strips::ReleaseIsTap(GetScrollCtrl(), x, y))
        return;
    const StripItem* item = strips::HitAt(m_checkStrip, m_scrollBar2 ? m_scrollBar2->Position : 0, x);
    if (!item)
        return;
    // The box is toggled here directly, so the same three steps as in its click handler follow:
    // save the choice, rescale the window with the overlays now ticked, and refresh the legend.
    if (auto* box = dynamic_cast<VCCheckBox*>(item->control))
        box->Checked = !box->Checked;
    SaveChartSettings();
    UpdateWindow();
    RefreshLegend();
}

void ViewTechUI::OnBottomPress(int32_t x, int32_t y)
{
    GetStripScroller()->OnPress(x, y);
}

void ViewTechUI::OnBottomDrag(int32_t x, int32_t y)
{
    GetStripScroller()->OnDrag(x, y);
}

// Picks the item under a tap by its place after scrolling. An item at 100, 60 wide, in a strip
// scrolled by 40 is hit from 61 to 119; its two edges belong to no item.
void ViewTechUI::OnBottomRelease(int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(GetStripScroller(), x, y))
        return;
    const int32_t position = m_scrollBar3 ? m_scrollBar3->Position : 0;
    for (const auto& item : m_bottomStrip) {
        const int32_t offset = item->x - position;
        if (offset < x && x < offset + item->width) {
            SelectTypeButton(item->control);
            return;
        }
    }
}
