// The intraday chart page: controls, layout, show and reset, the per-frame
// update with its timers and the best-five subscription, messages, and the
// chart variant of the industry page.
#include "screens/analysis/AnalyseRealtimeChartUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "net/NydraStockStompClient.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// In seconds. It lies above 0 because 0 is what the resets store in a timer that is not running.
constexpr float kIntradayEmaFirstDelay = 0.01f;

} // namespace

// Prepares four request chains of one step each. A step answers Asked when its request went out
// and a reply is to come, and Ended when there is no data center, the call answers false or
// nothing needs asking. Replies arrive in OnMessage.
AnalyseRealtimeChartUI::AnalyseRealtimeChartUI(ViewPageframeUI* owner, const char* className)
    : CustomUI(className), pageFrame(owner), m_side(kTradeColumns, false)
{
    // Negative seconds mean there is no live minute; BuildInfoHtml tests this before it describes
    // one.
    liveMinute.seconds = -1;
    // Reads the code when a step runs, not when the chain is built, so each request names the
    // stock shown at that moment.
    auto code = [this] { return pageFrame ? pageFrame->CurrentCode() : std::string(); };
    auto minuteHistory = [this, code](int32_t period, bool& asked) {
        GameCenter* center = CurrentCenter();
        if (!center)
            return RequestChain::Outcome::Ended;
        // Sets the caller's flag, ema5Loaded or ema30Loaded, through the reference. OnShow and a
        // stock change set both back to false so that the averages can be asked for again.
        asked = true;
        if (!center->RequestMinuteKHistory(period, code(), false, false, ClassName()))
            return RequestChain::Outcome::Ended;
        return RequestChain::Outcome::Asked;
    };
    asks[DailyAsk].SetSteps({ { GameCenter::kKLineMessage,
                                [this, code] {
                                    GameCenter* center = CurrentCenter();
                                    if (!center)
                                        return RequestChain::Outcome::Ended;
                                    // Daily bars already held need no request: the levels are
                                    // computed at once and the chain ends without waiting for a
                                    // reply.
                                    if (intraday::HoldsDailyBars(*center, code())) {
                                        ComputeCdp();
                                        return RequestChain::Outcome::Ended;
                                    }
                                    return center->RequestDailyKLine(code(), intraday::kDailyBars, true, false,
                                                                     ClassName())
                                               ? RequestChain::Outcome::Asked
                                               : RequestChain::Outcome::Ended;
                                },
                                RequestChain::kNone } });
    asks[Ema5Ask].SetSteps({ { GameCenter::kMinuteKHistoryMessage,
                               [minuteHistory, this] { return minuteHistory(5, ema5Loaded); }, RequestChain::kNone } });
    asks[Ema30Ask].SetSteps({ { GameCenter::kMinuteKHistoryMessage,
                                [minuteHistory, this] { return minuteHistory(30, ema30Loaded); },
                                RequestChain::kNone } });
    asks[FlowAsk].SetSteps({ { GameCenter::kSellBuyMinutesMessage,
                               [this, code] {
                                   GameCenter* center = CurrentCenter();
                                   // The request runs from the date of the first bar to that of
                                   // the last, so an empty series ends the step before front() and
                                   // back() are used.
                                   if (series.empty() || !center ||
                                       !center->RequestSellBuyMinutes(intraday::CompactDate(series.front().dateTime),
                                                                      intraday::CompactDate(series.back().dateTime),
                                                                      code(), true, false, ClassName()))
                                       return RequestChain::Outcome::Ended;
                                   return RequestChain::Outcome::Asked;
                               },
                               RequestChain::kNone } });
    for (RequestChain& ask : asks)
        ask.RetryFailures();
}

AnalyseRealtimeChartUI::~AnalyseRealtimeChartUI() = default;

VisualComponent* AnalyseRealtimeChartUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalyseRealtimeChartUI::LegendDocument(int32_t i) const
{
    return m_docs.At(i);
}

