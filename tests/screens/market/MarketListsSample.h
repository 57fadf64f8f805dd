/*
 * Pushes fixed sample data into the quote store, the index feed client, a view and the data
 * center. Quotes and contribution lists go in as text, through the quote store and the client's
 * message handler, while the day series are written straight into the data center's lists. Prices
 * and series come from constants, index arithmetic and sine waves, with no clock or random source,
 * so the same index always gives the same number. The filling functions don't call one another and
 * can be used separately.
 */
#pragma once

// Representative data for the market lists and pages, for the pictures and
// the benchmark: quotes of the weight stocks in the quote store, both
// markets' contribution bodies on the index feed client, Zorva's column and
// a stock-selection day series in the data center.
#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/PrintfText.h"
#include "net/NydraExponentStompClient.h"
#include "screens/market/MarketSample.h"
#include "screens/market/MarketZorvaUI.h"
#include "support/QuoteFeed.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace listsample {

// One seed for a quote. percent is only a starting point: FeedQuotes shifts it by an amount that
// depends on the index before it computes a price from reference.
struct SampleStock {
    const char* symbol;
    float reference;
    float percent;
};

// The list must stay non-empty, because FeedQuotes takes an index modulo its size.
inline const std::vector<SampleStock>& Stocks()
{
    static const std::vector<SampleStock> stocks = {
        { "2330", 800, 2.35f },  { "2454", 1200, 1.92f }, { "2317", 180, 1.12f }, { "2308", 380, 0.86f },
        { "2382", 290, 0.45f },  { "2881", 80, 0.21f },   { "2303", 52, 0 },      { "1301", 62, -0.32f },
        { "2412", 125, -0.41f }, { "2882", 60, -0.66f },  { "1216", 78, -0.95f }, { "2603", 190, -1.84f },
        { "3711", 150, 3.4f },   { "2891", 30, -2.6f },   { "1303", 58, 0.7f },   { "2002", 28, -0.1f },
    };
    return stocks;
}

// Quotes of `count` stocks (the samples, then further codes of the stock
// table), matched today at 10:30; answers their codes.
inline std::vector<std::string> FeedQuotes(size_t count)
{
    std::vector<std::string> codes;
    const std::vector<SampleStock>& stocks = Stocks();
    // The position in the table carries over from one stock to the next, so each further stock
    // continues where the last one stopped. Next() takes no argument, so nothing else may restart
    // the walk during the loop.
    BasePreset* record = StockPreset::Table().First(nullptr);
    for (size_t i = 0; i < count; ++i) {
        const SampleStock& s = stocks[i % stocks.size()];
        std::string code = s.symbol;
        if (i >= stocks.size()) {
            // code starts out equal to the sample's symbol, and that equality means "nothing found
            // yet". Records that aren't a StockPreset leave it unchanged and are passed over. The
            // step to the next record runs before the condition is tested again, so a code that
            // was taken isn't read twice.
            for (; record && code == s.symbol; record = StockPreset::Table().Next())
                if (auto* stock = dynamic_cast<StockPreset*>(record))
                    code = stock->StockNo;
            // The result can therefore be shorter than count; with an empty table it holds the 16
            // samples at most. Callers should use the returned size.
            if (code == s.symbol)
                break; // the table has no more
        }
        // The index moves the percentage by -1.2 to +1.32, so stocks that reuse a sample's
        // reference differ in price. For i = 0 this gives 800 * (1 + 1.15 / 100) = 809.20, and for
        // i = 16, the same sample again, 818.16. The extremes are -3.8 and +4.72 percent, well
        // inside the 0.9 to 1.1 band sent below.
        const float price = s.reference * (1 + (s.percent + float(i % 37) * 0.07f - 1.2f) / 100);
        FeedQuoteThroughStore(code, PrintfText("%.2f,1,100,0,20240506103000,%.2f,%.2f", double(price), double(price),
                                               double(price)),
                              PrintfText("%.2f,%.2f,%.2f", double(s.reference * 1.1f), double(s.reference * 0.9f),
                                         double(s.reference)));
        codes.push_back(code);
    }
    return codes;
}

