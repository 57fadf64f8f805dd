#pragma once

// The K-line analysis screen on its shipped layout, owned by a page frame on
// a real GL display, with the stock table of media/ and a data center that
// records the requests it is given and answers none (the tests fill its
// lists by hand and deliver the replies' messages themselves).
#include "StockPageFixture.h"

#include "chart/StockInfo.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/kline/AnalyseKUI.h"

#include <string>
#include <vector>

// Takes every request, answers none and keeps their addresses in order.
struct KLineTest : RecordedStockPageTest {
    AnalyseKUI* kline { nullptr };

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        kline = Make<AnalyseKUI>();
    }
    void TearDown() override
    {
        if (kline)
            kline->Release();
        RecordedStockPageTest::TearDown();
    }
    template<typename Screen>
    Screen* Make()
    {
        auto* screen = new Screen(page);
        if (!screen->Create(false)) {
            ADD_FAILURE() << "the screen did not load its layout";
            return screen;
        }
        screen->Resize(1440, 800);
        return screen;
    }
    // Shows `code` in the page and the screen (its OnShow resets it).
    void Show(const std::string& code)
    {
        if (!code.empty())
            page->ShowStock(code, "");
        kline->SetVisible(true);
        connection.urls.clear();
    }
    bool Send(int32_t id, int64_t result = 0, int64_t extra = 0)
    {
        UIMessage message { id, result, extra, nullptr, nullptr };
        bool handled = false;
        kline->OnMessage(message, handled);
        return handled;
    }

    // Daily records dated from 2024-01-01 on (28 a month), oldest first.
    static std::vector<std::string> Dates(int n)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < n; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
            dates.push_back(text);
        }
        return dates;
    }
    // The K-line list as the data center keeps it (newest first).
    void FillKLines(RecordList<GameCenter::CandleChartData>& list, const std::vector<std::string>& dates,
                    const std::string& key = "2330")
    {
        list.Clear();
        for (size_t i = 0; i < dates.size(); ++i) {
            auto r = MakeRef<GameCenter::CandleChartData>();
            r->date = dates[i];
            r->open = r->close = 100.0f + float(i % 7);
            r->high = r->close + 1;
            r->low = r->close - 1;
            r->volume = 1000 + int32_t(i);
            list.Prepend(r.Detach());
        }
        list.SetKey(key);
    }
    void FillMarket(RecordList<GameCenter::MarketChartData>& list, const std::vector<std::string>& dates)
    {
        list.Clear();
        for (const std::string& date : dates) {
            auto r = MakeRef<GameCenter::MarketChartData>();
            r->date = date;
            r->open = 20000;
            r->high = 20100;
            r->low = 19900;
            r->close = 20050;
            r->amount = 300000;
            list.Prepend(r.Detach());
        }
        list.SetKey("Y9999");
    }
    // Every day-chain list but the K-lines, held for `code`.
    void FillDayLists(const std::string& code)
    {
        auto keyed = [&code](auto& list, auto record) {
            list.Clear();
            list.Add(record);
            list.SetKey(code);
        };
        auto candle = MakeRef<GameCenter::CandleData>();
        candle->date = "20240102";
        keyed(center->dailyCandles, candle);
        auto corporate = MakeRef<GameCenter::CorporateData>();
        corporate->date = "20240102";
        keyed(center->corporateData, corporate);
        keyed(center->indicators, MakeRef<GameCenter::IndicatorData>());
        auto day = MakeRef<GameCenter::DayPriceVolume>();
        day->date = "20240102";
        keyed(center->priceVolumeDays, day);
        keyed(center->calendar, MakeRef<GameCenter::CalendarData>());
    }
};
