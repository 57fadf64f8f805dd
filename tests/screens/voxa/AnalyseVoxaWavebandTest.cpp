// The Voxa wave-band screen on its shipped layout, owned by a page frame on
// a real GL display: the layout's controls and the registry, the slot rule
// and the live trade's merge on a fixed clock, the long/short marks and the
// summary, ranges and the window, the description texts, the messages and
// their request chain, and the candles, stars and volume on screen.
#include "StockPageFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/text/FormatText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/gl/PixelColours.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::atomic<int64_t> g_wavebandNow { 0 };
time_t WavebandClock() { return time_t(g_wavebandNow.load()); }

struct WavebandRow {
    std::string key;
    float open, high, low, close;
    int32_t volume;
};

const char* const kWavebandHistory = "api/stock/mkHistory/30/2330";
const char* const kWavebandEma = "api/ema/30mk/2330";
const char* const kWavebandState = "strategyLongShort/2330";

} // namespace

struct WavebandTest : StockPageTest {
    UrlRecorder connection;
    StockPage* day { nullptr };
    AnalyseVoxaWavebandUI* screen { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new StockPage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        center->voxaToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        RegisterVoxaScreens();
        day->m_currentCode = "2330";
        day->m_quote.referencePrice = 100;
        screen = new AnalyseVoxaWavebandUI(page);
        ASSERT_TRUE(screen->Create(false)) << "the screen did not load its layout";
        screen->Resize(1440, 800);
        screen->SetVisible(true);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        GameCenter::Platform() = GameCenter::PlatformHooks();
        StockPageTest::TearDown();
    }
    // The 30-minute history list as a reply fills it, for `key`.
    void History(const std::vector<WavebandRow>& rows, const std::string& key = "2330")
    {
        RecordList<GameCenter::MinK>& list = center->minuteBars[4];
        list.Clear();
        RefMutexLock lock(list.mutex());
        list.SetKey(key);
        for (const WavebandRow& r : rows) {
            auto* k = new GameCenter::MinK;
            k->date = r.key;
            k->open = r.open;
            k->high = r.high;
            k->low = r.low;
            k->close = r.close;
            k->volume = r.volume;
            list.Add(k);
        }
    }
    // Flat bars of one day at the given slot ends, each `volume` lots.
    static std::vector<WavebandRow> Day(const char* date, std::vector<const char*> ends, int32_t volume)
    {
        std::vector<WavebandRow> rows;
        for (const char* end : ends)
            rows.push_back({ std::string(date) + end, 100, 101, 99, 100, volume });
        return rows;
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    // Runs the screen's frames until its delays have fired.
    void Frames(int32_t n = 3)
    {
        for (int32_t i = 0; i < n; ++i)
            screen->Update(0.05f);
    }
    template<typename T = VisualComponent>
    T* Get(const std::string& name)
    {
        return dynamic_cast<T*>(screen->Control(name));
    }
};

TEST_F(WavebandTest, TheLayoutHoldsEveryControlAndTheRegistryMakesTheScreen)
{
    const std::vector<std::string> names = {
        "BgPanel", "ChartPanel", "VolumePanel", "TrianglePanel", "SeperatePanel", "SeperatePanel1", "FStarButton",
        "HStarButton", "EmaDotButton", "YellowDotButton", "SwitchButton", "NumLabel", "DateLabel", "MarkLabel",
        "SummaryViewer", "SetupButton", "InfoButton", "XPanel", "YPanel", "XLabel", "YLabel", "StartEdit", "EndEdit",
        "EditLabel", "FilterPanel", "ScrollBar0", "SubDescriptionViewer0", "SubDescriptionViewer1", "GreenPanel",
        "RedPanel", "FivePricePanel", "BuyPanel", "SellPanel", "BuyRateLabel", "SellRateLabel", "BuyVTitleLabel",
        "SellVTitleLabel", "BuyTitleLabel", "SellTitleLabel", "BuyVLabel", "SellVLabel", "BuyLabel", "SellLabel",
        "DetailListBox", "NoDataLabel1", "NoDataLabel2", "NoDataLabel3", "NoDataLabel4", "HighLowButton" };
    for (const std::string& name : names)
        EXPECT_NE(screen->Control(name), nullptr) << name;
    // The summary's hint is a (text, integer, text, integer) format; the
    // information page an https address; the filter a three-state strip.
    const std::string summary = FormatTextArgs(Get<VCHTMLViewer>("SummaryViewer")->Hint, "#e13b3b", 3, "#31a931", 12);
    EXPECT_EQ(summary.find(kFormatMarkerOpen), std::string::npos) << summary;
    EXPECT_NE(summary.find("12"), std::string::npos) << summary;
    EXPECT_EQ(Get("InfoButton")->Hint.rfind("https://", 0), 0u);
    auto* filter = Get<VCBitButton>("SwitchButton");
    ASSERT_NE(filter, nullptr);
    EXPECT_NEAR(filter->Glyph.UW, 1.0f / 3, 0.001f);
    for (int32_t k = 1; k <= 3; ++k) {
        screen->OnSwitchButton();
        EXPECT_EQ(screen->markerFilter, k % 3);
        EXPECT_NEAR(filter->Glyph.U, float(k % 3) / 3, 0.001f);
    }

    auto* made = dynamic_cast<AnalyseVoxaWavebandUI*>(MakeAnalysisScreen("AnalyseVoxaWavebandUI", page));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalyseVoxaWavebandUI");
    made->Release();
}

TEST_F(WavebandTest, ATradeNamesTheBarThatEndsItsSlot)
{
    const struct {
        int h, m, s;
        const char* bar;
    } cases[] = { { 9, 0, 0, "0930" },   { 9, 29, 59, "0930" }, { 9, 30, 0, "1000" },  { 8, 59, 59, "0930" },
                  { 0, 0, 0, "0930" },   { 11, 59, 59, "1200" }, { 12, 0, 0, "1230" }, { 13, 29, 59, "1330" },
                  { 13, 30, 0, "1330" }, { 14, 10, 0, "1330" } };
    for (const auto& c : cases) {
        const int32_t end = waveband::SlotEnd(c.h, c.m, c.s);
        char text[32];
        std::snprintf(text, sizeof text, "%02d%02d", int(end / 3600 + 9), int(end % 3600 / 60));
        EXPECT_STREQ(text, c.bar) << c.h << ":" << c.m << ":" << c.s;
    }
}

// The quote store's last trade merged into the newest bar, on the data
// center's clock: the slot's bar is updated or the next one appended, with
// the day's volume split between them.
TEST_F(WavebandTest, TheLiveTradeUpdatesOrAppendsTheBarOfItsSlot)
{
    ClockSourceScope clock(WavebandClock);
    auto trade = [&](int h, int m, int s, double price, int32_t total, const char* date = "20240506") {
        g_wavebandNow = TaiwanEpochSeconds(2024, 5, 6, h, m, s) + 1;
        char match[96];
        std::snprintf(match, sizeof match, "%.2f,5,%d,0,%s%02d%02d%02d,%.2f,%.2f", price, int(total), date, h, m, s,
                      price - 0.5, price);
        FeedQuote("2330", match, "110,90,100");
        screen->UpdateRealtimeBar();
    };
    std::vector<WavebandRow> rows = Day("20240503", { "1330" }, 900);
    for (const WavebandRow& r : Day("20240506", { "0930", "1000", "1030", "1100", "1130", "1200" }, 50))
        rows.push_back(r);
    auto reset = [&] {
        GetRealtimeStockStore().Clear();
        History(rows);
        screen->BuildBars();
        ASSERT_EQ(screen->bars.size(), 7u);
        EXPECT_EQ(screen->bars.back().DayVolume(), 300);
    };
    const struct {
        int h, m, s;
        int32_t total;
        size_t count;
        const char* newest;
        int32_t volume;
    } cases[] = {
        { 11, 59, 59, 320, 7, "202405061200", 70 }, // 320 - 250 at the end of 11:30
        { 12, 0, 0, 330, 8, "202405061230", 30 },   // 330 - 300 at the end of 12:00
        { 14, 10, 0, 340, 8, "202405061330", 40 },  // capped at 13:30: a new bar after 12:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newest);
        reset();
        trade(c.h, c.m, c.s, 101.5, c.total);
        ASSERT_EQ(screen->bars.size(), c.count);
        const WavebandBar& bar = screen->bars.back();
        EXPECT_EQ(bar.dateKey, c.newest);
        EXPECT_EQ(bar.volume, c.volume);
        EXPECT_EQ(bar.DayVolume(), c.total);
        EXPECT_FLOAT_EQ(bar.close, 101.5f);
        EXPECT_FLOAT_EQ(bar.high, 101.5f);
    }
    // 12:10 appends 12:30; 12:40 appends 13:00 with what came after the
    // last trade merged into 12:30.
    reset();
    trade(12, 10, 0, 101, 330);
    trade(12, 40, 0, 102, 345);
    ASSERT_EQ(screen->bars.size(), 9u);
    EXPECT_EQ(screen->bars[7].dateKey, "202405061230");
    EXPECT_EQ(screen->bars[7].volume, 30);
    EXPECT_EQ(screen->bars[8].dateKey, "202405061300");
    EXPECT_EQ(screen->bars[8].volume, 15);
    EXPECT_EQ(screen->bars[8].shortLabel, "13:00");
    // A trial match before the open and yesterday's match change nothing.
    for (const auto& [h, m, date] : { std::tuple { 8, 50, "20240506" }, std::tuple { 13, 0, "20240503" } }) {
        SCOPED_TRACE(date);
        reset();
        trade(h, m, 0, 120, 999, date);
        ASSERT_EQ(screen->bars.size(), 7u);
        EXPECT_FLOAT_EQ(screen->bars.back().close, 100);
        EXPECT_EQ(screen->bars.back().volume, 50);
    }
}

TEST_F(WavebandTest, BarsCarryTheirDayLabelsVolumesAndEmaAndIgnoreAnotherStocksList)
{
    std::vector<WavebandRow> rows = Day("20240503", { "1300", "1330" }, 40);
    for (const WavebandRow& r : Day("20240506", { "0930", "1000" }, 10))
        rows.push_back(r);
    {
        RefMutexLock lock(center->ema30MinSeries.mutex());
        auto* ema = new GameCenter::EmaData;
        ema->text = "202405060930";
        ema->ema = 100.4f;
        center->ema30MinSeries.Add(ema);
    }
    History(rows);
    screen->BuildBars();
    ASSERT_EQ(screen->bars.size(), 4u);
    const std::vector<std::string> days = { "05/03 13:00", "", "05/06 09:30", "" };
    const std::vector<int32_t> running = { 40, 80, 10, 20 };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(screen->bars[i].axisLabel, days[i]) << i;
        EXPECT_EQ(screen->bars[i].DayVolume(), running[i]) << i;
    }
    EXPECT_EQ(screen->bars[2].dateText2, "2024/05/06 09:30");
    EXPECT_EQ(screen->bars[2].dateText, "05/06 09:30");
    EXPECT_FLOAT_EQ(screen->bars[2].ema23, 100.4f);
    EXPECT_FLOAT_EQ(screen->bars[3].ema23, 0);
    EXPECT_EQ(screen->visibleCount, 4);

