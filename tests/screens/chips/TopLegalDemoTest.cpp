// The institutional-investor page frame and its ranking pages against the
// local demo service, on a real GL context with their shipped layouts.
#include "support/DrawnTexts.h"
#include "ChipsDemoFixture.h"
#include "support/HostileNumbers.h"
#include "support/SmallTexts.h"
#include "DialogFixture.h"

#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"
#include "support/QuoteFeed.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalPageframeUI.h"
#include "screens/frame/PageMakers.h"

#include "TopLegalSample.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

class TopLegalDemo : public ToplegalFrameDemo {
protected:
    TopLegalDemo() : ToplegalFrameDemo("toplegal") { }
    TopLegalUI* Ranking(int32_t page) { return dynamic_cast<TopLegalUI*>(frame->Page(page)); }
    bool RunUntil(CustomUI* screen, const std::function<bool()>& done) { return RunFrameUntil(screen, done, false); }
};

TEST_F(TopLegalDemo, MenuPageIsRegistered)
{
    RegisterChipsScreens();
    std::unique_ptr<CustomUI> page(MakeRegisteredPage("ToplegalPageframeUI"));
    EXPECT_NE(dynamic_cast<ToplegalPageframeUI*>(page.get()), nullptr);
}

// Edition 0: pages 0 to 2, page button 0 directly left of page button 1, the
// date buttons after page button 2; the ranking page fills from the service.
TEST_F(TopLegalDemo, EditionZeroRankingFromTheService)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_NO_FATAL_FAILURE(Open(0));
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(frame->PageButton(i)->Visible, i < 3) << i;
    EXPECT_EQ(frame->PageButton(0)->Left, frame->PageButton(1)->Left - frame->PageButton(0)->Width);
    const VCButton* last = frame->PageButton(2);
    EXPECT_EQ(frame->DateButton(0)->Left, last->Left + last->Width * 5 / 4);
    EXPECT_EQ(frame->CurrentPage(), 0);

    frame->SwitchPage(frame->PageButton(1));
    EXPECT_EQ(frame->CurrentPage(), 1);
    TopLegalUI* ranking = Ranking(1);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(frame->ShownPage(), ranking);
    EXPECT_TRUE(frame->DateButton(0)->Visible);
    EXPECT_TRUE(frame->FuncButton(0)->Visible);
    ASSERT_TRUE(RunUntil(ranking, [&] { return !ranking->List(TopLegalUI::ForeignList).empty(); }));
    EXPECT_FALSE(ranking->List(TopLegalUI::TotalList).empty());
    // The rows' texts end inside their lists: an amount drawn right-aligned
    // past the list lost its unit ("38486張" cut at 張).
    const VisualComponent* first = ranking->ListPanel(TopLegalUI::ForeignList);
    const VisualComponent* wide = DialogTest::ControlOf(ranking, "ITrustPanel");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(wide, nullptr);
    for (const char* name : { "NameLabel", "DifLabel", "VolLabel", "NumLabel0", "NumLabel1", "NumLabel2",
                              "NumLabel3" }) {
        const VisualComponent* c = DialogTest::ControlOf(ranking, name);
        ASSERT_NE(c, nullptr) << name;
        const VisualComponent* list = std::string(name).rfind("Num", 0) == 0 ? wide : first;
        EXPECT_LE(c->Left + c->Width, list->Left + list->Width) << name;
    }

    // The sell ranking of 5 days rebuilds from the data center's copy.
    frame->OnFuncButton(frame->FuncButton(1));
    for (int32_t p = 1; p <= 4; ++p)
        EXPECT_EQ(Ranking(p)->RankMode(), 1) << p;
    frame->OnDateButton(frame->DateButton(3));
    EXPECT_EQ(ranking->Period(), 3);
    ASSERT_TRUE(RunUntil(ranking, [&] { return !ranking->List(TopLegalUI::ForeignList).empty(); }));

    // Page 2: net buy/sell lists; function buttons shown, date buttons not.
    frame->SwitchPage(frame->PageButton(2));
    EXPECT_FALSE(frame->DateButton(0)->Visible);
    EXPECT_TRUE(frame->FuncButton(0)->Visible);
    TopLegalUI* net = Ranking(2);
    ForwardFromStart();
    ASSERT_TRUE(RunUntil(net, [&] {
        return !net->List(TopLegalUI::ITrustList).empty() && !net->List(TopLegalUI::ForeignIList).empty();
    }));
    EXPECT_FALSE(ranking->IsVisible());
    // Both lists are rankings as received: net lots, largest first.
    for (int32_t list : { TopLegalUI::ITrustList, TopLegalUI::ForeignIList }) {
        const auto& rows = net->List(list);
        EXPECT_GT(rows.size(), 1u) << list;
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1]->value, rows[i]->value) << list << " row " << i << " " << rows[i]->name;
    }
    {
        // As drawn: the investment trusts' list top to bottom in that
        // order (a long name wraps onto a second line, so the frame's
        // texts are read as one run).
        std::string run;
        for (const DrawnText& text : DrawColouredFrame(*display, *context->Manager()))
            run += text.text;
        size_t from = 0;
        for (const auto& row : net->List(TopLegalUI::ITrustList)) {
            const size_t at = run.find(row->name, from);
            EXPECT_NE(at, std::string::npos) << row->name << " is not drawn after the row before";
            if (at != std::string::npos)
                from = at + row->name.size();
        }
    }

    // Hidden and shown again: the page last selected comes back.
    frame->SetVisible(false);
    EXPECT_EQ(frame->ShownPage(), nullptr);
    frame->SetVisible(true);
    frame->Update(0.05f);
    EXPECT_EQ(frame->ShownPage(), net);
    EXPECT_TRUE(frame->PageButton(2)->Down);
}

