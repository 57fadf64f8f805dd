// The overview's requests against the local demo service (its clock fixed
// at 2024-05-06 10:30 Taiwan time), on a real GL context: every panel's data
// arrives, a 401 renews the token and the token's reply runs every request
// again, a stock's own institutional rows leave the market's figures shown,
// and failed replies leave the panels with what they showed.
#include "support/ScreenDemoFixture.h"
#include "DialogFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/FuturePreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketUI.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "screens/market/TopStockUI.h"

#include <algorithm>
#include <functional>

namespace {

class MarketDemo : public FrameScreenDemo {
protected:
    MarketDemo()
    {
        demo.folder = "market";
        demo.profile = false;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        FuturePreset::Table().Clear();
        FuturePreset::Table().SetKeyColumn(2);
        FuturePreset::Table().RegisterPrototype(new FuturePreset);
        ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
        view = new MarketUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        if (view)
            view->Release();
        FuturePreset::Table().Clear();
        FrameScreenDemo::TearDown();
    }
    // Frames of 50 ms (the countdowns run), each message handed on to the
    // screen as its window would, until `done`.
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            const Seen& s = seen[m_forwarded];
            UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                               : UIMessage::WithText(s.id, s.text, s.p2);
            bool handled = false;
            view->OnMessage(message, handled);
            if (page) {
                handled = false;
                page->OnMessage(message, handled);
            }
        }
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    std::string Caption(const char* name) const
    {
        VCObject* entry = view->Controls().FindByName(name);
        auto* label = entry ? dynamic_cast<VCLabel*>(entry->GetComponent()) : nullptr;
        return label ? label->Caption : std::string();
    }
    bool AllArrived() const
    {
        return !view->SectorRows().empty() && !view->WeightRows().empty() && !view->Buckets().empty() &&
               !view->FuturesRows().empty() && Caption("ForeignLabel") != "-" && Caption("CorporateLabel") != "-" &&
               Caption("NetFlow1Label") != "-" && view->TrendMax() > 0;
    }
    std::string Described() const
    {
        std::string text;
        for (const Seen& s : Messages())
            text += std::to_string(s.id) + "(" + std::to_string(s.p1) + ") ";
        text += "| sectors " + std::to_string(view->SectorRows().size()) + " weights " +
                std::to_string(view->WeightRows().size()) + " buckets " + std::to_string(view->Buckets().size()) +
                " futures " + std::to_string(view->FuturesRows().size()) + " foreign " + Caption("ForeignLabel") +
                " corporate " + Caption("CorporateLabel") + " flow " + Caption("NetFlow1Label") + " trend " +
                std::to_string(view->TrendMax());
        return text;
    }

    MarketUI* view { nullptr };
    UI* page { nullptr }; // a further screen the messages go to
    size_t m_forwarded { 0 };
};

TEST_F(MarketDemo, EveryPanelGetsItsData)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    EXPECT_EQ(view->SortedBy(), MarketUI::SectorNetFlow);
    // The demo ranks the stock futures of the futures table.
    for (const market::FuturesRow& row : view->FuturesRows())
        EXPECT_EQ(row.destination.rfind("/topic/futures.", 0), 0u) << row.destination;
    // A holiday (no trading-day flag): each stamped request once.
    for (MarketUI::Stamp s : { MarketUI::StampSector, MarketUI::StampMoneyFlow, MarketUI::StampUpDown })
        EXPECT_FALSE(view->StampText(s).empty()) << s;
}

TEST_F(MarketDemo, AnExpiredTokenIsRenewedAndItsReplyRunsEveryRequestAgain)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    // The follow-up requests of the first round (the trend line after the
    // counts) answer first: a late reply would stamp its panel anew.
    ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; })) << Described();
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/upDownCount", "unauthorized"));
    Clear();
    UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    view->OnMessage(rearm, handled);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownCountMessage) != nullptr; })) << Described();
    EXPECT_EQ(Find(GameCenter::kUpDownCountMessage)->p1, 401);
    // The 401 asked for a token; its reply re-arms every request.
    Clear();
    ASSERT_TRUE(RunUntil([&] {
        return Find(GameCenter::kDataTokenMessage) && Find(GameCenter::kSectorShortRankingMessage) &&
               Find(GameCenter::kUpDownTrendlineMessage) && Find(GameCenter::kMoneyFlowMessage) &&
               Find(222);
    })) << Described();
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kUpDownCountMessage)->p1, 0);
}

