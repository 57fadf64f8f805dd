// The stock comparison page: its cell texts and list order on plain numbers,
// then the page on its own layout against the local demo service: the
// search, the ten-row limit, reordering and deleting rows, the comparison
// saved with its list, faulty replies that change nothing, and the report
// address that only a web address opens.
#include "DialogFixture.h"
#include "support/DrawnTexts.h"
#include "datacenter/demo/DemoCenter.h"

#include "datacenter/records/FinancialRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/glesDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/watchlist/grid/CompareUI.h"
#include "support/MediaTables.h"
#include "support/PageFit.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

TEST(CompareTable, CellsShowTwoDecimalsAndANegativePegAsADash)
{
    struct Case {
        size_t row;
        float value;
        const char* text;
    } const cases[] = {
        { comparetable::kPegRow, -0.5f, "-" },
        { comparetable::kPegRow, 0.5f, "0.50" },
        { comparetable::kPegRow, 0.0f, "0.00" },
        // The page stores capital expenditures reversed: 120 is shown -120.00.
        { comparetable::kCapexRow, -120.0f, "-120.00" },
        { 0, -0.5f, "-0.50" },
        { 0, 1234567.0f, "1234567.00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(comparetable::CellText(c.row, c.value), c.text) << c.row << " " << c.value;
    EXPECT_STREQ(comparetable::kFigureKeys[comparetable::kPegRow], "PEG");
    EXPECT_STREQ(comparetable::kFigureKeys[comparetable::kCapexRow], "capital_expenditures");
}

TEST(CompareTable, ADroppedRowGoesWhereItWasReleasedAndTheOthersKeepTheirOrder)
{
    using Order = std::vector<size_t>;
    struct Case {
        size_t dragged;
        int32_t y;
        Order order;
    } const cases[] = {
        { 1, 1000, { 0, 2, 3, 1 } }, // below the last row: last
        { 3, -5, { 3, 0, 1, 2 } },   // above the first row: first
        { 2, 0, { 2, 0, 1, 3 } },
        { 0, 150, { 1, 2, 3, 0 } },  // the others move up by a row: below them all
        { 0, 120, { 1, 2, 0, 3 } },  // into the third row, from above
        { 3, 110, { 0, 1, 3, 2 } },  // into the third row, from below: before it
        { 3, 90, { 0, 3, 1, 2 } },   // into the second row, from below
        { 2, 125, { 0, 1, 2, 3 } },  // on itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(comparetable::DropOrder(4, 50, c.dragged, c.y), c.order) << c.dragged << " at " << c.y;
}

TEST(CompareTable, TheTableScrollsOnlyWhenItIsWiderThanItsPanel)
{
    // Two columns and the names: three widths of 240 against 700 and 800.
    EXPECT_EQ(comparetable::ClampScroll(-50, 720, 800), 0);
    EXPECT_EQ(comparetable::ClampScroll(-10, 720, 700), -10);
    EXPECT_EQ(comparetable::ClampScroll(-50, 720, 700), -20); // never left of its end
    EXPECT_EQ(comparetable::ClampScroll(30, 720, 700), 0);    // nor right of its start
}

// The page noting the replies it was handed: the manager offers a reply to
// the active screen first, and the page keeps those it handles.
class ComparePage : public CompareUI {
public:
    void OnMessage(UIMessage& message, bool& handled) override
    {
        seen.push_back({ message.id, message.p1 });
        CompareUI::OnMessage(message, handled);
    }
    const std::pair<int32_t, int64_t>* Seen(int32_t id) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->first == id)
                return &*it;
        return nullptr;
    }
    std::vector<std::pair<int32_t, int64_t>> seen;
};

class CompareDemo : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-compare-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_TRUE(LoadMediaStockTable());
        ASSERT_TRUE(LoadMediaStringTable());
        profile = std::make_unique<Profile>(documents + "/");
        profile->Load(documents + "/user_profile.xml"); // none yet: where Save writes
        Profile::Current = profile.get();
        ASSERT_TRUE(SignIn());
        GetFrameHooks().openInBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    void TearDown() override
    {
        GetFrameHooks().openInBrowser = nullptr;
        if (page)
            page->Release();
        Deliver();
        Profile::Current = nullptr;
        StockPreset::Table().Clear();
        StringPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }

    // The page shown over `history`; its first comparison not yet sent.
    ComparePage* Open(const std::vector<std::string>& history)
    {
        profile->CompareHistory = history;
        auto* made = new ComparePage();
        if (!made->Create(false))
            return nullptr;
        made->SetCenter(center.get());
        made->SetVisible(true);
        page = made;
        return made;
    }
    // The reply of a request the page sent, handed to the page; its result.
    int64_t Answer(int32_t id)
    {
        page->seen.clear();
        if (!PumpUntil([&] { return Find(id) || page->Seen(id); }))
            return -1;
        if (page->Seen(id))
            return page->Seen(id)->second; // delivered to the page itself
        const int64_t result = Find(id)->p1;
        UIMessage reply { id, result, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        EXPECT_TRUE(handled);
        return result;
    }
    // Whether a reply comes within a short wait (for requests never sent).
    bool Replied(int32_t id)
    {
        page->seen.clear();
        return PumpUntil([&] { return Find(id) || page->Seen(id); }, 300);
    }
    int64_t CompareNow()
    {
        ClearMessages();
        page->Compare();
        return Answer(CompareUI::kCompareMessage);
    }
    std::vector<std::string> ColumnCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& column : page->Columns())
            codes.push_back(column->stockCode);
        return codes;
    }
    // The box the page shows, or null.
    const MessageBoxRequest* Box() const
    {
        return page->MessageBox() && page->MessageBox()->IsVisible() ? &page->MessageBox()->Request() : nullptr;
    }
    // As typed: the caret stands at the end when the text changes.
    void Type(const std::string& text)
    {
        page->StockEdit()->Caret = VCEdit::CountChars(text);
        page->StockEdit()->SetText(text);
        page->StockEdit()->Caret = VCEdit::CountChars(text);
    }
    std::vector<std::string> Entries() const { return page->StockListBox()->Items; }
    // A press and a release inside the list panel, at row `row`'s middle,
    // `x` from the panel's left.
    int32_t RowMiddle(size_t row) const
    {
        const int32_t h = page->Items().empty() ? 0 : page->Items().front()->height;
        return int32_t(row) * h + h / 2;
    }
    int32_t BandMiddle(const VisualComponent* band) const
    {
        return band->Left - page->StockListPanel()->Left + band->Width / 2;
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
    ComparePage* page { nullptr };
    std::vector<std::string> opened;
};

