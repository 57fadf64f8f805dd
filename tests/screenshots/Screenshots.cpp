// Renders each built screen at the design size with representative content
// into <out>/<layout name>.png. Usage: screenshots OUT_DIR [LAYOUT...]
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/glesDisplay.h"
#include "globalfunc/TaiwanTime.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/ShapeFontIOS.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "screens/common/TimePickUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/pageframe/WatchlistDialogs.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/account/LoginUI.h"
#include "screens/start/MainUI.h"
#include "screens/start/UpdateUI.h"
#include "net/HTTPConnection.h"
#include "net/RealtimeStockStore.h"
#include "chart/StockInfo.h"
#include "net/LumenfallStock.h"
#include "screens/frame/PageMakers.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketSample.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/techchart/ViewIndependentTechUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "screens/detail/ViewDetailUI.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/FuturePreset.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "screens/watchlist/SearchUI.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/gl/GLTestContext.h"
#include "ui/CMessageBoxUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ClipboardMenuUI.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"
#include "ui/LoadingUI.h"
#include "ui/TextDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window behind a dialog: a few quote rows on the window colour.
class Backdrop : public CustomUI {
public:
    Backdrop() : CustomUI("Backdrop") { }
    std::string ClassName() const override { return "Backdrop"; }
    UI* New() const override { return new Backdrop(); }
    std::string LayoutFileName() const override { return std::string(VC_SHOTS_DIR) + "/backdrop.xml"; }
};

// Makes a dialog of type T as a child of the owner and shows it modally;
// `fill` runs between create and show.
template<typename T>
bool ShowDialog(UI* owner, const std::function<void(T*)>& fill = nullptr)
{
    auto* dialog = new T();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    if (fill)
        fill(dialog);
    dialog->ShowModal(true);
    return true;
}

// Daily bars on the weekdays of February and March 2024.
std::vector<ChartBar> TradingDays()
{
    std::vector<ChartBar> bars;
    for (int month = 2; month <= 3; ++month) {
        int weekday = WeekdayOfFirstOfMonth(2024, month);
        for (int day = 1; day <= DaysInMonth(2024, month); ++day, weekday = (weekday + 1) % 7) {
            if (weekday == 0 || weekday == 6 || (month == 2 && day >= 8 && day <= 14))
                continue; // weekends and the new-year holidays
            char key[32], date[32];
            std::snprintf(key, sizeof key, "2024%02d%02d", month, day);
            std::snprintf(date, sizeof date, "2024/%02d/%02d", month, day);
            ChartBar bar;
            bar.dateKey = key;
            bar.dateText2 = date;
            bars.push_back(bar);
        }
    }
    return bars;
}

// The stocks of the sample quotes below, in their order.
const char* const kSampleCodes[] = { "2330", "2317", "2454", "2303", "2603", "1101", "1216" };

// Sample quotes and minute lines of the list's rows, by code.
void GiveSampleQuotes(ViewStockUI& list)
{
    const struct {
        double ref, price, high, low;
        int32_t volume;
        const char* industry;
    } quotes[] = { { 580, 592, 595, 578, 35210, "半導體" }, { 105, 103.5, 106, 103, 28800, "電子零組件" },
                   { 900, 918, 921, 899, 5120, "半導體" },   { 48, 47.2, 48.3, 47, 40200, "半導體" },
                   { 160, 176, 176, 161, 61200, "航運" },     { 33, 33, 33.2, 32.8, 8050, "水泥" },
                   { 72, 72.8, 73, 71.9, 7700, "食品" } };
    for (const auto& held : list.Rows()) {
        MyStockInfo& row = *held;
        const auto* known = std::find(std::begin(kSampleCodes), std::end(kSampleCodes), row.code);
        if (known == std::end(kSampleCodes))
            continue;
        const size_t i = size_t(known - std::begin(kSampleCodes));
        const auto& q = quotes[i];
        row.refPrice = q.ref;
        row.price = q.price;
        row.matchBase = q.ref + (q.price - q.ref) / 3;
        row.dayHigh = q.high;
        row.dayLow = q.low;
        row.limitUp = q.ref * 1.1;
        row.limitDown = q.ref * 0.9;
        row.volume = q.volume;
        row.classification = q.industry;
        const double change = q.price - q.ref;
        char text[64];
        std::snprintf(text, sizeof text, "%.02f ", q.price);
        row.priceText = text;
        std::snprintf(text, sizeof text, change > 0 ? "+%.02f(+%.02f%%)" : "%.02f(%.02f%%)", change,
                      change / q.ref * 100);
        row.changeText = text;
        row.colour = change > 0 ? StockInfo::kColourUp : change < 0 ? StockInfo::kColourDown : StockInfo::kColourWhite;
        row.spreadType = q.price >= row.limitUp - 0.01 ? "5" : change > 0 ? "4" : change < 0 ? "2" : "3";
        std::snprintf(text, sizeof text, "%d張", q.volume);
        row.volumeText = text;
        // The day's net buy (or sell) amount.
        row.buyAmount = change >= 0 ? 5.2e8 : 1.0e9;
        row.sellAmount = change >= 0 ? 4.0e8 : 1.59e10;
        row.flowDiff = float(row.buyAmount - row.sellAmount);
        row.flowText = change >= 0 ? "1.20億" : "149.00億";
        row.sellRatio = 35.0f + float(i) * 5;
        row.basePercent = float(change / q.ref * 60); // from the open
        double close = q.ref;
        for (int32_t m = 0; m <= 270; m += 3) {
            ChartBar bar;
            bar.timeOffset = m * 60;
            close += (q.price - close) * 0.05 + std::sin(m * 0.13 + double(i)) * (q.high - q.low) * 0.08;
            bar.close = float(std::min(q.high, std::max(q.low, close)));
            bar.avgPrice = float(q.ref + (bar.close - q.ref) * 0.6);
            row.bars.push_back(bar);
        }
    }
}

