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
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kIntradayLoadingText = 87;
constexpr int32_t kIntradayNoDataText = 88;
constexpr float kIntradaySoon = 0.001f;
constexpr float kIntradayEmaFirstDelay = 0.01f;
constexpr float kIntradayDailyRetry = 5.0f;
constexpr int32_t kIntradayDailyBars = 999;
constexpr int32_t kIntradayUnauthorised = 401;
constexpr int32_t kIntradayFiveMinutes = 300;
constexpr int32_t kIntradayThirtyMinutes = 1800;

// YYYYMMDD of a "YYYY/MM/DD ..." text; empty when it is too short.
std::string IntradayCompactDate(const std::string& dateTime)
{
    if (dateTime.size() < 10)
        return std::string();
    return dateTime.substr(0, 4) + dateTime.substr(5, 2) + dateTime.substr(8, 2);
}

} // namespace

AnalyseRealtimeChartUI::AnalyseRealtimeChartUI(ViewPageframeUI* owner, const char* className)
    : CustomUI(className), pageFrame(owner), m_side(kTradeColumns, false)
{
    liveMinute.seconds = -1;
    for (auto& doc : m_docs)
        doc = std::make_unique<HTMLDocument>();
}

AnalyseRealtimeChartUI::~AnalyseRealtimeChartUI() = default;

VisualComponent* AnalyseRealtimeChartUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalyseRealtimeChartUI::LegendDocument(int32_t i) const
{
    return i >= 0 && i < kLegendDocuments ? m_docs[size_t(i)].get() : nullptr;
}

void AnalyseRealtimeChartUI::OnRelease()
{
    // The legend viewer must not keep showing a document that goes away.
    if (m_largeNameLabel)
        m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
    for (auto& doc : m_docs)
        doc.reset();
}

void AnalyseRealtimeChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto any = [this](const char* name, bool hide) {
        VisualComponent* c = BindControl(*this, name);
        if (hide)
            ShowControl(c, false);
        return c;
    };
    auto text = [&any](const char* name) { return dynamic_cast<VCLabel*>(any(name, true)); };
    auto toggle = [&any](const char* name, bool hide) { return dynamic_cast<VCButton*>(any(name, hide)); };
    auto chartInput = [this](VisualComponent* c) {
        if (!c)
            return;
        c->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMouseMove(x, y); };
        c->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnChartDoubleClick(x, y); };
    };
    m_bgPanel = any("BgPanel", false);
    m_xPanel = any("XPanel", true);
    m_yPanel = any("YPanel", true);
    m_realTimePanel = any("RealTimePanel", false);
    m_shinePanel = any("ShinePanel", true);
    m_shineCenterPanel = any("ShineCenterPanel", true);
    any("DotPanel", true);
    any("DotPanel2", true);
    any("MainLabel", true);
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_xLabel = text("XLabel");
    m_yLabel = text("YLabel");
    m_markLabel = text("MarkLabel");
    m_realTimeVolumePanel = any("RealTimeVolumePanel", false);
    m_fullButton = toggle("FullButton", false);
    m_fullBasePanel = any("FullBasePanel", true);
    m_fullRealPanel = any("FullRealPanel", true);
    m_fullVolumePanel = any("FullVolumePanel", true);
    for (int32_t i = 0; i < kOptionBoxes; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "TodayCheckBox%d", int(i));
        m_todayBoxes[i] = dynamic_cast<VCCheckBox*>(any(name, false));
        if (m_todayBoxes[i])
            m_todayBoxes[i]->ClickHandler = [this](VisualComponent*) {
                RescalePrice();
                RefreshInfo();
            };
    }
    m_tseBox = dynamic_cast<VCCheckBox*>(any("TseCheckBox", false));
    m_otcBox = dynamic_cast<VCCheckBox*>(any("OtcCheckBox", false));
    m_description = dynamic_cast<VCHTMLViewer*>(any("Description", false));
    // The depth templates ("NoDataLabel2" among them), "FivePricePanel" and the list.
    m_side.Bind(*this);
    for (int32_t i = 0; i < 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "NoDataLabel%d", int(i + 1));
        m_noDataLabels[i] = text(name);
    }
    m_lockButton = toggle("LockButton", true);
    m_modeButton = toggle("ModeButton", false);
    m_cdpButton = toggle("CdpButton", false);
    m_bigBasePanel = any("BigBasePanel", false);
    m_bigPanel = any("BigPanel", false);
    m_largeNameLabel = dynamic_cast<VCHTMLViewer*>(any("LargeNameLabel", true));
    m_netFundsPanel = any("NetFundsPanel", false);
    for (int32_t i = 0; i < kFunctionButtons; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", int(i));
        m_funcButtons[i] = toggle(name, false);
        if (m_funcButtons[i])
            m_funcButtons[i]->ClickHandler = [this, i](VisualComponent*) { SelectFunction(i); };
    }
    m_detailBasePanel = any("DetailBasePanel", false);

    for (VisualComponent* chart : { m_realTimePanel, m_fullRealPanel }) {
        chartInput(chart);
        if (chart)
            chart->PaintHandler = [this](VisualComponent* panel) { PaintChart(panel); };
    }
    for (VisualComponent* volume : { m_realTimeVolumePanel, m_fullVolumePanel })
        if (volume)
            volume->PaintHandler = [this](VisualComponent* panel) { PaintVolume(panel); };
    chartInput(m_bigPanel);
    chartInput(m_netFundsPanel);
    if (m_bigPanel)
        m_bigPanel->PaintHandler = [this](VisualComponent* panel) { PaintFlowBands(panel); };
    if (m_netFundsPanel)
        m_netFundsPanel->PaintHandler = [this](VisualComponent* panel) { PaintNetFlow(panel); };
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { ApplyFullMode(); };
    if (m_side.fivePricePanel) {
        m_side.fivePricePanel->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
        m_side.fivePricePanel->PaintHandler = [this](VisualComponent* panel) { PaintFivePrice(panel); };
    }
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) {
            crosshairOn = false;
            ShowControl(m_lockButton, false);
        };
    if (m_modeButton)
        m_modeButton->ClickHandler = [this](VisualComponent*) { OnRangeClick(false); };
    if (m_cdpButton)
        m_cdpButton->ClickHandler = [this](VisualComponent*) { OnRangeClick(true); };
    if (VCListBox* list = m_side.detailListBox) {
        list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailCell(c, args); };
        if (list->VScrollBar)
            AddScrollRegion(list, list->VScrollBar);
    }
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
}

void AnalyseRealtimeChartUI::BuildHourLabels()
{
    hourLabels.clear();
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    for (int32_t k = 0; k < kHourLabels - 1; ++k)
        hourLabels.push_back({ PrintfText("%02d:00", int(9 + k)), int32_t(double(k) * w / 4.5) });
    hourLabels.push_back({ std::string(), w });
}

