// The Plen realtime chart: controls and their handlers, layout, show, the
// per-frame update with its request countdowns, and the messages.
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

// Countdown that OnShow gives the two EMA requests; RunTimers then arms their chains when it runs
// out.
constexpr float kPlenRtEmaSoon = 0.01f;
constexpr int32_t kPlenRtHours = 5;
// The panel's width covers 4.5 hours, 09:00 to 13:30, the same 16200 seconds that TimeX divides
// by. Labels and plotted points line up only while the two agree.
constexpr double kPlenRtHourSteps = 4.5;

// "YYYYMMDD" of a "YYYY/MM/DD ..." or "YYYYMMDD..." text; empty when short.
std::string PlenRtCompactDate(const std::string& text)
{
    // A slash at index 4 tells the two forms apart, and the size test before it keeps the index in
    // range.
    if (text.size() >= 10 && text[4] == '/')
        return intraday::CompactDate(text);
    // "202405060901" gives "20240506". A text under eight characters gives an empty string, not a
    // partial date.
    return text.size() >= 8 ? text.substr(0, 8) : std::string();
}

} // namespace

AnalysePlenRealtimeChartUI::AnalysePlenRealtimeChartUI(ViewPageframeUI* page)
    : AnalysePlenRealtimeChartUI(page, "AnalysePlenRealtimeChartUI")
{
}

// Builds the five request chains but sends nothing: a step runs later, once RunTimers has armed
// its chain. A step returns Asked when a request went out and a reply is due, or Ended when there
// is nothing to wait for. The helper lambdas are captured by value because they are locals of this
// constructor.
AnalysePlenRealtimeChartUI::AnalysePlenRealtimeChartUI(ViewPageframeUI* page, const char* className)
    : CustomUI(className), owner(page)
{
    liveMinute.seconds = 0;
    using Outcome = RequestChain::Outcome;
    // Reads the stock at the moment a step runs, so a chain armed after a change of stock asks for
    // the new one.
    auto code = [this] { return owner ? owner->CurrentCode() : std::string(); };
    // A request that was not sent ends the chain, which would otherwise wait for a reply to
    // nothing.
    auto asked = [](bool sent) { return sent ? Outcome::Asked : Outcome::Ended; };
    asks[VolumeAverageAsk].SetSteps({ { kVolumeAverageMessage,
                                        [this, code, asked] {
                                            GameCenter* center = CurrentCenter();
                                            if (!center)
                                                return Outcome::Ended;
                                            // The center's list has no stock of its own, so it is
                                            // reused only if the code noted at the last good reply
                                            // is still the current one. ResetStockData clears that
                                            // code, which makes the next ask for a stock go out as
                                            // a request.
                                            if (volumeAverageCode == code() && !center->volumeAverages.empty()) {
                                                LoadAverageVolume();
                                                return Outcome::Ended;
                                            }
                                            return asked(center->RequestVolumeAverage(code(), true, ClassName()));
                                        },
                                        RequestChain::kNone } });
    // Bars of another stock give no levels of this one.
    asks[DailyKAsk].SetSteps({ { GameCenter::kKLineMessage,
                                 [this, code, asked] {
                                     GameCenter* center = CurrentCenter();
                                     if (!center)
                                         return Outcome::Ended;
                                     // When the center already holds this stock's daily bars, the
                                     // levels are computed at once and no request is sent.
                                     if (intraday::HoldsDailyBars(*center, code())) {
                                         ComputeCdpLevels();
                                         return Outcome::Ended;
                                     }
                                     return asked(center->RequestDailyKLine(code(), intraday::kDailyBars, true, false,
                                                                            ClassName()));
                                 },
                                 RequestChain::kNone } });
    asks[FlowAsk].SetSteps({ { GameCenter::kSellBuyMinutesMessage,
                               [this, code, asked] {
                                   GameCenter* center = CurrentCenter();
                                   // The date range comes from the first and last minute record,
                                   // and front() and back() are undefined on an empty vector, so
                                   // this test has to come first.
                                   if (minutes.empty() || !center)
                                       return Outcome::Ended;
                                   return asked(center->RequestSellBuyMinutes(
                                       PlenRtCompactDate(minutes.front().timeText),
                                       PlenRtCompactDate(minutes.back().timeText), code(), true, false, ClassName()));
                               },
                               RequestChain::kNone } });
    // Shared by both EMA steps, which differ in the period and in the flag they set. The flag is
    // passed by reference to a member, so it outlives this constructor; it is raised before the
    // request is made, whether or not that is then sent, and ResetStockData lowers it.
    auto minuteHistory = [this, code, asked](int32_t period, bool& requested) {
        GameCenter* center = CurrentCenter();
        if (!center)
            return Outcome::Ended;
        requested = true;
        return asked(center->RequestMinuteKHistory(period, code(), false, false, ClassName()));
    };
    asks[Ema5Ask].SetSteps({ { GameCenter::kMinuteKHistoryMessage,
                               [this, minuteHistory] { return minuteHistory(5, ema5Requested); },
                               RequestChain::kNone } });
    asks[Ema30Ask].SetSteps({ { GameCenter::kMinuteKHistoryMessage,
                                [this, minuteHistory] { return minuteHistory(30, ema30Requested); },
                                RequestChain::kNone } });
    for (RequestChain& ask : asks)
        ask.RetryFailures();
}

