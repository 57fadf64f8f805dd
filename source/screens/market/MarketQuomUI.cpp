// The stock-selection market chart: the request chain (surprise index,
// market K-line, net profit), the day series joined by date with its bias,
// the cursor, wheel zoom and scroll bar, and the layout of the two charts.
#include "screens/market/MarketQuomUI.h"

#include "chart/BarSlots.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kQuomUnauthorized = 401;
constexpr int32_t kSurpriseIndexMessage = 301;
constexpr int32_t kQuomCount = 999;
// Bar amounts are multiplied by the million and then divided by this: an amount of 250000 becomes
// 250000000000, shown as 2500.
constexpr double kQuomHundredMillion = 100000000.0;
constexpr double kQuomMillion = 1000000.0;

} // namespace

MarketQuomUI::MarketQuomUI() : CustomUI("MarketQuomUI")
{
    auto step = [this](Timer t, int32_t reply, size_t next = RequestChain::kFollowing) {
        return RequestChain::Step { reply, [this, t] { return RunStep(t); }, next };
    };
    // Steps carry no index of their own, yet Arm, Start and Stop address them by Timer value, so
    // this order must match the enum. Each step is paired with the message id of its reply; the
    // last names no successor, which ends the run.
    m_chain.SetSteps({
        step(TimerSurprise, kSurpriseIndexMessage),
        step(TimerKLine, GameCenter::kMarketKLineMessage),
        step(TimerNetProfit, GameCenter::kNetProfileMessage, RequestChain::kNone),
    });
    m_chain.RetryFailures();
}

MarketQuomUI::~MarketQuomUI() = default;

GameCenter* MarketQuomUI::Center() const
{
    // The current context's data center comes first and the main frame's is the fallback. The
    // result can be null, so callers check it before use.
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

void MarketQuomUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    if (VCObject* bg = Controls().FindByName("BgPanel"))
        context.anchor = bg;
    m_chartPanel = BindControl(*this, "ChartPanel");
    if (m_chartPanel) {
        m_chartPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnChartMouseMove(c, x, y); };
        m_chartPanel->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(c, x, y);
        };
        m_chartPanel->PaintHandler = [this](VisualComponent* c) { PaintPriceChart(c); };
    }
    m_volumePanel = BindControl(*this, "VolumePanel");
    if (m_volumePanel) {
        // Only ChartPanel follows mouse moves; here a double click just switches the cursor on or
        // off. HitCursor measures x against ChartPanel's width, so both panels need the same left
        // edge and width for the hit to match.
        m_volumePanel->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(c, x, y);
        };
        m_volumePanel->PaintHandler = [this](VisualComponent* c) { PaintAmountChart(c); };
    }
    BindNamedControls<VisualComponent>(*this, {
        { &m_xPanel, "XPanel" }, { &m_yPanel, "YPanel" }, { &m_yLabel, "YLabel" },
    });
    BindNamedControls<VCLabel>(*this, {
        { &m_xLabel, "XLabel" }, { &m_markLabel, "MarkLabel" }, { &m_priceLabel, "PriceLabel" },
        { &m_tseLabel, "TseLabel" }, { &m_dateLabel, "DateLabel" },
    });
    for (VisualComponent* c : { m_xPanel, static_cast<VisualComponent*>(m_xLabel),
                                static_cast<VisualComponent*>(m_markLabel), static_cast<VisualComponent*>(m_priceLabel),
                                static_cast<VisualComponent*>(m_tseLabel), static_cast<VisualComponent*>(m_dateLabel),
                                m_yPanel, m_yLabel })
        ShowControl(c, false);
    for (int32_t i = 0; i < kSwitches; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "SwitchButton%d", int(i));
        if ((m_switchButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name))))
            m_switchButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnSwitchButton(sender); };
    }
    BindNamedControls<VCHTMLViewer>(*this, {
        { &m_descriptions[0], "SubDescriptionViewer0" }, { &m_descriptions[1], "SubDescriptionViewer1" },
    });
    BindNamedControls<VisualComponent>(*this, {
        { &m_seperatePanel, "SeperatePanel" }, { &m_filterPanel, "FilterPanel" },
    });
    BindNamedControls<VCScrollBar>(*this, { { &m_scrollBar, "ScrollBar" } });
    // The wheel regions hang on the scroll bar: a layout without one registers none here.
    if (m_scrollBar)
        for (VisualComponent* region : { m_chartPanel, m_volumePanel })
            if (region)
                AddWheelRegion(region, m_scrollBar);
    m_days.clear();
}

