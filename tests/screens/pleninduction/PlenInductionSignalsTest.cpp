// The Plen induction screen's signal list: rows from topic entries, the
// topic-or-alert lists, the pool history's markers, the energy-surge rows,
// the merged list with its filter and date headers, and the controls around
// it (families and strategies, zoom, strips, lower-panel lists).
#include "StockPageFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "support/JsonFlood.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Colours the rows are expected to carry: kUp for a change above zero, kDown for one below, kFlat
// when the change is zero, missing or not a number.
constexpr uint32_t kFlat = 0xffffff, kUp = 0x3b3be1, kDown = 0x31a931;

// Fixes the clock at 10:00 Taiwan time on 17 May 2024, so 2024/05/17 is today for the tests that
// install it and their 09:xx signals already lie in the past.
time_t SignalsAt1000() { return time_t(TaiwanEpochSeconds(2024, 5, 17, 10, 0, 0)); }

// Builds one feed entry as JSON text. A null argument leaves its key out, so a case can tell a
// missing field from an empty one. Values are written as quoted strings without escaping, so they
// must hold no quotes or backslashes.
std::string Entry(const char* time, const char* price, const char* spread, const char* rate, const char* type)
{
    std::string e = "{";
    auto add = [&](const char* key, const char* value) {
        if (!value)
            return;
        // The text starts as a lone brace, so a size above 1 means a key has been written. Testing
        // that instead of the key's place keeps the commas right when earlier fields were null.
        if (e.size() > 1)
            e += ",";
        e += std::string("\"") + key + "\":\"" + value + "\"";
    };
    add("time", time);
    add("price", price);
    add("pxSpread", spread);
    add("pxSpreadRate", rate);
    add("type", type);
    return e + "}";
}

// Joins ready-made entries unchanged, so a test can also pass hand-written objects with keys Entry
// does not write, such as stockNo. An empty vector gives a valid body with an empty list.
std::string Stocks(const std::vector<std::string>& entries)
{
    std::string body = "{\"stocks\":[";
    for (size_t i = 0; i < entries.size(); ++i)
        body += (i ? "," : "") + entries[i];
    return body + "]}";
}

// Fills just the fields that filtering, sorting, date headers and bar flags work on; name, price,
// change and colour keep their defaults.
PlenTradePoint Point(const char* date, const char* time, int32_t category, const char* direction)
{
    PlenTradePoint p;
    p.date = date;
    p.time = time;
    p.category = category;
    p.direction = direction;
    return p;
}

// Puts the screen on the base fixture's page, showing stock 2330. The tests set the screen's
// lists, bodies and scroll bars directly and then call the handler under test.
struct PlenSignalsTest : StockPageTest {
    AnalysePlenInductionUI* screen { nullptr };
    MainFrameUI* frame { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on to use a page that may not be ready.
        if (HasFatalFailure())
            return;
        page->ShowStock("2330", "");
        screen = new AnalysePlenInductionUI(page);
        ASSERT_TRUE(screen->Create(false));
        // A fixed size gives the panels and scroll ranges a known layout, which the row and scroll
        // checks depend on.
        screen->Resize(1440, 800);
        screen->SetVisible(true);
    }
    // The screen was built on the base fixture's page, so it goes before the base tears down. The
    // null checks cover a SetUp that stopped early and tests that never asked for a frame.
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (frame)
            frame->Release();
        StockPageTest::TearDown();
    }
    // The main frame whose alert lists the screen falls back to.
    MainFrameUI* Frame()
    {
        // Made on first use, so tests without alerts run with no main frame. The check is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        if (!frame) {
            frame = new MainFrameUI();
            EXPECT_TRUE(frame->Create(true));
        }
        return frame;
    }
    // Returns a reference, so assigning to it stands in for a feed delivery. The screen's lists do
    // not change until the matching Fill method is called.
    std::string& Body(int32_t slot) { return screen->topics[size_t(slot)].body; }
    std::vector<std::string> Names(const std::vector<PlenTradePoint>& points)
    {
        std::vector<std::string> names;
        for (const PlenTradePoint& p : points)
            names.push_back(p.name);
        return names;
    }
};

