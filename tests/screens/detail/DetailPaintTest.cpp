// The stock detail page's drawing on a real GL context (candles, band
// fill, indicator panes), its legend and title texts, its strips and tabs,
// its links and back, and the detached window.
#include "DetailFixture.h"

#include "chart/CandlePanel.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "platform/linux/StateReport.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "screens/frame/PageMakers.h"
#include "support/PlaceWatch.h"
#include "support/gl/PixelColours.h"
#include "ui/ChartPalette.h"
#include "ui/GameContext.h"

#include <array>
#include <cmath>

namespace {

using gltest::Near;
using gltest::Rgb;

int Red(uint32_t c) { return int(c & 255); }
int Green(uint32_t c) { return int((c >> 8) & 255); }

std::string TextOf(const VCHTMLViewer* viewer)
{
    std::string text;
    for (size_t i = 0; viewer && i < viewer->Document.size(); ++i)
        text += viewer->Document[i];
    return text;
}

class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

struct DetailPaintTest : DetailTest {
    void SetUp() override
    {
        DetailTest::SetUp();
        if (HasFatalFailure())
            return;
        ChartPalette::Instance().Load();
        Show("2330", ViewDetailUI::kDayPeriod);
        // Inside the test context's 256 x 256 pixels.
        for (VisualComponent* panel : { view->m_chartPanel, view->m_volumePanel }) {
            panel->Left = 8;
            panel->Top = 24;
            panel->Width = 220;
            panel->Height = 200;
        }
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        DetailTest::TearDown();
    }
    // Bars of open, high, low, close, all visible, on the price range given.
    void SetBars(const std::vector<std::array<float, 4>>& ohlc, float high = 110, float low = 90)
    {
        auto& bars = view->MutableBars();
        bars.assign(ohlc.size(), ChartBar());
        for (size_t i = 0; i < ohlc.size(); ++i) {
            bars[i].open = ohlc[i][0];
            bars[i].high = ohlc[i][1];
            bars[i].low = ohlc[i][2];
            bars[i].close = ohlc[i][3];
            bars[i].volume = 100;
        }
        Window(0, int32_t(ohlc.size()));
        view->m_chartHigh = high;
        view->m_chartLow = low;
        view->m_highBarIndex = view->m_lowBarIndex = -1;
    }
    void Window(int32_t first, int32_t count)
    {
        view->m_visibleCount = count;
        view->m_barWidth = float(view->m_chartPanel->Width) / float(count);
        view->m_scrollBar0->Max = first;
        view->m_scrollBar0->Position = first;
    }
    template<typename Paint>
    void Draw(Paint paint)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        paint();
        display->EndFrame();
    }
    float PriceY(float v) const { return 24 + (view->m_chartHigh - v) * 200 / (view->m_chartHigh - view->m_chartLow); }
    int SlotX(int i, float share) const
    {
        return int(8 + (float(i) + 0.5f + share) * view->BarWidth());
    }
};

TEST_F(DetailPaintTest, CandlesFollowTheirRulesForAMissingOpenACloseAboveTheHighAndADoji)
{
    // No open: close to low, red. Close above the high: high to open. Doji.
    SetBars({ { 0, 105, 95, 100 }, { 100, 104, 96, 110 }, { 100, 103, 97, 100 } });
    view->m_priceGridLines.clear();
    Draw([this] { view->PaintMainChart(view->m_chartPanel); });
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.2f), int(PriceY(97))), Rgb(225, 59, 59)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.2f), int(PriceY(102))), Rgb(0, 0, 0)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0.2f), int(PriceY(102))), Rgb(225, 59, 59)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0.2f), int(PriceY(107))), Rgb(0, 0, 0)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(100))), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(100)) + 2), Rgb(0, 0, 0)));
    // An empty series draws the grid and nothing of the bars.
    view->MutableBars().clear();
    Draw([this] { view->PaintMainChart(view->m_chartPanel); });
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.2f), int(PriceY(97))), Rgb(0, 0, 0)));
}

