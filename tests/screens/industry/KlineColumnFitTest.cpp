// The K-line tab of the pages that host it, against the local demo service
// and measured with the real faces at the window sizes a member meets: the
// industry, ETF and broker pages give it half the watch-list page's room,
// and there too every period button reads whole beside the next and every
// price of the axis fits the room right of the chart.
#include "support/ScreenDemoFixture.h"

#include "engine/tables/EtfPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "screens/industry/BrokerPageframeUI.h"
#include "screens/industry/EtfPageframeUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

namespace {

// The pages keep their remembered stock unless taken as restored.
template<typename Page>
class Opened : public Page {
public:
    using Page::FitOpenAnalysis;
    using Page::m_restored;
};

class KlineColumnFit : public FrameScreenDemo {
protected:
    KlineColumnFit() { demo.folder = "klinefit"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        RegisterIndustryScreens();
        RegisterKlineSideScreens();
        EtfPreset::Table().Clear();
        ASSERT_TRUE(EtfPreset::LoadDefault());
        display->RemoveFonts();
        display->AddFont(ShapeFontIOS::Create());
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        display->SetTextScale(1, 1);
        FrameScreenDemo::TearDown();
        EtfPreset::Table().Clear();
    }
    template<typename Page>
    void Open()
    {
        Opened<Page>* opened = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenPage(opened));
        page = opened;
        // What the main frame does on every resize of the window.
        fit = [opened] { opened->FitOpenAnalysis(); };
    }
    // The page at a window of width x height with `code` shown under its
    // K-line tab, the tab's day bars loaded.
    AnalyseKlineUI* ShowKline(int32_t width, int32_t height, const std::string& code)
    {
        const double ratio = Letterbox::Of(width, height, false).ratioX;
        display->SetTextScale(float(ratio), float(ratio));
        page->Resize(width, height);
        page->ShowStock(code, "");
        VisualComponent* tab = nullptr;
        for (const PageframeTab& t : page->Tabs())
            if (t.className == "AnalyseKlineUI")
                tab = t.button;
        if (!tab) {
            ADD_FAILURE() << "no K-line tab";
            return nullptr;
        }
        page->ShowAnalysisTab(tab);
        fit();
        auto* kline = dynamic_cast<AnalyseKlineUI*>(page->AnalysisScreen("AnalyseKlineUI"));
        if (!kline || !kline->IsLoaded()) {
            ADD_FAILURE() << "the K-line screen did not load";
            return nullptr;
        }
        const bool loaded = PumpUntil([&] {
            Forward(kline, true);
            kline->Update(0.05f);
            return !kline->bars.empty() && !kline->priceLabels.empty();
        });
        EXPECT_TRUE(loaded) << "no bars for " << code;
        return loaded ? kline : nullptr;
    }
    int32_t Measure(const VCFontStyle& font, const std::string& text)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(display->SetFont(font.FontName, font.FontSize, font.DisplayStyle())) << font.FontName;
        EXPECT_TRUE(display->MeasureText(text, w, h)) << text;
        return w;
    }
    // Each period button holds its caption (bold when chosen) and ends before
    // the next one, the last before the restore button.
    void ExpectPeriodButtonsRead(AnalyseKlineUI& kline)
    {
        auto* restore = dynamic_cast<VCButton*>(FindControl(kline, "RestoreButton"));
        ASSERT_NE(restore, nullptr);
        for (int32_t i = 0; i < AnalyseKUI::kPeriodButtons; ++i) {
            VCButton* b = kline.PeriodButton(i);
            ASSERT_NE(b, nullptr) << i;
            SCOPED_TRACE(b->Caption);
            EXPECT_TRUE(b->Visible);
            EXPECT_LE(Measure(b->Font, b->Caption), b->Width);
            EXPECT_LE(Measure(b->DownFont, b->Caption), b->Width);
            const VisualComponent* next =
                i + 1 < AnalyseKUI::kPeriodButtons ? kline.PeriodButton(i + 1) : static_cast<VisualComponent*>(restore);
            ASSERT_NE(next, nullptr);
            EXPECT_LE(b->Left + b->Width, next->Left);
        }
        for (VCButton* b : { restore, dynamic_cast<VCButton*>(FindControl(kline, "TechButton")) }) {
            ASSERT_NE(b, nullptr);
            EXPECT_LE(Measure(b->Font, b->Caption), b->Width) << b->Caption;
        }
    }
    // Every price of the axis fits the value label's room, which lies right
    // of the chart and inside the screen; so does the crosshair's price box
    // ("1145.00") the member's double click opens there.
    void ExpectPricesFit(AnalyseKlineUI& kline)
    {
        auto* numbers = dynamic_cast<VCLabel*>(FindControl(kline, "NumLabel"));
        auto* crosshair = dynamic_cast<VCLabel*>(FindControl(kline, "YLabel"));
        VisualComponent* chart = FindControl(kline, "ChartPanel");
        VisualComponent* bg = FindControl(kline, "BgPanel");
        ASSERT_TRUE(numbers && crosshair && chart && bg);
        for (const VisualComponent* room : { static_cast<VisualComponent*>(numbers), FindControl(kline, "YPanel") }) {
            ASSERT_NE(room, nullptr);
            EXPECT_GE(room->Left, chart->Left + chart->Width);
            EXPECT_LE(room->Left + room->Width, bg->Left + bg->Width);
        }
        for (const auto& price : kline.priceLabels)
            EXPECT_LE(Measure(numbers->Font, price.text), numbers->Width) << price.text;

        if (kline.crosshairOn)
            kline.OnChartClick(0, 0);
        kline.OnChartClick(chart->Width - 4, chart->Height / 2);
        ASSERT_TRUE(kline.crosshairOn);
        const std::string& price = crosshair->Caption;
        EXPECT_EQ(price.find('.'), 4u) << price; // the stock's four digits
        EXPECT_LE(Measure(crosshair->Font, price), crosshair->Width) << price;
        kline.OnChartClick(0, 0);
    }

    ClockSourceScope clock { [] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); } };
    ViewPageframeUI* page { nullptr };
    std::function<void()> fit;
};

