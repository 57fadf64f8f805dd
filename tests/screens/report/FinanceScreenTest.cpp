// The statement screen on its shipped layout in a page frame on a real GL
// display; the data center records its requests and answers none (the tests
// fill its lists and send the replies).
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/report/AnalyseFinanceUI.h"
#include "screens/report/ReportScreens.h"
#include "ui/UIMessage.h"

namespace {

// Gives the tests a way into the protected control table, so a control can vanish after the layout
// has loaded normally.
class OpenFinance : public AnalyseFinanceUI {
public:
    using AnalyseFinanceUI::AnalyseFinanceUI;
    void Forget(const std::string& name) { m_controls.erase(name); }
};

constexpr const char* kPerformanceUrl = "BU25-15026a";
constexpr const char* kBasicUrl = "BU25-14681a";

struct FinanceScreenTest : RecordedStockPageTest {
    OpenFinance* screen { nullptr };

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before page is used.
        if (HasFatalFailure())
            return;
        screen = new OpenFinance(page);
        ASSERT_TRUE(screen->Create(false)) << "the screen did not load its layout";
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        // SetUp can stop before the screen exists, hence the null test. The screen was built on
        // the page, so it goes before the base fixture takes its own state down.
        if (screen)
            screen->Release();
        RecordedStockPageTest::TearDown();
    }
    // Plays a data center reply straight into the screen. The flag starts false, so a true result
    // means the screen itself claimed the message. The tests pass a reply's status in p1: 0 for
    // success, otherwise a code such as 401 or 500.
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    // `quarters` performance records from 2024Q4 back, newest first.
    void FillData(int quarters)
    {
        // Clearing first lets a test call this repeatedly without piling up records. With 25
        // quarters the dates run from "202404" back to "201804".
        center->performance.Clear();
        int y = 2024, q = 4;
        for (int i = 0; i < quarters; ++i) {
            auto record = MakeRef<GameCenter::PerformanceData>();
            char date[40];
            std::snprintf(date, sizeof date, "%04d%02d", y, q);
            record->date = date;
            for (size_t c = 1; c <= GameCenter::PerformanceData::kColumns; ++c)
            {
                // Columns count from 1 while cells count from 0. The value differs between
                // neighbouring columns and quarters: column 3 of the third newest record holds
                // 100000 * (3 + 2) = 500000.
                record->cells[c - 1].value = double(100000 * (c + size_t(i)));
                record->cells[c - 1].empty = false;
            }
            center->performance.Add(record);
            // Stepping back from the first quarter lands in the fourth of the year before:
            // "202401" is followed by "202304".
            if (--q == 0) {
                q = 4;
                --y;
            }
        }
        // The key is the code that Start shows; filled lists under this key are what let a reload
        // go without new requests.
        center->performance.SetKey("2330");
        center->basics.Clear();
        center->basics.Add(MakeRef<GameCenter::BasicData>());
        center->basics.SetKey("2330");
    }
    void Start()
    {
        page->ShowStock("2330", "");
        screen->SetVisible(true);
        screen->OnShow(true);
        // Emptied last, so the URL counts in a test cover only what the screen asks for after
        // opening.
        connection.urls.clear();
    }
    VCListBox* List(const char* name) { return dynamic_cast<VCListBox*>(screen->Control(name)); }
    // Sets the row and calls the selection handler directly, without a mouse click. A list name
    // other than "FuncListBox" goes to SelectType. A missing list ends this helper with a failure,
    // but the calling test carries on.
    void Pick(const char* list, int32_t row)
    {
        VCListBox* box = List(list);
        ASSERT_NE(box, nullptr);
        box->RowIndex = row;
        if (std::string(list) == "FuncListBox")
            screen->SelectFunction(box);
        else
            screen->SelectType(box);
    }
};

TEST_F(FinanceScreenTest, TheRegistryMakesTheRealScreen)
{
    RegisterReportScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseFinanceUI", page);
    ASSERT_NE(dynamic_cast<AnalyseFinanceUI*>(made), nullptr);
    EXPECT_EQ(made->ClassName(), "AnalyseFinanceUI");
    EXPECT_EQ(made->LayoutFileName(), "analysefinanceui.xml");
    delete made;
}

