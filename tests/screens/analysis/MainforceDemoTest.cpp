// The main-force page and the dividend calculator in a page frame against the
// local demo service (its clock fixed at 2024-05-06 10:30 Taiwan time), on a
// real GL context: each page's requests answer and fill it; failed replies
// (500, empty, truncated, short rows) leave it usable, with its message and
// what it showed; a drawn frame shows the credit bars and the result panel
// in their colours.
#include "PriceVolumeFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/MainForceScreens.h"
#include "support/DrawnTexts.h"
#include "support/PlaceWatch.h"
#include "support/gl/PixelColours.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kMainforceDailyPath = "nydra2-api/api/data/BU1-10001a/2330";
const char* const kMainforceIndicatorPath = "nydra2-api/api/data/BU1-12189a/2330";
const char* const kMainforceDividendPath = "nydra2-api/api/data/BU1-10011a/2330";
const char* const kMainforceFaults[] = { "status500", "empty", "truncated", "shortrows" };
constexpr int32_t kMainforceLoadingText = 87;
constexpr int32_t kMainforceNoDataText = 88;

time_t MainforceDemoNow() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

class MainforceDemo : public AnalysisDemo<AnalyseMainforceUI> {
protected:
    MainforceDemo() { demo.stringTable = true; } // the page tests before these empty the texts
    bool Loaded()
    {
        return RunUntil([&] {
            return screen->days.size() > 30 && Find(GameCenter::kIndicatorDataMessage) &&
                   Find(GameCenter::kCorporateMessage);
        });
    }
    VCLabel* NoData() { return dynamic_cast<VCLabel*>(screen->Control("NoDataLabel")); }
    // Frames with every message delivered to the page.
    void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            Deliver();
            Forward();
            screen->Update(0.05f);
        }
    }
    void DropMessageBox()
    {
        if (screen->MessageBox() && screen->MessageBox()->IsVisible())
            screen->MessageBox()->SetVisible(false);
    }
};

