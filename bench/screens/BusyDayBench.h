#pragma once
// A busy trading day for the benchmarks of the intraday screens: a page
// frame holding a full day of minutes and big-order figures of one stock,
// and a world that makes one screen on it and files the day's trades
// through the quote store's receive path.
#include "screens/ScreenBench.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <cmath>
#include <cstdio>
#include <string>

constexpr const char* kBusyDayCode = "2330";
constexpr int kBusyDayTicks = 20000;
constexpr int kBusyDaySessionSeconds = 16200;

// A page frame with 2330's day up to 13:29: 270 minutes around 600 and
// their big-order figures.
class BusyDayPage : public ViewPageframeUI {
public:
    void StartDay()
    {
        BeginDay(kBusyDayCode, "2024/05/06 13:29:00");
        m_quote.dayHigh = 612;
        m_quote.dayLow = 590;
        m_quote.matchPrice = 601;
        m_quote.buyCount = 300;
        m_quote.sellCount = 200;
        m_quote.sellShare = 40;
        for (int m = 0; m < 270; ++m) {
            PageframeMinuteBar bar;
            bar.close = 600 + float(std::sin(m * 0.05) * 10);
            bar.open = bar.high = bar.low = bar.close;
            bar.high += 1;
            bar.volume = float(100 + m % 50);
            bar.seconds = m * 60;
            bar.averagePrice = 600;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            m_minuteBars.push_back(bar);
            PageframeLargePower p;
            p.timeText = "x";
            p.amount4 = m % 7 - 3;
            p.seconds = m * 60;
            p.amount1 = int32_t(std::sin(m * 0.1) * 900);
            p.amount2 = int32_t(std::cos(m * 0.07) * 500);
            p.amount3 = (m % 5) - 2;
            m_largePower.push_back(p);
        }
    }

protected:
    // A new day of `code` as of `tradingDate`: reference price 600 between
    // limits 540 and 660, the ticks accumulating from none, the page's
    // price volumes, minutes and big-order figures emptied.
    void BeginDay(const char* code, const char* tradingDate)
    {
        m_currentStock = std::make_unique<MyStockInfo>();
        m_currentCode = code;
        m_tradingDate = tradingDate;
        m_quote.referencePrice = 600;
        m_quote.limitUp = 660;
        m_quote.limitDown = 540;
        m_tickAccumulate = true;
        m_ticksConsumed = 0;
        m_priceVolumes.clear();
        m_minuteBars.clear();
        m_largePower.clear();
    }
};

// The stage, the page and one `Screen` on it at the page's size, shown,
// with the clock at `clock`. Screen has a trade side (`Side()`).
template<typename Screen, typename Page = BusyDayPage>
struct BusyDayWorld {
    ScreenBenchStage stage;
    Page page;
    Screen* screen { nullptr };
    bool ready { false };
    std::string code;
    int dayTicks { kBusyDayTicks };
    int sessionSeconds { kBusyDaySessionSeconds };

    BusyDayWorld(const char* folderPattern, ClockSource clock, const char* dayCode = kBusyDayCode)
        : code(dayCode)
    {
        if (!stage.Open(folderPattern))
            return;
        SetClockSource(clock);
        GetRealtimeStockStore().ReloadDestinations();
        page.StartDay();
        screen = new Screen(&page);
        if (!screen->Create(false))
            return;
        screen->Resize(1440, 734);
        screen->SetVisible(true);
        ready = true;
    }
    ~BusyDayWorld()
    {
        if (screen)
            screen->Release();
        if (stage.manager)
            stage.manager->Update(0);
        SetClockSource(nullptr);
        GetRealtimeStockStore().Clear();
    }
    // Files trades [from, to) of the day through the store's receive path.
    void File(int from, int to)
    {
        for (int n = from; n < to; ++n)
            GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code,
                                                    BenchQuoteBody(n, dayTicks, sessionSeconds));
    }
    void Frame() { stage.DrawFrame(); }
    // The store emptied but for the stock's empty tick history, the page's
    // day started again and the screen's trade list emptied.
    void ResetDay()
    {
        GetRealtimeStockStore().Clear();
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
        record->SetTickHistory("{\"symbol\":\"" + code + "\"}");
        record->BuildTickList();
        page.StartDay();
        screen->Side().ClearTrades();
    }
};
