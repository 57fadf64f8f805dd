// The graded state rules of codes 1 to 26 on both sides of every boundary
// of their tables: the figure on the boundary and a step past it, with the
// sentence and the grade the summary shows for it.
#include "RulesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using quomira_test::Performance;

class RuleBoundaries : public quomira_test::RulesFixture {
protected:
    void Revenues(const std::vector<double>& cell1, double cell5 = 0)
    {
        revenues.Clear();
        for (double v : cell1) {
            auto r = MakeRef<GameCenter::MonthlyRevenue>();
            r->cell1.value = v;
            r->cell5.value = float(cell5);
            revenues.Add(r);
        }
    }
    void Capital(const std::vector<float>& amounts)
    {
        capital.Clear();
        int year = 2023;
        for (float amount : amounts) {
            auto c = MakeRef<GameCenter::CapitalExpenditure>();
            c->date = std::to_string(year--);
            c->cell1.value = amount;
            capital.Add(c);
        }
    }
    // The records that make `code`'s graded figure `figure`.
    void Make(const std::string& code, double figure)
    {
        const float f = float(figure);
        const std::map<std::string, std::function<void()>> makers = {
            // The month's revenue growth, percent.
            { "01", [&] { Revenues({ 1 }, figure); } },
            // k earlier months the newest month's revenue exceeds.
            { "02",
              [&] {
                  std::vector<double> months { 10 };
                  months.insert(months.end(), size_t(figure), 9);
                  months.push_back(11);
                  Revenues(months);
              } },
            // k years in a row with a dividend.
            { "04",
              [&] {
                  dividends.Clear();
                  for (int i = 0; i < int(figure); ++i)
                      Year(std::to_string(2023 - i), 1);
                  Year(std::to_string(2023 - int(figure)), 0);
              } },
            // The P/E ratio: the close over earnings of 1.
            { "05",
              [&] {
                  sums.Clear();
                  Sums(1, 1);
                  Closes(daily, { f });
              } },
            // The cash yield, percent of a close of 100 (the year's
            // earnings reported).
            { "08",
              [&] {
                  dividends.Clear();
                  Year("2023", f);
                  performance.Clear();
                  Set(*Quarter("202304"), 9, 4);
                  Closes(daily, { 100 });
              } },
            // The payout ratio: the dividend over earnings of 4, percent.
            { "09",
              [&] {
                  dividends.Clear();
                  Year("2023", f / 25);
                  performance.Clear();
                  Set(*Quarter("202304"), 9, 4);
                  Closes(daily, { 100 });
              } },
            // Column 8 over column 33, percent.
            { "16",
              [&] {
                  performance.Clear();
                  RefPtr<Performance> p = Quarter("202401");
                  Set(*p, 33, 1000000);
                  Set(*p, 8, figure * 10000);
              } },
            // Column 8's growth over four quarters, percent.
            { "17",
              [&] {
                  performance.Clear();
                  Set(*Quarter("202401"), 8, double(100 + f));
                  for (const char* period : { "202304", "202303", "202302" })
                      Quarter(period);
                  Set(*Quarter("202301"), 8, 100);
              } },
            // Last year's capital expenditure over its fourth quarter's
            // column 33, percent.
            { "22",
              [&] {
                  Capital({ 1, -f * 10000 });
                  performance.Clear();
                  Set(*Quarter("202204"), 33, 1000000);
              } },
            // The capital expenditure's growth over last year's, percent.
            { "23", [&] { Capital({ 100 + f, 100 }); } },
            // Column 33 in hundred thousands.
            { "24",
              [&] {
                  performance.Clear();
                  Set(*Quarter("202401"), 33, figure * 100000);
              } },
            // The close over a book value of 100 a share, percent.
            { "26",
              [&] {
                  performance.Clear();
                  basics.Clear();
                  Basics("2023", 10);
                  RefPtr<Performance> p = Quarter("202401");
                  Set(*p, 33, 100);
                  Set(*p, 45, 1000);
                  Closes(daily, { f });
              } },
        };
        makers.at(code)();
    }
};

