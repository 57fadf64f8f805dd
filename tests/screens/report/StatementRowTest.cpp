#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "screens/report/StatementRow.h"

namespace {

using Record = GameCenter::PerformanceData;

// A performance list, newest first, with every column k of record r holding
// (r + 1) * 100000 * k unless set otherwise.
struct StatementFixture {
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::unique_ptr<GameCenter::BasicData>> basics;

    explicit StatementFixture(std::vector<std::string> dates)
    {
        for (size_t r = 0; r < dates.size(); ++r) {
            auto record = std::make_unique<Record>();
            record->date = dates[r];
            for (size_t c = 1; c <= Record::kColumns; ++c)
            {
                record->cells[c - 1].value = static_cast<double>((r + 1) * 100000 * c);
                record->cells[c - 1].empty = false;
            }
            records.push_back(std::move(record));
        }
        basics.push_back(std::make_unique<GameCenter::BasicData>());
        basics.back()->text0 = "2023";
    }
    void Set(size_t r, size_t column, double value) { records[r]->cells[column - 1].value = value; }
    void Empty(size_t r, size_t column) { records[r]->cells[column - 1].empty = true; }
    statement::PerformanceList List() const
    {
        statement::PerformanceList list;
        for (auto& record : records)
            list.push_back(record.get());
        return list;
    }
    statement::BasicList Basics() const
    {
        statement::BasicList list;
        for (auto& basic : basics)
            list.push_back(basic.get());
        return list;
    }
};

StatementRows RowsOfCodes(std::initializer_list<int> codes)
{
    StatementRows rows;
    for (int code : codes) {
        rows.push_back(std::make_unique<StatementRow>());
        rows.back()->code = code;
    }
    return rows;
}

TEST(StatementRowTest, ValueCodesAgainstColumns)
{
    StatementFixture data({ "202402", "202401", "202304", "202303", "202302" });
    data.Empty(0, 51);
    data.Empty(0, 77);
    data.Set(0, 38, 0);
    data.Set(1, 38, 0);
    data.Set(0, 5, 0);
    struct Case {
        int code;
        double value;
        bool missing;
        int slot;
    };
    const Case cases[] = {
        { 0, 1, false, 0 },        { 1, 4, false, 1 },       { 3, 50 + 51 + 52 + 53, true, 0 },
        { 11, 77 + 81, false, 0 }, { 12, -3, false, 2 },     { 13, 91 + 43 + 44 + 40 + 55, false, 0 },
        { 34, 5 - 59 - 60 - 61 - 62 - 63 - 64 - 65, false, 0 }, // c5 is 0 but present
        { 40, 45, false, 5 },      { 160, 1000000, false, 0 }, { 206, 35 - 70, false, 0 },
        { 252, 2500000, false, 0 }, { 259, 0, true, 0 },     { 264, 0, true, 0 },
        { 57, 0, true, 0 },        { 208, 0, true, 5 },
    };
    // c5 is zeroed so code 34 reads only the subtracted columns
    auto list = data.List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        statement::CodeResult result = statement::ValueForCode(c.code, list, 0, data.Basics());
        ASSERT_TRUE(result.hasValue);
        double expected = c.code == 34 ? -(59 + 60 + 61 + 62 + 63 + 64 + 65) : c.value;
        EXPECT_NEAR(result.value.value, expected, 1e-9);
        EXPECT_EQ(result.value.missing, c.missing);
        EXPECT_EQ(result.chartSlot, c.slot);
        EXPECT_TRUE(std::isfinite(result.value.value));
    }
    EXPECT_FALSE(statement::ValueForCode(56, list, 0, data.Basics()).hasValue);
    EXPECT_FALSE(statement::ValueForCode(-1, list, 0, data.Basics()).hasValue);
    EXPECT_TRUE(statement::ValueForCode(31, list, 0, data.Basics()).noData);
    // code 206 on the oldest record: 0 and missing
    statement::CodeResult oldest = statement::ValueForCode(206, list, 4, data.Basics());
    EXPECT_TRUE(oldest.value.missing);
    EXPECT_EQ(oldest.value.value, 0);
}

TEST(StatementRowTest, DivisionByZeroSeedsAreMissing)
{
    StatementFixture data({ "202402", "202401", "202304", "202303" });
    for (size_t r = 0; r < 4; ++r)
        data.Set(r, 13, 0);
    auto list = data.List();
    for (int code : { 252, 253, 254, 255 }) {
        statement::CodeResult result = statement::ValueForCode(code, list, 0, data.Basics());
        EXPECT_TRUE(result.value.trailingMissing) << code;
        EXPECT_TRUE(std::isfinite(result.value.trailing)) << code;
    }
    data.Set(0, 33, 0);
    data.Set(1, 33, 0);
    data.Set(2, 33, 0);
    data.Set(3, 33, 0);
    EXPECT_TRUE(statement::ValueForCode(256, list, 0, data.Basics()).value.trailingMissing);
}

