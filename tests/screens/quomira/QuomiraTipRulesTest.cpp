// The tip-rule chain on small report fixtures: dispatch, rising and falling
// marks, the dividend estimate with its label line, the day count and the
// largest holder.
#include "RulesFixture.h"

#include "datacenter/records/ShareholdingRecords.h"
#include "screens/quomira/QuomiraTips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quomira_test::Performance;
using quomira_test::kBlank;
using Dividend = GameCenter::SeasonDividendData;


// Adds the holder list and a tip runner to the shared report lists; the builders here append, so a
// test clears a list before it starts a new case on it.
class TipRules : public quomira_test::RulesFixture {
protected:
    // The sentence and mark stay empty unless exactly one row was appended, which keeps "no row"
    // apart from a row showing "-".
    struct Tip {
        std::string sentence, mark, label;
        size_t count { 0 };
    };
    // Each call evaluates a fresh topic against the lists as they stand, so a test can add records
    // between calls. The label is read back from the rule code because the chain may extend it
    // with a second line.
    Tip RunTip(const std::string& code, bool industryMatch = false)
    {
        SummaryTopic topic;
        topic.ruleCodes = { code };
        quomira::EvaluateTipChain(Sources(), holders, "2330", industryMatch, now, topic);
        Tip tip;
        tip.count = topic.sentences.size();
        EXPECT_EQ(topic.marks.size(), tip.count);
        EXPECT_TRUE(topic.valueTexts.empty());
        if (tip.count == 1) {
            tip.sentence = topic.sentences[0];
            tip.mark = topic.marks[0];
        }
        tip.label = topic.ruleCodes[0];
        return tip;
    }
    // Existing records are reused, so a second call can fill another column of the same periods;
    // records are created only past the end. Their made-up periods run from "202410", so none of
    // them ends in a quarter from 01 to 04.
    void Periods(size_t column, const std::vector<double>& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            RefPtr<Performance> p = i < performance.Count() ? performance.At(i) : Quarter("2024" + std::to_string(10 + i));
            Set(*p, column, values[i]);
        }
    }
    // Fills the first slot of the cash, date and day-count groups and leaves the others as
    // constructed. The record is returned after being added, so a test can still fill a later
    // slot.
    RefPtr<Dividend> DatedYear(const std::string& year, float cash, const std::string& lastDate, int32_t days = 0)
    {
        auto d = MakeRef<Dividend>();
        d->date = year;
        d->cell3[0].value = cash;
        d->text1[0] = lastDate;
        d->cell6[0].value = days;
        dividends.Add(d);
        return d;
    }
    void Holder(const std::string& name, const std::string& share)
    {
        auto h = MakeRef<GameCenter::ShareHolder>();
        h->cell1 = name;
        h->cell2 = name;
        h->cell6 = share;
        holders.Add(h);
    }
    RecordList<GameCenter::ShareHolder> holders;
};

TEST_F(TipRules, OnlyNumbersWithATipRuleAppendAndTrendMarksCompare)
{
    // Four codes go in and one row comes out: a number without a tip rule adds nothing, not even a
    // blank row, and sentences and marks stay the same length.
    SummaryTopic topic;
    topic.ruleCodes = { "05abc", "99x", "12", "0" };
    quomira::EvaluateTipChain(Sources(), holders, "2330", false, now, topic);
    EXPECT_EQ(topic.sentences.size(), 1u);
    EXPECT_EQ(topic.marks.size(), 1u);
    EXPECT_EQ(quomira::TrendMark(2.0f, 1.0f), std::string("1"));
    EXPECT_EQ(quomira::TrendMark(1.0, 2.0), std::string("2"));
    EXPECT_EQ(quomira::TrendMark(1.0, 1.0), std::string("-"));
    // NaN is neither above nor below 1, so it gets the same mark as equal values.
    EXPECT_EQ(quomira::TrendMark(std::nan(""), 1.0), std::string("-"));
    EXPECT_TRUE(quomira::IndustryMatches(true, "半導體業", "半導體"));
    EXPECT_TRUE(quomira::IndustryMatches(true, "航運業", ""));
    EXPECT_FALSE(quomira::IndustryMatches(false, "半導體業", "半導體"));
}