// Request chain.

void MarketQuomUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    m_chain.Update(seconds);
    // All steps count first, so a step armed by another runs next frame.
    if (m_heldNext != RequestChain::kNone)
        m_chain.Arm(m_heldNext, std::max(seconds, RequestChain::kSoon));
    // Cleared each frame so that a held step is armed once only.
    m_heldNext = RequestChain::kNone;
}

// Runs inside the chain's Update. Asked means a request went out and its reply message carries the
// chain on. Ended means there is nothing to wait for: either no data center exists or the rows are
// already held. In the latter case the successor is left in m_heldNext, which Update arms after
// the chain has finished counting.
RequestChain::Outcome MarketQuomUI::RunStep(Timer t)
{
    using Outcome = RequestChain::Outcome;
    GameCenter* center = Center();
    if (!center)
        return Outcome::Ended;
    const std::string market = GetText(marketdraw::kMarketSymbolText);
    switch (t) {
    case TimerSurprise:
        if (center->quomSurpriseIndexes.Count() > 0) {
            m_heldNext = TimerKLine;
            return Outcome::Ended;
        }
        center->RequestSurpriseIndex(true);
        return Outcome::Asked;
    case TimerKLine:
        // The OTC K-line screen fills the same list: only the market's own
        // rows spare the request.
        if (center->marketDailyKLine.Count() > 0 && center->marketDailyKLine.Key() == market) {
            m_heldNext = TimerNetProfit;
            return Outcome::Ended;
        }
        // The key records whose rows the list is meant to hold; the check above compares it on
        // later runs.
        center->marketDailyKLine.SetKey(market);
        center->RequestMarketDailyKLine(market, kQuomCount, true, false, ClassName());
        return Outcome::Asked;
    case TimerNetProfit:
        // Rows already present bring no reply message, so the series has to be built here instead
        // of in OnMessage.
        if (center->netProfiles.Count() > 0) {
            BuildSeries();
            return Outcome::Ended;
        }
        center->RequestNetProfile(market, kQuomCount, true, ClassName());
        return Outcome::Asked;
    default: return Outcome::Ended;
    }
}

void MarketQuomUI::ReplyFailed(int32_t result)
{
    // An unauthorized reply shows no error. It drops the token, and the successful token message
    // handled in OnMessage then arms the K-line step again.
    if (result == kQuomUnauthorized) {
        if (GameCenter* center = Center())
            center->InvalidateDataToken();
    } else if (m_chain.TellsFailure()) {
        // Asked again after a while: told the first time only.
        ShowErrorCode(result);
    }
}

void MarketQuomUI::OnMessage(UIMessage& message, bool& handled)
{
    // Replies that arrive while the screen is hidden are ignored; OnShow starts the chain from its
    // first step anyway.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case kSurpriseIndexMessage:
        m_chain.Reply(message.id, result);
        if (result != 0 && m_chain.TellsFailure())
            ShowErrorCode(result);
        handled = true;
        break;
    case GameCenter::kMarketKLineMessage:
        // The chain takes the result before ReplyFailed asks it whether to tell the failure, so
        // this order matters.
        m_chain.Reply(message.id, result);
        if (result != 0)
            ReplyFailed(result);
        handled = true;
        break;
    case GameCenter::kNetProfileMessage:
        m_chain.Reply(message.id, result);
        if (result == 0)
            BuildSeries();
        else
            ReplyFailed(result);
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            // A fresh token resumes at the K-line request. The net profit step is stopped because
            // it follows the K-line reply and would otherwise run beside it. The message is not
            // marked handled, so the base class receives it too.
            m_chain.Arm(TimerKLine);
            m_chain.Stop(TimerNetProfit);
        } else if (m_chain.TokenFailed()) {
            // Fetched again by the data center: told once a run.
            ShowErrorCode(result);
        }
        break;
    case UIMessageId::DailyReset: m_chain.Start(TimerSurprise); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// The series.

