// The K-line analysis screen: controls, layout, showing, the period and
// sub-chart choice, and the registration in the page frames' registry.
#include "screens/kline/AnalyseKUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2Numbered.h"
#include "screens/common/ChartControlTable.h"
#include "screens/common/ChartPaintHooks.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stockchart/StockChartControls.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace {

// Builds the K-line screen from its layout and keeps the controls in step with the window size,
// the current stock and the full-chart switch. OnCreate binds the controls by name, hides those
// the strips draw themselves, connects the handlers and points m_panes at the screen's bars and
// labels. OnShow goes through ResetView, which restarts the current period with SelectPeriod.
// OnResize scales the layout, stacks the rows from the bottom upwards, divides the remaining
// height between chart and sub-chart, and only then recomputes the ranges and applies the full
// mode. RegisterKLineScreens makes both screens available by name.
constexpr int32_t kTextLoading = 87;
constexpr int32_t kTextNoStock = 88;
constexpr int32_t kFirstBarWidth = 10;
constexpr int32_t kTapTravel = 10; // pixels; more is a drag

// The buttons that switch the page to another view of the chart: the K-line
// tab's chart alone over the analysis area ("ChartOnlyButton"), the same over
// the whole page ("FullPageButton"), and back to the tab with the five prices
// and trades ("SideButton").
struct KLineView {
    const char* button;
    const char* screen;
    bool wholePage;
};
constexpr KLineView kViews[] = {
    { "ChartOnlyButton", "AnalyseKUI", false },
    { "FullPageButton", "AnalyseFullKUI", true },
    { "SideButton", "AnalyseKlineUI", false },
};

// The order must follow the Overlay enum: OnCreate stores the box of name i at m_overlayBoxes[i],
// and OverlayOn looks it up by enum value. A name out of place would make one box switch another
// overlay.
const char* const kOverlayNames[AnalyseKUI::kOverlayBoxes] = {
    "LongCheckBox",      "ShortCheckBox",   "EmaCheckBox",    "LongEmaCheckBox",   "ShortEmaCheckBox",
    "Boll2CheckBox",     "Boll1CheckBox",   "KeltnerCheckBox", "SarCheckBox",      "MainforceCheckBox",
    "ForeignCheckBox",   "CreditCheckBox",  "FinancingCheckBox", "CloseCheckBox",  "CalendarCheckBox",
    "VolumeCheckBox",
};

// These three read a missing control as 0, so a layout without it simply adds nothing to the sums
// in OnResize.
int32_t KLineBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
int32_t KLineHeight(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t TopOrZero(const VisualComponent* c) { return c ? c->Top : 0; }

// Centres `c` vertically in `panel`, by `byHeight` (the control's own
// height when null).
void CentreIn(VisualComponent* c, const VisualComponent* panel, const VisualComponent* by = nullptr)
{
    if (!c || !panel)
        return;
    // A panel at 100 with height 40 puts a control 20 high at 110. Passing the same `by` for
    // several controls gives them one common top even when their own heights differ.
    c->Top = panel->Top + (panel->Height - KLineHeight(by ? by : c)) / 2;
}

} // namespace

// Only the request chain is set up here; the screen's controls are bound later, in OnCreate.
AnalyseKUI::AnalyseKUI(ViewPageframeUI* pageFrame) : CustomUI("AnalyseKUI"), m_pageFrame(pageFrame)
{
    m_chain.SetSteps(ChainTable());
    m_chain.RetryFailures();
}

// Defined here and not in the header because m_scrollCtrl is a unique_ptr to a type the header
// only declares, and deleting it needs the full type.
AnalyseKUI::~AnalyseKUI() = default;

GameCenter* AnalyseKUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

// A missing scroll bar or a negative position counts as the first bar, so the result can be used
// as a start index without a sign check.
int32_t AnalyseKUI::FirstVisible() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

