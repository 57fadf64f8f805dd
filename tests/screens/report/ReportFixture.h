#pragma once

// The report screen on its shipped layout, owned by a page frame on a real GL
// display, with a data center that records the requests it is given and
// answers none (the tests fill its lists and send the replies themselves).
#include "screens/pageframe/StockPageFixture.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRows.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportScreens.h"
#include "support/gl/PixelColours.h"
#include "ui/UIMessage.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using gltest::Near;
using gltest::Rgb;

time_t g_reportNow = 0;
inline time_t ReportNow() { return g_reportNow; }

using Revenue = GameCenter::MonthlyRevenue;
using Bar = GameCenter::CandleChartData;

// The month `back` months before (y, m), as "YYYYMM".
inline std::string MonthBefore(int y, int m, int back)
{
    const int index = y * 12 + (m - 1) - back;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d", index / 12, index % 12 + 1);
    return text;
}

// The screen with its control table open to the tests.
class OpenReport : public AnalyseReportUI {
public:
    using AnalyseReportUI::AnalyseReportUI;
    void Forget(const std::string& name) { m_controls.erase(name); }
};

struct ReportScreenTest : RecordedStockPageTest {
    OpenReport* report { nullptr };

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        report = new OpenReport(page);
        ASSERT_TRUE(report->Create(false)) << "the screen did not load its layout";
        report->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (report)
            report->Release();
        RecordedStockPageTest::TearDown();
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        report->OnMessage(message, handled);
        return handled;
    }
    template<typename Record>
    static void Fill(RecordList<Record>& list, size_t n)
    {
        list.Clear();
        for (size_t i = 0; i < n; ++i)
            list.Prepend(MakeRef<Record>().Detach());
        list.SetKey("2330");
    }
    void FillAll(size_t daily = 40)
    {
        Fill(center->dailyKLine, daily);
        Fill(center->weeklyKLine, 5);
        Fill(center->monthlyKLine, 5);
        Fill(center->performance, 5);
        Fill(center->performanceSums, 5);
        Fill(center->seasonDividends, 5);
        Fill(center->monthlyRevenues, 5);
        Fill(center->capitalExpenditures, 5);
        Fill(center->basics, 1);
    }
    // The page shows 2330 (which empties the sets it keeps per stock), then
    // the sets are filled when asked and the screen is shown.
    void Start(bool fill = false)
    {
        page->ShowStock("2330", "");
        if (fill)
            FillAll();
        report->SetVisible(true);
        report->OnShow(true);
        connection.urls.clear();
    }
    VCButton* Tab(int k) { return dynamic_cast<VCButton*>(report->Control("FuncButton" + std::to_string(k))); }
    std::string NoData()
    {
        auto* label = dynamic_cast<VCLabel*>(report->Control("NoDataLabel"));
        return label ? label->Caption : std::string("(none)");
    }
};

} // namespace