void MarketQuomUI::ApplyBias(std::vector<QuomMarketDay>& days)
{
    // Keeps a running sum of the last kBiasDays closes, so each day costs one addition and at most
    // one subtraction. With a window of 3 and closes 10, 11 and 12, the third day's average is 11
    // and its bias (12 / 11 - 1) * 100, about 9.09.
    double sum = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        sum += days[i].close;
        if (i >= size_t(kBiasDays))
            sum -= days[i - kBiasDays].close;
        days[i].bias = 0;
        // Days before the first full window keep a bias of 0, as does a day whose average is not
        // positive, which also avoids dividing by zero.
        if (i + 1 >= size_t(kBiasDays)) {
            const double average = sum / kBiasDays;
            if (average > 0)
                days[i].bias = float((days[i].close / average - 1) * 100);
        }
    }
}

// Joins three lists by date. The surprise index list leads and sets the order; the bar and the net
// profit are looked up under its trading_date, so their names must use the same date format.
void MarketQuomUI::BuildSeries()
{
    m_days.clear();
    GameCenter* center = Center();
    if (center) {
        std::string lastYear;
        const size_t count = center->quomSurpriseIndexes.Count();
        for (size_t i = 0; i < count; ++i) {
            RefPtr<GameCenter::QuomExponentSurpriseIndex> surprise = center->quomSurpriseIndexes.At(i);
            if (!surprise)
                continue;
            QuomMarketDay day;
            day.date = surprise->trading_date;
            day.longReading = surprise->longESI;
            RefPtr<GameCenter::MarketChartData> bar = center->marketDailyKLine.FindByName(day.date);
            RefPtr<GameCenter::NetProfileData> profit = center->netProfiles.FindByName(day.date);
            // A day missing from either list is left out entirely, so neighbours in m_days need
            // not be consecutive trading days.
            if (!bar || !profit)
                continue;
            // The date must begin with a four-digit year. Only the first kept day and days whose
            // year differs from the previous kept day carry the year text. As this follows the
            // join, a dropped first day of a year passes the mark on to the next kept day.
            const std::string year = day.date.substr(0, 4);
            if (m_days.empty() || year != lastYear)
                day.year = year;
            day.open = bar->open;
            day.high = bar->high;
            day.low = bar->low;
            day.close = bar->close;
            // A close of 105 with a cell8 of 5 gives a reference of 100.
            day.reference = bar->close - bar->cell8;
            day.amount = bar->amount * kQuomMillion;
            day.amountHundredMillion = float(day.amount / kQuomHundredMillion);
            day.ratio = profit->cell4 > 0 ? float(profit->cell3 / profit->cell4) : 0;
            m_days.push_back(std::move(day));
            lastYear = year;
        }
    }
    // Runs after the join, so the bias window counts kept days rather than the bars of the K-line
    // list.
    ApplyBias(m_days);
    const int32_t n = int32_t(m_days.size());
    // The window never exceeds the series; with no days both the visible count and the bar width
    // become 0.
    m_visibleCount = std::min(m_visibleCount, n);
    m_barWidth = m_visibleCount > 0 && m_chartPanel
                     ? bar_slots::SlotWidth(float(m_chartPanel->Width), m_visibleCount, n, kShownVisible)
                     : 0;
    // Scrolls to the end of the series: 300 days with 60 visible give a maximum and a position of
    // 240, so days 240 to 299 show.
    SetScroll(std::max(0, n - m_visibleCount), std::max(0, n - m_visibleCount));
    // A rebuild keeps the cursor index; one beyond the window goes off so
    // the cursor day is always a day of the series.
    if (m_cursorIndex >= m_visibleCount) {
        m_cursorIndex = -1;
        m_cursorActive = false;
    }
    ComputeAxes();
    UpdateDescriptions();
}

int32_t MarketQuomUI::ScrollPosition() const
{
    // Without a scroll bar the window starts at the first day of the series.
    return m_scrollBar ? m_scrollBar->Position : 0;
}

void MarketQuomUI::SetScroll(int32_t maximum, int32_t position)
{
    if (!m_scrollBar)
        return;
    // Max is set first because the position is clamped against it. The page size stays at least 1
    // even for an empty series.
    m_scrollBar->Max = std::max(0, maximum);
    m_scrollBar->Position = std::max(0, std::min(position, m_scrollBar->Max));
    m_scrollBar->PageSize = std::max(1, m_visibleCount);
}

