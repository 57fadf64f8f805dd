// The candle chart pages' shared part: controls, layout, window, crosshair
// and the drawing of grid, candles and marks.
#include "screens/common/CandlePageUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartPointerHooks.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"

#include <algorithm>

namespace candle_page {

constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
// Formats the extremes' prices.
constexpr int32_t kPriceText = 9;
// The scroll bar pages a tenth of the chart's width.
constexpr int32_t kPagesPerChart = 10;

} // namespace candle_page


// The handlers hooked here capture this page and run its virtual methods, so they need the page to
// outlive the controls' use of them. A control missing from the layout leaves its pointer null and
// gets no handler.
void CandlePageUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    Bind(m_bgPanel, "BgPanel", false);
    Bind(m_chartPanel, "ChartPanel", false);
    Bind(m_bigBasePanel, "BigBasePanel", false);
    Bind(m_bigPanel, "BigPanel", false);
    Bind(m_scrollBar, "ScrollBar", false);
    Bind(m_descriptionViewer, "DescriptionViewer", false);
    Bind(m_detailBasePanel, "DetailBasePanel", false);
    Bind(m_detailListBox, "DetailListBox", false);
    // The painters draw these in place: as controls they stay hidden.
    Bind(m_xPanel, "XPanel", true);
    Bind(m_xLabel, "XLabel", true);
    Bind(m_yPanel, "YPanel", true);
    Bind(m_yLabel, "YLabel", true);
    Bind(m_numLabel, "NumLabel", true);
    Bind(m_dateLabel, "DateLabel", true);
    Bind(m_markLabel, "MarkLabel", true);
    Bind(m_trianglePanel, "TrianglePanel", true);
    Bind(m_emptyLabel, "EmptyLabel", true);
    Bind(m_largeNameLabel, "LargeNameLabel", true);
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;

    // Both panels are hooked alike, so moves and double-clicks on either reach the same crosshair
    // methods, each in its own panel's coordinates.
    for (VisualComponent* panel : { m_chartPanel, m_bigPanel }) {
        if (!panel)
            continue;
        HookChartPointer(panel, this);
        AddWheelRegion(panel, m_scrollBar);
    }
    if (m_chartPanel)
        m_chartPanel->PaintHandler = [this](VisualComponent* panel) { PaintChart(panel); };
    // Scrolling needs no more than a Rescale, since FirstVisible reads the scroll position afresh.
    if (m_scrollBar)
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { Rescale(); };
    if (m_detailListBox) {
        m_detailListBox->DrawItemHandler = [this](VisualComponent* list, const VCHandlerArgs& args) {
            PaintDetailCell(list, args);
        };
        if (m_detailListBox->VScrollBar)
            AddScrollRegion(m_detailListBox, m_detailListBox->VScrollBar);
    }
}

// Hiding comes before the cast in Bind, so a control of the wrong kind is hidden too, though its
// pointer ends up null.
VisualComponent* CandlePageUI::BindPart(const char* name, bool hide)
{
    VisualComponent* c = BindControl(*this, name);
    if (hide)
        ShowControl(c, false);
    return c;
}

void CandlePageUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // StartOver runs on each showing, not on hiding. The page size set after it is in whole units:
    // a chart 605 wide pages by 60.
    StartOver();
    if (m_scrollBar && m_chartPanel)
        m_scrollBar->PageSize = m_chartPanel->Width / candle_page::kPagesPerChart;
}

void CandlePageUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The order matters: LayOut works down to the background panel's bottom edge as FitPageToArea
    // leaves it, the slot width follows the chart's width after LayOut, and Rescale comes once
    // both are settled.
    FitPageToArea(*this, m_bgPanel, width, height);
    LayOut(m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height);
    // Without a chart panel or with an empty window the old slot width stays, where FitSlots would
    // set it to 0.
    if (m_chartPanel && visibleCount > 0)
        slotWidth = float(m_chartPanel->Width) / float(visibleCount);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    Rescale();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// The first bar is not stored but worked out from the scroll position on each call; without a
// scroll bar the position counts as 0.
int32_t CandlePageUI::FirstVisible() const
{
    return daily_candles::FirstVisible(BarTotal(), visibleCount, m_scrollBar ? m_scrollBar->Position : 0);
}

int32_t CandlePageUI::VisibleBars() const
{
    return daily_candles::VisibleCount(BarTotal(), visibleCount, FirstVisible());
}

// A chart 600 wide with 60 bars gives slots of 10. The 0 for an empty window avoids a division by
// zero.
void CandlePageUI::FitSlots()
{
    slotWidth = m_chartPanel && visibleCount > 0 ? float(m_chartPanel->Width) / float(visibleCount) : 0;
}

// Slot width and scroll bar keep their old values here; they change when ShowNewestBars or
// SetWindow sets a window.
void CandlePageUI::ResetWindow(bool withStock)
{
    visibleCount = kDefaultVisible;
    crosshairOn = false;
    crossX = crossY = -1;
    if (m_emptyLabel)
        m_emptyLabel->Caption = GetText(withStock ? candle_page::kLoadingText : candle_page::kNoDataText);
}