    // An old reply for another stock leaves the series as it was.
    History(Day("20240506", { "0930" }, 1), "2317");
    screen->BuildBars();
    EXPECT_EQ(screen->bars.size(), 4u);
}

TEST_F(WavebandTest, LongMatchesAndLogsMarkTheirBarsAndTheSummary)
{
    History(Day("20240506", { "0930", "1000", "1030", "1100", "1130", "1200" }, 10));
    screen->BuildBars();
    auto match = [&](const char* key, const char* id) {
        auto* m = new GameCenter::MatchLongShort;
        m->text = key;
        m->strategyIds = id;
        center->longMatches.Add(m);
    };
    auto log = [&](const char* key, int32_t id, int8_t status) {
        auto* l = new GameCenter::ShortSellBuyLog;
        l->text = key;
        l->strategyId = id;
        l->status = status;
        center->shortBuySellLogs.Add(l);
    };
    auto* summary = Get<VCHTMLViewer>("SummaryViewer");
    // Only long signals: the summary keeps what it showed.
    match("202405061000", "903");
    screen->ComputeMarks();
    EXPECT_TRUE(summary->Document.empty());

    match("202405061100", "904");
    match("202405060930", "9030");
    match("202405061130", "90");
    log("202405061030", 905, 1);
    log("202405061130", 906, 1);
    log("202405061200", 905, 0);
    screen->ComputeMarks();
    const struct {
        int longMark, logMark, regime, yellow;
    } want[] = { { 0, 0, 0, 0 }, { 1, 0, 0, 0 }, { 0, 1, 1, 0 }, { 2, 0, 0, 0 }, { 0, 2, 2, 0 }, { 0, 0, 2, 1 } };
    for (size_t i = 0; i < 6; ++i) {
        const WavebandBar& b = screen->bars[i];
        EXPECT_EQ(int(b.longMark), want[i].longMark) << i;
        EXPECT_EQ(int(b.logMark), want[i].logMark) << i;
        EXPECT_EQ(int(b.regime), want[i].regime) << i;
        EXPECT_EQ(int(b.yellowMark), want[i].yellow) << i;
    }
    // Long 2 three bars back, log 2 two bars back, through the layout's format.
    ASSERT_EQ(summary->Document.size(), 1u);
    EXPECT_EQ(summary->Document[0], FormatTextArgs(summary->Hint, "#31a931", 3, "#31a931", 2));
    // A hint whose conversions do not fit shows the formatter's marker.
    summary->Hint = "%d %s %d %s";
    screen->ComputeMarks();
    EXPECT_NE(summary->Document[0].find(kFormatMarkerOpen), std::string::npos);
}

