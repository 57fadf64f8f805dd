// The lecturer bond lists' rows without a screen: the listing window on the
// Taiwan calendar, the tabs' rules at their edges, the sort keys and the
// column tables, the request symbols and the signal keys.
#include "screens/lecturerbond/LecturerBondRows.h"

#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zw_rows;

namespace {

// Goes through epoch seconds and back instead of setting the tm fields by hand, so the window code
// is given the same kind of Taiwan calendar time that TaiwanTimeAt fills in. Hour and minute
// default to 0, so a case that names only a date stands at midnight, the first moment of that day.
tm TaiwanAt(int year, int month, int day, int hour = 0, int minute = 0)
{
    tm out {};
    TaiwanTimeAt(time_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0)), out);
    return out;
}

// tm counts years from 1900 and months from 0, hence the two additions; the text then compares
// directly with the yyyy-mm-dd strings in the case tables.
std::string DateText(const tm& t)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// Sets the two codes and leaves each other field at the row's default, so a sort test differs only
// in the fields it then sets itself.
ConvertibleBondRow Row(const std::string& bond, const std::string& stock)
{
    ConvertibleBondRow row;
    row.cbId = bond;
    row.stockId = stock;
    return row;
}

// Joins the bond codes with single spaces, so that a whole sort result is compared as one string
// and a failure prints both orders.
std::string Order(const std::vector<std::unique_ptr<ConvertibleBondRow>>& rows)
{
    std::string out;
    for (const auto& row : rows)
        out += (out.empty() ? "" : " ") + row->cbId;
    return out;
}

} // namespace

// The day is kept and only the month moves, so a day the target month lacks spills over instead of
// being clamped to its last day. From 2023-11-30 the target is February 30; 2024 has 29 February
// days, which gives 2024-03-01. From 2024-11-30 the February has 28 days, so the end is
// 2025-03-02. August has a 31st, so 2024-05-31 does not roll.
TEST(LecturerBondDates, ThreeMonthsRollAnOverflowingDayIntoTheNextMonth)
{
    struct Case {
        int y, m, d;
        const char* end;
    } cases[] = {
        { 2023, 11, 15, "2024-02-15" }, { 2023, 11, 30, "2024-03-01" }, { 2023, 12, 5, "2024-03-05" },
        { 2024, 11, 30, "2025-03-02" }, { 2024, 5, 31, "2024-08-31" },  { 2024, 3, 31, "2024-07-01" },
    };
    for (const Case& c : cases) {
        tm end {};
        AddMonthsToDate(c.y, c.m, c.d, 3, end);
        EXPECT_EQ(DateText(end), c.end) << c.y << "-" << c.m << "-" << c.d;
    }
}

// Both end days count as inside. For 2023-11-15 the window opens at midnight of that day and still
// holds on 2024-02-15; on 2024-02-16 it has ended. A nine-character date such as "2023-11-3" is
// not read and leaves the other three flags false, while ten letters do count as read and come out
// as ended.
TEST(LecturerBondDates, WindowEndsBelongToItAndShortDatesHaveNone)
{
    struct Case {
        const char* date;
        tm now;
        // after stays true once the window is over, so inside and ended are what tell the two
        // later states apart. Before the date, read alone is true.
        bool read, after, inside, ended;
    } cases[] = {
        { "2023-11-15", TaiwanAt(2023, 11, 14, 23, 59), true, false, false, false },
        { "2023-11-15", TaiwanAt(2023, 11, 15), true, true, true, false },
        { "2023-11-15", TaiwanAt(2024, 1, 10, 10), true, true, true, false },
        { "2023-11-15", TaiwanAt(2024, 2, 15), true, true, true, false },
        { "2023-11-15", TaiwanAt(2024, 2, 16), true, true, false, true },
        // The end of a window from the 30th is the 1st of the month after.
        { "2023-11-30", TaiwanAt(2024, 3, 1), true, true, true, false },
        { "2023-11-30", TaiwanAt(2024, 3, 2), true, true, false, true },
        { "2023-11-3", TaiwanAt(2023, 12, 1), false, false, false, false },
        { "", TaiwanAt(2023, 12, 1), false, false, false, false },
        { "abcdefghij", TaiwanAt(2023, 12, 1), true, true, false, true },
    };
    for (const Case& c : cases) {
        const DateWindow w = JudgeDateWindow(c.date, c.now);
        EXPECT_EQ(w.read, c.read) << c.date << " " << DateText(c.now);
        EXPECT_EQ(w.afterDate, c.after) << c.date << " " << DateText(c.now);
        EXPECT_EQ(w.inside, c.inside) << c.date << " " << DateText(c.now);
        EXPECT_EQ(w.ended, c.ended) << c.date << " " << DateText(c.now);
    }
}

