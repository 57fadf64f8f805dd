// The induction summary screen's controls and painting on its shipped
// layout and a real GL context: the switches kept in the profile, a tap
// against a drag on the switch strip, the wheel zoom, the upper-pane list,
// and the pixels of a candle, the resistance line, a high stamp and the KD
// shading.
#include "StockPageFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/induction/AnalyseInductionMiniUI.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using gltest::Near;
using gltest::Rgb;

struct InductionControls : StockPageTest {
    AnalyseInductionUI* screen { nullptr };
    VisualComponent* chart { nullptr };
    VisualComponent* panes { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ChartPalette::Instance().Load();
        page->ShowStock("2330", "");
        screen = new AnalyseInductionUI(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 800);
        chart = screen->Control("ChartPanel");
        panes = screen->Control("VolumePanel");
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(panes, nullptr);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        ChartPalette::Instance().Reset();
        StockPageTest::TearDown();
    }
    // `n` bars of open, high, low and close, all in view of a chart moved
    // inside the test context's 256 x 256 pixels.
    void SetBars(const std::vector<std::array<float, 4>>& ohlc)
    {
        screen->bars.assign(ohlc.size(), InductionChartBar());
        for (size_t i = 0; i < ohlc.size(); ++i) {
            InductionChartBar& bar = screen->bars[i];
            bar.open = ohlc[i][0];
            bar.high = ohlc[i][1];
            bar.low = ohlc[i][2];
            bar.close = ohlc[i][3];
            bar.volume = 100;
        }
        chart->Left = panes->Left = 8;
        chart->Top = 16;
        chart->Width = panes->Width = 200;
        chart->Height = 180;
        panes->Top = 200;
        panes->Height = 50;
        screen->visibleCount = int32_t(ohlc.size());
        screen->barWidth = float(chart->Width) / float(ohlc.size());
        auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar0"));
        bar->Max = bar->Position = 0;
        screen->ApplySwitchStates("00000000");
        screen->ComputeScales();
    }
    void Paint(const std::function<void()>& draw)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        draw();
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    // y of a price in the chart as the painter maps it.
    float Y(float v) const
    {
        const int32_t legend = screen->LegendViewer() ? screen->LegendViewer()->Height : 0;
        const float top = float(chart->Top + legend + screen->Control("NumLabel")->Height / 2);
        const float h = float(chart->Height) - (top - float(chart->Top));
        return top + (screen->priceTop - v) * h / (screen->priceTop - screen->priceBottom);
    }
    int X(int slot, float share = 0) const
    {
        return int(float(chart->Left) + (float(slot) + 0.5f + share) * screen->barWidth);
    }
    VCCheckBox* Box(int i) { return screen->SwitchBox(i); }
};

TEST_F(InductionControls, SwitchesGoToTheProfileAndSurviveAReload)
{
    ASSERT_NE(Box(2), nullptr);
    profile->Load(documents + "/user_profile.xml"); // remembers where Save writes
    screen->ApplySwitchStates("11000000");
    Box(2)->Checked = true;
    screen->OnSwitchChanged();
    EXPECT_EQ(profile->ZorvaSwitchs, "11100000");
    // Written a moment after the toggle, in a later frame.
    screen->Update(0.5f);
    EXPECT_FALSE(Profile(documents + "/").Load(documents + "/user_profile.xml"));
    Profile::Current = profile.get();
    screen->Update(0.6f);
    Profile reloaded(documents + "/");
    ASSERT_TRUE(reloaded.Load(documents + "/user_profile.xml"));
    Profile::Current = profile.get(); // the reload made itself current
    EXPECT_EQ(reloaded.ZorvaSwitchs, "11100000");

    // A text of any length reads no further than it goes nor past eight.
    const struct {
        const char* text;
        const char* states;
    } cases[] = { { "", "11100000" }, { "0", "01100000" }, { "1111111111111", "11111111" }, { "00000000", "00000000" } };
    for (const auto& c : cases) {
        screen->ApplySwitchStates(c.text);
        std::string states;
        for (int i = 0; i < AnalyseInductionUI::kSwitchBoxes; ++i)
            states += Box(i)->Checked ? '1' : '0';
        EXPECT_EQ(states, c.states) << '"' << c.text << '"';
    }
}

TEST_F(InductionControls, ATapTogglesASwitchAndADragScrollsInstead)
{
    ASSERT_FALSE(screen->switchStrip.empty());
    // A strip longer than its panel, so that the pointer drags it.
    auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar2"));
    ASSERT_NE(bar, nullptr);
    bar->Max = 400;
    static_cast<CustomUI*>(screen)->GetScrollCtrl()->SetTarget(bar);
    screen->ApplySwitchStates("00000000");
    const StripItem& first = screen->switchStrip[0];
    const int32_t x = first.x + first.width / 2, y = 5;

    screen->OnSwitchStripPress(x, y);
    screen->OnSwitchStripRelease(x, y);
    EXPECT_TRUE(Box(0)->Checked);
    EXPECT_EQ(profile->ZorvaSwitchs, "10000000");

    const int32_t far = CustomUI::DragThreshold() + 20;
    bar->Position = 200;
    screen->OnSwitchStripPress(x, y);
    for (int32_t step = 4; step <= far; step += 4)
        screen->OnSwitchStripDrag(x + step, y);
    screen->OnSwitchStripRelease(x + far, y);
    EXPECT_TRUE(Box(0)->Checked) << "a drag toggled";
    EXPECT_NE(bar->Position, 200);
}