AnalysePlenRealtimeChartUI::~AnalysePlenRealtimeChartUI() = default;

VisualComponent* AnalysePlenRealtimeChartUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalysePlenRealtimeChartUI::LegendDocument(int32_t k) const
{
    return m_legendDocs.At(k);
}

// Looked up at every call instead of being stored. The result can be null, and the callers here
// test it before use.
GameCenter* AnalysePlenRealtimeChartUI::CurrentCenter() const { return MainFrameUI::DataCenter(); }

bool AnalysePlenRealtimeChartUI::ModeDown() const { return m_modeButton && m_modeButton->Down; }

// A hidden button counts as off even if it is still pressed.
bool AnalysePlenRealtimeChartUI::CdpShown() const
{
    return m_cdpButton && m_cdpButton->Visible && m_cdpButton->Down;
}

// The range is tested before the array is indexed, so an index outside 0 to 4 gives false, as does
// a missing box.
bool AnalysePlenRealtimeChartUI::LineBoxChecked(int32_t box) const
{
    return box >= 0 && box < kLineBoxes && m_lineBoxes[size_t(box)] && m_lineBoxes[size_t(box)]->Checked;
}

// Scans from the left and returns the first pressed button. OnVolFuncButton and SelectFuncButton
// keep at most one of them down.
int32_t AnalysePlenRealtimeChartUI::VolumeMode() const
{
    for (int32_t i = 0; i < kVolButtons; ++i)
        if (m_volButtons[size_t(i)] && m_volButtons[size_t(i)]->Down)
            return i;
    return -1;
}

void AnalysePlenRealtimeChartUI::OnRelease()
{
    side.DropSubscription(true);
    m_legendDocs.Release(m_largeNameLabel);
}

void AnalysePlenRealtimeChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    intraday::AnchorAtBackground(*this, context);
}

