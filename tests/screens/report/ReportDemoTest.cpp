// The report screen in a page frame against the local demo service (its
// clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context: the
// chain fetches every data set and shows kind 0; failed replies leave the
// screen usable with what it showed.
#include "DemoCenter.h"
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/report/AnalyseReportUI.h"

#include <functional>

namespace {

class ReportDemo : public DemoCenter {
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
        char pattern[] = "/tmp/vc-report-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_NO_FATAL_FAILURE(LoadStockTable());
        GetRealtimeStockStore().Clear();
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        ASSERT_TRUE(SignIn());
        ASSERT_TRUE(FetchDataToken());
        page = new StockPage();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        report = new AnalyseReportUI(page);
        ASSERT_TRUE(report->Create(false));
        report->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (report)
            report->Release();
        if (page)
            page->Release();
        Deliver();
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            const Seen& s = seen[m_forwarded];
            UIMessage message { s.id, s.p1, s.p2, nullptr, nullptr };
            bool handled = false;
            report->OnMessage(message, handled);
        }
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            report->Update(0.05f);
            return done();
        });
    }
    bool KindShown(int k)
    {
        auto* tab = dynamic_cast<VCButton*>(report->Control("FuncButton" + std::to_string(k)));
        return tab && tab->Down;
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
    StockPage* page { nullptr };
    AnalyseReportUI* report { nullptr };
    size_t m_forwarded { 0 };
};

TEST_F(ReportDemo, TheChainFetchesEverySetAndShowsKindZero)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    page->ShowStock("2330", "");
    report->SetVisible(false);
    report->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return KindShown(0); }));
    for (int32_t id : { GameCenter::kKLineMessage, GameCenter::kPerformanceMessage,
                        GameCenter::kPerformanceSumMessage, GameCenter::kSeasonDividendMessage,
                        GameCenter::kMonthlyRevenueMessage, GameCenter::kCapitalExpenditureMessage,
                        GameCenter::kBasicDataMessage }) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_EQ(Find(id)->p1, 0) << id;
    }
    EXPECT_EQ(Find(GameCenter::kEtfDividendMessage), nullptr);
    EXPECT_GT(center->dailyKLine.Count(), 30u);
    EXPECT_GT(center->performance.Count(), 0u);
    EXPECT_GT(center->monthlyRevenues.Count(), 0u);
    EXPECT_GT(center->basics.Count(), 0u);
    EXPECT_TRUE(report->Control("ChartPanel0")->Visible);

    // Failed replies of a set leave the screen usable with its kind.
    report->ShowKind(report->Control("FuncButton4"));
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15026a/2330", fault));
        center->performance.Clear();
        Clear();
        UIMessage restart { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        report->OnMessage(restart, handled);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kPerformanceMessage) != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            Deliver();
            Forward();
            report->Update(0.05f);
        }
        EXPECT_EQ(report->currentKind, 4);
        report->ShowKind(report->Control("FuncButton2"));
        report->OnRegionWheel(report->Control("RChartLPanel0"), 0, 0, 1);
        report->ShowKind(report->Control("FuncButton4"));
    }
}

} // namespace