// The main chart keeps its candles and overlays between frames: each thing
// they are drawn from, changed after a frame, shows in the next one.
TEST_F(DetailPaintTest, ABarChangedInPlaceASwitchAndTheScaleEachRedrawTheKeptCandles)
{
    SetBars({ { 100, 100, 100, 100 }, { 100, 100, 100, 100 }, { 100, 100, 100, 100 } });
    view->m_priceGridLines.clear();
    auto paint = [this] { Draw([this] { view->PaintMainChart(view->m_chartPanel); }); };
    const uint32_t red = Rgb(225, 59, 59), black = Rgb(0, 0, 0);
    paint();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(103))), black));

    view->MutableBars()[2].close = view->MutableBars()[2].high = 106;
    paint();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(103))), red));

    for (ChartBar& bar : view->MutableBars()) {
        bar.bollUpper1 = 105;
        bar.bollLower1 = 95;
    }
    paint(); // the band's values without its switch draw nothing
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.6f), int(PriceY(102))), black));
    view->OverlayBox(ViewDetailUI::OverlayBoll1)->Checked = true;
    paint();
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(0, 0.6f), int(PriceY(102))), black));

    // A wider scale moves the body down.
    view->m_chartHigh = 130;
    paint();
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(101))), red));
    EXPECT_FALSE(Near(ctx->ReadPixel(SlotX(2, 0.2f), int(PriceY(101) - 40)), red));
}

// An event kind beyond the texts' lists is left out and takes no place in
// the stack: the next kind's badge stands where the first would.
TEST_F(DetailPaintTest, EventKindsWithoutTextsAreSkipped)
{
    SetBars({ { 100, 102, 98, 100 } });
    view->MutableBars()[0].eventCodes = { 99, 0 };
    view->OverlayBox(ViewDetailUI::OverlayCalendar)->Checked = true;
    VCButton* badge = view->m_dialogButtons[0]; // text 177 gives kind 0 badge 0
    badge->Caption.clear();
    std::vector<std::pair<int32_t, int32_t>> drawn;
    Draw([&] {
        DrawnPlaces places(badge);
        view->PaintMainChart(view->m_chartPanel);
        drawn = places.Places();
    });
    const std::vector<std::string> names = StringSplitter(GetText(175), ',').Pieces();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(badge->Caption, names[0]);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].second, 24 + int32_t(PriceY(102) - 24 - 2.0f * float(badge->Height)));
}

TEST_F(DetailPaintTest, TheBollingerBandIsFilledInItsColourAtAlpha0x20)
{
    SetBars({ { 100, 100, 100, 100 }, { 100, 100, 100, 100 }, { 100, 100, 100, 100 } });
    for (ChartBar& bar : view->MutableBars()) {
        bar.bollUpper1 = 105;
        bar.bollLower1 = 95;
    }
    view->OverlayBox(ViewDetailUI::OverlayBoll1)->Checked = true;
    view->m_priceGridLines.clear();
    Draw([this] { view->PaintMainChart(view->m_chartPanel); });
    const VCColor& band = ChartPalette::Instance().Get(ChartPalette::kBollinger);
    auto faded = [](float c) { return int(std::lround(c * 255 * 32 / 255)); };
    // Between two bar centres and off the band's three lines.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.6f), int(PriceY(102))), Rgb(faded(band.r), faded(band.g), faded(band.b)), 3));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0.6f), int(PriceY(107))), Rgb(0, 0, 0)));
}

TEST_F(DetailPaintTest, TheKdjZoneStartsAtTheInterpolatedCrossingAndValuesBeyondTheRangeStayInThePane)
{
    SetBars({ { 100, 100, 100, 100 }, { 100, 100, 100, 100 } });
    auto& bars = view->MutableBars();
    bars[0].k = bars[0].d = 70; // J = K
    bars[1].k = bars[1].d = 90;
    view->m_ranges.kdj = { 110, -10 };
    view->SelectTab(view->m_typeButtons[ViewDetailUI::TabKdj]);
    ASSERT_EQ(view->SelectedTab(), ViewDetailUI::TabKdj);
    Draw([this] { view->PaintIndicatorPanel(view->m_volumePanel); });
    // The 80 level lies 50 pixels down; the lines cross it half-way between
    // the centres (x 118). Right of the crossing the zone is shaded between
    // the line and the level, left of it not.
    const int y = 24 + 47;
    const uint32_t inside = ctx->ReadPixel(150, y);
    EXPECT_GT(Red(inside), 100);
    EXPECT_LT(Green(inside), 80);
    EXPECT_TRUE(Near(ctx->ReadPixel(110, y), Rgb(0, 0, 0)));

    // J = 150 and K = 130 lie above the pane: nothing is drawn above it.
    for (VisualComponent* panel : { view->m_chartPanel, view->m_volumePanel }) {
        panel->Top = 120;
        panel->Height = 100;
    }
    bars[0].k = bars[1].k = 130;
    bars[0].d = bars[1].d = 120;
    Draw([this] { view->PaintIndicatorPanel(view->m_volumePanel); });
    for (int x : { 60, 100, 160 }) {
        EXPECT_TRUE(Near(ctx->ReadPixel(x, 87), Rgb(0, 0, 0))) << x;  // J's y
        EXPECT_TRUE(Near(ctx->ReadPixel(x, 103), Rgb(0, 0, 0))) << x; // K's y
    }
    // The overbought zone reaches up to the pane's top edge.
    EXPECT_GT(Red(ctx->ReadPixel(100, 121)), 100);
}

