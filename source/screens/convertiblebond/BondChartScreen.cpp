/*
 * Runs the bond chart's frame loop and turns messages, scrolling and pointer events into updated
 * bars, scales and legends. Each Update first performs a pending rebuild, then steps the loading
 * chain, then builds the legend the crosshair asked for. When the chain reports new data,
 * StepChain only marks a rebuild, which the next frame carries out; bond candles that arrive by
 * message are merged into the existing bars at once. The derived screen supplies the scales,
 * legends, slot width and kind fields through hooks, so bars and scroll position must be current
 * before those hooks are called.
 */
#include "screens/convertiblebond/BondChartScreen.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

// A missing control counts as height 0 and top 0, so it takes no room in the layout sums below.
int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t TopOf(const VisualComponent* c) { return c ? c->Top : 0; }

void SetTop(std::initializer_list<VisualComponent*> controls, int32_t top)
{
    for (VisualComponent* c : controls)
        if (c)
            c->Top = top;
}

void SetHeight(std::initializer_list<VisualComponent*> controls, int32_t height)
{
    for (VisualComponent* c : controls)
        if (c)
            c->Height = height;
}

constexpr int32_t kPagesPerChart = 10;
constexpr int32_t kPriceText = 9;
constexpr size_t kLongLabel = 11;
constexpr size_t kDateCut = 5; // the year and its mark before the month and day

} // namespace

// Both lists get their full size here, so a kind is a valid index before any button is bound.
BondChartScreen::BondChartScreen(const char* className, ViewPageframeUI* owner, size_t kinds, bondbars::BarForm form)
    : CustomUI(className), BondChartBase(owner), kindButtons(kinds, nullptr), m_form(form)
{
    kindDocuments.resize(kinds);
    for (auto& doc : kindDocuments)
        doc = std::make_unique<HTMLDocument>();
}

BondChartScreen::~BondChartScreen() = default;

// Null for a kind out of range, and for every kind after OnRelease, which resets the documents but
// keeps the list's size.
HTMLDocument* BondChartScreen::KindDocument(int32_t kind) const
{
    return kind >= 0 && size_t(kind) < kindDocuments.size() ? kindDocuments[size_t(kind)].get() : nullptr;
}

void BondChartScreen::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    screen_kit::ReportMissingControls(*this, ControlNames());
    BindControls();
}

void BondChartScreen::OnRelease()
{
    ReleaseBondFeed();
    ForgetBond();
    // Dropped so that no later update builds a legend into the documents released below.
    pendingLegendBar = -1;
    // The stamp viewer goes back to its own document before the kind documents go.
    screen_kit::RestoreOwnDocument(subDescriptionViewers[1]);
    for (auto& doc : kindDocuments)
        doc.reset();
    CustomUI::OnRelease();
}

void BondChartScreen::OnMessageBoxResult(const MessageBoxRequest&, int32_t) { }

void BondChartScreen::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        // A hidden screen holds no bond quote.
        ReleaseBondFeed();
        return;
    }
    if (scrollBar0)
        scrollBar0->PageSize = (chartPanel ? chartPanel->Width : 0) / kPagesPerChart;
    ReloadShown();
    // Pressing the current kind again puts its button down and rebuilds its legend after the
    // reload.
    ClickKindButtonOf(LowerKind());
}

// Works from the bottom up: the filter bar, the kind strip above it, then the chart and indicator
// panels in what is left. Each step reads positions set by the one before, so the order matters.
void BondChartScreen::LayOutPanels(int32_t width, int32_t height, VisualComponent* fullFilter,
                                   VisualComponent* fullChart, VisualComponent* fullVolume)
{
    FitPageToArea(*this, bgPanel, width, height);
    const int32_t h = HeightOf(bgPanel);
    SetHeight({ seperatePanel2, cardViewer }, h);
    if (filterPanel)
        SetTop({ filterPanel, fullFilter }, TopOf(bgPanel) + h - filterPanel->Height);
    // All four are placed by startEdit's height, which centres that control in the filter bar.
    SetTop({ scrollBar0, editLabel, endEdit, startEdit },
           TopOf(filterPanel) + (HeightOf(filterPanel) - HeightOf(startEdit)) / 2);
    if (funcPanel)
        funcPanel->Top = TopOf(filterPanel) - funcPanel->Height;
    SetTop({ leftButton, rightButton }, TopOf(funcPanel) + (HeightOf(funcPanel) - HeightOf(leftButton)) / 2);

    const int32_t s = HeightOf(seperatePanel);
    // With the strip at 800, the chart at 100, gaps of 5, an axis panel of 20 and a picker of 35,
    // 630 is left: 252 for the chart and 378 for the indicators. The picker row is then at 367 and
    // the indicator panel runs from 402 to 780, leaving the axis panel's 20 above the strip.
    const int32_t available =
        TopOf(funcPanel) - 3 * s - HeightOf(xPanel) - TopOf(chartPanel) - HeightOf(funcSelectButton);
    if (chartPanel)
        chartPanel->Height = std::max(0, (2 * available) / 5);
    SetHeight({ volumePanel, fullVolume }, std::max(0, (3 * available) / 5));
    // Keeps this panel's own top and stretches it to the chart panel's bottom edge.
    if (fullChart)
        fullChart->Height = std::max(0, TopOf(chartPanel) + HeightOf(chartPanel) - fullChart->Top);
    if (seperatePanel)
        seperatePanel->Top = TopOf(chartPanel) + HeightOf(chartPanel) + s;
    const int32_t row = TopOf(chartPanel) + HeightOf(chartPanel) + 3 * s;
    SetTop({ funcSelectButton, groupButton, groupPanel }, row);
    SetTop({ subDescriptionViewers[1], volumePanel, fullVolume }, row + HeightOf(funcSelectButton));
    if (funcOpenButton)
        funcOpenButton->Top = row + (HeightOf(funcSelectButton) - funcOpenButton->Height) / 2;
    if (funcListBox) {
        funcListBox->Top = row + HeightOf(funcSelectButton);
        // Tall enough for all rows at once.
        funcListBox->Height = int32_t(funcListBox->Items.size()) * funcListBox->ItemHeight;
    }
    if (VisibleSlots() > 0)
        FitSlotWidth();
    UpdateScales();
    ShowLastBarLegend();
    LayoutKindStrip(kindButtons.data(), kindButtons.size());
}