TEST_F(MainforceDemo, TheDaysTakeTheServicesIndicatorsAndTheCursorShowsThem)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kIndicatorDataMessage)->p1, 0);
    // The demo's days since its origin; the indicator rows cover the newest.
    ASSERT_GT(screen->days.size(), 100u);
    const MainforceDay& newest = screen->days.back();
    EXPECT_GT(newest.close, 0);
    size_t credit = 0, self = 0;
    for (const MainforceDay& d : screen->days) {
        credit += d.creditValue != 0;
        self += d.selfValue != 0;
    }
    EXPECT_GT(credit, 20u);
    EXPECT_GT(self, 20u);
    // Scales: no foreign scale (no reply carries a foreign holding), bar
    // scales in multiples of 4 over the window's largest.
    EXPECT_EQ(screen->foreignTop, 0);
    EXPECT_EQ(screen->foreignBottom, 0);
    EXPECT_GT(screen->creditScale[0], 0);
    EXPECT_EQ(screen->creditScale[0] % 4, 0);
    EXPECT_EQ(screen->selfScale[0] % 4, 0);
    // The list, newest first: 融資增減 and 自營商買賣超 of each of the newest
    // days are the institutional reply's margin change and dealers' net,
    // as the margin and institutional pages read them, not the chips
    // page's main-force net and buyer-seller count of the indicator reply.
    ASSERT_EQ(screen->DataList()->Items.size(), screen->days.size() * 5);
    EXPECT_EQ(screen->DataList()->Items[0], newest.dayLabel);
    size_t checked = 0, unlike = 0;
    for (size_t k = 0; k < 10; ++k) {
        RefPtr<GameCenter::CandleChartData> bar = center->dailyKLine.At(center->dailyKLine.Count() - 1 - k);
        ASSERT_TRUE(bar);
        RefPtr<GameCenter::CorporateData> row = center->corporateData.FindByName(bar->date);
        RefPtr<GameCenter::IndicatorData> chips = center->indicators.FindByName(bar->date);
        if (!row || !chips)
            continue;
        ++checked;
        EXPECT_EQ(screen->DataList()->Items[5 * k + 1], std::to_string(row->cell27)) << bar->date;
        EXPECT_EQ(screen->DataList()->Items[5 * k + 2], std::to_string(row->selfEmploy)) << bar->date;
        unlike += row->cell27 != chips->cell5 || row->selfEmploy != chips->cell6;
    }
    EXPECT_GT(checked, 5u);
    EXPECT_GT(unlike, 0u) << "the two replies agree: the test tells nothing";
    // As drawn, in heading order: 日期, 融資增減, 自營商買賣超, then 外資持股
    // and 外資比重 without a figure: the indicator reply's cells 8 and 10 are
    // the chips page's 5- and 20-day concentration, no foreign holding. A
    // rising figure in red, a falling one in green, zero as "-" in neither.
    RunFrames(3);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const size_t at = frame.Find(newest.dayLabel);
    ASSERT_LT(at + 4, frame.texts.size()) << frame.Joined();
    RefPtr<GameCenter::CorporateData> newestRow = center->corporateData.FindByName(
        center->dailyKLine.At(center->dailyKLine.Count() - 1)->date);
    ASSERT_TRUE(newestRow);
    auto figure = [](int32_t v) {
        return CellWant { v == 0 ? std::string("-") : std::to_string(v),
                          v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat };
    };
    EXPECT_TRUE(RowReads(frame, at, { { newest.dayLabel }, figure(newestRow->cell27), figure(newestRow->selfEmploy),
                                      { kNoNumberText, CellWant::kFlat }, { kNoNumberText, CellWant::kFlat } }));

    // Zoom in by the wheel: the right edge stays on the newest day.
    const int32_t count = screen->VisibleCount();
    screen->OnRegionWheel(nullptr, 0, 0, 20);
    EXPECT_EQ(screen->VisibleCount(), count - 20);
    EXPECT_EQ(screen->WindowStart() + screen->VisibleCount(), int32_t(screen->days.size()));
    // The cursor on the third slot shows that day's values in the boxes.
    screen->OnChartDoubleClick(int32_t(screen->slotWidth * 2.5f), 10);
    ASSERT_TRUE(screen->cursorMode);
    EXPECT_EQ(screen->cursorIndex, 2);
    const MainforceDay& day = screen->days[size_t(screen->WindowStart() + 2)];
    std::string credit1;
    for (const std::string& line : screen->Viewer(1)->Document)
        credit1 += line;
    EXPECT_NE(credit1.find(std::to_string(day.creditValue)), std::string::npos) << credit1;
    std::string foreign0;
    for (const std::string& line : screen->Viewer(0)->Document)
        foreign0 += line;
    EXPECT_EQ(foreign0.find("nan"), std::string::npos) << foreign0;
    EXPECT_NE(foreign0.find(GetText(294, double(day.close), kNoNumberText, kNoNumberText)), std::string::npos)
        << foreign0;
    // The pointer moves it on; a frame of everything draws.
    screen->OnChartMouseMove(int32_t(screen->slotWidth * 5.5f), 10);
    EXPECT_EQ(screen->cursorIndex, 5);
    Paint([&] { context->Manager()->Draw(); });
}

