// The emerging board's time-share screen: controls, layout, show and reset,
// the per-frame update, messages, the minute ticks and the price scales.
#include "screens/kline/AnalyseUnlistedChartUI.h"

#include "chart/EmptyScale.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/NydraStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedKlineUI.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Gathers the page's minute bars, its quote and the shared daily bars into the ticks, price range
// and pivot levels that the paint methods draw from. OnShow and a new stock empty this state, and
// Update then reloads the minutes when reloadPending is set and drives the request for daily bars.
// RefreshQuote chooses a starting range and Rescale widens it to the prices present and writes the
// labels. A liveTick.seconds of -1 means there is no running minute. The last function registers
// the makers of the screens that have a side area.
constexpr float kPivotFirstDelay = 0.1f;
// The daily bars are looked for again this long after another period's
// reply.
constexpr float kLookAgain = 5.0f;
// Seconds count from 09:00, so 15:00 is 6 * 3600 = 21600 and this is the last second before it.
constexpr int32_t kLastTickSecond = 21599; // a last minute before 15:00 gets a running minute
constexpr float kNoMinuteLowYet = 999999.0f;

} // namespace

AnalyseUnlistedChartUI::AnalyseUnlistedChartUI(ViewPageframeUI* owner)
    : CustomUI("AnalyseUnlistedChartUI"), pageFrame(owner), m_side(kTradeColumns, true)
{
    liveTick.seconds = -1;
    // The chain has one step, answered by a K-line message. It asks for the bars and waits, or,
    // when the shared list already holds this stock, computes the levels at once and ends.
    pivotRequest.SetSteps({ { GameCenter::kKLineMessage,
                              [this] {
                                  GameCenter* center = CurrentCenter();
                                  const std::string code = pageFrame ? pageFrame->CurrentCode() : std::string();
                                  // The list is shared: bars held for another stock are asked again.
                                  if (!code.empty() && center &&
                                      (center->dailyKLine.Count() == 0 || center->dailyKLine.Key() != code)) {
                                      center->RequestDailyKLine(code, intraday::kDailyBars, true, false, std::string());
                                      return RequestChain::Outcome::Asked;
                                  }
                                  ComputePivots();
                                  return RequestChain::Outcome::Ended;
                              },
                              RequestChain::kNone } });
    // A failed list is told once and asked again after 2 s, then 4 ...
    pivotRequest.RetryFailures();
}

AnalyseUnlistedChartUI::~AnalyseUnlistedChartUI() = default;

VisualComponent* AnalyseUnlistedChartUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalyseUnlistedChartUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

// A hidden button counts as off here even if it is still down.
bool AnalyseUnlistedChartUI::CdpOn() const { return m_cdpButton && m_cdpButton->Visible && m_cdpButton->Down; }
// Visibility is not tested here, so code that hides the mode button for the emerging board also
// has to clear Down, or the limit range would stay in use.
bool AnalyseUnlistedChartUI::ModeOn() const { return m_modeButton && m_modeButton->Down; }

void AnalyseUnlistedChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    const intraday::ControlBinder bind(*this);
    using Chart = intraday::ChartControls;
    BindChart(bind, Chart::kAllParts & ~(Chart::kFullMode | Chart::kMoneyFlow),
              Chart::kTags | Chart::kDecorations | Chart::kTemplates | Chart::LockButton);
    m_realBasePanel = bind.Any("RealBasePanel");
    // The depth templates, "FivePricePanel", "NoDataLabel2" and the list.
    m_side.Bind(*this);
    m_noDataLabel1 = bind.Label("NoDataLabel1", true);
    for (int32_t i = 0; i < kTodayLines; ++i) {
        m_todayBoxes[i] = bind.Box(intraday::Numbered("TodayCheckBox%d", i));
        if (m_todayBoxes[i])
            m_todayBoxes[i]->ClickHandler = [this](VisualComponent*) { OnTodayCheck(); };
    }

    intraday::HookPointer(
        m_realTimePanel, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
        [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
    intraday::HookPaint({ m_realTimePanel }, [this](VisualComponent* panel) { PaintChart(panel); });
    intraday::HookPaint({ m_realTimeVolumePanel }, [this](VisualComponent* panel) { PaintVolume(panel); });
    intraday::HookDepthPanel(m_side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); });
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) { OnLockClick(); };
    // One handler serves both buttons, because it picks the range by the mode and its Rescale
    // reads the CDP state.
    for (VCButton* b : { m_modeButton, m_cdpButton })
        if (b)
            b->ClickHandler = [this](VisualComponent*) { OnModeClick(); };
    intraday::HookTradeList(*this, m_side.detailListBox,
                            [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailItem(c, args); });
}

