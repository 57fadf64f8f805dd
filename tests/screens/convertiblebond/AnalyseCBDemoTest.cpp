// The convertible-bond analysis screen in a page frame against the local
// demo service on a real GL context: the chain from an empty data center to
// bars carrying the bond's own prices and the bond's cards, a refused data
// token, and failed replies of every step (500, empty, truncated, short
// rows), which keep the bars shown.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnLegend.h"
#include "support/MediaTables.h"
#include "support/SmallTexts.h"

#include <atomic>
#include <functional>

namespace {

std::atomic<time_t> g_cbDemoNow { 0 };
time_t CbDemoNow() { return g_cbDemoNow.load(); }

class CbDemoPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_currentStock;
};

class AnalyseCBDemo : public FrameScreenDemo {
protected:
    AnalyseCBDemo()
    {
        demo.folder = "cbui";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        g_cbDemoNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
        clock = std::make_unique<ClockSourceScope>(CbDemoNow);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaBondTable());
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterConvertibleBondScreens();
        screen = dynamic_cast<AnalyseCBUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(screen, nullptr) << screenName;
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        ConvertibleBondPreset::Table().Clear();
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    void Show(const std::string& code, const std::string& bond)
    {
        page->m_currentCode = code;
        page->m_currentStock = std::make_unique<MyStockInfo>();
        page->m_currentStock->code = code;
        page->m_currentStock->bondCodes = bond;
        UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(shown, handled);
    }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    bool BondPricesShown() const
    {
        for (const BondBar& bar : screen->bars)
            if (bar.bondClose > 0)
                return true;
        return false;
    }

    std::unique_ptr<ClockSourceScope> clock;
    // What a member reads once the chain has filled the screen: the stock's
    // legend of the newest day with its change, the bond's name, and the
    // bond's own legend of that day under it.
    void CheckReadsTheReplies()
    {
        screen->SetVisible(true);
        Show("2603", "26034");
        ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && BondPricesShown() && !screen->cardViewer->Document.empty(); }));
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t count = center->dailyKLine.Count(), bondCount = center->bondKLine.Count();
        ASSERT_GT(count, 2u);
        ASSERT_GT(bondCount, 2u);
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.At(count - 1), before = center->dailyKLine.At(count - 2);
        RefPtr<GameCenter::CandleChartData> bond = center->bondKLine.At(bondCount - 1);
        ASSERT_EQ(newest->date, "20240506");
        ASSERT_EQ(bond->date, "20240506");
        EXPECT_TRUE(LegendReadsBar(frame, "05/06", *newest, before.Get()));
        const size_t name = frame.Find("長榮四");
        ASSERT_LT(name, frame.texts.size()) << frame.Joined();
        EXPECT_TRUE(LegendReadsBar(frame, "05/06", *bond, nullptr, name));
    }

    const char* screenName { "AnalyseCBUI" };
    CbDemoPage* page { nullptr };
    AnalyseCBUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class AnalyseCBMiniDemo : public AnalyseCBDemo {
protected:
    AnalyseCBMiniDemo() { screenName = "AnalyseCBMiniUI"; }
};

} // namespace