// Looks up the layout's controls by name, stores the pointers and attaches the handlers. Pointers
// can be null when a control is absent, so code that uses them directly tests them first. The
// handlers capture this and call the methods below.
void AnalysePlenRealtimeChartUI::BindControls()
{
    const intraday::ControlBinder bind(*this);
    auto any = [&bind](const std::string& name) { return bind.Any(name); };
    auto label = [&bind](const std::string& name) { return bind.Label(name); };
    auto button = [&bind](const std::string& name) { return bind.Button(name); };
    auto check = [&bind](const std::string& name) { return bind.Box(name); };
    // Stamps: drawn by hand by the painters, never by the control root.
    auto stamp = [](auto* c) {
        // Generic over the pointer type, so a hidden label can still be stored as a label.
        SetControlVisible(c, false);
        return c;
    };
    using Chart = intraday::ChartControls;
    BindChart(bind, Chart::kAllParts, 0, Chart::kTags | Chart::kDecorations | Chart::kTemplates | Chart::LargeName);
    m_beanPanel = stamp(any("BeanPanel"));
    stamp(any("BoardPanel"));
    for (int32_t i = 0; i < 6; ++i)
        stamp(any("NodeLabel" + std::to_string(i)));
    // The number in the name is the LineBox value: "TodayCheckBox3" switches Ema5Line. Reordering
    // the enum would connect boxes to the wrong lines.
    for (int32_t i = 0; i < kLineBoxes; ++i)
        m_lineBoxes[size_t(i)] = check("TodayCheckBox" + std::to_string(i));
    m_tseCheckBox = check("TseCheckBox");
    m_otcCheckBox = check("OtcCheckBox");
    // The best five with its templates and "DetailListBox".
    side.Bind(*this);
    m_greenPanel = any("GreenPanel");
    m_redPanel = any("RedPanel");
    m_buyRateLabel = label("BuyRateLabel");
    m_sellRateLabel = label("SellRateLabel");
    // These names count from 1, so m_noDataLabels[0] is "NoDataLabel1"; the other numbered
    // controls here count from 0.
    for (int32_t i = 0; i < kNoDataLabels; ++i)
        m_noDataLabels[size_t(i)] = stamp(label("NoDataLabel" + std::to_string(i + 1)));
    m_scoutButton = button("ScoutButton");
    m_soldierButton = button("SoldierButton");
    m_wolfButton = button("WolfButton");
    m_minRatioPanel = any("MinRatioPanel");
    for (int32_t i = 0; i < kFuncButtons; ++i)
        m_funcButtons[size_t(i)] = button("FuncButton" + std::to_string(i));
    for (int32_t i = 0; i < kMenuButtons; ++i)
        m_menuButtons[size_t(i)] = button("MenuButton" + std::to_string(i));
    for (int32_t i = 0; i < kVolButtons; ++i)
        m_volButtons[size_t(i)] = button("VolFuncButton" + std::to_string(i));
    m_bigRatioPanel = any("BigRatioPanel");
    m_bigNameLabel = stamp(label("BigNameLabel"));
    m_buySellListBox = dynamic_cast<VCListBox*>(any("BuySellListBox"));

    // Five panels share one pair of pointer handlers. The two volume strips are not in the list.
    for (VisualComponent* chart : { m_realTimePanel, m_fullRealPanel, m_bigPanel, m_netFundsPanel, m_minRatioPanel })
        intraday::HookPointer(
            chart, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
            [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
    // The normal and the full view share a painter, which gets the panel it is to draw on.
    intraday::HookPaint({ m_realTimePanel, m_fullRealPanel }, [this](VisualComponent* panel) { PaintChart(panel); });
    intraday::HookPaint({ m_realTimeVolumePanel, m_fullVolumePanel },
                        [this](VisualComponent* panel) { PaintVolume(panel); });
    intraday::HookPaint({ m_bigPanel }, [this](VisualComponent* panel) { PaintBigOrders(panel); });
    intraday::HookPaint({ m_netFundsPanel }, [this](VisualComponent* panel) { PaintNetFunds(panel); });
    intraday::HookPaint({ m_minRatioPanel }, [this](VisualComponent* panel) { PaintMinuteRatio(panel); });
    intraday::HookPaint({ m_bigRatioPanel }, [this](VisualComponent* panel) { PaintBigRatio(panel); });
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { ApplyFullMode(); };
    for (VCCheckBox* box : m_lineBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) { OnTodayCheckBox(); };
    intraday::HookDepthPanel(side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); });
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) { OnLockButton(); };
    for (VCButton* b : { m_modeButton, m_cdpButton })
        if (b)
            b->ClickHandler = [this](VisualComponent*) { OnModeButton(); };
    for (VCButton* b : m_funcButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { SelectFuncButton(c); };
    for (VCButton* b : m_menuButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { SelectMenuButton(c); };
    for (VCButton* b : m_volButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { OnVolFuncButton(c); };
    if (m_buySellListBox)
        m_buySellListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) {
            PaintBuySellRow(c, args);
        };
    // The scroll bar is read once, here, and the handler below keeps that pointer, which is null
    // when there is no list.
    VCScrollBar* tradeBar = side.detailListBox ? side.detailListBox->VScrollBar : nullptr;
    intraday::HookTradeList(
        *this, side.detailListBox,
        [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailRow(c, args); },
        [tradeBar](bool toEnd) { intraday::JumpScrollBar(tradeBar, toEnd); });
}

void AnalysePlenRealtimeChartUI::SetNoDataTexts(int32_t text) { intraday::SetCaptions(m_noDataLabels, text); }

// Makes the next legend build start from nothing. With the remembered markup gone, even an
// identical text is laid out again.
void AnalysePlenRealtimeChartUI::ClearLegendDocs()
{
    m_legendDocs.ClearLines();
    for (LegendShown& shown : m_legendShown) {
        // The old place has to be marked before laidOut is cleared below, because this test
        // depends on it; otherwise the old legend would stay on screen until something else redrew
        // that area.
        if (shown.drawn && shown.laidOut)
            MarkRedrawWithin(shown.place);
        shown.markup.clear();
        shown.laidOut = false;
    }
    // -2 differs from any record index and from -1, the value cursorMinute starts with, so it
    // matches no minute.
    m_legendMinute = -2;
}

// Offsets depend on the panel's width, so this runs on show and after each resize. With a width of
// 900 the hours 09:00 to 13:00 land at 0, 200, 400, 600 and 800.
void AnalysePlenRealtimeChartUI::BuildTimeLabels()
{
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    timeLabels.clear();
    for (int32_t i = 0; i < kPlenRtHours; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:00", int(9 + i));
        timeLabels.push_back({ text, int32_t(i * w / kPlenRtHourSteps) });
    }
    // The sixth entry has no text and stands at the right edge, 13:30, which is not a full hour.
    timeLabels.push_back({ std::string(), w });
}

void AnalysePlenRealtimeChartUI::SetEmptyPriceLabels()
{
    priceLabels =
        pane::EmptyScaleLabels<plenchart::AxisLabel>(m_realTimePanel ? m_realTimePanel->Height : 0, kPriceLabels);
}

// The data of the stock shown before: lists, series, its pivot levels and
// the live minute.
void AnalysePlenRealtimeChartUI::ResetStockData()
{
    side.depth.Clear();
    minutes.clear();
    bigOrderMinutes.clear();
    volumeAverages.clear();
    liveMinute = PlenMinutePoint();
    // Seconds count from 09:00, so 0 is a real time; -1 says there is no live minute yet.
    liveMinute.seconds = -1;
    ema5Requested = ema30Requested = false;
    ema5Timer = ema30Timer = 0;
    ema5Points.clear();
    ema30Points.clear();
    cdpLevels.fill(0);
    cursorLocked = false;
    cursorX = cursorY = -1;
    // With the code empty, a volume list fetched for the previous stock no longer passes the reuse
    // test in the VolumeAverageAsk step.
    volumeAverageCode.clear();
    // Ends retries that were still pending for the stock being left.
    for (RequestChain& ask : asks)
        ask.Stop();
}

// Showing starts the screen afresh, because OnMessage drops messages while it is hidden and the
// held data may be out of date. The countdowns are armed after ResetStockData, which clears some
// of them.
void AnalysePlenRealtimeChartUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    // Hidden, the screen holds nothing in the feed pool; shown, it asks again.
    side.DropSubscription(true);
    if (!visible)
        return;
    shinePhase = 0;
    noData = false;
    cursorX = cursorY = -1;
    cursorLocked = false;
    SetControlVisible(m_lockButton, false);
    rebuildMinutes = true;
    ResetStockData();
    volumeAverageTimer = sellBuyTimer = 0;
    rebuildSignals = refillLists = true;
    SetNoDataTexts(intraday::kLoadingText);
    // Without a stock, or with a frozen quote, the captions change from loading to no data and the
    // volume, flow and EMA countdowns stay at zero.
    if (owner && !owner->CurrentCode().empty() && !owner->QuoteFrozen()) {
        // While the page has no trading date the captions stay at loading; MsgMinuteBarsBuilt arms
        // the flow countdown later.
        if (!owner->TradingDate().empty()) {
            UpdateLiveBar();
            volumeAverageTimer = sellBuyTimer = intraday::kSoon;
            ema5Timer = ema30Timer = kPlenRtEmaSoon;
        }
    } else {
        SetNoDataTexts(intraday::kNoDataText);
        noData = true;
    }
    // The lower panel chosen before hiding is kept. The clamp holds the array index within 0 to 2.
    SelectFuncButton(m_funcButtons[size_t(std::clamp(funcIndex, 0, kFuncButtons - 1))]);
    SelectMenuButton(m_menuButtons[0]);
    BuildTimeLabels();
    // Armed in every case; Update returns before the countdowns run when there is no stock.
    dailyKTimer = intraday::kSoon;
}