TEST_F(MainforceDemo, FailedRepliesKeepTheDaysShownAndNeverLoadForGood)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Loaded());
    const size_t shown = screen->days.size();
    // Asked again with the page showing its days: whatever comes back, the
    // days stay and the page draws and takes the cursor; hostile numbers
    // (NaN, infinities, past 32 bits) draw without undefined behaviour.
    for (const char* path : { kMainforceIndicatorPath, kMainforceDailyPath }) {
        for (const char* fault : { "status500", "empty", "truncated", "shortrows", "hostilenumbers" }) {
            SCOPED_TRACE(std::string(path) + " " + fault);
            ASSERT_TRUE(ArmFault(path, fault));
            const bool daily = path == kMainforceDailyPath;
            if (daily)
                center->dailyKLine.Clear();
            else
                center->indicators.Clear();
            Clear();
            screen->requests.Arm(AnalyseMainforceUI::KLineStep);
            const int32_t reply = daily ? GameCenter::kKLineMessage : GameCenter::kIndicatorDataMessage;
            ASSERT_TRUE(RunUntil([&] { return Find(reply) != nullptr; }));
            Settle();
            // A failed, empty or cut-in-half reply keeps the days; cut or
            // hostile rows are rows the service gave.
            const std::string kind = fault;
            if (kind == "status500" || kind == "empty" || kind == "truncated") {
                EXPECT_NE(Find(reply)->p1, 0);
                EXPECT_EQ(screen->days.size(), shown);
            }
            EXPECT_FALSE(screen->days.empty());
            screen->OnChartDoubleClick(int32_t(screen->slotWidth * 1.5f), 10);
            EXPECT_TRUE(screen->cursorMode);
            screen->OnChartDoubleClick(5, 5);
            Paint([&] { context->Manager()->Draw(); });
            DropMessageBox();
            // Back to the service's lists for the next round.
            center->dailyKLine.Clear();
            center->indicators.Clear();
            Clear();
            screen->requests.Arm(AnalyseMainforceUI::KLineStep);
            ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kIndicatorDataMessage) != nullptr; }));
            Settle();
        }
    }
    // Shown with nothing held and the bars refused: "no data", not
    // "loading" for good.
    for (const char* fault : kMainforceFaults) {
        SCOPED_TRACE(fault);
        if (std::string(fault) == "shortrows")
            continue; // a short reply still holds its first day
        center->dailyKLine.Clear();
        center->indicators.Clear();
        ASSERT_TRUE(ArmFault(kMainforceDailyPath, fault));
        Clear();
        screen->SetVisible(false);
        Show("2330");
        ASSERT_EQ(NoData()->Caption, GetText(kMainforceLoadingText));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
        Settle();
        EXPECT_NE(Find(GameCenter::kKLineMessage)->p1, 0);
        EXPECT_TRUE(screen->days.empty());
        EXPECT_EQ(NoData()->Caption, GetText(kMainforceNoDataText));
        Paint([&] { context->Manager()->Draw(); });
        DropMessageBox();
    }
}

TEST_F(MainforceDemo, ARefusedIndicatorReplyRenewsTheTokenAndAsksOnceMore)
{
    ClockSourceScope clock(MainforceDemoNow);
    ASSERT_TRUE(ArmFault(kMainforceIndicatorPath, "unauthorized"));
    Clear();
    Show("2330");
    ASSERT_TRUE(Loaded());
    ASSERT_NE(Find(GameCenter::kDataTokenMessage), nullptr);
    EXPECT_EQ(Count(GameCenter::kIndicatorDataMessage), 2u);
    EXPECT_EQ(Find(GameCenter::kIndicatorDataMessage)->p1, 0);
    EXPECT_EQ(center->indicators.Key(), "2330");
    EXPECT_GT(center->indicators.Count(), 0u);
    // A token reply nobody waited for asks nothing.
    Clear();
    Send(GameCenter::kDataTokenMessage, 0);
    RunFrames(5);
    EXPECT_EQ(Count(GameCenter::kIndicatorDataMessage), 0u);
}

