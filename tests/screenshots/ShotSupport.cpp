// Sample data and steps more than one topic's pictures use.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/PNGCodec.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/MediaTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shots {

// Appends five fixed signals to whatever strategyHistory already holds, since nothing is cleared
// here. Three of them share the id 101 on different symbols, and one has current_match false, so
// both states of that flag occur.
void AddStrategySignals(GameCenter& center)
{
    const struct {
        const char* key;
        const char* id;
        float price, attack;
        bool current;
    } signals[] = { { "2024050610152330", "101", 590, 2.4f, true }, { "2024050609322330", "101", 584, 2.1f, true },
                    { "2024050609452454", "102", 912, 1.8f, true },  { "2024050610052603", "103", 170, 3.2f, false },
                    { "2024050610201101", "101", 33, 1.7f, true } };
    for (const auto& s : signals) {
        auto* r = new GameCenter::StrategyHistory;
        r->key = s.key;
        // The key is twelve digits of date and time followed by the symbol: "2024050610152330"
        // gives "2330". substr throws on a key shorter than twelve characters, so new rows must
        // keep the full time in front.
        r->symbol = r->key.substr(12);
        r->id = s.id;
        r->price = s.price;
        // The change is 1.2 % of the signal's own price, to agree with the fixed change_range
        // below: 590 gives 7.08.
        r->change = s.price * 0.012f;
        r->change_range = 1.2f;
        r->attack_m = s.attack;
        r->current_match = s.current;
        center.strategyHistory.Add(r);
    }
}