// -- the loading chain

void BondChartScreen::Update(float dt)
{
    CustomUI::Update(dt);
    UpdateKindStripArrows();
    // Taken before the chain is stepped, so a rebuild marked by StepChain waits for the next
    // frame.
    if (chain.TakeRebuild())
        RebuildChart();
    if (!CurrentCode().empty())
        StepChain(dt);
    // Several pointer moves in one frame overwrite the index, so only the last one costs a legend.
    // The range check drops an index left over from a longer list of bars.
    if (pendingLegendBar >= 0) {
        const int32_t index = pendingLegendBar;
        pendingLegendBar = -1;
        if (index < int32_t(bars.size()))
            BuildCandleLegend(index);
    }
}

void BondChartScreen::StepChain(float dt)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    if (chain.Update(*center, CurrentCode(), selectedBondId, ClassName(), dt,
                     [this, center] { return TakeLastStep(*center); }))
        chain.rebuildPending = true;
    // On a true result the cards and today's bar are refreshed before the legend, which reads that
    // bar.
    if (BondLoadChain::SubscribeBond(selectedBondId, subscribedBond, m_feeds)) {
        BuildDescriptionCards();
        UpdateTodayBar();
        ShowLastBarLegend();
    }
}

void BondChartScreen::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen drops messages without passing them to the base class; OnShow reloads when
    // it is shown again.
    if (!IsVisible())
        return;
    const int32_t r = int32_t(message.p1);
    // The derived screen gets the first look, and a message it takes whole skips the shared
    // handling.
    if (!TakeOwnMessage(message, r, handled)) {
        switch (message.id) {
        case ViewPageframeUI::MsgStockShown:
            ReloadStock();
            break;
        case ViewPageframeUI::MsgStockShownAgain:
            chain.Restart();
            ForgetBond();
            break;
        case ViewPageframeUI::MsgQuoteRefreshed:
            // The cards' parity and premium are of the stock's price.
            BuildDescriptionCards();
            UpdateTodayBar();
            ShowLastBarLegend();
            break;
        case ViewPageframeUI::MsgTicksRefreshed:
            UpdateTodayBar();
            ShowLastBarLegend();
            break;
        case UIMessageId::DailyReset:
            chain.RestartAll();
            break;
        default:
            // The chain sees whatever no case above took; only bond candles need work here, as
            // they go into bars already built.
            if (chain.TakeReply(*this, message.id, r, handled) == BondLoadChain::Reply::BondCandles) {
                MergeBondCandles();
                ShowLastBarLegend();
            }
            break;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- bars

void BondChartScreen::BuildBars()
{
    bars = bondbars::BuildWithHeldBond(CurrentCenter(), CurrentCode(), selectedBondId, m_form);
    UpdateTodayBar();
}

void BondChartScreen::RebuildChart()
{
    BuildBars();
    if (bars.empty())
        return;
    // Runs after BuildBars has put today's quote in, so the indicators cover today's bar too.
    BondIndicators::ComputeAll(bars);
    ShowLastBarLegend();
    const int32_t n = int32_t(bars.size());
    // A reference to the derived screen's own field, so the assignment below changes what its
    // chart code reads.
    int32_t& visible = VisibleSlots();
    // With 60 slots wanted and 35 bars loaded, 35 are shown.
    visible = std::min(BarsPerView(), n);
    FitSlotWidth();
    // The scroll bar is fitted before UpdateScales, because the ranges are those of the bars in
    // view.
    BondLoadChain::FitScroller(scrollBar0, n, visible, keepPosition);
    UpdateScales();
    ClickKindButtonOf(LowerKind());
}

void BondChartScreen::MergeBondCandles()
{
    bondbars::MergeHeldBond(bars, CurrentCenter(), selectedBondId);
    // The merge writes daily rows by date, so today's quote goes on after it, and the scales
    // follow the changed prices.
    UpdateTodayBar();
    UpdateScales();
}

void BondChartScreen::ShowLastBarLegend()
{
    if (bars.empty())
        return;
    const int32_t last = int32_t(bars.size()) - 1;
    // With 200 bars, a first slot of 140 and an offset of 30, the crosshair is on bar 170, before
    // 199, and its legend stays. On the newest bar the legend still follows the quotes.
    if (selectionActive && FirstVisible() + selectedOffset < last)
        return;
    BuildCandleLegend(last);
}

// -- scrolling and the crosshair

void BondChartScreen::OnBarScroll()
{
    // Set only while the view is short of the newest end; the next rebuild passes it to
    // FitScroller.
    keepPosition = scrollBar0 && scrollBar0->Position < scrollBar0->Max;
    UpdateScales();
}

void BondChartScreen::OnChartPointerMove(int32_t x, int32_t y)
{
    if (!selectionActive)
        return;
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

void BondChartScreen::OnChartDoubleClick(int32_t x, int32_t y)
{
    if (selectionActive) {
        selectionActive = false;
        keepPosition = false;
        // Otherwise the next update would replace the newest bar's legend with the one the
        // crosshair last asked for.
        pendingLegendBar = -1;
        ShowLastBarLegend();
        return;
    }
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

// The member pointer lets each screen choose which date text labels the axis. An offset that falls
// outside the bars leaves marks and labels as they were.
void BondChartScreen::SelectCandle(std::string BondBar::*date, float slotWidth, float top, float bottom)
{
    const int32_t index = FirstVisible() + selectedOffset;
    if (index < 0 || index >= int32_t(bars.size()))
        return;
    const BondBar& bar = bars[size_t(index)];
    // Only noted here; Update builds the legend.
    pendingLegendBar = index;
    if (yLabel)
        yLabel->Caption = GetText(kPriceText, bar.close);
    const std::string& text = bar.*date;
    // A text of 11 or more characters loses its first 5, while a 10-character date such as
    // 2024-03-15 stays whole.
    if (xLabel)
        xLabel->Caption = text.size() >= kLongLabel ? text.substr(kDateCut) : text;
    const float span = top - bottom;
    // The middle of the slot: offset 12 at width 8 gives 100.
    crosshairX = int32_t((float(selectedOffset) + 0.5f) * slotWidth);
    // Prices grow upwards and pixels downwards: with top 110, bottom 90, close 105 and a height of
    // 400, y is 5 * 400 / 20 = 100. An empty range gives 0 instead of dividing by zero.
    crosshairY = span > 0 ? int32_t((top - bar.close) * float(chartPanel ? chartPanel->Height : 0) / span) : 0;
}

// -- the kind pickers

void BondChartScreen::ClickKindButtonOf(int32_t kind) { OnKindButtonClick(kindButtons[size_t(FindKindButton(kind))]); }

// Releases the whole row and presses the match. A null or foreign button matches nothing, so all
// buttons end up released while the kind and the legends stay as they are.
void BondChartScreen::OnKindButtonClick(VisualComponent* button)
{
    bool found = false;
    for (VCButton* b : kindButtons) {
        if (!b)
            continue;
        b->Down = false;
        if (b == button) {
            LowerKind() = KindOfButton(*b);
            BuildKindLegend(LowerKind());
            b->Down = true;
            found = true;
        }
    }
    if (found)
        ShowLastBarLegend();
}

// The fallback slot 0 may itself hold null, which OnKindButtonClick treats as no match.
int32_t BondChartScreen::FindKindButton(int32_t kind) const
{
    for (size_t i = 0; i < kindButtons.size(); ++i)
        if (kindButtons[i] && KindOfButton(*kindButtons[i]) == kind)
            return int32_t(i);
    return 0;
}

void BondChartScreen::OnKindSelectClick() { screen_kit::TogglePicker(funcOpenButton, funcListBox); }

void BondChartScreen::OnKindListChoose()
{
    if (funcListBox) {
        const int32_t r = funcListBox->RowIndex;
        // The row number is used directly as the kind, so it has to be valid both in the list and
        // among the kinds.
        const int32_t rows = std::min(int32_t(funcListBox->Items.size()), int32_t(kindButtons.size()));
        if (r >= 0 && r < rows) {
            UpperKind() = r;
            BuildKindLegend(UpperKind());
            if (funcSelectButton)
                funcSelectButton->Caption = funcListBox->Items[size_t(r)];
        }
    }
    // The list closes even when no valid row was chosen.
    screen_kit::ClosePicker(funcOpenButton, funcListBox);
}
