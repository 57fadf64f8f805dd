// The kama screen on its shipped layout, owned by a page frame on a real GL
// display: the layout's controls, the kama merge, the zoom window, the score
// gauge, the feed holds over a long spell of browsing, bad feed bodies, and
// the gauge, kama band and best five read back as pixels.
#include "StockPageFixture.h"

#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "support/JsonFlood.h"
#include "support/PaintMarks.h"
#include "support/PaintPlaces.h"
#include "graphics/html/VCHTMLViewer.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/NydraStockStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "graphics/display/TextDrawn.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "support/gl/PixelColours.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class KamaPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_tradingDate;
};

class KamaProbe : public AnalysePlenKamaUI {
public:
    using AnalysePlenKamaUI::AnalysePlenKamaUI;
    using AnalysePlenKamaUI::m_topics;
};

PageframeMinuteBar KamaMinute(int32_t seconds, float open, float close)
{
    PageframeMinuteBar bar;
    bar.open = open;
    bar.close = close;
    bar.high = std::max(open, close) + 0.5f;
    bar.low = std::min(open, close) - 0.5f;
    bar.volume = 10;
    bar.seconds = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + seconds / 3600, (seconds / 60) % 60);
    bar.displayText = text;
    std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + seconds / 3600, (seconds / 60) % 60);
    bar.timeText = text;
    return bar;
}

std::vector<KamaBar> KamaBars(int32_t minutes)
{
    std::vector<KamaBar> bars(static_cast<size_t>(minutes));
    for (int32_t m = 0; m < minutes; ++m)
        bars[size_t(m)].secondsFromOpen = m * 60;
    return bars;
}

// Packed as GLTestContext::ReadPixel gives it.
int Red(uint32_t c) { return int(c & 255); }
int Green(uint32_t c) { return int((c >> 8) & 255); }

} // namespace

struct KamaScreenTest : StockPageTest {
    KamaPage* day { nullptr };
    KamaProbe* kama { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new KamaPage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        kama = new KamaProbe(page);
        ASSERT_TRUE(kama->Create(false)) << "the screen did not load its layout";
        kama->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (kama)
            kama->Release();
        StockPageTest::TearDown();
    }
    // `minutes` bars of `code` from 09:00 around a reference of 100.
    void Morning(const std::string& code, int32_t minutes)
    {
        day->m_currentCode = code;
        day->m_quote.referencePrice = 100;
        day->m_quote.limitUp = 110;
        day->m_quote.limitDown = 90;
        day->m_quote.dayHigh = 103;
        day->m_quote.dayLow = 98;
        day->m_quote.matchValue3 = 100;
        day->m_quote.matchPrice = 101;
        day->m_tradingDate = "2024/05/06 10:15:01";
        day->m_minuteBars.clear();
        for (int32_t m = 0; m < minutes; ++m)
            day->m_minuteBars.push_back(KamaMinute(m * 60, 100 + 0.1f * float(m % 7), 100 + 0.1f * float(m % 5)));
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0, const std::string& text = std::string())
    {
        UIMessage message = text.empty() ? UIMessage { id, p1, p2, nullptr, nullptr } : UIMessage::WithText(id, text, p2);
        bool handled = false;
        kama->OnMessage(message, handled);
        return handled;
    }
    // The stock shown by the page: its change, its minutes, a frame.
    void Browse(const std::string& code, int32_t minutes = 5)
    {
        Morning(code, minutes);
        Send(ViewPageframeUI::MsgStockShown);
        Send(ViewPageframeUI::MsgMinuteBarsBuilt, minutes * 60, minutes);
        kama->Update(0.01f);
    }
};