TEST_F(DetailPaintTest, TheFirstVisibleVolumeColumnIsWhiteAndLaterOnesFollowTheClose)
{
    SetBars({ { 100, 100, 100, 100 }, { 90, 90, 90, 90 }, { 95, 95, 95, 95 } });
    Window(1, 2);
    view->m_ranges.volumeTop = 200;
    view->SelectTab(view->m_typeButtons[ViewDetailUI::TabVolume]);
    Draw([this] { view->PaintIndicatorPanel(view->m_volumePanel); });
    // The first visible bar closes below the one before it, yet is white.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0), 24 + 190), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0), 24 + 190), Rgb(225, 59, 59)));
    // Half the scale: nothing above the columns' tops.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0), 24 + 90), Rgb(0, 0, 0)));
}

TEST_F(DetailPaintTest, TheEquivalentTabWithoutAScaleOrAVolumeDrawsNoBarOrPoint)
{
    SetBars({ { 100, 100, 100, 100 }, { 100, 100, 100, 100 } });
    auto& bars = view->MutableBars();
    bars[0].equivalent = 50;
    bars[0].volume = 0;
    view->m_ranges.equivalentTop = 0;
    view->m_ranges.equivalentRatioTop = 10;
    view->SelectTab(view->m_typeButtons[ViewDetailUI::TabEquivalent]);
    Draw([this] { view->PaintIndicatorPanel(view->m_volumePanel); });
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(0, 0), 24 + 150), Rgb(0, 0, 0)));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(1, 0), 24 + 150), Rgb(0, 0, 0)));
}

// Legends of one bar against the bar before it.
TEST_F(DetailTest, LegendsWriteTheBarsPricesOverlaysAndTabTexts)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    ChartBar bar, before;
    bar.open = bar.close = bar.high = bar.low = 100;
    bar.ma5 = 101;
    bar.ma240 = 0;
    before.ma5 = 100;
    for (auto overlay : { ViewDetailUI::OverlayShort, ViewDetailUI::OverlayLong, ViewDetailUI::OverlayEma })
        view->OverlayBox(overlay)->Checked = true;
    view->BuildLegend(bar, &before);
    const std::string prices = TextOf(view->m_legendViewers[0]);
    EXPECT_NE(prices.find(GetText(110, 100.0)), std::string::npos) << prices;
    EXPECT_NE(prices.find("MA5 " + GetText(1)), std::string::npos) << prices;
    EXPECT_EQ(prices.find("MA240"), std::string::npos) << prices;
    EXPECT_NE(prices.find("23EMA - "), std::string::npos) << prices;
    // The first bar of the series has nothing to compare with.
    view->BuildLegend(bar, nullptr);
    EXPECT_NE(TextOf(view->m_legendViewers[0]).find("MA5 " + GetText(3)), std::string::npos);

    struct Case {
        int32_t tab;
        void (*fill)(ChartBar&);
        std::string expected;
    };
    const std::string noEquivalent = GetText(8229);
    const Case cases[] = {
        { ViewDetailUI::TabIndicatorData, [](ChartBar& b) { b.indicatorValue = -5; }, "<font color=\"#31a931\">5</font>" },
        { ViewDetailUI::TabIndicatorData, [](ChartBar& b) { b.indicatorValue = 7; }, "<font color=\"#e13b3b\">7</font>" },
        { ViewDetailUI::TabVolume, [](ChartBar& b) { b.volumeInShares = true; b.volume = 12345; }, "12.345" },
        { ViewDetailUI::TabVolume, [](ChartBar& b) { b.volumeInShares = true; b.volume = 12000; }, " 12" },
        { ViewDetailUI::TabEquivalent, [](ChartBar& b) { b.equivalent = 0; }, noEquivalent },
        { ViewDetailUI::TabEquivalent, [](ChartBar& b) { b.equivalent = 5; b.volume = 0; }, noEquivalent },
        { ViewDetailUI::TabBias, [](ChartBar& b) { b.bias = 1.5f; }, "#e8f589\">1.50%" },
    };
    for (const Case& c : cases) {
        ChartBar tabBar;
        c.fill(tabBar);
        view->SelectTab(view->m_typeButtons[c.tab]);
        view->BuildLegend(tabBar, nullptr);
        const std::string text = TextOf(view->m_legendViewers[2]);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.tab << ": " << text;
    }
    // A negative net flow shows its absolute value in the falling colour.
    ChartBar flow;
    flow.screenValue7 = -250;
    view->BuildLegend(flow, nullptr);
    EXPECT_NE(TextOf(view->m_legendViewers[1]).find(GetText(112, 250.0)), std::string::npos);
}