void AnalyseRealtimeChartUI::OnRelease()
{
    // The documents are released with the label at hand, as it is the one that shows them; the
    // layout keys go with them, so that new documents are filled again.
    m_docs.Release(m_largeNameLabel);
    m_legendLaidOut.fill(std::string());
}

void AnalyseRealtimeChartUI::OnCreate(UICreateContext& context)
{
    // The base class comes first: the binding below looks the controls up by name. A control the
    // layout lacks is null, which is why the handlers are set behind checks.
    CustomUI::OnCreate(context);
    const intraday::ControlBinder bind(*this);
    using Chart = intraday::ChartControls;
    BindChart(bind, Chart::kAllParts,
              Chart::kTags | Chart::kDecorations | Chart::kTemplates | Chart::FullBase | Chart::FullReal |
                  Chart::FullVolume | Chart::LockButton | Chart::LargeName);
    auto chartInput = [this](VisualComponent* c) {
        intraday::HookPointer(
            c, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
            [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
    };
    for (int32_t i = 0; i < kOptionBoxes; ++i) {
        m_todayBoxes[i] = bind.Box(intraday::Numbered("TodayCheckBox%d", i));
        if (m_todayBoxes[i])
            m_todayBoxes[i]->ClickHandler = [this](VisualComponent*) {
                // The scale is renewed before the info text, because the crosshair's height is
                // derived from displayRange.
                RescalePrice();
                RefreshInfo();
            };
    }
    m_tseBox = bind.Box("TseCheckBox");
    m_otcBox = bind.Box("OtcCheckBox");
    // The depth templates ("NoDataLabel2" among them), "FivePricePanel" and the list.
    m_side.Bind(*this);
    // The layout counts these labels from 1 and the array from 0, so m_noDataLabels[2], which both
    // money-flow panels draw, is NoDataLabel3.
    for (int32_t i = 0; i < 4; ++i)
        m_noDataLabels[i] = bind.Label(intraday::Numbered("NoDataLabel%d", i + 1), true);
    for (int32_t i = 0; i < kFunctionButtons; ++i) {
        m_funcButtons[i] = bind.Button(intraday::Numbered("FuncButton%d", i));
        // The handler captures `i` by value, so each button keeps its own index after the loop has
        // ended.
        if (m_funcButtons[i])
            m_funcButtons[i]->ClickHandler = [this, i](VisualComponent*) { SelectFunction(i); };
    }

    // All four charts report to the same two handlers, so the crosshair can be set and moved from
    // the price charts and the money-flow panels alike.
    for (VisualComponent* chart : { m_realTimePanel, m_fullRealPanel, m_bigPanel, m_netFundsPanel })
        chartInput(chart);
    // Normal and full-size chart share one painter, which draws into whichever panel it is handed.
    intraday::HookPaint({ m_realTimePanel, m_fullRealPanel }, [this](VisualComponent* panel) { PaintChart(panel); });
    intraday::HookPaint({ m_realTimeVolumePanel, m_fullVolumePanel },
                        [this](VisualComponent* panel) { PaintVolume(panel); });
    intraday::HookPaint({ m_bigPanel }, [this](VisualComponent* panel) { PaintFlowBands(panel); });
    intraday::HookPaint({ m_netFundsPanel }, [this](VisualComponent* panel) { PaintNetFlow(panel); });
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { ApplyFullMode(); };
    intraday::HookDepthPanel(m_side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); });
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) {
            crosshairOn = false;
            ShowControl(m_lockButton, false);
        };
    if (m_modeButton)
        m_modeButton->ClickHandler = [this](VisualComponent*) { OnRangeClick(false); };
    if (m_cdpButton)
        m_cdpButton->ClickHandler = [this](VisualComponent*) { OnRangeClick(true); };
    intraday::HookTradeList(*this, m_side.detailListBox,
                            [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailCell(c, args); });
    intraday::AnchorAtBackground(*this, context);
}

