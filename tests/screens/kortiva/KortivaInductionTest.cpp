// The Kortiva induction screen and its compact form on their shipped
// layouts, owned by a page frame on a real GL display, with the shipped
// texts: the controls and the registry, the loading chain's requests
// (recorded, never answered), the bar series, today's bar, the window, the
// strips, zoom, the kind lists and the stored line switches.
#include "StockPageFixture.h"

#include "chart/LegendTexts.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStock.h"
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/kortiva/KortivaScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/FixedClock.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The day key `back` weekdays before Friday 2024-05-03.
std::string KortivaDay(int32_t back) { return WeekdayKeyBefore(2024, 5, 3, back); }

} // namespace

struct KortivaInductionTest : RecordedStockPageTest {
    AnalyseKVInductionUI* screen { nullptr };

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStringTable());
        screen = Make(false);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        StringPreset::Table().Clear();
        RecordedStockPageTest::TearDown();
    }
    AnalyseKVInductionUI* Make(bool compact)
    {
        AnalyseKVInductionUI* made = compact ? new AnalyseKVInductionMiniUI(page) : new AnalyseKVInductionUI(page);
        if (!made->Create(false)) {
            made->Release();
            return nullptr;
        }
        made->Resize(1440, 734);
        return made;
    }
    void Stock(const std::string& code, double price = 0)
    {
        page->m_currentCode = code;
        page->m_currentStock = std::make_unique<MyStockInfo>();
        page->m_currentStock->price = price;
    }
    // `n` candles ending on Friday 2024-05-03, closes 100.5, 101.5 ...
    void Candles(int32_t n, const std::string& key = "2330")
    {
        center->dailyKLine.Clear();
        for (int32_t i = 0; i < n; ++i) {
            auto* c = new GameCenter::CandleChartData();
            c->date = KortivaDay(n - 1 - i);
            c->open = 100.0f + float(i);
            c->close = 100.5f + float(i);
            c->high = 102.0f + float(i);
            c->low = 99.0f + float(i);
            c->volume = 1000 + i;
            center->dailyKLine.Add(c);
        }
        center->dailyKLine.SetKey(key);
    }
    void HighLow(const std::string& text, float high, float low, const std::string& key = "2330")
    {
        auto* h = new GameCenter::HighLow();
        h->text = text;
        h->high = high;
        h->low = low;
        center->disciplineHighLowMatches.Add(h);
        center->disciplineHighLowMatches.SetKey(key);
    }
    // Every list the chain reads, held for `key`.
    void FillAll(const std::string& key, int32_t candles)
    {
        Candles(candles, key);
        center->disciplineHighLowMatches.Clear();
        HighLow("H" + KortivaDay(0), 110, 90, key);
        center->corporateData.Clear();
        auto* corp = new GameCenter::CorporateData();
        corp->date = KortivaDay(0);
        center->corporateData.Add(corp);
        center->corporateData.SetKey(key);
        center->shareHoldingDistributions.Clear();
        auto* holding = new GameCenter::ShareHoldingDistribution();
        holding->cell0 = KortivaDay(0);
        center->shareHoldingDistributions.Add(holding);
        center->shareHoldingDistributions.SetKey(key);
    }
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    void Show()
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    template<typename T>
    T* Control(const char* name)
    {
        return dynamic_cast<T*>(FindControl(*screen, name));
    }
};

