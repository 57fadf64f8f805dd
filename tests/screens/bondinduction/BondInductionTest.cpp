// The bond K-line induction screen and its compact form on their shipped
// layouts, owned by a page frame on a real GL display, with the shipped
// texts: the controls and the registry, the bond strip, zoom past the bars,
// the loading chain's requests (recorded, never answered) and token routes,
// the strategy flags and the bond card.
#include "StockPageFixture.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "screens/bondinduction/BondInductionScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/FixedClock.h"
#include "support/MediaTables.h"
#include "support/gl/PixelColours.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr time_t kBondJune3Noon = 1717387200; // 2024-06-03 12:00 Taiwan

// Counts 28 days to a month so that each index gives a real date: 30 becomes 20240203. The texts
// sort in date order for indices 0 to 335; beyond that the month would pass 12.
std::string BondDay(int32_t i)
{
    char text[32];
    std::snprintf(text, sizeof text, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
    return text;
}

} // namespace

// Holds the screen under test and the clock it reads. Requests are only recorded, so a test plays
// the service itself: it fills the center's lists, hands messages to the screen with Send and
// moves time on with Run.
struct BondInductionTest : RecordedStockPageTest {
    AnalyseCBInductionUI* screen { nullptr };
    std::unique_ptr<FixedClock> clock;

    void SetUp() override
    {
        // The clock is fixed before the base fixture starts, so whatever reads the time during
        // set-up already sees the same day. The bond strip's expiry test depends on that day.
        clock = std::make_unique<FixedClock>(kBondJune3Noon);
        RecordedStockPageTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on with a half-built page.
        if (HasFatalFailure())
            return;
        // Both tables are filled before the screen is made, so texts and bonds are there from its
        // creation on.
        ASSERT_TRUE(LoadMediaStringTable());
        ASSERT_TRUE(LoadMediaBondTable());
        center->bondStrategyToken = "bond-token";
        screen = Make(false);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        // The screen goes first, while the page it was made with still stands; the clock goes
        // last, after everything that may read it.
        if (screen)
            screen->Release();
        // The tables are shared between tests, so rows left here would show up in the next test's
        // strip and texts.
        ConvertibleBondPreset::Table().Clear();
        StringPreset::Table().Clear();
        RecordedStockPageTest::TearDown();
        clock.reset();
    }
    // Returns null when the layout fails to load, after letting go of the half-made screen.
    // Otherwise the caller owns the screen and ends it with Release, as TearDown and the compact
    // form's test do.
    AnalyseCBInductionUI* Make(bool compact)
    {
        AnalyseCBInductionUI* made = compact ? new AnalyseCBInductionMiniUI(page) : new AnalyseCBInductionUI(page);
        if (!made->Create(false)) {
            made->Release();
            return nullptr;
        }
        made->Resize(1440, 734);
        return made;
    }
    // Changes only the page's row and tells the screen nothing. A test must follow it with Show, a
    // message or ApplyChartLayout before the screen takes up the new stock or bond.
    void Stock(const std::string& code, const std::string& bond)
    {
        page->m_currentCode = code;
        page->m_currentStock = std::make_unique<MyStockInfo>();
        page->m_currentStock->code = code;
        page->m_currentStock->bondCodes = bond;
    }
    // The expiry text is stored as given, so a test can pass an empty one or one with a time
    // behind the date.
    void AddBond(const std::string& id, const std::string& stock, const std::string& expiry)
    {
        auto* bond = new ConvertibleBondPreset();
        bond->cbId = id;
        bond->stockId = stock;
        bond->name = "債" + id;
        bond->expiryDate = expiry;
        ConvertibleBondPreset::Table().Add(bond);
    }
    // Replaces the daily list with n rising days, each one point above the day before, so no two
    // bars share a price or a date. The key names the stock the rows belong to; a key of another
    // stock makes the chain ask again.
    void Candles(int32_t n, const std::string& key)
    {
        center->dailyKLine.Clear();
        for (int32_t i = 0; i < n; ++i) {
            auto* c = new GameCenter::CandleChartData();
            c->date = BondDay(i);
            c->open = 100.0f + float(i);
            c->close = 100.5f + float(i);
            c->high = 102.0f + float(i);
            c->low = 99.0f + float(i);
            c->volume = 1000 + i;
            center->dailyKLine.Add(c);
        }
        center->dailyKLine.SetKey(key);
    }
    // Gives the three lists of the stock the same key, so the chain finds them held and sends no
    // request for them. One row each is enough for the corporate and indicator lists; only the
    // candles need a number, as their count is tested.
    void FillAll(const std::string& key, int32_t candles)
    {
        Candles(candles, key);
        center->corporateData.Clear();
        auto* corp = new GameCenter::CorporateData();
        corp->date = BondDay(0);
        center->corporateData.Add(corp);
        center->corporateData.SetKey(key);
        center->indicators.Clear();
        auto* ind = new GameCenter::IndicatorData();
        ind->cell0 = BondDay(0);
        center->indicators.Add(ind);
        center->indicators.SetKey(key);
    }
    // Calls the screen directly, without the message queue, and returns whether it took the
    // message. For replies p1 is the status: 0 for success, 401 for a refused token.
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    // Hides the screen first, so that showing it is a change of state even if it was visible
    // already.
    void Show()
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    // Each frame is 0.05 s. A countdown armed at 0.1 therefore outlasts the first frame, while one
    // of 0.01 runs out in it.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            screen->Update(0.05f);
    }
};

