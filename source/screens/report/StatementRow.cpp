/*
 * Loads the rows of the financial statements from comma-separated texts and computes their numbers
 * from the performance records. LoadRowDefinitions makes the rows; BuildRowValues then walks the
 * records for each row, asks ValueForCode for the number behind the row's code and stores it
 * beside the period code. ValueForCode works out a few codes itself and takes the others from a
 * table of columns to add and subtract. ComputeTrailingAndAnnual runs last, because it needs the
 * finished values and period codes of older quarters. The record list is newest first, so index +
 * 1 is the next older record.
 */
#include "screens/report/StatementRow.h"

#include <cmath>

#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"

namespace statement {

namespace {

using Record = GameCenter::PerformanceData;

// An empty cell and a null cell both count as missing. StatementCell returns the stored number
// without this test, so the flag has to be asked for separately.
bool StatementCellMissing(const Record& record, size_t column)
{
    const CellValue<double>& cell = record.Column(column);
    return cell.empty || cell.isNull;
}

double StatementCell(const Record& record, size_t column)
{
    return record.Column(column).value;
}

// How a code's missing flag is formed.
enum class StatementMissingRule { Single, Any, Both, Never, First };

// Recipe for one code: the plus columns less the minus columns of a single record. The plus list
// must not be empty, because the Single and First rules read plus[0].
struct StatementCodeSpec {
    int code;
    std::vector<int> plus;  // columns added
    std::vector<int> minus; // columns subtracted
    // Single and First look at the first plus column alone, Any reports missing as soon as one
    // column is, Both only when all of them are, and Never reports a number in every case.
    StatementMissingRule rule;
    int slot;
    // True brings the result to units of 100,000; false keeps the stored number, as for the codes
    // from 251 on.
    bool divided;
};

const std::vector<StatementCodeSpec>& StatementCodeTable()
{
    using R = StatementMissingRule;
    // Built on the first call and kept for the life of the program, so the pointers handed out by
    // FindStatementCode stay valid. Code 12, for example, is column 1 less column 4, missing when
    // either cell is, and charted as series 2.
    static const std::vector<StatementCodeSpec> table = {
        { 0, { 1 }, {}, R::Single, 0, true },
        { 1, { 4 }, {}, R::Single, 1, true },
        { 2, { 35 }, {}, R::Single, 0, true },
        { 3, { 50, 51, 52, 53 }, {}, R::Any, 0, true },
        { 4, { 50 }, {}, R::Single, 0, true },
        { 5, { 51 }, {}, R::Single, 0, true },
        { 6, { 52 }, {}, R::Single, 0, true },
        { 7, { 53 }, {}, R::Single, 0, true },
        { 8, { 38, 54 }, {}, R::Any, 0, true },
        { 9, { 39 }, {}, R::Single, 0, true },
        { 10, { 91 }, {}, R::Single, 0, true },
        { 11, { 77, 81 }, {}, R::Both, 0, true },
        { 12, { 1 }, { 4 }, R::Any, 2, true },
        { 13, { 91, 43, 44, 40, 55 }, {}, R::Never, 0, true },
        { 14, { 43 }, {}, R::Single, 0, true },
        { 15, { 44 }, {}, R::Single, 0, true },
        { 16, { 40 }, {}, R::Single, 0, true },
        { 17, { 55 }, {}, R::Single, 0, true },
        { 18, { 36, 56 }, {}, R::Any, 0, true },
        { 19, { 36 }, {}, R::Single, 0, true },
        { 20, { 56 }, {}, R::Single, 0, true },
        { 21, { 57 }, {}, R::Single, 0, true },
        { 22, { 58 }, {}, R::Single, 0, true },
        { 23, { 79 }, {}, R::Single, 0, true },
        { 24, { 5 }, {}, R::Single, 3, true },
        { 25, { 59 }, {}, R::Single, 0, true },
        { 26, { 60 }, {}, R::Single, 0, true },
        { 27, { 61 }, {}, R::Single, 0, true },
        { 28, { 62 }, {}, R::Single, 0, true },
        { 29, { 63 }, {}, R::Single, 0, true },
        { 30, { 6 }, {}, R::Single, 0, true },
        { 32, { 64 }, {}, R::Single, 0, true },
        { 33, { 65 }, {}, R::Single, 0, true },
        { 34, { 5 }, { 59, 60, 61, 62, 63, 64, 65 }, R::First, 0, true },
        { 35, { 34 }, {}, R::Single, 4, true },
        { 36, { 66 }, {}, R::Single, 0, true },
        { 37, { 67 }, {}, R::Single, 0, true },
        { 38, { 68 }, {}, R::Single, 0, true },
        { 39, { 34 }, { 66, 67, 68 }, R::First, 0, true },
        { 40, { 45 }, {}, R::Single, 5, true },
        { 41, { 33 }, {}, R::Single, 0, true },
        { 42, { 69 }, {}, R::Single, 0, true },
        { 43, { 70 }, {}, R::Single, 0, true },
        { 44, { 45 }, { 33, 69, 70 }, R::First, 0, true },
        { 45, { 3 }, { 45 }, R::Any, 0, true },
        { 46, { 2 }, {}, R::Never, 0, true },
        { 47, { 7 }, {}, R::Single, 0, true },
        { 48, { 92 }, {}, R::Single, 0, true },
        { 49, { 93 }, {}, R::Single, 0, true },
        { 50, { 33, 92, 93 }, {}, R::Any, 0, true },
        { 51, { 114 }, {}, R::Single, 0, true },
        { 52, { 115 }, {}, R::Single, 0, true },
        { 53, { 116 }, {}, R::Single, 0, true },
        { 54, { 106, 107 }, {}, R::Both, 0, true },
        { 55, { 77, 78 }, {}, R::Both, 0, true },
        { 151, { 13 }, {}, R::Single, 1, true },
        { 152, { 14 }, {}, R::Single, 2, true },
        { 153, { 15 }, {}, R::Single, 3, true },
        { 154, { 72 }, {}, R::Single, 0, true },
        { 155, { 84 }, { 85 }, R::Both, 0, true },
        { 156, { 16 }, { 15, 72, 86 }, R::First, 0, true },
        { 157, { 16 }, {}, R::Single, 0, true },
        { 158, { 17 }, {}, R::Single, 4, true },
        { 159, { 47 }, {}, R::Single, 5, true },
        { 160, { 10 }, {}, R::Single, 0, false },
        { 201, { 18 }, {}, R::Single, 1, true },
        { 202, { 19 }, {}, R::Single, 2, true },
        { 203, { 20 }, {}, R::Single, 3, true },
        { 204, { 21 }, {}, R::Single, 0, true },
        { 205, { 73 }, {}, R::Single, 4, true },
        { 207, { 90 }, {}, R::Single, 0, true },
        { 210, { 74 }, {}, R::Single, 0, true },
        { 211, { 75 }, {}, R::Single, 0, true },
        { 212, { 76 }, {}, R::Single, 0, true },
        { 251, { 41 }, {}, R::Single, 0, false },
        { 252, { 25 }, {}, R::Single, 0, false },
        { 253, { 26 }, {}, R::Single, 0, false },
        { 254, { 27 }, {}, R::Single, 0, false },
        { 255, { 28 }, {}, R::Single, 0, false },
        { 256, { 11 }, {}, R::Single, 0, false },
        { 257, { 23 }, {}, R::Single, 0, false },
        { 258, { 22 }, {}, R::Single, 0, false },
        { 260, { 46 }, {}, R::Single, 0, false },
        { 261, { 31 }, {}, R::Single, 0, false },
        { 262, { 29 }, {}, R::Single, 0, false },
        { 263, { 30 }, {}, R::Single, 0, false },
    };
    return table;
}

const StatementCodeSpec* FindStatementCode(int code)
{
    for (const StatementCodeSpec& spec : StatementCodeTable())
        if (spec.code == code)
            return &spec;
    // ValueForCode turns this null into a result without a value, so a row with an unknown code
    // stays empty.
    return nullptr;
}

// Sum of column `column` over records [index, index + count) that exist;
// `anyMissing` is set when one of them has the cell empty.
double StatementSum(const PerformanceList& list, size_t index, size_t count, size_t column, bool* anyMissing)
{
    double sum = 0;
    // Stops at the end of the list, so fewer than `count` records may be added: with 6 records,
    // index 4 and count 4 take just the last two. An index past the end gives 0, which
    // StatementDivide then rejects if it is used as a divisor.
    for (size_t k = index; k < list.size() && k < index + count; ++k) {
        sum += StatementCell(*list[k], column);
        if (anyMissing && StatementCellMissing(*list[k], column))
            *anyMissing = true;
    }
    return sum;
}

// A ratio, or missing when the divisor is zero or the result not finite.
bool StatementDivide(double numerator, double divisor, double& out)
{
    // A zero divisor leaves `out` untouched, but a result that is not finite has already been
    // written to it. Callers that divide straight into the shown value therefore set it back to 0
    // on failure.
    if (divisor == 0)
        return false;
    out = numerator / divisor;
    return std::isfinite(out);
}

// Finds the basic record whose text0 equals the first four characters of the record's date, such
// as "2023" for "202303", and returns its cell24. When no year matches, the last entry of the list
// is used. An empty list gives 0, which makes a later division by it fail.
float StatementParValue(const Record& record, const BasicList& basics)
{
    if (basics.empty())
        return 0;
    std::string year = record.date.substr(0, 4);
    for (const GameCenter::BasicData* basic : basics)
        if (basic && basic->text0 == year)
            return basic->cell24;
    return basics.back() ? basics.back()->cell24 : 0.0f;
}

// The growth seed of code 256, or false when a division has no result.
bool StatementGrowthSeed(const PerformanceList& list, size_t index, const BasicList& basics, double& seed)
{
    // Compares two windows of up to four records, one starting at index and one a record older.
    // With sums of 400 in column 33 and 80 in column 47 and a par value of 10, sharesA is 40 and a
    // is 2; if b comes to 1.6, the ratio is 1.25 and the seed 25.
    float parA = StatementParValue(*list[index], basics);
    // The oldest record has no older neighbour; the 0 makes the division for sharesB fail, so
    // there is no seed.
    float parB = index + 1 < list.size() ? StatementParValue(*list[index + 1], basics) : 0.0f;
    double sharesA = 0;
    double sharesB = 0;
    double a = 0;
    double b = 0;
    // The order matters: a divides by sharesA and b by sharesB, so both share figures must be
    // worked out first. The chain stops at the first failure.
    if (!StatementDivide(StatementSum(list, index, 4, 33, nullptr), parA, sharesA)
        || !StatementDivide(StatementSum(list, index, 4, 47, nullptr), sharesA, a)
        || !StatementDivide(StatementSum(list, index + 1, 4, 33, nullptr), parB, sharesB)
        || !StatementDivide(StatementSum(list, index + 1, 4, 47, nullptr), sharesB, b))
        return false;
    double ratio = 0;
    // Both operands are narrowed to float first, so the seed carries single precision.
    if (!StatementDivide(static_cast<float>(a), static_cast<float>(b), ratio))
        return false;
    seed = static_cast<float>((ratio - 1) * 100);
    return true;
}

bool StatementIsFollowingQuarter(int32_t newer, int32_t older)
{
    int32_t year = older / 100;
    int32_t quarter = older % 100;
    // Rejects codes without a valid quarter, including the 0 of an unreadable date. Across a year
    // end 202304 must be followed by 202401; within a year 202302 by 202303.
    if (quarter < 1 || quarter > 4)
        return false;
    return quarter == 4 ? newer == (year + 1) * 100 + 1 : newer == older + 1;
}

} // namespace

StatementRows LoadRowDefinitions(const std::function<std::string(int)>& text, int indentStep)
{
    StatementRows rows;
    // The position of an id in this list becomes the function number of its rows, so the order of
    // the list matters.
    IntSplitter ids(text(kListTextId), ',');
    for (size_t i = 0; i < ids.Count(); ++i) {
        StringSplitter head(text(ids[i]), ',');
        int32_t count = 0;
        if (head.Count() > 0)
            ParseIntPrefix(head[0], count);
        for (int32_t j = 1; j <= count; ++j) {
            // Row texts use the ids right after their header: a header at id 100 with a count of 3
            // reads 101, 102 and 103.
            StringSplitter pieces(text(ids[i] + j), ',');
            if (pieces.Count() < 4 || pieces[0].size() < 2)
                continue;
            // The level is the second character of the piece, which the size test above guarantees
            // to exist. Level '3' with an indentStep of 10 indents by 30.
            char level = pieces[0][1];
            if (level < '0' || level > '8')
                continue;
            auto row = std::make_unique<StatementRow>();
            row->function = static_cast<int>(i);
            int32_t code = 0;
            ParseIntPrefix(pieces[1], code);
            row->code = code;
            row->indent = (level - '0') * indentStep;
            row->name = pieces[2];
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<std::string> SeriesCaptions(const std::function<std::string(int)>& text, int function)
{
    std::vector<std::string> captions;
    IntSplitter ids(text(kListTextId), ',');
    if (function < 0 || static_cast<size_t>(function) >= ids.Count())
        return captions;
    StringSplitter head(text(ids[static_cast<size_t>(function)]), ',');
    // Starts at 1 because piece 0 is the row count, not a caption.
    for (size_t k = 1; k < head.Count() && k <= static_cast<size_t>(kChartSlots); ++k)
        captions.push_back(head[k]);
    return captions;
}

int32_t PeriodCode(const GameCenter::PerformanceData& record)
{
    int32_t period = 0;
    ParseIntPrefix(record.date, period);
    return period;
}

// An index past the end, a null record or an unknown code gives a result with neither hasValue nor
// noData set. Trailing numbers are filled here for codes 252 to 256 only, as they need the
// records; the others are left to ComputeTrailingAndAnnual.
CodeResult ValueForCode(int code, const PerformanceList& list, size_t index, const BasicList& basics)
{
    CodeResult result;
    if (index >= list.size() || !list[index])
        return result;
    const Record& record = *list[index];
    StatementValue& out = result.value;
    if (code == kNoDataCode) {
        // The row is flagged as having no data and gets no value, so its value list stays empty
        // while its period codes are still filled.
        result.noData = true;
        return result;
    }
    // Codes whose meaning is not settled show "-" for every period.
    if (code == 57 || code == 72 || code == 73 || code == 74 || code == 208) {
        result.hasValue = true;
        // Code 208 still takes chart series 5, where its missing values are drawn from as 0.
        result.chartSlot = code == 208 ? 5 : 0;
        out.missing = true;
        out.trailingMissing = true;
        return result;
    }
    if (code == 206) {
        result.hasValue = true;
        // The change in column 35 against the next older record: 700,000 after 500,000 gives 2.
        // The oldest record has nothing to compare with and is missing.
        out.missing = StatementCellMissing(record, 35) || index + 1 >= list.size();
        if (index + 1 < list.size())
            out.value = (StatementCell(record, 35) - StatementCell(*list[index + 1], 35)) / kAmountDivisor;
        return result;
    }
    if (code == 259) {
        result.hasValue = true;
        bool anyMissing = StatementCellMissing(record, 13);
        // Divides column 13 by the mean of column 38 over this record and the next older one: 30
        // against 100 and 200 gives 30 / 150 = 0.2. An empty cell in any of them makes the value
        // missing, and the division is then skipped.
        double sum = StatementSum(list, index, 2, 38, &anyMissing);
        out.missing = anyMissing || !StatementDivide(StatementCell(record, 13), 0.5 * sum, out.value);
        if (out.missing)
            out.value = 0;
        return result;
    }
    if (code == 264) {
        result.hasValue = true;
        // Column 18 as a percentage of column 5: 30 and 120 give 25. The division runs only when
        // both cells are filled.
        out.missing = StatementCellMissing(record, 18) || StatementCellMissing(record, 5)
                      || !StatementDivide(StatementCell(record, 18) * 100, StatementCell(record, 5), out.value);
        if (out.missing)
            out.value = 0;
        return result;
    }
    const StatementCodeSpec* spec = FindStatementCode(code);
    if (!spec)
        return result;
    result.hasValue = true;
    result.chartSlot = spec->slot;
    double value = 0;
    bool any = false;
    // Starts true and is cleared by the first filled cell, while `any` starts false and is set by
    // the first missing one. Added and subtracted columns count alike for both flags.
    bool all = true;
    for (int column : spec->plus) {
        value += StatementCell(record, static_cast<size_t>(column));
        bool gone = StatementCellMissing(record, static_cast<size_t>(column));
        any = any || gone;
        all = all && gone;
    }
    for (int column : spec->minus) {
        value -= StatementCell(record, static_cast<size_t>(column));
        bool gone = StatementCellMissing(record, static_cast<size_t>(column));
        any = any || gone;
        all = all && gone;
    }
    switch (spec->rule) {
    case StatementMissingRule::Single:
    case StatementMissingRule::First:
        // Gaps in later columns are accepted here: code 34 counts as present when column 5 is,
        // even if one of the columns subtracted from it is empty.
        out.missing = StatementCellMissing(record, static_cast<size_t>(spec->plus[0]));
        break;
    case StatementMissingRule::Any: out.missing = any; break;
    case StatementMissingRule::Both: out.missing = all; break;
    case StatementMissingRule::Never: out.missing = false; break;
    }
    out.value = spec->divided ? value / kAmountDivisor : value;
    if (code >= 252 && code <= 255) {
        // Indexed by code - 252, so code 252 uses column 14 and code 255 column 17. The trailing
        // figure is a percentage of two sums, not a mean of quarterly ratios: 300 over 1200 gives
        // 25.
        static const int numerators[] = { 14, 15, 16, 17 };
        double sumBase = StatementSum(list, index, 4, 13, nullptr);
        double sumTop = StatementSum(list, index, 4, static_cast<size_t>(numerators[code - 252]), nullptr);
        double ratio = 0;
        out.trailingMissing = !StatementDivide(100 * sumTop, sumBase, ratio);
        out.trailing = out.trailingMissing ? 0 : ratio;
    } else if (code == 256) {
        double seed = 0;
        // Without a seed the trailing value is marked missing and held at 0, as for the four codes
        // above.
        out.trailingMissing = !StatementGrowthSeed(list, index, basics, seed);
        out.trailing = out.trailingMissing ? 0 : seed;
    }
    return result;
}

void BuildRowValues(StatementRows& rows, const PerformanceList& list, const BasicList& basics)
{
    if (list.empty() || basics.empty())
        return;
    for (auto& row : rows) {
        // Emptied first so that a second call replaces the numbers instead of appending to them.
        row->periodCodes.clear();
        row->values.clear();
        row->years.clear();
        row->annualValues.clear();
        for (size_t j = 0; j < list.size(); ++j) {
            if (!list[j])
                continue;
            // Pushed for every record that is not null. Whether a value follows depends on the
            // code alone, so `values` is either as long as `periodCodes` with matching indexes or
            // empty. ComputeTrailingAndAnnual relies on this when it reads both with one index.
            row->periodCodes.push_back(PeriodCode(*list[j]));
            CodeResult result = ValueForCode(row->code, list, j, basics);
            if (result.noData)
                row->noData = true;
            if (result.chartSlot)
                row->chartSlot = result.chartSlot;
            if (result.hasValue)
                row->values.push_back(result.value);
        }
    }
    // Must wait until the rows are complete, because a trailing value at j reads the three older
    // entries after it.
    ComputeTrailingAndAnnual(rows);
}

void ComputeTrailingAndAnnual(StatementRows& rows)
{
    for (auto& row : rows) {
        const size_t n = row->values.size();
        // These codes got their trailing value in ValueForCode; it must not be replaced by a sum
        // or average of the quarterly numbers.
        const bool seeded = row->code >= 252 && row->code <= 256;
        const bool unsettled = row->code == 57 || (row->code >= 72 && row->code <= 74) || row->code == 208;
        row->years.clear();
        row->annualValues.clear();
        for (size_t j = 0; j < n; ++j) {
            StatementValue& v = row->values[j];
            // Needs three older quarters: with 10 values, j can be 6 at most. The loop then checks
            // the three neighbouring pairs, and one gap in the dates ends it.
            bool consecutive = j + 3 < n && j + 3 < row->periodCodes.size();
            for (size_t k = j; consecutive && k < j + 3; ++k)
                consecutive = StatementIsFollowingQuarter(row->periodCodes[k], row->periodCodes[k + 1]);
            // Tested before the seeded case, so a seed is dropped too when its quarters do not
            // follow one another.
            if (!consecutive || unsettled) {
                v.trailingMissing = true;
                v.trailing = 0;
            } else if (seeded) {
                // the seed (a ratio of the four-quarter sums) stands alone
            } else if (row->code <= 50) {
                // The quarter's own number is taken over, but this point is reached only with four
                // consecutive quarters. The three oldest entries thus have no trailing value for
                // these codes either.
                v.trailing = v.value;
                v.trailingMissing = v.missing;
            } else {
                double sum = 0;
                bool gone = false;
                for (size_t k = j; k < j + 4; ++k) {
                    sum += row->values[k].value;
                    // One missing quarter makes the whole trailing value missing, even though the
                    // sum is still stored.
                    gone = gone || row->values[k].missing;
                }
                // Quarters of 10, 12, 14 and 16 give 52 for code 51 and 13 for code 201.
                v.trailing = row->code >= 81 ? sum * 0.25 : sum;
                v.trailingMissing = gone;
            }
            // Code 202304 records the trailing value as the number for 2023. A year without one is
            // left out of both lists together, so `years` and `annualValues` keep matching indexes
            // but may skip years.
            if (j < row->periodCodes.size() && row->periodCodes[j] % 100 == 4 && !v.trailingMissing) {
                row->years.push_back(row->periodCodes[j] / 100);
                row->annualValues.push_back({ v.trailing, false });
            }
        }
    }
}

} // namespace statement