TEST_F(CompareDemo, TheLayoutHoldsEveryControlThePageBinds)
{
    ASSERT_NE(Open({}), nullptr);
    for (const char* name : { "BgPanel", "StockListPanel", "StockEdit", "StockListBox", "StockLabel", "DelPanel",
                              "MovePanel", "LinePanel", "BoardPanel", "ExportButton", "ConfirmButton",
                              "ItemListPanel", "TopPanel", "TitlePanel", "TitleLabel", "NameLabel", "NumLabel",
                              "SeperatePanel", "ScrollBar" })
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
    // The templates and the drop-down are not drawn on their own.
    for (const char* name : { "StockLabel", "DelPanel", "MovePanel", "LinePanel", "BoardPanel", "TitleLabel",
                              "NameLabel", "NumLabel", "SeperatePanel", "StockListBox" })
        EXPECT_FALSE(FindControl(*page, name)->Visible) << name;
}

TEST_F(CompareDemo, TheSearchListsListedStocksByCodePrefixOrByName)
{
    ASSERT_NE(Open({}), nullptr);
    Type("23");
    std::vector<std::string> entries = Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(page->StockListBox()->Visible);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "2330 台積電"), entries.end());
    for (const std::string& entry : entries)
        EXPECT_EQ(entry.compare(0, 2, "23"), 0) << entry;
    // The emerging board (IsListed 3) is not offered.
    Type("74");
    for (const std::string& entry : Entries())
        EXPECT_NE(entry.compare(0, 4, "7402"), 0) << entry;
    Type("積電");
    entries = Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "2330 台積電"), entries.end());
    for (const std::string& entry : entries)
        EXPECT_NE(entry.find("積電"), std::string::npos) << entry;

    // Up from no selection takes the last entry, Down wraps to the first;
    // the edit shows it without searching again.
    Type("23");
    entries = Entries();
    page->OnEditKey(VKey::Up);
    EXPECT_EQ(page->StockEdit()->GetText(), entries.back());
    page->OnEditKey(VKey::Down);
    EXPECT_EQ(page->StockEdit()->GetText(), entries.front());
    EXPECT_EQ(Entries(), entries);
    // Typing on inside the completion ("0" after "23") drops the rest of it.
    page->StockEdit()->Caret = 3;
    page->StockEdit()->SetText("230" + entries.front().substr(2));
    EXPECT_EQ(page->StockEdit()->GetText(), "230");
    ASSERT_FALSE(Entries().empty());
    for (const std::string& entry : Entries())
        EXPECT_EQ(entry.compare(0, 3, "230"), 0) << entry;

    // Return with nothing selected adds the first entry on the next update.
    Type("2317");
    page->StockListBox()->RowIndex = -1;
    page->OnEditKey(VKey::Return);
    EXPECT_TRUE(page->AddPending());
    page->Update(0);
    ASSERT_EQ(page->Items().size(), 1u);
    EXPECT_EQ(page->Items()[0]->code, "2317");
    EXPECT_EQ(page->Items()[0]->label, "2317 鴻海");
    EXPECT_TRUE(page->StockEdit()->GetText().empty());
    EXPECT_FALSE(page->StockListBox()->Visible);
    // With no entry at all, nothing is added.
    Type("0000");
    page->OnEditKey(VKey::Return);
    page->Update(0);
    EXPECT_EQ(page->Items().size(), 1u);
}

