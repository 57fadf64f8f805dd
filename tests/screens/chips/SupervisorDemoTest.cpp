// The directors-and-supervisors page in a page frame against the local demo
// service, on a real GL context with its shipped layout: the distribution
// and its pie, the company basics with their stock links and presses,
// markup in server texts, and failed replies.
#include "ChipsDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/AnalyseSupervisorUI.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "ui/ControlBinding.h"

#include <cstdlib>
#include <functional>

namespace {

std::string StockName(const std::string& code)
{
    const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
    return stock ? stock->Name : std::string();
}

std::string Link(const std::string& code)
{
    return "<a href=\"" + code + "\">" + code + " " + StockName(code) + "</a>";
}

// Every laid-out text of a document, in order.
std::string Shown(HTMLDocument& document)
{
    std::string text;
    for (HTMLItem* item : document.GetItems())
        text += item->Text;
    return text;
}

class SupervisorDemo : public OneStockChipsDemo<AnalyseSupervisorUI> {
protected:
    SupervisorDemo() : OneStockChipsDemo("supervisor") { }

    bool Loaded() { return screen->Distribution().size() == 5 && screen->DataList().size() == 16; }
    VCLabel* Label(const char* name) { return dynamic_cast<VCLabel*>(screen->Control(name)); }
    void Supervisors(const std::string& code, int32_t c1, int32_t c2, int32_t c3, int32_t c4, int32_t c5)
    {
        center->supervisors.Clear();
        auto row = MakeRef<GameCenter::SupervisorData>();
        row->date = "20240503";
        row->cell1 = c1;
        row->cell2 = c2;
        row->cell3 = c3;
        row->cell4 = c4;
        row->cell5 = c5;
        center->supervisors.Add(row);
        center->supervisors.SetKey(code);
    }
    // Presses the middle of a laid-out item of entry `entry`; the messages
    // 16 it sent.
    std::vector<std::string> Press(size_t entry, const std::function<bool(const HTMLItem&)>& which)
    {
        std::vector<std::string> opened;
        const DataListItem& item = *screen->DataList().at(entry);
        VisualComponent* panel = screen->Control("DataListPanel");
        VisualComponent* viewer = screen->Control("ContentViewer");
        for (HTMLItem* run : item.Document->GetItems()) {
            if (!which(*run))
                continue;
            const int32_t x = viewer->Left + run->X + run->Width / 2 - panel->Left;
            const int32_t y = viewer->Top + item.Top - screen->ScrollBar()->Position + run->Y + run->Height / 2 -
                              panel->Top;
            Clear();
            screen->OnDataListPress(panel, 0, x, y);
            for (const Seen& s : Messages())
                if (s.id == MainFrameUI::MsgOpenStock)
                    opened.push_back(s.text);
            break;
        }
        return opened;
    }
};

TEST_F(SupervisorDemo, TheRegistryMakesThePage)
{
    RegisterChipsScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseSupervisorUI", page);
    EXPECT_NE(dynamic_cast<AnalyseSupervisorUI*>(made), nullptr);
    delete made;
}

// Stock links: empty pieces are skipped, an unknown code adds its separator
// but no link, and names are escaped.
TEST_F(SupervisorDemo, StockLinksSkipEmptyPiecesAndUnknownCodes)
{
    const std::string a = Link("2330"), b = Link("2317");
    const struct {
        const char* cell;
        std::string links;
    } cases[] = {
        { "2330,2317", a + " , " + b },
        { "2330,,2317", a + " , " + b },
        { ",2330,", a },
        { "2330,XXXX,2317", a + " , " + " , " + b },
        { "XXXX,2330", a },
        { "2330,XXXX", a + " , " },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyseSupervisorUI::StockLinks(c.cell), c.links) << c.cell;
    // A name with markup stays text.
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2330"));
    ASSERT_NE(stock, nullptr);
    stock->Name = "A&B<input>";
    EXPECT_EQ(AnalyseSupervisorUI::StockLinks("2330"), "<a href=\"2330\">2330 A&amp;B&lt;input&gt;</a>");
}

// The distribution of one row: the example of 100 (the directors), 200, 300,
// 400 of 2,000 shares, the rest 1,000; a total of 0; groups holding more
// than all the shares.
TEST_F(SupervisorDemo, DistributionEntriesSectorsAndBadTotals)
{
    page->ShowStock("2330", "");
    Supervisors("2330", 100, 200, 300, 400, 2000);
    screen->FillDistribution();
    const auto& items = screen->Distribution();
    ASSERT_EQ(items.size(), 5u);
    const float percents[] = { 5, 10, 15, 20, 50 };
    for (size_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(items[k]->Percent, percents[k]) << k;
    EXPECT_EQ(items[4]->Shares, 1000);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_GE(items[k]->Sector.size(), 6u) << k;
    EXPECT_EQ(Label("SharesLabel")->Caption, "2,000");
    EXPECT_TRUE(Label("SharesLabel")->Visible);
    ASSERT_EQ(screen->DistribList()->Items.size(), 15u);
    EXPECT_EQ(screen->DistribList()->Items[2], "5.00");
    EXPECT_EQ(screen->DistribList()->Items[13], "1000");

    Supervisors("2330", 100, 200, 300, 400, 0);
    screen->FillDistribution();
    EXPECT_TRUE(screen->Distribution().empty());
    EXPECT_FALSE(Label("SharesLabel")->Visible);
    EXPECT_FALSE(Label("SharesTitleLabel")->Visible);

    // The fifth part is negative: listed, but no sector.
    Supervisors("2330", 100, 1000, 1000, 500, 2000);
    screen->FillDistribution();
    ASSERT_EQ(screen->Distribution().size(), 5u);
    EXPECT_EQ(screen->Distribution()[4]->Shares, -600);
    EXPECT_TRUE(screen->Distribution()[4]->Sector.empty());
    EXPECT_EQ(screen->DistribList()->Items.size(), 15u);

    // A row held for another stock is not shown for this one.
    Supervisors("2317", 100, 200, 300, 400, 2000);
    screen->FillDistribution();
    EXPECT_TRUE(screen->Distribution().empty());
}

// The distribution list's three columns share its width at any page size:
// in a small window no column falls outside it and no scroll bar crosses the
// rows below.
TEST_F(SupervisorDemo, TheDistributionColumnsFitTheListAtEverySize)
{
    page->ShowStock("2330", "");
    Supervisors("2330", 100, 200, 300, 400, 2000);
    for (const auto& size : { std::pair<int32_t, int32_t> { 1440, 734 }, { 960, 489 }, { 1920, 979 } }) {
        SCOPED_TRACE(size.first);
        screen->Resize(size.first, size.second);
        screen->FillDistribution();
        VCListBox* list = screen->DistribList();
        ASSERT_NE(list, nullptr);
        list->Update();
        ASSERT_EQ(list->ColumnWidths.size(), 3u);
        int32_t sum = 0;
        for (int32_t width : list->ColumnWidths) {
            EXPECT_GT(width, list->Width / 5);
            sum += width;
        }
        EXPECT_LE(sum, list->Width);
        EXPECT_GE(sum, list->Width - 3);
        EXPECT_FALSE(list->HScrollBar->Visible);
        EXPECT_FALSE(list->VScrollBar->Visible);
    }
}

// The pie is cut from the tinted disc: the first sector (0 to 36 degrees)
// in its colour, the last (162 to 360) in its own.
TEST_F(SupervisorDemo, ThePieShowsEachSectorInItsColour)
{
    page->ShowStock("2330", "");
    Supervisors("2330", 100, 200, 300, 400, 2000);
    screen->FillDistribution();
    VisualComponent* disc = screen->Control("ColorPanel");
    ASSERT_NE(disc, nullptr);
    disc->Left = disc->Top = 10;
    disc->Width = disc->Height = 100;
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    screen->PaintPie(screen->Control("PiePanel"));
    display->EndFrame();
    const struct {
        int x, y;
        uint32_t rgb;
    } cases[] = { { 10 + 61, 10 + 17, 0xffa03d }, { 10 + 20, 10 + 50, 0x91d8a0 } };
    for (const auto& c : cases) {
        const uint32_t pixel = ctx->ReadPixel(c.x, c.y);
        const int r = pixel & 255, g = (pixel >> 8) & 255, b = (pixel >> 16) & 255;
        EXPECT_NEAR(r, int(c.rgb >> 16), 12) << std::hex << pixel;
        EXPECT_NEAR(g, int((c.rgb >> 8) & 255), 12) << std::hex << pixel;
        EXPECT_NEAR(b, int(c.rgb & 255), 12) << std::hex << pixel;
    }
}

// Both data sets come from the service; people with markup show as text,
// links open their stock, other entries open nothing.
// The 董監 distribution of the service's newest row as the member reads its
// list: the directors, the three institutions and the rest, which is what
// all five leave, so the parts make 100% of all the shares.
TEST_F(SupervisorDemo, TheDistributionOfTheReplyMakesAllTheShares)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    RefPtr<GameCenter::SupervisorData> row = center->supervisors.At(0);
    ASSERT_TRUE(row);
    const std::vector<std::string>& items = screen->DistribList()->Items;
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items[1], std::to_string(row->cell1)); // the directors first
    double sum = 0;
    for (size_t k = 0; k < 5; ++k)
        sum += std::atof(items[3 * k + 2].c_str());
    EXPECT_NEAR(sum, 100, 0.03);
    EXPECT_EQ(items[13], std::to_string(int64_t(row->cell5) - row->cell1 - row->cell2 - row->cell3 - row->cell4));
}

