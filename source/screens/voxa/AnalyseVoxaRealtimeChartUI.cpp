// The Voxa realtime chart: controls, layout, show, the per-frame update with
// its timers and the best-five subscription, messages and the line options.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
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
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/voxa/FunnelPickUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A weekly or monthly reply looks at the held daily bars again after this.
constexpr float kVoxaRecheck = 5.0f;
// The ids of the three EMA replies. The constructor hands them to the request chain as the reply
// each EMA step waits for, and OnMessage handles them in one shared case, so both places must
// agree on them.
constexpr int32_t kVoxaEma23Message = 282;
constexpr int32_t kVoxaEma30Message = 283;
constexpr int32_t kVoxaEma5Message = 284;

} // namespace

// Sets up the request chain but sends nothing: steps start once they are armed by OnShow, by a
// message or by the step before them.
AnalyseVoxaRealtimeChartUI::AnalyseVoxaRealtimeChartUI(ViewPageframeUI* owner, const char* className)
    : CustomUI(className), pageFrame(owner), m_side(tradecells::kCellsPerTrade, false)
{
    liveBar.time = -1;
    // Makes one chain step: the message id that answers it, the call to Ask that sends it, and the
    // step that follows, none by default.
    auto step = [this](Timer s, int32_t reply, size_t next = RequestChain::kNone) {
        return RequestChain::Step { reply, [this, s] { return Ask(s); }, next };
    };
    // A step does not carry its Timer, and Arm, Stop and Countdown find it by that value, so this
    // list must stay in the order of the Timer enum. Net funds has reply 0 because Ask loads them
    // on the spot. EMA 23 is named as the follower of the daily levels; elsewhere here it is armed
    // just to repeat a request.
    requests.SetSteps({
        step(TimerNetFunds, 0),
        step(TimerSellBuy, GameCenter::kSellBuyMinutesMessage),
        step(TimerDailyLevels, GameCenter::kKLineMessage, TimerEma23),
        step(TimerEma5, kVoxaEma5Message),
        step(TimerEma30, kVoxaEma30Message),
        step(TimerEma23, kVoxaEma23Message),
    });
}

AnalyseVoxaRealtimeChartUI::~AnalyseVoxaRealtimeChartUI() = default;

VisualComponent* AnalyseVoxaRealtimeChartUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalyseVoxaRealtimeChartUI::LegendDocument(int32_t i) const
{
    return m_docs.At(i);
}

// May be null, so callers test the result before they send a request.
GameCenter* AnalyseVoxaRealtimeChartUI::CurrentCenter() const { return MainFrameUI::DataCenter(); }

// A layout without the button counts as not pressed; the same holds for CdpDown.
bool AnalyseVoxaRealtimeChartUI::ModeDown() const { return m_modeButton && m_modeButton->Down; }
bool AnalyseVoxaRealtimeChartUI::CdpDown() const { return m_cdpButton && m_cdpButton->Down; }

// Gives back what the screen holds outside itself: the depth subscription and the legend
// documents.
void AnalyseVoxaRealtimeChartUI::OnRelease()
{
    m_side.DropSubscription(true);
    m_docs.Release(m_largeNameLabel);
}