TEST_F(MarketDemo, AStocksInstitutionalRowsLeaveTheMarketsFiguresShown)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const std::string corporate = Caption("CorporateLabel"), update = Caption("UpdateLabel");
    // The detail page of a stock asks for that stock's rows.
    Clear();
    ASSERT_TRUE(center->RequestCorporateData("2330", 20, false, false, "ViewDetailUI"));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kCorporateMessage)->p1, 0);
    EXPECT_EQ(Caption("CorporateLabel"), corporate);
    EXPECT_EQ(Caption("UpdateLabel"), update);
}

TEST_F(MarketDemo, FailedRepliesLeaveThePanelsWithWhatTheyShowed)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const size_t sectors = view->SectorRows().size(), buckets = view->Buckets().size();
    const std::string foreign = Caption("ForeignLabel");
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        for (const char* path : { "nydra2-api/api/realtime/upDownCount", "nydra2-api/api/realtime/mainSectorShortRanking",
                                  "nydra2-api/api/data/BU1-10005b" })
            ASSERT_TRUE(ArmFault(path, fault));
        center->marketCorporateData.Clear();
        Clear();
        UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        view->OnMessage(rearm, handled);
        ASSERT_TRUE(RunUntil([&] {
            return Find(GameCenter::kUpDownCountMessage) && Find(GameCenter::kSectorShortRankingMessage) &&
                   Find(GameCenter::kMarketCorporateMessage);
        })) << Described();
        EXPECT_EQ(view->Buckets().size(), buckets);
        EXPECT_GE(view->SectorRows().size(), sectors / 2);
        EXPECT_EQ(Caption("ForeignLabel"), foreign);
        // Drawing what is left works.
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
}

// The top-stock list opened from the overview keeps its rows when the
// overview's next requests fail, and opened again it lists the same stocks.
TEST_F(MarketDemo, TheTopStockListKeepsItsRowsThroughFailedReplies)
{
    static TopStockUI* opened = nullptr;
    opened = nullptr;
    MarketUI::SetTopStockMaker(
        [] { return opened = new TopStockUI(); },
        [](CustomUI* child, const std::vector<std::string>& symbols) { static_cast<TopStockUI*>(child)->SetSymbols(symbols); });
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    view->OnTop50Button(nullptr);
    ASSERT_NE(opened, nullptr);
    auto symbols = [] {
        std::vector<std::string> listed;
        for (const TopStockRow& row : opened->Rows())
            listed.push_back(row.symbol);
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    const std::vector<std::string> shown = symbols();
    ASSERT_FALSE(shown.empty());
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        center->etf0050Codes.clear();
        for (const char* path : { "nydra2-api/api/data/BU1-10010a", "nydra2-api/api/realtime/mainSectorShortRanking" })
            ASSERT_TRUE(ArmFault(path, fault));
        Clear();
        UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        view->OnMessage(rearm, handled);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kEtf0050CodesMessage) != nullptr; })) << Described();
        RunUntil([&] { return connection->InFlightCount() == 0; });
        EXPECT_EQ(symbols(), shown);
        // Opened again, it lists the overview's weight stocks: the same ones
        // unless the reply's whole rows were taken (short rows end the list).
        view->OnTop50Button(nullptr);
        std::vector<std::string> weights;
        for (const market::WeightRow& row : view->WeightRows())
            if (!row.noQuote)
                weights.push_back(row.symbol);
        std::sort(weights.begin(), weights.end());
        EXPECT_EQ(symbols(), weights);
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(symbols(), shown);
        }
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
    MarketUI::SetTopStockMaker(nullptr, nullptr);
}