// Under hostile numbers in every reply (NaN, infinities, 1e308, values past
// 32 bits) the pages draw no garbage number: a count past 32 bits is no
// count, not the 32-bit limit, and 1e308 is no amount. (A ranking whose
// codes came as numbers keeps no row.)
// On the common laptop's screen (1366 x 768) every text of the ranking
// pages is at least 9 window pixels tall: the rows' prices, changes and
// amounts too.
TEST_F(TopLegalDemo, EveryTextOfTheRankingsIsAtLeastNinePixelsTallOnALaptopScreen)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_NO_FATAL_FAILURE(Open(0));
    for (int32_t page : { 0, 1, 2 }) {
        SCOPED_TRACE(page);
        frame->SwitchPage(frame->PageButton(page));
        auto* shown = dynamic_cast<CustomUI*>(frame->ShownPage());
        ASSERT_NE(shown, nullptr);
        ForwardFromStart();
        int frames = 0;
        ASSERT_TRUE(RunUntil(shown, [&] { return ++frames > 10 && Idle(); }));
        EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
    }
}

TEST_F(TopLegalDemo, HostileNumbersDrawNoGarbage)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    for (const char* service : { "nydra2-api", "setharyApi", "PlendorApi", "voxaApi", "MarlowenApi" })
        ASSERT_TRUE(KeepFault(service, "hostilenumbers")) << service;
    ASSERT_NO_FATAL_FAILURE(Open(0));
    size_t drawnTexts = 0;
    for (int32_t page : { 0, 1, 2 }) {
        frame->SwitchPage(frame->PageButton(page));
        auto* shown = dynamic_cast<CustomUI*>(frame->ShownPage());
        ASSERT_NE(shown, nullptr) << page;
        ForwardFromStart();
        int frames = 0;
        ASSERT_TRUE(RunUntil(shown, [&] { return ++frames > 10 && Idle(); })) << page;
        const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
        drawnTexts += drawn.size();
        EXPECT_EQ(GarbageNumbers(drawn), std::vector<std::string>()) << page;
    }
    EXPECT_GT(drawnTexts, 0u);
}

// Edition 3: page button 2 hidden, 0 and 1 directly left of 3; the
// main-force page fills from D101 and D102.
TEST_F(TopLegalDemo, EditionThreeMainforceFromTheService)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_TRUE(center->RequestBondStrategyToken(std::string()));
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kBondStrategyTokenMessage));
    ASSERT_NO_FATAL_FAILURE(Open(3));
    EXPECT_FALSE(frame->PageButton(2)->Visible);
    for (int32_t i : { 0, 1, 3, 4 })
        EXPECT_TRUE(frame->PageButton(i)->Visible) << i;
    EXPECT_EQ(frame->PageButton(1)->Left, frame->PageButton(3)->Left - frame->PageButton(1)->Width);
    EXPECT_EQ(frame->PageButton(0)->Left, frame->PageButton(1)->Left - frame->PageButton(0)->Width);
    const VCButton* last = frame->PageButton(4);
    EXPECT_EQ(frame->DateButton(0)->Left, last->Left + last->Width * 5 / 4);

    // A hidden page button selects nothing.
    frame->SwitchPage(frame->PageButton(2));
    EXPECT_EQ(frame->CurrentPage(), 0);

    frame->SwitchPage(frame->PageButton(4));
    EXPECT_TRUE(frame->FuncButton(0)->Visible);
    TopLegalUI* force = Ranking(4);
    ASSERT_TRUE(RunUntil(force, [&] {
        return !force->List(TopLegalUI::MForceRatioList).empty() && !force->List(TopLegalUI::MForceBuyList).empty();
    }));
    frame->SwitchPage(frame->PageButton(3));
    EXPECT_FALSE(frame->FuncButton(0)->Visible);
}