// Finds the controls first and attaches the handlers afterwards, since the handlers are set on the
// bound pointers. A layout may lack a control, which is why most handlers are attached behind a
// null test.
void AnalyseVoxaRealtimeChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    const intraday::ControlBinder bind(*this);
    auto any = [&bind](const std::string& name) { return bind.Any(name); };
    auto label = [&bind](const std::string& name) { return bind.Label(name); };
    auto button = [&bind](const std::string& name) { return bind.Button(name); };
    auto box = [&bind](const std::string& name) { return bind.Box(name); };
    auto numbered = intraday::Numbered;
    auto chartInput = [this](VisualComponent* c) {
        intraday::HookPointer(
            c, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
            [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
    };

    // Has to come before the handlers below: they use chart panels and buttons, such as the price
    // panels and the lock button, that are not looked up by name in this method.
    BindChart(bind, intraday::ChartControls::kAllParts);
    // In the order of voxa::TriggerSprite.
    m_triggerSprites = { any("BreakfirstPanel"), any("MidiumPanel"), any("JokerPanel") };
    m_triggerListPanel = any("TriggerListPanel");
    for (int32_t i = 0; i < kStamps; ++i) {
        m_bullButtons[i] = button(numbered("BullButton%d", i));
        m_bearButtons[i] = button(numbered("BearButton%d", i));
    }
    for (int32_t i = 0; i < 2; ++i)
        m_dayButtons[i] = button(numbered("DayButton%d", i));
    for (int32_t i = 0; i < kDayBoxes; ++i) {
        m_lastBoxes[i] = box(numbered("LastCheckBox%d", i));
        m_todayBoxes[i] = box(numbered("TodayCheckBox%d", i));
        m_lastonBoxes[i] = box(numbered("LastonCheckBox%d", i));
        m_todayonBoxes[i] = box(numbered("TodayonCheckBox%d", i));
    }
    m_tseBox = box("TseCheckBox");
    m_otcBox = box("OtcCheckBox");
    // "FivePricePanel", the depth templates and "DetailListBox".
    m_side.Bind(*this);
    // The layout counts these labels from 1 and the array from 0, so m_noDataLabels[0] is
    // "NoDataLabel1" and m_noDataLabels[2] is "NoDataLabel3".
    for (int32_t i = 0; i < 4; ++i)
        m_noDataLabels[i] = label(numbered("NoDataLabel%d", i + 1));
    m_settingButton = button("SettingButton");
    for (int32_t i = 0; i < 2; ++i) {
        m_funcButtons[i] = button(numbered("FuncButton%d", i));
        m_menuButtons[i] = button(numbered("MenuButton%d", i));
    }
    m_itemListPanel = any("ItemListPanel");
    m_boardPanel = any("BoardPanel");
    m_triggerPanel = any("TriggerPanel");
    m_linePanel = any("LinePanel");
    m_triggerLabel = label("TriggerLabel");
    m_nameLabel = label("NameLabel");
    m_timeLabel = label("TimeLabel");
    m_messageLabel = label("MessageLabel");
    m_priceLabel = label("PriceLabel");
    m_stateLabel = label("StateLabel");
    m_decLabel = label("DecLabel");
    m_noneLabel = label("NoneLabel");
    m_scrollBar1 = bind.ScrollBar("ScrollBar1");

    // Handlers.
    for (VisualComponent* chart : { m_realTimePanel, m_fullRealPanel, m_bigPanel, m_netFundsPanel })
        chartInput(chart);
    // The normal and the full-size panel share one painter, so a change to PaintPriceChart or
    // PaintVolume shows in both modes. The full-size pair starts hidden.
    intraday::HookPaint({ m_realTimePanel, m_fullRealPanel },
                        [this](VisualComponent* panel) { PaintPriceChart(panel); });
    intraday::HookPaint({ m_realTimeVolumePanel, m_fullVolumePanel },
                        [this](VisualComponent* panel) { PaintVolume(panel); });
    ShowControl(m_fullRealPanel, false);
    ShowControl(m_fullVolumePanel, false);
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { LayoutFullMode(); };
    if (m_triggerListPanel) {
        m_triggerListPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnTriggerStripPress(x, y);
        };
        m_triggerListPanel->PaintHandler = [this](VisualComponent* panel) { PaintTriggerStrip(panel); };
    }
    for (VCButton* day : m_dayButtons)
        if (day)
            day->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { OnDayButtonUp(c); };
    for (int32_t i = 0; i < kDayBoxes; ++i) {
        for (VCCheckBox* b : { m_lastBoxes[i], m_todayBoxes[i] })
            if (b)
                b->ClickHandler = [this](VisualComponent*) { OnDayCheckBoxClick(); };
        if (m_lastonBoxes[i])
            m_lastonBoxes[i]->ClickHandler = [this](VisualComponent*) { OnLastonCheckBoxClick(); };
        if (m_todayonBoxes[i])
            m_todayonBoxes[i]->ClickHandler = [this](VisualComponent*) { OnTodayonCheckBoxClick(); };
    }
    intraday::HookDepthPanel(m_side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); });
    // Hidden until it is needed; OnShow and a change of stock hide it again together with
    // switching the crosshair off.
    ShowControl(m_lockButton, false);
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) { OnLockButtonClick(); };
    if (m_modeButton)
        m_modeButton->ClickHandler = [this](VisualComponent*) { OnModeButtonClick(); };
    if (m_cdpButton)
        m_cdpButton->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnCdpButtonUp(); };
    if (m_settingButton)
        m_settingButton->ClickHandler = [this](VisualComponent*) { OnSettingButtonClick(); };
    intraday::HookPaint({ m_bigPanel }, [this](VisualComponent* panel) { PaintBigOrders(panel); });
    intraday::HookPaint({ m_netFundsPanel }, [this](VisualComponent* panel) { PaintNetFunds(panel); });
    for (VCButton* tab : m_funcButtons)
        if (tab)
            tab->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { SelectFunctionTab(c); };
    for (VCButton* tab : m_menuButtons)
        if (tab)
            tab->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { SelectMenuTab(c); };
    intraday::HookTradeList(
        *this, m_side.detailListBox,
        [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailItem(c, args); },
        [this](bool toEnd) { toEnd ? OnDetailScrollEnd() : OnDetailScrollStart(); });
    if (m_itemListPanel) {
        m_itemListPanel->PaintHandler = [this](VisualComponent* panel) { PaintTriggerRows(panel); };
        if (m_scrollBar1)
            AddScrollRegion(m_itemListPanel, m_scrollBar1);
    }
    intraday::AnchorAtBackground(*this, context);
}