TEST_F(BondInductionTest, BothLayoutsHoldEveryControlAndThePageFramesMakeBothForms)
{
    AnalyseCBInductionUI* compact = Make(true);
    ASSERT_NE(compact, nullptr);
    for (AnalyseCBInductionUI* s : { screen, compact }) {
        for (const std::string& name : AnalyseCBInductionUI::RequiredControls())
            EXPECT_NE(FindControl(*s, name), nullptr) << s->ClassName() << " lacks " << name;
        // The list must have one row per kind, as a row's index is used as the kind.
        auto* kinds = dynamic_cast<VCListBox*>(FindControl(*s, "FuncListBox"));
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->Items.size(), size_t(AnalyseCBInductionUI::kKinds));
        // Each kind button's Hint starts with its kind.
        for (int32_t k = 0; k < AnalyseCBInductionUI::kKinds; ++k)
            EXPECT_EQ(s->FindKindButton(k), k);
    }
    EXPECT_EQ(screen->BarsPerView(), 60);
    EXPECT_EQ(compact->BarsPerView(), 30);
    EXPECT_EQ(compact->ClassName(), "AnalyseCBInductionMiniUI");
    // New hands back a fresh screen of the same class, which the caller owns. It was never
    // created, so a plain delete ends it, where created screens get Release.
    UI* copy = compact->New();
    EXPECT_NE(dynamic_cast<AnalyseCBInductionMiniUI*>(copy), nullptr);
    delete copy;
    compact->Release();
    EXPECT_EQ(screen->lowerKind, 15);
    EXPECT_EQ(screen->upperKind, 0);

    // The names can be looked up only once the screens are registered.
    RegisterBondInductionScreens();
    for (const char* name : { "AnalyseCBInductionUI", "AnalyseCBInductionMiniUI" }) {
        CustomUI* made = MakeAnalysisScreen(name, page);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
        delete made;
    }
}

