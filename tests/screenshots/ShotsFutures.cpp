// Pictures of the index futures chart and the stock futures lists.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/FuturePreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/FuturesScreens.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/TxfKLineScreens.h"
#include "screens/futures/ZWFuturesUI.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// A TXF K-line screen (night: the after-hours session) with 240 sample day
// bars or a day of 5-minute bars, the session's minutes on the intraday
// chart and its trades in the list; detached in its own window.
bool ShowTxfBigK(Backdrop* owner, bool night, bool minutes, bool detached)
{
    // Static, because MainFrameUI receives its address below and that pointer has to stay valid
    // after this function returns.
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    // The clock is pinned to Monday 2024-05-06, 10:30 Taiwan time, so what the screen derives from
    // the clock is the same on every run. The night screens use this same time.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    const int32_t code = night ? MarketFutureBigKUI::kAfterHoursCode : MarketFutureBigKUI::kRegularCode;
    MarketFutureBigKUI* view = nullptr;
    // The two flags choose one of four classes, and the rest of the function works through the
    // common base pointer. The class and the code both follow `night`, so they have to agree.
    if (night)
        view = detached ? new MarketFutureAfterHoursBigKIndependentUI(code) : new MarketFutureAfterHoursBigKUI(code);
    else
        view = detached ? new MarketFutureBigKIndependentUI(code) : new MarketFutureBigKUI(code);
    // Buttons, lists and the series key are used below, so creation comes first. A failure returns
    // before any sample bar is added to the center.
    if (!view->Create(false))
        return false;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    double close = 17200;
    // Each bar opens at the close of the one before, so the daily series has no gaps. Bar 0 opens
    // at 17200 and closes at round(17200 * 1.007) = 17320.
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::TXFCandleData>();
        char date[32];
        // Twenty days per month keep every date valid and ascending: i = 0 gives 20230101, i = 239
        // gives 20231220.
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        close = std::round(open * (1 + 0.011 * std::sin(i * 0.29) + 0.007 * std::cos(i * 1.3)));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        // The factors 1.004 and 0.996 apply to the larger and smaller of open and close, so high
        // and low enclose the body. For bar 0 they give 17389 and 17131.
        r->high = float(std::round(std::max(open, close) * 1.004));
        r->low = float(std::round(std::min(open, close) * 0.996));
        // The sine stays within -1 and 1, so the volume stays between 18000 and 198000 and can't
        // turn negative.
        r->volume = int32_t(90000 * (1.2 + std::sin(i * 0.7)));
        center.txfDailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
    }
    auto& fiveMinutes = center.minuteBars[2];
    // The bars are stored under the view's own series key, which is why the view has to exist
    // before this list is filled.
    fiveMinutes.SetKey(view->seriesKey);
    double price = 17400;
    for (int k = 0; k < 120; ++k) {
        auto r = MakeRef<GameCenter::MinK>();
        // Sixty bars per day over two days, each stamped with its end time. For the regular
        // session k = 0 gives minute 5, so 08:50 on the 3rd, and k = 59 gives minute 300, so
        // 13:45. At night the same two bars are 15:05 and 20:00.
        int day = 3 + k / 60, minute = (k % 60) * 5 + 5;
        int h = night ? (15 + minute / 60) % 24 : 8 + (45 + minute) / 60;
        int m = night ? minute % 60 : (45 + minute) % 60;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "202405%02d%02d%02d", day % 100, h % 100, m % 100);
        const double open = price;
        price = std::round(open + 18 * std::sin(k * 0.37) + 6 * std::cos(k * 1.1));
        r->date = stamp;
        r->open = float(open);
        r->close = float(price);
        r->high = float(std::max(open, price) + 6);
        r->low = float(std::min(open, price) - 6);
        // The sine term is smaller than the base of 800, so the volume stays between 400 and 1200.
        r->volume = 800 + int32_t(400 * std::sin(k * 0.5));
        fiveMinutes.Add(r.Detach());
    }
    if (minutes) {
        // The handlers are called directly, with the button itself as the sender. The period is
        // chosen before the minute length, and the bars are reloaded only when both are set.
        view->PeriodButton(MarketFutureBigKUI::PeriodMinute)->ClickHandler(view->PeriodButton(MarketFutureBigKUI::PeriodMinute));
        view->MinuteButton(1)->ClickHandler(view->MinuteButton(1));
        view->ReloadBars();
        // The reload has just been done by hand, so the pending flag is cleared after it, not
        // before.
        view->minuteReload = false;
    } else {
        view->PeriodButton(MarketFutureBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketFutureBigKUI::PeriodDay));
    }
    // The session so far: minute bars from the feed and the trade list.
    view->referencePrice = 17380;
    // This equals the starting `value` of the loop below, so the opening price shown matches the
    // open of the first minute bar.
    view->openPrice = 17390;
    double value = 17390, high = value, low = value;
    int total = 0;
    std::vector<std::string> trades;
    // One bar per minute: 200 minutes run from 08:45 to 12:04, 420 minutes from 15:00 to 21:59.
    const int sessionMinutes = night ? 420 : 200;
    for (int k = 0; k < sessionMinutes; ++k) {
        FutureBigKBar bar;
        const int start = night ? 15 * 60 : 8 * 60 + 45;
        // Minutes since midnight of the day the session starts. Regular k = 75 is 525 + 75 = 600,
        // or 10:00. A value of 1440 or more wraps to a small hour and takes the next date, the
        // 7th.
        const int t = start + k;
        const int hour = (t / 60) % 24, minute = t % 60;
        const int day = night && t >= 24 * 60 ? 7 : 6;
        char label[40];
        std::snprintf(label, sizeof label, "2024/05/%02d %02d:%02d:00", day % 100, hour % 100, minute % 100);
        bar.shortLabel = label;
        const double open = value;
        value = std::round(open + 9 * std::sin(k * 0.11) + 5 * std::cos(k * 0.7));
        bar.open = float(open);
        bar.close = float(value);
        bar.high = float(std::max(open, value) + 3);
        bar.low = float(std::min(open, value) - 3);
        // The first five minutes carry 2000 extra, a burst at the open: 2300 for k = 0, but 499
        // for k = 5. Without the extra the volume still stays above 100.
        bar.volume = 300 + int32_t(200 * std::sin(k * 0.3)) + (k < 5 ? 2000 : 0);
        total += bar.volume;
        // Running total that already includes this bar, so the last bar's value equals the view's
        // totalVolume.
        bar.dayVolume = total;
        // The extremes come from the bars' highs and lows, not their closes, so the day's high and
        // low agree with the wicks on the chart.
        high = std::max(high, double(bar.high));
        low = std::min(low, double(bar.low));
        view->realtimeBars.push_back(bar);
        // Only the last 40 minutes also leave a trade in the list.
        if (k >= sessionMinutes - 40) {
            char time[16], cell[24];
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour % 100, minute % 100, (k * 7) % 60);
            // Oldest first: the trade lists draw their last row on top.
            std::snprintf(cell, sizeof cell, "%.2f", value);
            // The list is flat, four cells per trade: time, price, volume and day total. Regular k
            // = 160 gives the time 11:25:40 and the volume 1 + 160 % 9 = 8. Adding or dropping a
            // cell would shift all the following rows.
            trades.insert(trades.end(), { time, cell, std::to_string(1 + k % 9), std::to_string(total) });
        }
    }
    view->lastPrice = float(value);
    view->dayHigh = float(high);
    view->dayLow = float(low);
    view->totalVolume = total;
    // Series, scale and legends are built once the bars and the session figures are complete. The
    // scale follows the series.
    view->BuildRealtimeSeries();
    view->BuildRealtimeScale();
    view->RefreshLegends();
    view->MatchList()->SetItems(trades);
    view->FullList()->SetItems(trades);
    return true;
}

