// Pictures of the technical-chart pages and their tiles and cells.
#include "ShotSupport.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCObject.h"
#include "net/LumenfallStock.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketSample.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewIndependentTechUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// Six tiles of the watch-list grid over the window, three across: day,
// 5-minute and week bars of sample stocks; the second tile with its
// crosshair and info lines.
bool ShowSampleTiles(Backdrop* owner)
{
    struct Sample {
        const char* code;
        const char* name;
        const char* classifyCode;
        const char* classification;
        double price;
        int32_t mode;
        const char* match;
    };
    // The first field of `match` repeats `price`, so both must be changed together: the bars are
    // made from one and the quote from the other.
    static const Sample samples[] = {
        { "2330", "台積電", "24", "半導體業", 1085, ViewUnitUI::DayMode, "1085,1,28531,1080,20240503133000,0,0" },
        { "2454", "聯發科", "24", "半導體業", 1390, ViewUnitUI::DayMode, "1390,1,5120,1380,20240503133000,0,0" },
        { "2303", "聯電", "24", "半導體業", 47.2, ViewUnitUI::Minute5, "47.2,1,40200,47,20240503133000,0,0" },
        { "2603", "長榮", "15", "航運業", 170, ViewUnitUI::Minute5, "170,1,9800,168,20240503133000,0,0" },
        { "1101", "台泥", "01", "水泥工業", 33.5, ViewUnitUI::WeekMode, "33.5,1,6210,33,20240503133000,0,0" },
        { "1216", "統一", "18", "食品工業", 78, ViewUnitUI::WeekMode, "78,1,3100,77,20240503133000,0,0" },
    };
    // Static because the tiles are given pointers to these entries and are still in use after the
    // function returns. The size must match the samples and the loop.
    static StockInfo stocks[6];
    owner->SetVisible(false);
    // Integer division: a width of 1000 would give tiles of 333 and leave one pixel free at the
    // right.
    const int32_t columns = 3, width = DesignSize::Width / columns, height = DesignSize::Height / 2;
    for (int i = 0; i < 6; ++i) {
        const Sample& s = samples[i];
        char limits[64];
        // Upper limit, lower limit and reference price. Even tiles get a reference below the price
        // and so rise, odd ones fall: 2454 at 1390 gets 1515.10, 1264.90 and 1406.68.
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", s.price * 1.09, s.price * 0.91,
                      s.price * (i % 2 ? 1.012 : 0.985));
        FeedQuoteThroughStore(s.code, s.match, limits);
        LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(s.code);
        // The callback supplies the date part of bar k, with 22 days to a month, so the dates rise
        // and are valid in any month. Bar 119 falls on 20240610; weekends are not left out.
        entry->SetDailyKLineText(SampleKBars(120, s.price * 0.8, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
            return std::string(key);
        }));
        // Four weeks to a month, on days 1, 8, 15 and 22, make 48 to a year. Bar 89 gives 2023,
        // month 11, day 8.
        entry->SetWeeklyKLineText(SampleKBars(90, s.price * 0.7, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"%04d%02d%02d\"", 2022 + k / 48, 1 + (k % 48) / 4,
                          1 + (k % 4) * 7);
            return std::string(key);
        }));
        entry->SetKBarsText(5, SampleKBars(108, s.price * 0.98, i, [](int k) {
            // 54 bars fill a session from 09:05 to 13:30. Bar 0 is 5 minutes past nine, bar 53 is
            // 270 minutes past, thus 13:30, and bar 54 starts the next day at 09:05.
            const int day = 2 + k / 54, minutes = 5 * (1 + k % 54), hour = 9 + minutes / 60;
            char key[60];
            std::snprintf(key, sizeof key, "\"date\":\"202405%02d\",\"hhmm\":\"%02d%02d\"", day, hour, minutes % 60);
            return std::string(key);
        }));
        StockInfo& stock = stocks[i];
        stock.code = s.code;
        stock.name = s.name;
        stock.classifyCode = s.classifyCode;
        stock.classification = s.classification;
        // The call takes no argument, so `code` must be set before it, and the quote must already
        // be in the store.
        stock.RefreshFromFeed();
        auto* tile = new ViewUnitUI();
        tile->SetStock(&stock);
        if (!tile->Create(false))
            return false;
        tile->Resize(width, height);
        tile->MoveTo((i % columns) * width, (i / columns) * height);
        tile->SetVisible(true);
        // The mode comes before the rebuild because it selects which of the day, week or 5-minute
        // bars the series is made from.
        tile->SelectDateMode(s.mode);
        tile->RebuildSeries();
        tile->RefreshQuoteLine();
        // Done once the tile's series is built, as the position is counted in bars: a bar width of
        // 4.5 puts the crosshair at 180.
        if (i == 1)
            tile->OnChartDoubleClick(0, int32_t(tile->BarWidth() * 40), 0);
    }
    return true;
}