// The default window and a full-HD one (the design width, taller).
const std::pair<int32_t, int32_t> kWindows[] = { { 1280, 683 }, { 1920, 1080 } };
// A stock the demo prices above 1,000 (the axis' widest figures).
const char* const kDearStock = "2616";

TEST_F(KlineColumnFit, TheIndustryPagesKlineTabReadsWholeAtTheWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(Open<IndustryPageframeUI>());
    for (const auto& [w, h] : kWindows) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        AnalyseKlineUI* kline = ShowKline(w, h, kDearStock);
        ASSERT_NE(kline, nullptr);
        ExpectPeriodButtonsRead(*kline);
        ExpectPricesFit(*kline);
    }
}

TEST_F(KlineColumnFit, TheEtfAndBrokerPagesKlineTabsReadWholeAtTheWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(Open<EtfPageframeUI>());
    for (const auto& [w, h] : kWindows) {
        SCOPED_TRACE("ETF " + std::to_string(w) + "x" + std::to_string(h));
        AnalyseKlineUI* kline = ShowKline(w, h, kDearStock);
        ASSERT_NE(kline, nullptr);
        ExpectPeriodButtonsRead(*kline);
        ExpectPricesFit(*kline);
    }
    page->Release();
    page = nullptr;
    ASSERT_NO_FATAL_FAILURE(Open<BrokerPageframeUI>());
    SCOPED_TRACE("broker");
    AnalyseKlineUI* kline = ShowKline(1280, 683, kDearStock);
    ASSERT_NE(kline, nullptr);
    ExpectPeriodButtonsRead(*kline);
    ExpectPricesFit(*kline);
}

TEST_F(KlineColumnFit, TheWatchListPageKeepsTheWideScreenWithItsSideArea)
{
    ASSERT_NO_FATAL_FAILURE(Open<ViewPageframeUI>());
    AnalyseKlineUI* kline = ShowKline(1280, 683, kDearStock);
    ASSERT_NE(kline, nullptr);
    EXPECT_NE(kline->Side().fivePricePanel, nullptr);
    EXPECT_NE(kline->DetailButton(), nullptr);
    ExpectPeriodButtonsRead(*kline);
    ExpectPricesFit(*kline);
}

} // namespace
