#pragma once

// Sample data for the futures chips page (tests, pictures, benchmark): the
// index K-line, TXF chips and net-profit rows of `days` weekdays ending on
// 2024/05/06, and seven days of each institutional group.
#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/RefCountable.h"
#include "globalfunc/PrintfText.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

// `count` weekdays up to 2024/05/06, newest first, as "yyyymmdd".
inline std::vector<std::string> ToplegalChipsDates(size_t count)
{
    std::vector<std::string> out;
    std::tm day {};
    day.tm_year = 2024 - 1900;
    day.tm_mon = 4;
    day.tm_mday = 6;
    day.tm_hour = 12;
    while (out.size() < count) {
        std::time_t t = std::mktime(&day);
        std::tm now {};
        localtime_r(&t, &now);
        if (now.tm_wday != 0 && now.tm_wday != 6)
            out.push_back(PrintfText("%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
        day = now;
        day.tm_mday -= 1;
    }
    return out;
}

// Fills the four lists the chips page reads; the K-line list oldest first
// as the data center keeps it, the others in reply order (newest first).
inline void FillToplegalChipsSample(GameCenter& center, size_t days = 60)
{
    const std::vector<std::string> dates = ToplegalChipsDates(days);
    center.marketDailyKLine.Clear();
    center.txfChips.Clear();
    center.netProfiles.Clear();
    for (size_t i = 0; i < dates.size(); ++i) {
        const double t = double(dates.size() - i);
        auto bar = MakeRef<GameCenter::MarketChartData>();
        bar->date = dates[i];
        bar->close = float(20000 + 600 * std::sin(t / 9.0) + 8 * t);
        center.marketDailyKLine.Prepend(bar.Detach());
        auto chips = MakeRef<GameCenter::TXFChipsData>();
        chips->date = dates[i];
        chips->cell5 = int32_t(-18000 + 97 * int32_t(i));
        chips->cell6 = int32_t(1200 - 53 * int32_t(i));
        chips->cell7 = int32_t(23000 - 31 * int32_t(i));
        chips->cell8 = int32_t(-800 + 29 * int32_t(i));
        chips->cell9 = int32_t(-4000 + 11 * int32_t(i));
        chips->cell10 = int32_t(300 - 17 * int32_t(i));
        chips->cell13 = float(std::round((14 * std::sin(t / 6.0) + 4) * 100) / 100);
        chips->cell15 = int32_t(30000 + 7000 * std::sin(t / 5.0));
        chips->cell16 = int32_t(30000 - 6000 * std::cos(t / 7.0));
        center.txfChips.Add(chips.Detach());
        auto profit = MakeRef<GameCenter::NetProfileData>();
        profit->date = dates[i];
        const double per = 15.5 + 3.5 * std::sin(t / 8.0);
        profit->cell4 = 2000000;
        profit->cell3 = profit->cell4 * per;
        center.netProfiles.Add(profit.Detach());
    }
    const char* const codes[GameCenter::kMarketCorporateSeriesCount] = { "Y9999", "GB999", "X9999", "Z9999" };
    const std::vector<std::string> week = ToplegalChipsDates(7);
    for (int k = 0; k < GameCenter::kMarketCorporateSeriesCount; ++k) {
        auto& list = center.marketCorporateSeries[k];
        list.Clear();
        list.SetKey(codes[k]);
        for (size_t i = 0; i < week.size(); ++i) {
            auto row = MakeRef<GameCenter::MarketCorporateData>();
            row->date = week[i];
            row->cell5 = (k + 1) * 4000.0 * std::sin(double(i) * 1.3 + k) + 600.0 * double(k);
            list.Add(row.Detach());
        }
    }
}