// The index feed's record of `destination` as its messages fill it: one
// "data" tick a minute from 09:00 walking from `start` over `minutes`, with
// the day's open, high and low.
void FeedSampleIndex(const std::string& destination, const char* id, double start, double previousClose,
                     int minutes, int seed, double perMinute)
{
    double value = start, high = start, low = start;
    // The upper bound is included, so 280 minutes give 281 messages, the last at 13:40.
    for (int m = 0; m <= minutes; ++m) {
        // A walk without random numbers, so the same seed draws the same curve on each run. A step
        // is at most 0.14 %.
        value *= 1 + 0.0009 * std::sin(m * 0.11 + seed) + 0.0005 * std::cos(m * 0.53 + seed * 2);
        // Updated before the message is written, so a tick never lies outside the high and low it
        // is sent with.
        high = std::max(high, value);
        low = std::min(low, value);
        char content[400];
        // `content` is JSON carried as a string inside the outer JSON, so its quotes must still
        // have a backslash in the finished text. The amount is a running total: minute 0 already
        // has one `perMinute`, minute 9 has ten.
        std::snprintf(content, sizeof content,
                      "{\\\"data\\\":\\\"%.2f,%d,%d,%.0f,20240506%02d%02d00,%.2f\\\",\\\"open\\\":\\\"%.2f\\\","
                      "\\\"high\\\":\\\"%.2f\\\",\\\"low\\\":\\\"%.2f\\\",\\\"previousClose\\\":\\\"%.2f\\\"}",
                      value, m, m * 3, perMinute * (m + 1), 9 + m / 60, m % 60, previousClose, start, high, low,
                      previousClose);
        GetNydraExponentStompClient()->OnMessage(id, destination, std::string("{\"content\":\"") + content + "\"}");
    }
}

// 1-minute "/topic/mk" rows of 2024-05-06 from 09:01 over `minutes`.
std::string SampleMinuteRows(int minutes, double start, double end, int seed)
{
    std::string text = "{\"kbars\":[";
    for (int k = 0; k < minutes; ++k) {
        // Counted in minutes of the day: row 0 is 541, or 09:01, and row 269 is 810, or 13:30.
        // With `minutes` at 0 the loop is skipped and the result is an empty list.
        const int at = 9 * 60 + 1 + k;
        const double t = double(k) / minutes;
        // A straight line from `start` to `end`, a swing of up to 35 % of that move and a ripple
        // of 0.2 % of `start`. From 1070 to 1085 the swing is at most 5.25. The last close comes
        // near `end` but need not equal it.
        const double close = start + (end - start) * t + (end - start) * 0.35 * std::sin(t * 9 + seed) +
                             start * 0.002 * std::sin(k * 0.9 + seed);
        char row[240];
        // The comma goes before each row except the first, so the list ends without one.
        std::snprintf(row, sizeof row,
                      "%s{\"date\":\"20240506\",\"hhmm\":\"%02d%02d\",\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,"
                      "\"close\":%.2f,\"volume\":%d}",
                      k ? "," : "", at / 60, at % 60, close, close * 1.001, close * 0.999, close, 50 + k % 40);
        text += row;
    }
    return text + "]}";
}