TEST_F(CompareDemo, TheListTakesTenStocksAndRefusesTheEleventh)
{
    ASSERT_NE(Open({ "2330", "2317", "2454", "2382", "2303", "2308", "2412", "2881", "2882" }), nullptr);
    ASSERT_EQ(page->Items().size(), 9u);
    Type("1101");
    page->OnEditKey(VKey::Return);
    page->Update(0);
    ASSERT_EQ(page->Items().size(), 10u);
    EXPECT_EQ(Box(), nullptr);
    Type("1102");
    page->OnEditKey(VKey::Return);
    page->Update(0);
    EXPECT_EQ(page->Items().size(), 10u);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->title, "err");
    EXPECT_EQ(Box()->text, GetText(CompareUI::kListFullText));
    EXPECT_FALSE(page->StockListBox()->Visible);
    page->MessageBox()->SetVisible(false);

    // Ten columns are wider than the table: it is dragged sideways by whole
    // columns, never right of its start nor further left than its last
    // column whole inside the table.
    ASSERT_EQ(CompareNow(), 0);
    ASSERT_GE(page->Columns().size(), 6u);
    const float panel = float(page->ItemListPanel()->Width);
    const float column = float(page->Columns().front()->width);
    ASSERT_EQ(column, 100);
    ASSERT_GT(page->TotalWidth(), panel);
    page->OnTablePress(800, 300);
    page->OnTableMove(700, 300);
    EXPECT_EQ(page->ScrollX(), -100);
    page->OnTableMove(-5000, 300);
    EXPECT_EQ(std::fmod(page->ScrollX(), column), 0);
    EXPECT_LE(page->TotalWidth() + page->ScrollX(), panel);
    EXPECT_GT(page->TotalWidth() + page->ScrollX(), panel - column);
    page->OnTableMove(5000, 300);
    EXPECT_EQ(page->ScrollX(), 0);
    page->OnTableRelease();
    page->OnTableMove(700, 300);
    EXPECT_EQ(page->ScrollX(), 0);
}

