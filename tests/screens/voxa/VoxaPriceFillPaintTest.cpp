// The Voxa price chart's fill on a real GL context: red above the
// reference, green below, fading towards the reference line, and nothing
// of the line or the fill outside its panel.
#include "StockPageFixture.h"

#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/gl/PixelColours.h"

namespace {

int FillRed(uint32_t c) { return int(c & 255); }
int FillGreen(uint32_t c) { return int((c >> 8) & 255); }

} // namespace

struct VoxaPriceFillPaintTest : StockPageTest {
    AnalyseVoxaRealtimeChartUI* chart { nullptr };
    VisualComponent* panel { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterVoxaScreens();
        chart = new AnalyseVoxaRealtimeChartUI(page);
        ASSERT_TRUE(chart->Create(false));
        chart->Resize(1440, 800);
        panel = chart->Control("RealTimePanel");
        ASSERT_NE(panel, nullptr);
        // Inside the test context's 256 x 256 pixels.
        panel->Left = 16;
        panel->Top = 16;
        panel->Width = 200;
        panel->Height = 200;
    }
    void TearDown() override
    {
        if (chart)
            chart->Release();
        StockPageTest::TearDown();
    }
    // A flat day at `close` over the reference 100, range 90 to 110.
    void Day(float close)
    {
        chart->series.assign(3, voxa::MinuteBar());
        for (int32_t i = 0; i < 3; ++i) {
            voxa::MinuteBar& m = chart->series[size_t(i)];
            m.time = i * 8100;
            m.open = m.high = m.low = m.close = close;
            m.volume = 10;
        }
        chart->liveBar.time = -1;
        chart->priceTop = 110;
        chart->priceBottom = 90;
        chart->chartReference = chart->dayReference = 100;
        chart->volumeScale = 100;
        chart->highIndex = chart->lowIndex = -1;
        chart->priceLabels.clear();
        chart->timeLabels.clear();
        chart->crosshairOn = false;
    }
    float PriceY(double price) const
    {
        const float top = std::min(float(panel->Top + panel->Height - 1), float(panel->Top + chart->PlotOffset()));
        const float h = float(panel->Top + panel->Height) - top;
        return top + float((110 - price) * h / 20);
    }
    void Draw()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        chart->PaintPriceChart(panel);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
};

TEST_F(VoxaPriceFillPaintTest, FillIsRedAboveGreenBelowAndStaysInItsPanel)
{
    const int x = panel->Left + panel->Width / 2;
    // Above: red, fading towards the reference.
    Day(106);
    Draw();
    const uint32_t nearLine = ctx->ReadPixel(x, int(PriceY(105.5)));
    const uint32_t nearReference = ctx->ReadPixel(x, int(PriceY(100.5)));
    EXPECT_GT(FillRed(nearLine), FillGreen(nearLine) + 10);
    EXPECT_GT(FillRed(nearLine), FillRed(nearReference));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x, int(PriceY(97))), gltest::Rgb(0, 0, 0)));
    // Below: green.
    Day(94);
    Draw();
    const uint32_t below = ctx->ReadPixel(x, int(PriceY(94.5)));
    EXPECT_GT(FillGreen(below), FillRed(below) + 10);
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x, int(PriceY(103))), gltest::Rgb(0, 0, 0)));
    // A close far beyond the range: the line and fill are clipped to the panel.
    Day(300);
    Draw();
    for (const int y : { panel->Top - 4, 4 })
        EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x, y), gltest::Rgb(0, 0, 0))) << y;
}
