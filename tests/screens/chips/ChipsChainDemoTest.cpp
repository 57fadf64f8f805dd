// The broker-flow page's requests against the local demo service, in the
// order their replies come: the ranking, then the chart data one list after
// another, the branch days once per branch pressed, none again for data the
// page holds, and a failed step asked again after a while.
#include "ChipsDemoFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "ui/ControlBinding.h"

#include <string>
#include <vector>

namespace {

class ChipsChainDemo : public StockChipsDemo {
protected:
    ChipsChainDemo() : StockChipsDemo("chips") { }
    void SetUp() override
    {
        StockChipsDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(MakeScreen(chips));
    }
    // The page's replies recorded so far, by name, in their order.
    std::string Chain()
    {
        std::string names;
        for (const Seen& s : Messages()) {
            const char* name = nullptr;
            switch (s.id) {
            case GameCenter::kBrokerTop15Message: name = "top15"; break;
            case GameCenter::kKLineMessage: name = s.p2 == GameCenter::kDailyPeriod ? "kline" : "other-kline"; break;
            case GameCenter::kCorporateMessage: name = "corporate"; break;
            case GameCenter::kIndicatorDataMessage: name = "indicators"; break;
            case GameCenter::kBrokerDailyMessage: name = "branch-days"; break;
            default: break;
            }
            if (name)
                names += (names.empty() ? "" : " ") + std::string(name) + (s.p1 == 0 ? "" : "!");
        }
        return names;
    }
    size_t Rows(const char* list)
    {
        auto* box = dynamic_cast<VCListBox*>(FindControl(*chips, list));
        return box ? box->Items.size() : 0;
    }

    // The page opened on `code` as the member opens it: the stock is on the
    // frame before the page shows.
    void Open(const std::string& code)
    {
        chips->SetVisible(false);
        page->ShowStock(code, "");
        Deliver();
        Clear();
        chips->SetVisible(true);
    }

    AnalyseChipsUI* chips { nullptr };
};

TEST_F(ChipsChainDemo, EachRequestFollowsTheReplyBeforeItOnce)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Open("2330");
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kIndicatorDataMessage) != nullptr; }));
    Settle(chips);
    EXPECT_EQ(Chain(), "top15 kline corporate indicators");
    EXPECT_EQ(Rows("Top15BuyListBox"), 15u * 4);
    EXPECT_EQ(Rows("ChipsViewer"), 5u);

    // A branch pressed asks its days once; a second press asks again.
    Clear();
    auto* buys = dynamic_cast<VCListBox*>(FindControl(*chips, "Top15BuyListBox"));
    ASSERT_NE(buys, nullptr);
    buys->RowIndex = 1;
    chips->ChooseFromRanking(buys);
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerDailyMessage) != nullptr; }));
    Settle(chips);
    EXPECT_EQ(Chain(), "branch-days");
    EXPECT_GT(Rows("DetailListBox"), 0u);
    Clear();
    chips->ChooseFromRanking(buys);
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerDailyMessage) != nullptr; }));
    Settle(chips);
    EXPECT_EQ(Chain(), "branch-days");

    // The ranking page shown again with everything held: nothing is asked.
    chips->SelectFunction(FindControl(*chips, "FuncButton0"));
    Settle(chips);
    Clear();
    chips->SetVisible(false);
    chips->SetVisible(true);
    Settle(chips);
    ASSERT_TRUE(PumpUntilIdle());
    Settle(chips);
    EXPECT_EQ(Chain(), "");
}

// A step whose reply fails is told once and asked again after a while, by
// itself: the chain runs on from it and the page fills.
TEST_F(ChipsChainDemo, AFailedStepIsToldOnceAndAskedAgainUntilThePageFills)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", "status500"));
    Open("2330");
    EXPECT_TRUE(ToldOnceThenFilled(chips, [&] { return Rows("ChipsViewer") == 5u; }));
}

} // namespace