TEST_F(BondInductionTest, TheBondStripListsUnexpiredBondsFromTheRightAndAPressChoosesOne)
{
    AddBond("99001", "9999", "2030/01/01");
    AddBond("99002", "9999", "2024/06/02");    // expired yesterday
    AddBond("99003", "9999", "");              // no full date: always listed
    // Neither dashes nor a time behind the date may drop a bond that is still running.
    AddBond("99004", "9999", "2024-12-31 13:30");
    AddBond("99005", "9998", "2030/01/01");    // another stock's
    Stock("9999", "");
    // The widths fix the positions checked below: buttons fill from the right edge, so the first
    // starts at 400 - 80 = 320, the next at 240 and the third at 160.
    screen->groupButton->Width = 80;
    screen->groupPanel->Width = 400;
    screen->BuildBondGroups();
    ASSERT_EQ(screen->bondGroups.size(), 3u);
    const int32_t xs[] = { 320, 240, 160 };
    const char* ids[] = { "99001", "99003", "99004" };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(screen->bondGroups[i].x, xs[i]);
        EXPECT_EQ(screen->bondGroups[i].bondId, ids[i]);
        EXPECT_FALSE(screen->bondGroups[i].selected);
    }
    EXPECT_TRUE(screen->selectedBondId.empty());

    // On a button's left edge nothing is chosen; inside it, it is, and the
    // bond's K-line and strategy record are asked for again.
    screen->OnBondGroupPress(240);
    EXPECT_TRUE(screen->selectedBondId.empty());
    // 250 lies between 240 and 320, in the second button, which holds 99003.
    screen->OnBondGroupPress(250);
    EXPECT_EQ(screen->selectedBondId, "99003");
    EXPECT_TRUE(screen->bondGroups[1].selected);
    EXPECT_FLOAT_EQ(screen->chain.Countdown(BondLoadChain::kBondCandles), 0.1f);
    EXPECT_FLOAT_EQ(screen->chain.Countdown(BondLoadChain::kLast), 0.1f);
    // Both countdowns are stopped so that the next press shows whether it arms them again.
    // Pressing the bond already chosen must leave them at 0, or repeated presses would repeat the
    // requests.
    screen->chain.Stop(BondLoadChain::kBondCandles);
    screen->chain.Stop(BondLoadChain::kLast);
    screen->OnBondGroupPress(251);
    EXPECT_EQ(screen->chain.Countdown(BondLoadChain::kBondCandles), 0.0f);

    // The page row's bond is chosen at the next layout, and gives the card layout.
    Stock("9999", "99004");
    screen->ApplyChartLayout();
    EXPECT_EQ(screen->selectedBondId, "99004");
    EXPECT_TRUE(screen->bondGroups[2].selected);
    EXPECT_TRUE(screen->chartPanel->Visible);
    EXPECT_FALSE(screen->fullChartPanel->Visible);
    Stock("9999", "");
    screen->ApplyChartLayout();
    EXPECT_FALSE(screen->chartPanel->Visible);
    EXPECT_TRUE(screen->fullChartPanel->Visible);
}

TEST_F(BondInductionTest, HeldListsRunTheChainInOneUpdateAndRefusalsRenewTheirTokens)
{
    Stock("2330", "23301");
    // 31 candles are enough for the chain to go on; the same list with 30 is asked for again
    // further down.
    FillAll("2330", 31);
    auto* strategy = new GameCenter::ConvertibleBondStrategy();
    // The record carries the code of the row's bond, so the strategy step finds it held and asks
    // for nothing.
    strategy->text10001 = "23301";
    strategy->flag10023 = true;
    center->bondStrategies.Add(strategy);
    Show();
    Run(1);
    // Every list held: nothing asked, the flags built, the bars next frame.
    EXPECT_EQ(connection.urls.size(), 0u);
    // Twelve items are six pairs of label and value, so the values sit at the odd indices.
    ASSERT_EQ(screen->triggerListBox->Items.size(), 12u);
    EXPECT_EQ(screen->triggerListBox->Items[1], "Y");
    EXPECT_EQ(screen->triggerListBox->Items[3], "N");
    EXPECT_TRUE(screen->chain.rebuildPending);
    Run(1);
    EXPECT_EQ(screen->bars.size(), 31u);
    // The usual 60 slots shrink to the 31 bars there are.
    EXPECT_EQ(screen->visibleCount, 31);
    Run(3);
    // The bond's own candles were not held, so their request goes out in these later frames, and
    // only once.
    EXPECT_EQ(connection.Count("/23301/"), 1u);

    // A list held for another stock is asked for again.
    center->corporateData.SetKey("2317");
    Send(ViewPageframeUI::MsgStockShownAgain);
    Run(1);
    EXPECT_EQ(connection.Count("BU1-10002a/2330"), 1u);

    // Too few candles: the stock's K-line is asked; no bond K-line then.
    Candles(30, "2330");
    connection.urls.clear();
    Send(ViewPageframeUI::MsgStockShownAgain);
    // The bond step is armed by hand to run out in the next frame. Even then it must send nothing
    // while the stock's own candles are too few.
    screen->chain.Arm(BondLoadChain::kBondCandles, 0.01f);
    Run(1);
    EXPECT_EQ(connection.Count("BU1-10001a/2330"), 1u);
    EXPECT_EQ(connection.Count("/23301/"), 0u);

    // 401 on the indicator rows asks for a new token; on the others the
    // token is dropped; 401 on the strategy record asks its service's token.
    connection.urls.clear();
    // The statuses are sent one after another and the recorded requests add up: none after the
    // K-line's refusal, one after the indicators', two after the strategy's.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401));
    EXPECT_TRUE(center->dataToken.empty());
    EXPECT_TRUE(connection.urls.empty());
    EXPECT_TRUE(Send(GameCenter::kIndicatorDataMessage, 401));
    EXPECT_EQ(connection.urls.size(), 1u);
    // 317 is the message of a bond strategy reply; its refusal goes to that service's own token,
    // not to the data token.
    EXPECT_TRUE(Send(317, 401));
    EXPECT_EQ(connection.urls.size(), 2u);
    // A token reply restarts the chain from the stock's K-line.
    Send(GameCenter::kDataTokenMessage, 0);
    EXPECT_GT(screen->chain.Countdown(BondLoadChain::kCandles), 0.0f);
    // Hidden, the screen takes no message.
    screen->SetVisible(false);
    EXPECT_FALSE(Send(GameCenter::kKLineMessage, 0));
}