// Fills two places: the pool goes into the given center, while the quotes go into the store shared
// by the whole process, as messages through DispatchMessage. A pool symbol without a row in quotes
// gets no match here.
void PrepareSampleStocks(GameCenter& center)
{
    LoadMediaStockTable();
    center.LoadStockPool(R"({"pool":[{"name":"半導體","id":"1","sort":"0","stockList":[)"
                         R"({"symbol":"2330"},{"symbol":"2454"},{"symbol":"2303"},{"symbol":"3711"},{"symbol":"2308"}]}]})");
    // code, last match "price,1,volume,0,time,bid,ask", limits "up,down,reference"
    const char* quotes[][3] = {
        { "2330", "1085,1,28531,0,20240506103000,1080,1085", "1177,963,1070" },
        { "2454", "1390,1,5120,0,20240506103000,1385,1390", "1501,1229,1365" },
        { "2303", "47.2,1,40200,0,20240506103000,47.15,47.2", "52.8,43.2,48" },
        { "3711", "160.5,1,9800,0,20240506103000,160,160.5", "174.5,143.5,159" },
        { "2308", "372,1,6210,0,20240506103000,371.5,372", "409,335,372" },
    };
    // Today's matches: the store keeps the day's quote only.
    std::tm now {};
    GetTaiwanNow(now);
    char today[32];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    for (const auto& q : quotes) {
        std::string match = q[1];
        // Swaps only the eight date digits and leaves the 103000 behind them, so each quote is of
        // 10:30 today. Every match in the table must contain 20240506: otherwise find returns npos
        // and replace throws.
        match.replace(match.find("20240506"), 8, today);
        std::string content = std::string("{\"tradingSession\":\"0\",\"exchange\":\"TSE\",\"match\":\"") + match +
                              "\",\"bullBearRefPx\":\"" + q[2] + "\"}";
        std::string quoted; // the content travels as a JSON string
        for (char c : content) {
            // Quotes and backslashes need a backslash in front, or the first quote inside the
            // content would end the outer JSON string early.
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        GetRealtimeStockStore().DispatchMessage(std::string("sub-") + q[0], GetText(4101) + q[0],
                                                "{\"content\":\"" + quoted + "\"}");
    }
}

// Paints a made-up candle chart straight into an RGB buffer: background, grid lines, then candles
// with volume bars. It uses no random numbers or clock, so the same size gives the same pixels.
// The result is that of SavePNGFile.
bool WriteSampleCapture(const std::string& path, int w, int h)
{
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        // Clipping here lets the loops below run past the edges. With w = 380 the last candle
        // starts at x = 376 and its body would reach 390.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, 0x0E, 0x11, 0x16);
    for (int y = 60; y < h; y += 120)
        for (int x = 0; x < w; ++x)
            put(x, y, 0x24, 0x30, 0x42);
    // Candles are scaled to the upper three quarters of the picture; the volume bars stand on a
    // base ten pixels above the bottom edge.
    const int chartBottom = h * 3 / 4;
    double price = 0.55;
    for (int i = 0; i * 24 + 40 < w; ++i) {
        const double open = price;
        price += std::sin(i * 0.37) * 0.025 + std::cos(i * 0.11) * 0.012;
        const double close = price;
        const double high = std::max(open, close) + 0.015;
        const double low = std::min(open, close) - 0.015;
        const bool up = close >= open;
        // Red for a rise and green for a fall, the Taiwan convention; an unchanged bar counts as a
        // rise.
        const uint8_t r = up ? 0xE1 : 0x31, g = up ? 0x3B : 0xA9, b = up ? 0x3B : 0x31;
        const int x = 40 + i * 24;
        // Maps a value of 0 to chartBottom and 1 to a tenth of the way down to it. With h = 800,
        // chartBottom is 600 and 0.55 lands near row 303. Rows grow downwards, so the loops run
        // from the higher price to the lower.
        auto yOf = [&](double v) { return int(chartBottom - v * chartBottom * 0.9); };
        for (int y = yOf(high); y <= yOf(low); ++y)
            put(x + 8, y, r, g, b);
        // The extra row keeps a body visible when open and close fall on the same row: it is then
        // two rows high.
        for (int y = yOf(std::max(open, close)); y <= yOf(std::min(open, close)) + 1; ++y)
            for (int dx = 2; dx < 15; ++dx)
                put(x + dx, y, r, g, b);
        const int volume = 20 + int(std::fabs(std::sin(i * 0.9)) * 120);
        for (int y = h - 10 - volume; y < h - 10; ++y)
            for (int dx = 2; dx < 15; ++dx)
                put(x + dx, y, r / 2, g / 2, b / 2);
    }
    return SavePNGFile(path, w, h, 3, w * 3, rgb.data(), false);
}

// Replaces the daily and minute series with computed ones, the same on every call.
// PrepareTechExtras builds on the daily bars, so this has to run first.
void PrepareTechSeries(GameCenter& center)
{
    center.dailyKLine.Clear();
    double price = 1000;
    std::vector<RefPtr<GameCenter::CandleChartData>> days;
    tm day {};
    // i counts calendar days and made counts the bars kept. Only Saturdays and Sundays are
    // skipped, not holidays: 160 bars from Monday 20231002 are 32 full weeks and end on 20240510.
    for (int64_t i = 0, made = 0; made < 160; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2023, 10, 2, 12, 0, 0) + i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        bar->open = float(price);
        // Each day opens at the previous close, because price carries over. The sum of two waves
        // of different length gives swings that don't simply repeat.
        price += std::sin(double(made) * 0.37) * 9 + std::cos(double(made) * 0.11) * 5;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 6;
        bar->low = std::min(bar->open, bar->close) - 6;
        bar->volume = 20000 + int32_t(std::fabs(std::sin(double(made) * 0.9)) * 15000);
        bar->foreign = int32_t(std::sin(double(made) * 0.5) * 3000);
        bar->investment = int32_t(std::cos(double(made) * 0.3) * 800);
        center.dailyKLine.Add(bar.Detach()); // oldest first, as the data center keeps them
    }
    // All the lists are emptied though only index 2 is refilled, so no bars from an earlier shot
    // stay behind in the others.
    for (auto& list : center.minuteBars)
        list.Clear();
    // The morning up to the quote's 10:30, from the reference price.
    double minutePrice = 1070;
    for (int i = 0; i < 17; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        // Bars are keyed by the minute they end: i = 0 gives 0905, and i = 11 gives end = 60,
        // which carries into 1000.
        const int end = (i + 1) * 5;
        char key[32];
        std::snprintf(key, sizeof key, "20240506%02d%02d", 9 + end / 60, end % 60);
        bar->date = key;
        bar->open = float(minutePrice);
        minutePrice += std::sin(i * 0.7) * 3 + 0.8;
        bar->close = float(minutePrice);
        bar->high = std::max(bar->open, bar->close) + 1;
        bar->low = std::min(bar->open, bar->close) - 1;
        // The product is taken before the remainder: i = 4 gives 844 % 800 = 44, so a volume of
        // 1144. Volumes stay between 1100 and 1899.
        bar->volume = 1100 + i * 211 % 800;
        center.minuteBars[2].Add(bar);
    }
}

