// The market K-line screen's own part of the frame: the period buttons'
// requests to the data center, the minute buttons, the detached window and
// registration.
#include "screens/marketkline/MarketBigKUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <iterator>

MarketBigKUI::MarketBigKUI(int32_t code) : BigKFrameUI("MarketBigKUI", code)
{
    // The steps capture this and read the shown period, the symbol and the minute button each time
    // they run, so building the chain once is enough: a later change of any of them is picked up
    // by the next request.
    BuildAsks();
}

void MarketBigKUI::BuildAsks()
{
    using Outcome = RequestChain::Outcome;
    // The order of the steps has to match AskStep, because Start(AskBars) and Arm(AskMinutes)
    // address them by position: the bars are step 0, the minute history step 1.
    m_asks.SetSteps({
        // The shown period's bars; a list the data center holds already was
        // built from when the period was loaded.
        { GameCenter::kMarketKLineMessage,
          [this] {
              GameCenter* center = Center();
              if (!center || loadedPeriodType == PeriodMinute)
                  return Outcome::Ended;
              using Send = bool (GameCenter::*)(const std::string&, int32_t, bool, bool, const std::string&);
              // The day request and list are the default; week and month swap both together, so
              // the list keyed below is the one belonging to the request sent.
              Send send = &GameCenter::RequestMarketDailyKLine;
              RecordList<GameCenter::MarketChartData>* list = &center->marketDailyKLine;
              if (loadedPeriodType == PeriodWeek) {
                  send = &GameCenter::RequestMarketWeeklyKLine;
                  list = &center->marketWeeklyKLine;
              } else if (loadedPeriodType == PeriodMonth) {
                  send = &GameCenter::RequestMarketMonthlyKLine;
                  list = &center->marketMonthlyKLine;
              }
              // LoadPeriodBars takes a list whose key equals the symbol and ignores any other, so
              // the list is keyed before the request goes out.
              list->SetKey(symbol);
              (center->*send)(symbol, kRequestBars, true, false, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
        // The shown minute button's history (its poll arms this step).
        { GameCenter::kMinuteKHistoryMessage,
          [this] {
              GameCenter* center = Center();
              if (!center || loadedPeriodType != PeriodMinute || minuteIndex < 0 || minuteIndex >= kMinuteButtons)
                  return Outcome::Ended;
              center->RequestMinuteKHistory(kMinuteCounts[minuteIndex], symbol, true, false, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
    });
    m_asks.RetryFailures();
}

MarketBigKUI::~MarketBigKUI() = default;

void MarketBigKUI::SetMinuteTimers(float seconds)
{
    // Update counts down just the timer of the shown button, so the other buttons keep this value
    // until they are shown and then ask after the same delay.
    minuteTimers.fill(seconds);
}

// Period and minute buttons.

void MarketBigKUI::LoadSelectedPeriod()
{
    if (periodType == PeriodMinute) {
        ShowMinuteButtons(true);
        SelectMinutePeriod(m_minuteButtons[0]);
        SetControlVisible(m_volumePanel, true);
        SelectSubChart(m_kindButtons[0]);
        // The minute history has its own step, armed by the timer in Update. The chain is stopped
        // here and the timers are set to a tenth of a second, so the request follows shortly while
        // RebuildBars already works with what is held.
        m_asks.Stop();
        SetMinuteTimers(kSoon);
        RebuildBars();
        return;
    }
    GameCenter* center = Center();
    // A list that is empty or keyed by another symbol is emptied, keyed and asked for. A filled
    // list of this symbol is used at once, so returning from month to week sends no second
    // request.
    auto request = [&](auto& list) {
        if (list.Count() == 0 || list.Key() != symbol) {
            // Rows of the other index go: the list waits for ours.
            list.Clear();
            list.SetKey(symbol);
            m_asks.Start(AskBars);
        } else {
            m_asks.Stop();
            RebuildBars();
        }
    };
    // Week and month rows carry their institutional sums themselves, but day bars take theirs from
    // this separate list, matched by date in LoadDayBars. It is requested while it is still empty.
    if (center && periodType == PeriodDay && center->corporateData2.Count() == 0) {
        center->corporateData2.SetKey(symbol);
        center->RequestCorporateData(symbol, kRequestBars, true, false, ClassName());
    }
    if (center) {
        if (periodType == PeriodDay)
            request(center->marketDailyKLine);
        else if (periodType == PeriodWeek)
            request(center->marketWeeklyKLine);
        else
            request(center->marketMonthlyKLine);
    }
    SelectSubChart(m_kindButtons[0]);
}

void MarketBigKUI::SetMinuteBars(int32_t minutes)
{
    minuteSeconds = minutes * 60;
}

// More than a test: a match also sets minuteReload, so the next Update rebuilds the bars. The
// minutes are turned into a button index first, because minuteIndex is a position in kMinuteCounts
// and not a number of minutes.
bool MarketBigKUI::IsCurrentMinutePeriod(int32_t minutes)
{
    if (loadedPeriodType != PeriodMinute)
        return false;
    const int32_t* found = std::find(std::begin(kMinuteCounts), std::end(kMinuteCounts), minutes);
    if (found == std::end(kMinuteCounts))
        return false;
    if (int32_t(found - std::begin(kMinuteCounts)) != minuteIndex)
        return false;
    minuteReload = true;
    return true;
}

// Registration.

void RegisterMarketKLineScreens()
{
    RegisterMarketPageMaker("MarketBigKUI", [](int32_t code) -> CustomUI* {
        // Any code other than kOtcCode opens the listed market.
        return new MarketBigKUI(code == MarketBigKUI::kOtcCode ? MarketBigKUI::kOtcCode : MarketBigKUI::kTseCode);
    });
    for (auto [type, code] : { std::pair { GameContext::DetachedMarketBigK, MarketBigKUI::kTseCode },
                               std::pair { GameContext::DetachedMarketBigKOtc, MarketBigKUI::kOtcCode } })
        RegisterDetachedBigK(
            type, "MarketBigKIndependentUI", [marketCode = code] { return new MarketBigKIndependentUI(marketCode); },
            false);
}