TEST_F(KortivaInductionTest, BothLayoutsHoldEveryControlAndThePageFramesMakeBothForms)
{
    AnalyseKVInductionUI* compact = Make(true);
    ASSERT_NE(compact, nullptr);
    for (AnalyseKVInductionUI* s : { screen, compact }) {
        for (const std::string& name : AnalyseKVInductionUI::RequiredControls())
            EXPECT_NE(FindControl(*s, name), nullptr) << s->ClassName() << " lacks " << name;
        auto* kinds = dynamic_cast<VCListBox*>(FindControl(*s, "FuncListBox"));
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->Items.size(), size_t(AnalyseKVInductionUI::kKinds));
    }
    EXPECT_EQ(screen->DefaultVisibleBarCount(), 60);
    EXPECT_EQ(compact->DefaultVisibleBarCount(), 30);
    EXPECT_EQ(compact->ClassName(), "AnalyseKVInductionMiniUI");
    UI* copy = compact->New();
    EXPECT_NE(dynamic_cast<AnalyseKVInductionMiniUI*>(copy), nullptr);
    delete copy;
    compact->Release();
    EXPECT_EQ(screen->lowerKind, 1);
    EXPECT_EQ(screen->upperKind, 0);

    RegisterKortivaScreens();
    for (const char* name : { "AnalyseKVInductionUI", "AnalyseKVInductionMiniUI" }) {
        CustomUI* made = MakeAnalysisScreen(name, page);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
        delete made;
    }
}

TEST_F(KortivaInductionTest, DateTextsReadBackThroughTheWeekTestAndTheDayKey)
{
    const std::string dayText = GetText(107, 2024, 5, 6);
    EXPECT_EQ(dayText, "2024/05/06");
    EXPECT_EQ(GetText(108, 2024, 5, 6), "20240506");
    EXPECT_TRUE(IsSameWeek(dayText, GetText(107, 2024, 5, 10)));
    EXPECT_FALSE(IsSameWeek(dayText, GetText(107, 2024, 5, 4)));
}

TEST_F(KortivaInductionTest, TheChainAsksOnlyForListsNotHeldForThisStock)
{
    Stock("2330");
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            screen->Update(0.05f);
    };
    // Everything held with 30 candles: only the signal history goes out and
    // the bars are built in the same update.
    FillAll("2330", 30);
    Show();
    run(1);
    EXPECT_EQ(screen->bars.size(), 30u);
    EXPECT_EQ(connection.urls.size(), 1u);
    EXPECT_EQ(connection.Count("dataTransNoAes.do"), 1u);

    // 29 candles are asked for again.
    FillAll("2330", 29);
    Show();
    run(1);
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    EXPECT_TRUE(screen->bars.empty());

    // Every list of another stock: each step asks for its own.
    FillAll("2317", 31);
    Show();
    run(1);
    EXPECT_EQ(connection.Count("BU1-10001a"), 2u);
    for (auto [message, next, path] : { std::tuple { GameCenter::kKLineMessage, 1, "BU1-10002a" },
                                        std::tuple { GameCenter::kCorporateMessage, 2, "BU1-10013a" },
                                        std::tuple { GameCenter::kShareHoldingDistributionMessage, 4, "highLow" } }) {
        EXPECT_TRUE(Send(message, 0));
        EXPECT_GT(screen->StepCountdown(AnalyseKVInductionUI::Step(next)), 0);
        run(1);
        EXPECT_EQ(connection.Count(path), 1u) << path;
    }
    // The high/low reply builds nothing from another stock's candles.
    EXPECT_TRUE(Send(GameCenter::kHighLowMatchMessage, 0));
    EXPECT_TRUE(screen->bars.empty());

    // Hidden, the screen ignores every reply.
    screen->SetVisible(false);
    EXPECT_FALSE(Send(GameCenter::kKLineMessage, 0));
    EXPECT_LE(screen->StepCountdown(AnalyseKVInductionUI::StepCorporate), 0);
}

TEST_F(KortivaInductionTest, ARefusedTokenIsRenewedOrDroppedOnceThenTheChainStartsAgain)
{
    Stock("2330");
    Show();
    // 401 on the candles asks for a token; the token reply restarts the chain.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401));
    EXPECT_EQ(connection.Count("auth"), 1u);
    EXPECT_FALSE(Send(GameCenter::kDataTokenMessage, 0));
    EXPECT_GT(screen->StepCountdown(AnalyseKVInductionUI::StepCandles), 0);
    screen->Update(0.05f);
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    // A second refusal in the same chain shows its code instead of looping.
    EXPECT_TRUE(Send(GameCenter::kCorporateMessage, 401));
    EXPECT_EQ(center->dataToken, "token");

    // After another stock is shown a later step's 401 drops the token.
    Stock("2317");
    center->dataTokenInFlight = false; // the earlier token request was never answered
    EXPECT_FALSE(Send(ViewPageframeUI::MsgStockShown));
    EXPECT_TRUE(Send(GameCenter::kShareHoldingDistributionMessage, 401));
    EXPECT_TRUE(center->dataToken.empty());
    // The daily reset starts again from the candles.
    Send(UIMessageId::DailyReset);
    EXPECT_GT(screen->StepCountdown(AnalyseKVInductionUI::StepCandles), 0);
    EXPECT_LE(screen->StepCountdown(AnalyseKVInductionUI::StepSignals), 0);
}