// Without days (the bars refused) the page says "no data" once, in the
// first chart; the two charts below it draw nothing.
TEST_F(MainforceDemo, NoDataIsSaidOnceForThePage)
{
    ClockSourceScope clock(MainforceDemoNow);
    ASSERT_TRUE(ArmFault(kMainforceDailyPath, "status500"));
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
    Settle();
    DropMessageBox();
    ASSERT_TRUE(screen->days.empty());
    ASSERT_EQ(NoData()->Caption, GetText(kMainforceNoDataText));
    const char* names[] = { "ForienerPanel", "CreditPanel", "SelfPanel" };
    VisualComponent* panels[3] {};
    for (int i = 0; i < 3; ++i) {
        panels[i] = screen->Control(names[i]);
        ASSERT_NE(panels[i], nullptr) << names[i];
        panels[i]->Left = 20;
        panels[i]->Top = 20 + i * 120;
        panels[i]->Width = 300;
        panels[i]->Height = 100 - i * 10;
    }
    // Painted once, in the first chart.
    std::vector<std::pair<int32_t, int32_t>> drawn;
    Paint([&] {
        DrawnPlaces places(NoData());
        screen->PaintForeignChart(panels[0]);
        screen->PaintCreditChart(panels[1]);
        screen->PaintSelfChart(panels[2]);
        drawn = places.Places();
    });
    EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>> { { panels[0]->Left, panels[0]->Top } }));
}

// The credit chart on the test surface: a day with a positive change has
// its bar in the rising red above the middle, a negative one in the falling
// green below it.
TEST_F(MainforceDemo, CreditBarsRiseRedAboveAndFallGreenBelowZero)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Loaded());
    VisualComponent* credit = screen->Control("CreditPanel");
    ASSERT_NE(credit, nullptr);
    for (VisualComponent* panel : { credit, screen->Control("ForienerPanel") }) {
        panel->Left = 20;
        panel->Top = 20;
        panel->Width = 200;
        panel->Height = 200;
    }
    screen->visibleCount = 10;
    screen->slotWidth = 20;
    screen->Rescale();
    const int32_t start = screen->WindowStart();
    ASSERT_GE(start, 0);
    const int32_t m = screen->creditScale[0];
    ASSERT_GT(m, 0);
    Paint([&] {});
    Paint([&] { screen->PaintCreditChart(credit); });
    int up = 0, down = 0;
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t v = screen->days[size_t(start + i)].creditValue;
        const int bar = std::abs(v) * 100 / m; // half the panel is the scale
        if (bar < 6)
            continue;
        const int y = 20 + (v > 0 ? 100 - bar / 2 : 100 + bar / 2);
        const uint32_t want = v > 0 ? gltest::Rgb(0xe1, 0x3b, 0x3b) : gltest::Rgb(0x31, 0xa9, 0x31);
        // Left and right of the slot's centre (the close line crosses it).
        const int centre = 20 + i * 20 + 10;
        const bool lit = gltest::Near(ctx->ReadPixel(centre - 4, y), want) ||
                         gltest::Near(ctx->ReadPixel(centre + 4, y), want);
        EXPECT_TRUE(lit) << i << " " << v << " " << std::hex << ctx->ReadPixel(centre - 4, y);
        // Across the middle, on the other side, no bar of this day.
        const int other = 20 + (v > 0 ? 100 + 3 : 100 - 3);
        EXPECT_FALSE(gltest::Near(ctx->ReadPixel(centre - 4, other), want)) << i;
        (v > 0 ? up : down) += 1;
    }
    EXPECT_GT(up + down, 3);
}