// Scales the layout, then rebuilds what was measured in the old pixels: the full-size chart, time
// labels, scales, trigger rows and trigger marks. The panel heights must be final before these
// run.
void AnalyseVoxaRealtimeChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The layout is scaled at the origin; the screen goes back to where it
    // was placed afterwards.
    const int32_t bottom = intraday::ScaleAtOrigin(*this, m_bgPanel, width, height, m_placedX, m_placedY);
    intraday::StretchToBottom({ m_bigBasePanel, m_detailBasePanel, m_side.detailListBox, m_itemListPanel, m_bigPanel },
                              bottom);
    // The net funds panel and, below, the scroll bar are not in the stretched list. They copy the
    // height of their partner, so this must follow StretchToBottom or they would keep pace with
    // the old height.
    if (m_bigPanel && m_netFundsPanel)
        m_netFundsPanel->Height = m_bigPanel->Height;
    if (m_scrollBar1 && m_itemListPanel)
        m_scrollBar1->Height = m_itemListPanel->Height;
    FitFullChart(bottom, m_triggerListPanel ? m_triggerListPanel->Height : 0);
    LayoutFullMode();
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    // The labels are rebuilt for the new width, but the text of the sixth is carried over from the
    // present set. Before a first set of six exists an empty text is passed instead.
    timeLabels = voxa::TimeLabels(w, timeLabels.size() == 6 ? timeLabels[5].text : std::string());
    ComputeScales();
    LayoutTriggerRows();
    LayoutTriggerMarks();
    EndLayout(*this, m_placedX, m_placedY);
}

void AnalyseVoxaRealtimeChartUI::SetNoDataTexts(int32_t text) { intraday::SetCaptions(m_noDataLabels, text); }

// Empties the legends, titles and description of the stock shown so far. The dirty flags are
// dropped too, so that a title or description change still pending does not outlive the text it
// was for.
void AnalyseVoxaRealtimeChartUI::ClearDocuments()
{
    m_docs.ClearLines();
    for (std::string& text : m_titleTexts)
        text.clear();
    m_titleDirty.fill(false);
    m_descriptionDirty = false;
    intraday::EmptyViewers({ m_description, m_largeNameLabel });
    // Shrinks the viewer to its emptied content; without this it would keep the height of the old
    // description.
    if (m_description)
        m_description->Height = m_description->ContentHeight;
}