TEST_F(DetailTest, TheTitleEscapesTheNameAndClassificationAndItsLinkTargets)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    ASSERT_NE(view->Stock(), nullptr);
    view->Stock()->name = "A&B&C";
    view->Stock()->classification = "<b>semis</b>";
    view->Stock()->classifyCode = "24\"x";
    view->UpdateTitle();
    const std::string title = TextOf(view->m_descriptionViewer);
    EXPECT_NE(title.find("A&amp;B&amp;C"), std::string::npos) << title;
    EXPECT_NE(title.find("&lt;b&gt;semis&lt;/b&gt;"), std::string::npos) << title;
    EXPECT_NE(title.find("href=\"2=24&quot;x\""), std::string::npos) << title;
    EXPECT_NE(title.find("href=\"1=2330\""), std::string::npos) << title;
}

TEST_F(DetailTest, StripTapsFollowTheThresholdAndABoundarySelectsNothing)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    const StripItem& boxEntry = view->OverlayStrip().front();
    auto* box = dynamic_cast<VCCheckBox*>(boxEntry.control);
    ASSERT_NE(box, nullptr);
    const bool was = box->Checked;
    // A drag of more than 10 pixels that ends over the box is no tap.
    view->OnOverlayStripPress(boxEntry.width / 2, 5);
    view->OnOverlayStripDrag(boxEntry.width / 2 + 11, 5);
    view->OnOverlayStripRelease(boxEntry.width / 2, 5);
    EXPECT_EQ(box->Checked, was);
    view->OnOverlayStripPress(boxEntry.width / 2, 5);
    view->OnOverlayStripRelease(boxEntry.width / 2, 5);
    EXPECT_NE(box->Checked, was);

    // The tabs lie side by side: the line between two picks neither.
    const auto& tabs = view->TabStrip();
    ASSERT_GE(tabs.size(), 2u);
    const int32_t boundary = tabs[1].x;
    view->OnTabStripPress(boundary, 5);
    view->OnTabStripRelease(boundary, 5);
    EXPECT_EQ(view->SelectedTab(), ViewDetailUI::TabVolume);
    view->OnTabStripPress(boundary + 1, 5);
    view->OnTabStripRelease(boundary + 1, 5);
    EXPECT_EQ(view->SelectedTab(), ViewDetailUI::TabKdj);
    EXPECT_TRUE(view->m_typeButtons[ViewDetailUI::TabKdj]->Down);
    EXPECT_FALSE(view->m_typeButtons[ViewDetailUI::TabVolume]->Down);
}

TEST_F(DetailTest, TheOverviewTabSwapsThePaneForTheGuideBarAndBack)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    view->SelectTab(view->m_typeButtons[ViewDetailUI::TabOverview]);
    EXPECT_FALSE(view->m_volumePanel->Visible);
    EXPECT_TRUE(view->m_guideScrollBar->Visible);
    EXPECT_FALSE(view->m_legendViewers[2]->Visible);
    view->SelectTab(view->m_typeButtons[ViewDetailUI::TabMacd]);
    EXPECT_TRUE(view->m_volumePanel->Visible);
    EXPECT_FALSE(view->m_guideScrollBar->Visible);
    EXPECT_TRUE(view->m_legendViewers[2]->Visible);
    // Not a tab: every tab ends unselected, the selection is kept.
    view->SelectTab(view->m_chartPanel);
    EXPECT_EQ(view->SelectedTab(), ViewDetailUI::TabMacd);
    EXPECT_FALSE(view->m_typeButtons[ViewDetailUI::TabMacd]->Down);
}