// Handlers mostly set flags and countdowns, and the work is done here once a frame, so several
// messages between two frames cost one rebuild. Minutes are rebuilt before the timers run because
// the flow request takes its dates from them.
void AnalysePlenRealtimeChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (intraday::Take(rebuildSignals)) {
        LoadScoutSignals();
        LoadSoldierSignals();
        LoadWolfSignals();
    }
    // The order matters: records first, then the live minute, then the legend that shows them.
    if (rebuildMinutes) {
        RebuildMinuteRecords();
        UpdateLiveBar();
        RefreshLegendSelection();
        rebuildMinutes = false;
        ComputeStopLevels();
    }
    shinePhase += seconds;
    // Keeps the phase from 0 up to but not including 2. A phase of 1.9 plus a frame of 0.3 gives
    // 2.2, which wraps to 0.2; the loop also copes with a frame longer than two seconds.
    while (shinePhase >= 2)
        shinePhase -= 2;
    // Nothing is subscribed or requested without a stock. refillLists stays set meanwhile and is
    // served once there is one.
    if (!owner || owner->CurrentCode().empty())
        return;
    // Runs each frame, which is why other methods need only drop or forget a subscription: the
    // next frame subscribes for the current stock.
    intraday::KeepDepthSubscribed(side, owner->CurrentCode(), [this] { UpdateDepthTotals(); });
    RunTimers(seconds);
    if (intraday::Take(refillLists))
        RebuildTradeDetails();
}