namespace zwshot {

// The demo's stock futures at 10:30: stock, its future's code and month
// symbol, the stock's price and reference, the basis of the future (the
// demo's FUTURE_BASIS), the day's stock volume and futures volume.
struct Future {
    const char* stock;
    const char* code;
    double price;
    double reference;
    // A fraction of the stock's price, negative for a discount: 0.02 puts the future about 2%
    // above the stock.
    double basis;
    int stockVolume;
    int futureVolume;
};
const Future kFutures[] = {
    { "1303", "CAF", 49.85, 49.40, 0.012, 18423, 2214 },
    { "2002", "CBF", 24.55, 24.70, -0.012, 31877, 4120 },
    { "2303", "CCF", 51.30, 50.90, 0.002, 42765, 6531 },
    { "2317", "DHF", 152.50, 154.00, -0.02, 38912, 9876 },
    { "2330", "CDF", 812.00, 801.00, 0.02, 24531, 12045 },
};

// The price step grows with the price, and each upper bound belongs to the next step: 49.85 moves
// by 0.05, but 50 already by 0.1.
double Tick(double price) { return price < 10 ? 0.01 : price < 50 ? 0.05 : price < 100 ? 0.1 : price < 500 ? 0.5 : price < 1000 ? 1 : 5; }
double FuturePrice(const Future& f)
{
    // The step is taken from the raw future price, not from the stock, as the two can lie on
    // different sides of a bound. CAF: 49.85 * 1.012 = 50.45, step 0.1, result 50.40, though the
    // stock itself moves by 0.05.
    const double raw = f.price * (1 + f.basis);
    return std::round(raw / Tick(raw)) * Tick(raw);
}

// Builds the reply as a node and lets Match parse it, so the record's fields are filled by the
// parser instead of being set here. `keyLength` goes straight to Parse: -1 for stocks, and 3 for
// futures, the length of codes such as CDF.
RefPtr<GameCenter::Match> Element(const std::string& symbol, const std::string& match, const std::string& limits,
                                  double spread, double ratio, int32_t keyLength)
{
    DataNode node;
    node.name = "data";
    node.Child("symbol").value = symbol;
    node.Child("match").value = match;
    node.Child("bullBearRefPx").value = limits;
    node.Child("spread").value = PrintfText("%.2f", spread);
    node.Child("spreadRatio").value = PrintfText("%.2f", ratio);
    auto element = MakeRef<GameCenter::Match>();
    element->Parse(node, keyLength);
    return element;
}

void FillReplies(GameCenter& center)
{
    // Both lists are emptied first, so filling the same center again doesn't double the records.
    center.matches.Clear();
    center.stockFuturesMatches.Clear();
    for (const Future& f : kFutures) {
        const double future = FuturePrice(f), tick = Tick(future);
        // Upper limit, lower limit and reference, 10% either side. For 2330 this is
        // 881.10,720.90,801.00. The future gets the stock's limits too.
        const std::string limits = PrintfText("%.2f,%.2f,%.2f", f.reference * 1.1, f.reference * 0.9, f.reference);
        center.matches.Add(Element(f.stock,
                                   PrintfText("%.2f,12,%d,0,20240506103000,%.2f,%.2f", f.price, f.stockVolume,
                                              f.price - Tick(f.price), f.price),
                                   limits, f.price - f.reference, 0, -1));
        // Here the spread is measured against the stock's price, while the stock's own spread
        // above is against its reference. CDF: 828 - 812 = 16.00, a ratio of 1.97 percent.
        center.stockFuturesMatches.Add(
            Element(std::string(f.code) + "E4",
                    PrintfText("%.2f,3,%d,0,20240506103000,%.2f,%.2f,0,0", future, f.futureVolume, future - tick, future),
                    limits, future - f.price, (future - f.price) * 100 / f.price, 3));
    }
}

// The message carries an id and no payload, so the records have to be in the center before it is
// sent. The result is true whether or not the page handled the message.
bool SendReply(UI& page, int32_t id)
{
    UIMessage message { id, 0, 0, nullptr, nullptr };
    bool handled = false;
    page.OnMessage(message, handled);
    return true;
}

} // namespace zwshot