// The sort cycle: descending, ascending, unsorted; an F click resets the I
// states, an I click touches only its own two.
TEST_F(TopLegalDemo, SortCycleAndOverlappingGroups)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    FillTopLegalSample(*center, 12);
    frame->SwitchPage(frame->PageButton(1));
    TopLegalUI* ranking = Ranking(1);
    ranking->Update(0.05f);
    ASSERT_EQ(ranking->List(TopLegalUI::ForeignList).size(), 12u);
    const int expected[] = { 0, 1, 2, 0 };
    for (int state : expected) {
        ranking->OnFSortButton(ranking->SortButton('F', 0));
        EXPECT_EQ(ranking->SortStateOf(0), state);
    }
    ranking->OnISortButton(ranking->SortButton('I', 1));
    EXPECT_EQ(ranking->SortStateOf(3), 0);
    EXPECT_EQ(ranking->SortStateOf(0), 0); // untouched by I
    ranking->OnFSortButton(ranking->SortButton('F', 1));
    EXPECT_EQ(ranking->SortStateOf(0), 2);
    EXPECT_EQ(ranking->SortStateOf(1), 0);
    EXPECT_EQ(ranking->SortStateOf(3), 2); // reset by F
    // Descending value in the foreign list.
    const auto& rows = ranking->List(TopLegalUI::ForeignList);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i - 1]->value, rows[i]->value);
    // A period outside 0 to 6 leaves the ranking lists empty (the table was
    // emptied when the page started, so it is filled again first).
    FillTopLegalSample(*center, 12);
    ranking->SetPeriod(7);
    EXPECT_TRUE(ranking->List(TopLegalUI::ForeignList).empty());
    EXPECT_EQ(ranking->ListScrollBar(TopLegalUI::ForeignList)->Max, 0);
}

} // namespace