void AnalysePlenRealtimeChartUI::RunTimers(float seconds)
{
    // A due timer asks at once, also when a retry of its list is armed; the
    // failures in a row still count from the first the member heard of.
    if (intraday::Due(volumeAverageTimer, seconds))
        asks[VolumeAverageAsk].Arm(0);
    // The emptiness test comes first and stops the countdown too, so the request waits, still
    // pending, until there are minutes to take a date range from.
    if (!minutes.empty() && intraday::Due(sellBuyTimer, seconds))
        asks[FlowAsk].Arm(0);
    asks[VolumeAverageAsk].Update(seconds);
    asks[FlowAsk].Update(seconds);
    if (intraday::Due(dailyKTimer, seconds))
        asks[DailyKAsk].Arm(0);
    asks[DailyKAsk].Update(seconds);
    if (intraday::Due(ema5Timer, seconds))
        asks[Ema5Ask].Arm(0);
    if (intraday::Due(ema30Timer, seconds))
        asks[Ema30Ask].Arm(0);
    asks[Ema5Ask].Update(seconds);
    asks[Ema30Ask].Update(seconds);
}

// Chains have a single step, hence the index 0. A failure that arrives while the chain is not
// waiting is ignored, since the request was not one of this chain's open ones.
void AnalysePlenRealtimeChartUI::AskFailed(Ask ask, int32_t result)
{
    RequestChain& chain = asks[ask];
    if (!chain.Waiting(0))
        return;
    // A refused token is not shown as an error: ReplyFailed discards the token, and the chain is
    // told to ask again.
    if (result == intraday::kUnauthorised) {
        ReplyFailed(result);
        // Failed() is true for the first failure in a row, so repeated retries do not show the
        // same error again.
        chain.RefusedAskAgain(0);
    } else if (chain.Failed(0, result)) {
        ShowErrorCode(result);
    }
}

// Closes the waiting step with result 0. The callers load the data even when this does nothing,
// because the center's lists may have been filled for another screen.
void AnalysePlenRealtimeChartUI::AskAnswered(Ask ask)
{
    if (asks[ask].Waiting(0))
        asks[ask].ReplyTo(0, 0);
}

void AnalysePlenRealtimeChartUI::ReplyFailed(int32_t result)
{
    if (result == intraday::kUnauthorised) {
        if (GameCenter* center = CurrentCenter())
            center->InvalidateDataToken();
    } else {
        ShowErrorCode(result);
    }
}