TEST_F(KamaScreenTest, TheLayoutHoldsEveryControlAndTheRegistryMakesTheScreen)
{
    for (const char* name :
         { "BgPanel", "KamaPanel", "ScorePanel", "StarPanel", "KamaLabel", "DonusPanel", "BullPanel", "BearPanel",
           "BullLabel", "BearLabel", "NetFundsLabel", "XPanel", "YPanel", "XLabel", "YLabel", "RealTimePanel",
           "NumLabel", "DateLabel", "MainLabel", "ShinePanel", "ShineCenterPanel", "DotPanel", "DotPanel2",
           "MarkLabel", "Description", "GreenPanel", "RedPanel", "BuyPanel", "SellPanel", "FivePricePanel",
           "BuyRateLabel", "SellRateLabel", "BuyVTitleLabel", "SellVTitleLabel", "BuyTitleLabel", "SellTitleLabel",
           "BuyVLabel", "SellVLabel", "BuyLabel", "SellLabel", "NoDataLabel1", "NoDataLabel2", "NoDataLabel3",
           "NoDataLabel4", "LockButton", "BigBasePanel", "BigPanel", "LargeNameLabel", "DetailBasePanel",
           "DetailListBox", "ScrollBar" })
        EXPECT_NE(kama->Control(name), nullptr) << name;
    // The gauge and ring stamps carry their strips.
    for (const char* name : { "ScorePanel", "StarPanel", "BullPanel", "BearPanel" }) {
        auto* picture = dynamic_cast<VCBitPanel*>(kama->Control(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_NE(picture->Glyph.Bitmap, nullptr) << name;
        EXPECT_FALSE(picture->Visible) << name;
    }
    EXPECT_NEAR(dynamic_cast<VCBitPanel*>(kama->Control("ScorePanel"))->Glyph.UW, 0.5f, 1e-4f);
    EXPECT_NEAR(dynamic_cast<VCBitPanel*>(kama->Control("StarPanel"))->Glyph.UW, 1.0f / 3, 1e-4f);
    RegisterPlenScreens();
    std::unique_ptr<CustomUI> made(MakeAnalysisScreen("AnalysePlenKamaUI", page));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalysePlenKamaUI");
    EXPECT_EQ(dynamic_cast<AnalysePlenKamaUI*>(made.get())->owner, page);
}

// The screen's only scroll bar runs along its bottom, under the three
// bands, at every size the page gives it: the band headers, the detail line
// and the label, laid out at one size and shown at a smaller one, never
// show scroll bars of their own over the charts.
TEST_F(KamaScreenTest, TheOnlyScrollBarLiesUnderTheBandsAtEverySize)
{
    // Made active as the page makes it: the manager updates it each frame.
    kama->Release();
    kama = new KamaProbe(page);
    ASSERT_TRUE(kama->Create(true));
    kama->SetVisible(true);
    VisualComponent* bg = kama->Control("BgPanel");
    VisualComponent* bands = kama->Control("BigPanel");
    VisualComponent* bar = kama->Control("ScrollBar");
    ASSERT_TRUE(bg && bands && bar);
    for (auto [w, h] : { std::pair { 1440, 734 }, std::pair { 960, 489 }, std::pair { 1920, 980 } }) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        kama->Resize(w, h);
        Browse("2330", 30);
        kama->Update(0.01f);
        display->BeginFrame();
        kama->PaintBands(bands);
        display->EndFrame();
        Frame(0.016f);
        EXPECT_EQ(bar->Top + bar->Height, bg->Top + bg->Height);
        EXPECT_LE(bands->Top + bands->Height, bar->Top);
        EXPECT_GT(bands->Height, 0);
        for (const char* name : { "LargeNameLabel", "Description", "KamaLabel" }) {
            auto* viewer = dynamic_cast<VCHTMLViewer*>(kama->Control(name));
            ASSERT_NE(viewer, nullptr) << name;
            EXPECT_FALSE(viewer->HScrollBar->Visible) << name;
            EXPECT_FALSE(viewer->VScrollBar->Visible) << name;
        }
    }
}

TEST_F(KamaScreenTest, KamaElementsMatchTheirMinuteAndBadOnesMatchNothing)
{
    struct Case {
        const char* name;
        std::string body;
        bool parses;
        int32_t bar; // the bar that gets the kama, -1 for none
        float kama;
        int32_t score;
    };
    const auto element = [](const char* time, const char* k, const char* s) {
        return std::string("{\"time\":\"") + time + "\",\"kama\":\"" + k + "\",\"scoringTable\":\"" + s + "\"}";
    };
    const Case cases[] = {
        { "09:00 is the first bar", "{\"kamas\":[" + element("202405060900", "1.25", "80") + "]}", true, 0, 1.25f, 80 },
        { "08:59 matches nothing", "{\"kamas\":[" + element("202405060859", "1.25", "80") + "]}", true, -1, 0, 0 },
        { "a bare array", "[" + element("202405060902", "-0.5", "12") + "]", true, 2, -0.5f, 12 },
        { "a later element for the minute wins",
          "[" + element("202405060901", "1", "1") + "," + element("202405060901", "2", "3") + "]", true, 1, 2, 3 },
        { "a short time", "[" + element("2024050609", "1", "1") + "]", true, -1, 0, 0 },
        { "letters in the time", "[" + element("2024O5060900", "1", "1") + "]", true, -1, 0, 0 },
        { "no kama", "[{\"time\":\"202405060900\",\"scoringTable\":\"5\"}]", true, -1, 0, 0 },
        { "no score", "[{\"time\":\"202405060900\",\"kama\":\"5\"}]", true, -1, 0, 0 },
        { "no time", "[{\"kama\":\"5\",\"scoringTable\":\"5\"}]", true, -1, 0, 0 },
        { "not JSON", "kama 1.5 at nine", false, -1, 0, 0 },
        { "cut short", "{\"kamas\":[" + element("202405060900", "1.25", "80").substr(0, 30), false, -1, 0, 0 },
        { "empty", "", false, -1, 0, 0 },
    };
    for (const Case& c : cases) {
        std::vector<KamaBar> bars = KamaBars(4);
        EXPECT_EQ(AnalysePlenKamaUI::MergeKamas(bars, c.body) >= 0, c.parses) << c.name;
        for (int32_t i = 0; i < 4; ++i) {
            const KamaBar& b = bars[size_t(i)];
            if (i == c.bar) {
                EXPECT_FLOAT_EQ(b.kama, c.kama) << c.name;
                EXPECT_EQ(b.score, c.score) << c.name;
                EXPECT_FALSE(b.kamaText.empty()) << c.name;
            } else {
                EXPECT_TRUE(b.kamaText.empty() && b.scoreText.empty()) << c.name << " bar " << i;
            }
        }
    }
}

// A body with an element for every minute of the day (the most the list
// holds) is read whole: each session bar gets its minute's kama. The same
// body with a flood of empty arrays after its elements is refused and the
// bars keep what they had.
TEST_F(KamaScreenTest, AWholeDayOfKamasIsReadAndAFloodIsRefused)
{
    auto body = [](const char* kama, bool flood) {
        std::string text = "{\"kamas\":[";
        char time[16];
        for (int m = 0; m < 24 * 60; ++m) {
            std::snprintf(time, sizeof time, "20240506%02d%02d", m / 60, m % 60);
            text += std::string(m ? "," : "") + "{\"time\":\"" + time + "\",\"kama\":\"" + kama +
                    "\",\"scoringTable\":\"" + std::to_string(m % 101) + "\"}";
        }
        return text + (flood ? JsonFlood() : std::string()) + "]}";
    };
    std::vector<KamaBar> bars = KamaBars(271); // 09:00 to 13:30
    ASSERT_EQ(AnalysePlenKamaUI::MergeKamas(bars, body("0.75", false)), 24 * 60);
    for (const KamaBar& bar : bars)
        ASSERT_FLOAT_EQ(bar.kama, 0.75f) << bar.secondsFromOpen;
    EXPECT_EQ(bars.back().score, (9 * 60 + 270) % 101);
    EXPECT_EQ(AnalysePlenKamaUI::MergeKamas(bars, body("-2", true)), -1);
    EXPECT_FLOAT_EQ(bars.front().kama, 0.75f);
    EXPECT_FLOAT_EQ(bars.back().kama, 0.75f);
}

TEST_F(KamaScreenTest, TheWheelZoomsToAtLeastTenBarsAndTheWindowKeepsItsLastBar)
{
    struct Case {
        int32_t shown;
        float steps;
        int32_t count;
        int32_t expected;
    };
    const Case cases[] = {
        { 60, 5, 300, 55 }, { 12, 5, 300, 10 }, { 60, -1000, 300, 300 }, { 60, 0.5f, 300, 59 },
        { 5, 3, 5, 5 },     { 5, -3, 5, 5 },     { 8, 1, 8, 8 },           { 60, 1e30f, 300, 10 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysePlenKamaUI::ZoomedCount(c.shown, c.steps, c.count), c.expected)
            << c.shown << " " << c.steps << " " << c.count;

    // Five minutes: all shown; more minutes later keep the window of five.
    Morning("2330", 5);
    kama->SetVisible(true);
    kama->Update(0.01f);
    auto* bar = dynamic_cast<VCScrollBar*>(kama->Control("ScrollBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(kama->visibleCount, 5);
    EXPECT_EQ(bar->Max, 0);
    Morning("2330", 300);
    Send(ViewPageframeUI::MsgMinuteBarsBuilt, 300 * 60, 300);
    kama->Update(0.01f);
    EXPECT_EQ(kama->visibleCount, 5);
    EXPECT_EQ(bar->Max, 295);
    EXPECT_EQ(kama->WindowStart(), 295);
    // Zooming out keeps the newest bar last; zooming in stops at ten.
    kama->OnRegionWheel(kama->Control("RealTimePanel"), 10, 10, -45);
    EXPECT_EQ(kama->visibleCount, 50);
    EXPECT_EQ(kama->WindowStart() + kama->WindowCount(), 300);
    EXPECT_TRUE(kama->holdScroll);
    kama->OnRegionWheel(kama->Control("RealTimePanel"), 10, 10, 100);
    EXPECT_EQ(kama->visibleCount, 10);
    EXPECT_EQ(kama->WindowStart() + kama->WindowCount(), 300);
    // The next showing starts at sixty again.
    kama->SetVisible(false);
    kama->SetVisible(true);
    kama->Update(0.01f);
    EXPECT_EQ(kama->visibleCount, 60);
    EXPECT_EQ(kama->WindowStart(), 240);
}

TEST_F(KamaScreenTest, TheScoreLightsCellsAndStarsAndIsClampedFirst)
{
    struct Case {
        int32_t score;
        int32_t lit;
        double first, second;
    };
    const Case cases[] = {
        { 94, 18, 1.0 / 3, 0 }, { 100, 20, 1.0 / 3, 1.0 / 3 }, { 97, 19, 1.0 / 3, 2.0 / 3 }, { 85, 17, 2.0 / 3, 0 },
        { 84, 16, 0, 0 },       { 250, 20, 1.0 / 3, 1.0 / 3 }, { -40, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        kama->SetScore(c.score);
        int32_t lit = 0;
        for (int32_t i = 0; i < AnalysePlenKamaUI::kGaugeCells; ++i) {
            const double cell = kama->scoreCells[size_t(i)];
            EXPECT_TRUE(cell == 0 || cell == 0.5) << c.score;
            if (cell == 0.5) {
                EXPECT_EQ(i, lit) << c.score << ": lit cells start at the left";
                ++lit;
            }
        }
        EXPECT_EQ(lit, c.lit) << c.score;
        EXPECT_DOUBLE_EQ(kama->stars[0], c.first) << c.score;
        EXPECT_DOUBLE_EQ(kama->stars[1], c.second) << c.score;
    }
}

TEST_F(KamaScreenTest, BrowsingFiftyStocksHoldsOnlyTheCurrentStocksFeeds)
{
    kama->SetVisible(true);
    // Another screen keeps the first stock's label topic and best five.
    FeedHolder other;
    std::string otherId;
    const std::string firstLabel = GetText(3103, std::string("1000"));
    PlendorStomp::PoolSubscribe(firstLabel, otherId, other);
    NydraStockStompClient::PoolSubscribe("1000", otherId, other);
    std::vector<std::string> codes;
    for (int i = 0; i < 50; ++i) {
        codes.push_back(std::to_string(1000 + i));
        Browse(codes.back());
    }
    const std::string last = codes.back();
    const std::set<std::string> topics { GetText(3105, last), GetText(3103, last), GetText(3104, last) };
    EXPECT_EQ(PlendorPool().KeysHeldBy(kama->Feeds()), topics);
    EXPECT_EQ(NydraStockPool().KeysHeldBy(kama->Feeds()), std::set<std::string>({ last }));
    for (const std::string& code : codes) {
        if (code == last)
            continue;
        EXPECT_EQ(PlendorPool().HolderCount(GetText(3105, code)), 0u) << code;
        EXPECT_EQ(NydraStockPool().HolderCount(code), code == "1000" ? 1u : 0u) << code;
    }
    // What the other screen holds stays wanted.
    EXPECT_EQ(PlendorPool().HolderCount(firstLabel), 1u);
    // Hidden, the screen holds nothing.
    kama->SetVisible(false);
    EXPECT_TRUE(PlendorPool().KeysHeldBy(kama->Feeds()).empty());
    EXPECT_TRUE(NydraStockPool().KeysHeldBy(kama->Feeds()).empty());
    other.ReleaseAll();
}

TEST_F(KamaScreenTest, BadFeedBodiesLeaveWhatTheScreenShowed)
{
    kama->SetVisible(true);
    Browse("2330", 4);
    // The topics as the pool would have numbered them.
    kama->m_topics[AnalysePlenKamaUI::KamaTopicRole].id = "sub-7";
    kama->m_topics[AnalysePlenKamaUI::ScoreTopicRole].id = "sub-8";
    kama->m_topics[AnalysePlenKamaUI::LabelTopicRole].id = "sub-9";
    PlendorStomp client;
    auto publish = [&](int32_t role, int number, const std::string& body) {
        client.OnMessage("sub-" + std::to_string(number), kama->Topic(role).destination, body);
        Send(FeedMessage::kPartnerMessage, number);
    };
    publish(AnalysePlenKamaUI::KamaTopicRole, 7,
            "{\"kamas\":[{\"time\":\"202405060901\",\"kama\":\"0.75\",\"scoringTable\":\"66\"}]}");
    ASSERT_EQ(kama->bars.size(), 4u);
    EXPECT_FLOAT_EQ(kama->bars[1].kama, 0.75f);
    EXPECT_FLOAT_EQ(kama->kamaLimit, 0.75f);
    for (const char* bad : { "<html>502</html>", "{\"kamas\":[{\"time\":\"2024050609", "[{\"time\":\"\"}]" }) {
        publish(AnalysePlenKamaUI::KamaTopicRole, 7, bad);
        EXPECT_FLOAT_EQ(kama->bars[1].kama, 0.75f) << bad;
        EXPECT_EQ(kama->bars[1].score, 66) << bad;
    }
    // A rebuild merges the last body that parsed.
    Send(ViewPageframeUI::MsgMinuteBarsBuilt, 240, 4);
    kama->Update(0.01f);
    EXPECT_EQ(kama->bars[1].scoreText, "66");
    // A number no topic holds changes nothing; a score beyond 100 is clamped.
    kama->SetScore(40);
    client.OnMessage("sub-99", "/topic/other", "100");
    Send(FeedMessage::kPartnerMessage, 99);
    EXPECT_EQ(kama->scoreCells[8], 0);
    publish(AnalysePlenKamaUI::ScoreTopicRole, 8, "1000000");
    EXPECT_EQ(kama->scoreCells[19], 0.5);
    // The label is shown as text, never as markup.
    publish(AnalysePlenKamaUI::LabelTopicRole, 9, "<b>強</b>&");
    auto* label = dynamic_cast<VCHTMLViewer*>(kama->Control("KamaLabel"));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->Document.size(), 1u);
    EXPECT_EQ(label->Document[0], "<b>&lt;b&gt;強&lt;/b&gt;&amp;</b>");
    PlendorStomp::ClearLastMessages();
}

TEST_F(KamaScreenTest, DetailTextsFollowTheNewestBarAndTheCrosshair)
{
    Morning("2330", 3);
    kama->SetVisible(true);
    kama->Update(0.01f);
    auto* description = dynamic_cast<VCHTMLViewer*>(kama->Control("Description"));
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->Document.size(), 3u);
    EXPECT_NE(description->Document[1].find("09:02"), std::string::npos) << description->Document[1];
    EXPECT_NE(description->Document[1].find("font color"), std::string::npos) << "the change against 09:01";
    // The member reads the close and its change as two figures.
    std::string read;
    bool inTag = false;
    for (char c : description->Document[1]) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag)
            read += c;
    }
    EXPECT_NE(read.find("100.20 +0.10(+0.10%)"), std::string::npos) << read;
    // A double click on the first bar picks it: no change part.
    auto* chart = kama->Control("RealTimePanel");
    ASSERT_NE(chart, nullptr);
    chart->DoubleClickHandler(chart, 0, int32_t(kama->barWidth / 2), 10);
    EXPECT_TRUE(kama->crosshairOn);
    EXPECT_EQ(kama->crosshairIndex, 0);
    EXPECT_EQ(dynamic_cast<VCLabel*>(kama->Control("XLabel"))->Caption, "09:00");
    kama->Update(0.01f);
    EXPECT_NE(description->Document[1].find("09:00"), std::string::npos);
    EXPECT_EQ(description->Document[1].find("font color=\""), std::string::npos) << description->Document[1];
    // A pointer right of every bar changes nothing.
    chart->MouseMoveHandler(chart, 100000, 10);
    EXPECT_EQ(kama->crosshairIndex, 0);
}

struct KamaPaintTest : KamaScreenTest {
    void Draw(const std::function<void()>& paint)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        paint();
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    // Moves a control into the test context's 256 x 256 pixels.
    static void Place(VisualComponent* c, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        c->Left = left;
        c->Top = top;
        c->Width = width;
        c->Height = height;
    }
};

// Each painter draws its stamps where it needs them without moving them: a
// frame drawn marks no redraw, so a still screen rests, and no control stands
// elsewhere, even for a moment, while it is drawn.
TEST_F(KamaPaintTest, ThePaintersMarkNoRedrawAndMoveNothingWhilePainting)
{
    kama->SetVisible(true);
    Browse("2330", 30);
    kama->SetScore(94);
    for (const char* name : { "KamaPanel", "DonusPanel", "RealTimePanel", "BigPanel", "FivePricePanel" }) {
        VisualComponent* panel = kama->Control(name);
        ASSERT_TRUE(panel && panel->PaintHandler) << name;
        uint64_t marked = 0;
        Draw([&] { marked = RedrawsMarkedPainting(*panel); });
        EXPECT_EQ(marked, 0u) << name;
        std::vector<std::string> moved;
        Draw([&] { moved = ControlsMovedPainting(*kama, *panel); });
        EXPECT_EQ(moved, std::vector<std::string>()) << name;
    }
}

TEST_F(KamaPaintTest, GaugeCellsLightUpToTheScore)
{
    auto* cell = kama->Control("ScorePanel");
    auto* star = kama->Control("StarPanel");
    ASSERT_TRUE(cell && star);
    Place(cell, 0, 10, 10, 20);
    Place(star, 0, 200, 20, 20);
    for (int32_t score : { 94, 100 }) {
        kama->SetScore(score);
        Draw([&] { kama->PaintGauge(kama->Control("KamaPanel")); });
        for (int32_t i = 0; i < AnalysePlenKamaUI::kGaugeCells; ++i) {
            const uint32_t c = ctx->ReadPixel(i * 10 + 5, 20);
            const bool lit = Red(c) > 150 && Green(c) < 100;
            EXPECT_EQ(lit, i < score / 5) << "score " << score << " cell " << i << " " << std::hex << c;
        }
    }
}

TEST_F(KamaPaintTest, TheKamaFillChangesColourAtZero)
{
    Morning("2330", 3);
    kama->SetVisible(true);
    kama->Update(0.01f);
    // +2, +2, -1: the line crosses zero two thirds of the way to the last bar.
    ASSERT_EQ(AnalysePlenKamaUI::MergeKamas(
        kama->bars, "[{\"time\":\"202405060900\",\"kama\":\"2\",\"scoringTable\":\"1\"},"
                    "{\"time\":\"202405060901\",\"kama\":\"2\",\"scoringTable\":\"1\"},"
                    "{\"time\":\"202405060902\",\"kama\":\"-1\",\"scoringTable\":\"1\"}]"),
              3);
    kama->UpdateScale();
    ASSERT_FLOAT_EQ(kama->kamaLimit, 2);
    auto* panel = kama->Control("BigPanel");
    ASSERT_NE(panel, nullptr);
    Place(panel, 0, 0, 240, 240);
    kama->barWidth = 80; // bar centres at 40, 120, 200
    const float ch = 200;
    Draw([&] { kama->PaintKamaBand(panel, 20, ch); });
    const int zero = 20 + int(ch / 2);
    // Between the first two bars nothing is filled; over the second, red
    // above the zero line; past the crossing (x 173), green below it.
    const uint32_t above = ctx->ReadPixel(125, zero - 20);
    // Off the line (at x 199 it lies near y zero + 48), where the fill is
    // about a third opaque.
    const uint32_t below = ctx->ReadPixel(199, zero + 38);
    EXPECT_GT(Red(above), Green(above) + 10) << std::hex << above;
    EXPECT_GT(Green(below), Red(below) + 10) << std::hex << below;
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(195, zero - 20), gltest::Rgb(0, 0, 0))) << "no fill above zero past it";
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(80, zero - 20), gltest::Rgb(0, 0, 0))) << "no fill before the second bar";
}