inline std::string ContributionBody(bool otc)
{
    struct Row {
        const char* symbol;
        const char* name;
        float points;
        float price;
        float change;
    };
    const Row tse[] = { { "2330", "台積電", 38.52f, 818, 2.35f },  { "2454", "聯發科", 12.4f, 1223, 1.92f },
                        { "2317", "鴻海", 6.81f, 182, 1.12f },     { "2308", "台達電", 3.92f, 383.5f, 0.86f },
                        { "2382", "廣達", 1.86f, 291.5f, 0.45f },  { "3711", "日月光", 1.52f, 155, 3.4f },
                        { "2881", "富邦金", 0.91f, 80.15f, 0.21f }, { "1303", "南亞", 0.52f, 58.4f, 0.7f } };
    const Row otcRows[] = { { "5274", "信驊", 1.84f, 3120, 2.8f },  { "3529", "力旺", 0.92f, 2240, 1.6f },
                            { "6488", "環球晶", 0.61f, 462, 1.1f }, { "8299", "群聯", 0.33f, 588, 0.5f },
                            { "3105", "穩懋", 0.2f, 120, 0.4f } };
    const Row tseDown[] = { { "2603", "長榮", -4.12f, 186.5f, -1.84f }, { "2882", "國泰金", -2.2f, 59.6f, -0.66f },
                            { "1216", "統一", -1.3f, 77.3f, -0.95f },   { "2412", "中華電", -0.95f, 124.5f, -0.41f },
                            { "1301", "台塑", -0.52f, 61.8f, -0.32f },  { "2891", "中信金", -0.44f, 29.2f, -2.6f } };
    const Row otcDown[] = { { "6446", "藥華藥", -1.21f, 512, -2.3f }, { "3293", "鈊象", -0.6f, 702, -1.2f },
                            { "4966", "譜瑞", -0.32f, 455, -0.9f } };
    // Joins rows with commas, none before the first. The sign of point is written apart from its
    // absolute value, and upDown is derived from price and percentage: 818 at 2.35 gives "+19.22".
    // Symbols and names are inserted unescaped, so they must not contain quotes or backslashes.
    auto list = [](const Row* rows, size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) {
            const Row& r = rows[i];
            text += PrintfText("%s{\"symbol\":\"%s\",\"name\":\"%s\",\"point\":\"%s%.2f\",\"price\":\"%.2f\","
                               "\"upDown\":\"%+.2f\",\"upDownPercentage\":\"%+.2f%%\"}",
                               i ? "," : "", r.symbol, r.name, r.points < 0 ? "-" : "+", double(std::fabs(r.points)),
                               double(r.price), double(r.price * r.change / 100), double(r.change));
        }
        return text;
    };
    return "{\"upList\":[" + (otc ? list(otcRows, std::size(otcRows)) : list(tse, std::size(tse))) +
           "],\"downList\":[" + (otc ? list(otcDown, std::size(otcDown)) : list(tseDown, std::size(tseDown))) + "]}";
}

// Files both markets' bodies on the index feed client under `ids`.
inline void PublishContributions(const std::string& tseId, const std::string& otcId)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    if (!client)
        return;
    for (int m = 0; m < 2; ++m) {
        std::string quoted;
        // The body travels as a JSON string inside another JSON object, so its quotes and
        // backslashes need escaping; otherwise the first inner quote would end content early.
        for (char c : ContributionBody(m == 1)) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        client->OnMessage(m ? otcId : tseId, GetText(m ? 3022 : 3021), "{\"content\":\"" + quoted + "\"}");
    }
}