// The page's links and back on the main frame, and the detached window.
TEST_F(DetailTest, LinksAndBackActOnTheMainFrameAndTheDetachedWindowKeepsToItself)
{
    RegisterDetailScreens();
    SilentConnection connection;
    GameCenter frameCenter(nullptr, &connection);
    MainFrameUI::SetDataCenter(&frameCenter);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->PassToPage("2330", 3, std::string());
    ViewDetailUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewDetailUI*>(entry.page);
    ASSERT_NE(page, nullptr);
    auto shownClass = [frame] {
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown)
                return entry.page->ClassName();
        return std::string();
    };
    // Back with nothing to go back to keeps the page.
    page->OnBack(nullptr);
    EXPECT_EQ(shownClass(), "ViewDetailUI");
    // Two characters do nothing; "2…" opens the own stock's industry.
    page->OnDescriptionLink("2=");
    EXPECT_STREQ(frame->GetPendingCode(), "");
    page->OnDescriptionLink("2=99");
    EXPECT_STREQ(frame->GetPendingCode(), "2330");
    // "1…" opens the own stock in the stock-list page, whatever follows.
    frame->PassToPage("2317", 3, std::string());
    page->OnDescriptionLink("1=2330");
    EXPECT_STREQ(frame->GetPendingCode(), "2317");
    EXPECT_EQ(shownClass(), "ViewPageframeUI");

    // The detached window: its own size, the main title bar untouched.
    auto* title = ControlAs<VCLabel>(frame, "TitleLabel");
    ASSERT_NE(title, nullptr);
    title->Caption = "main title";
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    UIManager::SetCurrent(manager.get());
    CustomUI* made = context->CreateDetachedScreen(GameContext::DetachedStockDetail, "2330", "");
    auto* detached = dynamic_cast<ViewIndependentDetailUI*>(made);
    ASSERT_NE(detached, nullptr);
    ASSERT_NE(detached->Stock(), nullptr);
    EXPECT_FALSE(detached->IsInFrame());
    EXPECT_EQ(title->Caption, "main title");
    const std::string report = StateReportText(detached->Manager());
    EXPECT_NE(report.find(" ViewIndependentDetailUI"), std::string::npos) << report;
    auto* bg = ControlOf(detached, "BgPanel");
    auto* chart = ControlOf(detached, "ChartPanel");
    ASSERT_TRUE(bg && chart);
    detached->Resize(1920, 1000);
    const int32_t tall = chart->Height;
    EXPECT_EQ(bg->Height, 1000);
    detached->Resize(1920, 700);
    EXPECT_EQ(bg->Height, 700);
    EXPECT_LT(chart->Height, tall);
    // Its links do nothing.
    const std::string pending = frame->GetPendingCode();
    detached->OnDescriptionLink("2=24");
    detached->OnDescriptionLink("1=2330");
    EXPECT_EQ(frame->GetPendingCode(), pending);
    detached->Release();
    context->Shutdown();
    frame->Release();
    manager->Update(0);
    MainFrameUI::SetDataCenter(center.get());
}

// Escape fades the detached detail back to the screen that opened it.
TEST_F(DetailTest, EscapeInTheDetachedWindowFadesBackToItsParent)
{
    auto* parent = new OpenDetail();
    ASSERT_TRUE(parent->Create(true));
    auto* detached = new ViewIndependentDetailUI();
    ASSERT_TRUE(detached->Create(false));
    parent->Children().Add(detached);
    detached->SetStock("2330", ViewDetailUI::kDayPeriod);
    parent->FadeToScreen(detached);
    Frames(0.2f, 10);
    ASSERT_TRUE(detached->IsVisible());
    Back();
    Frames(0.2f, 10);
    EXPECT_FALSE(detached->IsVisible());
    EXPECT_TRUE(parent->IsVisible());
    parent->Release();
    manager->Update(0);
}

} // namespace