TEST_F(FinanceScreenTest, TheChainAsksBothSetsThenBuildsTheRows)
{
    Start();
    // The chain moves on by Update calls: this one builds the rows, the second asks for
    // performance, and the one after that reply asks for the basics.
    screen->Update(0.11f); // reload: rows from the texts
    ASSERT_FALSE(screen->rows.empty());
    for (int f = 0; f < AnalyseFinanceUI::kFunctions; ++f)
        EXPECT_TRUE(std::any_of(screen->rows.begin(), screen->rows.end(),
                                [f](const auto& row) { return row->function == f; }))
            << f;
    screen->Update(0.11f);
    EXPECT_EQ(connection.Count(kPerformanceUrl), 1u);
    FillData(25);
    // FillData fills both lists, so the basics are emptied again; otherwise the chain would have
    // no reason to request them.
    center->basics.Clear();
    EXPECT_TRUE(Send(GameCenter::kPerformanceMessage));
    screen->Update(0.11f);
    EXPECT_EQ(connection.Count(kBasicUrl), 1u);
    FillData(25);
    EXPECT_TRUE(Send(GameCenter::kBasicDataMessage));
    EXPECT_EQ(screen->rows.front()->values.size(), 25u);
    // Function 0 charts five rows over the newest 20 periods.
    EXPECT_EQ(screen->chartSlots, std::vector<int>({ 1, 2, 3, 4, 5 }));
    EXPECT_EQ(screen->chartPoints.size(), 25u);
    EXPECT_GT(screen->scaleMax, screen->scaleMin);
    // The width covers 20 number columns plus the name column, although 25 periods are loaded and
    // each row holds 25 values.
    EXPECT_EQ(screen->contentWidth, float(20 * screen->Control("NumLabel")->Width +
                                          screen->Control("NameLabel")->Width));
    // Filled lists: a reload builds the values without asking again.
    connection.urls.clear();
    Send(ViewPageframeUI::MsgStockShown);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    EXPECT_TRUE(connection.urls.empty());
    EXPECT_EQ(screen->rows.front()->values.size(), 25u);
}

TEST_F(FinanceScreenTest, FunctionsOfferTheirTypesAndAStrayIndexShowsNothing)
{
    Start();
    FillData(8);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    ASSERT_EQ(screen->rows.front()->values.size(), 8u);
    EXPECT_EQ(List("TypeListBox")->Items.size(), 2u); // balance sheet: quarterly and annual
    Pick("TypeListBox", 1);
    EXPECT_EQ(screen->currentType, AnalyseFinanceUI::kTypeAnnual);
    Pick("FuncListBox", 1);
    EXPECT_EQ(List("TypeListBox")->Items.size(), 3u);
    // Changing the function drops the annual choice made above and returns to type 0.
    EXPECT_EQ(screen->currentType, 0);
    EXPECT_TRUE(screen->Control("ChartPanel")->Visible);
    Pick("FuncListBox", 3);
    EXPECT_FALSE(screen->Control("ChartPanel")->Visible);
    EXPECT_TRUE(screen->Control("ListPanel1")->Visible);
    // Index 4 belongs to no function, so both list panels hide and the chart points are emptied.
    Pick("FuncListBox", 4);
    EXPECT_FALSE(screen->Control("ListPanel0")->Visible);
    EXPECT_FALSE(screen->Control("ListPanel1")->Visible);
    EXPECT_TRUE(screen->chartPoints.empty());
    // Painting a stray function draws nothing and reads nothing out of range.
    screen->PaintListPanel(screen->Control("ListPanel0"));
    screen->PaintChart(screen->Control("ChartPanel"));
}