TEST_F(WavebandTest, RangesAndTheWheelKeepTheWindowsRightEdge)
{
    // Largest volume 1500: scale 2000; 450: 500.
    for (const auto& [volume, scale] : { std::pair { 1500, 2000 }, std::pair { 450, 500 }, std::pair { 1000, 2000 } }) {
        History(Day("20240506", { "0930", "1000" }, volume));
        screen->BuildBars();
        EXPECT_EQ(screen->volumeScale, scale) << volume;
    }
    auto* bar = Get<VCScrollBar>("ScrollBar0");
    ASSERT_NE(bar, nullptr);
    VisualComponent* chart = Get("ChartPanel");
    // Five bars zoomed in: ten slots, the bars in the left half.
    History(Day("20240506", { "0930", "1000", "1030", "1100", "1130" }, 10));
    screen->BuildBars();
    screen->OnRegionWheel(chart, 10, 10, 1);
    EXPECT_EQ(screen->visibleCount, 10);
    EXPECT_FLOAT_EQ(screen->barWidth, float(chart->Width) / 10);
    EXPECT_EQ(bar->Position, 0);
    EXPECT_TRUE(screen->browsing);
    // Asking for more slots than bars gives as many as there are.
    screen->OnRegionWheel(chart, 10, 10, -20);
    EXPECT_EQ(screen->visibleCount, 5);

    // 100 bars at the newest 60: zooming in keeps the newest bar at the right.
    std::vector<WavebandRow> many;
    std::vector<std::string> keys;
    for (int32_t d = 1; d <= 12; ++d)
        for (const char* end : { "0930", "1000", "1030", "1100", "1130", "1200", "1230", "1300", "1330" }) {
            char key[48];
            std::snprintf(key, sizeof key, "202404%02d%s", int(d), end);
            keys.push_back(key);
        }
    keys.resize(100);
    for (const std::string& k : keys)
        many.push_back({ k, 100, 101, 99, 100, 10 });
    History(many);
    screen->browsing = false;
    screen->BuildBars();
    EXPECT_EQ(screen->visibleCount, 60);
    EXPECT_EQ(bar->Position, 40);
    screen->OnRegionWheel(chart, 10, 10, 20);
    EXPECT_EQ(screen->visibleCount, 40);
    EXPECT_EQ(bar->Max, 60);
    EXPECT_EQ(bar->Position, 60);
    // The six price labels run from the top to the bottom of the range.
    ASSERT_EQ(screen->priceLabels.size(), 6u);
    EXPECT_EQ(screen->priceLabels.front().offset, 0);
    EXPECT_GT(screen->priceLabels.back().offset, chart->Height - 2);
}