class CalculateDemo : public AnalysisDemo<AnalyseCalculateUI> {
protected:
    void SetUp() override
    {
        AnalysisDemo<AnalyseCalculateUI>::SetUp();
        if (HasFatalFailure())
            return;
        money = dynamic_cast<VCEdit*>(screen->Control("MoneyEdit"));
        ASSERT_NE(money, nullptr);
        money->Text = "10000";
    }
    VCListBox* Purchases() { return dynamic_cast<VCListBox*>(screen->Control("ExcelListBox")); }
    bool Ran()
    {
        return RunUntil([&] { return Find(GameCenter::kSeasonDividendMessage) && !Purchases()->Items.empty(); });
    }
    bool BoxShown()
    {
        const bool shown = screen->MessageBox() && screen->MessageBox()->IsVisible();
        if (shown)
            screen->MessageBox()->SetVisible(false);
        return shown;
    }
    std::string Hint(const char* name) { return screen->Control(name)->Hint; }
    std::string Trace()
    {
        std::string text;
        for (const Seen& s : Messages())
            text += std::to_string(s.id) + ":" + std::to_string(s.p1) + ":" + std::to_string(s.p2) + " ";
        return text + " bar " + std::to_string(screen->requests.Countdown(AnalyseCalculateUI::BarStep)) + " dividend " +
               std::to_string(screen->requests.Countdown(AnalyseCalculateUI::DividendStep)) + " start " + std::to_string(screen->startFlag) + " daily " +
               center->dailyKLine.Key() + "/" + std::to_string(center->dailyKLine.Count()) + " box " +
               std::to_string(screen->MessageBox() && screen->MessageBox()->IsVisible()) + " inflight " +
               std::to_string(connection->InFlightCount());
    }

    VCEdit* money { nullptr };
};

TEST_F(CalculateDemo, ARunForADividendPayerFillsThePanelsAndTheList)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Ran());
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kSeasonDividendMessage)->p1, 0);
    EXPECT_EQ(center->seasonDividends.Key(), "2330");
    // The service's quarter slots are dividends of the plan's years.
    const std::vector<DividendEvent> events = AnalyseCalculateUI::CollectEvents(*center, 20240506);
    ASSERT_FALSE(events.empty());
    for (const DividendEvent& e : events) {
        EXPECT_GT(e.entitlementDate, 20000101);
        EXPECT_GT(e.paymentDate, e.entitlementDate);
        EXPECT_GT(e.amountPerShare, 0);
    }
    // Day 15, 10,000 a month, up to three years from the first bar: a
    // purchase a month of four cells.
    const size_t cells = Purchases()->Items.size();
    EXPECT_EQ(cells % 4, 0u);
    EXPECT_GE(cells, 12u * 4);
    EXPECT_LE(cells, 36u * 4);
    EXPECT_NE(Hint("TotalCashDividPanel"), "-");
    EXPECT_GT(std::atof(Hint("TotalCashDividPanel").c_str()), 0) << Hint("TotalCashDividPanel");
    for (const char* name : { "TotalPayRatePanel", "CashYieldPanel", "RetryRatePanel", "TotalInputPanel" }) {
        EXPECT_NE(Hint(name), "-") << name;
        EXPECT_TRUE(std::isfinite(std::atof(Hint(name).c_str()))) << name << " " << Hint(name);
    }
    std::string outline;
    for (const std::string& line : dynamic_cast<VCHTMLViewer*>(screen->Control("OutlineViewer"))->Document)
        outline += line;
    EXPECT_NE(outline.find(" 15 "), std::string::npos) << outline;
    EXPECT_NE(outline.find(" 10000 "), std::string::npos) << outline;
    EXPECT_FALSE(BoxShown());

    // The result panel paints its number in its sign's colour.
    VisualComponent* panel = screen->Control("TotalCashDividPanel");
    panel->Left = 10;
    panel->Top = 10;
    panel->Width = 230;
    panel->Height = 60;
    Paint([&] {});
    Paint([&] { screen->PaintValuePanel(panel); });
    auto* number = dynamic_cast<VCLabel*>(screen->Control("NumLabel"));
    ASSERT_NE(number, nullptr);
    const VCColor colour = number->Font.TextColor;
    const uint32_t want = gltest::Rgb(int(colour.r * 255 + 0.5f), int(colour.g * 255 + 0.5f),
                                      int(colour.b * 255 + 0.5f));
    EXPECT_GT(colour.r, colour.g) << "a positive amount in the rising colour";
    // The number is drawn centred in the panel with its unit, not where its
    // label stands: look over the panel.
    int lit = 0;
    for (int y = panel->Top; y < panel->Top + panel->Height && y < 256; ++y)
        for (int x = std::max(panel->Left, 0); x < panel->Left + panel->Width && x < 256; ++x)
            lit += gltest::Near(ctx->ReadPixel(x, y), want, 24) ? 1 : 0;
    EXPECT_GT(lit, 10) << "no digit of the amount drawn in the panel";
}

