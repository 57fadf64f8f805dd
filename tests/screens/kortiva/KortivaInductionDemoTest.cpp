// The Kortiva induction screen in a page frame against the local demo
// service on a real GL context: the five-step chain from an empty data
// center, showing it again with every list held, and failed replies of
// every step (500, empty, truncated, short rows), which keep the bars shown;
// the information button follows the main frame's media list.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "graphics/controls/VCButton.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/kortiva/KortivaScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnLegend.h"
#include "ui/ControlBinding.h"

#include <functional>

namespace {

class KortivaDemoPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
};

class KortivaInductionDemo : public FrameScreenDemo {
protected:
    KortivaInductionDemo()
    {
        demo.folder = "kortivaind";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterKortivaScreens();
        screen = dynamic_cast<AnalyseKVInductionUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(screen, nullptr) << screenName;
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    void Show(const std::string& code)
    {
        page->m_currentCode = code;
        UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(shown, handled);
    }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }

    // What a member reads once the chain has filled the screen: the legend
    // of the newest day, the large holders' share over their pane, and the
    // signal list newest first, each signal's name in its side's colour.
    void CheckReadsTheReplies()
    {
        screen->SetVisible(true);
        Show("2330");
        ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && Find(321) != nullptr && screen->signalRows.size() >= 3; }));
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        EXPECT_TRUE(LegendReadsTheNewestDay(frame, center->dailyKLine));
        EXPECT_EQ(frame.After("大股東 "), "56.41%") << frame.Joined();
        const size_t days[3] = { frame.Find("2024/05/06"), frame.Find("2024/05/03"), frame.Find("2024/05/02") };
        EXPECT_LT(days[0], days[1]) << frame.Joined();
        EXPECT_LT(days[1], days[2]) << frame.Joined();
        ASSERT_LT(days[2], frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[days[0] + 1].text, "法人認養");
        EXPECT_TRUE(IsRisingRed(frame.texts[days[0] + 1].colour)) << std::hex << frame.texts[days[0] + 1].colour;
        EXPECT_EQ(frame.texts[days[1] + 1].text, "高檔轉弱");
        EXPECT_TRUE(IsFallingGreen(frame.texts[days[1] + 1].colour)) << std::hex << frame.texts[days[1] + 1].colour;
    }

    const char* screenName { "AnalyseKVInductionUI" };
    KortivaDemoPage* page { nullptr };
    AnalyseKVInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class KortivaInductionMiniDemo : public KortivaInductionDemo {
protected:
    KortivaInductionMiniDemo() { screenName = "AnalyseKVInductionMiniUI"; }
};

} // namespace

TEST_F(KortivaInductionDemo, TheLegendTheHoldersAndTheSignalListReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(KortivaInductionMiniDemo, TheLegendTheHoldersAndTheSignalListReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(KortivaInductionDemo, TheChainLoadsEveryStepAndFailedRepliesKeepTheBars)
{
    screen->SetVisible(true);
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && Find(321) != nullptr; }));
    EXPECT_GT(screen->bars.size(), 200u);
    EXPECT_EQ(screen->visibleBarCount, 60);
    EXPECT_EQ(center->dailyKLine.Key(), "2330");
    // Oldest first, whatever order the list holds its days in.
    for (size_t i = 1; i < screen->bars.size(); ++i)
        ASSERT_LT(screen->bars[i - 1].dateKey, screen->bars[i].dateKey) << i;
    const size_t shown = screen->bars.size();
    // The service's signals of the stock, titled by the kind names.
    ASSERT_TRUE(RunUntil([&] { return !screen->signalRows.empty(); }));
    for (const kortiva::SignalHistoryRow& row : screen->signalRows)
        EXPECT_NE(row.titleColour, 0u) << row.title;

    // Shown again with every list held: only the signal history is asked.
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    screen->Update(0.05f);
    EXPECT_EQ(screen->bars.size(), shown);
    ASSERT_TRUE(RunUntil([&] { return Find(321) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kKLineMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kHighLowMatchMessage), nullptr);

    // Every step failing in each way: the screen stays usable and keeps the
    // bars it built; replies of rows cut short leave only their whole rows
    // as bars.
    const char* paths[] = { "nydra2-api/api/data/BU1-10001a/2330", "nydra2-api/api/data/BU1-10002a/2330",
                            "nydra2-api/api/data/BU1-10013a/2330", "nydra2-api/api/sethary/highLow/match",
                            "KortivaApi/dataTransNoAes.do/KV_O_10" };
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        const size_t before = screen->bars.size();
        ASSERT_GT(before, 0u) << fault;
        for (const char* path : paths)
            ASSERT_TRUE(ArmFault(path, fault)) << path << " " << fault;
        center->dailyKLine.Clear();
        center->disciplineHighLowMatches.Clear();
        UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(reset, handled);
        for (int i = 0; i < 40; ++i) {
            Deliver();
            Forward(screen);
            screen->Update(0.05f);
            screen->OnRegionWheel(FindControl(*screen, "ChartPanel"), 10, 10, 3);
        }
        ASSERT_TRUE(FinishRound(screen)) << fault;
        if (std::string(fault) == "shortrows")
            ExpectOnlyWholeRowBars(screen->bars, before);
        else
            EXPECT_EQ(screen->bars.size(), before) << fault;
    }
    ASSERT_TRUE(SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); }));
    Settle(screen);
    center->dailyKLine.Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return screen->bars.size() > 200; }))
        << screen->bars.size() << " bars from " << center->dailyKLine.Count() << " candles";
}

// The information button is offered for a stock that the main frame's media
// list names, and hidden for one it does not name: the demo's first media
// category decides.
TEST_F(KortivaInductionDemo, TheInformationButtonShowsOnlyForAStockTheMediaListNames)
{
    struct Frame {
        MainFrameUI* ui { new MainFrameUI() };
        ~Frame() { ui->Release(); }
    } frame;
    ASSERT_TRUE(frame.ui->Create(true));
    ASSERT_EQ(MainFrameUI::Instance(), frame.ui);
    ASSERT_TRUE(center->RequestMediaCategories("MainFrameUI", false));
    ASSERT_TRUE(ScreenDemo::RunUntil(frame.ui, [&] { return !frame.ui->CodeText().empty(); }));
    const std::string named = "2330";
    const std::string unnamed = "1101";
    ASSERT_TRUE(frame.ui->HasCode(named)) << frame.ui->CodeText();
    ASSERT_FALSE(frame.ui->HasCode(unnamed)) << frame.ui->CodeText();

    auto* information = dynamic_cast<VCButton*>(FindControl(*screen, "InformationButton"));
    ASSERT_NE(information, nullptr);
    screen->SetVisible(true);
    for (const std::string& code : { named, unnamed, named }) {
        SCOPED_TRACE(code);
        Show(code);
        ASSERT_TRUE(RunUntil([&] { return center->dailyKLine.Key() == code && !screen->bars.empty(); }));
        EXPECT_EQ(information->Visible, code == named);
    }
}