TEST_F(WavebandTest, TheDescriptionShowsPricesChangeAndEmaOfTheNewestOrSelectedBar)
{
    std::vector<WavebandRow> rows = {
        { "202405060930", 100, 101, 99, 100, 10 }, { "202405061000", 100, 103, 99, 102, 20 },
        { "202405061030", 102, 102, 101, 102, 30 } };
    History(rows);
    screen->BuildBars();
    auto* line = Get<VCHTMLViewer>("SubDescriptionViewer0");
    ASSERT_EQ(line->Document.size(), 1u);
    // Open = close: text 110 for all four prices; no change after 102.
    const std::string flat = GetText(110, 102.0f);
    EXPECT_NE(line->Document[0].find(GetText(121, "10:30", flat, flat, GetText(110, 101.0f), flat)), std::string::npos)
        << line->Document[0];
    EXPECT_NE(line->Document[0].find("0.00(0.00%)"), std::string::npos) << line->Document[0];
    // The crosshair on the middle bar: its rise, coloured and signed.
    screen->pointer[0] = int32_t(screen->barWidth * 1.5f);
    screen->SelectBarAtPointer();
    EXPECT_TRUE(screen->cursorOn);
    EXPECT_EQ(screen->cursorIndex, 1);
    screen->Update(0.01f);
    EXPECT_NE(line->Document[0].find("+2.00(+2.00%)"), std::string::npos) << line->Document[0];
    EXPECT_NE(line->Document[0].find("#e13b3b"), std::string::npos);
    // A pointer right of the last bar changes nothing.
    screen->pointer[0] = int32_t(screen->barWidth * 10);
    screen->SelectBarAtPointer();
    EXPECT_EQ(screen->cursorIndex, 1);
    // A previous close of 0 leaves the change out.
    WavebandBar zero = screen->bars[0];
    zero.close = 0;
    screen->BuildInfoTexts(screen->bars[1], &zero);
    EXPECT_EQ(line->Document[0].find("%)"), std::string::npos) << line->Document[0];
}