// A stock list of seven rows with quotes, a strategy strip, an alert history,
// tags and a bond, at the left of the window as a page frame shows it.
bool ShowStockList(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    list->SetStocks({ std::begin(kSampleCodes), std::end(kSampleCodes) });
    GiveSampleQuotes(*list);
    MyStockInfo& tsmc = *list->Rows()[0];
    tsmc.voxaRow = true;
    tsmc.longShortTopic = "/topic/cowbear.2330";
    tsmc.signalSide = 2;
    tsmc.powerKind = 1;
    tsmc.attackText = "2.35";
    tsmc.signalVolumeText = "52000";
    tsmc.signalVolumeValue = 52000;
    tsmc.matchSide = 1;
    tsmc.iconKind = 1;
    tsmc.strategyGrade = 2;
    tsmc.star = 3;
    tsmc.dollar = 4;
    MyStockInfo::SignalEntry alert;
    alert.date = "2024/05/06";
    alert.time = "10:15:00";
    alert.price = 590;
    alert.spread = 10;
    alert.spreadRate = 1.72f;
    alert.firstOfDay = true;
    tsmc.signalHistory = { alert };
    alert.firstOfDay = false;
    alert.time = "09:32:00";
    alert.price = 584;
    alert.spread = 4;
    alert.spreadRate = 0.69f;
    tsmc.signalHistory.push_back(alert);
    MyStockInfo& umc = *list->Rows()[3];
    umc.bonds.push_back({ "聯電一", "23031", true, "105.50" });
    MyStockInfo& evergreen = *list->Rows()[4];
    evergreen.listKind = 2;
    evergreen.tagTextIds = { 2552, 2553 };
    evergreen.tagTexts = { GetText(2552), GetText(2553) };
    list->Rows()[1]->warnings = { "量能異常" };
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// The list as a page's loader fills it from its data center, with sample
// quotes, at the left of the window.
bool ShowLoadedList(Backdrop* owner, const std::function<void(ViewStockUI&, GameCenter&)>& load)
{
    if (!LoadMediaStockTable())
        return false;
    static std::unique_ptr<GameCenter> center;
    center = std::make_unique<GameCenter>(nullptr, nullptr);
    MainFrameUI::SetDataCenter(center.get());
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    load(*list, *center);
    GiveSampleQuotes(*list);
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// Strategy-service signals: key (date-time to the minute and code), id,
// price, attack, and whether the stock still matches.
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
        r->symbol = r->key.substr(12);
        r->id = s.id;
        r->price = s.price;
        r->change = s.price * 0.012f;
        r->change_range = 1.2f;
        r->attack_m = s.attack;
        r->current_match = s.current;
        center.strategyHistory.Add(r);
    }
}

// A member's group of five stocks with their quotes as the feed brings them
// (through the quote store), for the pictures of the page frames: the page
// builds its list and header itself.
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
        match.replace(match.find("20240506"), 8, today);
        std::string content = std::string("{\"tradingSession\":\"0\",\"exchange\":\"TSE\",\"match\":\"") + match +
                              "\",\"bullBearRefPx\":\"" + q[2] + "\"}";
        std::string quoted; // the content travels as a JSON string
        for (char c : content) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        GetRealtimeStockStore().DispatchMessage(std::string("sub-") + q[0], GetText(4101) + q[0],
                                                "{\"content\":\"" + quoted + "\"}");
    }
}

// A morning of minute bars around 1,070 for the browse screen's chart.
void MyStockInfoBars(ViewBrowseUI& browse)
{
    auto& bars = browse.Stock().bars;
    bars.clear();
    double close = 1070;
    for (int minute = 1; minute <= 150; ++minute) {
        close += std::sin(minute / 9.0) * 1.6 + (minute % 11 == 0 ? 2 : 0) - 0.45;
        ChartBar bar;
        bar.timeOffset = minute * 60;
        bar.open = float(close - 0.5);
        bar.close = float(close);
        bar.high = float(close + 1);
        bar.low = float(close - 1);
        bar.avgPrice = float(1070 + (close - 1070) * 0.6);
        bar.volume = 20 + (minute * 53) % 400;
        char label[16];
        std::snprintf(label, sizeof label, "%02d:%02d", 9 + minute / 60, minute % 60);
        bar.shortLabel = label;
        bar.dateText = label;
        bars.push_back(bar);
    }
}