// Showing starts from nothing: data, crosshair, retries and requests are reset, then the tabs and
// day choice are applied and the loading begins. Messages are ignored while hidden, so whatever
// the screen held before may be out of date.
void AnalyseVoxaRealtimeChartUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A hidden chart holds nothing in the feed pool.
        m_side.DropSubscription(true);
        return;
    }
    crosshairOn = false;
    cursorPoint[0] = cursorPoint[1] = -1;
    ShowControl(m_lockButton, false);
    intraday::ForgetStock(m_side);
    // The two flags only ask for a reload; the next Update does the loading.
    seriesReload = true;
    tickListReload = true;
    series.clear();
    liveBar.time = -1;
    bigOrders.clear();
    triggerMarks.clear();
    triggerRows.clear();
    ema5Points.clear();
    ema30Points.clear();
    ClearDocuments();
    // The daily levels step is missing from this list because it is armed at the end of the
    // method.
    for (Timer t : { TimerNetFunds, TimerSellBuy, TimerEma5, TimerEma30, TimerEma23 })
        requests.Stop(t);
    // Lets the next minute bars call for the 5 and 30 minute EMAs again; a flag left set would
    // mark them as already asked for.
    for (bool& requested : emaRequested)
        requested = false;
    ResetRetries();
    ApplyLineSettings();
    // Applies the day choice the buttons already show. With button 0 down it is applied first and
    // button 1 after it if that is down too; with button 0 up, button 1 is applied even when
    // neither is down.
    if (m_dayButtons[0] && m_dayButtons[0]->Down) {
        OnDayButtonUp(m_dayButtons[0]);
        if (m_dayButtons[1] && m_dayButtons[1]->Down)
            OnDayButtonUp(m_dayButtons[1]);
    } else {
        OnDayButtonUp(m_dayButtons[1]);
    }
    // Loading is assumed first and replaced when there is no stock or its quote is frozen. With a
    // stock but no trading date yet, the loading text stays and the two steps wait for the message
    // that minute bars were built.
    SetNoDataTexts(intraday::kLoadingText);
    if (!pageFrame || pageFrame->CurrentCode().empty() || pageFrame->QuoteFrozen())
        SetNoDataTexts(intraday::kNoDataText);
    else if (!pageFrame->TradingDate().empty())
        for (Timer t : { TimerNetFunds, TimerSellBuy })
            requests.Arm(t);
    // The function tab chosen earlier is kept, with anything other than 1 falling back to the
    // first tab, while the menu returns to its first tab.
    SelectFunctionTab(m_funcButtons[functionTab == 1 ? 1 : 0]);
    SelectMenuTab(m_menuButtons[0]);
    BuildTriggers();
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    timeLabels = voxa::TimeLabels(w, timeLabels.size() == 6 ? timeLabels[5].text : std::string());
    // Armed even without a stock: Update leaves before it runs the chain while the code is empty,
    // so the step waits until a stock is there.
    requests.Arm(TimerDailyLevels);
}