// Spreads the full hours from 09:00 over a width that stands for 4.5 hours: at a width of 450,
// 10:00 stands at 100 and 11:00 at 200. It has to run again whenever the price panel's width
// changes.
void AnalyseRealtimeChartUI::BuildHourLabels()
{
    hourLabels.clear();
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    for (int32_t k = 0; k < kHourLabels - 1; ++k)
        hourLabels.push_back({ PrintfText("%02d:00", int(9 + k)), int32_t(double(k) * w / 4.5) });
    // An empty label closes the axis at the right edge, so the list has kHourLabels entries
    // although the last shows no hour.
    hourLabels.push_back({ std::string(), w });
}

// Shared by both chart variants; `allBoxes` decides whether the whole option row is placed or only
// the boxes from OptionEma5 on. The callers end the layout themselves with EndLayout.
void AnalyseRealtimeChartUI::LayoutCommon(int32_t width, int32_t height, bool allBoxes)
{
    // The layout is scaled at the origin; OnResize puts the screen back
    // where it was placed.
    int32_t design[2] = { 0, 0 };
    int32_t bottom = 0;
    const int32_t layoutWidth = ScaleKeepingSide(*this, width, height, m_placedX, m_placedY, design, bottom);
    // The layout scales with the width: a screen shorter than that (the
    // market calendar's tab) takes the shortfall out of the strips under the
    // price chart first (the volume bars down to half, the money-flow bands
    // down to room for a legend over their bars), and only then out of the
    // price chart, at most half of it: under a quote text of three lines
    // the price plot would otherwise be a sliver.
    if (m_realTimePanel && design[0] > 0 && design[1] > 0) {
        // The height the design would need at this width: a design of 400 by 800 laid out 600 wide
        // needs 1200, so a screen 1100 high is 100 short.
        const int32_t scaledHeight = ScaleSize(design[1], double(layoutWidth) / double(design[0]));
        int32_t shortfall = std::max(0, scaledHeight - height);
        if (shortfall > 0 && m_realTimeVolumePanel) {
            const int32_t given = std::min(shortfall, m_realTimeVolumePanel->Height / 2);
            // The old bottom edge is noted before the height changes, because the controls to be
            // moved up are found by where they stood. With bars 60 high and a shortfall of 100,
            // the bars give 30 and 70 remain.
            const int32_t volumeBottom = m_realTimeVolumePanel->Top + m_realTimeVolumePanel->Height;
            m_realTimeVolumePanel->Height -= given;
            ShiftControlsBelow(volumeBottom, -given);
            shortfall -= given;
        }
        if (shortfall > 0 && m_bigPanel) {
            // The bands are stretched to the bottom: the chart gives up only
            // what they lack of their four bands of two legends each.
            constexpr int32_t kBands = 4;
            const int32_t legend = m_largeNameLabel ? m_largeNameLabel->Height : 0;
            const int32_t least = (m_numLabel ? m_numLabel->Height : 0) + kBands * 2 * legend;
            // With a number label of 20 and a legend of 15 the bands need 20 + 4 * 2 * 15 = 140.
            // If 110 are left under the panel's top, the chart gives at most 30; if 150 are left
            // the result is -10, which the clamp below turns into 0.
            shortfall = std::min(shortfall, least - (bottom - m_bigPanel->Top));
        }
        shortfall = std::clamp(shortfall, 0, m_realTimePanel->Height / 2);
        if (shortfall > 0) {
            const int32_t chartBottom = m_realTimePanel->Top + m_realTimePanel->Height;
            m_realTimePanel->Height -= shortfall;
            ShiftControlsBelow(chartBottom, -shortfall);
        }
    }
    // Comes after the shifts, since the heights are stretched from the final tops down to
    // `bottom`.
    intraday::StretchToBottom({ m_bigBasePanel, m_bigPanel, m_netFundsPanel, m_detailBasePanel, m_side.detailListBox },
                              bottom);
    // The option row ends at the chart's right edge.
    if (m_realTimePanel) {
        int32_t right = m_realTimePanel->Left + m_realTimePanel->Width;
        VCCheckBox* placed = nullptr;
        // Runs from right to left because each box is placed against its right neighbour. With the
        // chart's edge at 500 and a full width of 70 the last box starts at 430; one with width 10
        // and full width 60 then starts at 360. A missing box leaves no gap.
        for (int32_t i = kOptionBoxes - 1; i >= 0; --i) {
            VCCheckBox* box = m_todayBoxes[i];
            if (!box || (!allBoxes && i < OptionEma5))
                continue;
            box->Update(); // measures the caption at the scaled font
            box->Left = placed ? placed->Left - (box->Width + box->GetFullWidth())
                               : right - box->GetFullWidth();
            placed = box;
        }
    }
    // The order counts: the full chart is fitted once the normal panels have their sizes, the mode
    // then sets the option row's height, and the hour labels need the final width.
    FitFullChart(bottom);
    ApplyFullMode();
    BuildHourLabels();
}

void AnalyseRealtimeChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    LayoutCommon(width, height, true);
    // The visible price range is worked out again for the new layout before the screen is put back
    // in its place.
    RescalePrice();
    // The layout was laid out at the origin; the screen stays where it was
    // placed (a move after the resize places it anew).
    EndLayout(*this, m_placedX, m_placedY);
}

void AnalyseRealtimeChartUI::SetNoDataTexts(int32_t text) { intraday::SetCaptions(m_noDataLabels, text); }

// Empties what belongs to the shown stock and day. The averages, their timers and the running asks
// are not touched; OnShow and the stock change clear those themselves.
void AnalyseRealtimeChartUI::ResetData(bool newStock)
{
    // Another stock, a show or the daily reset: the best five of the stock
    // before are given back, so the pool keeps one destination per screen.
    intraday::ForgetStock(m_side);
    subscribedCode.clear();
    series.clear();
    liveMinute.seconds = -1;
    flows.clear();
    // The levels come from daily bars, so they outlast a show or a daily reset and are zeroed only
    // for another stock.
    if (newStock)
        cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
    m_docs.ClearLines();
    m_legendLaidOut.fill(std::string());
    intraday::EmptyViewers({ m_description });
    flowJoinTimer = 0;
    crosshairOn = false;
    crosshairX = crosshairY = -1;
    ShowControl(m_lockButton, false);
    // Update rebuilds the trade list on its next run with a stock code, so the old trades do not
    // stay in view.
    detailDirty = true;
}

void AnalyseRealtimeChartUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A hidden page holds nothing in the feed pool.
        m_side.DropSubscription(true);
        subscribedCode.clear();
        return;
    }
    // Everything is cleared before anything is loaded, and the timers set further down have to
    // come after it, because ResetData and the lines that follow set them to 0.
    ResetData(false);
    // The history is not loaded here but in the next Update, which also refreshes the info text.
    reloadPending = true;
    ema5Loaded = ema30Loaded = false;
    ema5Timer = ema30Timer = 0;
    ema5.clear();
    ema30.clear();
    flowRequestTimer = 0;
    ResetAsks();
    SetNoDataTexts(intraday::kLoadingText);
    const bool hasCode = pageFrame && !pageFrame->CurrentCode().empty();
    // Live data and timers need both a code and a trading date; without either one the no-data
    // text replaces the loading text at once.
    if (hasCode && !pageFrame->TradingDate().empty()) {
        LoadRealtime();
        flowJoinTimer = flowRequestTimer = intraday::kSoon;
        ema5Timer = ema30Timer = kIntradayEmaFirstDelay;
    } else {
        SetNoDataTexts(intraday::kNoDataText);
        noData = true;
    }
    // Puts the buttons and the two money-flow panels back to the view chosen last, since
    // functionIndex outlasts hiding.
    SelectFunction(functionIndex);
    BuildHourLabels();
    asks[DailyAsk].Arm(0);
}