TEST_F(KortivaInductionTest, TheSeriesJoinsRowsWeeksAndHighLowRecordsByDay)
{
    Stock("2330", 104);
    Candles(8);
    auto* corp = new GameCenter::CorporateData();
    corp->date = KortivaDay(1);
    corp->foreign = 12;
    corp->cell3 = 30;
    corp->cell10 = 7;
    corp->cell36 = 1.5f;
    center->corporateData.Add(corp);
    center->corporateData.SetKey("2330");
    // One shareholding week: the one of Friday 2024-05-03 (newest first).
    auto* week = new GameCenter::ShareHoldingDistribution();
    week->cell0 = "20240503";
    for (int l = 0; l < GameCenter::ShareHoldingDistribution::kLevels; ++l)
        week->levels[l][2] = float(l + 1);
    center->shareHoldingDistributions.Add(week);
    center->shareHoldingDistributions.SetKey("2330");
    // Newest first: an "H" and an "L" on the last day, an "H" below the price.
    HighLow("L" + KortivaDay(0), 0, 101);
    HighLow("H" + KortivaDay(0), 109, 0);
    HighLow("H" + KortivaDay(3), 103, 0);
    screen->BuildBarArray();
    ASSERT_EQ(screen->bars.size(), 8u);
    const kortiva::InductionBar& last = screen->bars.back();
    EXPECT_EQ(last.markerLetters, "HL");
    EXPECT_EQ(screen->markers.size(), 3u);
    EXPECT_FLOAT_EQ(screen->resistance, 109);
    EXPECT_FLOAT_EQ(screen->support, 101);
    // Levels 12 to 15: 12 + 13 + 14 + 15; the week before has no record.
    EXPECT_FLOAT_EQ(last.bigHolderShare, 54);
    EXPECT_FLOAT_EQ(screen->bars[0].bigHolderShare, 0); // 2024-04-24: an older week
    const kortiva::InductionBar& rowDay = screen->bars[6];
    EXPECT_EQ(rowDay.foreign, 12);
    EXPECT_EQ(rowDay.costWeight1, 30);
    EXPECT_EQ(rowDay.costWeight2, 7);
    EXPECT_EQ(screen->bars[5].foreign, 0);
    // Month labels: the first bar's month, then where April turns into May.
    EXPECT_EQ(screen->bars[0].axisLabel, "04");
    EXPECT_EQ(last.dateText2, "2024/05/03");
    // BIAS of the first four bars is 0, never a division by zero.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(screen->bars[i].bias, 0) << i;
    // Eight bars fit: all of them in view, nothing to scroll.
    EXPECT_EQ(screen->visibleBarCount, 8);
    EXPECT_EQ(FindControl(*screen, "ScrollBar0") ? Control<VCScrollBar>("ScrollBar0")->Max : -1, 0);

    Candles(100);
    screen->BuildBarArray();
    EXPECT_EQ(screen->visibleBarCount, 60);
    EXPECT_EQ(Control<VCScrollBar>("ScrollBar0")->Max, 40);
    EXPECT_EQ(Control<VCScrollBar>("ScrollBar0")->Position, 40);
}