TEST_F(CompareDemo, RowsAreDraggedFirstAndLastDeletedInTheirBandAndOpenedElsewhere)
{
    ASSERT_NE(Open({ "2330", "2317", "2454", "2382", "9999" }), nullptr);
    // A code the stock table lacks is dropped.
    ASSERT_EQ(page->ItemCodes(), (std::vector<std::string> { "2330", "2317", "2454", "2382" }));
    const int32_t handle = BandMiddle(page->MovePanel());
    page->OnStockPress(handle, RowMiddle(1));
    page->OnStockMove(handle, RowMiddle(6));
    page->OnStockRelease(handle, RowMiddle(6));
    EXPECT_EQ(page->ItemCodes(), (std::vector<std::string> { "2330", "2454", "2382", "2317" }));
    page->OnStockPress(handle, RowMiddle(2));
    page->OnStockRelease(handle, -5);
    EXPECT_EQ(page->ItemCodes(), (std::vector<std::string> { "2382", "2330", "2454", "2317" }));
    for (size_t i = 0; i < page->Items().size(); ++i)
        EXPECT_EQ(page->Items()[i]->position, RowMiddle(i) - RowMiddle(0));

    // Outside the delete band a click opens the stock and keeps the row;
    // inside it the row goes at once.
    const int32_t label = page->StockListPanel()->Width / 2;
    page->OnStockPress(label, RowMiddle(1));
    page->OnStockRelease(label, RowMiddle(1));
    EXPECT_EQ(page->Items().size(), 4u);
    EXPECT_EQ(Box(), nullptr);
    const int32_t del = BandMiddle(page->DelPanel());
    page->OnStockPress(del, RowMiddle(1));
    page->OnStockRelease(del, RowMiddle(2)); // released on another row: nothing
    EXPECT_EQ(page->Items().size(), 4u);
    page->OnStockPress(del, RowMiddle(1));
    page->OnStockRelease(del, RowMiddle(1));
    EXPECT_EQ(page->ItemCodes(), (std::vector<std::string> { "2382", "2454", "2317" }));
    // The profile changes only with a comparison.
    EXPECT_EQ(profile->CompareHistory.size(), 5u);
}

TEST_F(CompareDemo, TheFirstUpdateComparesAndAComparisonKeepsItsList)
{
    ASSERT_NE(Open({ "2330", "2317", "2454", "2382" }), nullptr);
    ClearMessages();
    page->Update(0);
    EXPECT_EQ(Answer(CompareUI::kCompareMessage), 0);
    ASSERT_EQ(ColumnCodes(), (std::vector<std::string> { "2330", "2317", "2454", "2382" }));
    {
        RefMutexLock lock(center->quomCompares.mutex());
        const auto& record = *center->quomCompares.Records().front();
        const CompareColumn& column = *page->Columns().front();
        EXPECT_EQ(column.stockName, "台積電");
        EXPECT_EQ(column.values[0], record.Value("EPS"));
        EXPECT_EQ(column.values[comparetable::kCapexRow], -record.Value("capital_expenditures"));
        EXPECT_EQ(column.width, FindControl(*page, "TitleLabel")->Width);
        EXPECT_EQ(page->TotalWidth(), float(5 * column.width));
    }
    // Later updates send nothing by themselves.
    ClearMessages();
    page->Update(0);
    EXPECT_FALSE(Replied(CompareUI::kCompareMessage));

    // A new list: the export still reports the compared one.
    const int32_t del = BandMiddle(page->DelPanel());
    page->OnStockPress(del, RowMiddle(0));
    page->OnStockRelease(del, RowMiddle(0));
    ClearMessages();
    page->OnExport();
    EXPECT_EQ(Answer(CompareUI::kReportMessage), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Origin() + "/AltavoApi/report/2330_2317_2454_2382.html");
    EXPECT_EQ(CompareNow(), 0);
    EXPECT_EQ(ColumnCodes(), (std::vector<std::string> { "2317", "2454", "2382" }));
    EXPECT_EQ(profile->CompareHistory, (std::vector<std::string> { "2317", "2454", "2382" }));
    {
        Profile saved(documents + "/");
        EXPECT_TRUE(saved.Load(documents + "/user_profile.xml"));
        EXPECT_EQ(saved.CompareHistory, profile->CompareHistory);
    }
    Profile::Current = profile.get();

    // One row is no comparison.
    page->OnStockPress(del, RowMiddle(0));
    page->OnStockRelease(del, RowMiddle(0));
    page->OnStockPress(del, RowMiddle(0));
    page->OnStockRelease(del, RowMiddle(0));
    ASSERT_EQ(page->Items().size(), 1u);
    ClearMessages();
    page->Compare();
    EXPECT_FALSE(Replied(CompareUI::kCompareMessage));
}