TEST_F(BondInductionTest, ZoomPastTheBarsDrawsAndSelectsOnlyBarsThatExist)
{
    Stock("2330", "23301");
    FillAll("2330", 5);
    Show();
    // Five candles are below the 31 that let the chain go on, so the rebuild is requested by hand
    // and the next frame makes the bars.
    screen->chain.rebuildPending = true;
    Run(1);
    ASSERT_EQ(screen->bars.size(), 5u);
    for (BondBar& bar : screen->bars) {
        // One price for all four fields gives the bond scale a range of no height, which the
        // drawing below must cope with.
        bar.bondOpen = bar.bondClose = bar.bondHigh = bar.bondLow = 105;
        bar.bondVolume = 20;
    }
    // The bars were changed after they were built, so the scales must be worked out again before
    // drawing.
    screen->UpdateScales();
    EXPECT_EQ(screen->visibleCount, 5);
    // One notch in would leave 5 - 1 = 4 slots. The lower limit of ten applies even with fewer
    // bars, so half the slots stay empty and there is nothing to scroll.
    screen->OnRegionWheel(screen->chartPanel, 10, 10, 1);
    EXPECT_EQ(screen->visibleCount, 10);
    EXPECT_EQ(screen->scrollBar0->Position, 0);
    EXPECT_EQ(screen->SlotsWithBars(), 5);
    // The painters are called outside a frame, so the viewport and clip are first set back to the
    // whole target.
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    screen->DrawMainChart(screen->chartPanel);
    screen->DrawSubCharts(screen->volumePanel);
    // A double click in an empty slot at the right picks the newest bar.
    screen->OnChartDoubleClick(screen->chartPanel->Width - 2, 10);
    EXPECT_TRUE(screen->selectionActive);
    EXPECT_EQ(screen->selectedOffset, 4);
    EXPECT_EQ(screen->pendingLegendBar, 4);
    screen->DrawMainChart(screen->chartPanel);
    // The press only notes which bar the legend should describe; the next update fills the texts
    // and sets the note back to -1.
    Run(1);
    EXPECT_EQ(screen->pendingLegendBar, -1);
    EXPECT_FALSE(screen->subDescriptionViewers[0]->Document.empty());
    // A second double click ends the cross-hair.
    screen->OnChartDoubleClick(0, 0);
    EXPECT_FALSE(screen->selectionActive);
}