// The browse screen on 2330 in session: a morning of minute bars, the best
// five, the day's trades (through the quote store) and the six groups with
// quotes, as the feeds and the match list would leave them.
void FillBrowseSample(ViewBrowseUI& browse, GameCenter& center)
{
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true);
    // The shipped table carries no classifications or business groups yet:
    // give a few stocks theirs, as the server's table does.
    for (const char* code : { "2330", "2454", "2303", "3711", "2408", "2344", "6770" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code))) {
            stock->Classification = "半導體";
            stock->ClassifyCode = "24";
        }
    for (const char* code : { "2330", "3443", "5347" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            stock->GroupName = "台積電集團";
    browse.SetStocks("2330", { "2330", "2454", "2303", "3711", "2308" });
    std::tm now {};
    GetTaiwanNow(now);
    char today[32];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    // The day's trades as a history body of the store.
    std::string history = "{\"match\":[";
    double price = 1072;
    int32_t total = 0;
    for (int i = 0; i < 60; ++i) {
        price += (i % 7 < 4 ? 1 : -1) * (i % 3 == 0 ? 1 : 0);
        const int32_t volume = 1 + (i * 37) % 90;
        total += volume;
        char tick[160];
        std::snprintf(tick, sizeof tick, "%s\"%.1f,%d,%d,0,%s%02d%02d%02d,%.1f,%.1f,%d\"", i ? "," : "",
                      price, volume, total, today, 9 + i / 40, (i * 1) % 60, (i * 13) % 60, price - 1, price, i + 1);
        history += tick;
    }
    history += "]}";
    if (LumenfallStock* record = GetRealtimeStockStore().GetOrCreate("2330")) {
        record->SetTickHistory(history);
        record->BuildTickList();
    }
    MyStockInfoBars(browse);
    ViewBrowseUI::MyStockInfo& stock = browse.Stock();
    stock.RefreshFromFeed();
    stock.quoteReceived = true;
    browse.chartRebuild = true;
    browse.ticksArrived = true;
    browse.tradeListDirty = true;
    browse.UpdateTitle();
    browse.Depth().SetDepth({ { 1084, 312 }, { 1083, 158 }, { 1082, 96 }, { 1081, 410 }, { 1080, 233 } },
                            { { 1085, 120 }, { 1086, 284 }, { 1087, 77 }, { 1088, 198 }, { 1089, 356 } });
    center.warrants.Clear();
    const char* warrants[][3] = { { "03001P", "台積元大購01", "1" }, { "03002P", "台積凱基購02", "1" },
                                  { "03003P", "台積群益購03", "1" }, { "03901Q", "台積元大售01", "2" },
                                  { "03902Q", "台積統一售02", "2" } };
    for (const auto& w : warrants) {
        auto* record = new GameCenter::WarrantData;
        record->coid = w[0];
        record->tsenm_c = w[1];
        record->kind = std::atoi(w[2]);
        center.warrants.Add(record);
    }
    browse.BuildGroups();
    int32_t n = 0;
    for (const auto& group : browse.Groups())
        for (const auto& row : group->rows) {
            ++n;
            row->refPrice = 40 + (n * 17) % 300;
            row->price = row->refPrice * (1 + ((n % 5) - 2) * 0.01);
            row->volume = (n % 4 == 3) ? 0 : 500 + (n * 211) % 9000;
            row->BuildQuoteTexts(false);
        }
    for (const auto& group : browse.Groups())
        browse.SortGroup(*group);
}

// A sample capture for the photo editor: a K-line chart of made-up bars on
// the window colour, with a volume strip under it.
bool WriteSampleCapture(const std::string& path, int w, int h)
{
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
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
    const int chartBottom = h * 3 / 4;
    double price = 0.55;
    for (int i = 0; i * 24 + 40 < w; ++i) {
        const double open = price;
        price += std::sin(i * 0.37) * 0.025 + std::cos(i * 0.11) * 0.012;
        const double close = price;
        const double high = std::max(open, close) + 0.015;
        const double low = std::min(open, close) - 0.015;
        const bool up = close >= open;
        const uint8_t r = up ? 0xE1 : 0x31, g = up ? 0x3B : 0xA9, b = up ? 0x3B : 0x31;
        const int x = 40 + i * 24;
        auto yOf = [&](double v) { return int(chartBottom - v * chartBottom * 0.9); };
        for (int y = yOf(high); y <= yOf(low); ++y)
            put(x + 8, y, r, g, b);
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

// A demo-like series of 2330 in the data center's lists: 160 weekdays of
// daily bars (newest first, as the list keeps them) and this morning's 5-minute bars.
void PrepareTechSeries(GameCenter& center)
{
    center.dailyKLine.Clear();
    double price = 1000;
    std::vector<RefPtr<GameCenter::CandleChartData>> days;
    tm day {};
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
        price += std::sin(double(made) * 0.37) * 9 + std::cos(double(made) * 0.11) * 5;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 6;
        bar->low = std::min(bar->open, bar->close) - 6;
        bar->volume = 20000 + int32_t(std::fabs(std::sin(double(made) * 0.9)) * 15000);
        bar->foreign = int32_t(std::sin(double(made) * 0.5) * 3000);
        bar->investment = int32_t(std::cos(double(made) * 0.3) * 800);
        center.dailyKLine.Prepend(bar.Detach());
    }
    for (auto& list : center.minuteBars)
        list.Clear();
    // The morning up to the quote's 10:30, from the reference price.
    double minutePrice = 1070;
    for (int i = 0; i < 17; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        const int end = (i + 1) * 5;
        char key[32];
        std::snprintf(key, sizeof key, "20240506%02d%02d", 9 + end / 60, end % 60);
        bar->date = key;
        bar->open = float(minutePrice);
        minutePrice += std::sin(i * 0.7) * 3 + 0.8;
        bar->close = float(minutePrice);
        bar->high = std::max(bar->open, bar->close) + 1;
        bar->low = std::min(bar->open, bar->close) - 1;
        bar->volume = 1100 + i * 211 % 800;
        center.minuteBars[2].Add(bar);
    }
}

// Corporate events and traded prices for the day chart of 2330: events on a
// few days of the newest 120 (two on one day), and the price levels of the
// newest 60 days for the histogram.
void PrepareTechExtras(GameCenter& center)
{
    std::vector<std::string> dates;
    {
        RefMutexLock lock(center.dailyKLine.mutex());
        for (const GameCenter::CandleChartData* day : center.dailyKLine.Records())
            dates.push_back(day->date); // newest first
    }
    center.calendar.Clear();
    center.calendar.key = "2330";
    const struct {
        size_t age;
        int32_t kind;
    } events[] = { { 8, 3 }, { 22, 0 }, { 22, 4 }, { 41, 1 }, { 70, 2 }, { 90, 3 } };
    for (size_t i = 0; i < sizeof events / sizeof events[0]; ++i) {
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
        if (age++ >= 60)
            continue;
        auto levels = MakeRef<GameCenter::DayPriceVolume>();
        levels->date = day->date;
        RefMutexLock prices(levels->prices.mutex());
        // Highest first, on the five-dollar steps every band of the ladder shares.
        for (int32_t p = int32_t(day->high) / 5 * 5; float(p) >= day->low; p -= 5) {
            auto level = MakeRef<GameCenter::PriceVolume>();
            level->price = std::to_string(p);
            level->priceValue = float(p);
            level->volume = 200 + int32_t(std::fabs(std::sin(double(p) * 0.13)) * 900);
            levels->prices.Add(level);
        }
        center.priceVolumeDays.Add(levels);
    }
}

// Takes every request and never answers: a screen stays in its waiting look.
class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

// The market overview as the market page of the main frame, during the
// session (10:30) or after the close (14:00).
bool ShowMarketShot(Backdrop* owner, bool closed)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.isTradingDay = true;
    if (closed)
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 0, 0)); });
    else
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    RegisterPageMaker("MarketPageframeUI", []() -> CustomUI* { return new MarketUI(); });
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* view = dynamic_cast<MarketUI*>(entry.page)) {
            frame->SwitchToPage(entry.key, false); // menu button 1
            marketsample::Fill(*view, center, closed);
            return true;
        }
    return false;
}