TEST_F(InductionControls, TheWheelKeepsTenToTheBarCountAndTheLastBar)
{
    std::vector<std::array<float, 4>> ohlc(60, { 100, 101, 99, 100 });
    SetBars(ohlc);
    auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar0"));
    const struct {
        float amount;
        int32_t count;
    } cases[] = { { 5, 55 }, { 40, 15 }, { 30, 10 }, { -20, 30 }, { -100, 60 } };
    for (const auto& c : cases) {
        screen->OnRegionWheel(chart, 10, 10, c.amount);
        EXPECT_EQ(screen->visibleCount, c.count) << c.amount;
        EXPECT_EQ(bar->Position + screen->visibleCount, 60) << c.amount << ": the last bar left the window";
        EXPECT_FLOAT_EQ(screen->barWidth, float(chart->Width) / float(c.count));
    }
    // Fewer than ten bars: the window holds them all.
    SetBars(std::vector<std::array<float, 4>>(6, { 100, 101, 99, 100 }));
    screen->OnRegionWheel(chart, 10, 10, 3);
    EXPECT_EQ(screen->visibleCount, 6);
    EXPECT_EQ(bar->Position, 0);
}

TEST_F(InductionControls, TheUpperPaneListChoosesOnlyItsRowsAndAlwaysCloses)
{
    auto* list = dynamic_cast<VCListBox*>(screen->Control("FuncListBox"));
    auto* caption = dynamic_cast<VCButton*>(screen->Control("FuncSelectButton"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(list->Items.size(), 9u);
    const struct {
        int32_t row;
        int32_t pane;
    } cases[] = { { 3, 3 }, { -1, 3 }, { 9, 3 }, { 1000, 3 }, { 0, 0 } };
    for (const auto& c : cases) {
        screen->OnFuncSelectButton();
        EXPECT_TRUE(list->Visible);
        list->RowIndex = c.row;
        screen->SelectUpperPane(list);
        EXPECT_EQ(screen->upperPane, c.pane) << c.row;
        EXPECT_EQ(caption->Caption, list->Items[size_t(c.pane)]) << c.row;
        EXPECT_FALSE(list->Visible) << c.row;
    }
}

TEST_F(InductionControls, CandlesTheResistanceLineAndAHighStamp)
{
    SetBars({ { 100, 106, 99, 105 }, { 105, 106, 99, 101 }, { 102, 104, 100, 102 }, { 101, 103, 98, 102 } });
    screen->bars[0].markLetters = "H";
    screen->resistance = 103.5f;
    screen->ApplySwitchStates("01010000");
    Paint([this] { screen->PaintChart(chart); });
    EXPECT_TRUE(Near(ctx->ReadPixel(X(0, 0.3f), int(Y(102))), Rgb(225, 59, 59)));
    EXPECT_TRUE(Near(ctx->ReadPixel(X(1, 0.3f), int(Y(103))), Rgb(49, 169, 49)));
    // The dashed line: lit and dark stretches along its row.
    const int row = int(Y(103.5f));
    int lit = 0, dark = 0;
    for (int x = chart->Left + 2; x < chart->Left + chart->Width - 2; ++x) {
        const uint32_t px = ctx->ReadPixel(x, row);
        if (Near(px, Rgb(248, 201, 28), 40))
            ++lit;
        else
            ++dark;
    }
    EXPECT_GT(lit, 20);
    EXPECT_GT(dark, 20);
    // The high stamp sits over the first bar's high in the rising colour.
    const float stamp = std::trunc(1.25f * screen->barWidth);
    const uint32_t above = ctx->ReadPixel(X(0), int(Y(106) - stamp / 2));
    EXPECT_TRUE(Near(above, Rgb(225, 59, 59), 30) || Near(above, Rgb(255, 255, 255), 30)) << std::hex << above;
}

// The KD pane shades K and D beyond 80 (red) and 20 (green).
TEST_F(InductionControls, KdShadingStartsCrossesAndSplitsAsTheLevelsSay)
{
    const int32_t slots = 8;
    SetBars(std::vector<std::array<float, 4>>(slots, { 100, 101, 99, 100 }));
    auto kd = [&](const std::vector<float>& k) {
        for (int32_t i = 0; i < slots; ++i)
            screen->bars[size_t(i)].k = screen->bars[size_t(i)].d = k[size_t(i)];
        Paint([this] { screen->PaintKdPane(panes, 0, float(panes->Height)); });
    };
    const float h = float(panes->Height);
    auto yOf = [&](float v) { return int(float(panes->Top) + (1 - (v + 10) / 120) * h); };
    auto red = [&](int slot, float v) {
        return Near(ctx->ReadPixel(X(slot), yOf(v)), Rgb(128, 30, 30), 40) ||
               Near(ctx->ReadPixel(X(slot), yOf(v)), Rgb(225, 59, 59), 100);
    };
    // A first K above 80 is shaded from the first slot.
    kd({ 95, 95, 95, 95, 95, 95, 95, 95 });
    EXPECT_TRUE(red(0, 87));
    // A first K of exactly 80 starts at the next slot.
    kd({ 80, 95, 95, 95, 95, 95, 95, 95 });
    EXPECT_FALSE(red(0, 82)) << std::hex << ctx->ReadPixel(X(0), yOf(82));
    EXPECT_TRUE(red(2, 87));
    // Reaching 80 from below is no crossing; the region starts on the level.
    kd({ 50, 80, 95, 95, 50, 50, 50, 50 });
    EXPECT_TRUE(red(2, 87));
    EXPECT_FALSE(red(5, 85));
    // Above, below and above again: two regions in one strip.
    kd({ 95, 95, 50, 50, 50, 95, 95, 95 });
    EXPECT_TRUE(red(0, 87));
    EXPECT_FALSE(red(3, 85));
    EXPECT_TRUE(red(6, 87));
}

std::atomic<int64_t> g_inductionNow { 0 };
time_t InductionClock() { return time_t(g_inductionNow.load()); }

// The history is asked every minute only from 09:00 to 13:35 Taiwan time of
// a trading day, whatever the machine's own time zone.
TEST_F(InductionControls, TheHistoryWindowFollowsTheTaiwanClock)
{
    ClockSourceScope clock(InductionClock);
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    const struct {
        int hour, minute;
        bool tradingDay;
        bool inside;
    } cases[] = { { 8, 59, true, false }, { 9, 0, true, true }, { 13, 35, true, true },
                  { 13, 36, true, false }, { 10, 0, false, false } };
    for (const char* zone : { "America/New_York", "Asia/Taipei" }) {
        setenv("TZ", zone, 1);
        tzset();
        for (const auto& c : cases) {
            g_inductionNow = TaiwanEpochSeconds(2024, 5, 6, c.hour, c.minute, 0);
            center->isTradingDay = c.tradingDay;
            EXPECT_EQ(screen->InTradingHours(), c.inside) << zone << " " << c.hour << ":" << c.minute;
            screen->requestChain.Arm(AnalyseInductionUI::kHistoryLink);
            screen->Update(0.01f);
            EXPECT_EQ(screen->requestChain.Armed(AnalyseInductionUI::kHistoryLink), c.inside)
                << zone << " " << c.hour << ":" << c.minute;
        }
    }
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The compact form shows in the industry page's analysis area (720 x 734
// design pixels). Drawn at that size its texts keep a legible size and
// each sits in a place of its own: the signal list's tabs side by side and
// as wide as their four-character captions, a row's name beside its price
// and its time beside its change.
TEST_F(StockPageTest, TheCompactFormKeepsItsTextsLegibleAndApartInTheIndustryPage)
{
    page->ShowStock("2330", "");
    auto* mini = new AnalyseInductionMiniUI(page);
    ASSERT_TRUE(mini->Create(false));
    mini->Resize(720, 734);
    auto font = [&](const char* name) {
        auto* label = dynamic_cast<VCLabel*>(mini->Control(name));
        if (auto* button = dynamic_cast<VCButton*>(mini->Control(name)))
            return button->Font.FontSize;
        return label ? label->Font.FontSize : 0;
    };
    auto right = [&](const char* name) { return mini->Control(name)->Left + mini->Control(name)->Width; };
    auto left = [&](const char* name) { return mini->Control(name)->Left; };
    const char* tabs[] = { "FilterButton0", "FilterButton1", "FilterButton2" };
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(tabs[k]);
        ASSERT_NE(mini->Control(tabs[k]), nullptr);
        EXPECT_GE(font(tabs[k]), 14);
        EXPECT_GE(mini->Control(tabs[k])->Width, 4 * font(tabs[k]));
        if (k > 0) {
            EXPECT_LE(right(tabs[k - 1]), left(tabs[k]));
        }
    }
    for (const char* stamp : { "NameLabel", "PriceLabel", "DecLabel", "MessageLabel", "TimeLabel" }) {
        SCOPED_TRACE(stamp);
        ASSERT_NE(mini->Control(stamp), nullptr);
        EXPECT_GE(font(stamp), 12);
        EXPECT_LE(right(stamp), right("ItemListPanel"));
    }
    EXPECT_LE(right("NameLabel"), left("PriceLabel"));
    EXPECT_GE(mini->Control("NameLabel")->Width, 4 * font("NameLabel"));
    EXPECT_LE(right("MessageLabel"), left("TimeLabel"));
    EXPECT_GE(mini->Control("MessageLabel")->Width, 4 * font("MessageLabel"));
    EXPECT_LE(right("TimeLabel"), left("DecLabel"));
    // "-25.00(-2.20%)▼": fourteen characters of half a font's width or more.
    EXPECT_GE(mini->Control("DecLabel")->Width, 14 * font("DecLabel") * 6 / 10);
    mini->Release();
}

} // namespace