// The colour follows the sign of the change and not the entry's type: an "l" entry with a change
// of 0 stays flat. The change is the two texts as sent, the second in brackets, so two missing
// fields leave "()".
TEST(PlenTradePointParse, EntriesGiveDateClockPriceChangeAndColour)
{
    struct Case {
        std::string entry;
        const char* date;
        const char* time; // before the clock's unit text
        const char* change;
        uint32_t colour;
    } cases[] = {
        { Entry("2024-05-17 09:31:05", "101.5", "1.5", "1.50", "l"), "2024/05/17", "09:31:05", "1.5(1.50)", kUp },
        { Entry("2024-05-17 09:31:05", "98", "-2", "-2.00", "s"), "2024/05/17", "09:31:05", "-2(-2.00)", kDown },
        { Entry("2024-05-17 09:31:05", "100", nullptr, nullptr, "l"), "2024/05/17", "09:31:05", "()", kFlat },
        { Entry("2024-05-17 09:31:05", "100", "0", "0.00", "l"), "2024/05/17", "09:31:05", "0(0.00)", kFlat },
        // Too short to hold both pieces: neither is cut past its end.
        { Entry("2024-05-17 09:3", "100", "x", "y", "l"), "", "", "x(y)", kFlat },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        DataNode node;
        JsonParser parser(node);
        ASSERT_TRUE(parser.Parse(c.entry));
        PlenTradePoint p;
        AnalysePlenInductionUI::ParseTradePoint(p, node);
        EXPECT_EQ(p.date, c.date);
        // The unit text is added only when a clock was cut out. The 15-character time falls short
        // of the full 19, so date and clock both stay empty, although the date's ten characters
        // are there.
        EXPECT_EQ(p.time, *c.time ? c.time + GetText(78) : std::string());
        EXPECT_EQ(p.change, c.change);
        EXPECT_EQ(p.color, c.colour);
    }
}

TEST_F(PlenSignalsTest, TopicRowsTakeTheListsNameAndDirectionAndAnEmptyBodyFallsBackToTheAlert)
{
    ClockSourceScope clock(SignalsAt1000);
    // The flag picks the side: the alert passed with false is the one that comes back as "s" with
    // price 99.5. The one passed with true, at 101, belongs to the long side.
    Frame()->ParseTurnoverKama(
        Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:45:00\",\"price\":\"99.5\",\"pxSpread\":\"-0.5\","
               "\"pxSpreadRate\":\"-0.5\"}" }),
        false);
    Frame()->ParseTurnoverKama(Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:40:00\",\"price\":\"101\"}" }),
                               true);
    // A long body that says nothing new lists nothing and does not fall back;
    // the short side has said nothing at all yet.
    Body(AnalysePlenInductionUI::kKamaLongSlot) = "{\"stocks\":[]}";
    screen->FillTurnoverKamaPoints();
    // One row and not two: the long body has answered with an empty list, which holds back the 101
    // alert, while the short body is still empty and so gives way to its alert.
    ASSERT_EQ(screen->turnoverKamaPoints.size(), 1u);
    const PlenTradePoint& alert = screen->turnoverKamaPoints[0];
    EXPECT_EQ(alert.direction, "s");
    EXPECT_EQ(alert.name, "週轉空");
    EXPECT_EQ(alert.date, "2024/05/17");
    EXPECT_EQ(alert.price, GetText(9, 99.5));
    // An alert's numbers are formatted here and get a percent sign, unlike topic rows, which keep
    // the feed's own text.
    EXPECT_EQ(alert.change, GetText(9, -0.5) + "(" + GetText(9, -0.5) + "%)");
    EXPECT_EQ(alert.color, kDown);

    // Topic rows come long side first, whatever their entries' own types.
    Body(AnalysePlenInductionUI::kKamaLongSlot) =
        Stocks({ Entry("2024-05-16 10:00:00", "100", "1", "1", "short15"),
               Entry("2024-05-17 09:10:00", "100", "1", "1", "short15") });
    // The entry's type says long, but it arrives in the short slot and must come out as "s". The
    // slot decides the side.
    Body(AnalysePlenInductionUI::kKamaShortSlot) = Stocks({ Entry("2024-05-17 09:20:00", "98", "-1", "-1", "long") });
    screen->FillTurnoverKamaPoints();
    // Two long rows and one short. The entry of 16 May counts too, so the list is not limited to
    // today.
    ASSERT_EQ(screen->turnoverKamaPoints.size(), 3u);
    EXPECT_EQ(screen->turnoverKamaPoints[0].direction, "l");
    EXPECT_EQ(screen->turnoverKamaPoints[0].name, "週轉多");
    EXPECT_EQ(screen->turnoverKamaPoints[2].direction, "s");
    EXPECT_EQ(screen->turnoverKamaPoints[2].category, AnalysePlenInductionUI::kTurnoverKamaCategory);
    // Filling a list also rebuilds the merged list, so no separate call to RebuildShownPoints is
    // needed.
    EXPECT_EQ(screen->shownPoints.size(), 3u);

    // A body that is not JSON replaces the list with nothing.
    Body(AnalysePlenInductionUI::kKamaLongSlot) = "<html>";
    Body(AnalysePlenInductionUI::kKamaShortSlot) = "{\"stocks\":";
    screen->FillTurnoverKamaPoints();
    // The frame still holds both alerts, so this also shows that a body which fails to parse does
    // not fall back to them; only an empty one does.
    EXPECT_TRUE(screen->turnoverKamaPoints.empty());
    EXPECT_TRUE(screen->shownPoints.empty());
    EXPECT_TRUE(screen->noneLabel->Visible);

    // Infantry and VE read their own deques; feed texts are bounded.
    Frame()->ParseDailyVE2(Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:50:00\",\"price\":\"100\"}" }));
    // A price of 500 digits checks the bound: the row is kept, with its price cut to at most 63
    // characters.
    Body(AnalysePlenInductionUI::kVe1Slot) =
        Stocks({ Entry("2024-05-17 09:05:00", std::string(500, '9').c_str(), "1", "1", "l") });
    screen->FillVePoints();
    ASSERT_EQ(screen->ve1Points.size(), 1u);
    EXPECT_LE(screen->ve1Points[0].price.size(), 63u);
    // The second VE list has no topic body, so its one row comes from the alert parsed above,
    // while the first list's row comes from its body.
    ASSERT_EQ(screen->ve2Points.size(), 1u);
    EXPECT_EQ(screen->ve2Points[0].name, "日量二");
    screen->FillInfantryPoints();
    // Neither a body nor an alert has been given for this list, so it stays empty.
    EXPECT_TRUE(screen->infantryPoints.empty());
}