// Runs in every Update with a stock code, but an id already held ends it at once, so the best five
// are subscribed only once per stock. It uses pageFrame unchecked: Update has tested it before the
// call.
void AnalyseRealtimeChartUI::SubscribeDepth()
{
    const std::string& code = pageFrame->CurrentCode();
    if (!m_side.FivePriceId().empty())
        return;
    // The id is taken as the pool writes it, also when the call fails.
    if (m_side.Subscribe(code))
        subscribedCode = code;
}

// Turns due timers into armed asks. The flow timer is looked at only while there are bars, because
// the empty test comes first; the request takes its dates from them.
void AnalyseRealtimeChartUI::RunTimers(float seconds)
{
    auto due = [seconds](float& timer) { return intraday::Due(timer, seconds); };
    if (due(flowJoinTimer))
        RefreshNetFlow();
    // The next bar's asks: a retry already armed is asked now instead,
    // still counted as one failure the member heard of.
    if (!series.empty() && due(flowRequestTimer))
        asks[FlowAsk].Arm(0);
    if (due(ema5Timer))
        asks[Ema5Ask].Arm(0);
    if (due(ema30Timer))
        asks[Ema30Ask].Arm(0);
    // The chains run after the timers, so an ask armed above is seen in the same pass.
    for (RequestChain& ask : asks)
        ask.Update(seconds);
}

void AnalyseRealtimeChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The history comes before the live data, and the info text last, because it describes a
    // minute of the series those two fill.
    intraday::RunPending(reloadPending, [this] {
        LoadHistory();
        LoadRealtime();
        RefreshInfo();
    });
    glowPhase += seconds;
    // Keeps the phase from 0 to below 2. It is a loop because one slow frame can add more than a
    // whole cycle: 1.5 plus 5 is 6.5 and comes down to 0.5.
    while (glowPhase >= 2)
        glowPhase -= 2;
    // All that follows uses the page frame and its code without testing them again. The pending
    // reload and the glow above run in either case.
    if (!pageFrame || pageFrame->CurrentCode().empty())
        return;
    SubscribeDepth();
    RunTimers(seconds);
    // As the code is tested first, the flag stays set while there is no stock and the rebuild is
    // not lost.
    if (intraday::Take(detailDirty))
        RebuildDetailList();
}

void AnalyseRealtimeChartUI::RebuildDetailList()
{
    // Only the trades the quote store added since the last rebuild are
    // encoded; the list box keeps one item per cell.
    intraday::ListNewTrades(*this, m_side, *pageFrame, false);
}

// Handles a failed reply for one chain. A refused token is dropped and the question put again
// without a message; other codes reach the user only when the chain was waiting and Failed says
// the failure is to be told.
void AnalyseRealtimeChartUI::AskFailed(Ask ask, int32_t result)
{
    RequestChain& chain = asks[ask];
    if (result == intraday::kUnauthorised) {
        if (GameCenter* center = CurrentCenter())
            center->InvalidateDataToken();
        // The token is dropped in any case, but only a chain that waits for a reply asks again, so
        // a failure that answers another request starts nothing here.
        if (chain.Waiting(0))
            chain.RefusedAskAgain(0);
    } else if (chain.Waiting(0) && chain.Failed(0, result)) {
        ShowErrorCode(result);
    }
}

void AnalyseRealtimeChartUI::ResetAsks()
{
    for (RequestChain& ask : asks)
        ask.Stop();
}

void AnalyseRealtimeChartUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page passes nothing on, not even to the base class. It misses no data by that,
    // since OnShow clears and loads everything again.
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        // The order matters: old data and asks go first, and the daily ask is armed after
        // ResetAsks, which would stop it.
        ResetData(true);
        ResetAsks();
        asks[DailyAsk].Arm(0);
        ema5Loaded = ema30Loaded = false;
        ema5Timer = ema30Timer = 0;
        ema5.clear();
        ema30.clear();
        SetNoDataTexts(intraday::kLoadingText);
        if (pageFrame && !pageFrame->CurrentCode().empty()) {
            // Only the live data is loaded here; the history reload and the flow timers follow
            // when MsgMinuteBarsBuilt arrives.
            LoadRealtime();
        } else {
            SetNoDataTexts(intraday::kNoDataText);
            noData = true;
        }
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: LoadRealtime(); break;
    case ViewPageframeUI::MsgMinuteBarsBuilt:
        if (intraday::MinuteBarsBuilt(message, { ema5Timer, ema5Loaded }, { ema30Timer, ema30Loaded }, intraday::kSoon,
                                      { m_noDataLabels[0], m_noDataLabels[2] }, intraday::kNoDataText)) {
            reloadPending = true;
            flowJoinTimer = flowRequestTimer = intraday::kSoon;
        }
        break;
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataTexts(intraday::kNoDataText); break;
    case ViewPageframeUI::MsgLargePowerBuilt:
    case FeedMessage::kFivePrice:
        // The id is compared by value: another screen's update goes on.
        intraday::AnswerFeed(
            message, m_side.FivePriceId(), [this] { RefreshNetFlow(); }, [this] { RefreshDepth(); }, handled);
        break;
    case FeedMessage::kFivePriceError: m_side.DropSubscription(false); break;
    case GameCenter::kKLineMessage: {
        // Another period's reply (another screen's) answers no ask here.
        const int32_t result = int32_t(message.p1);
        handled = true;
        if (message.p2 != GameCenter::kDailyPeriod)
            break;
        if (result == 0) {
            // The chain is told only if it was waiting, but the levels are computed from any daily
            // reply, so bars requested elsewhere serve this chart too.
            if (asks[DailyAsk].Waiting(0))
                asks[DailyAsk].ReplyTo(0, 0);
            ComputeCdp();
        } else {
            AskFailed(DailyAsk, result);
        }
        break;
    }
    case GameCenter::kMinuteKHistoryMessage: {
        // Only the two averages' periods are this chart's; the page's
        // minute bars tell their own failures.
        const int32_t result = int32_t(message.p1);
        if (message.p2 != 30 && message.p2 != 5)
            break;
        // The reply's period picks the chain: 5 belongs to Ema5Ask and 30 to Ema30Ask. A good
        // reply loads that average even when its chain was not waiting.
        const Ask ask = message.p2 == 5 ? Ema5Ask : Ema30Ask;
        if (result != 0) {
            AskFailed(ask, result);
        } else {
            if (asks[ask].Waiting(0))
                asks[ask].ReplyTo(0, 0);
            LoadEmaOverlay(int32_t(message.p2));
        }
        break;
    }
    case GameCenter::kSellBuyMinutesMessage: {
        const int32_t result = int32_t(message.p1);
        if (result != 0) {
            AskFailed(FlowAsk, result);
        } else {
            if (asks[FlowAsk].Waiting(0))
                asks[FlowAsk].ReplyTo(0, 0);
            RefreshNetFlow();
        }
        break;
    }
    case UIMessageId::DailyReset:
        // `handled` is left as it is, so the base class gets the reset as well.
        ResetData(false);
        SetNoDataTexts(IsPreOpenPeriod() ? intraday::kNoDataText : intraday::kLoadingText);
        break;
    case UIMessageId::KeyDown:
        // Keys move the selection only while the crosshair is on. If Step answers false, the key
        // goes on to the base class.
        if (crosshairOn && m_realTimePanel &&
            keyedMinute.Step(int32_t(message.p1), selectedMinute, int32_t(series.size()))) {
            // The money flow follows the minute the keys chose.
            const float x = (float(series[size_t(keyedMinute.Minute())].seconds) + 0.005f) *
                            float(m_realTimePanel->Width) / kDaySeconds;
            // The chosen minute becomes a pointer position, so keys and mouse both go through
            // LocateCursor. Rounding takes the nearest pixel: 123.6 becomes 124, where a cast
            // would give 123.
            crosshairMouse[0] = int32_t(std::lround(x));
            LocateCursor();
            handled = true;
        }
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Serves the mode button and the CDP button. The display range starts again from the limit range
// when the mode is on, or else from the zoomed one, before RescalePrice works on it; rangeRef
// notes the reference price this was done for.
void AnalyseRealtimeChartUI::OnRangeClick(bool cdp)
{
    const double* range = ModeOn() ? limitRange : zoomRange;
    displayRange[0] = range[0];
    displayRange[1] = range[1];
    rangeRef = refPrice;
    RescalePrice();
    // The CDP button also adds the level line to the info text or takes it away, so the text is
    // built again.
    if (cdp)
        RefreshInfo();
}