// The request chain 210 -> 283 -> 290 and the other messages.
TEST_F(WavebandTest, RepliesRunTheChainAndTheTriggersRestartIt)
{
    History(Day("20240506", { "0930", "1000" }, 10));
    Frames();
    EXPECT_EQ(connection.Count(kWavebandHistory), 1u);
    // A history reply of another period is not this screen's.
    Send(GameCenter::kMinuteKHistoryMessage, 0, 5);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandEma), 0u);
    EXPECT_TRUE(screen->bars.empty());
    Send(GameCenter::kMinuteKHistoryMessage, 0, 30);
    EXPECT_EQ(screen->bars.size(), 2u);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandEma), 1u);
    Send(283, 0);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandState), 1u);

    // Message 24 at a 30-minute boundary with bars asks for the history.
    for (const auto& [p1, p2, asked] : { std::tuple { 5400, 12, 1u }, std::tuple { 5401, 12, 0u },
                                         std::tuple { 5400, 0, 0u } }) {
        const size_t before = connection.Count(kWavebandHistory);
        Send(ViewPageframeUI::MsgMinuteBarsBuilt, p1, p2);
        Frames();
        EXPECT_EQ(connection.Count(kWavebandHistory) - before, asked) << p1 << " " << p2;
    }
    // The daily reset asks for the long/short state only, 0.3 s later.
    const size_t histories = connection.Count(kWavebandHistory), states = connection.Count(kWavebandState);
    Send(UIMessageId::DailyReset);
    screen->Update(0.2f);
    EXPECT_EQ(connection.Count(kWavebandState), states);
    screen->Update(0.2f);
    EXPECT_EQ(connection.Count(kWavebandState), states + 1);
    EXPECT_EQ(connection.Count(kWavebandHistory), histories);

    // A 401 on the history asks for the data token; its reply asks again.
    Send(GameCenter::kMinuteKHistoryMessage, 401, 30);
    Send(GameCenter::kDataTokenMessage, 0);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandHistory), histories + 1);
    // A 401 from the strategy service: a new token, whose reply restarts
    // the chain at the EMA step.
    const size_t emas = connection.Count(kWavebandEma);
    Send(283, 401);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandEma), emas);
    Send(GameCenter::kVoxaTokenMessage, 0);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandEma), emas + 1);
}