// A day of signals at one a minute (the most a topic's list holds) is
// listed whole; the same body with a flood of empty arrays after its
// entries is refused as a body that is not JSON is: none of it is listed.
TEST_F(PlenSignalsTest, ADayOfSignalsAMinuteIsListedAndAFloodIsRefused)
{
    ClockSourceScope clock(SignalsAt1000);
    std::string entries;
    char time[32];
    // 24 × 60 gives 1440 entries, from 00:00 to 23:59.
    for (int m = 0; m < 24 * 60; ++m) {
        std::snprintf(time, sizeof time, "2024-05-17 %02d:%02d:00", m / 60, m % 60);
        entries += (m ? "," : "") + Entry(time, "100", "1", "1", "long");
    }
    // An answered but empty short side adds no rows, so the count below is that of the long list
    // alone.
    Body(AnalysePlenInductionUI::kKamaShortSlot) = "{\"stocks\":[]}";
    Body(AnalysePlenInductionUI::kKamaLongSlot) = "{\"stocks\":[" + entries + "]}";
    screen->FillTurnoverKamaPoints();
    ASSERT_EQ(screen->turnoverKamaPoints.size(), 24u * 60);
    // ASSERT inside the loop stops at the first wrong row instead of reporting up to 1440 of them.
    for (const PlenTradePoint& point : screen->turnoverKamaPoints) {
        ASSERT_EQ(point.name, "週轉多");
        ASSERT_EQ(point.date, "2024/05/17");
    }
    Body(AnalysePlenInductionUI::kKamaLongSlot) = "{\"stocks\":[" + entries + JsonFlood() + "]}";
    screen->FillTurnoverKamaPoints();
    // The 1440 entries before the flood are the ones listed a moment ago. An empty list shows that
    // the body is refused as a whole and that the earlier rows do not linger.
    EXPECT_TRUE(screen->turnoverKamaPoints.empty());
}