// With 100 bars and a window of 60, the scroll bar goes up to 40 and stands there. With 25 bars
// the window shrinks to 25 at position 0, and later calls keep that smaller count until a zoom or
// ResetWindow changes it. No bars give a window and slot width of 0.
void CandlePageUI::ShowNewestBars(int32_t count)
{
    const int32_t visible = std::min(count, visibleCount);
    const int32_t last = std::max(count - visible, 0);
    SetWindow(visible, last, last);
    crossX = crossY = -1;
    crosshairOn = false;
}

void CandlePageUI::SetWindow(int32_t visible, int32_t lastPosition, int32_t position)
{
    // Count and slot width are set before the scroll bar moves, so a Rescale run from its
    // ChangeHandler finds them up to date. Max goes before Position so that the new position lies
    // within the range when it is assigned.
    visibleCount = visible;
    FitSlots();
    if (m_scrollBar) {
        m_scrollBar->Max = lastPosition;
        m_scrollBar->Position = position;
    }
}

void CandlePageUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float steps)
{
    // ZoomedWindow requires that the page holds bars, so an empty page must stop here.
    if (BarTotal() == 0)
        return;
    const daily_candles::Window window = ZoomedWindow(steps);
    SetWindow(window.visible, window.max, window.position);
    // The price scale is renewed before the crosshair moves, because the zoom may have put another
    // bar under the same pointer position.
    Rescale();
    if (crosshairOn)
        MoveCrosshair(x, y);
}

void CandlePageUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (crosshairOn)
        MoveCrosshair(x, y);
}

void CandlePageUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    if (!crosshairOn) {
        // MoveCrosshair leaves crosshairOn untouched, so turning it on falls to the page's
        // PlaceAtPointer.
        MoveCrosshair(x, y);
        return;
    }
    // crossX and crossY keep their last values; DrawMarks tests crosshairOn first, so the old
    // position is not drawn.
    crosshairOn = false;
    ShowNewestTexts();
}

void CandlePageUI::MoveCrosshair(int32_t x, int32_t y)
{
    // PlaceAtPointer takes no arguments and reads the pointer from these fields, so they must be
    // set before the call.
    pointerX = x;
    pointerY = y;
    PlaceAtPointer();
}

void CandlePageUI::StampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    daily_candles::Stamp(label, left, top, text);
}

void CandlePageUI::DrawEmpty(int32_t left, int32_t top, int32_t width, int32_t height)
{
    DrawOverRect(m_emptyLabel, left, top, width, height);
}

void CandlePageUI::DrawCrossDate(VisualComponent* under, int32_t panelLeft, int32_t panelWidth)
{
    daily_candles::DrawCrossDate(Cross(), under, panelLeft, panelWidth);
}

void CandlePageUI::DrawPriceGrid(VisualComponent* panel, const std::vector<CandlePriceTick>& ticks)
{
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    GLPointList grid;
    for (const CandlePriceTick& tick : ticks) {
        // Each tick adds two points, the left and right ends of its line, so the points must stay
        // in pairs.
        grid.push_back({ px, py + float(tick.offset) });
        grid.push_back({ px + pw, py + float(tick.offset) });
    }
    GLSetColor(pane::DividerGrey);
    GLDrawLines(grid, 1);
    if (m_numLabel) {
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };
        // Half the label's height centres the text on its line: with the panel at 100, a label 16
        // high and a tick at 40, the line lies at 140 and the label starts at 132.
        const int32_t top = panel->Top - m_numLabel->Height / 2;
        for (const CandlePriceTick& tick : ticks)
            StampLabel(m_numLabel, m_numLabel->Left, top + tick.offset, tick.text);
    }
}

daily_candles::Chart CandlePageUI::DrawCandleBars(VisualComponent* panel) const
{
    daily_candles::Chart chart;
    chart.panel = panel;
    chart.first = FirstVisible();
    chart.count = VisibleBars();
    chart.days = BarTotal();
    chart.slotWidth = slotWidth;
    chart.centre = [this](int32_t slot) { return SlotCentre(slot); };
    chart.inChart = [this](int32_t slot) { return SlotUsed(slot); };
    const float height = float(panel->Height);
    // The height is captured by value because the returned chart, with its functions, is used
    // after this call ends. The functions also hold this page, so the chart must not outlive it.
    chart.y = [this, height](float price) { return PriceY(price, height); };
    chart.day = [this](int32_t index) { return CandleDay(index); };
    chart.thinBodiesOnePixel = thinBodiesOnePixel;
    daily_candles::DrawCandles(chart, dynamic_cast<const VCBitPanel*>(m_trianglePanel), m_dateLabel);
    return chart;
}

// Takes the chart that DrawCandleBars returned, so marks and candles share one window and scale.
// The crosshair comes last, over the candles and labels, and a coordinate of -1 means it has no
// place yet.
void CandlePageUI::DrawMarks(const daily_candles::Chart& chart, int32_t highest, int32_t lowest)
{
    daily_candles::DrawExtremes(chart, m_markLabel, highest, lowest,
                                [](float price) { return GetText(candle_page::kPriceText, double(price)); });
    if (crosshairOn && crossX >= 0 && crossY >= 0)
        daily_candles::DrawCrosshair(chart, Cross());
}

daily_candles::Crosshair CandlePageUI::Cross() const
{
    // The values must follow the field order of Crosshair: the x and y parts have the same types,
    // so swapping them would still compile.
    return { crossX, crossY, m_xPanel, m_xLabel, m_yPanel, m_yLabel };
}
