// The Voxa condition combinations on a real GL context against the local
// demo service: the profile text's exact form and its escapes, picks of
// shared conditions, the modes, the step rules, the sorted intersection of
// two demo lists, a 401 sent again once the token is back, and the saved
// combinations coming back after the page is made anew.
#include "StockListDrawn.h"
#include "support/ScreenDemoFixture.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/voxa/ConbineVOXAPageframeUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "ui/ControlBinding.h"

#include "TabRowCheck.h"

#include <functional>
#include <set>

namespace {

using Rule = ConbineVOXAPageframeUI::StepRule;
const char* const kMoneyFlowPath = "nydra2-api/api/realtime/moneyFlowRanking";
constexpr int32_t kMoneyLong = 701, kMoneyShort = 751; // texts 41003 and 41053
constexpr int32_t kShared = 901; // text 43003, in both tabs

class OpenedVoxaComb : public ConbineVOXAPageframeUI {
public:
    using ViewPageframeUI::m_restored;
};

class ConbineVoxaDemo : public FrameScreenDemo {
protected:
    ConbineVoxaDemo()
    {
        demo.folder = "voxacomb";
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        center->SetEdition(2);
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
        Settle(page);
    }
    void Close()
    {
        if (page)
            page->Release();
        page = nullptr;
        Deliver();
    }
    // Taps the first cell with the code in the given tab.
    void Tap(int32_t code, int32_t tab)
    {
        const TacticBoard& board = page->Board();
        page->OnTabClick(board.TabButton(tab));
        for (const ConditionCell& cell : page->Cells()) {
            if (cell.code != code || cell.side % 2 != tab)
                continue;
            const int32_t x = cell.x + board.longCell->Width / 2;
            const int32_t y = cell.y + board.longCell->Top - board.gridPanel->Top - board.Scroll()
                + board.longCell->Height / 2;
            page->OnGridPress(x, y);
            page->OnGridRelease(x, y);
            return;
        }
        ADD_FAILURE() << "no cell " << code << " in tab " << tab;
    }
    void Make(const std::string& name, std::initializer_list<std::pair<int32_t, int32_t>> codes)
    {
        if (!page->Managing())
            page->OpenGroupEdit();
        page->OnNewClick();
        for (const auto& code : codes)
            Tap(code.first, code.second);
        dynamic_cast<VCEdit*>(FindControl(*page, "NameEdit"))->SetText(name);
        page->OnOkClick();
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> codes;
        for (const auto& row : page->GetStockList()->Rows())
            codes.push_back(row->code);
        return codes;
    }
    bool Finished()
    {
        return RunUntil(page, [&] {
            return !page->Steps().empty()
                && std::all_of(page->Steps().begin(), page->Steps().end(), [](const RunStep& s) { return s.received; });
        });
    }