TEST_F(PlenSignalsTest, PoolHistoryMarksEachDaysSignalsAndNeverListsTheWatchedDayTwice)
{
    ClockSourceScope clock(SignalsAt1000);
    Body(AnalysePlenInductionUI::kPoolHistorySlot) =
        Stocks({ Entry("2024-05-16 09:30:00", "100", "1", "1", "long60"),
               Entry("2024-05-16 10:30:00", "101", "2", "2", "long30"),
               Entry("2024-05-17 09:15:00", "102", "3", "3", "long60") });
    Body(AnalysePlenInductionUI::kPoolEmptySlot) = Stocks({ Entry("2024-05-16 11:00:00", "99", "-1", "-1", "short60"),
                                                          Entry("2024-05-15 13:00:00", "98", "-2", "-2", "short30") });
    // Without a watched entry every topic record is taken.
    screen->FillPoolHistoryPoints();
    // Both topics are merged newest first: 17 May 09:15 "l", then 16 May 11:00 "s", 10:30 "ll" and
    // 09:30 "l", then 15 May 13:00 "s". The 10:30 long30 signal is the one marked "ll".
    EXPECT_EQ(Names(screen->poolHistoryPoints), (std::vector<std::string> { "l", "s", "ll", "l", "s" }));
    EXPECT_EQ(screen->poolHistoryPoints[0].date, "2024/05/17");

    // Today's signals come from the watched entry; the topics' record of that
    // day is dropped.
    Frame()->ParseLongShortWarning(
        Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:05:00\",\"type\":\"long60\",\"price\":\"101.25\","
               "\"pxSpread\":\"1.25\",\"pxSpreadRate\":\"1.2\"}",
               "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:35:00\",\"type\":\"short30\",\"price\":\"99\","
               "\"pxSpread\":\"-1\",\"pxSpreadRate\":\"-1\"}" }));
    // The checks below need a watched entry; without one the fill would take the topics' record of
    // today, as it did above.
    ASSERT_NE(Frame()->FindWatchedCode("2330"), nullptr);
    screen->FillPoolHistoryPoints();
    const auto& rows = screen->poolHistoryPoints;
    // Two watched signals plus five topic records, less the one topic record of 17 May, make six.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Names(rows), (std::vector<std::string> { "s", "l", "s", "ll", "l", "s" }));
    // The first eight characters are the clock; the unit text after them is left out of the
    // comparison.
    EXPECT_EQ(rows[0].time.substr(0, 8), "09:35:00");
    EXPECT_EQ(rows[1].price, "101.25");
    EXPECT_EQ(rows[1].change, "1.25(1.2)");
    EXPECT_EQ(rows[1].color, kUp);
    // The two watched signals hold rows 0 and 1, so a row of today from here on would be the
    // topics' record listed a second time.
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_NE(rows[i].date, "2024/05/17") << i;
}

TEST_F(PlenSignalsTest, EnergySurgeRowsWithTodaysAlertFirstUnlessItsDayIsListed)
{
    ClockSourceScope clock(SignalsAt1000);
    struct Record {
        const char* time;
        float price, spread, rate;
    } records[] = { { "2024-05-16 10:00:00", 100, 1.5f, 1.52f }, { "2024-05-15 09:30:00", 98, 0, 0 },
                    { "2024-05-14 09:30:00", 97, -0.5f, -0.51f } };
    center->energySurgeLogs.Clear();
    for (const Record& r : records) {
        auto log = MakeRef<GameCenter::EnergySurgeLog>();
        log->stockNo = "2330";
        log->triggerTime = r.time;
        log->triggerPrice = r.price;
        log->pxSpread = r.spread;
        log->pxSpreadRate = r.rate;
        // Detach gives up the local reference as the record goes into the list.
        center->energySurgeLogs.Add(log.Detach());
    }
    // The key names the stock the records belong to. It must match the screen's stock, or the
    // records are passed over, as the 2317 step at the end shows.
    center->energySurgeLogs.SetKey("2330");
    Frame()->ParseVolumeEnergy(Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-17 09:20:00\",\"price\":\"103\","
                                      "\"pxSpread\":\"3\",\"pxSpreadRate\":\"3\"}" }));
    screen->FillEnergySurgePoints();
    const auto& rows = screen->energySurgePoints;
    // Three records plus the alert, which is added because 17 May is not among the records' days.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].date, "2024/05/17");
    // Numbers are shown with two decimals, and a rise gets a plus sign; zero, further down, gets
    // no sign.
    EXPECT_EQ(rows[0].change, "+3.00(+3.00%)");
    EXPECT_EQ(rows[1].price, "100.00");
    EXPECT_EQ(rows[1].change, "+1.50(+1.52%)");
    EXPECT_EQ(rows[2].change, "0.00(0.00%)");
    EXPECT_EQ(rows[2].color, kFlat);
    EXPECT_EQ(rows[3].change, "-0.50(-0.51%)");
    EXPECT_EQ(rows[3].color, kDown);
    EXPECT_EQ(rows[3].name, "量能爆發");

    // An alert of a listed day is not listed again.
    Frame()->ParseVolumeEnergy(Stocks({ "{\"stockNo\":\"2330\",\"time\":\"2024-05-16 13:00:00\",\"price\":\"103\"}" }));
    screen->FillEnergySurgePoints();
    // The alert is matched by day and not by time: 13:00 on 16 May is dropped because the 10:00
    // record has that date. Three rows also show that the newer alert replaced the one of 17 May.
    EXPECT_EQ(screen->energySurgePoints.size(), 3u);
    // Another stock's records are not this stock's: only the alert is left.
    center->energySurgeLogs.SetKey("2317");
    screen->FillEnergySurgePoints();
    // With the records passed over, their 16 May row no longer holds the alert back.
    ASSERT_EQ(screen->energySurgePoints.size(), 1u);
    EXPECT_EQ(screen->energySurgePoints[0].date, "2024/05/16");
}