TEST_F(BondInductionTest, TheWheelKeepsTheRightEdgeAndAtLeastTenSlots)
{
    Stock("2330", "");
    FillAll("2330", 200);
    Show();
    screen->chain.rebuildPending = true;
    Run(1);
    ASSERT_EQ(screen->bars.size(), 200u);
    struct Case {
        int32_t count, position;
        float delta;
        int32_t wantCount, wantPosition;
    };
    // The right edge is position plus count, 200 in each row. Delta 5 turns 60 slots into 55 and
    // moves the position to 145; -300 would ask for 360 and stops at the 200 bars; 12 less 4 would
    // be 8 and is raised to 10, at position 190.
    const Case cases[] = { { 60, 140, 5, 55, 145 }, { 60, 140, -300, 200, 0 }, { 12, 188, 4, 10, 190 } };
    for (const Case& c : cases) {
        screen->visibleCount = c.count;
        // The scroll limit belongs to the count, so both are set together for each case; the cases
        // do not build on one another.
        screen->scrollBar0->Max = 200 - c.count;
        screen->scrollBar0->Position = c.position;
        // With no bond on the page's row the full layout is the one shown, so the wheel goes to
        // its chart panel.
        screen->OnRegionWheel(screen->fullChartPanel, 0, 0, c.delta);
        EXPECT_EQ(screen->visibleCount, c.wantCount) << c.delta;
        EXPECT_EQ(screen->scrollBar0->Position, c.wantPosition) << c.delta;
        EXPECT_TRUE(screen->keepPosition);
    }
}

TEST_F(BondInductionTest, FlagRowsColourOnlyTheExactYesAndNo)
{
    struct Case {
        const char* text;
        uint32_t colour;
    };
    // The whole text is compared, so a small letter, a trailing space or an empty text gets the
    // plain white.
    const Case cases[] = { { "Y", 0xE13B3B }, { "N", 0x31A931 }, { "y", 0xFFFFFF }, { "Y ", 0xFFFFFF }, { "", 0xFFFFFF } };
    for (const Case& c : cases)
        EXPECT_EQ(bondcard::FlagColour(c.text), c.colour) << '"' << c.text << '"';
    GameCenter::ConvertibleBondStrategy strategy;
    // Two of the six flags are set, and the Y must land in pairs 1 and 5, which are items 3 and
    // 11. A swapped row would show as a Y in the wrong place.
    strategy.flag10025 = strategy.flag10028 = true;
    const std::vector<std::string> items = bondcard::TriggerItems(strategy);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], GetText(10101));
    const char* flags[] = { "N", "Y", "N", "N", "N", "Y" };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(items[2 * i + 1], flags[i]) << i;
    // The list draws every row without reading past its items.
    screen->triggerListBox->SetItems(items);
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    screen->triggerListBox->Draw();
}