// Zorva's column during the session.
inline void FillZorva(MarketZorvaUI& view)
{
    marketsample::FillChart(view.MutableChart(0), view.ChartPanel(0), 20150, 95, false, 540, 270, false);
    marketsample::FillChart(view.MutableChart(1), view.ChartPanel(1), 236.4f, 1.6f, false, 540, 270, false);
    marketsample::FillChart(view.MutableChart(2), view.ChartPanel(2), 20180, 110, false, 525, 300, false);
    // Each last value minus its change equals the base given to the matching chart above: 20236.52
    // - 86.52 = 20150, 235.18 + 1.22 = 236.4 and 20251 - 71 = 20180. Change them together, or the
    // line and its chart disagree.
    marketsample::QuoteLine(view, "TSEViewer", 20236.52, 86.52, GetText(138, 2385.6));
    marketsample::QuoteLine(view, "TWOViewer", 235.18, -1.22, GetText(138, 512.3));
    marketsample::QuoteLine(view, "TXFViewer", 20251, 71, GetText(122, GetText(16, 85214)));
}

// `days` trading days of the surprise index, the market's daily K-line and
// its net profit, ending 2024-05-06.
inline void FillQuomCenter(GameCenter& center, int32_t days)
{
    // Clearing first makes a second call replace the series instead of appending to it. With days
    // at zero or below, the lists stay empty.
    center.quomSurpriseIndexes.Clear();
    center.marketDailyKLine.Clear();
    center.netProfiles.Clear();
    center.marketDailyKLine.SetKey(GetText(3002));
    // Noon in Taiwan is 04:00 UTC on the same day, so gmtime_r below yields the intended date; an
    // hour before 08:00 would give the day before.
    const int64_t last = TaiwanEpochSeconds(2024, 5, 6, 12, 0, 0);
    float close = 17000;
    // Runs from the oldest day to the last, adding one entry with the same date to each of the
    // three lists, so equal positions mean equal days.
    for (int32_t d = 0; d < days; ++d) {
        // Five trading days a week, counted back from the last.
        const int32_t back = days - 1 - d;
        const time_t at = time_t(last - int64_t(back / 5 * 7 + back % 5) * 86400);
        tm day {};
        gmtime_r(&at, &day);
        const std::string date = PrintfText("%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        const float t = float(d);
        // Each bar opens at the previous close, which makes cell8 the change from the day before
        // as well. The first bar opens at 17000 and closes at 17012.
        const float open = close;
        close = open + 140 * std::sin(t / 9.0f) + 60 * std::sin(t / 2.3f) + 12;
        auto surprise = MakeRef<GameCenter::QuomExponentSurpriseIndex>();
        surprise->trading_date = date;
        // The waves add up to at most 40 either way, which keeps the value between 0 and 80.
        surprise->longESI = int32_t(40 + 30 * std::sin(t / 17.0f) + 10 * std::sin(t / 3.0f));
        center.quomSurpriseIndexes.Add(surprise);
        auto bar = MakeRef<GameCenter::MarketChartData>();
        bar->date = date;
        bar->open = open;
        bar->close = close;
        // Taking the larger and smaller of open and close keeps both inside the bar's range, with
        // at least 40 to spare on either side. The first bar runs from 16930 to 17052.
        bar->high = std::max(open, close) + 40 + 30 * std::fabs(std::sin(t));
        bar->low = std::min(open, close) - 40 - 30 * std::fabs(std::cos(t));
        bar->cell8 = close - open;
        bar->amount = 250000 + 90000 * std::sin(t / 11.0f) + 30000 * std::fabs(std::sin(t / 1.7f));
        center.marketDailyKLine.Add(bar);
        auto profit = MakeRef<GameCenter::NetProfileData>();
        profit->date = date;
        // Swings between 9 and 15 around the constant cell4, but first drops below 10 at d = 155,
        // so a shorter series never shows cell3 under cell4.
        profit->cell3 = 12 + 3 * std::sin(t / 40.0f);
        profit->cell4 = 10;
        center.netProfiles.Add(profit);
    }
}

} // namespace listsample
