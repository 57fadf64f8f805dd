/*
 * Fills a GameCenter with made-up data for one stock, calculated from row and list indexes without
 * a clock or random source in this code. FillMarginSample runs first, because everything dated
 * here is taken from the daily K-lines and corporate rows it leaves behind. The corporate figures
 * are then rewritten, and the weekly and monthly bars add up those new figures, so the rewrite has
 * to come before the bars are built. The indicator row, broker table and fund holdings follow and
 * are independent of each other. Each list is emptied before it is refilled, and the record lists
 * take the stock code as their key.
 */
#pragma once

// Sample lists for the broker-flow and institutional-investor pages (tests,
// pictures and benchmarks): `days` weekdays of daily K-lines up to
// 2024-05-03 (oldest first, as the data center keeps them) with one
// institutional row each, weekly and monthly K-lines made from them, one
// indicator row, the top-15 buyers and 12 sellers of every day count, one
// branch's daily trades and 24 fund holdings, one named with markup.
#include "../analysis/MarginSample.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/ShareholdingRecords.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

inline void FillChipsSample(GameCenter& center, const std::string& code, int days)
{
    // The daily K-lines must come out of this oldest first, since the code below groups them in
    // that order and counts back from the end for the newest day. The corporate rows are matched
    // to the bars by equal date text.
    FillMarginSample(center, code, days);
    // The institutional rows again, newest first, with the three groups.
    std::vector<RefPtr<GameCenter::CorporateData>> rows;
    for (size_t i = 0; i < center.corporateData.Count(); ++i)
        if (RefPtr<GameCenter::CorporateData> row = center.corporateData.At(i))
            rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->date > b->date; });
    // The references in rows keep the records alive while the list is emptied, so the same objects
    // can be changed and added back in their new order.
    center.corporateData.Clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        GameCenter::CorporateData& c = *rows[i];
        // t counts back from the newest row, so the newest figures stay the same whatever days is.
        // At t = 0 foreign is 4000, investment is 2103 (sin 1 x 2500, cut to a whole number) and
        // selfEmploy is 1200.
        const double t = double(i);
        c.foreign = int32_t(std::sin(t * 0.31) * 9000 + std::cos(t * 0.07) * 4000);
        c.investment = int32_t(std::sin(t * 0.19 + 1) * 2500);
        c.selfEmploy = int32_t(std::cos(t * 0.43) * 1200);
        c.cell8 = float(c.foreign) * 0.6f;
        c.cell15 = float(c.investment) * 0.6f;
        c.cell22 = float(c.selfEmploy) * 0.6f;
        c.cell32 = 70000 + int32_t(i);
        c.cell37 = 100000;
        center.corporateData.Add(rows[i]);
    }
    center.corporateData.SetKey(code);

    // Weeks and months from the days, each K-line list oldest first.
    struct Period {
        std::string date;
        float open, high, low, close;
        int32_t foreign, investment, self;
    };
    std::vector<RefPtr<GameCenter::CandleChartData>> daily;
    for (size_t i = 0; i < center.dailyKLine.Count(); ++i)
        daily.push_back(center.dailyKLine.At(i));
    // Net figures by date, so that a bar can find its day although rows run newest first and the
    // bars oldest first.
    std::map<std::string, int32_t> foreign, investment, self;
    for (const auto& row : rows) {
        foreign[row->date] = row->foreign;
        investment[row->date] = row->investment;
        self[row->date] = row->selfEmploy;
    }
    // Groups the daily bars into periods and replaces the list with one bar for each. With every
    // above zero a period is that many bars in a row; with zero it is a run of bars sharing the
    // first keyLength characters of the date. Since daily is a separate vector, clearing the list
    // takes nothing from the source.
    auto build = [&](RecordList<GameCenter::CandleChartData>& list, size_t keyLength, size_t every) {
        list.Clear();
        std::vector<Period> periods;
        std::string lastKey;
        for (size_t i = 0; i < daily.size(); ++i) {
            const auto& d = *daily[i];
            // With every = 5 bars 0 to 4 get key 0 and bars 5 to 9 key 1; with keyLength = 6 the
            // date 20240503 gives 202404's successor, 202405. Testing every first also avoids a
            // division by zero.
            const std::string key = every ? std::to_string(i / every) : d.date.substr(0, keyLength);
            if (periods.empty() || lastKey != key) {
                // The net figures start at zero because the lines below also run for the first
                // day; starting from that day's figures would count it twice.
                periods.push_back({ d.date, d.open, d.high, d.low, d.close, 0, 0, 0 });
                lastKey = key;
            }
            Period& p = periods.back();
            // The period ends up dated by its last day, while its open stays that of its first.
            p.date = d.date;
            p.high = std::max(p.high, d.high);
            p.low = std::min(p.low, d.low);
            p.close = d.close;
            // A date without a corporate row reads as zero here, because the map's index operator
            // inserts a zero for a missing key.
            p.foreign += foreign[d.date];
            p.investment += investment[d.date];
            p.self += self[d.date];
        }
        for (const Period& p : periods) {
            auto k = MakeRef<GameCenter::CandleChartData>();
            k->date = p.date;
            k->open = p.open;
            k->high = p.high;
            k->low = p.low;
            k->close = p.close;
            k->foreign = p.foreign;
            k->investment = p.investment;
            k->self = p.self;
            list.Add(k.Detach());
        }
        list.SetKey(code);
    };
    // These weeks are blocks of five bars counted from the oldest, not calendar weeks, and the
    // last may be short: 12 days give blocks of 5, 5 and 2.
    build(center.weeklyKLine, 0, 5);
    build(center.monthlyKLine, 6, 0);

    center.indicators.Clear();
    auto indicator = MakeRef<GameCenter::IndicatorData>();
    indicator->cell0 = rows.empty() ? std::string() : rows.front()->date;
    indicator->cell5 = 3120;
    indicator->cell7 = 12.5f;
    indicator->cell6 = -35;
    indicator->cell25 = -8450;
    indicator->cell8 = -6.2f;
    indicator->cell18 = 21;
    indicator->cell26 = 15230;
    indicator->cell9 = 9.8f;
    indicator->cell19 = 0;
    indicator->cell27 = 21480;
    indicator->cell10 = 14.1f;
    indicator->cell20 = -12;
    center.indicators.Add(indicator);
    center.indicators.SetKey(code);

    // The brokers, named as the broker table names them.
    const char* names[] = { "元大", "永豐金", "凱基 台北", "富邦", "國泰", "群益金鼎", "統一", "華南永昌",
                            "摩根大通", "美林", "瑞銀", "高盛", "花旗環球", "麥格理", "新加坡商瑞銀" };
    center.brokerTopTable.Clear();
    for (int32_t dayCount : { 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240 }) {
        const int slot = GameCenter::BrokerTopTable::DayIndex(dayCount);
        for (int side = 0; side < 2; ++side) {
            // Two lists lie side by side for each day count, buyers at the even index and sellers
            // at the odd one.
            std::vector<GameCenter::BrokerTradeEntry>& list = center.brokerTopTable.lists[2 * slot + side];
            const int count = side == 0 ? 15 : 12;
            for (int i = 0; i < count; ++i) {
                GameCenter::BrokerTradeEntry e;
                e.rownum = i + 1;
                e.broker_id = std::to_string(side == 0 ? 9800 + i * 10 : 1020 + i * 10);
                e.broker_name = names[(i + side * 5) % 15];
                // The larger side falls as i grows, so the lists are already ranked by net volume.
                // For one day the first buyer buys 16 x 41000 x 2 = 1312000 and the fifteenth
                // 164000, still above the 153000 it sells, so buyers keep a positive total and
                // sellers a negative one.
                const uint32_t big = uint32_t((16 - i) * 41000 * (1 + dayCount % 7));
                const uint32_t small = uint32_t((i + 3) * 9000);
                e.buy_volume = side == 0 ? big : small;
                e.sell_volume = side == 0 ? small : big;
                e.total = int32_t(e.buy_volume) - int32_t(e.sell_volume);
                e.buy_avg_price = 598.5f + float(i);
                e.sell_avg_price = 601.0f - float(i) * 0.5f;
                list.push_back(e);
            }
        }
    }
    // The first buyer's days: every third day of the last 60.
    for (size_t i = 0; i < 60 && i < daily.size(); i += 3) {
        const auto& d = *daily[daily.size() - 1 - i];
        GameCenter::BrokerTradeEntry e;
        e.broker_id = "9800";
        e.date = d.date;
        // The remainders scatter the volumes so that both signs occur: i = 0 gives 20000 - 15000 =
        // 5000, i = 3 gives 43757 - 89187 = -45430.
        e.buy_volume = uint32_t(20000 + (i * 7919) % 90000);
        e.sell_volume = uint32_t(15000 + (i * 104729) % 80000);
        e.total = int32_t(e.buy_volume) - int32_t(e.sell_volume);
        e.buy_avg_price = d.close - 1;
        e.sell_avg_price = d.close + 1;
        center.brokerTopTable.daily.push_back(e);
    }

    center.stockFundHoldings.Clear();
    const char* funds[] = { "元大台灣50", "國泰永續高股息", "富邦科技", "群益台灣精選高息", "<b>復華</b>高成長&科技",
                            "統一奔騰", "野村優質", "中信關鍵半導體" };
    for (int i = 0; i < 24; ++i) {
        auto f = MakeRef<GameCenter::StockFundHoldings>();
        f->text0 = "202404";
        // The eight names go round three times; from the ninth fund on a number keeps them
        // distinct, so i = 8 repeats the first name with 2號 added.
        f->text1 = std::string(funds[i % 8]) + (i >= 8 ? std::to_string(i / 8 + 1) + "號" : std::string());
        f->cell2 = 12000 - i * 350;
        // Every third fund, starting with the first, is a decrease. The size stays positive up to
        // i = 23 (400 - 299 = 101), so the sign depends on i % 3 alone.
        f->cell3 = (i % 3 == 0 ? -1 : 1) * (400 - i * 13);
        f->cell4 = 4.5f - float(i) * 0.15f;
        f->cell5 = (i % 3 == 0 ? -1 : 1) * (0.8f - float(i) * 0.02f);
        center.stockFundHoldings.Add(f);
    }
    center.stockFundHoldings.SetKey(code);
}