TEST_F(FinanceScreenTest, CellsAndDragsStayInBounds)
{
    int sign = 0;
    // 0.004 rounds to zero at two decimals, so it reads as a dash with sign 0, whereas -0.01
    // survives rounding and keeps its sign. The flag marks an empty cell, which gives a dash even
    // with a value of 5.
    EXPECT_EQ(AnalyseFinanceUI::CellText(0.004, false, sign), "-");
    EXPECT_EQ(sign, 0);
    EXPECT_EQ(AnalyseFinanceUI::CellText(-0.01, false, sign), "-0.01");
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(AnalyseFinanceUI::CellText(1234.5, false, sign), "1,234.50");
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(AnalyseFinanceUI::CellText(5, true, sign), "-");

    Start();
    FillData(25);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    VisualComponent* panel = screen->Control("ListPanel0");
    // Overrides the computed width so that exactly 300 units overhang the panel, whatever the
    // layout says.
    screen->contentWidth = float(panel->Width + 300);
    screen->OnListPanelPress(panel, panel->Left + 400, panel->Top + 10);
    // By whole columns, until the last one ends inside the panel.
    screen->OnListPanelDrag(panel, panel->Left + 400 - 5000, panel->Top + 10);
    // The 300 units are rounded up to whole columns, so three columns is right only while NumLabel
    // is at least 100 and less than 150 wide.
    EXPECT_EQ(screen->scrollX, float(-3 * screen->Control("NumLabel")->Width));
    screen->OnListPanelDrag(panel, panel->Left + 400 + 5000, panel->Top + 10);
    EXPECT_EQ(screen->scrollX, 0.0f);
    screen->OnListPanelRelease(panel);
    // After the release there is no drag in progress, so this movement must leave the offset
    // alone.
    screen->OnListPanelDrag(panel, panel->Left, panel->Top);
    EXPECT_EQ(screen->scrollX, 0.0f);
    // Narrow content: horizontal drags do nothing.
    screen->contentWidth = 10;
    screen->OnListPanelPress(panel, panel->Left + 400, panel->Top + 10);
    screen->OnListPanelDrag(panel, panel->Left, panel->Top + 10);
    EXPECT_EQ(screen->scrollX, 0.0f);
}

TEST_F(FinanceScreenTest, ARefusedTokenIsAskedOnceAndFailuresKeepTheRows)
{
    Start();
    FillData(8);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    const size_t rows = screen->rows.size();
    connection.urls.clear();
    EXPECT_TRUE(Send(GameCenter::kPerformanceMessage, 401));
    EXPECT_TRUE(Send(GameCenter::kBasicDataMessage, 401));
    // Both replies were refused with 401, yet the second must not start another token request
    // while the first is pending.
    EXPECT_EQ(connection.urls.size(), 1u) << "one token request";
    EXPECT_TRUE(Send(GameCenter::kPerformanceMessage, 500));
    // A 500 is handled as a message but must not rebuild or empty what is shown: the row count and
    // the eight values stay.
    EXPECT_EQ(screen->rows.size(), rows);
    EXPECT_EQ(screen->rows.front()->values.size(), 8u);
}

TEST_F(FinanceScreenTest, ALayoutWithoutControlsDoesNotCrash)
{
    // Removed before Start, so opening, reloading, selecting, resizing, painting and dragging all
    // run without them. FuncListBox and ListPanel1 stay because the steps below need them.
    for (const char* name : { "ChartPanel", "NameLabel", "NumLabel", "TitleLabel1", "TypeButton", "TypeListBox",
                              "BitCheckBox2", "MarkLabel", "DateLabel", "ValueLabel", "UnitLabel", "ListPanel0" })
        screen->Forget(name);
    Start();
    FillData(8);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.11f);
    Pick("FuncListBox", 1);
    screen->OnResize(1200, 700);
    VisualComponent* panel = screen->Control("ListPanel1");
    ASSERT_NE(panel, nullptr);
    screen->PaintListPanel(panel);
    screen->OnListPanelPress(panel, 0, 0);
    screen->OnListPanelDrag(panel, 10, 10);
    // Nothing is compared here; getting this far without a crash is the result.
    SUCCEED();
}

} // namespace