// Derives calendar events, institutional figures and price ladders from the bars already in
// dailyKLine, so their dates match the chart's days. With no daily bars the three lists end up
// empty.
void PrepareTechExtras(GameCenter& center)
{
    std::vector<std::string> dates;
    {
        // Held just for this walk; the dates are copied out, and the lock is free again before it
        // is taken a second time below.
        RefMutexLock lock(center.dailyKLine.mutex());
        for (const GameCenter::CandleChartData* day : center.dailyKLine.Records())
            dates.push_back(day->date); // newest first
    }
    center.calendar.Clear();
    center.calendar.SetKey("2330");
    // age is an index into dates, 0 being the newest day: after PrepareTechSeries, 8 is 20240430.
    // Age 22 appears twice to put two events on one day.
    const struct {
        size_t age;
        int32_t kind;
    } events[] = { { 8, 3 }, { 22, 0 }, { 22, 4 }, { 41, 1 }, { 70, 2 }, { 90, 3 } };
    for (size_t i = 0; i < sizeof events / sizeof events[0]; ++i) {
        // A series shorter than an event's age drops that event instead of reading past the end of
        // dates.
        if (events[i].age >= dates.size())
            continue;
        auto event = MakeRef<GameCenter::CalendarData>();
        event->text1 = "event" + std::to_string(i);
        event->text3 = dates[events[i].age];
        event->kind = events[i].kind;
        center.calendar.Add(event);
    }
    center.priceVolumeDays.Clear();
    center.corporateData.Clear();
    RefMutexLock lock(center.dailyKLine.mutex());
    size_t age = 0;
    for (const GameCenter::CandleChartData* day : center.dailyKLine.Records()) {
        // The institutions' net buying of every day.
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = day->date;
        corporate->foreign = day->foreign;
        corporate->investment = day->investment;
        center.corporateData.Add(corporate);
        // The corporate record above is added for every day, the price ladder for the 60 newest
        // alone (ages 0 to 59). The increment must stay in this test, as it is the one place age
        // advances.
        if (age++ >= 60)
            continue;
        auto levels = MakeRef<GameCenter::DayPriceVolume>();
        levels->date = day->date;
        RefMutexLock prices(levels->prices.mutex());
        // Highest first, on the five-dollar steps every band of the ladder shares.
        for (int32_t p = int32_t(day->high) / 5 * 5; float(p) >= day->low; p -= 5) {
            // Integer division snaps the start down to a multiple of five: a high of 1087.4 starts
            // at 1085, and a low of 1072.3 ends the ladder at 1075. PrepareTechSeries keeps high
            // and low at least 12 apart, so each of its days gets some level.
            auto level = MakeRef<GameCenter::PriceVolume>();
            level->price = std::to_string(p);
            level->priceValue = float(p);
            level->volume = 200 + int32_t(std::fabs(std::sin(double(p) * 0.13)) * 900);
            levels->prices.Add(level);
        }
        center.priceVolumeDays.Add(levels);
    }
}

// Opens the page frame, then puts the screen of the given class where the page's own analysis
// screen stood, and lets fill load its data. Returns false when the stock table, the frame, a
// shown ViewPageframeUI or either screen is not to be had.
bool ShowSideScreenInPage(Backdrop* owner, const char* className, const char* code,
                          const std::function<void(ViewPageframeUI&, CustomUI&, GameCenter&)>& fill)
{
    // Both outlive the call, because the center is handed to MainFrameUI by address. Records
    // therefore carry over between calls, and fill must clear what it does not want to inherit.
    // The connection comes first since the center is built with its address.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterKLineScreens();
    RegisterKlineSideScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("ViewPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ViewPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        // The page is updated and fitted before the open screen's position and size are read
        // below.
        page->Update(0.05f);
        page->FitToFrame();
        CustomUI* open = page->ShownAnalysisScreen();
        CustomUI* screen = page->AnalysisScreen(className);
        if (!open || !screen || (!screen->IsCreated() && !screen->Create(false)))
            return false;
        int32_t x = 0, y = 0, w = 0, h = 0;
        open->GetPosition(x, y);
        open->GetClientSize(w, h);
        open->SetVisible(false);
        open->HideChildren();
        page->ShowStock(code, std::string());
        // The emerging board's tab set may open the screen itself.
        if (page->ShownAnalysisScreen() != screen) {
            // Takes over the hidden screen's place only when ShowStock did not already bring this
            // screen up; one the page opened itself keeps its layout.
            screen->Resize(w, h);
            screen->MoveTo(x, y);
        }
        screen->SetVisible(true);
        screen->BringToFront();
        // Runs last, with the stock chosen and the screen placed and visible, so fill can work on
        // its final state.
        fill(*page, *screen, center);
        return true;
    }
    return false;
}