// Each step of the stock-selection chart's chain failing (500, empty,
// truncated, short rows) leaves the series it showed; the screen draws.
TEST_F(MarketDemo, TheStockSelectionChartKeepsItsSeriesThroughFailedReplies)
{
    auto* quom = new MarketQuomUI();
    ASSERT_TRUE(quom->Create(false));
    quom->SetVisible(true);
    page = quom;
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kNetProfileMessage) != nullptr; })) << Described();
    ASSERT_GT(center->marketDailyKLine.Count(), 0u);
    // The demo's net profit is quarterly: a row for every K-line day gives
    // the series its days.
    center->netProfiles.Clear();
    for (size_t i = 0; i < center->marketDailyKLine.Count(); ++i) {
        auto profit = MakeRef<GameCenter::NetProfileData>();
        profit->date = center->marketDailyKLine.At(i)->date;
        profit->cell3 = 12;
        profit->cell4 = 10;
        center->netProfiles.Add(profit);
    }
    quom->BuildSeries();
    ASSERT_FALSE(quom->Days().empty());
    const size_t days = quom->Days().size();
    const std::string last = quom->Days().back().date;
    const float close = quom->Days().back().close, ratio = quom->Days().back().ratio;

    // What the three lists hold now, put back before each round.
    std::vector<RefPtr<GameCenter::QuomExponentSurpriseIndex>> surprises;
    std::vector<RefPtr<GameCenter::MarketChartData>> bars;
    std::vector<RefPtr<GameCenter::NetProfileData>> profits;
    for (size_t i = 0; i < center->quomSurpriseIndexes.Count(); ++i)
        surprises.push_back(center->quomSurpriseIndexes.At(i));
    for (size_t i = 0; i < center->marketDailyKLine.Count(); ++i)
        bars.push_back(center->marketDailyKLine.At(i));
    for (size_t i = 0; i < center->netProfiles.Count(); ++i)
        profits.push_back(center->netProfiles.At(i));
    const std::string market = center->marketDailyKLine.Key();
    auto restore = [](auto& list, const auto& rows) {
        list.Clear();
        for (const auto& row : rows) {
            auto copy = row;
            list.Add(copy.Detach());
        }
    };

    struct Step {
        const char* path;
        int32_t message;
    } const steps[] = {
        { "AltavoApi/stringTransNoAes.do/AV_O_58", 301 },
        { "nydra2-api/api/data/BU1-10001a", GameCenter::kMarketKLineMessage },
        { "nydra2-api/api/data/BU1-10017a", GameCenter::kNetProfileMessage },
    };
    for (const Step& step : steps) {
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(testing::Message() << step.path << " " << fault);
            // The failing step's list is empty, so the chain asks for it.
            restore(center->quomSurpriseIndexes, surprises);
            restore(center->marketDailyKLine, bars);
            center->marketDailyKLine.SetKey(market);
            restore(center->netProfiles, profits);
            quom->BuildSeries();
            ASSERT_EQ(quom->Days().size(), days);
            if (step.message == 301)
                center->quomSurpriseIndexes.Clear();
            else if (step.message == GameCenter::kMarketKLineMessage)
                center->marketDailyKLine.Clear();
            else
                center->netProfiles.Clear();
            ASSERT_TRUE(ArmFault(step.path, fault));
            Clear();
            UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
            bool handled = false;
            quom->OnMessage(reset, handled);
            ASSERT_TRUE(RunUntil([&] { return Find(step.message) != nullptr; })) << Described();
            RunUntil([&] { return connection->InFlightCount() == 0; });
            // Short rows are taken as far as they are whole (the data
            // center's rule): the series is what they give, and it draws.
            if (std::string(fault) != "shortrows") {
                EXPECT_NE(Find(step.message)->p1, 0);
                EXPECT_EQ(quom->Days().size(), days);
                if (!quom->Days().empty()) {
                    EXPECT_EQ(quom->Days().back().date, last);
                    EXPECT_EQ(quom->Days().back().close, close);
                    EXPECT_EQ(quom->Days().back().ratio, ratio);
                }
            }
            display->BeginFrame();
            context->Manager()->Draw();
            display->EndFrame();
        }
    }
    page = nullptr;
    quom->Release();
}

