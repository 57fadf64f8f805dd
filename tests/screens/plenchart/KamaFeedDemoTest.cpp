// The kama screen on the partner feed pool connected to the demo service's
// broker: it subscribes the three topics of its stock from its update, the
// published kama list, label and score reach its bars (signed kamas about the
// band's zero line), label and gauge, and the gauge drawn on a real GL
// context lights as many cells as the score.
#include "PartnerFeedFixture.h"

#include "graphics/html/VCHTMLViewer.h"
#include "net/PlendorStomp.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

class KamaFeedPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_minuteBars;
};

} // namespace

struct KamaFeedDemo : PartnerFeedTest {
    KamaFeedPage* day { nullptr };
    AnalysePlenKamaUI* kama { nullptr };

    void SetUp() override
    {
        PartnerFeedTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new KamaFeedPage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->m_restored = true;
    }
    // The screen made on the page's stock (made active, it is shown at once).
    void Open()
    {
        kama = new AnalysePlenKamaUI(page);
        ASSERT_TRUE(kama->Create(true));
        kama->Resize(1440, 734);
        kama->SetVisible(true);
    }
    void ReleaseScreens() override
    {
        if (kama)
            kama->Release();
    }
};

TEST_F(KamaFeedDemo, PublishedKamaLabelAndScoreReachTheBarsTheLabelAndTheGauge)
{
    day->m_currentCode = "2330";
    for (int m = 0; m < 60; ++m) {
        PageframeMinuteBar bar;
        bar.open = bar.high = bar.low = bar.close = 600;
        bar.volume = 5;
        bar.seconds = m * 60;
        char text[32];
        std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
        bar.displayText = text;
        day->m_minuteBars.push_back(bar);
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* label = dynamic_cast<VCHTMLViewer*>(kama->Control("KamaLabel"));
    ASSERT_NE(label, nullptr);
    auto kamaArrived = [&] {
        for (const KamaBar& bar : kama->bars)
            if (!bar.kamaText.empty())
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] {
        return kamaArrived() && !kama->Topic(AnalysePlenKamaUI::ScoreTopicRole).body.empty() &&
               !label->Document.empty();
    })) << "the demo's kama topics did not reach the screen: bars " << kama->bars.size() << " visible "
        << kama->IsVisible() << " held " << PlendorPool().KeysHeldBy(kama->Feeds()).size() << " "
        << kama->Topic(AnalysePlenKamaUI::KamaTopicRole).destination << " kama "
        << kama->Topic(AnalysePlenKamaUI::KamaTopicRole).id << " score "
        << kama->Topic(AnalysePlenKamaUI::ScoreTopicRole).id;
    EXPECT_EQ(kama->bars[0].secondsFromOpen, 0);
    EXPECT_FALSE(kama->bars[0].kamaText.empty()) << "the 09:00 element matches the first bar";
    // The kama band runs about its zero line: the values lie on both sides
    // of it, within a small part of the stock's price of their limit.
    kama->UpdateScale();
    bool above = false, below = false;
    for (const KamaBar& bar : kama->bars) {
        above = above || (!bar.kamaText.empty() && bar.kama > 0);
        below = below || (!bar.kamaText.empty() && bar.kama < 0);
    }
    EXPECT_TRUE(above && below);
    EXPECT_GT(kama->kamaLimit, 0);
    EXPECT_LT(kama->kamaLimit, 100) << "the 2330 kama of the demo's day, a price of about 1000, beside it";
    EXPECT_NE(label->Document[0].find("<b>"), std::string::npos);
    // The gauge, drawn, lights as many cells as the score's fifths.
    const int score = std::clamp(std::atoi(kama->Topic(AnalysePlenKamaUI::ScoreTopicRole).body.c_str()), 0, 100);
    VisualComponent* cell = kama->Control("ScorePanel");
    ASSERT_NE(cell, nullptr);
    cell->Left = 0;
    cell->Top = 10;
    cell->Width = 10;
    cell->Height = 20;
    display->Clear(0xFF000000);
    display->BeginFrame();
    kama->PaintGauge(kama->Control("KamaPanel"));
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    int lit = 0;
    for (int i = 0; i < AnalysePlenKamaUI::kGaugeCells; ++i) {
        const uint32_t c = ctx->ReadPixel(i * 10 + 5, 20);
        if (int(c & 255) > 150 && int((c >> 8) & 255) < 100)
            ++lit;
    }
    EXPECT_EQ(lit, score / 5) << "score " << score;
    // The pool holds exactly the stock's three topics for the screen.
    EXPECT_EQ(PlendorPool().KeysHeldBy(kama->Feeds()).size(), 3u);
}