TEST_F(PlenSignalsTest, TheFilterChoosesListsAndSidesAndTheRowsAreDatedNewestFirst)
{
    // Four points share 2024/05/17 09:10 but differ in category, which sets up the tie checked
    // below. The pool list spells its directions as long60 and short30, and one of its rows has no
    // side.
    screen->turnoverKamaPoints = { Point("2024/05/17", "09:10", 0, "l"), Point("2024/05/16", "09:10", 0, "s") };
    screen->infantryPoints = { Point("2024/05/17", "09:10", 1, "l"), Point("2024/05/15", "10:00", 1, "s") };
    screen->poolHistoryPoints = { Point("2024/05/17", "09:10", 2, "long60"), Point("2024/05/16", "11:00", 2, "short30"),
                                  Point("2024/05/16", "11:30", 2, "") };
    screen->energySurgePoints = { Point("2024/05/17", "09:10", 3, "l") };
    screen->ve1Points = { Point("2024/05/14", "09:00", 4, "l") };
    screen->ve2Points = { Point("2024/05/13", "09:00", 4, "l"), Point("2024/05/12", "09:00", 4, "l") };
    // Filter 0 takes the six lists whole: 2 + 2 + 3 + 1 + 1 + 2 = 11 rows. Filters 10 and 20 match
    // none of these rows, so the notice shows in their place.
    struct Case {
        int32_t filter;
        size_t rows;
    } cases[] = { { 0, 11 }, { 1, 1 }, { 2, 1 }, { 12, 1 }, { 3, 1 }, { 13, 1 }, { 14, 1 }, { 15, 1 }, { 16, 2 },
                  { 10, 0 }, { 20, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        screen->signalFilter = c.filter;
        screen->RebuildShownPoints();
        EXPECT_EQ(screen->shownPoints.size(), c.rows);
        EXPECT_EQ(screen->noneLabel->Visible, c.rows == 0);
    }
    screen->signalFilter = 12;
    screen->RebuildShownPoints();
    // Filter 12 gives the short side of the infantry list, whose one such row is dated 15 May.
    EXPECT_EQ(screen->shownPoints[0].date, "2024/05/15");

    // Everything: newest first, ties by category from the highest.
    screen->signalFilter = 0;
    screen->RebuildShownPoints();
    const auto& rows = screen->shownPoints;
    // The four tied rows come out as categories 3, 2, 1, 0.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].category, int32_t(3 - i)) << i;
    // The board panel's height serves as the row height. Rows are stacked at multiples of it, so a
    // date header takes no extra space.
    const int32_t height = screen->boardPanel->Height;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rowTop, int32_t(i) * height);
        EXPECT_EQ(rows[i].startsDate, i == 0 || rows[i].date != rows[i - 1].date) << i;
    }
    // The scroll range is the part of the content that does not fit the panel, never below zero.
    EXPECT_EQ(screen->scrollBar1->Max, std::max(0, 11 * height - screen->itemListPanel->Height));

    // Bars of a date with both sides carry both flags; a row of no side marks nothing.
    screen->bars.resize(3);
    // Bars are matched to rows by comparing date text, so these must use the same slashed form as
    // the points.
    screen->bars[0].dateText2 = "2024/05/16";
    screen->bars[1].dateText2 = "2024/05/17";
    screen->bars[2].dateText2 = "2024/05/18";
    screen->RebuildShownPoints();
    EXPECT_TRUE(screen->bars[0].longTradePoint == false && screen->bars[0].shortTradePoint);
    EXPECT_TRUE(screen->bars[1].longTradePoint && !screen->bars[1].shortTradePoint);
    EXPECT_FALSE(screen->bars[2].longTradePoint || screen->bars[2].shortTradePoint);
    screen->signalFilter = 10;
    screen->RebuildShownPoints();
    // Filter 10 shows no rows, so the rebuild has to clear the flags the previous one set;
    // otherwise the chart would keep marks for signals no longer listed.
    EXPECT_FALSE(screen->bars[0].shortTradePoint || screen->bars[1].longTradePoint);

    // A short list leaves no scroll range; drawing a long one and a scrolled
    // one stays within the list.
    screen->signalFilter = 0;
    screen->RebuildShownPoints();
    screen->PaintSignalList(screen->itemListPanel);
    screen->scrollBar1->Position = screen->scrollBar1->Max;
    screen->PaintSignalList(screen->itemListPanel);
    screen->ve1Points.clear();
    screen->ve2Points.clear();
    // One pool row and one energy-surge row remain. That fits the panel, so the position left at
    // the old maximum must be pulled back to 0.
    screen->poolHistoryPoints.resize(1);
    screen->infantryPoints.clear();
    screen->turnoverKamaPoints.clear();
    screen->RebuildShownPoints();
    EXPECT_EQ(screen->scrollBar1->Max, 0);
    EXPECT_EQ(screen->scrollBar1->Position, 0);
}