TEST_F(WavebandTest, TrailingStopOkAsksForTheStateAgainAndKeepsTheEdition)
{
    const int32_t edition = center->edition;
    TrailingStopUI* dialog = screen->GetTrailingStopChild();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(screen->GetTrailingStopChild(), dialog);
    Frames();
    const size_t states = connection.Count(kWavebandState);
    screen->OnChildClosed(dialog, UI::ResultCancel);
    Frames();
    EXPECT_EQ(connection.Count(kWavebandState), states);
    profile->TrailingStop = 2;
    screen->OnChildClosed(dialog, UI::ResultOk);
    EXPECT_EQ(center->longShortDays, 10);
    Frames();
    ASSERT_EQ(connection.Count(kWavebandState), states + 1);
    EXPECT_NE(connection.urls.back().find("strategyLongShort/2330/10"), std::string::npos) << connection.urls.back();
    EXPECT_EQ(center->edition, edition);
    // Each choice shows the rate the data center then sends.
    for (uint8_t choice = 0; choice < 3; ++choice) {
        profile->TrailingStop = choice;
        screen->OnChildClosed(dialog, UI::ResultOk);
        auto* box = dynamic_cast<VCCheckBox*>(FindControl(*dialog, "RateCheckBox" + std::to_string(choice)));
        ASSERT_NE(box, nullptr) << int(choice);
        EXPECT_NE(box->Caption.find(" " + std::to_string(center->longShortDays) + "% "), std::string::npos)
            << box->Caption;
    }
}

// Candles, stars and volume bars on the GL test context.
TEST_F(WavebandTest, CandlesStarsAndVolumeBarsLandWhereTheBarsSay)
{
    std::vector<WavebandRow> rows = {
        { "202405060930", 100, 100, 100, 100, 10 }, // flat: a white body one pixel high
        { "202405061000", 100, 105, 99, 104, 40 },  // rising
        { "202405061030", 0, 104, 95, 102, 20 },    // no open: close down to the low
    };
    History(rows);
    screen->BuildBars();
    VisualComponent* chart = Get("ChartPanel");
    VisualComponent* volume = Get("VolumePanel");
    for (VisualComponent* p : { chart, volume }) {
        p->Left = 16;
        p->Width = 192;
    }
    chart->Top = 16;
    chart->Height = 120;
    volume->Top = 150;
    volume->Height = 90;
    screen->barWidth = 64;
    screen->priceTop = 110;
    screen->priceBottom = 90;
    screen->highestIndex = screen->lowestIndex = -1;
    screen->priceLabels.clear();
    auto y = [&](float price) { return 16 + int((110 - price) * 120 / 20); };
    auto x = [&](int slot) { return 16 + 32 + 64 * slot; };
    auto draw = [&] {
        display->Clear(0xFF000000);
        display->BeginFrame();
        screen->PaintChart(chart);
        screen->PaintVolumeBars(volume, 0, 90);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    };
    draw();
    const uint32_t red = gltest::Rgb(0xE1, 0x3B, 0x3B), green = gltest::Rgb(0x31, 0xA9, 0x31);
    const uint32_t white = gltest::Rgb(255, 255, 255), black = gltest::Rgb(0, 0, 0);
    // The flat body: white at the price, nothing one pixel above or below
    // beside the wick.
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(0) + 10, y(100)), white));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(0) + 10, y(100) - 3), black));
    // The rising body from the open up to the close, three quarters wide.
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(1) + 20, y(102)), red));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(1) + 28, y(102)), black));
    // No open: the body runs from the close to the low.
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(2) + 20, y(97)), red));
    // Volume: white first, then against the previous close.
    auto vy = [&](int32_t v) { return 150 + int(float(screen->volumeScale - v) * 90 / float(screen->volumeScale)); };
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(0) + 10, vy(5)), white));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(1) + 10, vy(30)), red));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(x(2) + 10, vy(15)), green));

    // Stars: filter 1 with long 1 and log 2 draws both (F at the low, the
    // green H under it); long 2 with log 1 under filter 1 only the H star,
    // red, at the low.
    auto starColour = [&](int slot, int top) { return ctx->ReadPixel(x(slot), top + 64 / 5); };
    screen->bars[1].longMark = 1;
    screen->bars[1].logMark = 2;
    screen->bars[2].longMark = 2;
    screen->bars[2].logMark = 1;
    screen->markerFilter = 1;
    draw();
    EXPECT_TRUE(gltest::Near(starColour(1, y(99)), red, 24));
    EXPECT_TRUE(gltest::Near(starColour(1, y(99) + 64), green, 24));
    EXPECT_TRUE(gltest::Near(starColour(2, y(95)), red, 24));
}

