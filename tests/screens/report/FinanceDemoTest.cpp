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
#include <regex>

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
    // A drag to the left stops with the last column whole at the right edge,
    // less than a column's room left after it.
    funcs->RowIndex = 1;
    screen->SelectFunction(funcs);
    VisualComponent* panel = screen->Control("ListPanel0");
    VisualComponent* num = screen->Control("NumLabel");
    ASSERT_NE(num, nullptr);
    screen->OnListPanelPress(panel, panel->Left + 500, panel->Top + 40);
    screen->OnListPanelDrag(panel, panel->Left - 5000, panel->Top + 40);
    screen->OnListPanelRelease(panel);
    const int32_t columns =
        int32_t(std::min(screen->rows.front()->values.size(), AnalyseFinanceUI::kVisiblePeriods));
    const float end = float(num->Left + columns * num->Width) + screen->scrollX;
    EXPECT_LE(end, float(panel->Left + panel->Width));
    EXPECT_GT(end, float(panel->Left + panel->Width - num->Width));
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

// Each statement table as a member reads it from the demo's 2330: the
// quarters newest first left to right, and each row's figures under their
// quarters in that order. Amounts take no colour, a negative one neither
// (an amount is not a change); a growth rate or ratio takes its sign's.
TEST_F(FinanceDemo, EachTableReadsItsFiguresUnderTheirQuartersInOrder)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    Settle(screen);
    auto* funcs = dynamic_cast<VCListBox*>(screen->Control("FuncListBox"));
    VisualComponent* heading = screen->Control("TitleLabel1");
    ASSERT_TRUE(funcs && heading);
    const int32_t column = heading->Width;
    using C = CellWant;
    const std::vector<std::string> quarters = { "2023Q04", "2023Q03", "2023Q02", "2023Q01", "2022Q04" };
    const struct {
        int function;
        const char* row;
        std::vector<CellWant> cells; // from the newest quarter on
    } cases[] = {
        { 0, "流動資產", { { "3,728.41", C::kFlat }, { "3,651.22", C::kFlat }, { "3,797.04", C::kFlat } } },
        { 0, "存貨", { { "66.10", C::kFlat }, { "58.30", C::kFlat }, { "64.24", C::kFlat } } },
        { 0, "資產總額", { { "4,094.50", C::kFlat }, { "4,015.41", C::kFlat }, { "4,163.73", C::kFlat } } },
        { 1, "營業收入", { { "399.12", C::kFlat }, { "348.59", C::kFlat }, { "373.60", C::kFlat } } },
        { 1, "稅後淨利", { { "46.16", C::kFlat }, { "53.03", C::kFlat }, { "47.55", C::kFlat } } },
        { 2, "營業活動現金流量",
          { { "20.81", C::kFlat }, { "70.95", C::kFlat }, { "57.00", C::kFlat }, { "82.34", C::kFlat },
            { "-9.63", C::kFlat } } },
        { 2, "籌資活動現金流量", { { "10.85", C::kFlat }, { "-186.26", C::kFlat }, { "33.02", C::kFlat } } },
        { 3, "每股盈餘成長率",
          { { "10.68", C::kRise }, { "-11.19", C::kFall }, { "2.33", C::kRise }, { "10.53", C::kRise },
            { "-27.82", C::kFall } } },
        { 3, "毛利率", { { "35.99", C::kRise }, { "35.35", C::kRise }, { "33.54", C::kRise } } },
        { 3, "營業現金流對流動負債比",
          { { "1.24", C::kRise }, { "4.30", C::kRise }, { "3.33", C::kRise }, { "4.91", C::kRise },
            { "-0.59", C::kFall } } },
    };
    // Whether `t` starts inside the k-th quarter's column.
    auto inColumn = [&](const DrawnText& t, size_t k) {
        const int32_t left = heading->Left + int32_t(k) * column + int32_t(screen->scrollX);
        return t.x >= left && t.x < left + column;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        funcs->RowIndex = c.function;
        screen->SelectFunction(funcs);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const std::vector<DrawnText> heads =
            LineCellsLeftToRight(frame.texts, frame.Find(quarters.front()), heading->Left, 2);
        ASSERT_GE(heads.size(), quarters.size()) << frame.Joined();
        for (size_t k = 0; k < quarters.size(); ++k) {
            EXPECT_EQ(heads[k].text, quarters[k]);
            EXPECT_TRUE(inColumn(heads[k], k)) << heads[k].text << " at " << heads[k].x;
        }
        const size_t at = frame.Find(c.row);
        ASSERT_LT(at, frame.texts.size()) << frame.Joined();
        ASSERT_LT(frame.texts[at].x, heading->Left) << "the row's name stands left of the figures";
        const std::vector<DrawnText> line = LineCellsLeftToRight(frame.texts, at, frame.texts[at].x, 2);
        ASSERT_GT(line.size(), c.cells.size());
        EXPECT_TRUE(RowReads(line, 1, c.cells));
        for (size_t k = 0; k < c.cells.size(); ++k)
            EXPECT_TRUE(inColumn(line[k + 1], k)) << line[k + 1].text << " at " << line[k + 1].x << " not under "
                                                  << quarters[k];
    }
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