// Showing and layout.

void MarketQuomUI::OnShow(bool visible)
{
    if (!visible)
        return;
    // Emptying the net profits makes the last step ask again on every showing, while surprise
    // indexes and K-line rows already held are reused.
    if (GameCenter* center = Center())
        center->netProfiles.Clear();
    for (int32_t i = 0; i < kSwitches; ++i)
        if (m_switchButtons[i])
            m_switchButtons[i]->Down = i == 0;
    RefreshCursor();
    m_days.clear();
    m_cursorActive = false;
    m_cursorIndex = -1;
    m_visibleCount = kShownVisible;
    // ComputeAxes carries longTop over while the series is empty, so the value of the last showing
    // is cleared here.
    m_axes.longTop = 0;
    m_chain.Start(TimerSurprise);
}

int32_t MarketQuomUI::ChosenSwitch() const
{
    for (int32_t i = 0; i < kSwitches; ++i)
        if (m_switchButtons[i] && m_switchButtons[i]->Down)
            return i;
    // Happens when no switch is down or none was bound.
    return -1;
}

void MarketQuomUI::OnSwitchButton(VisualComponent* sender)
{
    // The switches act as a radio group: pressing one raises the others, and pressing the one
    // already down keeps it down.
    for (VCButton* button : m_switchButtons)
        if (button)
            button->Down = button == sender;
    RefreshCursor();
}

void MarketQuomUI::OnResize(int32_t width, int32_t height)
{
    // Before loading, the controls that the layout below moves are not bound yet.
    if (!IsLoaded())
        return;
    CustomUI::OnResize(width, height);
    FitToFrame();
}

