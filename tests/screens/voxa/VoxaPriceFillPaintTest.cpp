// The Voxa price chart's fill on a real GL context: red above the
// reference, green below, fading towards the reference line, and nothing
// of the line or the fill outside its panel.
#include "StockPageFixture.h"

#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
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

// Each trigger kind shows its own stamped picture, centred on the
// trigger's minute and price, its frame picked by the side or the code;
// a hidden mark draws nothing.
TEST_F(VoxaPriceFillPaintTest, TriggerMarksDrawTheirKindsPicture)
{
    struct Case {
        const char* code;
        int32_t side;
        bool shown;
        uint32_t colour; // of the picture's upper left quarter
    };
    const uint32_t rise = gltest::Rgb(0xE1, 0x3B, 0x3B), fall = gltest::Rgb(0x31, 0xA9, 0x31);
    const uint32_t accent = gltest::Rgb(0xF0, 0xA0, 0x20), black = gltest::Rgb(0, 0, 0);
    const Case cases[] = {
        { "901", 0, true, rise }, // break-first: bull frame at 0.5
        { "902", 1, true, fall }, //              bear frame at 0
        { "903", 0, true, rise }, // middle signals: bull frame at 0
        { "906", 1, true, fall }, //                 bear frame at 0.5
        { "907", 0, true, accent }, { "910", 1, true, accent }, // jokers
        { "903", 0, false, black },
    };
    Day(106);
    const float seconds = 4050, price = 93; // below the fill, on black
    const int x = int(float(panel->Left) + AnalyseVoxaRealtimeChartUI::TimeX(seconds, float(panel->Width)));
    const int y = int(PriceY(price));
    for (const Case& c : cases) {
        voxa::TriggerMark mark;
        mark.code = c.code;
        mark.side = c.side;
        mark.time = int32_t(seconds);
        mark.price = price;
        mark.shown = c.shown;
        chart->triggerMarks.assign(1, mark);
        Draw();
        EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x - 6, y - 6), c.colour, 40))
            << c.code << " side " << c.side << " got " << std::hex << ctx->ReadPixel(x - 6, y - 6);
        // The picture's size is its template's, not a flag's 8 pixels.
        EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x - 20, y), black)) << c.code;
    }
}

// The legend is as tall as its lines, and the plot starts under it: with
// every level line on, its lines do not spill over the price chart.
TEST_F(VoxaPriceFillPaintTest, LegendGrowsWithItsLinesAndThePlotStartsUnderIt)
{
    auto* legend = dynamic_cast<VCHTMLViewer*>(chart->Control("Description"));
    ASSERT_NE(legend, nullptr);
    const int32_t laidOut = legend->Height;
    Day(106);
    chart->selectedMinute = 1;
    if (auto* cdpButton = dynamic_cast<VCButton*>(chart->Control("CdpButton")))
        cdpButton->Down = true;
    for (int32_t k = 0; k < 5; ++k) {
        chart->cdp[k] = 100 + float(k);
        chart->cdpOn[k] = true;
    }
    for (int32_t k = 0; k < 3; ++k) {
        chart->lastDay[k] = 101 + float(k);
        chart->lastDayOn[k] = true;
    }
    chart->BuildLegends();
    chart->FlushLegends();
    EXPECT_GT(legend->ContentHeight, laidOut);
    EXPECT_EQ(legend->Height, legend->ContentHeight);
    EXPECT_GE(chart->PlotOffset(), legend->Height);
}