TEST_F(KortivaInductionTest, TodaysBarIsAppendedThenRewrittenFromTheQuote)
{
    const time_t may6Midnight = time_t(TaiwanEpochSeconds(2024, 5, 6, 0, 0, 0));
    FixedClock clock(may6Midnight);
    Stock("2330");
    Candles(3);
    LumenfallStock* quote = GetRealtimeStockStore().GetOrCreate("2330");
    ASSERT_NE(quote, nullptr);
    for (int minute : { 8 * 60 + 59, 9 * 60 }) {
        clock.Set(may6Midnight + minute * 60);
        ASSERT_TRUE(quote->ParseContent(
            "{\"dayHighLow\":\"110,101\",\"match\":\"106.5,3,4321,104,20240506090000,106,107\"}"));
        screen->BuildBarArray();
        EXPECT_EQ(screen->bars.size(), minute < 9 * 60 ? 3u : 4u);
    }
    ASSERT_EQ(screen->bars.size(), 4u);
    const kortiva::InductionBar& today = screen->bars.back();
    EXPECT_EQ(today.dateKey, "20240506");
    EXPECT_EQ(today.dateText2, "2024/05/06");
    EXPECT_FLOAT_EQ(today.open, 104);
    EXPECT_FLOAT_EQ(today.close, 106.5f);
    EXPECT_FLOAT_EQ(today.high, 110);
    EXPECT_FLOAT_EQ(today.low, 101);
    EXPECT_EQ(today.volume, 4321);
    EXPECT_FLOAT_EQ(today.ema23, screen->bars[2].ema23 + (106.5f - screen->bars[2].ema23) * (2.0f / 24.0f));

    ASSERT_TRUE(quote->ParseContent("{\"dayHighLow\":\"111,100\",\"match\":\"108,3,5000,99,20240506090100,106,107\"}"));
    ASSERT_TRUE(screen->MergeTodayBar());
    ASSERT_EQ(screen->bars.size(), 4u);
    EXPECT_FLOAT_EQ(screen->bars.back().close, 108);
    EXPECT_FLOAT_EQ(screen->bars.back().open, 104);
    EXPECT_FLOAT_EQ(screen->bars.back().high, 111);
    EXPECT_EQ(screen->bars.back().volume, 5000);
}

TEST_F(KortivaInductionTest, AnEmergingStocksTodayBarFromTheListTakesTheQuotesSharesAsShares)
{
    // The daily list already holds today's bar; the quote's volume of an
    // emerging stock counts shares, read as lots with decimals.
    const time_t may6Midnight = time_t(TaiwanEpochSeconds(2024, 5, 6, 0, 0, 0));
    FixedClock clock(may6Midnight + (10 * 60 + 30) * 60);
    Stock("2330");
    page->m_currentStock->emerging = true;
    Candles(3);
    auto* today = new GameCenter::CandleChartData();
    today->date = "20240506";
    today->open = today->close = today->high = today->low = 104;
    today->volume = 4000;
    center->dailyKLine.Add(today);
    LumenfallStock* quote = GetRealtimeStockStore().GetOrCreate("2330");
    ASSERT_NE(quote, nullptr);
    ASSERT_TRUE(quote->ParseContent(
        "{\"dayHighLow\":\"110,101\",\"match\":\"106.5,3,11789400,104,20240506103000,106,107\"}"));
    screen->BuildBarArray();
    ASSERT_EQ(screen->bars.size(), 4u);
    EXPECT_EQ(screen->bars.back().volume, 11789400);
    EXPECT_TRUE(screen->bars.back().volumeInShares);
    EXPECT_EQ(legend::VolumeFigure(screen->bars.back()), "11789.4");
}

