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

MarketBigKUI::MarketBigKUI(int32_t code) : BigKFrameUI("MarketBigKUI", code) { }

MarketBigKUI::~MarketBigKUI() = default;

void MarketBigKUI::SetMinuteTimers(float seconds)
{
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
        SetMinuteTimers(kSoon);
        RebuildBars();
        return;
    }
    GameCenter* center = Center();
    auto request = [&](auto& list, auto send) {
        if (!center)
            return;
        if (list.Count() == 0 || list.Key() != symbol) {
            // Rows of the other index go: the list waits for ours.
            list.Clear();
            list.SetKey(symbol);
            (center->*send)(symbol, kRequestBars, true, false, ClassName());
        } else {
            RebuildBars();
        }
    };
    if (center && periodType == PeriodDay && center->corporateData2.Count() == 0) {
        center->corporateData2.SetKey(symbol);
        center->RequestCorporateData(symbol, kRequestBars, true, false, ClassName());
    }
    if (center) {
        if (periodType == PeriodDay)
            request(center->marketDailyKLine, &GameCenter::RequestMarketDailyKLine);
        else if (periodType == PeriodWeek)
            request(center->marketWeeklyKLine, &GameCenter::RequestMarketWeeklyKLine);
        else
            request(center->marketMonthlyKLine, &GameCenter::RequestMarketMonthlyKLine);
    }
    SelectSubChart(m_kindButtons[0]);
}

void MarketBigKUI::SetMinuteBars(int32_t minutes)
{
    minuteSeconds = minutes * 60;
}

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
        return new MarketBigKUI(code == MarketBigKUI::kOtcCode ? MarketBigKUI::kOtcCode : MarketBigKUI::kTseCode);
    });
    for (auto [type, code] : { std::pair { GameContext::DetachedMarketBigK, MarketBigKUI::kTseCode },
                               std::pair { GameContext::DetachedMarketBigKOtc, MarketBigKUI::kOtcCode } })
        RegisterDetachedBigK(
            type, "MarketBigKIndependentUI", [marketCode = code] { return new MarketBigKIndependentUI(marketCode); },
            false);
}