// A hidden screen ignores every message, the daily reset included; OnShow makes up for that by
// resetting and asking again. Cases that set handled keep the message from the base class, the
// others let it go on to it.
void AnalysePlenRealtimeChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // Holds a result code in the reply messages. For KeyDown the same field carries the key and is
    // read separately.
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The previous stock's best five goes back before the new one is asked.
        side.DropSubscription(true);
        // Comes before the countdowns are set. The EMA and flow requests are not armed here but
        // when the minute bars of the new stock are built.
        ResetStockData();
        dailyKTimer = intraday::kSoon;
        volumeAverageTimer = intraday::kSoon;
        side.ClearTrades();
        if (side.detailListBox)
            side.detailListBox->Items.clear();
        if (m_buySellListBox)
            m_buySellListBox->Items.clear();
        ClearLegendDocs();
        intraday::EmptyViewers({ m_description });
        refillLists = true;
        rebuildSignals = true;
        SetNoDataTexts(intraday::kLoadingText);
        if (!owner || owner->CurrentCode().empty()) {
            SetNoDataTexts(intraday::kNoDataText);
            noData = true;
        }
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: {
        // The page posts every quote, mostly one that moves nothing here:
        // the chart draws again when its live minute or an axis moved (the
        // header and the legends mark their own places).
        RedrawWhenChanged chart([this] {
            return std::make_tuple(liveMinute.seconds, liveMinute.close, liveMinute.volume,
                                   liveMinute.cumulativeVolume, topPrice, bottomPrice, centrePrice, refPrice, noData,
                                   minuteVolumeAxisMax, cumVolumeAxisMax, ratioAxisMax, highIndex, lowIndex, cursorX,
                                   cursorY, cursorMinute);
        });
        UpdateLiveBar();
        break;
    }
    case ViewPageframeUI::MsgMinuteBarsBuilt:
        // Passes both EMA countdowns and their flags by reference. On true, the records are
        // rebuilt in the next Update, and the flow request follows once its countdown ends.
        if (intraday::MinuteBarsBuilt(message, { ema5Timer, ema5Requested }, { ema30Timer, ema30Requested },
                                      intraday::kSoon, { m_noDataLabels[2], m_noDataLabels[0] },
                                      intraday::kNoDataText)) {
            rebuildMinutes = true;
            sellBuyTimer = intraday::kSoon;
        }
        break;
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataTexts(intraday::kNoDataText); break;
    case ViewPageframeUI::MsgLargePowerBuilt:
    case FeedMessage::kFivePrice:
        // Another symbol's update goes on to the screens that hold it.
        intraday::AnswerFeed(
            message, side.FivePriceId(), [this] { LoadBigOrders(); }, [this] { UpdateDepthTotals(); }, handled);
        break;
    case FeedMessage::kFivePriceError:
        // The pool's connection closed: every holder's destinations are
        // forgotten and asked again on the next frame.
        side.ForgetDestinations();
        break;
    case GameCenter::kKLineMessage:
        // A good reply for another period changes nothing here but is still marked as handled.
        if (result == 0 && message.p2 == GameCenter::kDailyPeriod) {
            AskAnswered(DailyKAsk);
            ComputeCdpLevels();
        } else if (result != 0) {
            AskFailed(DailyKAsk, result);
        }
        handled = true;
        break;
    case GameCenter::kMinuteKHistoryMessage: {
        // Only the two averages' periods are this chart's; the page's
        // minute bars tell their own failures.
        if (message.p2 != 30 && message.p2 != 5)
            break;
        const Ask ask = message.p2 == 5 ? Ema5Ask : Ema30Ask;
        if (result != 0) {
            AskFailed(ask, result);
            break;
        }
        AskAnswered(ask);
        if (ask == Ema30Ask)
            LoadEma30();
        else
            LoadEma5();
        break;
    }
    case GameCenter::kSellBuyMinutesMessage:
        if (result != 0) {
            AskFailed(FlowAsk, result);
        } else {
            // LoadBigOrders runs here and on MsgLargePowerBuilt, because a big-order record joins
            // both sources and either may arrive first.
            AskAnswered(FlowAsk);
            LoadBigOrders();
        }
        break;
    case kVolumeAverageMessage:
        if (result == 0) {
            AskAnswered(VolumeAverageAsk);
            // Notes the stock beside the list; the VolumeAverageAsk step compares this code before
            // it uses the list again.
            volumeAverageCode = owner ? owner->CurrentCode() : std::string();
            LoadAverageVolume();
        } else {
            AskFailed(VolumeAverageAsk, result);
        }
        handled = true;
        break;
    case MainFrameUI::MsgLongShortWarnings:
        LoadScoutSignals();
        handled = true;
        break;
    case MainFrameUI::MsgInfantry:
        LoadSoldierSignals();
        handled = true;
        break;
    case MainFrameUI::MsgTurnoverKama:
        LoadWolfSignals();
        handled = true;
        break;
    // Narrower than ResetStockData: the EMA points and the pivot levels are kept, and of the live
    // minute just the time is marked as absent.
    case UIMessageId::DailyReset:
        intraday::ForgetStock(side);
        minutes.clear();
        bigOrderMinutes.clear();
        liveMinute.seconds = -1;
        cursorLocked = false;
        if (side.detailListBox)
            side.detailListBox->Items.clear();
        ClearLegendDocs();
        volumeAverageTimer = 0;
        for (RequestChain& ask : asks)
            ask.Stop();
        SetNoDataTexts(intraday::kLoadingText);
        // Before the opening there is nothing to wait for, so the loading caption is replaced at
        // once.
        if (IsPreOpenPeriod())
            SetNoDataTexts(intraday::kNoDataText);
        break;
    case UIMessageId::KeyDown:
        // Keys move the cursor only while it is locked. The record count goes to Step along with
        // the current minute, and the new minute is then used as an index.
        if (cursorLocked && m_realTimePanel &&
            keyedMinute.Step(int32_t(message.p1), cursorMinute, int32_t(minutes.size()))) {
            // The big orders follow the minute the keys chose.
            const float x = TimeX(minutes[size_t(keyedMinute.Minute())].seconds, float(m_realTimePanel->Width));
            // Puts the pointer where the mouse would be for that minute, so keys and mouse share
            // PickCursorRecord. On a panel 810 pixels wide, 3600 seconds gives x = 180.
            pointer[0] = int32_t(std::lround(x));
            PickCursorRecord();
            handled = true;
        }
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- layout and tabs