    OpenedVoxaComb* page { nullptr };
};

TEST(ConbineVoxaRules, FirstMatchingRuleByTextIdThenCode)
{
    struct Case {
        int32_t t;
        const char* code;
        Rule rule;
    } const cases[] = {
        { 41003, "2330", Rule::MoneyFlow },       { 41055, "", Rule::MoneyFlow },
        { 41006, "901", Rule::TechLong },         { 41009, "", Rule::Turnover },
        { 41012, "", Rule::TaiexLong },           { 41056, "", Rule::TaiexShort },
        { 42003, "901", Rule::StrategyHistory },  { 42003, "11", Rule::CowbearHistory },
        { 42003, "206", Rule::CowbearHistory },   { 42003, "207", Rule::None },
        { 42003, "905", Rule::LongShortList },    { 42003, "NYDS0401", Rule::StrategySignals },
        { 43006, "InSplit", Rule::None },         { 43009, "FullDelivery", Rule::StockTable },
        { 41000, "x", Rule::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConbineVOXAPageframeUI::RuleOf(c.t, c.code), c.rule) << c.t << " " << c.code;
}

TEST(ConbineVoxaRules, StepsIntersectSortedByBytes)
{
    auto steps = [](std::initializer_list<const char*> results) {
        std::vector<RunStep> out;
        for (const char* r : results) {
            RunStep step;
            step.result = r;
            out.push_back(step);
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(ConbineVOXAPageframeUI::CombineSteps(steps({ "2330,2317,1101", "1101,2330" })), (V { "1101", "2330" }));
    EXPECT_EQ(ConbineVOXAPageframeUI::CombineSteps(steps({ "2330,,11" })), (V { "11", "2330" }));
    EXPECT_EQ(ConbineVOXAPageframeUI::CombineSteps(steps({ "2330", "" })), V {});
    EXPECT_EQ(ConbineVOXAPageframeUI::CombineSteps({}), V {});
}

TEST_F(ConbineVoxaDemo, ProfileTextKeepsItsFormAndEveryName)
{
    // No combination: managing mode opens with the no-data panel.
    EXPECT_TRUE(page->Managing());
    EXPECT_TRUE(FindControl(*page, "NoDataPanel")->Visible);
    EXPECT_TRUE(FindControl(*page, "NewButton")->Visible);
    page->OnConfirmClick();
    EXPECT_EQ(profile->VOXA_Conditioins, "[]");

    profile->VOXA_Conditioins = R"([{"uid":"1","name":"A","tactics":"12,15"},{"uid":"2","name":"B","tactics":"3,7"}])";
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(page->Cards().size(), 2u);
    page->OpenGroupEdit();
    page->OnConfirmClick();
    EXPECT_EQ(profile->VOXA_Conditioins,
              R"([{"uid":"1","name":"A","tactics":"12,15"},{"uid":"2","name":"B","tactics":"3,7"}])");

    const std::string odd = "引號\"反斜\\線\x01尾";
    Make(odd, { { kMoneyLong, 0 }, { kShared, 1 } });
    page->OnConfirmClick();
    DataNode root;
    JsonParser parser(root);
    ASSERT_TRUE(parser.Parse("{\"list\":" + profile->VOXA_Conditioins + "}")) << profile->VOXA_Conditioins;
    EXPECT_EQ(profile->VOXA_Conditioins.find('\x01'), std::string::npos);
    EXPECT_NE(profile->VOXA_Conditioins.find("\\u0001"), std::string::npos);
    ASSERT_EQ(page->Cards().size(), 3u);
    EXPECT_EQ(page->Cards()[2].name, odd);
    EXPECT_EQ(page->Cards()[2].tactics, "701,901");
    // The shared condition is kept with kind 2, however it was tapped.
    ASSERT_EQ(page->Cards()[2].conditions.size(), 2u);
    EXPECT_EQ(page->Cards()[2].conditions[1].side, 2);

    // An unreadable profile text: the empty state, the text left alone.
    profile->VOXA_Conditioins = "[{\"uid\":";
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(page->Cards().empty());
    EXPECT_EQ(profile->VOXA_Conditioins, "[{\"uid\":");
}

TEST_F(ConbineVoxaDemo, SharedPicksSixthRefusedAndDeleteUndoneByEdit)
{
    page->OnNewClick();
    Tap(kShared, 1);
    EXPECT_EQ(std::count_if(page->Cells().begin(), page->Cells().end(),
                            [](const ConditionCell& c) { return c.selected; }),
              2);
    ASSERT_EQ(page->Picks().size(), 1u);
    EXPECT_EQ(page->Picks()[0].side, 2);
    for (int32_t code : { 701, 702, 703, 801 })
        Tap(code, 0);
    ASSERT_EQ(page->Picks().size(), 5u);
    Tap(802, 0);
    EXPECT_EQ(page->Picks().size(), 5u);
    // A release on another cell than the pressed one changes nothing.
    page->OnCancelClick();
    Make("甲", { { kMoneyLong, 0 }, { kMoneyShort, 1 } });
    page->OnConfirmClick();
    ASSERT_EQ(page->Cards().size(), 1u);
    page->OpenGroupEdit();
    const TacticBoard& board = page->Board();
    const int32_t x = board.delPanel->Left - board.listPanel->Left + 4;
    const int32_t y = board.delPanel->Top - board.listPanel->Top + 4;
    page->OnCardPress(x, y);
    page->OnCardRelease(x, y);
    EXPECT_TRUE(page->Cards()[0].deleted);
    page->OpenGroupEdit(); // leaving managing mode brings it back
    ASSERT_EQ(page->Cards().size(), 1u);
    EXPECT_FALSE(page->Cards()[0].deleted);
    EXPECT_FALSE(page->Managing());
}

TEST_F(ConbineVoxaDemo, TwoConditionsListTheSortedIntersectionAndComeBack)
{
    Make("資金", { { kMoneyLong, 0 }, { kMoneyShort, 1 } });
    page->OnConfirmClick();
    ASSERT_TRUE(Finished()) << "the run did not finish";
    std::vector<std::string> lists[2];
    const int32_t ids[2] = { 41003, 41053 };
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Ask([&] { return center->RequestMoneyFlowRanking(GetText(ids[i] + 1), false, "t", ids[i]); },
                      GameCenter::kMoneyFlowRankingMessage),
                  0);
        std::string codes = center->stockListSymbols;
        for (size_t from = 0; from <= codes.size() && !codes.empty();) {
            const size_t comma = std::min(codes.find(',', from), codes.size());
            lists[i].push_back(codes.substr(from, comma - from));
            from = comma + 1;
        }
    }
    const std::set<std::string> second(lists[1].begin(), lists[1].end());
    std::set<std::string> expected;
    for (const std::string& code : lists[0])
        if (second.count(code))
            expected.insert(code);
    const std::vector<std::string> sorted(expected.begin(), expected.end());
    EXPECT_FALSE(sorted.empty());
    EXPECT_EQ(page->Result(), sorted);
    EXPECT_EQ(Listed(), sorted);
    {
        // As drawn: the intersection's stocks top to bottom in that order.
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        ASSERT_FALSE(onScreen.empty());
        ASSERT_GE(sorted.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(sorted.begin(), sorted.begin() + onScreen.size()));
    }

    // Made anew (the program started again): the same combination, selected.
    const std::string uid = page->SelectedUid();
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(page->Cards().size(), 1u);
    EXPECT_EQ(page->Cards()[0].uid, uid);
    EXPECT_TRUE(page->Cards()[0].selected);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Listed(), sorted);
}

TEST_F(ConbineVoxaDemo, ARefusedStepIsSentAgainWhenTheTokenIsBack)
{
    Make("資金", { { kMoneyLong, 0 }, { kMoneyShort, 1 } });
    // The new combination runs at once: its replies come in before the fault
    // is armed, so the refused request is the confirmed run's own.
    ASSERT_TRUE(Finished());
    ASSERT_TRUE(ArmFault(kMoneyFlowPath, "unauthorized"));
    page->OnConfirmClick();
    ASSERT_TRUE(RunUntil(page, [&] { return center->dataToken.empty(); })) << "no 401";
    EXPECT_FALSE(page->Steps()[0].received);
    ASSERT_TRUE(FetchDataToken());
    Forward(page);
    ASSERT_TRUE(Finished()) << "the refused step was not sent again";
    EXPECT_FALSE(page->Result().empty());

    // A step that cannot go out while the token is being fetched anew waits
    // for it in the same way.
    center->InvalidateDataToken();
    page->OnRefreshClick();
    Settle(page);
    EXPECT_FALSE(page->Steps()[0].received);
    ASSERT_TRUE(FetchDataToken());
    Forward(page);
    ASSERT_TRUE(Finished()) << "the step held for the token was not sent";

    // Failed replies leave the page usable and the combinations as they were.
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        ASSERT_TRUE(ArmFault(kMoneyFlowPath, fault)) << fault;
        page->OnRefreshClick();
        Settle(page);
        Settle(page);
        EXPECT_EQ(page->Cards().size(), 1u) << fault;
        EXPECT_EQ(page->Combinations().Count(), 1u) << fault;
    }
    Forward(page);
    page->OnRefreshClick();
    ASSERT_TRUE(Finished());
}