// Until the stock's kama list comes, the kama band keeps its grid and shows
// no bounds (no +-999 of a scale without values); the list brings its own.
TEST_F(KamaPaintTest, TheKamaBandShowsNoBoundsUntilItsKamasCome)
{
    kama->SetVisible(true);
    Browse("2330", 30);
    VisualComponent* panel = kama->Control("BigPanel");
    ASSERT_TRUE(panel && panel->PaintHandler);
    std::vector<std::string> drawn;
    TextDrawnHook() = [&](const std::string& text) { drawn.push_back(text); };
    auto bounds = [&] {
        std::vector<std::string> found;
        for (const std::string& text : drawn)
            if (text.find("999") != std::string::npos || text == "2.00" || text == "-2.00")
                found.push_back(text);
        return found;
    };
    Draw([&] { panel->PaintHandler(panel); });
    EXPECT_EQ(bounds(), std::vector<std::string>()) << "while the kamas are on the way";
    ASSERT_GT(AnalysePlenKamaUI::MergeKamas(kama->bars, "[{\"time\":\"202405060900\",\"kama\":\"2\",\"scoringTable\":\"1\"},"
                                                        "{\"time\":\"202405060901\",\"kama\":\"-1\",\"scoringTable\":\"1\"}]"),
              0);
    kama->UpdateScale();
    drawn.clear();
    Draw([&] { panel->PaintHandler(panel); });
    EXPECT_EQ(bounds(), (std::vector<std::string> { "2.00", "-2.00" }));
    TextDrawnHook() = nullptr;
}