// Once the page has shown a message box, the replies reach the page before
// the recorder, which no longer sees those the page handles: the rounds wait
// for what the page does with them (a box, or the dividends held).
// What a member reads in the purchase list of a run of 10,000 a month on
// day 15: the purchases newest first, each at that day's close of the daily
// reply, with its profit at the newest close, a loss in green and a gain in
// red.
TEST_F(CalculateDemo, ThePurchaseListReadsTheDailyReplyNewestFirst)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Ran());
    RunFrames(3);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
    ASSERT_TRUE(newest);
    const char* const days[3] = { "20240415", "20240315", "20240215" };
    size_t before = 0;
    for (const char* day : days) {
        SCOPED_TRACE(day);
        const size_t at = frame.Find(day);
        ASSERT_LT(at + 3, frame.texts.size()) << frame.Joined();
        EXPECT_GT(at, before) << "not newest first";
        before = at;
        RefPtr<GameCenter::CandleChartData> bought = center->dailyKLine.FindByName(day);
        ASSERT_TRUE(bought);
        EXPECT_EQ(std::atof(frame.texts[at + 1].text.c_str()), double(bought->close)) << frame.texts[at + 1].text;
        const double profit = (double(newest->close) - double(bought->close)) * 10000 / double(bought->close);
        EXPECT_EQ(frame.texts[at + 2].text, PrintfText("%.2f", profit));
        const uint32_t colour = frame.texts[at + 2].colour;
        EXPECT_TRUE(profit < 0 ? IsFallingGreen(colour) : IsRisingRed(colour)) << std::hex << colour;
    }
}

// The per-period returns (各期間報酬率) as drawn for a run of 10,000 a month
// over three years: 短期, 中期 and 長期 each beside its return, in that order,
// a gain in red and a loss in green (the demo's 2330 gains over every
// horizon, its 2454 loses), each the plan's own figure.
TEST_F(CalculateDemo, ThePeriodReturnTableListsEachHorizonsReturn)
{
    ClockSourceScope clock(MainforceDemoNow);
    struct Case {
        const char* code;
        int sign;
    } const cases[] = { { "2330", CellWant::kRise }, { "2454", CellWant::kFall } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Clear();
        Show(c.code);
        ASSERT_TRUE(RunUntil([&] {
            return Find(GameCenter::kSeasonDividendMessage) && center->seasonDividends.Key() == c.code &&
                   !Purchases()->Items.empty();
        }));
        RunFrames(3);
        auto* returns = dynamic_cast<VCListBox*>(screen->Control("RetryListBox"));
        ASSERT_NE(returns, nullptr);
        ASSERT_EQ(returns->Items.size(), 6u);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        size_t before = 0;
        for (int32_t t = 0; t < 3; ++t) {
            SCOPED_TRACE(t);
            const std::string& rate = returns->Items[size_t(2 * t + 1)];
            const double value = std::atof(rate.c_str());
            EXPECT_TRUE(std::isfinite(value) && rate != "-") << rate;
            EXPECT_EQ(value > 0 ? CellWant::kRise : CellWant::kFall, c.sign) << rate;
            const size_t at = frame.Find(GetText(3701 + t));
            ASSERT_LT(at, frame.texts.size()) << frame.Joined();
            EXPECT_GT(at, before) << "not in horizon order";
            before = at;
            EXPECT_TRUE(RowReads(frame, at, { { GetText(3701 + t), CellWant::kFlat }, { rate, c.sign } }));
        }
    }
}