void AnalyseRealtimeChartUI::LayoutCommon(int32_t width, int32_t height, bool allBoxes)
{
    // The layout is scaled at the origin; OnResize puts the screen back
    // where it was placed.
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    if (x != 0 || y != 0) {
        SetPosition(0, 0);
        Controls().ResetOrigin();
    }
    m_placedX = x;
    m_placedY = y;
    int32_t design[2] = { 0, 0 };
    if (m_bgPanel)
        ParseIntPairPrefix(m_bgPanel->Hint, design);
    ScaleLayout(width, height, design[0], design[1]);
    if (m_bgPanel) {
        m_bgPanel->Width = width;
        m_bgPanel->Height = height;
    }
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    // The layout scales with the width: a screen shorter than that (the
    // market calendar's tab) takes the shortfall out of the price chart, at
    // most half of it, so the money-flow bands below keep room for their
    // legends and bars.
    if (m_realTimePanel && design[0] > 0 && design[1] > 0) {
        const int32_t scaledHeight = ScaleSize(design[1], double(width) / double(design[0]));
        const int32_t shortfall = std::clamp(scaledHeight - height, 0, m_realTimePanel->Height / 2);
        if (shortfall > 0) {
            const int32_t chartBottom = m_realTimePanel->Top + m_realTimePanel->Height;
            m_realTimePanel->Height -= shortfall;
            ShiftControlsBelow(chartBottom, -shortfall);
        }
    }
    for (VisualComponent* c : { m_bigBasePanel, m_bigPanel, m_netFundsPanel, m_detailBasePanel,
                                static_cast<VisualComponent*>(m_side.detailListBox) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // The option row ends at the chart's right edge.
    if (m_realTimePanel) {
        int32_t right = m_realTimePanel->Left + m_realTimePanel->Width;
        VCCheckBox* placed = nullptr;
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
    if (m_fullBasePanel && m_bgPanel)
        m_fullBasePanel->Height = m_bgPanel->Height;
    if (m_fullRealPanel)
        m_fullRealPanel->Height =
            std::max(0, bottom - (m_fullRealPanel->Top + (m_xPanel ? m_xPanel->Height : 0) +
                                  (m_fullButton ? m_fullButton->Height : 0)));
    ApplyFullMode();
    BuildHourLabels();
}

void AnalyseRealtimeChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    LayoutCommon(width, height, true);
    RescalePrice();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // The layout was laid out at the origin; the screen stays where it was
    // placed (a move after the resize places it anew).
    SetPosition(m_placedX, m_placedY);
}

void AnalyseRealtimeChartUI::SetNoDataTexts(int32_t text)
{
    for (VCLabel* label : m_noDataLabels)
        if (label)
            label->Caption = GetText(text);
}

void AnalyseRealtimeChartUI::ResetData(bool newStock)
{
    // Another stock, a show or the daily reset: the best five of the stock
    // before are given back, so the pool keeps one destination per screen.
    m_side.DropSubscription(true);
    subscribedCode.clear();
    m_side.depth.Clear();
    series.clear();
    liveMinute.seconds = -1;
    flows.clear();
    m_side.ClearTrades();
    if (newStock)
        cdpAH = cdpNH = cdpCDP = cdpNL = cdpAL = 0;
    for (auto& doc : m_docs)
        if (doc)
            doc->ClearLines();
    if (m_description) {
        m_description->Document.clear();
        m_description->UpdateDocument(false, 0);
    }
    flowJoinTimer = 0;
    crosshairOn = false;
    crosshairX = crosshairY = -1;
    ShowControl(m_lockButton, false);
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
    ResetData(false);
    reloadPending = true;
    ema5Loaded = ema30Loaded = false;
    ema5Timer = ema30Timer = 0;
    ema5.clear();
    ema30.clear();
    flowRequestTimer = 0;
    dailyErrorShown = false;
    SetNoDataTexts(kIntradayLoadingText);
    const bool hasCode = pageFrame && !pageFrame->CurrentCode().empty();
    if (hasCode && !pageFrame->TradingDate().empty()) {
        LoadRealtime();
        flowJoinTimer = flowRequestTimer = kIntradaySoon;
        ema5Timer = ema30Timer = kIntradayEmaFirstDelay;
    } else {
        SetNoDataTexts(kIntradayNoDataText);
        noData = true;
    }
    SelectFunction(functionIndex);
    BuildHourLabels();
    dailyTimer = kIntradaySoon;
}

void AnalyseRealtimeChartUI::SubscribeDepth()
{
    const std::string& code = pageFrame->CurrentCode();
    if (!m_side.FivePriceId().empty())
        return;
    // The id is taken as the pool writes it, also when the call fails.
    if (m_side.Subscribe(code))
        subscribedCode = code;
}

void AnalyseRealtimeChartUI::RunTimers(float seconds)
{
    GameCenter* center = CurrentCenter();
    const std::string& code = pageFrame->CurrentCode();
    auto due = [seconds](float& timer) {
        if (timer <= 0)
            return false;
        timer -= seconds;
        if (timer > 0)
            return false;
        timer = 0;
        return true;
    };
    if (due(flowJoinTimer))
        RefreshNetFlow();
    if (!series.empty() && due(flowRequestTimer) && center)
        center->RequestSellBuyMinutes(IntradayCompactDate(series.front().dateTime),
                                      IntradayCompactDate(series.back().dateTime), code, true, false, ClassName());
    if (due(dailyTimer) && center) {
        bool filled = false;
        {
            RefMutexLock lock(center->dailyKLine.mutex());
            filled = center->dailyKLine.Count() > 0 && center->dailyKLine.Key() == code;
        }
        if (filled)
            ComputeCdp();
        else
            center->RequestDailyKLine(code, kIntradayDailyBars, true, false, ClassName());
    }
    if (due(ema5Timer) && center) {
        center->RequestMinuteKHistory(5, code, false, false, ClassName());
        ema5Loaded = true;
    }
    if (due(ema30Timer) && center) {
        center->RequestMinuteKHistory(30, code, false, false, ClassName());
        ema30Loaded = true;
    }
}

void AnalyseRealtimeChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (reloadPending) {
        LoadHistory();
        LoadRealtime();
        RefreshInfo();
        reloadPending = false;
    }
    glowPhase += seconds;
    while (glowPhase >= 2)
        glowPhase -= 2;
    if (!pageFrame || pageFrame->CurrentCode().empty())
        return;
    SubscribeDepth();
    RunTimers(seconds);
    if (detailDirty) {
        detailDirty = false;
        RebuildDetailList();
    }
}

void AnalyseRealtimeChartUI::RebuildDetailList()
{
    // Only the trades the quote store added since the last rebuild are
    // encoded; the list box keeps one item per cell.
    AppendLiveTicks(*pageFrame);
    m_side.RefreshTrades(*pageFrame);
}

void AnalyseRealtimeChartUI::DailyBarsFailed(int32_t result)
{
    if (result == kIntradayUnauthorised) {
        if (GameCenter* center = CurrentCenter())
            center->InvalidateDataToken();
    } else if (!dailyErrorShown) {
        // One box per stock; the retries after it stay quiet.
        dailyErrorShown = true;
        ShowErrorCode(result);
    }
    dailyTimer = kIntradayDailyRetry;
}

void AnalyseRealtimeChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    auto failed = [this](int32_t result) {
        if (result == kIntradayUnauthorised) {
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
        } else {
            ShowErrorCode(result);
        }
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        ResetData(true);
        dailyTimer = kIntradaySoon;
        dailyErrorShown = false;
        ema5Loaded = ema30Loaded = false;
        ema5Timer = ema30Timer = 0;
        ema5.clear();
        ema30.clear();
        SetNoDataTexts(kIntradayLoadingText);
        if (pageFrame && !pageFrame->CurrentCode().empty()) {
            LoadRealtime();
        } else {
            SetNoDataTexts(kIntradayNoDataText);
            noData = true;
        }
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: LoadRealtime(); break;
    case ViewPageframeUI::MsgMinuteBarsBuilt:
        if (message.p2 > 0) {
            const int64_t newest = message.p1;
            if (newest % kIntradayFiveMinutes == 0 || !ema5Loaded)
                ema5Timer = kIntradaySoon;
            if (newest % kIntradayThirtyMinutes == 0 || !ema30Loaded)
                ema30Timer = kIntradaySoon;
            reloadPending = true;
            flowJoinTimer = flowRequestTimer = kIntradaySoon;
        } else {
            for (int32_t i : { 0, 2 })
                if (m_noDataLabels[i])
                    m_noDataLabels[i]->Caption = GetText(kIntradayNoDataText);
        }
        break;
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataTexts(kIntradayNoDataText); break;
    case ViewPageframeUI::MsgLargePowerBuilt:
        RefreshNetFlow();
        handled = true;
        break;
    case FeedMessage::kFivePrice:
        // The id is compared by value: another screen's update goes on.
        if (!m_side.FivePriceId().empty() && message.Text() == m_side.FivePriceId()) {
            RefreshDepth();
            handled = true;
        }
        break;
    case FeedMessage::kFivePriceError: m_side.DropSubscription(false); break;
    case GameCenter::kKLineMessage: {
        const int32_t result = int32_t(message.p1);
        if (result == 0 && message.p2 == GameCenter::kDailyPeriod)
            ComputeCdp();
        else
            DailyBarsFailed(result == 0 ? GameCenter::ResultTransferFailed : result);
        handled = true;
        break;
    }
    case GameCenter::kMinuteKHistoryMessage: {
        const int32_t result = int32_t(message.p1);
        if (result != 0)
            failed(result);
        else if (message.p2 == 30 || message.p2 == 5)
            LoadEmaOverlay(int32_t(message.p2));
        break;
    }
    case GameCenter::kSellBuyMinutesMessage: {
        const int32_t result = int32_t(message.p1);
        if (result != 0)
            failed(result);
        else
            RefreshNetFlow();
        break;
    }
    case UIMessageId::DailyReset:
        ResetData(false);
        SetNoDataTexts(IsPreOpenPeriod() ? kIntradayNoDataText : kIntradayLoadingText);
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseRealtimeChartUI::OnRangeClick(bool cdp)
{
    const double* range = ModeOn() ? limitRange : zoomRange;
    displayRange[0] = range[0];
    displayRange[1] = range[1];
    rangeRef = refPrice;
    RescalePrice();
    if (cdp)
        RefreshInfo();
}

void AnalyseRealtimeChartUI::SelectFunction(int32_t index)
{
    index = std::clamp(index, 0, kFunctionButtons - 1);
    for (int32_t i = 0; i < kFunctionButtons; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == index;
    functionIndex = index;
    if (m_fullButton && m_fullButton->Down)
        return;
    ShowControl(m_bigPanel, index == 0);
    ShowControl(m_netFundsPanel, index == 1);
}

void AnalyseRealtimeChartUI::ApplyFullMode()
{
    const bool full = m_fullButton && m_fullButton->Down;
    int32_t rowY = 0;
    if (full) {
        for (VisualComponent* c : { m_realTimePanel, m_realTimeVolumePanel, m_bigPanel, m_netFundsPanel })
            ShowControl(c, false);
        ShowControl(m_fullBasePanel, true);
        ShowControl(m_fullRealPanel, true);
        if (m_fullVolumePanel && m_fullRealPanel) {
            m_fullVolumePanel->Height = m_fullRealPanel->Height / 4;
            m_fullVolumePanel->Top = m_fullRealPanel->Top + m_fullRealPanel->Height - m_fullVolumePanel->Height;
            ShowControl(m_fullVolumePanel, true);
        }
        if (m_fullRealPanel)
            rowY = m_fullRealPanel->Top + m_fullRealPanel->Height + (m_xPanel ? m_xPanel->Height : 0);
    } else {
        ShowControl(m_realTimePanel, true);
        ShowControl(m_realTimeVolumePanel, true);
        for (VisualComponent* c : { m_fullBasePanel, m_fullRealPanel, m_fullVolumePanel })
            ShowControl(c, false);
        SelectFunction(functionIndex);
        if (m_realTimePanel)
            rowY = m_realTimePanel->Top + m_realTimePanel->Height + (m_xPanel ? m_xPanel->Height : 0);
    }
    if (!m_realTimePanel && !m_fullRealPanel)
        return;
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
    if (crosshairOn) {
        crosshairOn = false;
        RefreshInfo();
        BuildNetFlowLegend();
        return;
    }
    crosshairMouse[0] = x;
    crosshairMouse[1] = y;
    crosshairOn = true;
    LocateCursor();
}

void AnalyseRealtimeChartUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (!crosshairOn)
        return;
    crosshairMouse[0] = x;
    crosshairMouse[1] = y;
    LocateCursor();
}

AnalyseChartUI::AnalyseChartUI(ViewPageframeUI* owner) : AnalyseRealtimeChartUI(owner, "AnalyseChartUI") { }

void AnalyseChartUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Only the two EMA boxes are placed; the others keep the layout's place.
    LayoutCommon(width, height, false);
    RescalePrice();
    BuildNetFlowLegend();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    SetPosition(m_placedX, m_placedY);
}