TEST(StatementRowTest, TrailingAndAnnualByCodeRange)
{
    StatementFixture data({ "202402", "202401", "202304", "202303", "202302", "202301" });
    StatementRows rows = RowsOfCodes({ 0, 51, 151, 252 });
    statement::BuildRowValues(rows, data.List(), data.Basics());
    // code 0 (up to 50): the value itself
    EXPECT_NEAR(rows[0]->values[0].trailing, 1, 1e-9);
    // code 51 (51 to 80): the sum of four quarters (records 0..3 hold 1..4 x 114)
    EXPECT_NEAR(rows[1]->values[0].trailing, 114 * (1 + 2 + 3 + 4), 1e-6);
    // code 151 (81 and above): the average
    EXPECT_NEAR(rows[2]->values[0].trailing, 13 * 10 / 4.0, 1e-6);
    // code 252: the seed alone, 100 x sum c14 / sum c13
    EXPECT_NEAR(rows[3]->values[0].trailing, 100.0 * 14 / 13, 1e-6);
    // the oldest three have none
    for (auto& row : rows)
        for (size_t j = 3; j < 6; ++j)
            EXPECT_TRUE(row->values[j].trailingMissing) << row->code << " " << j;
    // the fourth quarter of 2023 (index 2) gives the year 2023
    ASSERT_EQ(rows[1]->years, std::vector<int32_t>({ 2023 }));
    EXPECT_NEAR(rows[1]->annualValues[0].value, 114 * (3 + 4 + 5 + 6), 1e-6);
}

TEST(StatementRowTest, ThreeRecordsAndGapsGiveNoTrailing)
{
    StatementFixture few({ "202304", "202303", "202302" });
    StatementRows rows = RowsOfCodes({ 0, 51 });
    statement::BuildRowValues(rows, few.List(), few.Basics());
    for (auto& row : rows) {
        ASSERT_EQ(row->values.size(), 3u);
        for (auto& v : row->values)
            EXPECT_TRUE(v.trailingMissing);
        EXPECT_TRUE(row->years.empty());
    }
    // a missing quarter (2023Q2) between the records: no sum across it
    StatementFixture gap({ "202304", "202303", "202301", "202204", "202203" });
    rows = RowsOfCodes({ 51 });
    statement::BuildRowValues(rows, gap.List(), gap.Basics());
    EXPECT_TRUE(rows[0]->values[0].trailingMissing);
    EXPECT_TRUE(rows[0]->years.empty());
}

TEST(StatementRowTest, BuildTwiceGivesSameRows)
{
    StatementFixture data({ "202402", "202401", "202304", "202303", "202302" });
    StatementRows rows = RowsOfCodes({ 1, 51, 151, 206, 252, 256 });
    statement::BuildRowValues(rows, data.List(), data.Basics());
    std::vector<double> first;
    for (auto& row : rows)
        for (auto& v : row->values)
            first.push_back(v.trailing);
    statement::BuildRowValues(rows, data.List(), data.Basics());
    std::vector<double> second;
    for (auto& row : rows)
        for (auto& v : row->values)
            second.push_back(v.trailing);
    EXPECT_EQ(first, second);
    EXPECT_EQ(rows[0]->values.size(), 5u);
    // empty lists change nothing
    statement::BuildRowValues(rows, {}, data.Basics());
    EXPECT_EQ(rows[0]->values.size(), 5u);
}

TEST(StatementRowTest, RowDefinitionsSkipMalformedTexts)
{
    std::map<int, std::string> texts = {
        { 8599, "100,200,300,400" },
        { 100, "4,A,B" },
        { 101, "L0,1,營業收入,0" },
        { 102, "L9,2,hidden,0" },
        { 103, "L,3,short level,0" },
        { 104, "L2,12,毛利,0" },
        { 200, "2" },
        { 201, "L1,151,three" }, // fewer than four pieces
        { 202, "Lx,152,letter,0" },
        { 300, "junk" },
        { 400, "1,a,b,c,d,e,f,g" },
        { 401, "L0,31,none,0" },
    };
    auto text = [&](int id) {
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    };
    StatementRows rows = statement::LoadRowDefinitions(text, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->name, "營業收入");
    EXPECT_EQ(rows[1]->code, 12);
    EXPECT_EQ(rows[1]->indent, 20);
    EXPECT_EQ(rows[2]->function, 3);
    EXPECT_EQ(statement::SeriesCaptions(text, 0), std::vector<std::string>({ "A", "B" }));
    EXPECT_EQ(statement::SeriesCaptions(text, 3).size(), 5u);
    EXPECT_TRUE(statement::SeriesCaptions(text, 4).empty());
}

} // namespace