// The watch-list page of edition 0 inside the main frame with the K-line
// analysis screen `className` in place of its open analysis tab, on a day
// series of 2330 with its events and traded prices; null when a part is
// missing.
AnalyseKUI* ShowKLineScreen(Backdrop* owner, const char* className)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    if (!LoadMediaStockTable())
        return nullptr;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterKLineScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("ViewPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<ViewPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        page->FitToFrame();
        CustomUI* shown = page->ShownAnalysisScreen();
        auto* kline = dynamic_cast<AnalyseKUI*>(page->AnalysisScreen(className));
        if (!shown || !kline || (!kline->IsCreated() && !kline->Create(false)))
            return nullptr;
        int32_t x = 0, y = 0, w = 0, h = 0;
        shown->GetPosition(x, y);
        shown->GetClientSize(w, h);
        shown->SetVisible(false);
        shown->HideChildren();
        if (page->CurrentCode().empty())
            page->ShowStock("2330", std::string());
        PrepareTechSeries(center);
        PrepareTechExtras(center);
        center.dailyKLine.key = page->CurrentCode();
        kline->Resize(w, h);
        kline->MoveTo(x, y);
        kline->SetVisible(true);
        kline->BringToFront();
        kline->ReloadBars();
        return kline;
    }
    return nullptr;
}

// The K-line analysis screen with its day overlays switched on (averages,
// Bollinger 1, Keltner, SAR, events, the traded prices) and the crosshair
// on a bar, in normal or full mode.
bool ShowKLineInPage(Backdrop* owner, const char* className, bool full = false)
{
    AnalyseKUI* kline = ShowKLineScreen(owner, className);
    if (!kline)
        return false;
    for (AnalyseKUI::Overlay o : { AnalyseKUI::OverlayShort, AnalyseKUI::OverlayBoll1, AnalyseKUI::OverlayKeltner,
                                   AnalyseKUI::OverlaySar, AnalyseKUI::OverlayCalendar, AnalyseKUI::OverlayVolume })
        if (VCCheckBox* box = kline->OverlayBox(o))
            box->Checked = true;
    if (full && kline->FullButton()) {
        kline->FullButton()->Down = true;
        kline->ApplyFullMode();
    }
    kline->ComputeVisibleRanges();
    kline->ShowLatestLegend();
    if (VisualComponent* chart = kline->Control(full ? "FullChartPanel" : "ChartPanel"))
        kline->OnChartDoubleClick(chart->Width * 7 / 10, chart->Height / 3);
    return true;
}

// The seventeen sub-charts of the K-line analysis screen on one sheet, each
// drawn by the screen's own painter (the guide chart last) in a cell with
// its legend.
bool ShowKLineKinds(Backdrop* owner)
{
    AnalyseKUI* kline = ShowKLineScreen(owner, "AnalyseKUI");
    if (!kline)
        return false;
    kline->SetVisible(false);
    auto* sheet = new Backdrop();
    if (!sheet->Create(true))
        return false;
    sheet->BringToFront();
    VCObject* base = sheet->Controls().FindByName("BasePanel");
    if (!base || !base->GetComponent())
        return false;
    for (int32_t i = 0; i < sheet->Controls().Count(); ++i) {
        VCObject* other = sheet->Controls().GetItem(i);
        if (other != base && other->GetComponent())
            other->GetComponent()->Visible = false;
    }
    // Institutional, indicator, equivalent and turnover figures the sample
    // series lacks.
    for (size_t i = 0; i < kline->bars.size(); ++i) {
        AnalyseBar& bar = kline->bars[i];
        const double t = double(i);
        bar.selfEmploy = int32_t(std::sin(t * 0.4) * 600);
        bar.selfHedging = int32_t(std::cos(t * 0.4) * 300);
        bar.mainforceTotal = int32_t(std::sin(t * 0.23) * 5000);
        bar.indicatorValue = int32_t(std::cos(t * 0.31) * 40);
        bar.equivalent = bar.volume / 4 + int32_t(std::fabs(std::sin(t * 0.5)) * 3000);
        bar.turnover = float(0.8 + std::fabs(std::sin(t * 0.27)) * 2.5);
        bar.indexOpen = float(20000 + std::sin(t * 0.2) * 400);
        bar.indexClose = bar.indexOpen + float(std::sin(t * 0.9) * 80);
        bar.indexHigh = std::max(bar.indexOpen, bar.indexClose) + 40;
        bar.indexLow = std::min(bar.indexOpen, bar.indexClose) - 40;
        bar.indexChange = bar.indexClose - bar.indexOpen;
        bar.indexChangePercent = bar.indexChange / bar.indexOpen * 100;
    }
    kline->ComputeVisibleRanges();
    base->GetComponent()->PaintHandler = [kline](VisualComponent* panel) {
        // Six cells a row under the main frame's header.
        constexpr int32_t kColumns = 6, kRows = 3, kTop = 150, kMargin = 12, kScale = 56;
        const int32_t cellW = panel->Width / kColumns, cellH = (panel->Height - kTop) / kRows;
        VisualComponent* volume = kline->Control("VolumePanel");
        VisualComponent* guide = kline->Control("GuideScrollBar");
        VisualComponent* legend = kline->Control("SubDescriptionViewer1");
        VisualComponent* numbers = kline->Control("NumLabel");
        const float width = kline->barWidth;
        const int32_t numbersLeft = numbers->Left;
        for (int32_t kind = 0; kind <= AnalyseKUI::kGuideChart; ++kind) {
            kline->SelectSubChart(kline->Control("FuncButton" + std::to_string(kind)));
            kline->ShowLatestLegend();
            VisualComponent* pane = kind == AnalyseKUI::kGuideChart ? guide : volume;
            pane->Left = legend->Left = panel->Left + (kind % kColumns) * cellW + kMargin;
            pane->Top = legend->Top = kTop + (kind / kColumns) * cellH + kMargin;
            pane->Width = legend->Width = cellW - 2 * kMargin - kScale;
            pane->Height = cellH - 2 * kMargin - 24;
            numbers->Left = pane->Left + pane->Width + 4;
            kline->barWidth = float(pane->Width) / float(std::max(1, kline->visibleBarCount));
            if (kind == AnalyseKUI::kGuideChart)
                kline->PaintGuideChart(pane);
            else
                kline->PaintSubChart(pane);
        }
        numbers->Left = numbersLeft;
        kline->barWidth = width;
    };
    return true;
}

