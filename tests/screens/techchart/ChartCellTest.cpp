// The watch-list grid's intraday chart cells (stock, index, TXF) on their
// shipped layout and a real GL display: the bars of the day, the scales, the
// name line and what the cell leaves to other screens.

#include "DialogFixture.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextEncoding.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "support/QuoteFeed.h"
#include "ui/UIMessage.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// The using-declarations lift members of the base class to public, so a test can plant a
// subscription id or a set of bars by hand and read back the scale, the name line and the limit
// patch without going through a whole feed.
class OpenCell : public ViewChartUI {
public:
    using ViewChartUI::m_bars;
    using ViewChartUI::m_chartPanel;
    using ViewChartUI::m_limitPanel;
    using ViewChartUI::m_nameViewer;
    using ViewChartUI::m_scaleBottom;
    using ViewChartUI::m_scaleTop;
    using ViewChartUI::m_subscriptionId;
};

// The clock scope takes a plain function, so the time it returns sits in a variable at file level.
// SetUp puts it to 10:00 Taiwan time, and a test moves the clock by assigning to it.
time_t s_cellNow = 0;
time_t CellNow() { return s_cellNow; }

// Joined without a separator, so a search also finds text that runs over the end of one document
// line into the next.
std::string Plain(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

// A "/topic/mk" body of 1-minute bars of 2024-05-06 at the given hhmm.
std::string MinuteBody(std::initializer_list<const char*> times)
{
    // The rows differ in their hhmm only. Their date is the day SetUp gives the clock, so to the
    // cell they are today's bars.
    std::string text = "{\"kbars\":[";
    bool first = true;
    for (const char* hhmm : times) {
        text += std::string(first ? "" : ",") + "{\"date\":\"20240506\",\"hhmm\":\"" + hhmm +
                "\",\"open\":10,\"high\":11,\"low\":9,\"close\":10.5,\"volume\":3}";
        first = false;
    }
    return text + "]}";
}

// Runs `body` with the machine's zone set to `zone`, then puts it back.
template<typename Fn>
void InZone(const char* zone, Fn&& body)
{
    // The value is copied before setenv, which may overwrite or move the text getenv points to.
    // Afterwards the pointer serves only to tell an unset zone from a set one.
    const char* held = std::getenv("TZ");
    const std::string previous = held ? held : "";
    setenv("TZ", zone, 1);
    tzset();
    // An ASSERT that fails inside the lambda returns from the lambda alone, so the zone is still
    // put back below.
    body();
    // An unset TZ means the system's default zone and an empty one means UTC, so a variable that
    // was not there is removed and not set to "".
    if (held)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The cell works from the address of `stock`: a test changes the fields and calls UpdateNameText
// to see the effect. The cell is given back with Release and is not deleted here.
struct ChartCellTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;
    StockInfo stock;
    OpenCell* cell { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for before the display is used.
        if (HasFatalFailure())
            return;
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        s_cellNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0));
        clock = std::make_unique<ClockSourceScope>(CellNow);
        stock.code = "2330";
        stock.name = "台積電";
        cell = new OpenCell();
        cell->SetStock(&stock);
        ASSERT_TRUE(cell->Create(false));
        cell->Resize(320, 200);
        cell->MoveTo(0, 0);
        cell->SetVisible(true);
    }
    // Runs even when SetUp stopped early, hence the null checks. The cell is released and the
    // manager updated while the clock and the data center are still in place. The data center
    // pointer is then cleared, because `center` is destroyed with the fixture right after.
    void TearDown() override
    {
        if (cell)
            cell->Release();
        if (manager)
            manager->Update(0);
        clock.reset();
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        DialogTest::TearDown();
    }
};

} // namespace