TEST_F(TipRules, PeriodComparisonsAndSums)
{
    // Rule 7 without a second sums record: previous 0.
    Sums(1, 2);
    EXPECT_EQ(RunTip("07").mark, "1");
    sums.Clear();
    Sums(1, -2);
    EXPECT_EQ(RunTip("07").mark, "2");

    Periods(8, { 0, 500000 });
    EXPECT_EQ(RunTip("15").sentence, kBlank);
    EXPECT_EQ(RunTip("15").mark, kBlank);
    // 300000 reads as 3.0 in units of 100000, and lies below the previous 500000, hence the
    // falling mark.
    Periods(8, { 300000, 500000 });
    EXPECT_EQ(RunTip("15").sentence, GetText(58, 3.0));
    EXPECT_EQ(RunTip("15").mark, "2");

    auto capex = [&](float v) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->cell1.value = v;
        capital.Add(c);
    };
    capex(-250000);
    EXPECT_EQ(RunTip("66").sentence, kBlank); // one record
    // The sentence shows the size without its sign, 2.5, but the mark compares -250000 with
    // -100000 and so falls. Comparing sizes would give "1".
    capex(-100000);
    EXPECT_EQ(RunTip("66").sentence, GetText(58, 2.5));
    EXPECT_EQ(RunTip("66").mark, "2"); // signed values

    performance.Clear();
    // Four periods cannot fill both four-period windows, so the result is 0 with a blank mark. The
    // fifth value gives 1+2+3+4 = 10 against 2+3+4+5 = 14.
    Periods(23, { 1, 2, 3, 4 });
    EXPECT_EQ(RunTip("34").sentence, GetText(8162, 0.0));
    EXPECT_EQ(RunTip("34").mark, kBlank);
    Periods(23, { 1, 2, 3, 4, 5 });
    EXPECT_EQ(RunTip("34").sentence, GetText(8162, 10.0));
    EXPECT_EQ(RunTip("34").mark, "2"); // 10 against 14
    // Column 22 goes onto the same five records: 5+2+3+4 = 14 against 2+3+4+1 = 10.
    Periods(22, { 5, 2, 3, 4, 1 });
    EXPECT_EQ(RunTip("35").mark, "1");

    // Rule 78: a first quarter's value is its year-to-date value.
    performance.Clear();
    // The periods are created first so that Periods() reuses them with their real quarters, which
    // the year-to-date subtraction depends on.
    Quarter("202401");
    Quarter("202304");
    Quarter("202303");
    Periods(84, { 500000, 900000, 700000 });
    Periods(85, { 0, 0, 0 });
    EXPECT_EQ(RunTip("78").sentence, GetText(58, 5.0));
    EXPECT_EQ(RunTip("78").mark, "1"); // 500000 against 900000 - 700000
    performance.Clear();
    Quarter("202402");
    Quarter("202401");
    // The second quarter alone is 500000 - 300000 = 200000, shown as 2.0, and it is below the
    // first quarter's 300000.
    Periods(84, { 500000, 300000 });
    EXPECT_EQ(RunTip("78").sentence, GetText(58, 2.0));
    EXPECT_EQ(RunTip("78").mark, "2");
}