TEST_F(KamaPaintTest, ALimitUpBidIsFilledInTheUpColour)
{
    Morning("2330", 3);
    kama->SetVisible(true);
    kama->Update(0.01f);
    auto* five = kama->Control("FivePricePanel");
    auto* price = dynamic_cast<VCLabel*>(kama->Control("BuyLabel"));
    ASSERT_TRUE(five && price);
    // The panel's templates moved into the context, keeping their layout.
    const int32_t dx = 8 - five->Left, dy = 8 - five->Top;
    for (const char* name : { "FivePricePanel", "GreenPanel", "RedPanel", "BuyRateLabel", "SellRateLabel", "BuyPanel",
                              "SellPanel", "BuyVTitleLabel", "SellVTitleLabel", "BuyTitleLabel", "SellTitleLabel",
                              "BuyVLabel", "SellVLabel", "BuyLabel", "SellLabel", "NoDataLabel2" }) {
        VisualComponent* c = kama->Control(name);
        ASSERT_NE(c, nullptr) << name;
        c->Left += dx;
        c->Top += dy;
    }
    ASSERT_LT(price->Left + price->Width, 256);
    kama->side.depth.SetDepth({ { 110, 1234 }, { 109.5f, 0.4f } }, { { 110.5f, 20 } });
    Draw([&] { kama->PaintFivePrice(five); });
    const uint32_t filled = ctx->ReadPixel(price->Left + 2, price->Top + 2);
    EXPECT_TRUE(gltest::Near(filled, gltest::Rgb(225, 59, 59), 8)) << std::hex << filled;
    // The second row (below the limit) is not filled.
    const uint32_t plain = ctx->ReadPixel(price->Left + 2, price->Top + price->Height + 2);
    EXPECT_FALSE(gltest::Near(plain, gltest::Rgb(225, 59, 59), 8)) << std::hex << plain;
    EXPECT_EQ(FivePricePanel::VolumeText(int32_t(0.4f + 0.5f), false), "- -");
    EXPECT_EQ(FivePricePanel::VolumeText(1234, false), "1,234");
}

