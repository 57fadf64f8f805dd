/*
 * Overwrites a market screen and its data center with fixed figures built from small tables and
 * sine waves, so the same arguments give the same picture on each run. Fill is the entry point and
 * works panel by panel: it empties a list, refills it, then has the view rebuild what it derives
 * from it. Charts, weight rows, futures and contributions go into lists reached through the view's
 * Mutable accessors, while sectors, bands and institutional figures go into the GameCenter. That
 * center must therefore be the one the view reads, as set through MainFrameUI::SetDataCenter.
 */
#pragma once

// A representative overview for the pictures and the benchmark: the three
// index charts with their quote lines, sector and weight rankings, the
// breadth buckets and trend, money flow, institutional figures, the
// stock-futures list and the contributions, written straight into the
// screen and the data center (no feed is involved).
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/market/MarketUI.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <string>
#include <vector>

namespace marketsample {

// Minutes of the day's series: the morning so far, or the whole session.
inline int32_t SessionMinutes(bool closed) { return closed ? 270 : 90; }

// A day's points and range on a chart `panel` shows; `centre` centres an
// even day on the reference (the overview's TXF chart).
inline void FillChart(market::IndexChart& chart, const VisualComponent* panel, float ref, float swing, bool closed,
                      int32_t startMinute, int32_t axisMinutes, bool centre)
{
    chart.points.clear();
    // The last minute stays inside the axis: a closed day on a 270-minute axis stops at minute
    // 269, on a 300-minute axis at 270. The loop includes the last minute, so an open day has 91
    // points.
    const int32_t minutes = std::min(SessionMinutes(closed), axisMinutes - 1);
    // Both extremes start at the reference, so the range includes it even if the line stays on one
    // side of it.
    float hi = ref, lo = ref;
    for (int32_t m = 0; m <= minutes; ++m) {
        const float t = float(m);
        // The curve stays between 1.3 swings below and 0.8 swings above the reference. It opens a
        // quarter swing below: with 20150 and 95 the first price is 20126.25.
        const float price = ref + swing * (std::sin(t / 23.0f) * 0.9f - 0.25f + std::sin(t / 7.0f) * 0.15f);
        market::ChartPoint p;
        p.seconds = m * 60;
        const int32_t clock = startMinute + m;
        // Only full hours carry a label. A start at minute 540 labels its first point "09"; a
        // start at 525 (08:45) has its first label at point 15.
        if (clock % 60 == 0)
            p.label = PrintfText("%02d", clock / 60);
        p.price = price;
        chart.points.push_back(p);
        hi = std::max(hi, price);
        lo = std::min(lo, price);
    }
    market::IndexRange(hi, lo, ref, panel ? panel->Height : 0, chart, centre);
}

// Fills the chart in `slot` against the height of its own panel; only the TXF slot asks for the
// centred range.
inline void FillChart(MarketUI& view, int32_t slot, float ref, float swing, bool closed, int32_t startMinute,
                      int32_t axisMinutes)
{
    FillChart(view.MutableChart(slot), view.ChartPanel(slot), ref, swing, closed, startMinute, axisMinutes,
              slot == MarketUI::SlotTxfQuote);
}

// Writes one index's quote line into the named viewer, and does nothing if the layout has no HTML
// viewer of that name. `value` and `change` must differ, because their difference is the divisor
// of the percentage.
inline void QuoteLine(UI& view, const char* viewerName, double value, double change, const std::string& tail)
{
    VCObject* entry = view.Controls().FindByName(viewerName);
    auto* viewer = entry ? dynamic_cast<VCHTMLViewer*>(entry->GetComponent()) : nullptr;
    if (!viewer)
        return;
    const bool up = change > 0;
    const std::string colour = up ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff";
    // The percentage is taken on the previous price, value minus change: 86.52 on 20236.52 gives
    // 86.52 / 20150, shown as 0.43%.
    const double percent = change * 100 / (value - change);
    // The plus signs are literal because %.02f prints only a minus. A zero change takes the second
    // format and text 2, like a fall, but keeps the white colour.
    const std::string changeText = PrintfText(up ? "%s+%.02f(+%.02f%%)" : "%s%.02f(%.02f%%)",
                                              GetText(up ? 1 : 2).c_str(), change, percent);
    viewer->Document.assign({ "<b>",
                              market::FormatViewerLine(viewer->Hint, colour, GetText(9, value), colour, changeText) +
                                  tail,
                              "</b>" });
    viewer->UpdateDocument(false, 0);
}

// The twelve rise/fall bands with their intraday points; each band lists
// `codes` (none by default).
inline void FillBands(GameCenter& center, bool closed, const std::vector<std::string>& codes = {})
{
    const char* keys[] = { "down8", "down6", "down4", "down2", "down1", "down0",
                           "up0",   "up1",   "up2",   "up4",   "up6",   "up8" };
    // Paired with `keys` by index, so both arrays and the loop's 12 must change together.
    const int32_t counts[] = { 6, 11, 38, 122, 241, 188, 205, 356, 214, 96, 31, 14 };
    center.upDowns.Clear();
    for (int32_t b = 0; b < 12; ++b) {
        auto record = MakeRef<GameCenter::UpDown>();
        record->key = keys[b];
        record->count = counts[b];
        for (int32_t m = 0; m <= SessionMinutes(closed); ++m) {
            // Clock time as an hhmm number, counted from 09:00: minute 75 becomes 1015, and a
            // closed day ends at 1330.
            const int32_t hhmm = (9 + m / 60) * 100 + m % 60;
            // A band climbs from 30% of its count to the full count over the first hour, with a
            // wave of up to 20% on top, shifted per band so the lines differ. The result is
            // truncated: down8 starts at 6 * 0.3 = 1.8, stored as 1.
            const float grow = std::min(1.0f, float(m) / 60.0f);
            record->points.push_back({ hhmm, int32_t(float(counts[b]) * (0.3f + 0.7f * grow) *
                                                     (1 + 0.2f * std::sin(float(m + b * 11) / 17.0f))) });
        }
        record->symbols = codes;
        center.upDowns.Add(record);
    }
}

// Fills the data center's lists and the screen; `rows` stock-futures rows
// (the benchmark asks for many).
inline void Fill(MarketUI& view, GameCenter& center, bool closed, size_t futuresRows = 12)
{
    // Each reference equals value minus change in the matching quote line below (235.18 + 1.22 =
    // 236.4), so chart and percentage agree; change them together. TSE and OTC run 270 minutes
    // from 09:00, TXF 300 minutes from 08:45.
    FillChart(view, MarketUI::SlotTse, 20150, 95, closed, 540, 270);
    FillChart(view, MarketUI::SlotOtc, 236.4f, 1.6f, closed, 540, 270);
    FillChart(view, MarketUI::SlotTxfQuote, 20180, 110, closed, 525, 300);
    QuoteLine(view, "TSEViewer", 20236.52, 86.52, GetText(138, 2385.6));
    QuoteLine(view, "TWOViewer", 235.18, -1.22, GetText(138, 512.3));
    QuoteLine(view, "TXFViewer", 20251, 71, GetText(122, GetText(16, 85214)));

    struct Sector {
        const char* name;
        float amount, ratio, spread;
    };
    // Order matters: the first half goes to the long ranking and the second half to the short one,
    // so inflows must fill exactly the first six places.
    const Sector sectors[] = {
        { "半導體", 8.62e9f, 31.5f, 1.82f }, { "電子零組件", 2.35e9f, 8.1f, 1.21f }, { "電腦週邊", 1.41e9f, 6.3f, 0.95f },
        { "航運", 9.8e8f, 4.2f, 2.35f },     { "光電", 4.1e8f, 3.1f, 0.42f },     { "通信網路", 1.2e8f, 2.2f, 0.18f },
        { "生技醫療", -0.9e8f, 1.9f, -0.12f }, { "食品", -1.6e8f, 0.8f, -0.21f }, { "塑膠", -3.4e8f, 1.1f, -0.55f },
        { "鋼鐵", -5.2e8f, 1.4f, -0.83f },   { "金融保險", -1.12e9f, 7.6f, -0.64f }, { "建材營造", -1.9e9f, 2.5f, -1.36f },
    };
    center.sectorLongRankings.Clear();
    center.sectorShortRankings.Clear();
    for (size_t i = 0; i < std::size(sectors); ++i) {
        auto record = MakeRef<GameCenter::Industry>();
        record->name = sectors[i].name;
        record->value60 = sectors[i].amount;
        record->value68 = sectors[i].ratio;
        record->value160 = sectors[i].spread;
        (i < std::size(sectors) / 2 ? center.sectorLongRankings : center.sectorShortRankings).Add(record);
    }
    view.BuildSectorRows();

    struct Weight {
        const char* symbol;
        const char* name;
        float change;
    };
    const Weight weights[] = { { "2330", "台積電", 2.35f }, { "2454", "聯發科", 1.92f }, { "2317", "鴻海", 1.12f },
                               { "2308", "台達電", 0.86f }, { "2382", "廣達", 0.45f },   { "2881", "富邦金", 0.21f },
                               { "2303", "聯電", 0 },       { "1301", "台塑", -0.32f },   { "2412", "中華電", -0.41f },
                               { "2882", "國泰金", -0.66f }, { "1216", "統一", -0.95f }, { "2603", "長榮", -1.84f } };
    std::vector<market::WeightRow>& rows = view.MutableWeightRows();
    rows.clear();
    for (const Weight& w : weights) {
        market::WeightRow row;
        row.symbol = w.symbol;
        row.name = w.name;
        row.id = "sub-" + row.symbol;
        row.changePercent = w.change;
        // Only a rise needs a literal plus; an unchanged stock reads "0.00%".
        row.changeText = PrintfText(w.change > 0 ? "+%.02f%%" : "%.02f%%", double(w.change));
        rows.push_back(row);
    }

    FillBands(center, closed);
    view.BuildUpDownData();

    const float flows[3] = { 86.52f, -124.3f, 412.75f };
    for (int32_t k = 0; k < 3; ++k) {
        // The flows go through the screen's message handler, with the value packed into the first
        // parameter by MoneyFlowParameter.
        UIMessage message { GameCenter::kMoneyFlowValueMessages[k], GameCenter::MoneyFlowParameter(flows[k]), 0,
                            nullptr, nullptr };
        bool handled = false;
        view.OnMessage(message, handled);
    }

    center.corporateData2.Clear();
    // The corporate label shows these rows only under this key; under another market's key it
    // stays "-".
    center.corporateData2.SetKey(GetText(3002));
    auto day = MakeRef<GameCenter::CorporateData>();
    day->date = "20240506";
    day->cell26 = 18342;
    day->cell32 = 1243;
    day->cell33 = 27813500;
    center.corporateData2.Add(day);
    center.marketCorporateData.Clear();
    // The record's date field carries a code here, not a day, and the labels find their row by it.
    // Amounts are in millions, so the sum label covers 16464.9 million.
    const std::pair<const char*, double> investors[] = { { "Y9999", 15234.5 }, { "X9999", 1873.2 },
                                                         { "Z9999", -642.8 } };
    for (const auto& investor : investors) {
        auto record = MakeRef<GameCenter::MarketCorporateData>();
        record->date = investor.first;
        record->cell5 = investor.second;
        center.marketCorporateData.Add(record);
    }
    view.UpdateInstitutionalLabels();

    const char* futures[][3] = { { "台積電期", "2330", "1085" }, { "鴻海期", "2317", "176.5" },
                                 { "聯發科期", "2454", "1390" }, { "長榮期", "2603", "186" },
                                 { "友達期", "2409", "18.6" },   { "聯電期", "2303", "47.2" } };
    std::vector<market::FuturesRow>& futuresList = view.MutableFuturesRows();
    futuresList.clear();
    for (size_t i = 0; i < futuresRows; ++i) {
        // Six contracts repeat for as many rows as asked, so names and ids recur from the seventh
        // row on.
        const auto& f = futures[i % std::size(futures)];
        market::FuturesRow row;
        row.name = f[0];
        row.feedSymbol = f[1];
        row.price = std::atof(f[2]);
        // Moves the reference from 2% above the price to 2% below it in five steps, giving falls,
        // an unchanged row and rises. Row 0 has 1085 against 1106.7, a change of -21.7. The cast
        // to int keeps the subtraction signed; in size_t, 0 - 2 would wrap to a huge number.
        row.reference = row.price * (1 - 0.01 * double(int(i % 5) - 2));
        row.change = float(row.price - row.reference);
        row.changePercent = float(row.change * 100 / row.reference);
        // Volumes shrink down the list, from 42000 to 3500 in the twelfth row, and reach 0 past
        // row 42000.
        row.volume = int32_t(42000 / (i + 1));
        row.id = "sub-" + row.feedSymbol;
        futuresList.push_back(row);
    }
    view.FillFuturesList();

    const char* up[][3] = { { "2330", "台積電", "+38.52" }, { "2454", "聯發科", "+9.87" }, { "2317", "鴻海", "+6.21" },
                            { "2308", "台達電", "+3.05" },  { "2382", "廣達", "+1.98" } };
    const char* down[][3] = { { "2603", "長榮", "-4.12" }, { "2882", "國泰金", "-2.36" }, { "1216", "統一", "-1.45" },
                              { "2412", "中華電", "-0.92" }, { "1301", "台塑", "-0.51" } };
    // Both markets get the same two lists, side 0 being the risers. The inner loop's 5 must match
    // the length of `up` and `down`.
    for (int otc = 0; otc < 2; ++otc) {
        for (int side = 0; side < 2; ++side) {
            std::vector<market::ContributionItem>& list = view.MutableContributions(otc == 1, side == 0);
            list.clear();
            for (size_t k = 0; k < 5; ++k) {
                const char* const* item = side == 0 ? up[k] : down[k];
                market::ContributionItem c;
                c.symbol = item[0];
                c.name = item[1];
                c.pointText = item[2];
                list.push_back(c);
            }
        }
    }
}

} // namespace marketsample