// The listing date 2023-11-30 gives a window that ends on 2024-03-01, and the three times fall
// before it, on its last day and one day past it. The row is listed from the listing date on,
// carries the stop mark only inside the window, and shows the waiting value 95 only once the
// window has ended.
TEST(LecturerBondRows, RecordFillsTheRowAndTheWindowZeroesTheWaitingValue)
{
    GameCenter::ConvertibleBond_ZW record;
    record.text10001 = "26031";
    record.text10002 = "Bond";
    record.text10003 = "2603";
    record.text10004 = "Stock";
    record.text10010 = "2023-11-30";
    // Eight digits in the record become the dashed form 2023-01-01 in the row.
    record.text10053 = "20230101";
    // 50 must give a conversion ratio of 2; further down the same field is set to 0, where the
    // ratio must be 0 and not an infinity from the division.
    record.float10055 = 50;
    record.float10041 = 95;
    record.int10040 = 200;
    StockPreset stock;
    stock.Classification = "Shipping";
    stock.CommodityCode = "CZF";
    struct Case {
        tm now;
        bool stop, listed;
        float waiting;
    } cases[] = {
        { TaiwanAt(2023, 11, 1), false, false, 0 },
        { TaiwanAt(2024, 3, 1), true, true, 0 },
        { TaiwanAt(2024, 3, 2), false, true, 95 },
    };
    for (const Case& c : cases) {
        auto row = MakeRow(record, stock, 4, c.now);
        EXPECT_EQ(row->order, 4);
        EXPECT_EQ(row->label, "Bond\n26031");
        EXPECT_EQ(row->stockClass, "Shipping");
        EXPECT_EQ(row->zw.stockFutureCode, "CZF");
        EXPECT_EQ(row->zw.date10053, "2023-01-01");
        EXPECT_FLOAT_EQ(row->zw.conversionRatio, 2);
        EXPECT_TRUE(row->codeFlag);
        EXPECT_EQ(row->zw.stopMark, c.stop) << DateText(c.now);
        EXPECT_EQ(row->listed, c.listed) << DateText(c.now);
        EXPECT_EQ(row->measureB, c.waiting) << DateText(c.now);
    }
    record.float10055 = 0;
    // text10053 still holds 20230101 here, so the expected 2024-02-02 shows that text10072 takes
    // precedence when it is filled.
    record.text10072 = "20240202";
    auto row = MakeRow(record, stock, 0, TaiwanAt(2024, 3, 2));
    EXPECT_EQ(row->zw.conversionRatio, 0);
    EXPECT_EQ(row->zw.date10053, "2024-02-02");
}