namespace {

// Each stock of `codes` quoted by the feed a point above, a point below or
// at its reference of 100, in turn: its move (+1, -1 or 0) by code.
std::map<std::string, int> QuoteInTurn(const std::vector<std::string>& codes)
{
    GetRealtimeStockStore().Clear();
    std::map<std::string, int> moves;
    for (const std::string& code : codes) {
        if (moves.count(code))
            continue;
        const int move = 1 - int(moves.size() % 3);
        moves[code] = move;
        const std::string price = PrintfText("%.2f", 100.0 + move);
        FeedQuoteThroughStore(code, price + ",1,100,0,20240506103000," + price + "," + price, "110,90,100");
    }
    return moves;
}

CellWant::Sign SignOf(double v) { return v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat; }

// A row's 漲跌幅 (price over change, in the move's colour) and 買超 (lots, in
// the net's colour), then `more`.
std::vector<CellWant> LegalRowCells(int move, int32_t net, std::vector<CellWant> more = {})
{
    const std::string change = move > 0 ? std::string("+1.00(+1.00%)▲")
                             : move < 0 ? std::string("-1.00(-1.00%)▼")
                                        : std::string("0.00(0.00%)");
    std::vector<CellWant> cells { { PrintfText("%.2f ", 100.0 + move), SignOf(move) },
                                  { change, SignOf(move), CellWant::kNextLine },
                                  { std::to_string(std::abs(net)) + "張", SignOf(net) } };
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// One list's rows as drawn from `from` on, in the list's order, until the
// first that lies below the list's end on screen; the place after the last.
struct LegalRowWant {
    std::string code;
    int32_t net;
    std::vector<CellWant> more;
};
size_t ExpectLegalRows(const DrawnFrame& drawn, size_t from, const std::vector<LegalRowWant>& rows,
                       const std::map<std::string, int>& moves, size_t& checked)
{
    checked = 0;
    for (const LegalRowWant& row : rows) {
        SCOPED_TRACE(row.code);
        // The price and change come before the lots (the name before them
        // wraps where it will).
        const size_t lotsAt = drawn.Find(std::to_string(std::abs(row.net)) + "張", from);
        if (lotsAt >= drawn.texts.size() || lotsAt < from + 2)
            break;
        const std::vector<CellWant> cells = LegalRowCells(moves.at(row.code), row.net, row.more);
        EXPECT_TRUE(RowReads(drawn, lotsAt - 2, cells)) << drawn.Joined();
        from = lotsAt - 2 + cells.size();
        ++checked;
    }
    return from;
}

// The ranking and net lists as a member reads them: the headings in their
// order, then each row's figures under them as the service's records give
// them, with the row's quote from the stock feed: a rise and a net bought in
// red, a fall and a net sold in green, no change in neither.
TEST_F(TopLegalDemo, EachListReadsItsFiguresUnderItsHeadingsInTheirSignsColours)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_NO_FATAL_FAILURE(Open(0));
    // Page 1: the four rankings of a day's buying, each "code,lots" pairs.
    frame->SwitchPage(frame->PageButton(1));
    TopLegalUI* ranking = Ranking(1);
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(RunUntil(ranking, [&] { return !ranking->List(TopLegalUI::TotalList).empty(); }));
    std::vector<std::vector<LegalRowWant>> rankings;
    std::vector<std::string> codes;
    for (const char* kind : { "q", "f", "d", "t" }) {
        const int slot = GameCenter::LegalRankingTable::SlotIndex(kind, "B", "1");
        ASSERT_GE(slot, 0) << kind;
        const std::vector<std::string>& pairs = center->legalRankings.slots[slot].rows;
        std::vector<LegalRowWant> rows;
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
            const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(pairs[i]));
            if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
                continue;
            rows.push_back({ pairs[i], int32_t(std::atoi(pairs[i + 1].c_str())), {} });
            codes.push_back(pairs[i]);
        }
        ASSERT_GT(rows.size(), 1u) << kind;
        rankings.push_back(rows);
    }
    std::map<std::string, int> moves = QuoteInTurn(codes);
    // The rows take their quotes when the lists are built again.
    frame->OnDateButton(frame->DateButton(0));
    ASSERT_TRUE(RunUntil(ranking, [&] { return !ranking->List(TopLegalUI::TotalList).empty(); }));
    {
        const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
        size_t from = drawn.Find("股票名稱");
        ASSERT_LT(from, drawn.texts.size()) << drawn.Joined();
        // Each list's headings over it: two lists side by side.
        const std::vector<std::string> headings = LineLeftToRight(drawn, from);
        ASSERT_GE(headings.size(), 6u) << drawn.Joined();
        EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + 6),
                  (std::vector<std::string> { "股票名稱", "漲跌幅", "買超", "股票名稱", "漲跌幅", "買超" }));
        for (size_t k = 0; k < rankings.size(); ++k) {
            SCOPED_TRACE(k);
            size_t checked = 0;
            from = ExpectLegalRows(drawn, from, rankings[k], moves, checked);
            EXPECT_GT(checked, 3u);
        }
    }

    // Page 2: the investment trusts' net buying from the second net-share
    // reply, the foreign investors' from the first, with 比重%, 漲跌幅% (a
    // rate of the reply, in neither colour), 連續天數 and 累計張數.
    frame->SwitchPage(frame->PageButton(2));
    TopLegalUI* net = Ranking(2);
    ASSERT_NE(net, nullptr);
    ForwardFromStart();
    ASSERT_TRUE(RunUntil(net, [&] {
        return !net->List(TopLegalUI::ITrustList).empty() && !net->List(TopLegalUI::ForeignIList).empty();
    }));
    std::vector<std::vector<LegalRowWant>> nets;
    codes.clear();
    for (const RecordList<GameCenter::NetSellBuyInShares>* records : { &center->netBuyInShares2, &center->netBuyInShares }) {
        std::vector<LegalRowWant> rows;
        for (size_t i = 0; i < records->Count(); ++i) {
            const GameCenter::NetSellBuyInShares& r = *records->At(i);
            rows.push_back({ r.cell0, r.cell4,
                             { { PrintfText("%.2f", double(r.cell5)), CellWant::kFlat },
                               { PrintfText("%.2f", double(r.cell8)), CellWant::kFlat },
                               { std::to_string(r.cell6), SignOf(r.cell6) },
                               { std::to_string(r.cell7), SignOf(r.cell7) } } });
            codes.push_back(r.cell0);
        }
        ASSERT_GT(rows.size(), 1u);
        nets.push_back(rows);
    }
    moves = QuoteInTurn(codes);
    frame->OnFuncButton(frame->FuncButton(0));
    ForwardFromStart();
    ASSERT_TRUE(RunUntil(net, [&] { return !net->List(TopLegalUI::ITrustList).empty(); }));
    const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
    size_t from = 0;
    for (size_t k = 0; k < nets.size(); ++k) {
        SCOPED_TRACE(k);
        const size_t captions = drawn.Find("比重%", from);
        ASSERT_LT(captions, drawn.texts.size()) << drawn.Joined();
        EXPECT_TRUE(RowReads(drawn, captions, { { "比重%" }, { "漲跌幅%" }, { "連續天數" }, { "累計張數" } }));
        size_t checked = 0;
        from = ExpectLegalRows(drawn, captions + 4, nets[k], moves, checked);
        EXPECT_GT(checked, 3u);
    }
    GetRealtimeStockStore().Clear();
}

} // namespace