// The grid's market row: the TSE index by day with its amounts, the OTC
// index by 5 minutes, and TXF by day from the data center's list.
bool ShowMarketTiles(Backdrop* owner)
{
    static GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    // Pins the clock to the day FeedSampleIndex writes into its ticks, at the minute of the last
    // one, 280 minutes after 09:00. With the real clock the picture would depend on when it is
    // taken.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0)); });
    owner->SetVisible(false);
    FeedSampleIndex(GetText(3003), "sub-2", 20650, 20600, 280, 1, 1.2e9);
    FeedSampleIndex(GetText(3006), "sub-3", 248.5, 249.2, 280, 4, 3.0e8);
    auto withAmount = [](std::string text, double amount) {
        // Each row's "price" is its amount (in millions by day).
        std::string out;
        size_t at = 0, found;
        int i = 0;
        while ((found = text.find("\"volume\"", at)) != std::string::npos) {
            char price[48];
            // Swings by up to 30 % around `amount`, so 350000 runs from 245000 to 455000.
            std::snprintf(price, sizeof price, "\"price\":%.0f,", amount * (1 + 0.3 * std::sin(i++ * 0.7)));
            out += text.substr(at, found - at) + price;
            at = found;
            // Copies the nine characters of "volume" with its quotes and colon, then moves past
            // them. Without that step the next search would find the same key again and the loop
            // would not end.
            out += text.substr(at, 9);
            at += 9;
        }
        return out + text.substr(at);
    };
    LumenfallStock* tse = GetRealtimeStockStore().GetOrCreate(GetText(3002));
    tse->SetDailyKLineText(withAmount(SampleKBars(88, 20300, 2, [](int k) {
        char key[40];
        std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
        return std::string(key);
    }), 350000));
    LumenfallStock* otc = GetRealtimeStockStore().GetOrCreate(GetText(3005));
    otc->SetKBarsText(5, withAmount(SampleKBars(108, 245, 5, [](int k) {
        // The two sessions are Friday the 3rd and Monday the 6th, so the second half of the bars
        // belongs to the day the clock is pinned to.
        const int day = k < 54 ? 3 : 6, minutes = 5 * (1 + k % 54), hour = 9 + minutes / 60;
        char key[60];
        std::snprintf(key, sizeof key, "\"date\":\"202405%02d\",\"hhmm\":\"%02d%02d\"", day, hour, minutes % 60);
        return std::string(key);
    }), 1.5e9));
    // The center is static, so a repeated call must start from an empty list or the 88 bars would
    // be doubled.
    center.txfDailyKLine.Clear();
    double close = 19800;
    for (int k = 0; k < 88; ++k) {
        auto bar = MakeRef<GameCenter::TXFCandleData>();
        char date[32];
        std::snprintf(date, sizeof date, "2024%02d%02d", 1 + k / 22, 1 + k % 22);
        bar->date = date;
        // A bar opens at the previous close, the first at 19800, so the candles join without gaps.
        bar->open = float(close);
        close *= 1 + 0.011 * std::sin(k * 0.41 + 3);
        bar->close = float(close);
        // High and low are taken from the larger and smaller of open and close and moved out by
        // 0.4 %, so the body stays inside them. The cast is needed because std::max wants both
        // arguments of one type.
        bar->high = float(std::max(double(bar->open), close) * 1.004);
        bar->low = float(std::min(double(bar->open), close) * 0.996);
        bar->volume = 60000 + (k * 733) % 40000;
        center.txfDailyKLine.Add(bar);
    }
    const int32_t width = DesignSize::Width / 3, height = DesignSize::Height / 2;
    // Shared steps for the three tiles of the top row. The index or future must have been set
    // before, since Create runs in here.
    auto place = [&](ViewExpUnitUI* tile, int column, int32_t mode) {
        if (!tile->Create(false))
            return false;
        tile->Resize(width, height);
        tile->MoveTo(column * width, 0);
        tile->SetVisible(true);
        tile->SelectDateMode(mode);
        tile->RebuildSeries();
        return true;
    };
    auto* taiex = new ViewExpUnitUI();
    taiex->SetIndex(ViewExpUnitUI::kTaiex);
    auto* tpex = new ViewExpUnitUI();
    tpex->SetIndex(ViewExpUnitUI::kOtc);
    auto* txf = new ViewTxfUnitUI();
    txf->SetFuture(ViewTxfUnitUI::kTxf);
    // The tests stop at the first tile that can't be created, and the ones after it are then not
    // placed.
    if (!place(taiex, 0, ViewUnitUI::DayMode) || !place(tpex, 1, ViewUnitUI::Minute5) ||
        !place(txf, 2, ViewUnitUI::DayMode))
        return false;
    // Only the two index tiles have quotes from FeedSampleIndex; TXF gets no feed here, just its
    // daily bars.
    taiex->RefreshIndexQuoteLine();
    tpex->RefreshIndexQuoteLine();
    return true;
}