TEST(ChartCellScale, SymmetricAboutTheReference)
{
    auto bar = [](float close, float low) {
        ChartBar b;
        b.close = close;
        b.low = low;
        return b;
    };
    // The stock cell: the larger distance on both sides; equal distances
    // give high to low; a close of 0 takes no part.
    chartcell::Scale s = chartcell::StockScale({ bar(103, 102), bar(99, 98.5f), bar(0, 0) }, 100);
    // The close of 103 lies 3 above the reference and the low of 98.5 only 1.5 below it, so 3 is
    // used on both sides: 103 and 97. Had the bar of zeros counted, its distance of 100 would have
    // stretched the scale from 200 to 0.
    EXPECT_FLOAT_EQ(s.top, 103);
    EXPECT_FLOAT_EQ(s.bottom, 97);
    s = chartcell::StockScale({ bar(102, 102), bar(98, 98) }, 100);
    EXPECT_FLOAT_EQ(s.top, 102);
    EXPECT_FLOAT_EQ(s.bottom, 98);
    s = chartcell::StockScale({ bar(100, 100) }, 100);
    EXPECT_FLOAT_EQ(s.top - s.bottom, 0); // no height: the painter draws it flat

    // The market cells: whole percents of the reference.
    struct Case {
        float high, low, reference;
        bool equalToRange;
        float top, bottom;
    };
    // A move of 70 on 10000 is 0.7 percent and rounds up to 1, giving 10100 and 9900; 240 is 2.4
    // percent and rounds up to 3. With 50 on both sides the flag decides between the plain high
    // and low and an empty scale of 0 and 0. A reference of 0 also gives the empty scale.
    for (const Case& c : { Case { 10070, 9990, 10000, true, 10100, 9900 },
                           Case { 10240, 9990, 10000, true, 10300, 9700 },
                           Case { 10050, 9950, 10000, true, 10050, 9950 },
                           Case { 10050, 9950, 10000, false, 0, 0 }, Case { 10, 5, 0, true, 0, 0 } }) {
        s = chartcell::PercentScale(c.high, c.low, c.reference, c.equalToRange);
        EXPECT_NEAR(s.top, c.top, 0.01f) << c.high << " " << c.low;
        EXPECT_NEAR(s.bottom, c.bottom, 0.01f) << c.high << " " << c.low;
    }
}

TEST(ChartCellNames, HalvedAndCutNamesStayWholeCharacters)
{
    // Halving counts characters, not bytes, and rounds down: five characters give two. Each
    // Chinese character here takes three bytes, so half of the bytes could end inside one.
    EXPECT_EQ(chartcell::HalfName("加權指數"), "加權");
    EXPECT_EQ(chartcell::HalfName("櫃買指數x"), "櫃買");
    EXPECT_EQ(chartcell::HalfName("TPEx"), "TP");
    EXPECT_EQ(chartcell::HalfName(""), "");
    const std::string line = "ab台積電";
    // The line has 2 + 3 x 3 = 11 bytes, and every limit from 0 to 11 is tried, so each possible
    // cut inside a character comes up.
    for (size_t bytes = 0; bytes <= line.size(); ++bytes) {
        const std::string cut = chartcell::CutUtf8(line, bytes);
        EXPECT_LE(cut.size(), bytes);
        EXPECT_TRUE(IsWellFormedUtf8(cut.data(), cut.size())) << bytes;
    }
    // Byte 4 falls inside the first Chinese character, which fills bytes 2 to 4 counted from 0, so
    // the cut goes back to the two letters. The loop above would also accept an empty result; this
    // line requires that what fits is kept.
    EXPECT_EQ(chartcell::CutUtf8(line, 4), "ab");
}

TEST(ChartCellRows, IndexRowsBecomeMinuteBars)
{
    // Each row: stamp, value, then four more fields.
    auto row = [](const char* time, const char* value) {
        return std::string("20240506") + time + "," + value + ",1,2,3,4";
    };
    std::vector<ChartBar> bars;
    // A value past the full minute belongs to the bar of the next minute, and the last value in a
    // bar is its close. The row with too few fields is skipped and does not end the reading.
    chartcell::IndexBarsFromRows({ row("090000", "100"), row("090005", "101"), row("090040", "102"),
                                   row("100000", "103"), "short,row", row("133100", "104"), row("140000", "999") },
                                 bars);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].timeOffset, 0);
    EXPECT_EQ(bars[1].timeOffset, 60); // 09:00:05 and 09:00:40 are the 09:01 bar
    EXPECT_FLOAT_EQ(bars[1].close, 102);
    EXPECT_EQ(bars[2].timeOffset, 3600);
    EXPECT_FLOAT_EQ(bars[2].close, 104); // 13:31 only moves the last close; 14:00 is left out
}