// In edition 2 the page frame's third analysis tab opens this screen (in
// place of its placeholder), as a member's click on it does.
TEST_F(WavebandTest, TheThirdAnalysisTabOfEditionTwoOpensTheScreen)
{
    auto* frame = new ViewPageframeUI();
    ASSERT_TRUE(frame->Create(false));
    frame->SetVisible(true);
    frame->ApplyEdition(2);
    std::vector<VCButton*> tabs;
    for (int32_t i = 0; i < 64; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "PageButton%d", int(i));
        if (auto* tab = dynamic_cast<VCButton*>(FindControl(*frame, name)); tab && tab->Visible)
            tabs.push_back(tab);
    }
    std::sort(tabs.begin(), tabs.end(), [](const VCButton* a, const VCButton* b) { return a->Left < b->Left; });
    ASSERT_GE(tabs.size(), 3u);
    EXPECT_EQ(tabs[2]->Hint, "AnalyseVoxaWavebandUI");
    frame->ShowAnalysisTab(tabs[2]);
    CustomUI* shown = frame->ShownAnalysisScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(dynamic_cast<AnalyseVoxaWavebandUI*>(shown), nullptr) << shown->ClassName();
    frame->Release();
}

// Day separators keep a label's width apart; a bar that is both the
// highest and the lowest of the window gets only the high label.
TEST_F(WavebandTest, SeparatorsKeepALabelApartAndOneBarGetsOnlyItsHighLabel)
{
    std::vector<WavebandRow> rows;
    for (const char* day : { "20240502", "20240503", "20240506" })
        rows.push_back({ std::string(day) + "1330", 100, 101, 99, 100, 10 });
    History(rows);
    screen->BuildBars();
    VisualComponent* chart = Get("ChartPanel");
    chart->Left = chart->Top = 16;
    chart->Width = 192;
    chart->Height = 120;
    auto* dateLabel = Get<VCLabel>("DateLabel");
    ASSERT_GT(dateLabel->Width, 3 * 20);
    screen->barWidth = 20;
    screen->visibleCount = 3;
    screen->priceTop = 110;
    screen->priceBottom = 90;
    screen->highestIndex = screen->lowestIndex = -1;
    screen->priceLabels.clear();
    auto draw = [&] {
        display->Clear(0xFF000000);
        display->BeginFrame();
        screen->PaintChart(chart);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    };
    draw();
    // A one-pixel line at x lands on the pixel column x - 1 or x.
    auto lineAt = [&](int x, int y, uint32_t colour, int tolerance) {
        return gltest::Near(ctx->ReadPixel(x - 1, y), colour, tolerance) ||
               gltest::Near(ctx->ReadPixel(x, y), colour, tolerance);
    };
    // Three day changes within one label's width: one separator, the first.
    const uint32_t grey = gltest::Rgb(76, 76, 76);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(lineAt(16 + 10 + 20 * slot, 20, grey, 8), slot == 0) << slot;


    // One bar in the window, both highest and lowest: the red frame above
    // its high, no green frame below its low.
    auto* mark = Get<VCLabel>("MarkLabel");
    screen->visibleCount = 1;
    screen->barWidth = 192;
    screen->highestIndex = screen->lowestIndex = 0;
    draw();
    const int left = int(16 + 96 - float(mark->Width) / 2);

    const int highTop = int(16 + (110 - 101) * 120 / 20.0f) - mark->Height;
    const int lowTop = int(16 + (110 - 99) * 120 / 20.0f);
    EXPECT_TRUE(lineAt(left, highTop + mark->Height / 2, gltest::Rgb(255, 0, 0), 8));
    EXPECT_FALSE(lineAt(left, lowTop + mark->Height / 2, gltest::Rgb(0, 255, 0), 60));
}