// The balance sheet's table scrolls sideways by a drag: where it opens and
// wherever a drag leaves it, every quarter heading and figure drawn stands
// in a column whole inside the panel, not cut at its right edge or half
// under the item names, and the oldest quarter comes whole into view at the
// drag's end. The first row lies under the headings' band as far below it
// as the next row lies below the first.
TEST_F(FinanceDemo, TheTableDrawsWholeColumnsAndItsFirstRowUnderTheHeadings)
{
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    screen->OnShow(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->rows.empty() && !screen->rows.front()->values.empty(); }));
    Settle(screen);
    VisualComponent* panel = screen->Control("ListPanel0");
    VisualComponent* heading = screen->Control("TitleLabel1");
    ASSERT_TRUE(panel && heading);
    const int32_t right = panel->Left + panel->Width, column = heading->Width;
    const StatementRow& firstRow = *screen->rows.front();
    ASSERT_EQ(firstRow.function, 0);
    const int32_t columns = int32_t(std::min(firstRow.values.size(), AnalyseFinanceUI::kVisiblePeriods));
    ASSERT_GT(columns * column, right - heading->Left) << "the table is wider than its panel";
    const std::regex quarter("\\d{4}Q\\d{2}");
    auto check = [&](const std::string& where) {
        SCOPED_TRACE(where);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        std::vector<std::string> shown;
        int32_t k = 0;
        for (const DrawnText& t : frame.texts) {
            if (!std::regex_match(t.text, quarter))
                continue;
            // The headings are drawn newest first, one a column.
            const int32_t left = heading->Left + k++ * column + int32_t(screen->scrollX);
            EXPECT_GE(t.x, left) << t.text;
            EXPECT_LT(t.x, left + column) << t.text;
            if (left + column <= heading->Left)
                continue; // scrolled under the names
            EXPECT_GE(left, heading->Left) << t.text << " half under the names";
            EXPECT_LE(left + column, right) << t.text << " cut at the edge";
            shown.push_back(t.text);
        }
        EXPECT_EQ(shown.size(), size_t((right - heading->Left) / column)) << frame.Joined();
        // The first row holds a figure under each heading shown.
        const size_t at = frame.Find("流動資產");
        EXPECT_LT(at + shown.size(), frame.texts.size());
        for (size_t c = 1; c <= shown.size() && at + c < frame.texts.size(); ++c)
            EXPECT_NE(std::atof(frame.texts[at + c].text.c_str()), 0.0) << frame.texts[at + c].text;
        return shown;
    };
    const std::vector<std::string> opened = check("opened");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), "2023Q04");
    {
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const DrawnText& head = frame.texts[frame.Find(opened.front())];
        const DrawnText& first = frame.texts[frame.Find("流動資產")];
        const DrawnText& second = frame.texts[frame.Find("現金及約當現金")];
        EXPECT_NEAR(first.y - head.y, second.y - first.y, 1) << head.y << " " << first.y << " " << second.y;
    }
    // Part of a column's width, then as far as the drag goes.
    screen->OnListPanelPress(panel, panel->Left + 700, panel->Top + 40);
    screen->OnListPanelDrag(panel, panel->Left + 700 - column / 3, panel->Top + 40);
    check("a third of a column");
    screen->OnListPanelDrag(panel, panel->Left + 700 - column * 3 / 2 - 7, panel->Top + 40);
    check("a column and a half");
    screen->OnListPanelDrag(panel, panel->Left - 5000, panel->Top + 40);
    screen->OnListPanelRelease(panel);
    const std::vector<std::string> end = check("the drag's end");
    ASSERT_FALSE(end.empty());
    const int32_t oldest = firstRow.periodCodes[size_t(columns - 1)];
    char text[16];
    std::snprintf(text, sizeof text, "%04dQ%02d", oldest / 100, oldest % 100);
    EXPECT_EQ(end.back(), text);
}