TEST_F(PlenSignalsTest, FamiliesChooseTheirFirstStrategyAndFamilyZeroShowsEverything)
{
    screen->turnoverKamaPoints = { Point("2024/05/17", "09:10", 0, "l"), Point("2024/05/16", "09:10", 0, "s") };
    screen->SelectViewMode(screen->filterButtons[0]);
    screen->SelectLogButton(screen->logButtons[1]);
    ASSERT_FALSE(screen->strategyEntries.empty());
    int32_t first = 0;
    // A strategy's id is text that starts with its filter number, so choosing a strategy comes
    // down to setting signalFilter to that number.
    ParseIntPrefix(screen->strategyEntries[0].id, first);
    EXPECT_EQ(screen->signalFilter, first);
    EXPECT_EQ(screen->strategyButton->Caption, screen->strategyEntries[0].name);
    EXPECT_TRUE(screen->strategyButton->Visible);
    // The list starts below the strategy button while that is shown and moves up into its place
    // when family zero hides it.
    EXPECT_EQ(screen->itemListPanel->Top, screen->strategyButton->Top + screen->strategyButton->Height);
    EXPECT_EQ(int32_t(screen->strategyListBox->Items.size()), int32_t(screen->strategyEntries.size()));

    // The picker: a press on a row, a press below the last row.
    screen->OnStrategyButton();
    EXPECT_TRUE(screen->strategyListBox->Visible);
    EXPECT_TRUE(screen->openButton->Down);
    // Row 1 is the second strategy, so this step needs a family with at least two.
    screen->strategyListBox->RowIndex = 1;
    screen->SelectStrategy(screen->strategyListBox);
    EXPECT_FALSE(screen->strategyListBox->Visible);
    EXPECT_NE(screen->signalFilter, first);
    const int32_t chosen = screen->signalFilter;
    screen->OnStrategyButton();
    // Index 99 stands for a press below the last row; the chosen filter must stay.
    screen->strategyListBox->RowIndex = 99;
    screen->SelectStrategy(screen->strategyListBox);
    EXPECT_EQ(screen->signalFilter, chosen);

    screen->SelectLogButton(screen->logButtons[0]);
    EXPECT_EQ(screen->signalFilter, 0);
    EXPECT_FALSE(screen->strategyButton->Visible);
    EXPECT_EQ(screen->itemListPanel->Top, screen->strategyButton->Top);
    EXPECT_EQ(screen->shownPoints.size(), 2u);

    // A family whose count gives no strategies lists nothing.
    auto* count = dynamic_cast<StringPreset*>(StringPreset::Table().FindById(20021));
    ASSERT_NE(count, nullptr);
    const std::string saved[] = { count->Text, count->TextTC, count->TextSC };
    count->Text = count->TextTC = count->TextSC = "0";
    screen->SelectLogButton(screen->logButtons[2]);
    // The preset table is shared, so the texts are put back before anything is checked. No ASSERT
    // stands between the change and this point, so a failure cannot leave "0" behind for later
    // tests.
    count->Text = saved[0];
    count->TextTC = saved[1];
    count->TextSC = saved[2];
    EXPECT_TRUE(screen->strategyEntries.empty());
    EXPECT_TRUE(screen->strategyListBox->Items.empty());
    // The two turnover rows are still held, yet none is shown: a family without strategies must
    // not act like filter 0, which shows everything.
    EXPECT_TRUE(screen->shownPoints.empty());
    EXPECT_TRUE(screen->noneLabel->Visible);

    // The lower panels' view hides the list and its notice.
    screen->SelectViewMode(screen->filterButtons[1]);
    EXPECT_FALSE(screen->itemListPanel->Visible);
    EXPECT_FALSE(screen->noneLabel->Visible);
    EXPECT_TRUE(screen->multiChartPanel->Visible);
}