TEST_F(AnalyseCBDemo, TheStockAndBondLegendsReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(AnalyseCBMiniDemo, TheStockAndBondLegendsReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(AnalyseCBDemo, TheChainLoadsTheBondAndSurvivesRefusalsAndFailedReplies)
{
    screen->SetVisible(true);
    Show("2603", "26034");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && BondPricesShown(); }));
    EXPECT_GT(screen->bars.size(), 200u);
    EXPECT_EQ(screen->visibleBarCount, 60);
    EXPECT_EQ(center->bondKLine.Key(), "26034");
    for (size_t i = 1; i < screen->bars.size(); ++i)
        ASSERT_LT(screen->bars[i - 1].dateKey, screen->bars[i].dateKey) << i;
    ASSERT_TRUE(RunUntil([&] { return !screen->cardViewer->Document.empty(); }));
    ASSERT_NE(screen->currentBond, nullptr);
    // The bond table's milestone dates read in the bars' form.
    EXPECT_EQ(screen->milestones.listingDate.size(), 10u);
    EXPECT_EQ(screen->milestones.listingDate[4], '-');
    const size_t shown = screen->bars.size();

    // A refused data token stops the chain until a new token restarts it.
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2603", "unauthorized"));
    center->dailyKLine.Clear();
    Clear();
    UIMessage again { ViewPageframeUI::MsgStockShownAgain, 0, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(again, handled);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 401);
    EXPECT_TRUE(center->dataToken.empty());
    ASSERT_TRUE(FetchDataToken());
    SkipRecorded();
    UIMessage token { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    screen->OnMessage(token, handled);
    ASSERT_TRUE(RunUntil([&] { return center->dailyKLine.Count() > 200; }));

    // Every step failing in each way: the screen stays usable with its bars;
    // replies of rows cut short leave only their whole rows as bars.
    const char* paths[] = { "nydra2-api/api/data/BU1-10001a/2603", "nydra2-api/api/data/BU1-10002a/2603",
                            "nydra2-api/api/data/BU1-12189a/2603", "nydra2-api/api/data/BU1-10001a/26034" };
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        const size_t before = screen->bars.size();
        ASSERT_GT(before, 0u) << fault;
        for (const char* path : paths)
            ASSERT_TRUE(ArmFault(path, fault)) << path << " " << fault;
        center->dailyKLine.Clear();
        center->corporateData.Clear();
        center->indicators.Clear();
        UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
        screen->OnMessage(reset, handled);
        for (int i = 0; i < 40; ++i) {
            Deliver();
            Forward(screen);
            screen->Update(0.05f);
            screen->OnRegionWheel(screen->chartPanel, 10, 10, 3);
        }
        ASSERT_TRUE(FinishRound(screen)) << fault;
        if (std::string(fault) == "shortrows")
            ExpectOnlyWholeRowBars(screen->bars, before);
        else
            EXPECT_EQ(screen->bars.size(), before) << fault;
    }
    ASSERT_TRUE(SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); }));
    Settle(screen);
    EXPECT_LE(screen->bars.size(), shown + 1);
}

// The bond card of a bond on the lecturer service's overall list gives its
// 閉鎖期 as the lists do, the key-10041 figure itself, never a percentage
// (a bond listed long ago, so the figure is not held at 0).
TEST_F(AnalyseCBDemo, TheLecturerCardGivesTheWaitingPeriodAsTheListsDo)
{
    ASSERT_EQ(Ask([&] { return center->RequestLecturerToken("t"); }, GameCenter::kLecturerTokenMessage), 0);
    constexpr int32_t kOverallMessage = 323; // the overall list's reply
    ASSERT_EQ(Ask([&] { return center->RequestBondOverall("t", false); }, kOverallMessage), 0);
    RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.FindByName("26107");
    ASSERT_TRUE(record);
    ASSERT_LT(record->text10010, "2024-01-01") << "listed long ago";
    ASSERT_GT(record->float10041, 0);
    screen->SetVisible(true);
    Show("2610", "26107");
    ASSERT_TRUE(RunUntil([&] { return !screen->cardViewer->Document.empty(); }));
    Settle(screen);
    const std::string run = DrawFrameTextColours(*display, *context->Manager()).Run();
    const std::string line = GetText(10041) + ": " + PrintfText("%.2f", double(record->float10041));
    const size_t at = run.find(line);
    ASSERT_NE(at, std::string::npos) << run;
    EXPECT_NE(run.substr(at + line.size(), 1), "%") << run.substr(at, 40);
}

namespace {

// On the common laptop's screen every text of the filled screen, the pane
// titles' open marks too, is at least 9 window pixels tall.
TEST_F(AnalyseCBDemo, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    screen->SetVisible(true);
    Show("2603", "26034");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && BondPricesShown(); }));
    Settle(screen);
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
}

} // namespace

