/*
 * Fills a data center's daily K-line, margin and performance lists with made-up rows, without
 * random numbers or a running clock, so the same count gives the same rows. Dates come first, then
 * a price walk over them, and the records are built from those bars. The waves follow a bar's
 * index, not its date, so another count changes the figures of a given day.
 */
#pragma once

// Sample lists for the margin and day-trade pages (tests, pictures and
// benchmarks): `count` weekdays of daily K-lines up to 2024-05-03 with
// their 5-, 20- and 60-day averages and day-trade volumes, one margin row
// per day (balances swinging around a few days' volume) and the quarters'
// performance rows with the capital in column 33.
#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

inline void FillMarginSample(GameCenter& center, const std::string& code, int count)
{
    struct Bar {
        std::string date;
        float open, high, low, close;
        int32_t volume;
    };
    std::vector<Bar> bars;
    // The 59 extra leading days give the first listed day a full 60-day average; they get no
    // records of their own. With a count of 0 the daily and margin lists end up empty.
    const int total = count + 59;
    double price = 600;
    tm day {};
    // Walk back from the last day, then put the days in order.
    std::vector<std::string> dates;
    for (int64_t i = 0; int(dates.size()) < total; ++i) {
        // Starting at noon keeps each step of 86400 seconds well inside its calendar day.
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0) - i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    std::reverse(dates.begin(), dates.end());
    for (int i = 0; i < total; ++i) {
        Bar bar;
        bar.date = dates[size_t(i)];
        // Each bar opens at the close of the bar before, so the walk has no gaps.
        bar.open = float(price);
        price += std::sin(i * 0.37) * 9 + std::cos(i * 0.071) * 6 + std::sin(i * 0.013) * 4;
        // With this floor the lows stay positive: at most 9 is taken off below, so none falls
        // under 41.
        price = std::max(price, 50.0);
        bar.close = float(price);
        bar.high = std::max(bar.open, bar.close) + float(2 + (i * 7) % 9);
        bar.low = std::min(bar.open, bar.close) - float(2 + (i * 5) % 8);
        bar.volume = 20000 + int32_t(std::fabs(std::sin(i * 0.9)) * 15000);
        bars.push_back(bar);
    }
    center.dailyKLine.Clear();
    center.corporateData.Clear();
    center.performance.Clear();
    const double base = 27000;
    // A pure function of the index, so the day before can be asked for without its record.
    // Financing runs from 67500 to 148500, the other balance from 10800 to 37800.
    auto balance = [&](int i, bool financing) {
        return financing ? int32_t(base * (4.0 + 1.5 * std::sin(i / 23.0))) : int32_t(base * (0.9 + 0.5 * std::sin(i / 17.0)));
    };
    for (int i = 59; i < total; ++i) {
        const Bar& b = bars[size_t(i)];
        auto k = MakeRef<GameCenter::CandleChartData>();
        k->date = b.date;
        k->open = b.open;
        k->high = b.high;
        k->low = b.low;
        k->close = b.close;
        k->volume = b.volume;
        float* averages[3] = { &k->cell23, &k->cell25, &k->cell26 };
        const int periods[3] = { 5, 20, 60 };
        for (int a = 0; a < 3; ++a) {
            double sum = 0;
            // For i = 59 the 60-day window is bars 0 to 59 and the 5-day one bars 55 to 59.
            for (int j = i - periods[a] + 1; j <= i; ++j)
                sum += bars[size_t(j)].close;
            *averages[a] = float(sum / periods[a]);
        }
        k->equivalent = int32_t(b.volume * (0.1 + 0.2 * std::fabs(std::sin(i * 0.41))));
        center.dailyKLine.Add(k.Detach()); // oldest first, as the data center keeps them

        auto c = MakeRef<GameCenter::CorporateData>();
        c->date = b.date;
        c->cell37 = balance(i, true);
        // The change is taken from the same curve, so each row's balance equals the previous
        // balance plus its change.
        c->cell27 = c->cell37 - balance(i - 1, true);
        c->cell32 = balance(i, false);
        c->cell29 = c->cell32 - balance(i - 1, false);
        c->cell30 = int32_t(b.volume * (0.02 + 0.01 * (i % 7)));
        c->cell39 = c->cell30;
        center.corporateData.Add(c);
    }
    for (int year = 2019; year <= 2024; ++year)
        for (int quarter = 1; quarter <= 4; ++quarter) {
            auto p = MakeRef<GameCenter::PerformanceData>();
            char key[32];
            std::snprintf(key, sizeof key, "%04d%02d", year, quarter);
            p->date = key;
            p->cells[32].value = 25930000; // capital, NT$ thousands
            // Quarters are made oldest first and prepended, so 202404 ends up at the front, the
            // reverse of the daily list.
            center.performance.Prepend(p.Detach());
        }
    // The code only keys the lists; the figures are the same for every stock.
    center.dailyKLine.SetKey(code);
    center.corporateData.SetKey(code);
    center.performance.SetKey(code);
}