void AnalysePlenRealtimeChartUI::OnResize(int32_t width, int32_t height) { ResizeChart(width, height, CentreLine); }

// Works from right to left, moving x to each box's left edge. A missing box is skipped and leaves
// no gap.
void AnalysePlenRealtimeChartUI::AlignLineBoxes(int32_t first)
{
    if (!m_realTimePanel)
        return;
    int32_t x = m_realTimePanel->Left + m_realTimePanel->Width;
    bool outermost = true;
    for (int32_t k = kLineBoxes - 1; k >= std::max(first, 0); --k) {
        VCCheckBox* box = m_lineBoxes[size_t(k)];
        if (!box)
            continue;
        box->Update(); // measures the caption
        // A box's own width keeps it apart from the caption on its right.
        x -= box->GetFullWidth() + (outermost ? 0 : box->Width);
        box->Left = x;
        outermost = false;
    }
}

// The steps build on each other: panels are scaled first, the full chart is fitted before
// ApplyFullMode takes a share of its height, and labels and axis come after the panels have their
// new size.
void AnalysePlenRealtimeChartUI::ResizeChart(int32_t width, int32_t height, int32_t firstLineBox)
{
    if (!IsLoaded())
        return;
    int32_t x = 0, y = 0, bottom = 0;
    ScaleKeepingSide(*this, width, height, x, y, nullptr, bottom);
    auto stretch = [bottom](VisualComponent* c, int32_t top) {
        if (c) {
            c->Top = top;
            // A top below the bottom edge gives height 0 instead of a negative one.
            c->Height = std::max(0, bottom - top);
        }
    };
    if (m_bigBasePanel)
        stretch(m_bigBasePanel, m_bigBasePanel->Top);
    if (m_bigPanel) {
        // The three lower panels take turns in the same place, so all get the top of the big-order
        // panel.
        const int32_t top = m_bigPanel->Top;
        for (VisualComponent* c : { m_bigPanel, m_netFundsPanel, m_minRatioPanel })
            stretch(c, top);
    }
    intraday::StretchToBottom({ m_detailBasePanel, side.detailListBox }, bottom);
    AlignLineBoxes(firstLineBox);
    FitFullChart(bottom);
    ApplyFullMode();
    BuildTimeLabels();
    UpdatePriceAxis();
    EndLayout(*this, x, y);
}

// Switches between the normal and the full view and moves the row of boxes under whichever chart
// is shown. It sets their Top; AlignLineBoxes sets the Left of the line boxes.
void AnalysePlenRealtimeChartUI::ApplyFullMode()
{
    const bool full = m_fullButton && m_fullButton->Down;
    int32_t row = 0;
    const int32_t xh = m_xPanel ? m_xPanel->Height : 0;
    if (full) {
        for (VisualComponent* c : { m_realTimePanel, m_realTimeVolumePanel, m_bigPanel, m_netFundsPanel,
                                    m_minRatioPanel })
            SetControlVisible(c, false);
        for (VCButton* b : m_volButtons)
            SetControlVisible(b, false);
        SetControlVisible(m_fullBasePanel, true);
        SetControlVisible(m_fullRealPanel, true);
        if (m_fullRealPanel && m_fullVolumePanel) {
            // The volume strip covers the lowest quarter of the full chart: with top 50 and height
            // 400 it is 100 high and starts at 350.
            m_fullVolumePanel->Height = m_fullRealPanel->Height / 4;
            m_fullVolumePanel->Top = m_fullRealPanel->Top + m_fullRealPanel->Height - m_fullVolumePanel->Height;
        }
        SetControlVisible(m_fullVolumePanel, true);
        row = m_fullRealPanel ? m_fullRealPanel->Top + m_fullRealPanel->Height + xh : 0;
    } else {
        row = m_realTimePanel ? m_realTimePanel->Top + m_realTimePanel->Height + xh : 0;
        SetControlVisible(m_realTimePanel, true);
        SetControlVisible(m_realTimeVolumePanel, true);
        // Brings back the lower panel chosen last, including one picked while the full view
        // covered it.
        SelectFuncButton(m_funcButtons[size_t(std::clamp(funcIndex, 0, kFuncButtons - 1))]);
        for (VisualComponent* c : { m_fullBasePanel, m_fullRealPanel, m_fullVolumePanel })
            SetControlVisible(c, false);
    }
    std::vector<VisualComponent*> rowControls { m_fullButton, m_otcCheckBox, m_tseCheckBox };
    for (VCCheckBox* box : m_lineBoxes)
        rowControls.push_back(box);
    for (VisualComponent* c : rowControls)
        if (c)
            c->Top = row;
}