// Each case starts from a row that passes tabs 0 and 1 and changes what one rule looks at, so a
// failing case points at that rule.
TEST(LecturerBondTabs, RulesHoldAtTheirEdgesOnTheStoredWidths)
{
    // Builds a new row at each call, so an edit made for one case cannot leak into the next.
    auto base = [] {
        ConvertibleBondRow row;
        row.gap = 0.01f;
        row.parity = 90;
        row.stockChange = 1;
        row.measureA = 21;
        row.bondAsk = 120;
        row.bondPrice = 100;
        row.premium = -0.01f;
        row.zw.stockFutureCode = "CZF";
        return row;
    };
    struct Case {
        const char* what;
        int32_t tab;
        // A plain function pointer is enough because the lambdas in the table capture nothing; an
        // edit that captured a variable would not convert to it.
        void (*edit)(ConvertibleBondRow&);
        bool passes;
    } cases[] = {
        { "tab 0 as built", 0, [](ConvertibleBondRow&) {}, true },
        { "gap: the float nearest 0.03 lies below the double", 0, [](ConvertibleBondRow& r) { r.gap = 0.03f; }, true },
        { "gap 0.0301", 0, [](ConvertibleBondRow& r) { r.gap = 0.0301f; }, false },
        { "gap not computable", 0, [](ConvertibleBondRow& r) { r.gap = ConvertibleBondRow::kNoValue; }, false },
        { "parity 70", 0, [](ConvertibleBondRow& r) { r.parity = 70; }, true },
        { "parity 110", 0, [](ConvertibleBondRow& r) { r.parity = 110; }, true },
        { "parity below 70", 0, [](ConvertibleBondRow& r) { r.parity = std::nextafter(70.0f, 0.0f); }, false },
        { "parity above 110", 0, [](ConvertibleBondRow& r) { r.parity = std::nextafter(110.0f, 200.0f); }, false },
        { "stock unchanged", 0, [](ConvertibleBondRow& r) { r.stockChange = 0; }, false },
        { "count 20", 0, [](ConvertibleBondRow& r) { r.measureA = 20; }, false },
        { "ask 130", 0, [](ConvertibleBondRow& r) { r.bondAsk = 130; }, false },
        { "tab 1 as built", 1, [](ConvertibleBondRow&) {}, true },
        { "premium -0.008 exactly", 1, [](ConvertibleBondRow& r) { r.premium = -0.008f; }, false },
        { "premium just below", 1, [](ConvertibleBondRow& r) { r.premium = std::nextafter(-0.008f, -1.0f); }, true },
        { "no bond price", 1, [](ConvertibleBondRow& r) { r.bondPrice = 0; }, false },
        { "tab 2 keeps what the build decided", 2, [](ConvertibleBondRow& r) { r.included = false; }, false },
        { "tab 3 both flags", 3, [](ConvertibleBondRow& r) { r.zw.flag10066 = r.zw.flag10067 = true; }, true },
        { "tab 3 one flag", 3, [](ConvertibleBondRow& r) { r.zw.flag10066 = true; }, false },
        { "tab 4 parity 120", 4, [](ConvertibleBondRow& r) { r.parity = 120; }, true },
        { "tab 4 parity 140", 4, [](ConvertibleBondRow& r) { r.parity = 140; }, true },
        { "tab 4 parity 140.01", 4, [](ConvertibleBondRow& r) { r.parity = 140.01f; }, false },
        { "tab 4 without futures", 4,
          [](ConvertibleBondRow& r) {
              // Parity is moved to 130, between the two values that pass tab 4 above, so the
              // missing futures code is the only reason left for the row to fail.
              r.parity = 130;
              r.zw.stockFutureCode.clear();
          },
          false },
        { "tab 6 falling", 6,
          [](ConvertibleBondRow& r) {
              // Tab 6 wants value10070 below value10069 and that below value10068: 1, 2, 3 passes.
              // The comparison is strict, so the next case with 1, 3, 3 fails.
              r.zw.value10070 = 1, r.zw.value10069 = 2, r.zw.value10068 = 3;
          },
          true },
        { "tab 6 equal at the top", 6,
          [](ConvertibleBondRow& r) {
              r.zw.value10070 = 1, r.zw.value10069 = 3, r.zw.value10068 = 3;
          },
          false },
        { "a tab outside 0 to 6 shows all", 9, [](ConvertibleBondRow& r) { r.parity = 0; }, true },
    };
    for (const Case& c : cases) {
        ConvertibleBondRow row = base();
        c.edit(row);
        EXPECT_EQ(PassesTab(c.tab, row, false), c.passes) << c.what;
    }
    // For tab 5 the last argument decides: the same unedited row passes with true and fails with
    // false.
    ConvertibleBondRow row = base();
    EXPECT_TRUE(PassesTab(5, row, true));
    EXPECT_FALSE(PassesTab(5, row, false));
}

// Pressing the same column steps the direction 0, 1, 2 and back to 0. Pressing another column
// selects it and starts again at 0, whatever the direction was: it is 1 when column 7 is pressed.
TEST(LecturerBondSort, PressesCycleThroughThreeStates)
{
    int32_t column = 1, direction = 0;
    const int32_t expected[][2] = { { 1, 1 }, { 1, 2 }, { 1, 0 }, { 1, 1 } };
    for (const auto& step : expected) {
        StepSortState(1, column, direction);
        EXPECT_EQ(column, step[0]);
        EXPECT_EQ(direction, step[1]);
    }
    StepSortState(7, column, direction);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(ListColumnKey(9, 0), SortKey::None);
    EXPECT_EQ(ListColumnKey(19, 0), SortKey::None);
    EXPECT_EQ(ListColumnKey(8, 2), SortKey::None);
    // Direction 0 is already a sort, and which way it runs depends on the column: the code columns
    // begin ascending, the bond price begins descending.
    EXPECT_EQ(ListColumnKey(1, 0), SortKey::BondCodeAsc);
    EXPECT_EQ(ListColumnKey(10, 0), SortKey::StockCodeAsc);
    EXPECT_EQ(ListColumnKey(2, 0), SortKey::BondPriceDesc);
    // The same column number can mean a different key on another tab. Column 4 in direction 0 is
    // bond code descending on tab 5 and ascending on tabs 0, 2, 3 and 6, and on tabs 1 and 4 it
    // must not be the ascending key. Columns without a key, -1 included, give None.
    EXPECT_EQ(TabColumnKey(5, 4, 0), SortKey::BondCodeDesc);
    for (int32_t tab : { 0, 1, 2, 3, 4, 6 })
        EXPECT_EQ(TabColumnKey(tab, 4, 0) == SortKey::BondCodeAsc, tab != 1 && tab != 4) << tab;
    EXPECT_EQ(TabColumnKey(2, 8, 0), SortKey::None);
    EXPECT_EQ(TabColumnKey(3, 8, 0), SortKey::SpreadDesc);
    EXPECT_EQ(TabColumnKey(1, 6, 0), SortKey::PremiumCopyDesc);
    EXPECT_EQ(TabColumnKey(6, 10, 0), SortKey::None);
    EXPECT_EQ(TabColumnKey(0, -1, 0), SortKey::None);
}