VisualComponent* AnalyseKUI::Control(const std::string& name) { return FindControl(*this, name); }

bool AnalyseKUI::OverlayOn(Overlay overlay) const
{
    return chartcontrols::TickedInStrip(m_overlayBoxes[overlay], checkStripItems);
}

void AnalyseKUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // A control of another type ends up null just like a missing one, because of the dynamic_cast.
    // That is why the code below tests the pointers before it uses them.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto viewer = [this](const std::string& name) { return dynamic_cast<VCHTMLViewer*>(BindControl(*this, name)); };
    auto any = [this](const std::string& name) { return BindControl(*this, name); };

    BindChartPage(*this);
    for (int32_t i = 0; i < 2; ++i) {
        m_subDescriptionViewers[i] = viewer(chart_names::Numbered("SubDescriptionViewer%d", i));
        m_namedPanels[i] = any(chart_names::Numbered("NamedPanel%d", i));
        m_namedButtons[i] = button(chart_names::Numbered("NamedButton%d", i));
    }
    BindNamedControls<VisualComponent>(*this, {
        { &m_mousePanel, "MousePanel" }, { &m_dotPanel, "DotPanel" }, { &m_seperatePanel, "SeperatePanel" },
        { &m_noDataLabel, "NoDataLabel" },
    });
    BindNamedControls<VCButton>(*this, { { &m_techButton, "TechButton" } });
    m_titleLabel = dynamic_cast<VCLabel*>(any("TitleLabel"));
    m_startEdit = any("StartEdit");
    m_endEdit = any("EndEdit");
    m_editLabel = any("EditLabel");
    for (int32_t i = 0; i < kFuncButtons; ++i)
        m_funcButtons[i] = button(chart_names::Numbered("FuncButton%d", i));
    for (int32_t i = 0; i < kOverlayBoxes; ++i)
        m_overlayBoxes[i] = dynamic_cast<VCCheckBox*>(BindControl(*this, kOverlayNames[i]));
    for (int32_t i = 0; i < 2; ++i) {
        m_leftButtons[i] = button(chart_names::Numbered("LeftButton%d", i));
        m_rightButtons[i] = button(chart_names::Numbered("RightButton%d", i));
    }
    BindNamedControls<VCButton>(*this, { { &m_fullButton, "FullButton" } });
    BindNamedControls<VisualComponent>(*this, {
        { &m_fullPanel, "FullPanel" }, { &m_fullChartPanel, "FullChartPanel" },
        { &m_fullVolumePanel, "FullVolumePanel" },
    });

    // Templates and strips the painters draw themselves start hidden.
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_dotPanel, m_noDataLabel, m_subDescriptionViewers[0], m_subDescriptionViewers[1], m_fullPanel,
             m_fullChartPanel, m_fullVolumePanel, m_namedPanels[0], m_namedPanels[1], m_namedButtons[0],
             m_namedButtons[1] })
        ShowControl(c, false);
    // The strips draw their buttons and boxes themselves.
    for (VCButton* b : m_funcButtons)
        ShowControl(b, false);
    for (VCCheckBox* box : m_overlayBoxes)
        ShowControl(box, false);
    for (VCButton* b : m_leftButtons)
        ShowControl(b, false);
    for (VCButton* b : m_rightButtons)
        ShowControl(b, false);

    // Period and function buttons each share one handler and pass themselves as sender, which is
    // how SelectPeriod and SelectSubChart learn which one was pressed.
    for (VCButton* period : m_periodButtons)
        if (period)
            period->ClickHandler = [this](VisualComponent* sender) { SelectPeriod(sender); };
    for (VCButton* func : m_funcButtons)
        if (func)
            func->ClickHandler = [this](VisualComponent* sender) { SelectSubChart(sender); };
    for (VCCheckBox* box : m_overlayBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) { OnOverlayCheckBox(); };
    if (m_restoreButton)
        m_restoreButton->ClickHandler = [this](VisualComponent*) { ReloadBars(); };
    if (m_techButton)
        m_techButton->ClickHandler = [this](VisualComponent*) { OpenTechWindow(); };
    // The handler keeps a reference to the table entry. This holds because kViews has static
    // storage and outlives every button; a local table would leave the reference dangling. The
    // page frame is tested once here, not at each click.
    for (const KLineView& view : kViews)
        if (VCButton* b = button(view.button); b && m_pageFrame)
            b->ClickHandler = [this, &view](VisualComponent*) {
                m_pageFrame->OpenAnalysisScreen(view.screen, view.wholePage);
            };
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { ApplyFullMode(); };
    for (int32_t i = 0; i < 2; ++i) {
        if (m_leftButtons[i])
            m_leftButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnStripLeft(sender); };
        if (m_rightButtons[i])
            m_rightButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnStripRight(sender); };
    }
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnRangeScrolled(); };
    if (m_guideScrollBar) {
        m_guideScrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnGuideScrolled(); };
        m_guideScrollBar->PaintHandler = [this](VisualComponent* c) { PaintGuideChart(c); };
    }
    for (VisualComponent* edit : { m_startEdit, m_endEdit })
        if (edit)
            edit->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
    HookChartClickAndDrag(m_mousePanel, this, kTapTravel);
    // PaintChart serves both the normal and the full chart panel, so it has to work from the panel
    // it is given.
    HookChartPainters(this, { { m_chartPanel, &AnalyseKUI::PaintChart },
                              { m_fullChartPanel, &AnalyseKUI::PaintChart },
                              { m_volumePanel, &AnalyseKUI::PaintSubChart },
                              { m_fullVolumePanel, &AnalyseKUI::PaintFullVolume } });
    // The buttons and boxes of both strips were hidden above, so their panels take the pointer and
    // the painting on their behalf.
    chartcontrols::HandleStrip(m_bottomPanel, { [this](int32_t x, int32_t y) { OnFuncStripPress(x, y); },
                                                [this](int32_t x, int32_t y) { OnFuncStripDrag(x, y); },
                                                [this](int32_t x, int32_t y) { OnFuncStripRelease(x, y); },
                                                [this](VisualComponent* c) { PaintFuncStrip(c); }, true });
    chartcontrols::HandleStrip(m_checkPanel, { [this](int32_t x, int32_t y) { OnCheckStripPress(x, y); },
                                               [this](int32_t x, int32_t y) { OnCheckStripDrag(x, y); },
                                               [this](int32_t x, int32_t y) { OnCheckStripRelease(x, y); },
                                               [this](VisualComponent* c) { PaintCheckStrip(c); }, true });

    palette = ChartColours<std::array<float, 4>>();
    // The wheel over the chart or the guide chart moves the bar range, the same as scrolling
    // m_scrollBar0 itself.
    for (VisualComponent* region : { m_mousePanel, static_cast<VisualComponent*>(m_guideScrollBar) })
        if (region && m_scrollBar0)
            AddWheelRegion(region, m_scrollBar0);

    // The painters get plain pointers, valid only as long as this screen and its controls live.
    // This has to follow the binding above, or they would receive nulls.
    m_panes.valueLabel = dynamic_cast<VCLabel*>(m_numLabel);
    m_panes.dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    m_panes.title = m_subDescriptionViewers[1];
    m_panes.chartPanel = m_chartPanel;
    m_panes.priceLabel = dynamic_cast<VCLabel*>(m_yLabel);
    m_panes.crosshairDateLabel = dynamic_cast<VCLabel*>(m_xLabel);
    // The address of the vector itself is handed over, not of its elements, so the painters still
    // find the bars after a load refills or reallocates it.
    m_panes.bars = &bars;
}