TEST_F(SupervisorDemo, BasicsAndLinksComeFromTheService)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_EQ(Find(GameCenter::kSupervisorMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kBasicDataMessage)->p1, 0);
    EXPECT_NE(Label("SharesLabel")->Caption.find(','), std::string::npos);
    const auto& list = screen->DataList();
    EXPECT_FALSE(Shown(*list[0]->Document).empty());
    // The chairman "陳<志明>" is text: no tag, no form control.
    EXPECT_EQ(Shown(*list[4]->Document), "陳<志明>");
    EXPECT_EQ(list[2]->Height, dynamic_cast<VCLabel*>(screen->Control("TitleLabel"))->Height);

    // A link of the peers opens its stock; the first entry opens nothing.
    std::string target;
    const auto link = [&target](const HTMLItem& run) {
        if (run.Link.empty())
            return false;
        target = run.Link;
        return true;
    };
    const std::vector<std::string> opened = Press(15, link);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], target);
    EXPECT_TRUE(Press(0, [](const HTMLItem&) { return true; }).empty());
    // The transfer agent opens its code, which the stock table knows.
    const std::vector<std::string> agent = Press(12, [](const HTMLItem&) { return true; });
    ASSERT_EQ(agent.size(), 1u);
    EXPECT_NE(StockPreset::Table().FindByKey(agent[0]), nullptr);

    // Drawing the page with its pie does not fail. The rows are drawn from
    // one template viewer, which never shows a bar of its own: a bar would
    // stay where the template lies and cross the rows there.
    for (const auto& size : { std::pair<int32_t, int32_t> { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(size.first);
        screen->Resize(size.first, size.second);
        DrawPage();
        auto* viewer = dynamic_cast<VCHTMLViewer*>(screen->Control("ContentViewer"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_FALSE(viewer->HScrollBar->Visible);
        EXPECT_FALSE(viewer->VScrollBar->Visible);
    }

    // Another stock: both areas emptied, then asked again.
    Clear();
    Show("2317");
    EXPECT_TRUE(screen->Distribution().empty());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
}

// Markup in server texts shows as text and makes no form control; an entry
// 13 whose first word is no stock opens nothing.
TEST_F(SupervisorDemo, MarkupIsTextAndAnAgentThatIsNoStockOpensNothing)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    RefPtr<GameCenter::BasicData> row = center->basics.At(0);
    ASSERT_TRUE(row);
    row->text13 = "XXXX agent";
    row->text7 = "<input>";
    row->text8 = "A&B";
    screen->BuildDataList();
    ASSERT_EQ(screen->DataList().size(), 16u);
    EXPECT_EQ(Shown(*screen->DataList()[4]->Document), "<input>");
    EXPECT_EQ(Shown(*screen->DataList()[5]->Document), "A&B");
    for (const auto& entry : screen->DataList())
        for (HTMLItem* item : entry->Document->GetItems())
            EXPECT_EQ(item->Kind, HTML_ITEM_TEXT) << entry->Title;
    EXPECT_TRUE(Press(12, [](const HTMLItem&) { return true; }).empty());
}

// A 500, an empty body and a truncated body leave the page usable, not
// waiting; a later good reply fills it. (The page's own refresh may ask
// again meanwhile and be answered, so what it shows right after the fault
// is not checked.)
TEST_F(SupervisorDemo, FailedRepliesLeaveThePageUsable)
{
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15030a/2330", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-14681a/2330", fault));
        center->supervisors.Clear();
        center->basics.Clear();
        Clear();
        Show("2330");
        ASSERT_TRUE(RunUntil([&] {
            return Find(GameCenter::kSupervisorMessage) != nullptr && Find(GameCenter::kBasicDataMessage) != nullptr;
        }));
        Settle();
        EXPECT_FALSE(screen->pending);
        DrawPage();
    }
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
}

// Without a stock nothing is asked and both areas say so.
TEST_F(SupervisorDemo, NoStockAsksNothing)
{
    center->supervisors.Clear();
    center->basics.Clear();
    Clear();
    Show("");
    Settle();
    EXPECT_EQ(Find(GameCenter::kSupervisorMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kBasicDataMessage), nullptr);
    EXPECT_TRUE(screen->pieNoData);
    EXPECT_TRUE(screen->listNoData);
    EXPECT_EQ(Label("NoDataLabel")->Caption, GetText(88));
    EXPECT_EQ(screen->ScrollBar()->Max, 0);
}

} // namespace