// A step failing for a while: the member is told once, the run sends the
// step again after a longer wait each time (before, it stood at that step
// until the member ran it again), and the list fills once the service
// answers, with no click.
TEST_F(ConbineVoxaDemo, AFailingStepIsToldOnceThenTheListFills)
{
    Make("資金", { { kMoneyLong, 0 }, { kMoneyShort, 1 } });
    ASSERT_TRUE(Finished());
    const std::vector<std::string> expected = page->Result();
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(KeepFault(kMoneyFlowPath, "status500"));
    page->OnRefreshClick();
    page->GetStockList()->SetStocks({});
    const auto finished = [&] {
        return std::all_of(page->Steps().begin(), page->Steps().end(), [](const RunStep& s) { return s.received; });
    };
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        Forward(page);
        page->Update(0.05f);
    });
    // 15 s of frames: sent again after 2 s, 4 and 8, told once.
    frames(300);
    EXPECT_GE(page->ListAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(page->Steps()[0].received);
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return finished() && !Listed().empty(); }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Listed(), expected);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen, std::vector<std::string>(expected.begin(), expected.begin() + onScreen.size()));
}

TEST_F(ConbineVoxaDemo, NoStepsMeansNothingToRunOrShow)
{
    ASSERT_TRUE(page->Steps().empty());
    page->OnRefreshClick();
    UIMessage token { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    page->OnMessage(token, handled);
    EXPECT_FALSE(page->RequestPending());
    EXPECT_TRUE(page->Steps().empty());
}

TEST_F(ConbineVoxaDemo, EveryControlOfTheLayoutIsThere)
{
    for (const char* name : { "FuncButton0", "FuncButton1", "BrokerListPanel", "TopLabel", "LongButton",
                              "ShortButton", "FilterButton", "OkButton", "ConfirmButton", "CancelButton", "NewButton",
                              "RefreshButton", "ConditionListPanel", "BoardPanel0", "BoardPanel1", "BoardPanel2",
                              "BoardButton0", "BoardButton1", "BoardButton2", "NameLabel", "NameEdit", "DotPanel",
                              "DelPanel", "StartButton", "EditableButton", "ConditionLabel", "HintLabel",
                              "NoDataPanel", "ScrollBar3", "EditButton", "AddButton", "BgPanel", "BgBasePanel",
                              "StockListPanel", "DescriptionViewer" })
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
}

// The page opens the product's chart: before a stock is picked it draws its
// no-data text and its grid, with no scale beside them (no "0" prices, no
// "00" band limits). The tab
// row shows each tab once, the open one down, before and after a stock is
// picked.
TEST_F(ConbineVoxaDemo, TheChartSaysWhenThereIsNoStockAndTheTabsShowOnce)
{
    // The page made anew with the product's screens, as the program makes it;
    // its first frame reopens its tab.
    RegisterVoxaScreens();
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    page->m_restored = false;
    ASSERT_TRUE(RunUntil(page, [&] { return page->m_restored && page->ShownAnalysisScreen(); }));
    ExpectOneRowOfTabs(*page);
    auto* chart = dynamic_cast<AnalyseVoxaRealtimeChartUI*>(page->ShownAnalysisScreen());
    ASSERT_NE(chart, nullptr) << page->ShownAnalysisScreen()->ClassName();
    auto* empty = dynamic_cast<VCLabel*>(FindControl(*chart, "NoDataLabel1"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(chart->series.empty());
    EXPECT_EQ(empty->Caption, GetText(88));
    // The chart's frames run beside the page's, as the program runs them.
    auto frames = [&](const std::function<bool()>& done) {
        return RunUntil(page, [&] {
            chart->Update(0.05f);
            return done();
        });
    };
    // The grid keeps its eleven rows; none has a text.
    ASSERT_TRUE(frames([&] { return !chart->priceLabels.empty(); }));
    ASSERT_EQ(chart->priceLabels.size(), size_t(voxa::kPriceLabelCount));
    for (const voxa::AxisLabel& label : chart->priceLabels)
        EXPECT_EQ(label.text, "") << label.offset;
    EXPECT_EQ(chart->BigOrderBandLabels(), std::vector<std::string>());

    page->ShowStock("2330", std::string());
    ExpectOneRowOfTabs(*page);
    EXPECT_EQ(page->ShownAnalysisScreen(), chart);
}

} // namespace