TEST_F(BondInductionTest, TheCardEscapesTheBondTablesTexts)
{
    ConvertibleBondPreset bond;
    // The parity is 60 / 50 * 100 = 120.00, taken from the first of the two prices passed in; the
    // second, 58, is only printed as the reference price.
    bond.conversionPrice = 50;
    bond.conversionShares = 2500;
    bond.approvalDate = "2024/01/02";
    bond.receiveDate = "2024/01/03";
    bond.effectiveDate = "2024/01/04";
    bond.inquiryBidDateBegin = "2024/01/05";
    bond.inquiryBidDateEnd = "2024/01/06";
    bond.amount = 3;
    // The ampersand and angle brackets must reach the card as entities, or the viewer would read
    // part of the name as a tag.
    bond.issueBroker = "A&B <Securities>";
    bond.tcri = "<4>";
    bond.issuePeriod = 5;
    bond.sellBack = 101;
    bond.premiumRate = 103.5f;
    bond.listingDate = "2024/01/10";
    // An empty date keeps its line: the label is printed with nothing behind it.
    bond.dismantlingDate = "";
    bond.expiryDate = "2029/01/10";
    bond.avgBidPrice = 108;
    bond.maxBidPrice = 112;
    bond.minBidPrice = 104.5f;
    // The conversion stop comes from the caller, so the card shows 2028/12/11, and the table's
    // expiry of 2029/01/10 appears nowhere in the expected text.
    const std::vector<std::string> lines = bondcard::CardLines(bond, { 60, 58 }, "2028/12/11");
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    const std::string golden =
        "<b>\n<font size=22>\n轉換價值(Parity) <font color=\"#2ea7df\">120.00</font></font><br>\n• \n"
        "標的參考價: 58.00<br>\n• \n轉換價: 50.00<br>\n• \n轉換股數: 2.00<br>\n<img src=\"hline.png\" /><br>\n"
        "<font size=22>\n發行資訊</font><br>\n• \n" +
        GetText(8213) + ": 2024/01/02<br>\n• \n" + GetText(10006) + ": 2024/01/03<br>\n• \n" + GetText(10007) +
        ": 2024/01/04<br>\n• \n詢圈期間: 2024/01/05~2024/01/06<br>\n• \n發行金額: 3億<br>\n"
        "A&amp;B &lt;Securities&gt;<br>\nTCRI: &lt;4&gt;<br>\n• \n" +
        GetText(10063) + ": 5<br>\n" + GetText(10111) + ": 101.00<br>\n• \n轉換價: 50.00(\n" + GetText(10012) +
        "103.50%)<br>\n• \n" + GetText(10010) + ": 2024/01/10<br>\n• \n拆解日: <br>\n• \n" + GetText(10011) +
        ": 2028/12/11<br>\n<img src=\"hline.png\" /><br>\n<font size=22>\n競拍資訊</font><br>\n• \n得標價:<br>\n"
        "平均 108.00<br>\n" +
        GetText(10115, 112.0f) + "<br>\n" + GetText(10116, 104.5f) + "<br>\n</b>\n";
    EXPECT_EQ(joined, golden);
    // The number of lines matters because the checks below pick lines by index: 2 is the parity
    // and 22 the broker.
    EXPECT_EQ(lines.size(), 45u);
    // No conversion price: parity 0; no broker: the placeholder text.
    bond.conversionPrice = 0;
    bond.issueBroker.clear();
    const std::vector<std::string> bare = bondcard::CardLines(bond, { 60, 58 }, "2028/12/11");
    EXPECT_NE(bare[2].find(">0.00<"), std::string::npos);
    EXPECT_EQ(bare[22], GetText(10110) + "<br>");
}