// The stock-selection chart's chain against the demo: the surprise index
// (with the member token), the market's daily K-line and net profit of text
// 3002; a 401 on the K-line waits for the token and then resumes there.
TEST_F(MarketDemo, TheStockSelectionChainRunsAndResumesAfterARejectedToken)
{
    auto* quom = new MarketQuomUI();
    ASSERT_TRUE(quom->Create(false));
    quom->SetVisible(true);
    page = quom;
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a", "unauthorized"));
    Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketKLineMessage) != nullptr; })) << Described();
    ASSERT_NE(Find(301), nullptr);
    EXPECT_EQ(Find(301)->p1, 0);
    EXPECT_GT(center->quomSurpriseIndexes.Count(), 0u);
    EXPECT_EQ(Find(GameCenter::kMarketKLineMessage)->p1, 401);
    // The data center fetches a new token on its clock; the chain goes on
    // from the K-line.
    ASSERT_TRUE(RunUntil([&] {
        center->Tick(0.05f);
        const auto* kline = Find(GameCenter::kMarketKLineMessage);
        return Find(GameCenter::kDataTokenMessage) && Find(GameCenter::kNetProfileMessage) && kline;
    })) << Described();
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kNetProfileMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kMarketKLineMessage)->p1, 0);
    // The demo's market net profit is quarterly: no day joins, and the
    // screen stays usable with an empty series.
    // Drawing what the join gave works.
    display->BeginFrame();
    context->Manager()->Draw();
    display->EndFrame();
    page = nullptr;
    quom->Release();
}

TEST_F(MarketDemo, TheBreadthChainListsTheNamedBandAndFailedListsKeepIt)
{
    view->SetVisible(false); // the page alone asks
    auto* breadth = new RiseFallPageframeUI();
    page = breadth;
    ASSERT_TRUE(breadth->Create(false));
    // The counts the overview asked for are held: a code-list reply fills
    // only bands that exist.
    ASSERT_TRUE(center->RequestUpDownCount(false, "MarketUI"));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownCountMessage) != nullptr; })) << Described();
    Clear();
    breadth->SetGroupName("down2");
    breadth->SetVisible(true);
    std::vector<std::string> listed;
    auto filled = [&] {
        listed.clear();
        breadth->GetStockList()->GetCodes(listed);
        return !listed.empty();
    };
    ASSERT_TRUE(RunUntil(filled)) << Described();
    EXPECT_TRUE(breadth->GroupButton(3)->Down);
    EXPECT_LE(listed.size(), RiseFallPageframeUI::kMaxListed);
    ASSERT_NE(Find(GameCenter::kUpDownListMessage), nullptr);
    const std::vector<std::string> before = listed;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/upDownList", fault));
        Clear();
        ASSERT_TRUE(center->RequestUpDownList(false, "RiseFallPageframeUI"));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownListMessage) != nullptr; })) << Described();
        context->Manager()->Update(0.05f);
        listed.clear();
        breadth->GetStockList()->GetCodes(listed);
        EXPECT_FALSE(listed.empty());
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
}

TEST_F(MarketDemo, TheCalendarArrivesAndAfterA401ComesWithTheNewToken)
{
    view->SetVisible(false);
    auto* calendar = new MarketCalendarUI();
    page = calendar;
    ASSERT_TRUE(calendar->Create(false));
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/D7-14600b", "unauthorized"));
    calendar->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketCalendarMessage) != nullptr; })) << Described();
    EXPECT_EQ(Find(GameCenter::kMarketCalendarMessage)->p1, 401);
    EXPECT_TRUE(calendar->DateGroups().empty());
    // The new token brings the calendar while the page is shown.
    Clear();
    ASSERT_TRUE(FetchDataToken());
    ASSERT_TRUE(RunUntil([&] { return !calendar->DateGroups().empty(); })) << Described();
    EXPECT_EQ(Find(GameCenter::kMarketCalendarMessage)->p1, 0);
    // Market events fall on trading days: no date tab is a Saturday or a Sunday.
    for (const market::CalendarGroup& group : calendar->DateGroups()) {
        ASSERT_EQ(group.key.size(), 8u);
        const int year = std::stoi(group.key.substr(0, 4)), month = std::stoi(group.key.substr(4, 2)),
                  day = std::stoi(group.key.substr(6, 2));
        const int weekday = (WeekdayOfFirstOfMonth(year, month) + day - 1) % 7; // 0 Sunday
        EXPECT_TRUE(weekday >= 1 && weekday <= 5) << group.key << " " << group.title;
    }
}

} // namespace