// The page as the member reads it: the list's entries in its order, and the
// table's columns left to right in that order, each drawing the reply's own
// figures of its stock (its EPS first, its capital expenditures reversed
// among the figures before the next column's).
TEST_F(CompareDemo, TheTableDrawsEachStockWithItsOwnFigures)
{
    const std::vector<std::string> codes { "2330", "2317", "2454", "2382" };
    ASSERT_NE(Open(codes), nullptr);
    ClearMessages();
    page->Update(0);
    ASSERT_EQ(Answer(CompareUI::kCompareMessage), 0);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    std::vector<std::string> entries;
    for (const std::string& code : codes) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        ASSERT_NE(stock, nullptr) << code;
        entries.push_back(code + " " + stock->Name);
    }
    EXPECT_EQ(DrawnOrder(drawn, entries), entries);

    std::vector<std::pair<std::string, std::string>> figures; // EPS and capital expenditures, by column
    {
        RefMutexLock lock(center->quomCompares.mutex());
        for (const std::string& code : codes)
            for (const auto& record : center->quomCompares.Records())
                if (record->stockNo == code)
                    figures.emplace_back(comparetable::CellText(0, record->Value("EPS")),
                                         comparetable::CellText(comparetable::kCapexRow,
                                                                -record->Value("capital_expenditures")));
    }
    ASSERT_EQ(figures.size(), codes.size());
    size_t from = DrawnAt(drawn, entries.back());
    ASSERT_NE(from, std::string::npos);
    std::vector<size_t> starts;
    for (const auto& [eps, capex] : figures) {
        const size_t at = DrawnAt(drawn, eps, from);
        ASSERT_NE(at, std::string::npos) << codes[starts.size()] << " EPS " << eps << " not drawn in its column";
        starts.push_back(at);
        from = at + 1;
    }
    for (size_t c = 0; c < figures.size(); ++c) {
        const size_t end = c + 1 < starts.size() ? starts[c + 1] : drawn.size();
        const size_t capex = DrawnAt(drawn, figures[c].second, starts[c]);
        EXPECT_LT(capex, end) << codes[c] << " capital expenditures " << figures[c].second;
    }
}

// The two yields are two rows of the reply: each stock's 現金殖利率 and
// 五年平均殖利率 lines read its own "yield1" and "yield5", left to right in
// the columns' order, and the lines are not one figure drawn twice.
TEST_F(CompareDemo, EachStockDrawsItsCashYieldAndItsFiveYearAverageYield)
{
    const std::vector<std::string> codes { "2330", "2317", "2454", "2603" };
    ASSERT_NE(Open(codes), nullptr);
    ASSERT_EQ(CompareNow(), 0);
    std::vector<std::string> cash, average;
    for (const std::string& code : ColumnCodes()) {
        RefMutexLock lock(center->quomCompares.mutex());
        for (const auto& record : center->quomCompares.Records())
            if (record->stockNo == code) {
                cash.push_back(comparetable::CellText(0, record->Value("yield1")));
                average.push_back(comparetable::CellText(0, record->Value("yield5")));
            }
    }
    ASSERT_EQ(cash.size(), codes.size());
    ASSERT_NE(cash, average) << "the demo's reply gives the same yields";
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const struct {
        int32_t label;
        const std::vector<std::string>& figures;
    } rows[] = { { comparetable::kFirstFigureText + 11, cash }, { comparetable::kFirstFigureText + 12, average } };
    for (const auto& row : rows) {
        const size_t at = DrawnAt(drawn, GetText(row.label));
        ASSERT_NE(at, std::string::npos) << GetText(row.label);
        // The rows stand 20 pixels apart; a figure's glyphs start a few
        // pixels off its title's.
        std::vector<std::string> line = LineLeftToRight(drawn, at, 5);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), GetText(row.label));
        line.erase(line.begin());
        EXPECT_EQ(line, row.figures) << GetText(row.label);
    }
}