TEST(ChartCellRows, BarPositionsDoNotDependOnTheMachinesZone)
{
    LumenfallKBars parsed;
    // Parsed once, outside both zones, so the two runs start from the same rows and can differ
    // only through BarsFromRows.
    LumenfallKBars::ParseText(parsed, MinuteBody({ "0901", "1000", "1330" }));
    std::vector<int32_t> seen[2];
    int k = 0;
    for (const char* zone : { "UTC", "America/New_York" }) {
        InZone(zone, [&] {
            std::vector<ChartBar> bars;
            ASSERT_TRUE(chartcell::BarsFromRows(parsed.Bars(), "20240506", bars));
            for (const ChartBar& bar : bars)
                seen[k].push_back(bar.timeOffset);
        });
        ++k;
    }
    // Offsets are seconds from 09:00: 13:30 is four and a half hours later, 16200. Comparing the
    // two zones alone would not notice an error they share, so the first is checked against fixed
    // numbers.
    EXPECT_EQ(seen[0], (std::vector<int32_t> { 60, 3600, 16200 }));
    EXPECT_EQ(seen[0], seen[1]);
    // A row without its time refuses the body.
    LumenfallKBars cut;
    LumenfallKBars::ParseText(cut, "{\"kbars\":[{\"date\":\"20240506\",\"close\":10}]}");
    // The list starts with one bar in it, to show that a refused body leaves the caller's bars as
    // they were.
    std::vector<ChartBar> bars(1);
    EXPECT_FALSE(chartcell::BarsFromRows(cut.Bars(), "20240506", bars));
    EXPECT_EQ(bars.size(), 1u);
}

TEST_F(ChartCellTest, LimitUpKeepsThePriceWhiteOverThePatch)
{
    struct Case {
        double price;
        const char* colour;
        bool patch;
    };
    stock.refPrice = 100;
    stock.limitUp = 110;
    stock.limitDown = 90;
    stock.priceText = "110.00";
    stock.changeText = "+10.00";
    stock.volumeText = "1234";
    // The price text is "110.00" in both cases, so the colour and the patch must follow the
    // number. At 109.9998 the stock is not yet at its limit: the price has the colour of a rise
    // and the patch is hidden.
    for (const Case& c : { Case { 110.0, "#ffffff", true }, Case { 109.9998, "#e13b3b", false } }) {
        stock.price = c.price;
        cell->UpdateNameText();
        const std::string line = Plain(cell->m_nameViewer->Document);
        EXPECT_NE(line.find(std::string("color=") + c.colour + ">110.00"), std::string::npos) << line;
        EXPECT_EQ(cell->m_limitPanel->Visible, c.patch) << c.price;
    }
    // Without a price: the linked name and "- -", no patch.
    stock.price = 0;
    // The price text still reads "110.00", yet the line must show the dashes: a price of 0 counts
    // as no price whatever the text says.
    cell->UpdateNameText();
    EXPECT_NE(Plain(cell->m_nameViewer->Document).find("</a>- -"), std::string::npos);
    EXPECT_FALSE(cell->m_limitPanel->Visible);
    // The name is escaped before it meets the template.
    stock.price = 105;
    stock.name = "<i>x\"";
    cell->UpdateNameText();
    const std::string line = Plain(cell->m_nameViewer->Document);
    EXPECT_NE(line.find("&lt;i&gt;x"), std::string::npos) << line;
    EXPECT_EQ(line.find("<i>"), std::string::npos) << line;
}