TEST(LecturerBondSort, KeysOrderRowsAsTheCatalogueSays)
{
    // Copies the rows into owned pointers, the form SortRowsBy takes; the elements of an
    // initializer list are const and could not be moved out.
    auto make = [](std::initializer_list<ConvertibleBondRow> list) {
        std::vector<std::unique_ptr<ConvertibleBondRow>> rows;
        for (const ConvertibleBondRow& r : list)
            rows.push_back(std::make_unique<ConvertibleBondRow>(r));
        return rows;
    };
    auto priced = [](const char* bond, const char* stock, double price) {
        ConvertibleBondRow r = Row(bond, stock);
        r.bondPrice = price;
        return r;
    };
    // Equal bond prices fall back on the stock code, whatever the direction.
    auto rows = make({ priced("A", "2603", 100), priced("B", "1101", 100), priced("C", "9999", 101) });
    SortRowsBy(rows, SortKey::BondPriceDesc);
    EXPECT_EQ(Order(rows), "C B A");
    SortRowsBy(rows, SortKey::BondPriceAsc);
    EXPECT_EQ(Order(rows), "B A C");

    auto premium = [](const char* bond, float value) {
        ConvertibleBondRow r = Row(bond, bond);
        // One value goes into three fields, so the same four rows serve the premium, premium copy
        // and spread keys.
        r.premium = r.premiumCopy = r.gap = value;
        return r;
    };
    const float none = ConvertibleBondRow::kNoValue;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // PremiumDesc treats kNoValue as an ordinary large number, so P9 leads. The copy and spread
    // keys put it after the real values, in both directions for the copy. NaN comes last under
    // each of these keys.
    rows = make({ premium("P1", 0.1f), premium("P9", none), premium("P2", 0.2f), premium("PN", nan) });
    SortRowsBy(rows, SortKey::PremiumDesc);
    EXPECT_EQ(Order(rows), "P9 P2 P1 PN");
    SortRowsBy(rows, SortKey::PremiumCopyDesc);
    EXPECT_EQ(Order(rows), "P2 P1 P9 PN");
    SortRowsBy(rows, SortKey::PremiumCopyAsc);
    EXPECT_EQ(Order(rows), "P1 P2 P9 PN");
    SortRowsBy(rows, SortKey::SpreadDesc);
    EXPECT_EQ(Order(rows), "P2 P1 P9 PN");

    auto marked = [](const char* bond, const char* marks) {
        ConvertibleBondRow r = Row(bond, bond);
        r.marks = marks;
        return r;
    };
    rows = make({ marked("M3", "111"), marked("M0", ""), marked("M2", "11") });
    SortRowsBy(rows, SortKey::MarksAsc);
    EXPECT_EQ(Order(rows), "M0 M2 M3");
    SortRowsBy(rows, SortKey::MarksDesc);
    EXPECT_EQ(Order(rows), "M3 M2 M0");

    auto signal = [](const char* bond, const char* time, int32_t order) {
        ConvertibleBondRow r = Row(bond, "1101");
        r.zw.signalTime = time;
        r.order = order;
        return r;
    };
    // B2 and B1 share a time, and B2 comes first both in the list and by its order field. The
    // expected "B3 B1 B2" therefore shows that equal times are settled by bond code, not left as
    // they stood. RecordOrder then brings back the order field's sequence.
    rows = make({ signal("B2", "202405060910", 0), signal("B1", "202405060910", 1), signal("B3", "202405061000", 2) });
    SortRowsBy(rows, SortKey::HistoryTimeDesc);
    EXPECT_EQ(Order(rows), "B3 B1 B2");
    SortRowsBy(rows, SortKey::RecordOrder);
    EXPECT_EQ(Order(rows), "B2 B1 B3");
}