// Makes the three buttons exclusive and shows the matching panel. If pressed is null, no button is
// down, but funcIndex is kept and still decides the panel.
void AnalysePlenRealtimeChartUI::SelectFuncButton(VisualComponent* pressed)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if (VCButton* b = m_funcButtons[size_t(i)]) {
            b->Down = b == pressed;
            if (b == pressed)
                index = i;
        }
    if (index >= 0)
        funcIndex = index;
    for (VisualComponent* c : { m_bigPanel, m_netFundsPanel, m_minRatioPanel })
        SetControlVisible(c, false);
    for (VCButton* b : m_volButtons)
        SetControlVisible(b, false);
    // The full chart covers the lower panels.
    if (m_fullButton && m_fullButton->Down)
        return;
    if (funcIndex == 0) {
        SetControlVisible(m_bigPanel, true);
    } else if (funcIndex == 1) {
        SetControlVisible(m_netFundsPanel, true);
    } else {
        SetControlVisible(m_minRatioPanel, true);
        for (int32_t i = 0; i < kVolButtons; ++i)
            if (VCButton* b = m_volButtons[size_t(i)]) {
                SetControlVisible(b, true);
                // Opening the ratio panel presses the first volume button again, so VolumeMode
                // starts from 0 whatever was chosen before.
                b->Down = i == 0;
            }
    }
}

void AnalysePlenRealtimeChartUI::SelectMenuButton(VisualComponent* pressed)
{
    for (VCButton* b : m_menuButtons)
        if (b)
            b->Down = b == pressed;
    SetControlVisible(side.detailListBox, false);
    SetControlVisible(m_bigRatioPanel, false);
    SetControlVisible(m_buySellListBox, false);
    // The null test keeps a missing first button from matching a null argument; null selects the
    // big-order share and its table.
    if (pressed && pressed == m_menuButtons[0]) {
        SetControlVisible(side.detailListBox, true);
    } else {
        SetControlVisible(m_bigRatioPanel, true);
        SetControlVisible(m_buySellListBox, true);
    }
}

void AnalysePlenRealtimeChartUI::OnVolFuncButton(VisualComponent* pressed)
{
    for (VCButton* b : m_volButtons)
        if (b)
            b->Down = b == pressed;
}

void AnalysePlenRealtimeChartUI::OnModeButton()
{
    // The range has to be chosen first, because the axis is then laid out for it.
    ApplyRangeMode();
    UpdatePriceAxis();
}

// A line switched on or off can change the price axis as well as the legend, so both are
// refreshed.
void AnalysePlenRealtimeChartUI::OnTodayCheckBox()
{
    UpdatePriceAxis();
    RefreshLegendSelection();
}

void AnalysePlenRealtimeChartUI::OnLockButton()
{
    cursorLocked = false;
    SetControlVisible(m_lockButton, false);
    RefreshLegendSelection();
}

void AnalysePlenRealtimeChartUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // A double click picks by pointer, so the minute chosen with the keys is given up before the
    // lock is toggled.
    keyedMinute.Release();
    intraday::ToggleCursor(
        cursorLocked, pointer[0], pointer[1], x, y,
        [this] {
            RefreshLegendSelection();
            BuildBigOrderLegends();
        },
        [this] { PickCursorRecord(); });
}

// While the cursor is locked, moving the mouse gives up the minute chosen with the keys.
void AnalysePlenRealtimeChartUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (cursorLocked)
        keyedMinute.Release();
    intraday::FollowPointer(cursorLocked, pointer[0], pointer[1], x, y, [this] { PickCursorRecord(); });
}