// An amount a float cannot hold to the unit (it would round 20213311 to
// 20213312) is drawn as the reply gives it.
TEST_F(CompareDemo, NetProfitIsDrawnToTheUnit)
{
    ASSERT_NE(Open({ "2330", "2317" }), nullptr);
    ASSERT_EQ(CompareNow(), 0);
    {
        RefMutexLock lock(center->quomCompares.mutex());
        ASSERT_FALSE(center->quomCompares.Records().empty());
        DataNode reply;
        ASSERT_TRUE(ParseCappedJson(R"({"stockNo":"2330","net_profit_after_tax":20213311})", reply,
                                    JsonNodeCap(1, 2)));
        for (const auto& record : center->quomCompares.Records())
            if (record->stockNo == "2330")
                record->Parse(reply);
    }
    UIMessage rebuilt { CompareUI::kCompareMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    page->OnMessage(rebuilt, handled);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    EXPECT_NE(DrawnAt(drawn, "20213311.00"), std::string::npos);
}

TEST_F(CompareDemo, AFaultyComparisonKeepsTheTableAndTheSavedList)
{
    ASSERT_NE(Open({ "2330", "2317", "2454" }), nullptr);
    ASSERT_EQ(CompareNow(), 0);
    // The reply went to the page from the recorder; its copy on the way to
    // the page would be answered after the edit below, as a comparison of
    // the edited list.
    ClearMessages();
    Replied(CompareUI::kCompareMessage);
    const std::vector<std::string> compared = ColumnCodes();
    ASSERT_EQ(compared.size(), 3u);
    const int32_t del = BandMiddle(page->DelPanel());
    page->OnStockPress(del, RowMiddle(0));
    page->OnStockRelease(del, RowMiddle(0));
    for (const char* fault : { "status500", "empty", "truncated", "shortrows", "norows" }) {
        ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_91", fault));
        EXPECT_NE(CompareNow(), -1) << fault; // answered, whatever its result
        EXPECT_EQ(ColumnCodes(), compared) << fault;
        EXPECT_EQ(profile->CompareHistory, compared) << fault;
        if (page->MessageBox())
            page->MessageBox()->SetVisible(false);
    }
}

// A comparison failing for a while: the member is told once, the page asks
// again after a longer wait each time (before, only at the member's next
// choice), and draws its columns once the service answers, with no click.
TEST_F(CompareDemo, AFailingComparisonIsToldOnceThenTheColumnsFill)
{
    ASSERT_TRUE(KeepFault("AltavoApi/dataTransNoAes.do/AV_O_91", "status500"));
    ASSERT_NE(Open({ "2330", "2317", "2454" }), nullptr);
    ClearMessages();
    int told = 0;
    const auto frames = [&](int count, const std::function<bool()>& done) {
        for (int frame = 0; frame < count; ++frame) {
            Deliver();
            // A reply the recorder took first goes on to the page.
            for (const Seen& s : std::vector<Seen>(Messages()))
                if (s.id == CompareUI::kCompareMessage) {
                    UIMessage reply { s.id, s.p1, 0, nullptr, nullptr };
                    bool handled = false;
                    page->OnMessage(reply, handled);
                }
            ClearMessages();
            page->Update(0.05f);
            connection->Wait(10);
            if (page->MessageBox() && page->MessageBox()->IsVisible()) {
                ++told;
                page->MessageBox()->SetVisible(false);
            }
            if (done())
                return true;
        }
        return false;
    };
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300, [] { return false; });
    EXPECT_GE(page->CompareAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(page->Columns().empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !page->Columns().empty(); }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ColumnCodes(), (std::vector<std::string> { "2330", "2317", "2454" }));
}