// Each bond's card reads its days since issue and a conversion stop after its
// listing and before it matures: the demo's issues run five years.
TEST_F(AnalyseCBDemo, EachBondsCardReadsItsTermAndItsStopsBetweenListingAndMaturity)
{
    ASSERT_EQ(FillBondTableFromTheStartUpList(), 0);
    screen->SetVisible(true);
    // The lecturer's overall list, as its pages ask for it: a token, then the list.
    ASSERT_TRUE(center->RequestLecturerToken(screen->ClassName()));
    ASSERT_TRUE(RunUntil([&] { return !center->ServiceToken(GameCenter::LecturerService).empty(); }));
    ASSERT_TRUE(center->RequestBondOverall(screen->ClassName(), false));
    ASSERT_TRUE(RunUntil([&] { return center->zwBondOverall.Count() == 3; }));
    for (const auto& [code, bond] : { std::pair<const char*, const char*> { "2603", "26034" },
                                      { "2618", "26184" }, { "2610", "26107" } }) {
        Show(code, bond);
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.FindByName(bond);
        ASSERT_TRUE(record);
        auto document = [&] {
            std::string all;
            for (const std::string& fragment : screen->cardViewer->Document)
                all += fragment;
            return all;
        };
        ASSERT_TRUE(RunUntil([&] { return document().find(record->text10010) != std::string::npos; })) << bond;
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        // A line's value as drawn: what follows "label: ".
        auto value = [&](int32_t label) {
            const std::string lead = GetText(label) + ": ";
            const size_t at = frame.FindPiece(lead);
            return at < frame.texts.size() ? frame.texts[at].text.substr(frame.texts[at].text.find(lead) + lead.size())
                                           : std::string();
        };
        // 10040 is the lecturer list's count of days since the issue (each
        // demo bond past its first month, as the lists' tabs want).
        EXPECT_EQ(value(10040), std::to_string(record->int10040)) << bond << ": " << frame.Joined();
        EXPECT_GT(record->int10040, 29) << bond;
        const std::string listed = value(10010), stop = value(10011);
        // The issue day, eight digits: the stop comes within five years of it.
        const std::string issued = record->text10006;
        ASSERT_EQ(issued.size(), 8u) << bond;
        const std::string matures = std::to_string(std::stoi(issued.substr(0, 4)) + 5) + "-" + issued.substr(4, 2) +
                                    "-" + issued.substr(6, 2);
        EXPECT_LE(issued.substr(0, 4) + "-" + issued.substr(4, 2) + "-" + issued.substr(6, 2), listed) << bond;
        EXPECT_LT(listed, stop) << bond;
        EXPECT_LT(stop, matures) << bond;
        EXPECT_EQ(stop.size(), 10u) << bond << ": " << stop;
        // The conversion card: the stop around the stock's ex-dividend date,
        // within the bond's life.
        const std::string from = value(10124), until = value(10125);
        EXPECT_EQ(from.size(), 10u) << bond << ": " << frame.Joined();
        EXPECT_EQ(until.size(), 10u) << bond << ": " << until;
        EXPECT_LT(listed, from) << bond;
        EXPECT_LT(from, until) << bond;
        EXPECT_LT(until, stop) << bond;
    }
}

// The bond's card follows the page's stock: after a tick of the stock alone
// (no bond quote), the card's parity, of which its premium is worked out,
// reads the new price times 100 over the conversion price.
TEST_F(AnalyseCBDemo, TheCardsParityFollowsAStockTick)
{
    screen->SetVisible(true);
    Show("2603", "26034");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && !screen->cardViewer->Document.empty(); }));
    Settle(screen);
    const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey("26034"));
    ASSERT_NE(bond, nullptr);
    ASSERT_GT(bond->conversionPrice, 0);
    auto card = [&] {
        std::string text;
        for (const std::string& line : screen->cardViewer->Document)
            text += line;
        return text;
    };
    for (const float price : { 250.0f, 275.5f }) {
        SCOPED_TRACE(price);
        page->m_currentStock->price = price;
        UIMessage tick { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(tick, handled);
        const std::string parity = "(Parity) " + GetText(9, double(price / bond->conversionPrice * 100)) + "<br>";
        EXPECT_NE(card().find(parity), std::string::npos) << parity << " in " << card();
    }
}
