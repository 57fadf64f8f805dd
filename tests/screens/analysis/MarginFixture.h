#pragma once

// The margin and day-trade pages on their shipped layouts, owned by a page
// frame on a real GL display, with a data center that records the requests
// it is given and answers none (the tests fill its lists themselves).
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MarginPages.h"
#include "ui/ChartPalette.h"

#include <cstdio>
#include <string>
#include <vector>

struct MarginPageTest : RecordedStockPageTest {

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ChartPalette::Instance().Load();
    }
    void TearDown() override
    {
        for (MarginChartUI* screen : m_screens)
            screen->Release();
        ChartPalette::Instance().Reset();
        RecordedStockPageTest::TearDown();
    }
    template<typename Screen>
    Screen* Make()
    {
        auto* screen = new Screen(page);
        m_screens.push_back(screen);
        if (!screen->Create(false)) {
            ADD_FAILURE() << "the screen did not load its layout";
            return screen;
        }
        screen->Resize(1440, 800);
        return screen;
    }
    static bool Send(MarginChartUI* screen, int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    // Weekday dates from 2024-01-01 on (28 a month), oldest first.
    static std::vector<std::string> Dates(int n)
    {
        std::vector<std::string> dates;
        for (int i = 0; i < n; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%04d%02d%02d", 2024 + i / 336, 1 + (i / 28) % 12, 1 + i % 28);
            dates.push_back(text);
        }
        return dates;
    }
    // Daily K-lines as the data center keeps them (oldest first); close of
    // day i is 100 + i % 7, open one below on even days.
    void FillKLines(const std::vector<std::string>& dates, const std::string& key = "2330")
    {
        center->dailyKLine.Clear();
        for (size_t i = 0; i < dates.size(); ++i) {
            auto r = MakeRef<GameCenter::CandleChartData>();
            r->date = dates[i];
            r->close = 100.0f + float(i % 7);
            r->open = i % 2 == 0 ? r->close - 1 : r->close + 1;
            r->high = std::max(r->open, r->close) + 1;
            r->low = std::min(r->open, r->close) - 1;
            r->volume = 1000 + int32_t(i);
            r->equivalent = 100 + int32_t(i);
            r->cell23 = r->close;
            center->dailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
        }
        center->dailyKLine.SetKey(key);
    }
    void AddCorporate(const std::string& date, int32_t c27, int32_t c37, int32_t c32, int32_t c39)
    {
        auto r = MakeRef<GameCenter::CorporateData>();
        r->date = date;
        r->cell27 = c27;
        r->cell29 = -c27;
        r->cell30 = 0;
        r->cell37 = c37;
        r->cell32 = c32;
        r->cell39 = c39;
        center->corporateData.Add(r);
    }

private:
    std::vector<MarginChartUI*> m_screens;
};
