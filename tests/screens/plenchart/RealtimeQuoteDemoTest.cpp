// The Plen realtime chart on the demo's published quote: the quote feed's
// match reaches the page frame, and the chart centres its price axis on the
// day's open, so that the axis labels and the price line lie among the
// day's prices; a stock-list row counts its change from the same open.
#include "PartnerFeedFixture.h"
#include "../stocklist/demo/DemoMessage.h"

#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "net/RealtimeStockStore.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

class QuotePage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_minuteBars;
};

} // namespace

struct RealtimeQuoteDemo : PartnerFeedTest {
    QuotePage* day { nullptr };
    AnalysePlenRealtimeChartUI* chart { nullptr };

    void SetUp() override
    {
        PartnerFeedTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new QuotePage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->m_restored = true;
    }
    void ReleaseScreens() override
    {
        if (chart)
            chart->Release();
    }
};

TEST_F(RealtimeQuoteDemo, ThePriceAxisSpansTheDaysPricesOfThePublishedQuote)
{
    StompFrame quote;
    const std::string destination = GetText(4101) + "2330";
    ASSERT_TRUE(FirstDemoMessage(feeds.Port(), destination, quote)) << destination;
    GetRealtimeStockStore().DispatchMessage("sub-2330", destination, quote.body);
    day->m_currentCode = "2330";
    day->RefreshQuote();
    const double high = day->Quote().dayHigh, low = day->Quote().dayLow, price = day->Quote().matchPrice;
    ASSERT_GT(low, 0) << quote.body;
    ASSERT_GE(high, low);
    // Thirty minutes at the quote's price, as the page frame's bars give them.
    for (int m = 0; m < 30; ++m) {
        PageframeMinuteBar bar;
        bar.open = bar.close = bar.high = bar.low = float(price);
        bar.averagePrice = float(price);
        bar.volume = 40;
        bar.seconds = (m + 1) * 60;
        char text[32];
        std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + (m + 1) / 60, (m + 1) % 60);
        bar.displayText = text;
        std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + (m + 1) / 60, (m + 1) % 60);
        bar.timeText = text;
        day->m_minuteBars.push_back(bar);
    }
    chart = new AnalysePlenRealtimeChartUI(page);
    ASSERT_TRUE(chart->Create(false));
    chart->Resize(1440, 734);
    chart->SetVisible(true);
    chart->RebuildMinuteRecords();

    // The centre is the day's open, a price of the day.
    EXPECT_GE(chart->centrePrice, low) << quote.body;
    EXPECT_LE(chart->centrePrice, high) << quote.body;
    // Every axis label a price within the auto range's ten per cent of it,
    // the top label above the day's high and the bottom one below its low.
    ASSERT_EQ(chart->priceLabels.size(), 11u);
    for (const plenchart::AxisLabel& label : chart->priceLabels) {
        const double value = std::strtod(label.text.c_str(), nullptr);
        EXPECT_GE(value, low * 0.85) << label.text;
        EXPECT_LE(value, high * 1.15) << label.text;
    }
    EXPECT_GE(std::strtod(chart->priceLabels.front().text.c_str(), nullptr), high);
    EXPECT_LE(std::strtod(chart->priceLabels.back().text.c_str(), nullptr), low);

    // The row's change from the open (the volume page's tag) is a day's move.
    StockInfo row;
    row.code = "2330";
    row.UpdateQuote();
    EXPECT_LT(std::fabs(row.basePercent), 10.0f) << quote.body;
}