// The buy, sell and net amounts beside the ring as the feeds bring them
// (lots at the ask and bid times the price): one unit for all three,
// the larger's, so 600 beside 3,000 never reads "600.00" under "0.30萬".
TEST_F(KamaScreenTest, TheBuySellAndNetAmountsShareOneUnit)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); });
    Morning("2330", 3);
    FeedQuote("2330", "0.20,1,18,0,20240506091000,0.19,0.20,1", "0.22,0.18,0.20");
    // The lots at the bid and ask, as the buy/sell feed files them.
    GetRealtimeStockStore().DispatchMessage("", GetText(4111), R"({"symbol":"2330","buy":"15","sell":"3","total":"18"})");
    page->RefreshQuote();
    kama->SetVisible(true);
    kama->RefreshQuote();
    auto caption = [&](const char* name) { return dynamic_cast<VCLabel*>(kama->Control(name))->Caption; };
    EXPECT_EQ(caption("BullLabel"), "0.30" + GetText(35));
    EXPECT_EQ(caption("BearLabel"), "0.06" + GetText(35));
    EXPECT_EQ(caption("NetFundsLabel"), GetText(69) + "+0.24" + GetText(35)); // text 69: the net prefix
}

TEST_F(KamaScreenTest, TheTickListShowsTheDaysTradesNewestFirstWithoutAMarkOnTheOpening)
{
    // The trades are today's by the store's clock.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); });
    Morning("2330", 3);
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate("2330");
    record->SetTickHistory("{\"symbol\":\"2330\"}");
    record->BuildTickList();
    // A big opening trade, one at the ask and one at the bid.
    FeedQuote("2330", "100.00,900,900,0,20240506090000,99.50,100.00,1", "110.00,90.00,100.00");
    FeedQuote("2330", "101.00,900,1800,0,20240506091000,100.50,101.00,2", "");
    FeedQuote("2330", "99.00,3,1803,0,20240506092000,99.00,99.50,3", "");
    kama->SetVisible(true);
    kama->Update(0.01f);
    const tradecells::TradeList& trades = kama->side.trades;
    ASSERT_EQ(trades.Count(), 3u);
    // Row 0 is the newest: at the bid, green volume, no mark for 3 lots.
    EXPECT_EQ(*trades.Cell(0, 0), "09:20:00");
    EXPECT_EQ((*trades.Cell(0, 4))[1], 'g');
    EXPECT_TRUE(trades.Cell(0, 5)->empty());
    // At the ask: red volume, a big-order mark.
    EXPECT_EQ((*trades.Cell(1, 4))[1], 'r');
    EXPECT_FALSE(trades.Cell(1, 5)->empty());
    // The opening trade keeps no mark however large.
    EXPECT_EQ(*trades.Cell(2, 0), "09:00:00");
    EXPECT_TRUE(trades.Cell(2, 5)->empty());
}