// K-bar texts of a sample stock for the tiles: `count` bars walking from
// `start`, keyed by `key(i)` ("date" and, for minute bars, "hhmm").
std::string SampleKBars(int count, double start, int seed, const std::function<std::string(int)>& key)
{
    std::string text = "{\"kbars\":[";
    double close = start;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = open * (1 + 0.012 * std::sin(i * 0.37 + seed) + 0.006 * std::cos(i * 1.7 + seed * 3));
        const double high = std::max(open, close) * 1.006, low = std::min(open, close) * 0.994;
        char row[240];
        std::snprintf(row, sizeof row, "%s{%s,\"open\":%.2f,\"high\":%.2f,\"low\":%.2f,\"close\":%.2f,\"volume\":%d}",
                      i ? "," : "", key(i).c_str(), open, high, low, close, 800 + (i * 37 + seed * 101) % 900);
        text += row;
    }
    return text + "]}";
}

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
    static const Sample samples[] = {
        { "2330", "台積電", "24", "半導體業", 1085, ViewUnitUI::DayMode, "1085,1,28531,1080,20240503133000,0,0" },
        { "2454", "聯發科", "24", "半導體業", 1390, ViewUnitUI::DayMode, "1390,1,5120,1380,20240503133000,0,0" },
        { "2303", "聯電", "24", "半導體業", 47.2, ViewUnitUI::Minute5, "47.2,1,40200,47,20240503133000,0,0" },
        { "2603", "長榮", "15", "航運業", 170, ViewUnitUI::Minute5, "170,1,9800,168,20240503133000,0,0" },
        { "1101", "台泥", "01", "水泥工業", 33.5, ViewUnitUI::WeekMode, "33.5,1,6210,33,20240503133000,0,0" },
        { "1216", "統一", "18", "食品工業", 78, ViewUnitUI::WeekMode, "78,1,3100,77,20240503133000,0,0" },
    };
    static StockInfo stocks[6];
    owner->SetVisible(false);
    const int32_t columns = 3, width = DesignSize::Width / columns, height = DesignSize::Height / 2;
    for (int i = 0; i < 6; ++i) {
        const Sample& s = samples[i];
        char limits[64];
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", s.price * 1.09, s.price * 0.91,
                      s.price * (i % 2 ? 1.012 : 0.985));
        FeedQuoteThroughStore(s.code, s.match, limits);
        LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(s.code);
        entry->SetDailyKLineText(SampleKBars(120, s.price * 0.8, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
            return std::string(key);
        }));
        entry->SetWeeklyKLineText(SampleKBars(90, s.price * 0.7, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"%04d%02d%02d\"", 2022 + k / 48, 1 + (k % 48) / 4,
                          1 + (k % 4) * 7);
            return std::string(key);
        }));
        entry->SetKBarsText(5, SampleKBars(108, s.price * 0.98, i, [](int k) {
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
        stock.RefreshFromFeed();
        auto* tile = new ViewUnitUI();
        tile->SetStock(&stock);
        if (!tile->Create(false))
            return false;
        tile->Resize(width, height);
        tile->MoveTo((i % columns) * width, (i / columns) * height);
        tile->SetVisible(true);
        tile->SelectDateMode(s.mode);
        tile->RebuildSeries();
        tile->RefreshQuoteLine();
        if (i == 1)
            tile->OnChartDoubleClick(0, int32_t(tile->BarWidth() * 40), 0);
    }
    return true;
}

struct Shot {
    const char* layout;
    // Shows the screen over the backdrop.
    std::function<bool(Backdrop* owner)> show;
};

const std::vector<Shot>& Shots()
{
    static const std::vector<Shot> shots = {
        { "messageboxui.xml",
          [](Backdrop* owner) {
              return owner->ShowMessageBox("確定要刪除自選股群組「半導體」嗎？<br>刪除後無法復原。", "ask",
                                           MessageBoxRequest::OkCancel, nullptr, true);
          } },
        { "messageboxui2.xml",
          [](Backdrop* owner) {
              CMessageBoxUI* box = CMessageBoxUI::Make("messageboxui2.xml");
              if (!box)
                  return false;
              owner->Children().Add(box);
              MessageBoxRequest request;
              request.text = "連線已中斷，正在重新連線。";
              box->SetRequest(request);
              box->ShowModal(true);
              return true;
          } },
        { "loadingui.xml",
          [](Backdrop*) {
              auto* loading = new LoadingUI();
              if (!loading->Create(false))
                  return false;
              loading->SetStyle(UI::TopMost, true);
              UIManager::Current()->PostMessage(UIMessageId::Busy, 1, 0);
              return true;
          } },
        { "warningui.xml",
          [](Backdrop* owner) {
              return ShowDialog<WarningUI>(owner, [](WarningUI* w) {
                  w->SetLines({ "<b>連線逾時</b>", "行情伺服器目前沒有回應，", "畫面上的報價可能不是最新的。" }, true);
              });
          } },
        { "updateaskui.xml",
          [](Backdrop* owner) {
              return ShowDialog<UpdateAskUI>(owner, [](UpdateAskUI* u) {
                  u->SetTexts("版本更新", "新版本 3.2.0 已經推出，<br>更新後可使用新的籌碼分析功能。", UpdateAskUI::Offered);
              });
          } },
        { "updateui.xml",
          [](Backdrop*) {
              auto* update = new UpdateUI();
              if (!update->Create(true))
                  return false;
              update->ShowDownload();
              update->OnProgress(2202009, 3145728);
              return true;
          } },
        { "loginui.xml",
          [](Backdrop*) {
              auto* login = new LoginUI();
              if (!login->Create(true))
                  return false;
              UI* screen = login;
              if (auto* phone = dynamic_cast<VCEdit*>(screen->Controls().FindByName("PhoneEdit")->GetComponent()))
                  phone->SetText("0912345678");
              if (auto* code = dynamic_cast<VCEdit*>(screen->Controls().FindByName("CodeEdit")->GetComponent()))
                  code->SetText("demo1234");
              return true;
          } },
        { "eulaui.xml", [](Backdrop* owner) { return ShowDialog<EULA_UI>(owner); } },
        { "serviceui.xml", [](Backdrop* owner) { return ShowDialog<ServiceUI>(owner); } },
        { "privacyui.xml", [](Backdrop* owner) { return ShowDialog<PrivacyUI>(owner); } },
        { "manualui.xml", [](Backdrop* owner) { return ShowDialog<ManualUI>(owner); } },
        { "manual2ui.xml", [](Backdrop* owner) { return ShowDialog<Manual2UI>(owner); } },
        { "timepickui.xml",
          [](Backdrop* owner) {
              return ShowDialog<TimePickUI>(owner, [](TimePickUI* pick) {
                  pick->SetItems(TradingDays());
                  pick->OnPrevMonth(0);
                  UI* screen = pick;
                  VCObject* start = screen->Controls().FindByName("StartPanel");
                  VCObject* end = screen->Controls().FindByName("EndPanel");
                  pick->OnPressDay(start->GetComponent(), 72 * 1 + 30, 56 * 1 + 20); // Feb 5
                  pick->OnPressDay(end->GetComponent(), 72 * 5 + 30, 56 * 3 + 20); // Mar 22
              });
          } },
        { "calendarui.xml",
          [](Backdrop* owner) {
              return ShowDialog<CalendarUI>(owner, [](CalendarUI*) {
                  SetClockSource([] {
                      std::tm t {};
                      t.tm_year = 2024 - 1900;
                      t.tm_mon = 2;
                      t.tm_mday = 5;
                      t.tm_hour = 14;
                      t.tm_min = 7;
                      t.tm_isdst = -1;
                      return std::mktime(&t);
                  });
              });
          } },
        { "mainframeui.xml",
          [](Backdrop* owner) {
              // The frame of edition 1 (the widest menu) on the stock-list page.
              static GameCenter center(nullptr, nullptr);
              center.edition = 1;
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              frame->ChangePage(frame->MenuButton(0));
              if (auto* list = dynamic_cast<VCListBox*>(frame->Control("PluginListBox")))
                  list->RowIndex = 1;
              frame->OnProductSelected();
              frame->SetTitleButtons(MainFrameUI::TitleExit | MainFrameUI::TitleDetail | MainFrameUI::TitleLogout
                                     | MainFrameUI::TitleSearch | MainFrameUI::TitleLookAt);
              return true;
          } },
        { "mainui.xml",
          [](Backdrop* owner) {
              // The frame's start page while the watch-list groups are asked for.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              MainFrameUI::SetDataCenter(&center);
              RegisterStartScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              return true;
          } },
        { "viewstockui.xml", ShowStockList },
        // The warning page's list: each stock's alerts newest first with
        // their beans.
        { "viewstockui-warnings.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.LoadWarningStocks(R"({"stocks":[
                      {"stockNo":"2330","time":"2024/05/06 09:31","price":"584","pxSpread":"4","pxSpreadRate":"0.69","type":"long30"},
                      {"stockNo":"2330","time":"2024/05/06 10:02","price":"590","pxSpread":"10","pxSpreadRate":"1.72","type":"long60"},
                      {"stockNo":"2330","time":"2024/05/06 10:16","price":"586","pxSpread":"6","pxSpreadRate":"1.03","type":"short15"},
                      {"stockNo":"2317","time":"2024/05/06 09:48","price":"103.5","pxSpread":"-1.5","pxSpreadRate":"-1.43","type":"short30"},
                      {"stockNo":"2454","time":"2024/05/06 10:40","price":"918","pxSpread":"18","pxSpreadRate":"2.00","type":"long120"}]})");
              });
          } },
        // A strategy-service power list: icons from the match chain, the
        // stock that no longer matches dimmed.
        { "viewstockui-voxa.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter& center) {
                  AddStrategySignals(center);
                  center.cowbearMatchText = R"({"data":[
                      {"symbol":"2330","attack_m":"2.4","volume_p":"52000","volume":"35210","price":"592","change_range":"2.07"},
                      {"symbol":"2454","attack_m":"1.8","volume_p":"9000","volume":"5120","price":"918","change_range":"2.00"},
                      {"symbol":"2603","attack_m":"3.2","volume_p":"80000","volume":"61200","price":"176","change_range":"10.00"},
                      {"symbol":"1101","attack_m":"1.7","volume_p":"12000","volume":"8050","price":"33","change_range":"0"}]})";
                  list.LoadVoxaPowerList(false);
                  // The member shows the rows that no longer match, dimmed.
                  if (VCButton* dimmed = list.FilterButton(5)) {
                      dimmed->Down = true;
                      list.ApplyFilter();
                  }
                  int32_t i = 0;
                  for (const auto& row : list.Rows()) {
                      row->attackText = GetText(9, double(row->attackValue));
                      row->signalVolumeText = GetText(16, int32_t(row->signalVolumeValue));
                      row->powerKind = 1 + i % 2;
                      row->iconKind = i % 3;
                      row->matchSide = 1 + i % 2;
                      row->strategyGrade = i % 3;
                      row->star = 1 + i;
                      row->dollar = 2 + 2 * i;
                      ++i;
                  }
              });
          } },
        // Convertible-bond rows as a bond screen hands them over.
        { "viewstockui-bonds.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.SetBondRows({ "2330", "23301", "台積一", "1", "121.50", "2024/01/05",
                                     "2303", "23031", "聯電一", "1", "105.50", "2023/06/01",
                                     "2303", "23032", "聯電二", "0", "100.00", "2024/03/01",
                                     "2603", "26031", "長榮一", "1", "148.20", "2024/02/01" });
              });
          } },
        // The volume page's early volume-energy list with its tags.
        { "viewstockui-volume.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.LoadVolumePower(R"({"stocks":[{"stockNo":"2330","power":"5"},{"stockNo":"2317","power":"2"},
                      {"stockNo":"2454","power":"1"},{"stockNo":"2603","power":"4"},{"stockNo":"1101","power":"3"}]})");
              });
          } },
        { "viewbrowseui.xml",
          [](Backdrop* owner) {
              // Page key 10 inside the main frame, opened by its class.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterBrowseScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewBrowseUI", false, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (entry.shown)
                      if (auto* browse = dynamic_cast<ViewBrowseUI*>(entry.page)) {
                          FillBrowseSample(*browse, center);
                          return true;
                      }
              return false;
          } },
        { "viewbrowseindependentui.xml",
          [](Backdrop* owner) {
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* browse = new ViewBrowseIndependentUI();
              if (!browse->Create(false))
                  return false;
              browse->SetVisible(true);
              browse->OnResize(DesignSize::Width, DesignSize::Height);
              FillBrowseSample(*browse, center);
              return true;
          } },
        { "viewnewui.xml",
          [](Backdrop*) {
              // The picker cell on a name fragment, its matches dropped down.
              if (!LoadMediaStockTable())
                  return false;
              auto* picker = new ViewNewUI();
              if (!picker->Create(false))
                  return false;
              picker->MoveTo(700, 300);
              picker->SetVisible(true);
              picker->Edit()->SetText("台");
              return true;
          } },
        { "viewpageframeui.xml",
          [](Backdrop* owner) {
              // The watch-list page of edition 0 inside the main frame; the
              // start page behind it waits for a reply that never comes.
              static SilentConnection connection;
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
              Profile::Current = &profile;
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
                      chart->SetStock("2330", ViewTechUI::kDayPeriod);
                      PrepareTechSeries(center);
                      PrepareTechExtras(center);
                      chart->RebuildBars();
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
        { "analysekui.xml", [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseKUI"); } },
        { "analysefullKui.xml", [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseFullKUI", true); } },
        { "analysekui_kinds.xml", ShowKLineKinds },
        { "viewunitui.xml", ShowSampleTiles },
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
              view->OnResize(DesignSize::Width, DesignSize::Height);
              PrepareTechSeries(center);
              view->RebuildBars();
              if (view->Stock()) {
                  view->Stock()->UpdateQuote();
                  view->UpdateDescription(*view->Stock());
              }
              return true;
          } },
        { "viewdetailui.xml",
          [](Backdrop* owner) {
              // The detail page of 2330 at day, handed over as the watch-list
              // page does, inside the main frame.
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              if (!LoadMediaStockTable())
                  return false;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterDetailScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->PassToPage("2330", 0, std::string());
              for (const FramePageEntry& entry : frame->Pages())
                  if (auto* detail = dynamic_cast<ViewDetailUI*>(entry.page)) {
                      PrepareTechSeries(center);
                      center.dailyKLine.key = "2330";
                      detail->RebuildBars();
                      if (detail->Stock()) {
                          detail->Stock()->UpdateQuote();
                          detail->UpdateTitle();
                      }
                      return true;
                  }
              return false;
          } },
        { "marketui.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, false); } },
        { "marketui-closed.xml",
          [](Backdrop* owner) { return ShowMarketShot(owner, true); } },
        { "marketindependentui.xml",
          [](Backdrop* owner) {
              // The detached overview at 900 x 600.
              static GameCenter center(nullptr, nullptr);
              center.isTradingDay = true;
              SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* view = new MarketIndependentUI();
              if (!view->Create(false))
                  return false;
              view->SetVisible(true);
              view->Resize(900, 600);
              marketsample::Fill(*view, center, false);
              return true;
          } },
        { "addstockui.xml",
          [](Backdrop* owner) { return ShowDialog<AddStockUI>(owner, [](AddStockUI* d) { d->SetStock("2330"); }); } },
        { "addstockbatchui.xml",
          [](Backdrop* owner) {
              return ShowDialog<AddStockBatchUI>(owner, [](AddStockBatchUI* d) {
                  d->SetStocks({ "2330", "2317", "2454", "2308", "2382", "3711", "2303", "2881", "2882", "2891",
                                 "1301", "1303", "2002", "2412" });
              });
          } },
        { "groupeditui.xml", [](Backdrop* owner) { return ShowDialog<GroupEditUI>(owner); } },
        { "parameterpickui.xml", [](Backdrop* owner) { return ShowDialog<ParameterPickUI>(owner); } },
        { "trailingstopui.xml", [](Backdrop* owner) { return ShowDialog<TrailingStopUI>(owner); } },
        { "rowpickui.xml", [](Backdrop* owner) { return ShowDialog<RowPickUI>(owner); } },
        { "clipboardmenuui.xml",
          [](Backdrop*) {
              auto* menu = new ClipboardMenuUI();
              if (!menu->Create(false))
                  return false;
              menu->SetStyle(UI::TopMost, true);
              menu->LayoutButtons(ClipboardMenuUI::Paste | ClipboardMenuUI::Copy | ClipboardMenuUI::Cut);
              menu->PlaceAt(560, 200);
              menu->SetVisible(true);
              return true;
          } },
        { "editphotoui.xml",
          [](Backdrop* owner) {
              // A capture with an arrow, a box, a freehand ring and a note.
              static VCBitmapManager bitmaps;
              VCBitmapManager::SetCurrent(&bitmaps);
              const std::string file = iosFileSystem::Instance().DocumentsRoot() + "/sample_capture.png";
              if (!WriteSampleCapture(file, 1920, 1024))
                  return false;
              auto* editor = new EditPhotoUI();
              if (!editor->Create(false))
                  return false;
              owner->Children().Add(editor);
              editor->SetImage(file, "截圖標註");
              editor->SelectTool(EditPhotoUI::ToolArrow);
              editor->ShowModal(true);
              auto stroke = [editor](std::vector<std::pair<int, int>> path) {
                  editor->OnDrawPress(path[0].first, path[0].second);
                  for (size_t i = 1; i < path.size(); ++i)
                      editor->OnDrawMove(path[i].first, path[i].second);
                  editor->OnDrawRelease(path.back().first, path.back().second);
              };
              // A press in the middle of swatch i of the palette, of cell i of the weights.
              auto swatch = [editor](int i) {
                  const int b = editor->Controls().FindByName("FuncButton2")->GetComponent()->Width;
                  const int gap = int(b * 0.15f);
                  return gap + i * (b + gap) + b / 2;
              };
              auto weight = [editor](int i) {
                  const int h = editor->Controls().FindByName("WeightPanel")->GetComponent()->Height;
                  return i * h + h / 2;
              };
              editor->OnWeightPress(weight(0));
              stroke({ { 560, 520 }, { 760, 340 }, { 880, 250 } });
              editor->SelectTool(EditPhotoUI::ToolRect);
              editor->OnPalettePress(swatch(2)); // yellow
              editor->OnWeightPress(weight(2));
              stroke({ { 1180, 120 }, { 1500, 330 } });
              editor->SelectTool(EditPhotoUI::ToolFreehand);
              editor->OnPalettePress(swatch(4)); // light blue
              std::vector<std::pair<int, int>> ring;
              for (int a = 0; a <= 360; a += 10)
                  ring.emplace_back(360 + int(110 * std::cos(a * 3.14159 / 180)),
                                    560 + int(60 * std::sin(a * 3.14159 / 180)));
              stroke(ring);
              editor->SelectTool(EditPhotoUI::ToolText);
              if (auto* edit = dynamic_cast<VCEdit*>(editor->Controls().FindByName("TextEdit")->GetComponent())) {
                  edit->SetText("突破前高");
                  editor->Update(0);
                  editor->OnTextEditKey(VKey::Return);
              }
              editor->SelectTool(EditPhotoUI::ToolArrow);
              return true;
          } },
        { "searchui.xml",
          [](Backdrop* owner) {
              // As it opens: the member's recent picks under an empty input box.
              if (!LoadMediaStockTable())
                  return false;
              static Profile profile("");
              Profile::Current = &profile;
              profile.SearchHistory = { "2603", "3008", "2412", "2882", "2308", "2303", "2454", "2317", "2330" };
              return ShowDialog<SearchUI>(owner);
          } },
        { "optionlistui.xml",
          [](Backdrop* owner) {
              return ShowDialog<OptionListUI>(owner, [](OptionListUI* list) {
                  list->SetTitle("選擇自選股群組");
                  const char* groups[] = { "半導體", "金融股", "高股息", "電動車概念", "航運", "觀察名單" };
                  for (const char* g : groups)
                      list->AddItem(g, g, false);
              });
          } },
    };
    return shots;
}

bool Wanted(const char* layout, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == layout)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUT_DIR [LAYOUT...]\n");
        return 2;
    }
    const std::string out = argv[1];
    GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
    if (!ctx) {
        std::fprintf(stderr, "screenshots: no GL context: %s\n", GLTestContext::Error().c_str());
        return 1;
    }
    iosFileSystem::Init(out, VC_MEDIA_DIR, true);
    if (!LoadMediaStringTable())
        std::fprintf(stderr, "screenshots: string.txt did not load\n");
    ChooseLanguage("zh", "TW"); // as the program does: the language and the chart colours in it

    auto display = std::make_unique<glesDisplay>();
    if (!display->Init())
        return 1;
    display->SetSurfaceSize(ctx->Width(), ctx->Height());
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    display->AddFont(ShapeFontIOS::Create());
    CurrentDisplay = display.get();

    int failed = 0;
    for (const Shot& shot : Shots()) {
        if (!Wanted(shot.layout, argc, argv))
            continue;
        ClockSourceScope clock(GetClockSource()); // a shot's fixed clock ends with it
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(ctx->Width(), ctx->Height());
        auto* owner = new Backdrop();
        bool ok = owner->Create(true) && shot.show(owner);
        for (int frame = 0; ok && frame < 40; ++frame) {
            display->Clear(0xFF000000);
            display->BeginFrame();
            manager.Update(0.05f);
            manager.Draw();
            display->EndFrame();
        }
        std::string name = shot.layout;
        name = name.substr(0, name.rfind('.'));
        const std::string path = out + "/" + name + ".png";
        if (ok) {
            // The window is opaque: the picture keeps colour only.
            std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            std::vector<uint8_t> rgb;
            rgb.reserve(rgba.size() / 4 * 3);
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), { rgba[i], rgba[i + 1], rgba[i + 2] });
            ok = SavePNGFile(path, ctx->Width(), ctx->Height(), 3, ctx->Width() * 3, rgb.data(), false);
        }
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failed += ok ? 0 : 1;
        UIManager::SetCurrent(nullptr);
    }
    CurrentDisplay = nullptr;
    return failed ? 1 : 0;
}