TEST_F(TipRules, YearlyDividendAnnouncedOrEstimated)
{
    // Today is 2024-05-08.
    EXPECT_EQ(RunTip("06").sentence, kBlank);
    // Four empty dates: the announced cash sum and the pending label.
    DatedYear("2023", 2.5f, "");
    Tip tip = RunTip("06(x)");
    EXPECT_EQ(tip.sentence, GetText(8161, 2.5));
    EXPECT_EQ(tip.label, "06(x)\n" + GetText(8117));
    // A date ahead: announced as well.
    dividends.Clear();
    DatedYear("2023", 2.5f, "20240601");
    EXPECT_EQ(RunTip("06").label, "06\n" + GetText(8117));

    // Dates passed, no fourth quarter for any year: estimate 0, "-".
    dividends.Clear();
    DatedYear("2023", 2, "20240101");
    DatedYear("2022", 3, "20230101");
    Sums(1, 4); // trailing EPS 4
    tip = RunTip("06");
    EXPECT_EQ(tip.sentence, kBlank);
    EXPECT_EQ(tip.label, "06\n" + GetText(8116));
    // One year pays out half its earnings: 0.5 x 4.
    auto q4 = Quarter("202304");
    // 2023 paid 2 from earnings of 4, a ratio of 0.5, and 0.5 x the trailing 4 gives 2.0. 2022 has
    // no fourth quarter yet and does not count.
    Set(*q4, 9, 4);
    EXPECT_EQ(RunTip("06").sentence, GetText(8161, 2.0));
    // A year whose earnings are 0 is left out rather than dividing by it.
    auto q4b = Quarter("202204");
    Set(*q4b, 9, 0);
    EXPECT_EQ(RunTip("06").sentence, GetText(8161, 2.0));
    performance.Clear();
    // With the only usable year at zero earnings no ratio is left, so the result is blank.
    Set(*Quarter("202304"), 9, 0);
    EXPECT_EQ(RunTip("06").sentence, kBlank);
}

TEST_F(TipRules, YieldPayoutDayCountAndDates)
{
    Closes(daily, { 50 });
    Sums(1, 4);
    // Rule 8 with a date ahead: the announced cash over the close.
    auto d = DatedYear("2023", 0, "");
    // The date and cash go in the fourth slot while the first stays empty, so the rules must look
    // through all the slots. The yield is 2 / 50 = 4 percent, and the payout below is 2 / 4 = 50
    // percent.
    d->text1[3] = "20240601";
    d->cell3[3].value = 2;
    Set(*Quarter("202304"), 9, 4);
    EXPECT_EQ(RunTip("08").sentence, GetText(8162, 4.0));
    // Rule 9: total over the fourth quarter's earnings.
    EXPECT_EQ(RunTip("09").sentence, GetText(8162, 50.0));
    // Rule 70: the latest date as stored.
    EXPECT_EQ(RunTip("70").sentence, "20240601");

    struct Case {
        int32_t days;
        std::string sentence;
    };
    // The three cases stand on either side of 240: below it the days are shown, at it the result
    // is blank, and above it a fixed text appears.
    const Case cases[] = {
        { 239, GetText(8126, 239) },
        { 240, kBlank },
        { 241, GetText(8181) },
    };
    for (const Case& c : cases) {
        dividends.Clear();
        DatedYear("2023", 1, "20240101", c.days);
        EXPECT_EQ(RunTip("56").sentence, c.sentence) << c.days;
    }
    dividends.Clear();
    // With no cash paid, the date and the 10 days are ignored.
    DatedYear("2023", 0, "20240101", 10);
    EXPECT_EQ(RunTip("70").sentence, kBlank); // nothing paid
    EXPECT_EQ(RunTip("56").sentence, GetText(8179));
}

TEST_F(TipRules, LargestHolderWithTiesAndEmptyShares)
{
    EXPECT_EQ(RunTip("79").sentence, GetText(8107));
    Holder("A", "12.5");
    Holder("B", "30");
    Holder("C", "30");
    EXPECT_EQ(RunTip("79").sentence, "B"); // the first of a tie
    holders.Clear();
    Holder("A", "0");
    Holder("B", "");
    EXPECT_EQ(RunTip("79").sentence, GetText(8107));
    // A negative share changes the answer to another text instead of naming a holder.
    Holder("C", "-3");
    EXPECT_EQ(RunTip("79").sentence, GetText(8146));
}

} // namespace