UI_ScrollCtrl* AnalyseKUI::GetScrollCtrl()
{
    // Made on the first request and then reused, so every caller shares the one scroller that
    // m_scrollCtrl owns.
    if (!m_scrollCtrl)
        m_scrollCtrl = chartcontrols::MakeStripScroller(*this);
    return m_scrollCtrl.get();
}

// Clears what belongs to the previous view first and restarts the loading afterwards, so that
// nothing SelectPeriod sets is wiped again.
void AnalyseKUI::ResetView()
{
    for (VCHTMLViewer* v : m_subDescriptionViewers)
        if (v) {
            v->Document.clear();
            v->UpdateDocument(false, 0);
        }
    reloadPending = false;
    ticksPending = true;
    crosshairOn = false;
    // A pointer into `bars` would dangle once a load refills the vector, so it is dropped before
    // the loading starts.
    pendingLegendBar = nullptr;
    crosshairIndex = -1;
    // Passing the button of the current period acts like a press on it: the period is kept and its
    // loading starts again.
    SelectPeriod(PeriodButton(periodKind));
    // A missing page frame and an empty code both count as no stock. The caption is set whether or
    // not the label is showing at this moment.
    const bool noStock = !m_pageFrame || m_pageFrame->CurrentCode().empty();
    if (auto* label = dynamic_cast<VCLabel*>(m_noDataLabel))
        label->Caption = GetText(noStock ? kTextNoStock : kTextLoading);
}

void AnalyseKUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // The opening page is the number of bars that fit at the first bar width: a panel 605 pixels
    // wide gives 60, the remainder being dropped.
    if (m_scrollBar0 && m_chartPanel)
        m_scrollBar0->PageSize = m_chartPanel->Width / kFirstBarWidth;
    ResetView();
    ShowTitle();
}

void AnalyseKUI::ShowTitle()
{
    if (!m_titleLabel || !m_pageFrame)
        return;
    const MyStockInfo* stock = m_pageFrame->CurrentStock();
    // Without a current stock the title becomes empty, which also removes the name of the stock
    // shown before.
    const std::string title = stock ? stock->name + " " + stock->code : std::string();
    // The label is redrawn only when the text really changes.
    if (m_titleLabel->Caption != title) {
        m_titleLabel->Caption = title;
        m_titleLabel->Invalidate();
    }
}

void AnalyseKUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The design size is read from a pair of integers at the start of the background panel's Hint;
    // without that panel it stays 0 by 0.
    int32_t design[2] = { 0, 0 };
    if (m_bgPanel)
        ParseIntPairPrefix(m_bgPanel->Hint, design);
    ScaleLayout(width, height, design[0], design[1]);
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    if (x != 0 || y != 0) {
        // The scaled controls lie at the origin already: forget the old
        // one rather than move them by it.
        Controls().ResetOrigin();
        SetPosition(0, 0);
    }
    // The background comes first because the rows below are placed from its bottom edge.
    if (m_bgPanel) {
        m_bgPanel->Width = width;
        m_bgPanel->Height = height;
    }
    // Bottom rows.
    if (m_filterPanel) {
        // Rows are stacked upwards: with a background of 600 from top 0, a filter row 30 high goes
        // to 570 and a function strip 40 high to 530. Each step reads the Top set just before it,
        // so the order matters.
        m_filterPanel->Top = KLineBottom(m_bgPanel) - m_filterPanel->Height;
        // All four are centred by the height of m_startEdit, which lines up their tops.
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_scrollBar0), m_editLabel, m_endEdit, m_startEdit })
            CentreIn(c, m_filterPanel, m_startEdit);
    }
    if (m_bottomPanel && m_filterPanel)
        m_bottomPanel->Top = m_filterPanel->Top - m_bottomPanel->Height;
    CentreIn(m_leftButtons[1], m_bottomPanel);
    CentreIn(m_rightButtons[1], m_bottomPanel);
    if (m_fullPanel && m_filterPanel)
        m_fullPanel->Height = m_filterPanel->Top - m_fullPanel->Top;

    // The function strip. The strips' gap comes from the layout as scaled,
    // before the strips move their boxes.
    if (m_overlayBoxes[OverlayShort] && m_bgPanel)
        m_stripGap = (m_overlayBoxes[OverlayShort]->Left - m_bgPanel->Left) / 2;
    // A first check box 12 pixels from the left edge gives a gap of 6. Without that box the gap of
    // the previous layout stays in use.
    const int32_t gap = m_stripGap;
    // The hidden buttons all lie on the left edge of the first one; where each appears in the
    // strip comes from its StripItem, not from Left.
    for (VCButton* b : m_funcButtons) {
        if (!b)
            continue;
        if (m_funcButtons[0])
            b->Left = m_funcButtons[0]->Left;
        CentreIn(b, m_bottomPanel);
        ShowControl(b, false);
    }
    // Item positions are offsets from the start of the strip, not from the panel. Widths 50 and 60
    // with a gap of 6 give x 0 and 56 and a sum of 122, so a panel 100 wide can scroll by 22.
    // Every item here must have a control, as it is read without a test.
    int32_t sum = 0;
    for (StripItem& item : funcStripItems) {
        item.x = sum;
        item.width = item.control->Width;
        sum += item.width + gap;
    }
    if (m_scrollBar2) {
        m_scrollBar2->Max = std::max(0, sum - (m_bottomPanel ? m_bottomPanel->Width : 0));
        m_scrollBar2->Min = 0;
        m_scrollBar2->Position = 0;
        GetScrollCtrl()->SetTarget(m_scrollBar2);
    }

    // Chart, separator, check strip, sub-chart: 2/3 and 1/3 of what is left.
    if (m_mousePanel && m_funcButtons[0])
        m_mousePanel->Height = m_funcButtons[0]->Top - m_mousePanel->Top;
    // With a mouse panel of 500, separators of 4 and 20, 30 and 18 for the date row, check strip
    // and full button, 420 are left: 280 for the chart and 140 for the sub-chart. A window too
    // small makes this negative, and the heights below are then held at 0. The function strip must
    // be placed before this, since its first button ends the mouse panel.
    const int32_t available = KLineHeight(m_mousePanel) - 3 * KLineHeight(m_seperatePanel) -
                              (KLineHeight(m_xPanel) + KLineHeight(m_checkPanel) + KLineHeight(m_fullButton));
    if (m_chartPanel)
        m_chartPanel->Height = std::max(0, 2 * available / 3);
    for (VisualComponent* c : { m_volumePanel, static_cast<VisualComponent*>(m_guideScrollBar) })
        if (c)
            c->Height = std::max(0, available / 3);
    // The separator leaves its own height free above it. The check strip and the full button then
    // follow in turn, each reading the bottom of the one before.
    if (m_seperatePanel)
        m_seperatePanel->Top = KLineBottom(m_chartPanel) + m_seperatePanel->Height;
    if (m_checkPanel)
        m_checkPanel->Top = KLineBottom(m_seperatePanel);
    CentreIn(m_leftButtons[0], m_checkPanel);
    CentreIn(m_rightButtons[0], m_checkPanel);
    if (m_fullButton)
        m_fullButton->Top = KLineBottom(m_checkPanel);
    if (m_fullChartPanel) {
        m_fullChartPanel->Height = std::max(
            0, TopOrZero(m_bottomPanel) - (KLineHeight(m_fullButton) + m_fullChartPanel->Top + KLineHeight(m_dateLabel)));
        if (m_fullVolumePanel) {
            // The full-mode volume lies over the bottom third of the full chart instead of below
            // it: a chart of 300 gets a volume panel of 100 starting 200 down.
            m_fullVolumePanel->Height = m_fullChartPanel->Height / 3;
            m_fullVolumePanel->Top = KLineBottom(m_fullChartPanel) - m_fullVolumePanel->Height;
        }
    }

    // The check-box strip.
    sum = 0;
    for (StripItem& item : checkStripItems) {
        auto* box = dynamic_cast<VCCheckBox*>(item.control);
        if (!box)
            continue;
        CentreIn(box, m_checkPanel, m_overlayBoxes[OverlayShort]);
        box->Update();
        item.x = sum;
        // Each check-box item includes a gap on both sides, so neighbouring items touch. In the
        // function strip the gap lies between the items and belongs to none.
        item.width = box->GetFullWidth() + 2 * gap;
        sum += item.width;
    }
    if (m_scrollBar3) {
        m_scrollBar3->Max = std::max(0, sum - (m_checkPanel ? m_checkPanel->Width : 0));
        // The scroll position is kept and only pulled back when the strip now needs less
        // scrolling, while the function strip returns to its start on each resize.
        m_scrollBar3->Position = std::min(m_scrollBar3->Position, m_scrollBar3->Max);
        // The qualified call is needed: the plain name gives the function strip's scroller, and
        // this would take it away from m_scrollBar2.
        CustomUI::GetScrollCtrl()->SetTarget(m_scrollBar3);
    }
    // Taken before ApplyFullMode runs, because the full mode moves the check strip and the
    // sub-chart would follow it.
    const int32_t subTop = KLineBottom(m_checkPanel) + KLineHeight(m_fullButton);
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_subDescriptionViewers[1]), m_volumePanel,
                                static_cast<VisualComponent*>(m_guideScrollBar) })
        if (c)
            c->Top = subTop;

    // The first resize comes before any period set a bar count.
    if (visibleBarCount > 0 && m_chartPanel)
        barWidth = BarSlot(visibleBarCount);
    // Has to wait for the final panel height and bar width: the label positions are scaled to the
    // one, and the choice of visible bars uses the other.
    ComputeVisibleRanges();
    ShowLatestLegend();
    ApplyFullMode();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Derives every position from the neighbouring controls and the button's Down state, so it can run