void AnalyseUnlistedChartUI::BuildTimeLabels()
{
    timeLabels.clear();
    const int32_t width = m_realTimePanel ? m_realTimePanel->Width : 0;
    // The panel's width stands for the six hours from 09:00 to 15:00: at a width of 600 the label
    // "11:00" has k 2 and stands at 200.
    for (int32_t k = 0; k < kHourLabels; ++k)
        timeLabels.push_back({ PrintfText("%02d:00", int(9 + k)), int32_t(double(k * width) / 6.0) });
}

void AnalyseUnlistedChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The layout's design size rides in the background's hint.
    FitPageToArea(*this, m_bgPanel, width, height);
    // Read after the fit above, which may have changed the panel. Without a background the area's
    // own height serves.
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    const int32_t boxHeight = m_todayBoxes[0] ? m_todayBoxes[0]->Height : 0;
    if (m_realBasePanel)
        m_realBasePanel->Height = std::max(0, bottom - m_realBasePanel->Top);
    if (m_realTimePanel) {
        // Room is left below the chart for the time axis and two rows of check boxes: with bottom
        // 600, the panel at 100, an axis of 20 and boxes of 15, the height is 450.
        m_realTimePanel->Height =
            std::max(0, bottom - m_realTimePanel->Top - (m_xPanel ? m_xPanel->Height : 0) - 2 * boxHeight);
        if (m_noDataLabel1)
            m_noDataLabel1->Height = m_realTimePanel->Height;
        if (m_realTimeVolumePanel) {
            // The volume panel covers the lower half of the price panel: for one at 100 that is
            // 450 high, it starts at 325 and is 225 high.
            m_realTimeVolumePanel->Height = m_realTimePanel->Height / 2;
            m_realTimeVolumePanel->Top = m_realTimePanel->Top + m_realTimePanel->Height / 2;
        }
    }
    intraday::StretchToBottom({ m_detailBasePanel, m_side.detailListBox }, bottom);
    // Each box starts one and a half box heights above the base panel's lower edge. For an edge at
    // 600 and a box of 15, 45 / 2 is 22, so the box stands at 578.
    if (m_realBasePanel)
        for (VCCheckBox* box : m_todayBoxes)
            if (box)
                box->Top = m_realBasePanel->Top + m_realBasePanel->Height - (3 * box->Height) / 2;
    // The panel sizes are final by now, and the hour labels are placed by the new width.
    BuildTimeLabels();
    Rescale();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void AnalyseUnlistedChartUI::SetNoDataTexts(int32_t text)
{
    intraday::SetCaptions(std::initializer_list<VCLabel*> { m_noDataLabel1, m_side.depth.noDataLabel }, text);
}

void AnalyseUnlistedChartUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    // On a hide the side area gives up its subscription and the rest of the state is left for the
    // next show to clear.
    if (!m_side.OnShow(visible))
        return;
    cursorX = cursorY = -1;
    cursorMode = false;
    ShowControl(m_lockButton, false);
    // The minutes are loaded by the next Update, not here.
    reloadPending = true;
    m_side.depth.Clear();
    ticks.clear();
    cursorIndex = -1;
    liveTick.seconds = -1;
    const bool noStock = !pageFrame || pageFrame->CurrentCode().empty();
    SetNoDataTexts(noStock ? intraday::kNoDataText : intraday::kLoadingText);
    BuildTimeLabels();
    // Started at every show, since messages are ignored while hidden and the stock may have
    // changed meanwhile.
    pivotRequest.Start(DailyBarsStep, kPivotFirstDelay);
}

void AnalyseUnlistedChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The order counts: RefreshQuote builds the running minute from the last loaded tick, and
    // ResetCursor then depends on whether there is one. Using a flag lets several bar messages
    // within a frame share one reload.
    intraday::RunPending(reloadPending, [this] {
        ReloadMinutes();
        RefreshQuote();
        ResetCursor();
    });
    m_side.Update(pageFrame);
    pivotRequest.Update(seconds);
}

void AnalyseUnlistedChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        intraday::ForgetStock(m_side);
        pivotRequest.Start(DailyBarsStep, kPivotFirstDelay);
        // The old stock's levels must not be drawn on the new one. A pivotCDP of 0 also tells the
        // quote case below that the levels are still to be computed.
        pivotAH = pivotNH = pivotCDP = pivotNL = pivotAL = 0;
        ticks.clear();
        cursorIndex = -1;
        liveTick.seconds = -1;
        const bool noStock = !pageFrame || pageFrame->CurrentCode().empty();
        SetNoDataTexts(noStock ? intraday::kNoDataText : intraday::kLoadingText);
        if (!noStock && m_modeButton) {
            // The emerging board has no price limit: the fitted range only.
            const bool emerging = pageFrame->Exchange() == LumenfallStock::kEmergingExchange;
            ShowControl(m_modeButton, !emerging);
            if (emerging)
                m_modeButton->Down = false;
        }
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed:
        // The page learns the exchange from the stock's first quote.
        if (m_modeButton && pageFrame && pageFrame->Exchange() == LumenfallStock::kEmergingExchange) {
            ShowControl(m_modeButton, false);
            m_modeButton->Down = false;
        }
        // Comes after the mode button is settled, because RefreshQuote chooses the range by it.
        RefreshQuote();
        // Daily bars that came before the first quote had no trading day to
        // place today's bar by: the levels follow once the quote is in.
        if (pivotCDP == 0 && !pivotRequest.Armed(DailyBarsStep))
            ComputePivots();
        break;
    case ViewPageframeUI::MsgMinuteBarsBuilt: reloadPending = true; break;
    case ViewPageframeUI::MsgQuoteFrozen: intraday::SetCaption(m_noDataLabel1, intraday::kNoDataText); break;
    case FeedMessage::kFivePrice:
    case FeedMessage::kFivePriceError:
        // False for skipEmpty means an update message also takes a record that holds no data yet,
        // whereas the read made on subscribing skips such a record.
        handled = pageFrame && m_side.OnFeedMessage(message, pageFrame->CurrentCode(), false);
        break;
    case GameCenter::kKLineMessage: {
        // Another period's reply answers no ask of this screen: the daily
        // bars are looked for again after a while.
        const int32_t result = int32_t(message.p1);
        handled = true;
        if (message.p2 != GameCenter::kDailyPeriod) {
            pivotRequest.Arm(DailyBarsStep, kLookAgain);
            break;
        }
        // The step is marked as answered before the levels are computed from the list that has
        // arrived.
        if (result == 0) {
            pivotRequest.ReplyTo(DailyBarsStep, 0);
            ComputePivots();
        } else if (result == intraday::kUnauthorised) {
            // The refused token is dropped before the step is set to ask again, so that the repeat
            // does not go out with it.
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
            pivotRequest.RefusedAskAgain(DailyBarsStep);
        } else if (pivotRequest.Waiting(DailyBarsStep) && pivotRequest.Failed(DailyBarsStep, result)) {
            // Shown only if this screen was waiting for the bars and Failed reports that this
            // failure is to be told, so repeated failures do not each raise a message.
            ShowErrorCode(result);
        }
        break;
    }
    case UIMessageId::KeyDown:
        // Outside cursor mode keys go on to the base.
        if (cursorMode) {
            OnKeyDown(int32_t(message.p1));
            handled = true;
        }
        break;
    case UIMessageId::DailyReset:
        // The feed hold is kept and only the id is cleared, so the next Update subscribes the same
        // stock again.
        m_side.DropSubscription(false);
        m_side.depth.Clear();
        ticks.clear();
        cursorIndex = -1;
        liveTick.seconds = -1;
        m_side.ClearTrades();
        SetNoDataTexts(IsPreOpenPeriod() ? intraday::kNoDataText : intraday::kLoadingText);
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseUnlistedChartUI::ReloadMinutes()
{
    // Emptied before the page is tested, so without a page no old ticks remain.
    ticks.clear();
    if (!pageFrame)
        return;
    intraday::LoadMinutes(pageFrame->MinuteBars(), ticks,
                          [](const PageframeMinuteBar& bar, MinuteTick& tick, int64_t& total) {
                              tick.rawTime = bar.timeText;
                              tick.timeText = bar.displayText;
                              tick.seconds = bar.seconds;
                              // A volume that fits no count adds nothing.
                              tick.volume = CheckedIntOr<int32_t>(bar.volume, 0);
                              // The running total is kept in 64 bits and the tick's copy is
                              // capped, so a huge day stays at INT32_MAX instead of wrapping.
                              // Volumes 5, 7, one that does not fit, and 3 give the totals 5, 12,
                              // 12 and 15.
                              total += tick.volume;
                              tick.totalVolume = int32_t(std::min<int64_t>(total, INT32_MAX));
                              tick.avgPrice = bar.averagePrice;
                          });
    // The cursor stays on a tick that still exists.
    if (cursorIndex >= int32_t(ticks.size()))
        cursorIndex = ticks.empty() ? -1 : int32_t(ticks.size()) - 1;
}