// Replays count matches for one code, a minute apart from 09:00, through the same store messages
// as PrepareSampleStocks. count must stay within 900, or the hour passes 23. limits is
// "up,down,reference", and a step of 0 or less picks the tick from the reference price.
void FeedSampleTrades(const std::string& code, const char* exchange, double reference, const char* limits,
                      int count, int volumeUnit, double step)
{
    // Sets the clock to the afternoon of the matches' own day, and does not put it back here: the
    // per-shot clock scope in main does.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 40, 0)); });
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    record->SetTickHistory("{\"symbol\":\"" + code + "\"}");
    record->BuildTickList();
    double price = reference;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const double tick = step > 0 ? step : reference < 50 ? 0.05 : 0.5;
        // The walk moves by whole ticks, at most three at a time, and the outer rounding puts the
        // price back on the tick grid so that errors don't build up. From 100 with a tick of 0.5,
        // the first match is 100.5.
        price = std::round((price + tick * std::round(2 * std::sin(i * 0.7) + std::cos(i * 0.23))) / tick) * tick;
        // With a unit of 1 the volumes run from 1 to 23. A larger unit also gets an uneven
        // remainder: for 1000, i = 1 gives 15 * 1000 + 100 = 15100.
        const int volume = volumeUnit * (1 + (i * 37) % 23) + (volumeUnit > 1 ? (i * 100) % 1000 : 0);
        total += volume;
        char match[160];
        // Every third match trades at the bid, with the ask a tick above; the others trade at the
        // ask, with the bid a tick below. Both sides of the trade thus occur.
        std::snprintf(match, sizeof match, "%.2f,%d,%d,0,20240506%02d%02d00,%.2f,%.2f,%d", price, volume, total,
                      9 + i / 60, i % 60, price - (i % 3 == 0 ? 0 : tick), price + (i % 3 == 0 ? tick : 0), i + 1);
        // The quotes are written already escaped, so no escaping pass follows. exchange and limits
        // go in as they are and must hold no quote or backslash.
        const std::string content = std::string("{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"") +
                                    exchange + "\\\",\\\"match\\\":\\\"" + match +
                                    "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code,
                                                "{\"content\":\"" + content + "\"}");
    }
}

// Gives five levels, best price first. The sign of step picks the side: positive climbs away like
// asks, negative falls like bids. A volume of 100 gives 200, 337, 474, 611 and 748.
std::vector<DepthLevel> SampleDepth(double best, double step, int volume)
{
    std::vector<DepthLevel> levels;
    for (int k = 0; k < 5; ++k)
        levels.push_back({ float(best + step * k), float(volume * (k + 2) + 37 * k) });
    return levels;
}

// Builds the bars as JSON text. key(i) supplies the leading members of each row, without a
// trailing comma, and must not be empty. A count of 0 gives an empty kbars array.
std::string SampleKBars(int count, double start, int seed, const std::function<std::string(int)>& key)
{
    std::string text = "{\"kbars\":[";
    double close = start;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        // A bar moves at most 1.8 % from its open. seed shifts both waves and the volumes, so
        // different seeds give different but repeatable series.
        close = open * (1 + 0.012 * std::sin(i * 0.37 + seed) + 0.006 * std::cos(i * 1.7 + seed * 3));
        const double high = std::max(open, close) * 1.006, low = std::min(open, close) * 0.994;
        char row[240];
        // snprintf cuts a row at 239 characters, which would break the JSON, so key has to return
        // short text.
        std::snprintf(row, sizeof row, "%s{%s,\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,\"close\":%.2f,\"volume\":%d}",
                      i ? "," : "", key(i).c_str(), open, high, low, close, 800 + (i * 37 + seed * 101) % 900);
        text += row;
    }
    return text + "]}";
}

} // namespace shots
