// The TXF K-line screens' own part of the frame: what the period and
// minute buttons load, the K-chart cursor, the detached windows and
// registration.
#include "screens/futures/TxfKLineScreens.h"

#include "screens/futures/FuturesScreens.h"

#include "graphics/controls/VCButton.h"
#include "screens/market/MarketPages.h"
#include "screens/marketkline/BigKControls.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

using bigk::TopOf;

// The after-hours and detached screens construct through here too, so all of them share these
// frame settings and request steps.
MarketFutureBigKUI::MarketFutureBigKUI(int32_t code) : BigKFrameUI("MarketFutureBigKUI", code)
{
    variant = bigk::ChartVariant::Futures();
    m_resizeLaysOutOverlays = false;
    m_fullListCopiesTrades = true;
    BuildAsks();
}

MarketFutureBigKUI::~MarketFutureBigKUI() = default;

void MarketFutureBigKUI::ArmAllTimers(float seconds)
{
    // The trade details and the shown minutes' bars have steps of their own in asks, which are not
    // armed here.
    minuteTimers.fill(seconds);
    for (size_t step : { AskDay, AskWeek, AskMonth })
        asks.Arm(step, seconds);
}

// Period and minute buttons.

void MarketFutureBigKUI::LoadSelectedPeriod()
{
    // A countdown of 0.01 seconds lets the new period's request go out almost at once instead of
    // waiting out the one in progress.
    ArmAllTimers(kSoon);
    SetControlVisible(m_volumePanel, true);
    if (periodType == PeriodMinute) {
        ShowMinuteButtons(true);
        SelectMinutePeriod(m_minuteButtons[0]);
    } else {
        ReloadBars();
    }
    // A period switch goes back to the first sub-chart kind, whichever was shown before.
    SelectSubChart(m_kindButtons[0]);
}

void MarketFutureBigKUI::SetMinuteBars(int32_t minutes)
{
    minuteInterval = minutes;
    keepView = false;
}

void MarketFutureBigKUI::ResetView()
{
    keepView = false;
    cursorOn = false;
    SetControlVisible(m_lockButton, false);
    // The button's lower edge meets the top of the intraday panel: a panel at 400 and a button 20
    // high give a Top of 380.
    if (m_lockButton)
        m_lockButton->Top = TopOf(m_realTimePanel) - m_lockButton->Height;
    ApplyArrow(ArrowRealtime);
}

// The K-chart cursor.

void MarketFutureBigKUI::OnKCursorReleased()
{
    // With -1, RefreshLegends goes back to the newest bar; nothing is redrawn here.
    legendBar = -1;
}

void MarketFutureBigKUI::SelectKBar()
{
    int32_t index = 0;
    bigk::KCursorPlace place;
    if (!PlaceKCursorNow(index, place))
        return;
    cursorX = place.x;
    cursorY = place.y;
    cursorPrice = place.price;
    cursorDate = std::move(place.dateText);
    // Set before RefreshLegends, which reads it and follows it only while cursorOn is set, a flag
    // this method leaves alone.
    legendBar = index;
    RefreshLegends();
}

// Registration.

void RegisterTxfKLineScreens()
{
    // The maker ignores its argument. The class fixes the session length and the constant the
    // market code, so the two must be paired as they are here.
    RegisterMarketPageMaker("MarketFutureBigKUI", [](int32_t) -> CustomUI* {
        return new MarketFutureBigKUI(MarketFutureBigKUI::kRegularCode);
    });
    RegisterMarketPageMaker("MarketFutureAfterHoursBigKUI", [](int32_t) -> CustomUI* {
        return new MarketFutureAfterHoursBigKUI(MarketFutureBigKUI::kAfterHoursCode);
    });
    RegisterDetachedBigK(
        GameContext::DetachedFutureBigK, "MarketFutureBigKIndependentUI",
        [] { return new MarketFutureBigKIndependentUI(MarketFutureBigKUI::kRegularCode); }, true);
    RegisterDetachedBigK(
        GameContext::DetachedFutureAfterHoursBigK, "MarketFutureAfterHoursBigKIndependentUI",
        [] { return new MarketFutureAfterHoursBigKIndependentUI(MarketFutureBigKUI::kAfterHoursCode); }, true);
}