TEST_F(CompareDemo, OnlyAWebAddressOpensTheReport)
{
    ASSERT_NE(Open({ "2330", "2317" }), nullptr);
    struct Case {
        const char* url;
        bool opens;
    } const cases[] = {
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "JavaScript://x", false },
        { "ftp://127.0.0.1/r.html", false },
        { "", false },
        { "http://", false },
        { "HTTPS://127.0.0.1/r.html", true },
        { "http://127.0.0.1/r.html", true },
    };
    for (const Case& c : cases) {
        opened.clear();
        if (page->MessageBox())
            page->MessageBox()->SetVisible(false);
        center->serverMessage = c.url;
        UIMessage reply { CompareUI::kReportMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            ASSERT_NE(Box(), nullptr) << c.url;
            EXPECT_EQ(Box()->title, "err");
        }
    }
    // A refused export shows the service's error and opens nothing.
    opened.clear();
    UIMessage failed { CompareUI::kReportMessage, 500, 0, nullptr, nullptr };
    bool handled = false;
    page->OnMessage(failed, handled);
    EXPECT_TRUE(opened.empty());
}

} // namespace

// Six stocks are more columns than the table holds: where it opens and
// wherever a drag leaves it, every stock's heading drawn stands in a column
// whole inside the table, not cut at its right edge nor half under the
// figures' names, and the last stock comes whole into view at the drag's
// end.
TEST_F(CompareDemo, TheTableDrawsWholeColumnsWhereverItIsDragged)
{
    const std::vector<std::string> codes { "2330", "2317", "2454", "2382", "2412", "2303" };
    ASSERT_NE(Open(codes), nullptr);
    ClearMessages();
    page->Update(0);
    ASSERT_EQ(Answer(CompareUI::kCompareMessage), 0);
    ASSERT_EQ(page->Columns().size(), codes.size());
    const VisualComponent* panel = page->ItemListPanel();
    ASSERT_NE(panel, nullptr);
    const int32_t w = page->Columns().front()->width, right = panel->Left + panel->Width;
    ASSERT_GT(w, 0);
    ASSERT_GT(int32_t(codes.size() + 1) * w, panel->Width) << "the columns fit: nothing to scroll";
    std::vector<std::string> headings;
    for (const std::string& code : codes) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        ASSERT_NE(stock, nullptr) << code;
        headings.push_back(code + " " + stock->Name);
    }
    auto check = [&](const std::string& where) {
        SCOPED_TRACE(where);
        std::vector<std::string> shown;
        for (const DrawnText& t : DrawColouredFrame(*display, *context->Manager())) {
            const auto it = std::find(headings.begin(), headings.end(), t.text);
            if (it == headings.end() || !t.placed || t.x < panel->Left)
                continue; // the stock list beside the table holds them too
            const int32_t left = panel->Left + w + int32_t(it - headings.begin()) * w + int32_t(page->ScrollX());
            EXPECT_GE(t.x, left) << t.text;
            EXPECT_LT(t.x, left + w) << t.text;
            EXPECT_GE(left, panel->Left + w) << t.text << " half under the names";
            EXPECT_LE(left + w, right) << t.text << " cut at the edge";
            shown.push_back(t.text);
        }
        EXPECT_EQ(shown.size(), size_t(panel->Width / w - 1));
        return shown;
    };
    const std::vector<std::string> opened = check("opened");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), headings.front());
    const int32_t x = panel->Left + 600, y = panel->Top + 100;
    page->OnTablePress(x, y);
    page->OnTableMove(x - w / 3, y);
    check("a third of a column");
    page->OnTableMove(x - w * 3 / 2 - 7, y);
    check("a column and a half");
    page->OnTableMove(x - 5000, y);
    page->OnTableRelease();
    const std::vector<std::string> end = check("the drag's end");
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back(), headings.back());
}

// The compare page ends at the frame's content at every window size, not
// where its design height scales to.
struct ComparePageInTheFrame : DialogTest {
};

TEST_F(ComparePageInTheFrame, ThePageEndsWithinTheWindowAtEverySize)
{
    RegisterCompareScreen();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    EXPECT_EQ(PageOutsideTheFrame(*manager, *frame, "CompareUI", [this] { Frame(0.05f); }), std::vector<std::string> {});
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}