TEST_F(PlenSignalsTest, ZoomKeepsTheRightEdgeAndAtLeastTenBars)
{
    // The delta is taken off the number of bars shown. 12 − 5 gives 7, raised to 10; the right
    // edge is 88 + 12 = 100, so the position becomes 100 − 10 = 90. 60 + 200 is capped at the 100
    // bars there are. With six bars the lower limit is six, not ten.
    struct Case {
        int32_t bars, shown, position;
        float delta;
        int32_t wantShown, wantPosition;
    } cases[] = { { 100, 12, 88, 5, 10, 90 },   { 100, 60, 40, -200, 100, 0 }, { 6, 6, 0, 3, 6, 0 },
                  { 6, 6, 0, -3, 6, 0 },        { 200, 60, 140, 20, 40, 160 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars * 1000 + c.shown);
        screen->bars.assign(size_t(c.bars), PlenInductionBar());
        screen->visibleBarCount = c.shown;
        // Max is set before Position, so the position lies within the range when it is assigned.
        screen->scrollBar0->Max = c.bars - c.shown;
        screen->scrollBar0->Position = c.position;
        screen->OnRegionWheel(screen->chartPanel, 10, 10, c.delta);
        EXPECT_EQ(screen->visibleBarCount, c.wantShown);
        EXPECT_EQ(screen->scrollBar0->Position, c.wantPosition);
        EXPECT_EQ(screen->scrollBar0->Max, c.bars - c.wantShown);
        // Zooming keeps the position even though each case ends with the scroll bar at its
        // maximum; the scroll handler below clears the flag there.
        EXPECT_TRUE(screen->keepScrollPosition);
    }
    // Only a scroll bar at its end lets the window follow new bars.
    screen->scrollBar0->Position = screen->scrollBar0->Max;
    screen->OnMainScrollChanged();
    EXPECT_FALSE(screen->keepScrollPosition);
    screen->scrollBar0->Position = 0;
    screen->OnMainScrollChanged();
    EXPECT_TRUE(screen->keepScrollPosition);
    // No bars: the wheel does nothing.
    screen->bars.clear();
    screen->visibleBarCount = 40;
    screen->OnRegionWheel(screen->chartPanel, 10, 10, 5);
    EXPECT_EQ(screen->visibleBarCount, 40);

    // A lower panel: 12 − 5 gives 10, the right edge kept.
    std::vector<ChartBar>& series = screen->PanelSeries(0);
    series.assign(100, ChartBar());
    screen->panelBarCount[0] = 12;
    screen->multiScrollBars[0]->Max = 88;
    screen->multiScrollBars[0]->Position = 88;
    screen->ZoomLowerPanel(0, 5);
    EXPECT_EQ(screen->panelBarCount[0], 10);
    EXPECT_EQ(screen->multiScrollBars[0]->Position, 90);
}