// Another stock chosen while the screen was hidden: shown again, it lists
// that stock's trades, never the ones of the stock before, even when both
// hold as many trades.
TEST_F(KamaScreenTest, ShownAgainForAnotherStockTheTickListHoldsThatStocksTrades)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); });
    for (const char* code : { "2330", "2603" }) {
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
        record->SetTickHistory(std::string("{\"symbol\":\"") + code + "\"}");
        record->BuildTickList();
    }
    FeedQuote("2330", "100.00,5,5,100.00,20240506090000,99.50,100.00,1", "110.00,90.00,100.00");
    FeedQuote("2330", "101.00,5,10,100.00,20240506091000,100.50,101.00,2", "");
    FeedQuote("2603", "260.00,7,7,260.00,20240506090000,259.50,260.00,1", "286.00,234.00,260.00");
    FeedQuote("2603", "261.00,7,14,260.00,20240506091000,260.50,261.00,2", "");
    Morning("2330", 3);
    kama->SetVisible(true);
    kama->Update(0.01f);
    const tradecells::TradeList& trades = kama->side.trades;
    ASSERT_EQ(trades.Count(), 2u);
    EXPECT_NE(trades.Cell(0, 3)->find("101"), std::string::npos) << *trades.Cell(0, 3);

    kama->SetVisible(false);
    Morning("2603", 3);
    kama->SetVisible(true);
    kama->Update(0.01f);
    ASSERT_EQ(trades.Count(), 2u);
    EXPECT_NE(trades.Cell(0, 3)->find("261"), std::string::npos) << *trades.Cell(0, 3);
    EXPECT_NE(trades.Cell(1, 3)->find("260"), std::string::npos) << *trades.Cell(1, 3);
    EXPECT_EQ(kama->Control("DetailListBox") ? dynamic_cast<VCListBox*>(kama->Control("DetailListBox"))->Items.size()
                                             : 0u,
              trades.Cells().size());
}