TEST_F(ChartCellTest, TopicMkRowsAndWhatTheCellLeavesToOtherScreens)
{
    FeedQuoteThroughStore("2330", "105,1,500,104,20240506100000,104.5,105", "110,90,100");
    stock.refPrice = 100;
    stock.matchTime = "2024/05/06 10:00:00";
    // The id is planted in place of a real subscription. The message below carries the same id,
    // and that is how the cell knows the message as its own.
    cell->m_subscriptionId = "sub-2330";
    LumenfallStock& record = *GetRealtimeStockStore().GetOrCreate("2330");
    // The message brings only the id, so the body has to be in the stock's record before OnMessage
    // is called.
    record.SetKBarsText(1, MinuteBody({ "0901", "0902", "1000" }));
    UIMessage mk = UIMessage::WithText(QuoteMessage::kMinuteBars, "sub-2330", 0);
    bool handled = false;
    cell->OnMessage(mk, handled);
    EXPECT_TRUE(handled);
    cell->Update(0.01f);
    ASSERT_EQ(cell->m_bars.size(), 3u);
    EXPECT_EQ(cell->m_bars[0].timeOffset, 60);
    EXPECT_EQ(cell->m_bars[0].axisLabel, "05/06");

    // On a trading day from the opening auction to the open the bars stay.
    center->isTradingDay = true;
    s_cellNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 30, 0));
    // The new body holds one bar, so a rebuild that took it would drop the count from three to
    // one.
    record.SetKBarsText(1, MinuteBody({ "0901" }));
    cell->BuildBars();
    EXPECT_EQ(cell->m_bars.size(), 3u);

    // The minute-bar reply is acted on but left for the screen that asked.
    UIMessage reply { GameCenter::kMinuteKBarsMessage, 500, 0, nullptr, nullptr };
    // The message before left the flag true, so it is reset; otherwise the check below would read
    // the old answer.
    handled = false;
    cell->OnMessage(reply, handled);
    EXPECT_FALSE(handled);

    // Hiding the cell drops its own state only: other records keep theirs.
    FeedQuoteThroughStore("1101", "40,1,500,39,20240506100000,39.5,40");
    GetRealtimeStockStore().GetOrCreate("1101")->SetKBarsText(1, MinuteBody({ "0901" }));
    cell->SetVisible(false);
    EXPECT_TRUE(cell->m_subscriptionId.empty());
    EXPECT_EQ(GetRealtimeStockStore().GetOrCreate("1101")->GetKBarsText(1), MinuteBody({ "0901" }));
    EXPECT_FALSE(GetRealtimeStockStore().GetOrCreate("2330")->IsEmpty());
}

TEST_F(ChartCellTest, ScaleOfNoHeightPaintsWithoutDividing)
{
    stock.refPrice = 100;
    ChartBar a, b;
    a.close = b.close = 100;
    a.low = b.low = 100;
    b.timeOffset = 600;
    // The bars are set directly, without a body. Both closes equal the reference, so the distance
    // is 0 and top and bottom meet; the second bar is ten minutes along, which gives the painter a
    // stretch to draw.
    cell->m_bars = { a, b };
    cell->ComputeScale();
    EXPECT_FLOAT_EQ(cell->m_scaleTop, cell->m_scaleBottom);
    Frame(0.016f);
    cell->PaintChart(cell->m_chartPanel);
    SUCCEED();
}

TEST_F(ChartCellTest, MarketCellsTakeTheirDestinationsFromTheTexts)
{
    auto* index = new ViewExpChartUI();
    // The destinations follow from the number given to SetIndex and can be read before Create. The
    // TXF cell has a second one, for its bars.
    index->SetIndex(ViewExpChartUI::kOtcText);
    EXPECT_EQ(index->FeedDestination(), GetText(3006));
    auto* txf = new ViewTxfChartUI();
    txf->SetIndex(ViewExpChartUI::kTxfText);
    EXPECT_EQ(txf->FeedDestination(), GetText(3009));
    EXPECT_EQ(txf->BarDestination(), GetText(3012));
    ASSERT_TRUE(index->Create(false));
    ASSERT_TRUE(txf->Create(false));
    index->Resize(320, 200);
    txf->Resize(320, 200);
    index->Release();
    txf->Release();
}