// The stock-futures list, opened from the market overview's futures button,
// loaded from the stock-futures reply and sorted by volume.
bool ShowFuturesList(Backdrop* owner)
{
    RegisterFuturesScreens();
    // The table is shared, so old rows go first. The key column and the prototype are set before
    // Load, which creates the rows.
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true);
    return ShowMarketListPage<FuturesUI>(owner, "FuturesUI", zwshot::FillReplies, [](FuturesUI& page, GameCenter&) {
        zwshot::SendReply(page, GameCenter::kStockFuturesMatchMessage);
    });
}

// The ZW page after its first replies, with the depth of both feeds (the
// demo's bases put CDF and CAF at a premium, DHF and CBF at a discount);
// `typeView` shows the premium list's stocks in the page's stock list.
bool ShowZwFutures(Backdrop* owner, bool typeView)
{
    RegisterFuturesScreens();
    return ShowMarketListPage<ZWFuturesUI>(
        owner, "ZWFuturesUI",
        [](GameCenter& center) {
            center.lecturerToken = "lecturer";
            zwshot::FillReplies(center);
        },
        [typeView](ZWFuturesUI& page, GameCenter&) {
            // The stock reply goes before the futures reply, and both before the depth below,
            // which is written into the page's rows.
            zwshot::SendReply(page, ZWFuturesUI::kStockReplyMessage);
            zwshot::SendReply(page, GameCenter::kStockFuturesMatchMessage);
            for (auto& row : page.MutableRows())
                for (const zwshot::Future& f : zwshot::kFutures)
                    if (row->stockCode == f.stock) {
                        // The bid lies one step under the last price and the ask at it, each with
                        // its own step. 2330 gets 811 and 812, its future 827 and 828. Rows whose
                        // stock isn't in kFutures stay as they are.
                        const double future = zwshot::FuturePrice(f), tick = zwshot::Tick(future);
                        row->stockBid = float(f.price - zwshot::Tick(f.price));
                        row->stockBidVolume = 120;
                        row->stockAsk = float(f.price);
                        row->stockAskVolume = 86;
                        row->futureBid = float(future - tick);
                        row->futureBidVolume = 15;
                        row->futureAsk = float(future);
                        row->futureAskVolume = 22;
                        // Runs once both sides of the stock and the future are set. Membership
                        // follows the spreads, so a list isn't chosen from old figures.
                        row->RecomputeSpreads();
                        row->UpdateMembership();
                    }
            // Premium list by its ratio, largest first.
            if (VisualComponent* panel = page.ListPanelOf(0)) {
                // A press on the middle of the title label stands in for the user's click that
                // sorts the list. It comes after the rows have their spreads.
                VCLabel* title = page.TitleLabel(8);
                page.OnListPress(panel, title->Left + title->Width / 2, title->Top + title->Height / 2);
            }
            if (typeView)
                page.ShowTypeView(ZWFuturesUI::kPremiumList);
        });
}

} // namespace

void RegisterFuturesShots(ShotList& shots)
{
    // Each entry pairs a layout name with the function that shows it. The three flags are night,
    // minutes and detached, in that order. ShowFuturesList needs no lambda because it takes just
    // the owner.
    shots.insert(shots.end(), {
        { "marketfuturebigkui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, false, false); } },
        { "marketfuturebigkui-5min.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, true, false); } },
        { "marketfutureafterhoursbigkui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, true, false, false); } },
        { "marketfutureafterhoursbigkui-5min.xml",
          [](Backdrop* owner) { return ShowTxfBigK(owner, true, true, false); } },
        { "marketfuturebigkindependentui.xml", [](Backdrop* owner) { return ShowTxfBigK(owner, false, false, true); } },
        { "marketfutureafterhoursbigkindependentui.xml",
          [](Backdrop* owner) { return ShowTxfBigK(owner, true, false, true); } },
        { "futuresui.xml", ShowFuturesList },
        { "zwfuturesui.xml", [](Backdrop* owner) { return ShowZwFutures(owner, false); } },
        { "zwfuturesui-type.xml", [](Backdrop* owner) { return ShowZwFutures(owner, true); } },
    });
}

} // namespace shots