TEST_F(RuleBoundaries, EachGradedRuleOnBothSidesOfItsBoundaries)
{
    const std::string none = " -", hidden = "-";
    const struct {
        const char* code;
        double figure;
        std::string sentence, grade;
    } cases[] = {
        { "01", 30, GetText(8101), "3" },     { "01", 29.99, GetText(8104), "2" },
        { "01", 0.01, GetText(8104), "2" },   { "01", 0, GetText(8105), "1" },
        { "02", 0, none, "1" },               { "02", 1, GetText(8122, 1), "2" },
        { "02", 2, GetText(8122, 2), "2" },   { "02", 3, GetText(8122, 3), "3" },
        { "04", 4, GetText(8105), "1" },      { "04", 5, GetText(8104), "2" },
        { "04", 14, GetText(8104), "2" },     { "04", 15, GetText(8101), "3" },
        { "05", 25, GetText(8102), hidden },  { "05", 24.99, GetText(8104), hidden },
        { "05", 15, GetText(8104), hidden },  { "05", 14.99, GetText(8106), hidden },
        { "05", 0, GetText(8106), hidden },   { "05", -0.01, GetText(8115), hidden },
        { "08", 7, GetText(8102), "3" },      { "08", 6.99, GetText(8104), "2" },
        { "08", 3, GetText(8104), "2" },      { "08", 2.99, GetText(8106), "1" },
        { "09", 75, GetText(8102), "3" },     { "09", 74.75, GetText(8104), "2" },
        { "09", 40, GetText(8104), "2" },     { "09", 39.75, GetText(8106), "1" },
        { "09", 0, GetText(8106), "1" },      { "09", -1, GetText(8115), hidden },
        { "16", 50, GetText(8101), "3" },     { "16", 49.99, GetText(8104), "2" },
        { "16", 0.01, GetText(8104), "2" },   { "16", 0, GetText(8107), "1" },
        { "17", 30, GetText(8101), "3" },     { "17", 29.99, GetText(8104), "2" },
        { "17", 0.01, GetText(8104), "2" },   { "17", 0, GetText(8107), "1" },
        { "17", -0.01, GetText(8105), "1" },  { "22", 80, GetText(8101), "3" },
        { "22", 79.99, GetText(8103), "2" },  { "22", 40, GetText(8103), "2" },
        { "22", 39.99, GetText(8104), "2" },  { "22", 0.01, GetText(8104), "2" },
        { "22", 0, GetText(8107), "1" },      { "23", 30, GetText(8101), "3" },
        { "23", 29.99, GetText(8104), "2" },  { "23", 0.01, GetText(8104), "2" },
        { "23", 0, GetText(8107), "1" },      { "23", -0.01, GetText(8106), "1" },
        { "24", 100, GetText(8151), hidden }, { "24", 99.99, GetText(8152), hidden },
        { "24", 50, GetText(8152), hidden },  { "24", 49.99, GetText(8153), hidden },
        { "24", 25, GetText(8153), hidden },  { "24", 24.99, GetText(8154), hidden },
        { "26", 120, GetText(8113), "1" },    { "26", 119.99, GetText(8112), "2" },
        { "26", 80, GetText(8112), "2" },     { "26", 79.99, GetText(8111), "3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " at " << c.figure);
        Make(c.code, c.figure);
        const Row row = Run(c.code);
        ASSERT_EQ(row.count, 1u);
        EXPECT_EQ(row.sentence, c.sentence);
        EXPECT_EQ(row.grade, c.grade);
    }
}

// The count of dividend years is shown with the grade: 4 years, then 5.
TEST_F(RuleBoundaries, TheDividendYearsAreCountedUpToTheFirstYearWithout)
{
    for (int years : { 4, 5, 15 }) {
        Make("04", years);
        EXPECT_EQ(Run("04").value, GetText(8121, years));
    }
}

} // namespace