TEST_F(KortivaInductionTest, WheelZoomKeepsAtLeastTenBarsAndTheRightEdge)
{
    Stock("2330");
    struct Case {
        int32_t bars, visible, position;
        float delta;
        int32_t wantVisible, wantPosition;
    };
    const Case cases[] = {
        { 100, 12, 50, 5, 10, 52 },   // 12 - 5 = 7: ten bars, the right edge kept
        { 100, 60, 40, -20, 80, 20 }, // out: bars right of the window stay right of it
        { 50, 40, 10, -30, 50, 0 },   // more than exist: all of them
    };
    for (const Case& c : cases) {
        Candles(c.bars);
        screen->BuildBarArray();
        screen->visibleBarCount = c.visible;
        Control<VCScrollBar>("ScrollBar0")->Position = c.position;
        screen->OnRegionWheel(FindControl(*screen, "ChartPanel"), 0, 0, c.delta);
        EXPECT_EQ(screen->visibleBarCount, c.wantVisible) << c.bars << " " << c.delta;
        EXPECT_EQ(Control<VCScrollBar>("ScrollBar0")->Position, c.wantPosition) << c.bars << " " << c.delta;
        EXPECT_TRUE(screen->userScrolled);
    }
    // A rebuild without usable candles keeps the bars shown.
    center->dailyKLine.Clear();
    screen->BuildBarArray();
    EXPECT_EQ(screen->bars.size(), 50u);
    // No bars: the wheel does nothing.
    screen->bars.clear();
    screen->visibleBarCount = 7;
    screen->OnRegionWheel(FindControl(*screen, "ChartPanel"), 0, 0, 3);
    EXPECT_EQ(screen->visibleBarCount, 7);
}

TEST_F(KortivaInductionTest, ACheckStripReleaseTogglesAfterTenPixelsNotAfterEleven)
{
    Stock("2330");
    profile->ZorvaSwitchs = "01000000";
    Show();
    ASSERT_FALSE(screen->checkStrip.empty());
    // A strip wider than its panel follows the drag.
    auto* bar = Control<VCScrollBar>("ScrollBar2");
    bar->Max = 200;
    screen->GetScrollCtrl()->SetTarget(bar, false);
    const StripItem& slot = screen->checkStrip[2]; // the support line
    const int32_t x = slot.x + slot.width / 2;
    for (int32_t travel : { 11, 10 }) {
        bar->Position = 0;
        screen->OnCheckStripPress(x - travel, 5);
        screen->OnCheckStripDrag(x, 5);
        screen->OnCheckStripRelease(x, 5);
        EXPECT_EQ(screen->LineSwitch(2)->Checked, travel == 10) << travel;
    }
    EXPECT_EQ(profile->ZorvaSwitchs, "01001000");

    // The kind strip: a tap on its first slot chooses kind 1.
    screen->lowerKind = 5;
    const StripItem& kind = screen->kindStripSlots.front();
    screen->OnKindStripPress(kind.x + 4, 5);
    screen->OnKindStripRelease(kind.x + 4, 5);
    EXPECT_EQ(screen->lowerKind, 1);
    EXPECT_TRUE(screen->KindButton(1)->Down);
    EXPECT_FALSE(screen->KindButton(5)->Down);
}

TEST_F(KortivaInductionTest, APressBelowTheLastLineOfEitherListOnlyClosesIt)
{
    Stock("2330");
    Show();
    auto* kinds = Control<VCListBox>("FuncListBox");
    screen->OnKindSelectClick();
    EXPECT_TRUE(kinds->Visible);
    kinds->RowIndex = -1;
    screen->OnKindListChoose();
    EXPECT_EQ(screen->upperKind, 0);
    EXPECT_FALSE(kinds->Visible);
    kinds->RowIndex = 4;
    screen->OnKindListChoose();
    EXPECT_EQ(screen->upperKind, 4);
    EXPECT_EQ(Control<VCButton>("FuncSelectButton")->Caption, kinds->Items[4]);

    auto* groups = Control<VCListBox>("GroupListBox");
    screen->kindEntries.push_back({ "", "line", "name", 1 });
    groups->SetItems({ "line" });
    screen->OnKindFilterClick();
    EXPECT_TRUE(groups->Visible);
    groups->RowIndex = -1;
    screen->OnKindFilterChoose();
    EXPECT_FALSE(groups->Visible);
    EXPECT_FALSE(Control<VCButton>("OpenButton")->Down);
}

