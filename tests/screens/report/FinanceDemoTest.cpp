// The statement screen in a page frame against the local demo service, on a
// real GL context: the chain fetches both sets, every function and type
// fills its table, and the table drags and the series toggle.
#include "support/ScreenDemoFixture.h"
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/report/AnalyseFinanceUI.h"
#include "support/DrawnTexts.h"

#include <cstdlib>
#include <functional>

namespace {

class FinanceDemo : public FrameScreenDemo {
protected:
    FinanceDemo() { demo.folder = "finance"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        screen = new AnalyseFinanceUI(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    void Forward() { ScreenDemo::Forward(screen); }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }

    StockPage* page { nullptr };
    AnalyseFinanceUI* screen { nullptr };
};

TEST_F(FinanceDemo, EveryFunctionAndTypeOfAListedStock)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    EXPECT_GT(center->performance.Count(), 4u);
    auto* funcs = dynamic_cast<VCListBox*>(screen->Control("FuncListBox"));
    auto* types = dynamic_cast<VCListBox*>(screen->Control("TypeListBox"));
    ASSERT_TRUE(funcs && types);
    for (int f = 0; f < AnalyseFinanceUI::kFunctions; ++f) {
        funcs->RowIndex = f;
        screen->SelectFunction(funcs);
        for (int t = 0; t < int(types->Items.size()); ++t) {
            SCOPED_TRACE(std::to_string(f) + "/" + std::to_string(t));
            types->RowIndex = t;
            screen->SelectType(types);
            if (f < 3 && t == 0) {
                EXPECT_FALSE(screen->chartPoints.empty());
                EXPECT_GT(screen->scaleMax, screen->scaleMin);
            }
            VisualComponent* panel = screen->Control(f == 3 ? "ListPanel1" : "ListPanel0");
            ASSERT_NE(panel, nullptr);
            display->SetViewport(nullptr);
            display->SetClipRect(nullptr);
            screen->PaintListPanel(panel);
            if (f < 3)
                screen->PaintChart(screen->Control("ChartPanel"));
        }
    }
    // A drag to the left never passes the content's right edge.
    funcs->RowIndex = 1;
    screen->SelectFunction(funcs);
    VisualComponent* panel = screen->Control("ListPanel0");
    screen->OnListPanelPress(panel, panel->Left + 500, panel->Top + 40);
    screen->OnListPanelDrag(panel, panel->Left - 5000, panel->Top + 40);
    screen->OnListPanelRelease(panel);
    EXPECT_GE(screen->scrollX, std::min(0.0f, float(panel->Width) - screen->contentWidth));
    // A cleared series box hides its series until the next build.
    auto* box = dynamic_cast<VCCheckBox*>(screen->Control("BitCheckBox0"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Checked && box->Visible);
    box->Click();
    EXPECT_FALSE(box->Checked);
    screen->PaintChart(screen->Control("ChartPanel"));
    screen->BuildChart();
    EXPECT_TRUE(box->Checked);
}

// What a member reads on the statement screen of 2330: the quarters of the
// demo's balance sheet newest first, and the current assets of the newest
// quarter in thousands with its separators.
TEST_F(FinanceDemo, TheBalanceSheetReadsTheReplyNewestFirst)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    Settle(screen);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const size_t quarters[3] = { frame.Find("2023Q04"), frame.Find("2023Q03"), frame.Find("2022Q04") };
    EXPECT_LT(quarters[0], quarters[1]) << frame.Joined();
    EXPECT_LT(quarters[1], quarters[2]) << frame.Joined();
    EXPECT_EQ(frame.After("流動資產"), "3,728.41") << frame.Joined();
    EXPECT_EQ(frame.After("流動資產", 2), "3,651.22") << frame.Joined();
    EXPECT_EQ(frame.After("存貨"), "66.10") << frame.Joined();
}

// The statements' amounts are drawn white whatever their sign (an amount is
// not a change); the ratios and growth rates red above zero and green below.
TEST_F(FinanceDemo, AmountsTakeNoColourAndRatesTheirSigns)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    Settle(screen);
    auto* funcs = dynamic_cast<VCListBox*>(screen->Control("FuncListBox"));
    ASSERT_NE(funcs, nullptr);
    const struct {
        int function;
        const char* row;
    } cases[] = { { 0, "流動資產" }, { 0, "現金及約當現金" }, { 1, "營業收入" }, { 2, "投資活動現金流量" },
                  { 3, "每股盈餘成長率" }, { 3, "毛利率" } };
    int rising = 0, falling = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        funcs->RowIndex = c.function;
        screen->SelectFunction(funcs);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t at = frame.Find(c.row);
        ASSERT_LT(at + 4, frame.texts.size()) << frame.Joined();
        for (size_t k = at + 1; k <= at + 4; ++k) {
            const DrawnText& cell = frame.texts[k];
            const double value = std::atof(cell.text.c_str());
            if (c.function != 3 || value == 0) {
                EXPECT_EQ(cell.colour, 0xFFFFFFFFu) << cell.text;
            } else if (value > 0) {
                EXPECT_TRUE(IsRisingRed(cell.colour)) << cell.text << " " << std::hex << cell.colour;
                ++rising;
            } else {
                EXPECT_TRUE(IsFallingGreen(cell.colour)) << cell.text << " " << std::hex << cell.colour;
                ++falling;
            }
        }
    }
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0);
}

TEST_F(FinanceDemo, FailedRepliesLeaveTheScreenUsable)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    // Every value the table shows, with its missing flag.
    auto shownValues = [&] {
        std::vector<std::pair<double, bool>> out;
        for (const auto& row : screen->rows)
            for (const StatementValue& v : row->values)
                out.emplace_back(v.value, v.missing);
        return out;
    };
    const auto shown = shownValues();
    ASSERT_FALSE(shown.empty());
    struct Set {
        const char* id;
        int32_t reply;
    };
    for (const Set& set : { Set { "BU25-15026a", GameCenter::kPerformanceMessage },
                            Set { "BU25-14681a", GameCenter::kBasicDataMessage } })
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(set.id) + " " + fault);
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/data/") + set.id + "/2330", fault));
            if (set.reply == GameCenter::kPerformanceMessage)
                center->performance.Clear();
            else
                center->basics.Clear();
            Clear();
            UIMessage reload { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
            bool handled = false;
            screen->OnMessage(reload, handled);
            ASSERT_TRUE(RunUntil([&] { return Find(set.reply) != nullptr; }));
            for (int i = 0; i < 8; ++i) {
                Deliver();
                Forward();
                screen->Update(0.05f);
            }
            auto* funcs = dynamic_cast<VCListBox*>(screen->Control("FuncListBox"));
            ASSERT_NE(funcs, nullptr);
            for (int f = 0; f < AnalyseFinanceUI::kFunctions; ++f) {
                funcs->RowIndex = f;
                screen->SelectFunction(funcs);
                screen->PaintListPanel(screen->Control(f == 3 ? "ListPanel1" : "ListPanel0"));
                screen->PaintChart(screen->Control("ChartPanel"));
            }
            EXPECT_TRUE(shownValues() == shown) << "the values shown before the failed reply are kept";
        }
    // With the faults spent, the next reload fills the table again.
    center->performance.Clear();
    center->basics.Clear();
    Clear();
    UIMessage reload { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(reload, handled);
    screen->Update(0.2f);
    ASSERT_TRUE(RunUntil([&] { return center->performance.Count() > 0 && center->basics.Count() > 0; }));
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    EXPECT_TRUE(shownValues() == shown);
    Deliver();
}

} // namespace