// The TXF cell with a day of minute bars and its quote line as the futures
// feed would give them (the pool needs a connected client for a record).
class SampleTxfCell : public ViewTxfChartUI {
public:
    // Writes the cell's inherited bars, scale and quote line directly, in place of BuildBars and
    // ComputeScale. It must run after those two so that the sample data are the last written.
    void Fill()
    {
        const double reference = 19950;
        double price = reference;
        // Both start from the reference, so the range given to PercentScale includes it even if
        // the price moved only one way.
        double high = price, low = price;
        m_bars.clear();
        for (int k = 1; k <= 300; ++k) {
            price *= 1 + 0.0011 * std::sin(k * 0.05 + 1) + 0.0004 * std::cos(k * 0.31);
            high = std::max(high, price);
            low = std::min(low, price);
            ChartBar bar;
            // Offsets are in seconds, one bar a minute: the first is at 60 and the last at 18000,
            // five hours in.
            bar.timeOffset = k * 60;
            bar.close = float(price);
            m_bars.push_back(bar);
        }
        const chartcell::Scale scale = chartcell::PercentScale(float(high), float(low), float(reference), false);
        m_scaleTop = scale.top;
        m_scaleBottom = scale.bottom;
        m_referencePrice = reference;
        // Change and percentage are both measured against the reference: a price of 20149.5 would
        // show 199.5 and 1.00 %.
        WriteMarketLine(1, GetText(3007), GetText(9, price), price - reference, (price - reference) / reference * 100,
                        GetText(16, 98231) + GetText(50));
    }
};

// The grid's chart mode: the two index cells and the TXF cell, then six
// stock cells of the day, three across.
bool ShowChartCells(Backdrop* owner)
{
    static GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 40, 0)); });
    owner->SetVisible(false);
    FeedSampleIndex(GetText(3003), "sub-2", 20650, 20600, 270, 1, 1.2e9);
    FeedSampleIndex(GetText(3006), "sub-3", 248.5, 249.2, 270, 4, 3.0e8);
    struct Sample {
        const char* code;
        const char* name;
        double price, reference;
    };
    static const Sample samples[] = {
        { "2330", "台積電", 1085, 1070 }, { "2454", "聯發科", 1390, 1400 }, { "2303", "聯電", 51.5, 46.85 }, // at its limit
        { "2603", "長榮", 170, 171.5 },   { "1101", "台泥", 33.5, 33.4 },   { "1216", "統一", 78, 78.6 },
    };
    static StockInfo stocks[6];
    const int32_t columns = 3, width = DesignSize::Width / columns, height = DesignSize::Height / 3;
    // Held as base pointers so one loop can set up index, TXF and stock cells alike. The order in
    // the vector is the order on screen, so the three index cells must go in first.
    std::vector<ViewChartUI*> cells;
    auto* taiex = new ViewExpChartUI();
    taiex->SetIndex(ViewExpChartUI::kTaiexText);
    auto* tpex = new ViewExpChartUI();
    tpex->SetIndex(ViewExpChartUI::kOtcText);
    auto* txf = new SampleTxfCell();
    txf->SetIndex(ViewExpChartUI::kTxfText);
    cells.insert(cells.end(), { taiex, tpex, txf });
    for (int i = 0; i < 6; ++i) {
        const Sample& s = samples[i];
        char limits[64], match[96];
        // 2303 takes its own price as upper limit, because 46.85 * 1.1 is 51.535 and the price of
        // 51.5 would fall just short of it. The other stocks get 10 % either side of the
        // reference.
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", i == 2 ? s.price : s.reference * 1.1,
                      s.reference * 0.9, s.reference);
        std::snprintf(match, sizeof match, "%.2f,1,%d,%.2f,20240506133000,0,0", s.price, 12000 + i * 3791,
                      s.reference);
        FeedQuoteThroughStore(s.code, match, limits);
        // The start moves 0.2 % further from the reference with each stock and `i` also serves as
        // seed, so the six curves differ in shape.
        GetRealtimeStockStore().GetOrCreate(s.code)->SetKBarsText(
            1, SampleMinuteRows(270, s.reference * (1 + 0.002 * i), s.price, i));
        StockInfo& stock = stocks[i];
        stock.code = s.code;
        stock.name = s.name;
        stock.RefreshFromFeed();
        auto* cell = new ViewChartUI();
        cell->SetStock(&stock);
        cells.push_back(cell);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        ViewChartUI* cell = cells[i];
        if (!cell->Create(false))
            return false;
        cell->Resize(width, height);
        // Cell 4 goes to column 1 of row 1. The casts bring the unsigned index back to the signed
        // type used for coordinates.
        cell->MoveTo(int32_t(i % columns) * width, int32_t(i / columns) * height);
        cell->SetVisible(true);
        cell->Update(0.016f);
        // The scale is computed from the bars, so they have to be built first.
        cell->BuildBars();
        cell->ComputeScale();
        cell->UpdateNameText();
    }
    // Comes after the loop, which ran BuildBars and ComputeScale on this cell too.
    txf->Fill();
    return true;
}

} // namespace

void RegisterTechChartShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "viewpageframeui.xml",
          [](Backdrop* owner) {
              // The watch-list page of edition 0 inside the main frame; the
              // start page behind it waits for a reply that never comes.
              static SilentConnection connection;
              // A center of this shot's own, so setting the edition here does not touch the other
              // pictures. It is static because the frame still needs it after the return.
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterPageframeScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewPageframeUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (entry.shown && dynamic_cast<ViewPageframeUI*>(entry.page)) {
                      // The update must come first, so that the page being fitted already has its
                      // content.
                      entry.page->Update(0.05f); // the page takes its group and first stock
                      entry.page->FitToFrame();
                      return true;
                  }
              return false;
          } },
        { "viewindependentpageframeui.xml",
          [](Backdrop* owner) {
              static GameCenter center(nullptr, nullptr);
              center.edition = 6; // the widest tab row
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* page = new ViewIndependentPageframeUI();
              if (!page->Create(false))
                  return false;
              page->ShowStock("2330", std::string());
              page->SetVisible(true);
              // The page is not placed in a frame here, so its resize handler is called by hand
              // with the full design size.
              page->OnResize(DesignSize::Width, DesignSize::Height);
              return true;
          } },
        { "viewtechui.xml",
          [](Backdrop* owner) {
              // The chart page of 2330 at day inside the main frame: averages,
              // the 1-sd band, SAR dots, events and the price histogram, the
              // crosshair on, and five panes (KD, MACD, RSI, DMI, foreign).
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              static Profile profile("");
              // Current keeps a pointer to the profile, so the object must be static to be there
              // while the page is drawn.
              Profile::Current = &profile;
              // Set before the page is opened, so that the chart's settings are in the profile
              // when the page looks for them.
              profile.DayRecord = "100100100000011-bcdef";
              if (!LoadMediaStockTable())
                  return false;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterTechChartScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewTechUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (auto* chart = dynamic_cast<ViewTechUI*>(entry.page)) {
                      // The stock and period are chosen first, then the center is filled, and only
                      // then are the bars rebuilt. Without the explicit rebuild the chart would
                      // lack the series that came in after SetStock.
                      chart->SetStock("2330", ViewTechUI::kDayPeriod);
                      PrepareTechSeries(center);
                      PrepareTechExtras(center);
                      chart->RebuildBars();
                      // Without a stock the description is skipped, and the shot still counts as
                      // done.
                      if (chart->Stock()) {
                          chart->Stock()->UpdateQuote();
                          chart->UpdateDescription(*chart->Stock());
                      }
                      if (VCObject* panel = chart->Controls().FindByName("ChartPanel"))
                          if (VisualComponent* c = panel->GetComponent())
                              chart->OnChartDoubleClick(c->Width * 7 / 10, c->Height / 3);
                      return true;
                  }
              return false;
          } },
    });
}

void RegisterChartCellShots(ShotList& shots)
{
    // Kept apart from the page shots so that the cells can be registered on their own. The first
    // three entries are plain functions; the last is written in place because it serves one
    // picture.
    shots.insert(shots.end(), {
        { "viewunitui.xml", ShowSampleTiles },
        { "viewunitui-market.xml", ShowMarketTiles },
        { "viewchartui.xml", ShowChartCells },
        { "viewindependenttechui.xml",
          [](Backdrop* owner) {
              // The detached chart of 2330 at 5 minutes: candles over the
              // volume overlay.
              static GameCenter center(nullptr, nullptr);
              static Profile profile("");
              Profile::Current = &profile;
              if (!LoadMediaStockTable())
                  return false;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* view = new ViewIndependentTechUI();
              if (!view->Create(false))
                  return false;
              view->SetStock("2330", 2);
              view->SetVisible(true);
              // There is no frame to size the view, so it gets the design size by hand, before the
              // bars are rebuilt for that area.
              view->OnResize(DesignSize::Width, DesignSize::Height);
              // The series are put into the center after SetStock, so the rebuild on the next line
              // is what brings them into the chart.
              PrepareTechSeries(center);
              view->RebuildBars();
              if (view->Stock()) {
                  view->Stock()->UpdateQuote();
                  view->UpdateDescription(*view->Stock());
              }
              return true;
          } },
    });
}

} // namespace shots