// In the pane a 1366 x 768 window gives the page, each horizon's return
// and the purchases' last column are drawn inside their lists, with no
// scroll bar across them.
TEST_F(CalculateDemo, InASmallPaneEveryColumnIsDrawnInsideItsList)
{
    ClockSourceScope clock(MainforceDemoNow);
    screen->Resize(1040, 560);
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kSeasonDividendMessage) && !Purchases()->Items.empty(); }));
    RunFrames(3);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    for (const char* name : { "RetryListBox", "ExcelListBox" }) {
        SCOPED_TRACE(name);
        auto* list = dynamic_cast<VCListBox*>(screen->Control(name));
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->HScrollBar && list->HScrollBar->Visible);
        const size_t columns = list->ColumnWidths.size();
        ASSERT_GT(columns, 1u);
        // The last column of the first row.
        const std::string& last = list->Items[columns - 1];
        const size_t at = frame.Find(last);
        ASSERT_LT(at, frame.texts.size()) << last << " in " << frame.Joined();
        const DrawnText& t = frame.texts[at];
        EXPECT_GT(t.x, list->Left) << last;
        EXPECT_LT(t.x, list->Left + list->Width) << last << " starts past the list's right edge";
    }
}

TEST_F(CalculateDemo, FailedRepliesShowTheirMessageAndKeepTheResults)
{
    ClockSourceScope clock(MainforceDemoNow);
    Clear();
    Show("2330");
    ASSERT_TRUE(Ran());
    const std::vector<std::string> items = Purchases()->Items;
    const std::string rate = Hint("TotalPayRatePanel");
    auto boxUp = [&] { return screen->MessageBox() && screen->MessageBox()->IsVisible(); };
    for (const char* path : { kMainforceDividendPath, kMainforceDailyPath }) {
        for (const char* fault : kMainforceFaults) {
            SCOPED_TRACE(std::string(path) + " " + fault);
            const bool daily = path == kMainforceDailyPath;
            ASSERT_TRUE(ArmFault(path, fault));
            center->seasonDividends.Clear();
            if (daily)
                center->dailyKLine.Clear();
            Clear();
            Send(ViewPageframeUI::MsgStockShown); // the chain from its start
            ASSERT_TRUE(RunUntil([&] { return boxUp() || center->seasonDividends.Count() > 0; })) << Trace();
            if (boxUp()) {
                EXPECT_TRUE(BoxShown());
                EXPECT_EQ(Purchases()->Items, items);
                EXPECT_EQ(Hint("TotalPayRatePanel"), rate);
            } else {
                EXPECT_STREQ(fault, "shortrows") << "a failed reply said nothing";
            }
            // Still usable: a run by hand computes from what is held (short
            // daily rows hold no closes: nothing bought, no rate but "-").
            screen->OnCalcButton();
            EXPECT_FALSE(BoxShown());
            if (daily && std::string(fault) == "shortrows") {
                EXPECT_EQ(Hint("TotalPayRatePanel"), "-");
            } else if (center->dailyKLine.Key() == "2330" && center->dailyKLine.Count() > 30) {
                EXPECT_FALSE(Purchases()->Items.empty());
            }
            for (const char* name : { "TotalPayRatePanel", "CashYieldPanel", "RetryRatePanel" })
                EXPECT_TRUE(Hint(name) == "-" || std::isfinite(std::atof(Hint(name).c_str()))) << name;
            // Back to the service's lists for the next round.
            center->dailyKLine.Clear();
            center->seasonDividends.Clear();
            Purchases()->SetItems({});
            Clear();
            Send(ViewPageframeUI::MsgStockShown);
            ASSERT_TRUE(RunUntil([&] {
                return center->seasonDividends.Count() > 0 && !Purchases()->Items.empty();
            })) << Trace();
            EXPECT_EQ(Purchases()->Items, items);
            EXPECT_FALSE(BoxShown());
        }
    }
}

} // namespace