void MarketQuomUI::FitToFrame()
{
    if (!m_bgPanel || !m_chartPanel || !m_volumePanel || !m_filterPanel || !m_seperatePanel)
        return;
    // If the frame gives no height, BgPanel keeps its own and the rest is fitted to that.
    if (int32_t height = 0; FrameContentHeight(height))
        m_bgPanel->Height = height;
    const int32_t H = m_bgPanel->Height, S = m_seperatePanel->Height;
    m_filterPanel->Top = m_bgPanel->Top + H - m_filterPanel->Height;
    if (m_scrollBar)
        m_scrollBar->Top = m_filterPanel->Top + (m_filterPanel->Height - m_scrollBar->Height) / 2;
    const int32_t dateH = m_dateLabel ? m_dateLabel->Height : 0;
    const int32_t descH = m_descriptions[1] ? m_descriptions[1]->Height : 0;
    // L is what the two charts share, split 2 to 1. With the filter strip at 700, the chart at 40,
    // S 5 and both text heights 20, L is 600: the chart gets 400 and the volume 200. The separator
    // then lies at 445, the description at 455 and the volume from 475 to 675, leaving S plus the
    // date row above the strip. The clamp keeps heights from going negative in a small window.
    const int32_t L = std::max(0, m_filterPanel->Top - (m_chartPanel->Top + 4 * S + dateH + descH));
    m_chartPanel->Height = 2 * L / 3;
    m_volumePanel->Height = L / 3;
    m_seperatePanel->Top = m_chartPanel->Top + m_chartPanel->Height + S;
    if (m_descriptions[1])
        m_descriptions[1]->Top = m_seperatePanel->Top + 2 * S;
    m_volumePanel->Top = (m_descriptions[1] ? m_descriptions[1]->Top : m_seperatePanel->Top + 2 * S) + descH;
    // The slot width depends on the panel width, so it is worked out again with each fit.
    if (m_visibleCount > 0)
        m_barWidth = bar_slots::SlotWidth(float(m_chartPanel->Width), m_visibleCount, int32_t(m_days.size()),
                                          kShownVisible);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Cursor and zoom.

void MarketQuomUI::OnChartDoubleClick(VisualComponent*, int32_t x, int32_t y)
{
    // The double click is a toggle: with the cursor on it only switches it off, and the described
    // day falls back to the last of the series.
    if (m_cursorActive) {
        m_cursorActive = false;
        m_cursorIndex = -1;
        RefreshCursor();
        return;
    }
    m_mouseX = x;
    m_mouseY = y;
    HitCursor();
}

void MarketQuomUI::OnChartMouseMove(VisualComponent*, int32_t x, int32_t y)
{
    if (!m_cursorActive)
        return;
    m_mouseX = x;
    m_mouseY = y;
    HitCursor();
}

void MarketQuomUI::HitCursor()
{
    const float W = m_barWidth;
    const float panelWidth = m_chartPanel ? float(m_chartPanel->Width) : 0;
    const int32_t position = ScrollPosition();
    const int32_t n = int32_t(m_days.size());
    // Finds the slot under the mouse; the index counts from the left of the window, not of the
    // series. With slots 10 wide, x 25 lies within slot 2. At x 20 no slot matches strictly, so
    // slot 3, the first one starting beyond, steps back to 2. Right of the last slot nothing
    // matches and the cursor stays as it was.
    for (int32_t i = 0; i < m_visibleCount && position + i < n; ++i) {
        const float centre = (float(i) + 0.5f) * W;
        const float left = centre - W / 2, right = centre + W / 2;
        if (right < 0 || left > panelWidth)
            continue;
        if (left < float(m_mouseX) && float(m_mouseX) < right) {
            m_cursorIndex = i;
            m_cursorActive = true;
            break;
        }
        if (left > float(m_mouseX)) {
            m_cursorIndex = std::max(0, i - 1);
            m_cursorActive = true;
            break;
        }
    }
    RefreshCursor();
}

// The pointer leads into m_days and is valid only until the series is rebuilt or cleared.
const QuomMarketDay* MarketQuomUI::DescribedDay() const
{
    if (m_days.empty())
        return nullptr;
    const int32_t index = ScrollPosition() + m_cursorIndex;
    if (m_cursorIndex >= 0 && index < int32_t(m_days.size()))
        return &m_days[size_t(index)];
    return &m_days.back();
}

void MarketQuomUI::RefreshCursor()
{
    const QuomMarketDay* day = DescribedDay();
    if (!day)
        return;
    if (m_xLabel)
        m_xLabel->Caption = day->date;
    const float span = m_axes.priceTop - m_axes.priceBottom;
    m_cursorX = int32_t((float(m_cursorIndex) + 0.5f) * m_barWidth);
    // Maps the close to a pixel row from the top: an axis from 90 to 110 on a 400 high panel puts
    // a close of 105 at 100. An axis without span gives 0 instead of a division by zero.
    m_cursorY = span != 0 && m_chartPanel
                    ? int32_t((m_axes.priceTop - day->close) * float(m_chartPanel->Height) / span)
                    : 0;
    UpdateDescriptions();
}

void MarketQuomUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float steps)
{
    const int32_t n = int32_t(m_days.size());
    if (n == 0)
        return;
    // Zooming holds the number of days hidden on the right. With 300 days, 100 visible and
    // position 150 the gap is 50; ten steps leave 90 visible and move the position to 160, so the
    // gap is still 50.
    const int32_t rightGap = n - (m_visibleCount + ScrollPosition());
    int32_t visible = int32_t(float(m_visibleCount) - steps);
    // The series length is applied last, so a series shorter than kMinimumVisible is shown whole.
    visible = std::min(std::max(visible, kMinimumVisible), n);
    m_visibleCount = visible;
    m_barWidth = m_chartPanel ? bar_slots::SlotWidth(float(m_chartPanel->Width), visible, n, kShownVisible) : 0;
    SetScroll(n - visible, n - (rightGap + visible));
    ComputeAxes();
    // The same slot index now means another day, so the cursor is found again from the mouse
    // position.
    if (m_cursorActive) {
        m_mouseX = x;
        m_mouseY = y;
        HitCursor();
    }
}

void MarketQuomUI::ComputeAxes()
{
    const int32_t longTop = m_axes.longTop;
    m_axes = AxesOf(m_days);
    // AxesOf replaces the whole struct, so the earlier longTop is put back when there are no days
    // to derive one from.
    if (m_days.empty())
        m_axes.longTop = longTop;
}

// Registration.

void RegisterQuomScreens()
{
    // The code is ignored, as this page has no market of its own to choose. Registration must
    // precede the page frame's OnCreate, or MakeMarketPage puts a placeholder in its place.
    RegisterMarketPageMaker("MarketQuomUI", [](int32_t) -> CustomUI* { return new MarketQuomUI(); });
}
