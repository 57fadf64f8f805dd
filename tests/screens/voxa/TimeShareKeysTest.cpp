// The arrow keys on the stock time-shares' crosshair, through the window's
// key path: each chart on its shipped layout over a morning of the page's
// minute bars, its crosshair put on by a double click, then left and right
// move it a minute, the drawn time and price tags follow, a quote keeps
// the minute and the pointer takes the crosshair again.
#include "StockPageFixture.h"

#include "graphics/controls/KeyCodes.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/PlenScreens.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/DrawnTexts.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

class MorningPage : public StockPage {
public:
    // 2330 from 09:00 to 09:29, closing 600 + (minute % 5) + 0.5.
    void Morning()
    {
        m_currentCode = "2330";
        m_quote.referencePrice = 600;
        m_quote.limitUp = 660;
        m_quote.limitDown = 540;
        m_quote.dayHigh = 606;
        m_quote.dayLow = 596;
        m_quote.matchPrice = 603;
        m_tradingDate = "2024/05/06 09:30:20";
        m_minuteBars.clear();
        for (int m = 0; m < 30; ++m) {
            PageframeMinuteBar bar;
            bar.open = bar.close = 600.5f + float(m % 5);
            bar.high = bar.close + 1;
            bar.low = bar.close - 1;
            bar.volume = 100;
            bar.seconds = m * 60;
            bar.averagePrice = 601;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + m / 60, m % 60);
            bar.timeText = text;
            m_minuteBars.push_back(bar);
        }
        m_quote.totalVolume = 30 * 100 + 25;
    }
};

struct TimeShareKeysTest : RecordedStockPageTest {
    void Key(int32_t key)
    {
        manager->HandleInput(UIManager::KeyDown, 0, 0, key);
        manager->SendMessage(UIMessageId::KeyDown, key, 0);
    }
};

} // namespace

TEST_F(TimeShareKeysTest, LeftAndRightMoveTheCrosshairAMinuteAndItsTagsFollow)
{
    RegisterIntradayScreens();
    RegisterPlenScreens();
    RegisterVoxaScreens();
    page->Release();
    auto* morning = new MorningPage();
    page = morning;
    ASSERT_TRUE(page->Create(false));
    page->m_restored = true;
    morning->Morning();
    struct Case {
        const char* screen;
        int32_t session; // seconds from 09:00 to the chart's right edge
    };
    for (const Case& c : { Case { "AnalyseRealtimeChartUI", 16200 }, Case { "AnalyseChartUI", 16200 },
                           Case { "AnalysePlenRealtimeChartUI", 16200 }, Case { "AnalysePlenChartUI", 16200 },
                           Case { "AnalyseVoxaRealtimeChartUI", 16200 }, Case { "AnalyseVoxaChartUI", 16200 } }) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<CustomUI, void (*)(UI*)> chart { MakeAnalysisScreen(c.screen, page),
                                                         [](UI* ui) { ui->Release(); } };
        ASSERT_NE(chart, nullptr);
        ASSERT_TRUE(chart->Create(false));
        chart->Resize(1440, 734);
        chart->SetVisible(true);
        // As the page tells its screens once its minute bars are in.
        for (UIMessage message : { UIMessage { ViewPageframeUI::MsgMinuteBarsBuilt, 29 * 60, 30, nullptr, nullptr },
                                   UIMessage { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr } }) {
            bool handled = false;
            chart->OnMessage(message, handled);
        }
        for (int i = 0; i < 3; ++i)
            chart->Update(0.05f);
        VisualComponent* panel = FindControl(*chart, "RealTimePanel");
        ASSERT_NE(panel, nullptr);
        const auto minuteX = [&](int32_t minute) {
            return panel->Left + int32_t((minute * 60 + 0.5f) * panel->Width / c.session);
        };
        const int32_t y = panel->Top + panel->Height / 2;
        manager->HandleInput(UIManager::PointerMove, minuteX(10), y);
        manager->HandleInput(UIManager::LeftDoubleClick, minuteX(10), y);
        const auto drawn = [&](const char* time, const char* price) {
            manager->Update(0.05f); // a frame's update, then its drawing
            const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
            EXPECT_TRUE(frame.Has(time)) << time << " in " << frame.Joined();
            EXPECT_TRUE(frame.Has(price)) << price << " in " << frame.Joined();
        };
        drawn("09:10", "600.50");
        Key(VKey::Right);
        drawn("09:11", "601.50");
        Key(VKey::Left);
        Key(VKey::Left);
        drawn("09:09", "604.50");
        // The next quote keeps the minute the keys chose.
        UIMessage quote { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(quote, handled);
        drawn("09:09", "604.50");
        // The running minute (09:30) is out of the keys' reach.
        for (int i = 0; i < 25; ++i)
            Key(VKey::Right);
        drawn("09:29", "604.50");
        // The pointer takes the crosshair again.
        manager->HandleInput(UIManager::PointerMove, minuteX(5), y);
        drawn("09:05", "600.50");
    }
}