// Writes the top to out[0] and the bottom to out[1]. Limits below kNoLimitPrice are used as given.
// Otherwise the range is a tenth either side of ref, and wider if the day's high or low lies
// outside that.
void AnalyseUnlistedChartUI::LimitRangeOf(double ref, double limitUp, double limitDown, double high, double low,
                                          double out[2])
{
    out[0] = limitUp;
    out[1] = limitDown;
    if (limitUp < kNoLimitPrice)
        return;
    // As floats these are a hair above 1.1 and below 0.9, so a price exactly a tenth away from ref
    // still counts as inside.
    const float up = 1.1f, down = 0.9f;
    out[0] = double(up) * ref;
    out[1] = double(down) * ref;
    if (ref > 0 && (high > out[0] || low < out[1])) {
        // The larger of the two deviations, as a share of ref. With ref 100, high 125 and low 95
        // it is 0.25; the next line makes 0.25 * 10 + 1 = 3.5 into 3 and so about 0.3, for a range
        // of roughly 70 to 130.
        float f = std::max(float(std::fabs(high - ref) / ref), float(std::fabs(ref - low) / ref));
        // Up to the next tenth: a range past all reason is a scale bound, held.
        f = float(ClampedInt<int32_t>(f * 10 + 1)) * 0.1f;
        out[0] = (1 + double(f)) * ref;
        out[1] = (1 - double(f)) * ref;
    }
}

void AnalyseUnlistedChartUI::AutoRangeOf(double ref, double high, double low, double out[2])
{
    double u = ref > 0 ? std::max(std::fabs(high - ref) / ref, std::fabs(low - ref) / ref) : 0;
    u = double(ClampedInt<int32_t>(u * 100 + 1)) / 100;
    // The fitted range stops at a tenth. Prices beyond it are taken in later, when Rescale widens
    // the range to the ticks.
    u = std::min(u, 0.1);
    out[0] = (1 + u) * ref;
    out[1] = (1 - u) * ref;
}

void AnalyseUnlistedChartUI::RefreshQuote()
{
    if (!pageFrame)
        return;
    const ViewPageframeUI::QuoteCopy& quote = pageFrame->Quote();
    todayLinePrice = quote.matchValue3;
    refPrice = quote.referencePrice;
    // Both ranges are worked out at every quote, so a click on the mode button can switch between
    // them without waiting for another.
    LimitRangeOf(refPrice, quote.limitUp, quote.limitDown, quote.dayHigh, quote.dayLow, limitRange);
    AutoRangeOf(refPrice, quote.dayHigh, quote.dayLow, autoRange);
    const double* range = ModeOn() ? limitRange : autoRange;
    priceTop = range[0];
    priceBottom = range[1];
    Rescale();
    // No running minute is assumed until the last tick proves early enough for one.
    liveTick.seconds = -1;
    if (!ticks.empty()) {
        const MinuteTick& last = ticks.back();
        // The running minute starts as a copy of the last tick, moved on by 60 seconds, with all
        // four prices set to the latest match: a last tick at 5340 gives one at 5400. A last tick
        // at 21600 gets none.
        if (last.seconds <= kLastTickSecond) {
            liveTick = last;
            liveTick.seconds = last.seconds + 60;
            liveTick.open = liveTick.close = liveTick.high = liveTick.low = float(quote.matchPrice);
        }
        chartWidth = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
        // Scaled once more because the latest match, now in liveTick, may lie outside the earlier
        // range.
        Rescale();
        if (cursorMode)
            RelocateCursor();
    } else {
        // Rescale does nothing without ticks, so the labels of an empty chart have to be set here.
        priceLabels = pane::EmptyScaleLabels<std::string>(0, kPriceLabels);
        volumeMax = 0;
    }
    AppendLiveTicks(*pageFrame);
    m_side.RefreshTrades(*pageFrame);
}

