// The tactics page against the local demo service on a real GL context: a
// tactic of two conditions made in the editor and confirmed lists the
// intersection of the demo's two lists and comes back selected after the
// page is made anew; leaving edit mode drops what was not confirmed; failed
// replies leave the page usable and the tactics as they were, and a
// condition failing for a while is told once and sent again until the run
// lists its stocks; every control of the layout is there.
#include "StockListDrawn.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t kLoad = ConbinePageframeUI::kLoadTacticsMessage;
constexpr int32_t kSave = ConbinePageframeUI::kSaveTacticsMessage;
constexpr int32_t kTreasureText = 6591, kTreasureCode = 601;
constexpr int32_t kPartnerText = 6681, kPartnerCode = 401;
const char* const kLoadPath = "PlendorApi/dataTransNoAes.do/PN_O_137";

std::vector<std::string> SplitCodes(const std::string& text)
{
    std::vector<std::string> codes;
    size_t from = 0;
    while (!text.empty() && from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        codes.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return codes;
}

// The page as the fixture opens it: taken as restored.
class OpenedConbinePage : public ConbinePageframeUI {
public:
    using ViewPageframeUI::m_restored;
};

class ConbinePageDemo : public FrameScreenDemo {
protected:
    ConbinePageDemo()
    {
        demo.folder = "conbine";
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        center->SetEdition(1);
        // The service keeps the member's tactics between tests: none to start.
        ASSERT_EQ(Ask([&] { return center->SavePlenTactics("[]", false); }, kSave), 0);
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override
    {
        Close();
        FrameScreenDemo::TearDown();
    }
    void Open()
    {
        Clear();
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        ASSERT_TRUE(RunUntil(page, [&] { return Find(kLoad) != nullptr; })) << "no load reply";
        Settle(page);
    }
    void Close()
    {
        if (page)
            page->Release();
        page = nullptr;
        Deliver();
    }
    // Presses and releases the middle of the condition's cell in the grid.
    void Pick(int32_t code)
    {
        const TacticBoard& board = page->Board();
        for (const ConditionEntry& entry : page->Catalogue()) {
            if (entry.code != code)
                continue;
            if (board.TabButton(entry.side) && board.Tab() != entry.side)
                page->OnTabClick(board.TabButton(entry.side));
            const int32_t x = entry.x + board.longCell->Width / 2;
            const int32_t y = entry.y + board.longCell->Top - board.gridPanel->Top - board.Scroll()
                + board.longCell->Height / 2;
            page->OnGridPress(x, y);
            page->OnGridRelease(x, y);
            return;
        }
        ADD_FAILURE() << "no condition with code " << code;
    }
    // A new tactic made in edit mode and confirmed; true once saved.
    bool MakeTactic(const std::string& name, std::initializer_list<int32_t> codes)
    {
        if (!page->EditMode())
            page->OpenGroupEdit();
        page->OnNewClick();
        for (int32_t code : codes)
            Pick(code);
        dynamic_cast<VCEdit*>(FindControl(*page, "NameEdit"))->SetText(name);
        page->OnOkClick();
        Clear();
        page->OnConfirmClick();
        return RunUntil(page, [&] { return Find(kSave) != nullptr; }) && Find(kSave)->p1 == 0;
    }
    std::string RunState() const
    {
        std::string out;
        for (const ConditionQuery& query : page->Run().queries)
            out += std::to_string(query.textId) + (query.received ? " received " : " ") +
                (query.requested ? "requested; " : "waiting; ");
        for (const Seen& seen : Messages())
            out += std::to_string(seen.id) + ":" + std::to_string(seen.p1) + "/" + std::to_string(seen.p2) + " ";
        return out;
    }
    std::vector<std::string> ListedCodes()
    {
        std::vector<std::string> codes;
        for (const auto& row : page->GetStockList()->Rows())
            codes.push_back(row->code);
        return codes;
    }
    std::string Fetch(const std::function<bool()>& send, int32_t message)
    {
        EXPECT_EQ(Ask(send, message), 0);
        return center->stockListSymbols;
    }

    OpenedConbinePage* page { nullptr };
};

TEST_F(ConbinePageDemo, TwoConditionsListTheDemosIntersectionAndComeBackSelected)
{
    EXPECT_TRUE(page->Cards().empty());
    EXPECT_TRUE(FindControl(*page, "NoDataPanel")->Visible);
    ASSERT_TRUE(MakeTactic("寶藏 \"夥伴\" \\ 精選", { kPartnerCode, kTreasureCode }));
    ASSERT_EQ(page->Cards().size(), 1u);
    const TacticCard& card = page->Cards()[0];
    // Long conditions in catalogue order, whatever order they were picked in.
    EXPECT_EQ(card.tactics, "601,401");
    EXPECT_TRUE(card.selected);
    ASSERT_TRUE(RunUntil(page, [&] { return page->Run().finished; })) << "the run did not finish: " << RunState();
    const std::vector<std::string> shown = ListedCodes();

    // The demo's two lists, asked for apart from the page.
    const std::vector<std::string> treasure =
        SplitCodes(Fetch([&] { return center->RequestTreasureStocks(false, "t"); }, 261));
    const std::vector<std::string> partner =
        SplitCodes(Fetch([&] { return center->RequestPlenStockList(GetText(kPartnerText + 1), false, "t", 0); }, 257));
    ASSERT_FALSE(treasure.empty());
    ASSERT_FALSE(partner.empty());
    const std::set<std::string> second(partner.begin(), partner.end());
    std::vector<std::string> expected;
    for (const std::string& code : treasure)
        if (second.count(code))
            expected.push_back(code);
    EXPECT_FALSE(expected.empty()); // the demo draws both lists from one pool
    EXPECT_EQ(page->Run().combined, expected);
    EXPECT_EQ(shown, expected);
    // As drawn: the tactic's card by its name, the intersection's stocks
    // top to bottom in the first list's order.
    {
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        EXPECT_NE(DrawnAt(drawn, card.name), std::string::npos) << card.name;
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        ASSERT_FALSE(onScreen.empty());
        EXPECT_EQ(onScreen, std::vector<std::string>(expected.begin(), expected.begin() + onScreen.size()));
    }

    // A second tactic; the first stays selected. Made anew (the program
    // started again) the page loads both and selects the same one.
    ASSERT_TRUE(MakeTactic("寶藏121", { kTreasureCode + 2, 451 }));
    const std::string selected = page->SelectedUid();
    ASSERT_EQ(page->Cards().size(), 2u);
    EXPECT_EQ(page->Cards()[0].uid, selected);
    EXPECT_NE(page->Cards()[1].uid, selected);
    Close();
    center->plenTactics.Clear();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(page->Cards().size(), 2u);
    EXPECT_EQ(page->Cards()[0].name, "寶藏 \"夥伴\" \\ 精選");
    EXPECT_TRUE(page->Cards()[0].selected);
    ASSERT_TRUE(RunUntil(page, [&] { return page->Run().finished; }));
    EXPECT_EQ(ListedCodes(), expected);
}

// Each treasure list answers from its own records, never from the shared
// symbol text another list's reply may have written (the second treasure
// list does not write it at all).
TEST_F(ConbinePageDemo, TheSecondTreasureListAnswersFromItsOwnRecords)
{
    ASSERT_TRUE(MakeTactic("寶藏121", { kPartnerCode, kTreasureCode + 2 }));
    center->stockListSymbols = "9999";
    ASSERT_TRUE(RunUntil(page, [&] { return page->Run().finished; })) << "the run did not finish: " << RunState();
    const std::vector<std::string> shown = ListedCodes();
    EXPECT_EQ(Ask([&] { return center->RequestTreasureStocks121(false, "t"); }, 262), 0);
    std::set<std::string> treasure;
    for (size_t i = 0; i < center->treasureStocks2.Count(); ++i)
        if (RefPtr<GameCenter::TreasureStock> stock = center->treasureStocks2.At(i))
            treasure.insert(stock->symbol);
    ASSERT_FALSE(treasure.empty());
    std::vector<std::string> expected;
    for (const std::string& code :
         SplitCodes(Fetch([&] { return center->RequestPlenStockList(GetText(kPartnerText + 1), false, "t", 0); }, 257)))
        if (treasure.count(code))
            expected.push_back(code);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(ConbinePageDemo, LeavingEditModeDropsWhatWasNotConfirmed)
{
    ASSERT_TRUE(MakeTactic("甲", { kTreasureCode, kPartnerCode }));
    page->OpenGroupEdit();
    page->OnNewClick();
    Pick(kTreasureCode);
    Pick(kPartnerCode);
    dynamic_cast<VCEdit*>(FindControl(*page, "NameEdit"))->SetText("乙");
    page->OnOkClick();
    ASSERT_EQ(page->Cards().size(), 2u);
    // Delete the saved one on its delete mark.
    const TacticBoard& board = page->Board();
    const TacticCard& first = page->Cards()[0];
    const int32_t x = board.delPanel->Left - board.listPanel->Left + board.delPanel->Width / 2;
    const int32_t y = first.y + board.delPanel->Top - board.listPanel->Top + board.delPanel->Height / 2;
    page->OnListPress(x, y);
    page->OnListRelease(x, y);
    EXPECT_TRUE(page->Cards()[0].deleted);
    Clear();
    page->OpenGroupEdit(); // out of edit mode: nothing was sent, all as saved
    Settle(page);
    EXPECT_EQ(Find(kSave), nullptr);
    ASSERT_EQ(page->Cards().size(), 1u);
    EXPECT_EQ(page->Cards()[0].name, "甲");
    EXPECT_EQ(center->plenTactics.Count(), 1u);
}

TEST_F(ConbinePageDemo, AQuarterSecondHoldDragsACardBelowTheLast)
{
    ASSERT_TRUE(MakeTactic("甲", { kTreasureCode, kPartnerCode }));
    ASSERT_TRUE(MakeTactic("乙", { kTreasureCode, 451 }));
    page->OpenGroupEdit();
    const TacticBoard& board = page->Board();
    const int32_t x = 20, y = page->Cards()[0].y + 20;
    page->OnListPress(x, y);
    page->Update(0.24f);
    EXPECT_LT(board.DraggedCard(), 0); // not yet: a release now opens it
    page->Update(0.02f);
    ASSERT_EQ(board.DraggedCard(), 0);
    const int32_t below = page->Cards()[1].y + page->Cards()[1].height + 5;
    page->OnListMove(x, below);
    page->OnListRelease(x, below);
    ASSERT_EQ(page->Cards().size(), 2u);
    EXPECT_EQ(page->Cards()[0].name, "乙");
    EXPECT_EQ(page->Cards()[1].name, "甲");
    EXPECT_LT(board.DraggedCard(), 0);
    // The order reaches the service with Confirm.
    Clear();
    page->OnConfirmClick();
    ASSERT_TRUE(RunUntil(page, [&] { return Find(kSave) != nullptr; }));
    EXPECT_EQ(center->plenTactics.At(0)->name, "乙");
}

TEST_F(ConbinePageDemo, FailedLoadsLeaveThePageUsableAndTheTacticsAsTheyWere)
{
    ASSERT_TRUE(MakeTactic("甲", { kTreasureCode, kPartnerCode }));
    for (const char* fault : { "status500", "empty", "truncated" }) {
        ASSERT_TRUE(ArmFault(kLoadPath, fault)) << fault;
        Clear();
        page->OnShow(true);
        ASSERT_TRUE(RunUntil(page, [&] { return Find(kLoad) != nullptr; })) << fault;
        Settle(page);
        ASSERT_EQ(center->plenTactics.Count(), 1u) << fault;
        ASSERT_EQ(page->Cards().size(), 1u) << fault;
        EXPECT_EQ(page->Cards()[0].name, "甲") << fault;
    }
    // Still usable: edit mode and a new tactic.
    ASSERT_TRUE(MakeTactic("乙", { kTreasureCode, 451 }));
    EXPECT_EQ(page->Cards().size(), 2u);
}

// A condition failing for a while: the member is told once, the run sends
// it again after a longer wait each time (before, it stood at that
// condition until the member ran the tactic again) and lists the stocks
// once the service answers, with no click.
TEST_F(ConbinePageDemo, AFailingConditionIsToldOnceThenTheListFills)
{
    ASSERT_TRUE(MakeTactic("甲", { kTreasureCode, kPartnerCode }));
    ASSERT_TRUE(RunUntil(page, [&] { return page->Run().finished; })) << RunState();
    const std::vector<std::string> expected = ListedCodes();
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(KeepFault("PlendorApi/dataTransNoAes.do/PN_O_120", "status500"));
    Clear();
    page->GetStockList()->SetStocks({});
    page->RunTactic(page->Cards()[0]);
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        Forward(page);
        page->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(page->ListAsk(), [&] { return page->Run().finished; }));
    EXPECT_EQ(ListedCodes(), expected);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen, std::vector<std::string>(expected.begin(), expected.begin() + onScreen.size()));
}

TEST_F(ConbinePageDemo, EveryControlOfTheLayoutIsThere)
{
    const char* const names[] = { "FuncButton0", "FuncButton1", "BrokerListPanel", "TopLabel", "LongButton",
                                  "ShortButton", "FilterButton", "OkButton", "ConfirmButton", "CancelButton",
                                  "NewButton", "ConditionListPanel", "BoardPanel0", "BoardPanel1", "BoardPanel2",
                                  "BoardButton0", "BoardButton1", "BoardButton2", "NameLabel", "NameEdit", "DotPanel",
                                  "DelPanel", "StartButton", "EditableButton", "ConditionLabel", "HintLabel",
                                  "NoDataPanel", "NoDataLabel", "ScrollBar3", "EditButton", "AddButton", "BgPanel",
                                  "BgBasePanel", "StockListPanel", "DescriptionViewer" };
    for (const char* name : names)
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
}

} // namespace