// after a resize or a click and be repeated without drift.
void AnalyseKUI::ApplyFullMode()
{
    const bool full = m_fullButton && m_fullButton->Down;
    for (VisualComponent* c : { m_fullPanel, m_fullChartPanel, m_fullVolumePanel })
        ShowControl(c, full);
    for (VisualComponent* c : { m_chartPanel, m_bottomPanel })
        ShowControl(c, !full);
    // The volume panel and the guide chart share one place; outside the full mode exactly one of
    // them is shown, depending on subChartKind.
    ShowControl(m_volumePanel, !full && subChartKind != kGuideChart);
    ShowControl(m_guideScrollBar, !full && subChartKind == kGuideChart);
    if (m_checkPanel) {
        // In full mode the check strip takes the place of the function strip, which was hidden
        // above. Its boxes are centred again because they do not move with the panel.
        m_checkPanel->Top = full ? TopOrZero(m_bottomPanel) : KLineBottom(m_seperatePanel);
        for (const StripItem& item : checkStripItems)
            CentreIn(item.control, m_checkPanel, m_overlayBoxes[OverlayShort]);
    }
    // Outside the full mode the button hangs below the check strip, so the strip must have its new
    // Top by now.
    if (m_fullButton)
        m_fullButton->Top = full ? KLineBottom(m_fullChartPanel) : KLineBottom(m_checkPanel);
    // Both arrows use the height of the left one, which keeps them level with each other.
    CentreIn(m_leftButtons[0], m_checkPanel, m_leftButtons[0]);
    CentreIn(m_rightButtons[0], m_checkPanel, m_leftButtons[0]);
}

// The names registered here are the ones kViews passes to OpenAnalysisScreen, so a change to
// either must be made in both. Each call of a maker creates a new screen and keeps no hold on it.
void RegisterKLineScreens()
{
    RegisterAnalysisScreenMaker("AnalyseKUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseFullKUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseFullKUI(owner);
    });
}