TEST_F(PlenSignalsTest, AShortPressOnTheSwitchStripTogglesAndStoresALongerOneScrolls)
{
    screen->Resize(400, 800); // narrow enough for the strip to scroll
    ASSERT_GT(screen->scrollBar2->Max, 0);
    // Taken after the resize, so the press lands in the middle of the first item as now laid out.
    const StripItem& first = screen->checkStrip[0];
    const int32_t x = first.x + first.width / 2, y = 5;
    for (const char* stored : { "1", "" }) {
        SCOPED_TRACE(stored);
        Profile::Current->ZorvaSwitchs = stored;
        // At position 0 the item's own x is also its x on the visible strip.
        screen->scrollBar2->Position = 0;
        const bool was = screen->bitCheckBoxes[0]->Checked;
        screen->OnCheckStripPress(x, y);
        // A move of 10 pixels still counts as a press, so the release toggles the box.
        screen->OnCheckStripDrag(x + 10, y);
        screen->OnCheckStripRelease(x + 10, y);
        EXPECT_NE(screen->bitCheckBoxes[0]->Checked, was);
        const std::string& value = Profile::Current->ZorvaSwitchs;
        ASSERT_EQ(value.size(), 8u);
        // The first check box is stored at index 2. Both stored values are too short to reach it,
        // so the missing places before it must be filled with '1'.
        EXPECT_EQ(value.substr(0, 2), "11");
        EXPECT_EQ(value[2], screen->bitCheckBoxes[0]->Checked ? '1' : '0');
        // Padding must be written as characters; growing a string without a fill character would
        // leave zero bytes in the stored text.
        EXPECT_EQ(value.find('\0'), std::string::npos);
    }
    // One pixel past the threshold is a drag: nothing toggles.
    const bool was = screen->bitCheckBoxes[0]->Checked;
    // From x + 20 to x + 9 is 11 pixels, against the 10 that still toggled above.
    screen->OnCheckStripPress(x + 20, y);
    screen->OnCheckStripDrag(x + 9, y);
    screen->OnCheckStripRelease(x + 9, y);
    EXPECT_EQ(screen->bitCheckBoxes[0]->Checked, was);

    // The arrows: the left one goes at the start, the right one at the end.
    screen->scrollBar2->Position = 0;
    // The position was set directly, so the arrows are refreshed by hand. After OnLeftButton below
    // no such call is made, so that handler must refresh them itself.
    screen->UpdateCheckStripArrows();
    EXPECT_FALSE(screen->leftButtons[0]->Visible);
    EXPECT_TRUE(screen->rightButtons[0]->Visible);
    screen->OnRightButton(screen->rightButtons[0]);
    EXPECT_EQ(screen->scrollBar2->Position, screen->scrollBar2->Max);
    screen->UpdateCheckStripArrows();
    EXPECT_TRUE(screen->leftButtons[0]->Visible);
    EXPECT_FALSE(screen->rightButtons[0]->Visible);
    screen->OnLeftButton(screen->leftButtons[0]);
    EXPECT_EQ(screen->scrollBar2->Position, 0);
    EXPECT_FALSE(screen->leftButtons[0]->Visible);
}

TEST_F(PlenSignalsTest, APeriodListOpenForOnePanelServesTheNextPanelClicked)
{
    screen->SelectViewMode(screen->filterButtons[1]);
    VCListBox* periods = screen->listBoxes[0];
    screen->OnSelectMainButton(screen->selectMainButtons[0]);
    ASSERT_TRUE(periods->Visible);
    const int32_t top = periods->Top;
    EXPECT_EQ(top, screen->selectMainButtons[0]->Top + screen->selectMainButtons[0]->Height);
    // The list is already open for panel 0. Pressing another panel's button leaves it open at the
    // same place and changes only the panel that the next choice applies to.
    screen->OnSelectMainButton(screen->selectMainButtons[1]);
    EXPECT_TRUE(periods->Visible);
    EXPECT_EQ(periods->Top, top);
    // Cleared so that a running timer afterwards can only come from the choice made below.
    screen->panelTimers = {};
    // The row index doubles as the data kind, so the list's items must stay in the order of those
    // constants.
    periods->RowIndex = AnalysePlenInductionUI::kDaily;
    screen->OnPanelListPressed(periods);
    EXPECT_FALSE(periods->Visible);
    EXPECT_EQ(screen->panelDataKind[1], AnalysePlenInductionUI::kDaily);
    EXPECT_EQ(screen->panelDataKind[0], AnalysePlenInductionUI::kMinute5);
    // The choice starts the timer of the panel it was made for and leaves panel 0 alone.
    EXPECT_GT(screen->panelTimers[1], 0.0f);
    EXPECT_EQ(screen->panelTimers[0], 0.0f);
    EXPECT_EQ(screen->selectMainButtons[1]->Caption, periods->Items[AnalysePlenInductionUI::kDaily]);
    // The same button again closes the list.
    screen->OnSelectMainButton(screen->selectMainButtons[2]);
    screen->OnSelectMainButton(screen->selectMainButtons[2]);
    EXPECT_FALSE(periods->Visible);
}

} // namespace