// Runs a step when the chain finds it due. Asked means a request went out and its reply is
// awaited; Ended means there is nothing to wait for, because the work was done at once, the step
// armed itself again or no data center exists.
RequestChain::Outcome AnalyseVoxaRealtimeChartUI::Ask(Timer step)
{
    using Outcome = RequestChain::Outcome;
    if (step == TimerNetFunds) {
        LoadNetFunds();
        return Outcome::Ended;
    }
    if (step == TimerSellBuy && series.empty()) {
        // Waits, armed, for the series its dates come from.
        requests.Arm(TimerSellBuy);
        return Outcome::Ended;
    }
    GameCenter* center = CurrentCenter();
    if (!center)
        return Outcome::Ended;
    // pageFrame is used without a test here: Update runs the chain only after checking that there
    // is a page frame with a stock code.
    const std::string code = pageFrame->CurrentCode();
    const std::string tag = ClassName();
    switch (step) {
    case TimerSellBuy:
        // The first and last bars of the series bound the dates asked for, which is why an empty
        // series was turned away above.
        center->RequestSellBuyMinutes(intraday::CompactDate(series.front().timeText),
                                      intraday::CompactDate(series.back().timeText), code, true, false, tag);
        break;
    case TimerDailyLevels:
        // Bars of another stock give no levels of this one.
        if (intraday::HoldsDailyBars(*center, code)) {
            // EMA 23 may still be on its way at this point; its reply calls ComputeDayLevels
            // again, so the levels are worked out a second time with it.
            ComputeDayLevels();
            return Outcome::Ended;
        }
        center->RequestDailyKLine(code, intraday::kDailyBars, true, false, tag);
        break;
    case TimerEma5:
        center->RequestEma5Min(code, false, tag);
        // Set once the request is sent. It tells the minute bar message that this EMA needs no new
        // request, and lets a token reply repeat it if it was refused.
        emaRequested[Ema5] = true;
        break;
    case TimerEma30:
        center->RequestEma30Min(code, false, tag);
        emaRequested[Ema30] = true;
        break;
    case TimerEma23:
        center->RequestEma23(code, false, tag);
        emaRequested[Ema23] = true;
        break;
    default: return Outcome::Ended;
    }
    return Outcome::Asked;
}

// The order matters: the minute series is loaded before the chain runs, so a sell/buy step due in
// the same frame finds its dates, and the legends are flushed last, after the loads that may
// change them.
void AnalyseVoxaRealtimeChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Runs ahead of the stock check, so a pending reload is carried out without a stock as well.
    // The live bar is updated on the loaded series before the latest minute is selected.
    intraday::RunPending(seriesReload, [this] {
        LoadMinuteSeries();
        UpdateLiveBar();
        SelectLatest();
    });
    if (!pageFrame || pageFrame->CurrentCode().empty()) {
        FlushLegends();
        return;
    }
    // Called each frame with the present code, so a stock change, or a subscription dropped after
    // a feed error, is dealt with here and needs no extra call in OnMessage.
    intraday::KeepDepthSubscribed(m_side, pageFrame->CurrentCode(), [this] { LoadFivePrice(); });
    requests.Update(seconds);
    // The trades are listed at most once a frame, however many quote
    // messages arrived since the last one.
    if (intraday::Take(tickListReload))
        LoadTickList();
    FlushLegends();
}

// Used on show and on a stock change, so failures met with the previous stock neither delay the
// requests of the new one nor keep its first error from being reported.
void AnalyseVoxaRealtimeChartUI::ResetRetries()
{
    m_dailyRetry.Reset();
    m_sellBuyRetry.Reset();
    for (RetryBackoff& retry : m_emaRetry)
        retry.Reset();
}

// Handles a failed EMA reply. A refused one is not armed here, as repeating it with the same token
// would be refused again; other failures are reported once a run and armed after the backoff
// delay.
void AnalyseVoxaRealtimeChartUI::EmaFailed(int32_t result, EmaKind kind, Timer timer)
{
    if (result == intraday::kUnauthorised) {
        // Asked again when the new token arrives (message 280 with 0).
        if (GameCenter* center = CurrentCenter())
            center->RequestVoxaToken(std::string());
        return;
    }
    RetryBackoff& retry = m_emaRetry[kind];
    if (retry.TakeReport())
        ShowErrorCode(result);
    requests.Arm(timer, retry.Failed());
}

// Shared by the daily bars and the sell/buy minutes, which use the data token and not the Voxa
// one. It arms nothing: the caller decides when to ask again. A refusal drops the token and is not
// shown as an error.
void AnalyseVoxaRealtimeChartUI::DayLevelFailed(int32_t result, RetryBackoff& retry)
{
    if (result == intraday::kUnauthorised) {
        if (GameCenter* center = CurrentCenter())
            center->InvalidateDataToken();
    } else if (retry.TakeReport()) {
        ShowErrorCode(result);
    }
}

void AnalyseVoxaRealtimeChartUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen takes no message and does not pass it to the base class either; OnShow makes
    // up for it by starting over.
    if (!IsVisible())
        return;
    // Holds the result code in the replies; other messages use p1 differently, as KeyDown does for
    // the key.
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        intraday::ForgetStock(m_side);
        requests.Arm(TimerDailyLevels);
        todayOpen = todayHigh = todayLow = 0;
        volumeScale = 0;
        for (double& v : lastDay)
            v = 0;
        for (float& v : cdp)
            v = 0;
        for (float& v : dailyMa)
            v = 0;
        ema23 = 0;
        chartReference = dayReference = 0;
        // The sell/buy step may stay armed: the series is emptied below, and Ask keeps putting
        // that step off until the new stock's bars are loaded.
        for (Timer t : { TimerEma5, TimerEma30, TimerEma23, TimerNetFunds })
            requests.Stop(t);
        ShowControl(m_noneLabel, false);
        triggerMarks.clear();
        triggerRows.clear();
        series.clear();
        bigOrders.clear();
        ema5Points.clear();
        ema30Points.clear();
        liveBar.time = -1;
        for (bool& requested : emaRequested)
            requested = false;
        tickListReload = true;
        ClearDocuments();
        crosshairOn = false;
        ShowControl(m_lockButton, false);
        ResetRetries();
        SetNoDataTexts(pageFrame && !pageFrame->CurrentCode().empty() ? intraday::kLoadingText : intraday::kNoDataText);
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: UpdateLiveBar(); break;
    case ViewPageframeUI::MsgMinuteBarsBuilt: {
        // The EMA steps the new bars call for: armed when left above 0.
        float ema5 = 0, ema30 = 0;
        if (intraday::MinuteBarsBuilt(message, { ema5, emaRequested[Ema5] }, { ema30, emaRequested[Ema30] },
                                      RequestChain::kSoon, { m_noDataLabels[2], m_noDataLabels[0] },
                                      intraday::kNoDataText)) {
            // The bars are loaded by the next Update, which does so before it runs the steps armed
            // here.
            seriesReload = true;
            for (Timer t : { TimerNetFunds, TimerSellBuy })
                requests.Arm(t);
        }
        // A countdown left at 0 is skipped, so an EMA step already waiting for a retry keeps its
        // own delay.
        for (auto [timer, countdown] : { std::pair { TimerEma5, ema5 }, std::pair { TimerEma30, ema30 } })
            if (countdown > 0)
                requests.Arm(timer, countdown);
        break;
    }
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataTexts(intraday::kNoDataText); break;
    case ViewPageframeUI::MsgLargePowerBuilt:
    case FeedMessage::kFivePrice:
        // Another symbol's update goes on to the screens that hold it.
        intraday::AnswerFeed(
            message, m_side.FivePriceId(), [this] { LoadNetFunds(); }, [this] { LoadFivePrice(); }, handled);
        break;
    case FeedMessage::kFivePriceError: m_side.DropSubscription(false); break;
    case GameCenter::kKLineMessage:
        if (message.p2 != GameCenter::kDailyPeriod) {
            // A weekly or monthly reply is not this screen's: the held daily
            // bars are looked at again, never sooner than a retry due.
            requests.Arm(TimerDailyLevels, std::max(requests.Countdown(TimerDailyLevels), kVoxaRecheck));
        } else if (result == 0) {
            m_dailyRetry.Reset();
            requests.ReplyTo(TimerDailyLevels, 0);
        } else {
            DayLevelFailed(result, m_dailyRetry);
            // Armed after a refusal too, so the daily bars are asked for again without waiting for
            // a token message.
            requests.Arm(TimerDailyLevels, m_dailyRetry.Failed());
        }
        // Keeps the K-line reply from the base class; the sell/buy and EMA replies go on to it.
        handled = true;
        break;
    case GameCenter::kSellBuyMinutesMessage:
        if (result == 0) {
            m_sellBuyRetry.Reset();
            LoadNetFunds();
        } else {
            // Asked again with the next minute; reported once a run.
            DayLevelFailed(result, m_sellBuyRetry);
        }
        break;
    case GameCenter::kVoxaTokenMessage: {
        // The EMA requests the old token lost go again now; without a token,
        // after their backoff (refused again, they fetch another), and a
        // run of failed fetches is told once.
        bool tell = false;
        // Goes through the EMAs that were both requested and refused. On a failed fetch the
        // refused mark stays, so a token that arrives later still sends the request again.
        for (auto [kind, timer] : { std::pair { Ema5, TimerEma5 }, std::pair { Ema30, TimerEma30 },
                                    std::pair { Ema23, TimerEma23 } }) {
            if (!emaRequested[kind] || !m_emaRefused[kind])
                continue;
            if (result == 0) {
                m_emaRefused[kind] = false;
                // A retry already counting down is left alone; otherwise repeated token failures
                // would keep pushing it back.
                requests.Arm(timer);
            } else if (!requests.Armed(timer)) {
                // TakeReport stands first so that it runs for each refused EMA. Behind a true tell
                // it would be skipped, and that EMA would report the same run of failures later.
                tell = m_emaRetry[kind].TakeReport() || tell;
                requests.Arm(timer, m_emaRetry[kind].Failed());
            }
        }
        if (tell)
            ShowErrorCode(result);
        break;
    }
    case ViewPageframeUI::MsgLongShortHistory: BuildTriggers(); break;
    case kVoxaEma23Message:
    case kVoxaEma30Message:
    case kVoxaEma5Message: {
        const EmaKind kind = message.id == kVoxaEma5Message ? Ema5 : message.id == kVoxaEma30Message ? Ema30 : Ema23;
        const Timer timer = kind == Ema5 ? TimerEma5 : kind == Ema30 ? TimerEma30 : TimerEma23;
        // Set before the result is handled and overwritten by each reply, so a success or a
        // different error clears an earlier refusal.
        m_emaRefused[kind] = result == intraday::kUnauthorised;
        if (result == 0) {
            m_emaRetry[kind].Reset();
            if (kind == Ema5)
                LoadEma5Min();
            else if (kind == Ema30)
                LoadEma30Min();
            else
                ComputeDayLevels();
        } else {
            EmaFailed(result, kind, timer);
        }
        break;
    }
    case UIMessageId::DailyReset:
        // Clears the day's prices and orders but leaves the trigger rows and daily levels as they
        // are.
        intraday::ForgetStock(m_side);
        series.clear();
        bigOrders.clear();
        liveBar.time = -1;
        crosshairOn = false;
        ClearDocuments();
        requests.Stop(TimerNetFunds);
        SetNoDataTexts(IsPreOpenPeriod() ? intraday::kNoDataText : intraday::kLoadingText);
        break;
    case UIMessageId::KeyDown:
        // Keys move the selection while the crosshair is on. A key that does not move the minute
        // is left unhandled and goes to the base class.
        if (crosshairOn && keyedMinute.Step(int32_t(message.p1), selectedMinute, int32_t(series.size()))) {
            // The big orders follow the minute the keys chose.
            const float w = m_realTimePanel ? float(m_realTimePanel->Width) : chartWidth;
            // Turns the minute back into a pointer position so that keys and mouse share
            // SelectAtPointer. A bar halfway through the day's seconds on a panel 400 pixels wide
            // gives x = 200.
            const float x =
                (float(series[size_t(keyedMinute.Minute())].time) + 0.005f) * w / float(voxa::kDaySeconds);
            mousePoint[0] = int32_t(std::lround(x));
            SelectAtPointer();
            handled = true;
        }
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseVoxaRealtimeChartUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    // Peek is compared, not Get, as the test needs just the dialog already there. The null test on
    // child matters because a null child would otherwise match a dialog that does not exist yet.
    if (!child || child != m_lineOptions.Peek() || result != ResultOk)
        return;
    // The new line settings come first, then the range and the scales; the selection is renewed
    // last, under the pointer or at the latest minute, so its legends match the chosen lines.
    ApplyLineSettings();
    ApplyRange();
    ComputeScales();
    if (crosshairOn)
        SelectAtPointer();
    else
        SelectLatest();
}

FunnelPickUI* AnalyseVoxaRealtimeChartUI::GetLineOptionsDialog() { return m_lineOptions.Get(); }