TEST(KortivaSwitchesTest, StoredTextsAreCompletedFromTheDefault)
{
    struct Case {
        const char* stored;
        const char* completed;
    };
    const Case cases[] = {
        { "", "11000000" },         { "1", "11000000" },         { "0", "01000000" },
        { "11x00000", "11000000" }, { "00101", "00101000" },     { "0011111111", "00111111" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kortiva::CompleteSwitches(c.stored), c.completed) << c.stored;
    // Only the support line on: the first two characters kept.
    EXPECT_EQ(kortiva::SwitchesText("10", { false, false, true, false, false, false }), "10001000");
    EXPECT_EQ(kortiva::SwitchesText("", { true, true, true, true, true, true }), "11111111");
}

TEST_F(KortivaInductionTest, SignalRowsRunNewestFirstUnderTheirDatesAndFollowTheFamilies)
{
    Stock("2330");
    Show();
    auto add = [&](const std::string& day, const std::string& symbol, int32_t kind, float change) {
        auto* r = new GameCenter::StrategyHistory();
        r->key = day + symbol;
        r->symbol = symbol;
        r->id = GetText(2802 + 3 * kind);
        r->name = GetText(2801 + 3 * kind);
        r->price = 100;
        r->change = change;
        r->change_range = change;
        center->stockHistory.Add(r);
    };
    // An empty reply: no rows, "NoneLabel" shown, nothing to scroll.
    EXPECT_TRUE(Send(321, 0));
    EXPECT_TRUE(screen->signalRows.empty());
    EXPECT_TRUE(FindControl(*screen, "NoneLabel")->Visible);
    EXPECT_EQ(Control<VCScrollBar>("ScrollBar1")->Max, 0);

    add("20240502", "2330", 0, 1.5f);
    add("20240503", "2330", 0, -2);
    add("20240503", "2330", 7, 0);
    add("20240503", "2317", 0, 1); // another stock's record in the shared list
    add("20240503", "2330", 7, 0); // the same record appended again
    EXPECT_TRUE(Send(321, 0));
    ASSERT_EQ(screen->signalRows.size(), 3u);
    const auto& rows = screen->signalRows;
    EXPECT_EQ(rows[0].dateText, "2024/05/03");
    EXPECT_TRUE(rows[0].newDate);
    EXPECT_EQ(rows[1].dateText, "2024/05/03");
    EXPECT_FALSE(rows[1].newDate);
    EXPECT_EQ(rows[2].dateText, "2024/05/02");
    EXPECT_TRUE(rows[2].newDate);
    // Kind 7 (KV_O_18) sorts before kind 0 on the same day: the greater type first.
    EXPECT_EQ(rows[0].title, GetText(2822));
    EXPECT_EQ(rows[0].changeColour, 0xFFFFFFu); // a change of 0: white, no direction text
    EXPECT_EQ(rows[0].changeText, "0.00(0.00%)");
    EXPECT_EQ(rows[1].changeText, "-2.00(-2.00%)" + GetText(2));
    EXPECT_EQ(rows[1].titleColour, 0x3B3BE1u);
    EXPECT_EQ(rows[0].titleColour, 0x31A931u);
    EXPECT_FALSE(FindControl(*screen, "NoneLabel")->Visible);

    // Filter 1: only the rows of the first kind of the first family.
    screen->SelectHistoryFilter(FindControl(*screen, "FilterButton1"));
    EXPECT_EQ(screen->filterIndex, 1);
    EXPECT_EQ(screen->kindEntries.size(), 6u);
    EXPECT_EQ(Control<VCButton>("StrategyButton")->Caption, GetText(19) + GetText(2801));
    EXPECT_TRUE(FindControl(*screen, "StrategyButton")->Visible);
    EXPECT_FALSE(rows[0].visible);
    EXPECT_TRUE(rows[1].visible);
    EXPECT_TRUE(rows[2].visible);
    EXPECT_EQ(rows[1].y, 0);
    // Back to every signal.
    screen->SelectHistoryFilter(FindControl(*screen, "FilterButton0"));
    EXPECT_TRUE(rows[0].visible);
    EXPECT_FALSE(FindControl(*screen, "StrategyButton")->Visible);
}