// Widens priceTop and priceBottom but never narrows them. A caller that wants a tighter range has
// to set both first, as RefreshQuote and OnModeClick do.
void AnalyseUnlistedChartUI::Rescale()
{
    if (ticks.empty())
        return;
    const intraday::Extremes extremes =
        intraday::ScanExtremes(ticks, liveTick.seconds >= 0 ? &liveTick : nullptr, kNoMinuteLowYet);
    const int32_t maxVolume = int32_t(extremes.largestVolume);
    const int32_t highIndex = extremes.highIndex, lowIndex = extremes.lowIndex;
    float maxHigh = extremes.high, minLow = extremes.low;
    // With CDP on, the outer pivot levels count as prices too, so that their lines fit on the
    // chart.
    if (CdpOn())
        intraday::WidenToPivots(maxHigh, minLow, pivotAH, pivotAL);
    const float ref = float(refPrice);
    // The larger deviation is applied to both sides, which keeps the reference centred within the
    // prices' own range: with ref 50, high 53 and low 49, the bounds are 53 and 47.
    const float up = std::fabs(maxHigh - ref), down = std::fabs(minLow - ref);
    double top = maxHigh, bottom = minLow;
    if (up > down) {
        top = double(ref + up);
        bottom = double(ref - up);
    } else if (down > up) {
        top = double(ref + down);
        bottom = double(ref - down);
    }
    priceTop = std::max(priceTop, top);
    priceBottom = std::min(priceBottom, bottom);
    GetPriceFormat(priceFormat, float(top));
    priceLabels.clear();
    // The format is one of GetPriceFormat's own, never data.
    const double upStep = (priceTop - refPrice) / 5, downStep = (refPrice - priceBottom) / 5;
    char text[64];
    // Five labels run from the top down to just above the reference, and the next loop adds the
    // reference itself and five below it, so it appears once. For 55, 50 and 45 the eleven labels
    // go from 55 to 45 in steps of 1.
    for (int32_t j = 0; j < 5; ++j) {
        std::snprintf(text, sizeof text, priceFormat.c_str(), priceTop - j * upStep);
        priceLabels.push_back(text);
    }
    for (int32_t j = 0; j <= 5; ++j) {
        std::snprintf(text, sizeof text, priceFormat.c_str(), refPrice - j * downStep);
        priceLabels.push_back(text);
    }
    if (maxVolume > 0) {
        // Rounded up to a multiple of ten: 123 becomes 130, and 120 stays 120.
        volumeMax = (maxVolume + 9) / 10 * 10;
        maxIndex = highIndex;
        minIndex = lowIndex;
        ResetCursor();
    } else {
        volumeMax = 0;
    }
}

void AnalyseUnlistedChartUI::ResetCursor()
{
    // In cursor mode the position is the user's, so a refresh leaves it alone.
    if (ticks.empty() || cursorMode)
        return;
    // The running minute is not an element of ticks, so -1 stands for it. Otherwise the cursor
    // goes to the last tick.
    cursorIndex = liveTick.seconds >= 0 ? -1 : int32_t(ticks.size()) - 1;
    UpdateQuoteText();
}

void AnalyseUnlistedChartUI::OnModeClick()
{
    // Starts again from the stored range of the chosen mode, because Rescale alone could not make
    // the present range smaller.
    const double* range = ModeOn() ? limitRange : autoRange;
    priceTop = range[0];
    priceBottom = range[1];
    Rescale();
}

void AnalyseUnlistedChartUI::OnTodayCheck()
{
    Rescale();
    ResetCursor();
}

void AnalyseUnlistedChartUI::OnLockClick()
{
    // The cursor index stays where it is until the next ResetCursor, which leaving this mode
    // allows to work again.
    cursorMode = false;
    ShowControl(m_lockButton, false);
}

// Ties each screen's name to a function that creates it for a given page. It has to run before one
// of these names is looked up.
void RegisterKlineSideScreens()
{
    RegisterAnalysisScreenMaker("AnalyseKlineUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKlineUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseUnlistedKlineUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseUnlistedKlineUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseUnlistedChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseUnlistedChartUI(owner);
    });
}