// Works as a radio group: one button is down and its panel shown. An index out of range is moved
// to the nearest button.
void AnalyseRealtimeChartUI::SelectFunction(int32_t index)
{
    index = std::clamp(index, 0, kFunctionButtons - 1);
    for (int32_t i = 0; i < kFunctionButtons; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == index;
    // Stored before the test for full mode, in which both panels keep their state; ApplyFullMode
    // hands the index back in through its callback.
    functionIndex = index;
    if (m_fullButton && m_fullButton->Down)
        return;
    ShowControl(m_bigPanel, index == 0);
    ShowControl(m_netFundsPanel, index == 1);
}

// Applies the state of the full button to the panels and then moves the option row to the height
// that SwitchFullMode answers. Only Top changes here; the horizontal places come from
// LayoutCommon.
void AnalyseRealtimeChartUI::ApplyFullMode()
{
    const int32_t rowY =
        SwitchFullMode(m_fullButton && m_fullButton->Down, [this] { SelectFunction(functionIndex); });
    if (!m_realTimePanel && !m_fullRealPanel)
        return;
    // The casts give the braced list one pointer type; with a button and two check boxes mixed,
    // the type could not be deduced.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_fullButton), static_cast<VisualComponent*>(m_otcBox),
                                static_cast<VisualComponent*>(m_tseBox) })
        if (c)
            c->Top = rowY;
    for (VCCheckBox* box : m_todayBoxes)
        if (box)
            box->Top = rowY;
}

void AnalyseRealtimeChartUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // A double click hands the cursor from the keys back to the pointer.
    keyedMinute.Release();
    // The first callback returns text and legends to the state without a crosshair.
    // BuildNetFlowLegend does nothing while crosshairOn is set, so it takes effect only once the
    // cursor is off.
    intraday::ToggleCursor(
        crosshairOn, crosshairMouse[0], crosshairMouse[1], x, y,
        [this] {
            RefreshInfo();
            BuildNetFlowLegend();
        },
        [this] { LocateCursor(); });
}

void AnalyseRealtimeChartUI::OnChartMouseMove(int32_t x, int32_t y)
{
    // A pointer move takes the cursor from the keys only while the crosshair is on; otherwise the
    // keyed minute is left alone.
    if (crosshairOn)
        keyedMinute.Release();
    intraday::FollowPointer(crosshairOn, crosshairMouse[0], crosshairMouse[1], x, y, [this] { LocateCursor(); });
}

// Adds nothing at construction but its own class name; data, messages and painting are those of
// the base chart.
AnalyseChartUI::AnalyseChartUI(ViewPageframeUI* owner) : AnalyseRealtimeChartUI(owner, "AnalyseChartUI") { }

void AnalyseChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Only the two EMA boxes are placed; the others keep the layout's place.
    LayoutCommon(width, height, false);
    RescalePrice();
    // Width and font of the legend label may have changed with the layout, and both are part of
    // the key in LayoutLegend, so the legends are laid out again at the new size. With a crosshair
    // on, the call returns at once.
    BuildNetFlowLegend();
    EndLayout(*this, m_placedX, m_placedY);
}