// The standard sorts need a strict weak ordering, and a comparison that breaks it is undefined
// behaviour there. A bare < on floats breaks it: NaN is neither below nor above 1 or 2, so it
// would tie with both although 1 and 2 do not tie. The test checks each pair and triple of 24
// rows, six values times four codes.
TEST(LecturerBondSort, EveryKeyIsAStrictWeakOrderingOverOddValues)
{
    std::vector<ConvertibleBondRow> rows;
    const float values[] = { 0, 1, ConvertibleBondRow::kNoValue, -ConvertibleBondRow::kNoValue,
                             std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    // The first three codes are prefixes of one another, and "2" is shorter than "11" but greater
    // as text, so comparing by length and comparing by character give different orders.
    const char* codes[] = { "1", "11", "111", "2" };
    for (float v : values)
        for (const char* code : codes) {
            ConvertibleBondRow r = Row(code, code);
            r.premium = r.premiumCopy = r.gap = r.parity = v;
            r.bondPrice = r.bondAsk = r.stockChange = double(v);
            r.marks = code;
            r.zw.date10053 = r.zw.signalTime = code;
            rows.push_back(r);
        }
    // Walks the enumerators by number from MarksAsc to RecordOrder. A new key has to stand between
    // these two to be checked here.
    for (int k = int(SortKey::MarksAsc); k <= int(SortKey::RecordOrder); ++k) {
        const SortKey key = SortKey(k);
        for (const auto& a : rows) {
            EXPECT_FALSE(SortsBefore(key, a, a)) << k;
            for (const auto& b : rows) {
                if (SortsBefore(key, a, b)) {
                    EXPECT_FALSE(SortsBefore(key, b, a)) << k;
                }
                for (const auto& c : rows) {
                    const bool ab = SortsBefore(key, a, b), bc = SortsBefore(key, b, c);
                    if (ab && bc) {
                        EXPECT_TRUE(SortsBefore(key, a, c)) << k;
                    }
                    // Incomparability is transitive.
                    const bool eqAB = !ab && !SortsBefore(key, b, a);
                    // Two rows tie when neither sorts before the other. If a ties with b and b
                    // with c, then a must tie with c, or the groups of equal rows would overlap.
                    const bool eqBC = !bc && !SortsBefore(key, c, b);
                    if (eqAB && eqBC) {
                        EXPECT_TRUE(!SortsBefore(key, a, c) && !SortsBefore(key, c, a)) << k;
                    }
                }
            }
        }
    }
    // "11" against "111": the shorter text comes first.
    ConvertibleBondRow a = Row("11", "11"), b = Row("111", "111");
    EXPECT_TRUE(SortsBefore(SortKey::BondCodeAsc, a, b));
    EXPECT_TRUE(SortsBefore(SortKey::StockCodeDesc, b, a));
}

// A signal key is twelve characters of time followed by the bond code: 202405060910 and 26034.
// With exactly twelve characters the code is empty. "2024" is shorter than the time part, where
// taking a substring from position 12 would throw, so the code must be empty and the time is the
// whole text.
TEST(LecturerBondSignals, KeysAreReadWithinTheirLength)
{
    EXPECT_EQ(SignalBondCode("20240506091026034"), "26034");
    EXPECT_EQ(SignalTime("20240506091026034"), "202405060910");
    EXPECT_EQ(SignalBondCode("202405060910"), "");
    EXPECT_EQ(SignalBondCode("2024"), "");
    EXPECT_EQ(SignalTime("2024"), "2024");
}

// Bond codes come first in list order, then the stock codes. 26034 and 26035 share stock 2603,
// which must appear once, so three records give five symbols. An empty list gives none.
TEST(LecturerBondSymbols, BondsThenEachStockOnce)
{
    RecordList<GameCenter::ConvertibleBond_ZW> list;
    EXPECT_TRUE(CollectSymbols(list).empty());
    for (auto [bond, stock] : { std::pair { "26034", "2603" }, { "26035", "2603" }, { "26107", "2610" } }) {
        auto* record = new GameCenter::ConvertibleBond_ZW;
        record->text10001 = bond;
        record->text10003 = stock;
        // The test does not release the record after this call; it relies on the list to hold it
        // from here on.
        list.Add(record);
    }
    EXPECT_EQ(CollectSymbols(list), (std::vector<std::string> { "26034", "26035", "26107", "2603", "2610" }));
}