// The sub-chart painters on five fixture bars in a 200-pixel panel inside the
// GL context: the signed histogram 300 / -1200 / 0, a flat range, BIAS from
// the first bar of the series, breakout blocks of an unchanged close, and the
// clip put back after each.
TEST_F(BondInductionTest, SubChartPaintersScaleTheirBlocksAndLinesInsideTheirHalf)
{
    Stock("2330", "23301");
    FillAll("2330", 5);
    Show();
    screen->chain.rebuildPending = true;
    Run(1);
    ASSERT_EQ(screen->bars.size(), 5u);
    VisualComponent* panel = screen->volumePanel;
    panel->Left = 10;
    panel->Top = 10;
    panel->Width = 200;
    panel->Height = 200;
    // Five slots of 40 pixels fill the panel's width of 200, so the middle of slot i lies at x =
    // 10 + 40 * (i + 0.5).
    screen->barSpacing = 40;
    const int32_t values[5] = { 300, -1200, 0, 0, 0 };
    for (size_t i = 0; i < 5; ++i) {
        screen->bars[i].mainforceTotal = values[i];
        // The last value is far outside the range on purpose, to see that its point stays finite.
        screen->bars[i].bias = i == 4 ? 1e30f : (i % 2 ? -2.5f : 4.2f);
        screen->bars[i].breakout = 0;
        // The fourth bar repeats the close of the third, so its breakout block has no height of
        // its own.
        screen->bars[i].close = i == 3 ? screen->bars[2].close : screen->bars[i].close;
    }
    // The limits are set by hand to give round numbers: 80 rows for 2400 units make 30 units a
    // row, so 300 is 10 rows and 1200 is 40.
    screen->ranges.mainForceLimit = { 1200, -1200 };
    screen->ranges.biasTop = 5;
    screen->ranges.biasBottom = -5;
    // Runs one painter in a frame of its own. The clip is read before the frame ends, as a painter
    // that left its own clip behind would cut off whatever is drawn next.
    auto paint = [&](auto draw) {
        display->Clear(0xFF000000);
        display->BeginFrame();
        draw();
        EXPECT_EQ(display->GetClipRect(), (DisplayRect { 0, 0, 256, 256 }));
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    };
    // Plot rows 30 to 110: zero at 70; 300 rises 10 rows, -1200 fills 40.
    paint([&] { screen->PaintMainForceChart(panel, 20, 80); });
    // A block is two triangles of three points, so twelve points are the two blocks that are not
    // zero. Points 0 and 1 of each group of six are its upper and lower edge.
    ASSERT_EQ(screen->subBlocks.size(), 12u);
    EXPECT_FLOAT_EQ(screen->subBlocks[0].y, 60);
    EXPECT_FLOAT_EQ(screen->subBlocks[1].y, 70);
    EXPECT_FLOAT_EQ(screen->subBlocks[6].y, 70);
    EXPECT_FLOAT_EQ(screen->subBlocks[7].y, 110);
    // x 30 and 70 are the middles of the first two slots, and rows 65 and 100 lie inside their
    // blocks: red above zero, green below.
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(30, 65), gltest::Rgb(225, 59, 59)));
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(70, 100), gltest::Rgb(49, 169, 49)));
    // An all-zero view: the limits meet and no block is drawn.
    screen->ranges.mainForceLimit = { 0, 0 };
    // The points of the last painting are dropped first, so an empty list proves that nothing was
    // added.
    screen->subBlocks.clear();
    paint([&] { screen->PaintMainForceChart(panel, 20, 80); });
    EXPECT_TRUE(screen->subBlocks.empty());
    // BIAS: no point for the first bar of the series; a value far off the
    // range stays finite and the clip keeps it inside the plot.
    paint([&] { screen->PaintBiasChart(panel, 20, 80); });
    ASSERT_EQ(screen->subLines[0].size(), 4u);
    // The first point belongs to the second bar, whose bias is -2.5. Ten units over 80 rows make 8
    // rows a unit, so it lies 60 rows below the top, at 90.
    EXPECT_FLOAT_EQ(screen->subLines[0][0].y, 30 + (5 + 2.5f) * 8);
    for (const GLPoint& p : screen->subLines[0])
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Breakout: the first bar's slot stays empty; an unchanged close is one row.
    screen->ranges.priceTop = 110;
    screen->ranges.priceBottom = 90;
    paint([&] { screen->PaintBreakoutChart(panel, 20, 80); });
    ASSERT_EQ(screen->subBlocks.size(), 4u * 6u);
    // The first bar has no block, so the third group of six points is the fourth bar, the one with
    // the unchanged close; one row keeps it visible.
    EXPECT_FLOAT_EQ(screen->subBlocks[6 * 2 + 1].y - screen->subBlocks[6 * 2].y, 1);
    // The first block stands in the second slot, whose middle is 70, and reaches 15 pixels to each
    // side, so it starts at 55.
    EXPECT_FLOAT_EQ(screen->subBlocks[0].x, 10 + 1.5f * 40 - 15);
    // An empty price scale draws nothing at all.
    screen->ranges.priceTop = screen->ranges.priceBottom;
    screen->subBlocks.clear();
    paint([&] { screen->PaintBreakoutChart(panel, 20, 80); });
    EXPECT_TRUE(screen->subBlocks.empty());
    // Every kind through the panel, in both halves.
    for (int32_t kind = 2; kind <= 14; ++kind) {
        // Both halves get the same kind, so each painter runs with the upper and the lower
        // placement. The flat limits and the huge bias set above are still in place, and the clip
        // is checked after each kind.
        screen->upperKind = kind;
        screen->lowerKind = kind;
        paint([&] { screen->DrawSubCharts(panel); });
    }
}
