/*
 * Turns the lecturer service's bond records into table rows, decides which rows a strategy tab
 * shows and puts rows in the order of a pressed column. MakeRow fills the service's and the preset
 * tables' figures, but not the prices, gap, parity and premium, so these must be filled in before
 * PassesTab or a sort can use them. For sorting, StepSortState turns a press into a column and
 * direction, ListColumnKey or TabColumnKey turns those into a SortKey, and SortRowsBy orders the
 * rows by it. The functions keep no state between calls: the time, the rows and the sort state
 * come from the caller.
 */
#include "screens/lecturerbond/LecturerBondRows.h"

#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zw_rows {

namespace {

constexpr int32_t kWindowMonths = 3;
constexpr size_t kDateChars = 10; // "YYYY-MM-DD"
constexpr size_t kSignalTimeChars = 12; // "YYYYMMDDhhmm"
// Tab rules.
constexpr double kTightSpread = 0.03;
constexpr float kParityLow = 70.0f, kParityHigh = 110.0f;
constexpr float kFuturesParityLow = 120.0f, kFuturesParityHigh = 140.0f;
constexpr int32_t kActiveCount = 20;
constexpr double kAskBelow = 130;
constexpr float kDiscountPremium = -0.008f;

// Both ends count as inside. The comparison works on copies, so the caller's times stay as they
// were whatever SecondsBetween does to its arguments.
bool NowWithin(const tm& now, const tm& from, const tm& to)
{
    tm n = now, a = from, b = to;
    return SecondsBetween(n, a) >= 0 && SecondsBetween(n, b) <= 0;
}

} // namespace

// The window runs from the date to kWindowMonths later. For "2024-01-15" it ends on 15 April: on 1
// March afterDate and inside hold, on 1 May afterDate and ended hold and inside does not. The
// exact end moment still counts as inside, because ended needs a time past it. Text shorter than
// ten characters returns the window without read set, and callers must check that before using the
// other flags.
DateWindow JudgeDateWindow(const std::string& date10010, const tm& now)
{
    DateWindow window;
    if (date10010.size() < kDateChars)
        return window;
    int year = 0, month = 0, day = 0;
    if (std::sscanf(date10010.c_str(), "%4d-%2d-%2d", &year, &month, &day) < 1)
        year = 0;
    tm start {}, end {};
    ParseDateTimePrefix(date10010, start);
    AddMonthsToDate(year, month, day, kWindowMonths, end);
    tm n = now, s = start, e = end;
    window.read = true;
    window.afterDate = SecondsBetween(n, s) >= 0;
    window.ended = SecondsBetween(n, e) > 0;
    window.inside = window.afterDate && !window.ended;
    return window;
}

// The caller owns the returned row. The stop mark, listed and measureB depend on the time passed
// as now, so they describe the moment the row was made.
std::unique_ptr<ConvertibleBondRow> MakeRow(const GameCenter::ConvertibleBond_ZW& record, const StockPreset& stock,
                                            int32_t sourceIndex, const tm& now)
{
    auto row = std::make_unique<ConvertibleBondRow>();
    ConvertibleBondRow::LecturerFields& zw = row->zw;
    // The place in the source list is kept so that SortKey::RecordOrder can bring back the list's
    // own order after other sorts.
    row->order = sourceIndex;
    row->cbId = record.text10001;
    row->name = record.text10002;
    row->label = row->name + "\n" + row->cbId;
    row->stockId = record.text10003;
    row->stockName = record.text10004;
    row->stockClass = stock.Classification;
    zw.stockFutureCode = stock.CommodityCode;
    zw.text10054 = record.text10054;
    zw.value10012 = record.float10012;
    row->conversionPrice = record.float10055;
    zw.text10006 = record.text10006;
    zw.text10007 = record.text10007;
    // The stock list's date column.
    row->receiveDate = zw.text10006;
    zw.date10010 = record.text10010;
    // text10072 wins over text10053 when it is filled in, so date10053 of the row may hold either
    // one. The date column's sort compares this same text.
    zw.date10053 = DashEightDigitDate(record.text10072.empty() ? record.text10053 : record.text10072);
    zw.value10016 = record.float10016;
    zw.value10038 = record.float10038;
    zw.value10036 = record.float10036;
    zw.count10039 = record.int10039;
    row->measureA = record.int10040;
    row->measureB = record.float10041;
    const DateWindow window = JudgeDateWindow(zw.date10010, now);
    // Without a readable date the row keeps the service's measureB, and listed and stopMark stay
    // at their defaults.
    if (window.read) {
        // The service's figure counts only once the window has ended; before the date and during
        // the window the row carries 0.
        if (!window.ended)
            row->measureB = 0;
        row->listed = window.afterDate;
        zw.stopMark = window.inside;
    }
    // Based on a face value of 100: a conversion price of 50 gives 2. A price of zero or less
    // gives 0, which avoids the division.
    zw.conversionRatio = row->conversionPrice > 0 ? 100 / row->conversionPrice : 0;
    zw.value10043 = record.float10043;
    zw.count10044 = record.int10044;
    zw.avgVolume5 = record.float10045;
    row->measureC = record.int10046;
    zw.count10047 = record.int10047;
    zw.count10048 = record.int10048;
    zw.count10049 = record.int10049;
    zw.value10050 = record.float10050;
    zw.flag10066 = record.flag10066;
    zw.flag10067 = record.flag10067;
    zw.value10068 = record.float10068;
    zw.value10069 = record.float10069;
    zw.value10070 = record.float10070;
    // True for a code whose last character is '1', such as "12341". The empty test must come
    // first, as back() on an empty string is undefined.
    row->codeFlag = !row->cbId.empty() && row->cbId.back() == '1';
    // A bond the preset table does not have casts to null and skips this block, which leaves the
    // service's average volume in place.
    if (const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(row->cbId))) {
        // Replaces the value taken from float10045 above, so this line has to come after that one.
        zw.avgVolume5 = bond->volume5Davg;
        zw.conversionStopStart = bond->startStopingConversion;
        zw.conversionStopEnd = bond->endStopingConversion;
        // One date alone makes no period; both texts are needed before the stop is judged.
        if (!zw.conversionStopStart.empty() && !zw.conversionStopEnd.empty()) {
            tm from {}, to {};
            ParseDateTimePrefix(zw.conversionStopStart, from);
            ParseDateTimePrefix(zw.conversionStopEnd, to);
            // This only ever sets the mark and does not clear it, so a row is marked when either
            // the three-month window or this period covers now.
            if (NowWithin(now, from, to))
                zw.stopMark = true;
        }
    }
    return row;
}

// Returns the bond codes in list order, then each stock code once, in the order first met. Bonds
// 12341 and 12342 of stock 1234 followed by 56781 of 5678 give 12341, 12342, 56781, 1234, 5678.
// Bond codes are not checked for duplicates.
std::vector<std::string> CollectSymbols(const RecordList<GameCenter::ConvertibleBond_ZW>& overall)
{
    std::vector<std::string> bonds, stocks;
    std::set<std::string> seen;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::ConvertibleBond_ZW> record = overall.At(i);
        if (!record)
            break;
        bonds.push_back(record->text10001);
        if (seen.insert(record->text10003).second)
            stocks.push_back(record->text10003);
    }
    bonds.insert(bonds.end(), stocks.begin(), stocks.end());
    return bonds;
}

// A signal key is a 12-character time followed by the bond code: "20240115093012341" gives
// "12341". The length test is needed because substr throws when its start lies past the end; a key
// with no code gives an empty string.
std::string SignalBondCode(const std::string& key)
{
    return key.size() > kSignalTimeChars ? key.substr(kSignalTimeChars) : std::string();
}

// A key shorter than 12 characters comes back whole, as substr cuts the length to what is there.
std::string SignalTime(const std::string& key) { return key.substr(0, kSignalTimeChars); }

// The row's quote figures must be up to date before the call. The caller settles two rules
// beforehand: tab 2 reads row.included, and tab 5 relies on inTreasuryList alone. An unknown tab
// lets the row through.
bool PassesTab(int32_t tab, const ConvertibleBondRow& row, bool inTreasuryList)
{
    const ConvertibleBondRow::LecturerFields& zw = row.zw;
    switch (tab) {
    case 0:
        // The parity limits are inclusive, the others strict. A gap of 0.02, parity 90, a rising
        // stock, measureA 25 and an ask of 125 pass; measureA 20 or an ask of 130 fails. A gap
        // that could not be computed is 9999 or more and drops out by itself.
        return double(row.gap) < kTightSpread && row.parity >= kParityLow && row.parity <= kParityHigh &&
               row.stockChange > 0 && row.measureA > kActiveCount && row.bondAsk < kAskBelow;
    // The price test keeps out bonds without a price. A premium of -0.01 passes and -0.005 does
    // not.
    case 1: return row.bondPrice > 0 && row.premium < kDiscountPremium && row.measureA > kActiveCount;
    case kSignalTab: return row.included;
    case 3: return zw.flag10066 && zw.flag10067;
    case 4: return !zw.stockFutureCode.empty() && row.parity >= kFuturesParityLow && row.parity <= kFuturesParityHigh;
    case 5: return inTreasuryList;
    // The three values must rise strictly from 10070 to 10068: 1, 2, 3 passes and 1, 2, 2 fails.
    case 6: return zw.value10070 < zw.value10069 && zw.value10069 < zw.value10068;
    default: return true;
    }
}

// -- sort keys -----------------------------------------------------------------

namespace {

using Row = ConvertibleBondRow;

enum class Field {
    None, Marks, BondCode, BondPrice, BondChange, BondVolume, AvgVolume5, Spread, Parity, Premium, PremiumCopy,
    StockCode, StockPrice, StockChange, Int10040, Int10047, Int10048, Float10068, ConversionPrice, ConversionRatio,
    Float10041, BestAsk, Date, SignalTime, Order,
};
// The second comparison, used when the first field is equal. It runs ascending whatever the
// direction of the first.
enum class Tie { None, StockCode, BondCode };
// Descending, with "not computable" (9999 and up, or no number) after all
// computable values.
enum class Order { Ascending, Descending, DescendingComputableFirst };

// Everything SortsBefore needs to know about a key, so that one comparison routine serves them
// all.
struct KeySpec {
    Field field;
    Order order;
    Tie tie;
};

// A new SortKey needs a case here, and a new Field needs an entry in TextOf or NumberOf. A key
// without a case falls to Field::None and leaves rows unsorted; a field in neither function reads
// as 0 for every row, so only the tie rule would order them.
KeySpec SpecOf(SortKey key)
{
    using K = SortKey;
    constexpr Order A = Order::Ascending, D = Order::Descending;
    constexpr Tie S = Tie::StockCode, N = Tie::None;
    switch (key) {
    case K::MarksAsc: return { Field::Marks, A, S };
    case K::MarksDesc: return { Field::Marks, D, S };
    case K::BondCodeAsc: return { Field::BondCode, A, N };
    case K::BondCodeDesc: return { Field::BondCode, D, N };
    case K::BondPriceAsc: return { Field::BondPrice, A, S };
    case K::BondPriceDesc: return { Field::BondPrice, D, S };
    case K::BondChangeAsc: return { Field::BondChange, A, S };
    case K::BondChangeDesc: return { Field::BondChange, D, S };
    case K::BondVolumeAsc: return { Field::BondVolume, A, S };
    case K::BondVolumeDesc: return { Field::BondVolume, D, S };
    case K::AvgVolume5Asc: return { Field::AvgVolume5, A, S };
    case K::AvgVolume5Desc: return { Field::AvgVolume5, D, S };
    case K::SpreadAsc: return { Field::Spread, A, N };
    // The gap and premiumCopy use the special descending order, as a plain one would put their
    // "not computable" 9999 at the top.
    case K::SpreadDesc: return { Field::Spread, Order::DescendingComputableFirst, N };
    case K::ParityAsc: return { Field::Parity, A, S };
    case K::ParityDesc: return { Field::Parity, D, S };
    case K::PremiumAsc: return { Field::Premium, A, S };
    case K::PremiumDesc: return { Field::Premium, D, S };
    case K::PremiumCopyAsc: return { Field::PremiumCopy, A, N };
    case K::PremiumCopyDesc: return { Field::PremiumCopy, Order::DescendingComputableFirst, N };
    case K::StockCodeAsc: return { Field::StockCode, A, N };
    case K::StockCodeDesc: return { Field::StockCode, D, N };
    case K::StockPriceAsc: return { Field::StockPrice, A, S };
    case K::StockPriceDesc: return { Field::StockPrice, D, S };
    case K::StockChangeAsc: return { Field::StockChange, A, S };
    case K::StockChangeDesc: return { Field::StockChange, D, S };
    case K::Int10040Asc: return { Field::Int10040, A, S };
    case K::Int10040Desc: return { Field::Int10040, D, S };
    case K::Int10047Asc: return { Field::Int10047, A, S };
    case K::Int10047Desc: return { Field::Int10047, D, S };
    case K::Int10048Asc: return { Field::Int10048, A, S };
    case K::Int10048Desc: return { Field::Int10048, D, S };
    case K::Float10068Asc: return { Field::Float10068, A, S };
    case K::Float10068Desc: return { Field::Float10068, D, S };
    case K::ConversionPriceAsc: return { Field::ConversionPrice, A, S };
    case K::ConversionPriceDesc: return { Field::ConversionPrice, D, S };
    case K::ConversionRatioAsc: return { Field::ConversionRatio, A, S };
    case K::ConversionRatioDesc: return { Field::ConversionRatio, D, S };
    case K::Float10041Asc: return { Field::Float10041, A, S };
    case K::Float10041Desc: return { Field::Float10041, D, S };
    case K::BestAskAsc: return { Field::BestAsk, A, S };
    case K::BestAskDesc: return { Field::BestAsk, D, S };
    case K::DateAsc: return { Field::Date, A, S };
    case K::DateDesc: return { Field::Date, D, S };
    // The signal time is fixed-width, year first, so comparing it as text gives time order; the
    // newest signal comes first, and signals of the same minute go by bond code.
    case K::HistoryTimeDesc: return { Field::SignalTime, D, Tie::BondCode };
    case K::RecordOrder: return { Field::Order, A, N };
    default: return { Field::None, A, N };
    }
}

// A null answer tells CompareFirst that the field is a number and has to be read through NumberOf.
const std::string* TextOf(Field field, const Row& row)
{
    switch (field) {
    case Field::Marks: return &row.marks;
    case Field::BondCode: return &row.cbId;
    case Field::StockCode: return &row.stockId;
    case Field::Date: return &row.zw.date10053;
    case Field::SignalTime: return &row.zw.signalTime;
    default: return nullptr;
    }
}

// Every number widens exactly to double.
double NumberOf(Field field, const Row& row)
{
    switch (field) {
    case Field::BondPrice: return row.bondPrice;
    case Field::BondChange: return row.bondChange;
    case Field::BondVolume: return row.bondVolume2;
    case Field::AvgVolume5: return row.zw.avgVolume5;
    case Field::Spread: return row.gap;
    case Field::Parity: return row.parity;
    case Field::Premium: return row.premium;
    case Field::PremiumCopy: return row.premiumCopy;
    case Field::StockPrice: return row.stockPrice;
    case Field::StockChange: return row.stockChange;
    case Field::Int10040: return row.measureA;
    case Field::Int10047: return row.zw.count10047;
    case Field::Int10048: return row.zw.count10048;
    case Field::Float10068: return row.zw.value10068;
    case Field::ConversionPrice: return row.conversionPrice;
    case Field::ConversionRatio: return row.zw.conversionRatio;
    case Field::Float10041: return row.measureB;
    case Field::BestAsk: return row.bondAsk;
    case Field::Order: return row.order;
    default: return 0;
    }
}

// Rejects infinities and NaN as well as values from kNoValue up.
bool Computable(double value) { return std::isfinite(value) && value < double(ConvertibleBondRow::kNoValue); }

// Negative when a comes first by the first field alone.
int CompareFirst(const KeySpec& spec, const Row& a, const Row& b)
{
    // Both rows are asked for the same field, so when the first text exists the second does too
    // and can be dereferenced.
    if (const std::string* ta = TextOf(spec.field, a)) {
        const int c = cbond_table::CompareText(*ta, *TextOf(spec.field, b));
        return spec.order == Order::Ascending ? c : -c;
    }
    const double x = NumberOf(spec.field, a), y = NumberOf(spec.field, b);
    switch (spec.order) {
    case Order::Ascending: return cbond_table::CompareNumber(x, y);
    case Order::DescendingComputableFirst:
        if (Computable(x) && Computable(y))
            return -cbond_table::CompareNumber(x, y);
        return cbond_table::CompareNumber(x, y);
    case Order::Descending:
        // No number stays last in this direction too.
        if (std::isfinite(x) != std::isfinite(y))
            return std::isfinite(x) ? -1 : 1;
        return -cbond_table::CompareNumber(x, y);
    }
    return 0;
}

} // namespace

// Gives the strict order std::sort requires: rows equal in both the first field and the tie rule
// answer false both ways round.
bool SortsBefore(SortKey key, const ConvertibleBondRow& a, const ConvertibleBondRow& b)
{
    const KeySpec spec = SpecOf(key);
    if (spec.field == Field::None)
        return false;
    // Any difference in the first field decides. For BondPriceDesc, two bonds at 105 with stocks
    // 5678 and 1234 go on to the tie rule, which puts 1234 first.
    if (const int c = CompareFirst(spec, a, b))
        return c < 0;
    switch (spec.tie) {
    case Tie::StockCode: return cbond_table::CompareText(a.stockId, b.stockId) < 0;
    case Tie::BondCode: return cbond_table::CompareText(a.cbId, b.cbId) < 0;
    default: return false;
    }
}

// The pointers must not be null, because the comparison dereferences them. std::sort is not
// stable, so rows equal under the key and its tie rule may come out in any order among themselves.
void SortRowsBy(std::vector<std::unique_ptr<ConvertibleBondRow>>& rows, SortKey key)
{
    if (key == SortKey::None)
        return;
    std::sort(rows.begin(), rows.end(),
              [key](const std::unique_ptr<ConvertibleBondRow>& a, const std::unique_ptr<ConvertibleBondRow>& b) {
                  return SortsBefore(key, *a, *b);
              });
}

// Direction 0 is the first press and 1 the second: column 2 gives BondPriceDesc, then
// BondPriceAsc. Direction 2 or a column outside the table gives None, which leaves the rows alone.
SortKey ListColumnKey(int32_t column, int32_t direction)
{
    using K = SortKey;
    // Indexed by column number, so entries cannot be moved or dropped without shifting the columns
    // after them. The None pair holds the place of column 9, which does not sort. Codes start
    // ascending, the other columns descending.
    static const K kKeys[][2] = {
        { K::MarksDesc, K::MarksAsc },
        { K::BondCodeAsc, K::BondCodeDesc },
        { K::BondPriceDesc, K::BondPriceAsc },
        { K::BondChangeDesc, K::BondChangeAsc },
        { K::BondVolumeDesc, K::BondVolumeAsc },
        { K::AvgVolume5Desc, K::AvgVolume5Asc },
        { K::SpreadDesc, K::SpreadAsc },
        { K::ParityDesc, K::ParityAsc },
        { K::PremiumDesc, K::PremiumAsc },
        { K::None, K::None },
        { K::StockCodeAsc, K::StockCodeDesc },
        { K::StockPriceDesc, K::StockPriceAsc },
        { K::StockChangeDesc, K::StockChangeAsc },
        { K::Int10047Desc, K::Int10047Asc },
        { K::Int10048Desc, K::Int10048Asc },
        { K::Float10068Desc, K::Float10068Asc },
        { K::ConversionPriceDesc, K::ConversionPriceAsc },
        { K::Float10041Desc, K::Float10041Asc },
        { K::DateDesc, K::DateAsc },
    };
    if (column < 0 || column >= int32_t(std::size(kKeys)) || direction < 0 || direction > 1)
        return K::None;
    return kKeys[column][direction];
}

// Columns 0 and 1 are the same on every tab; later ones index the tab's own table from column 2
// on. Tab 0, column 6, direction 0 reads entry 4 of kTab0 and gives ParityDesc. A tab without a
// table still sorts by its first two columns.
SortKey TabColumnKey(int32_t tab, int32_t column, int32_t direction)
{
    using K = SortKey;
    struct Pair {
        K first, second;
    };
    static const Pair kCommon[] = { { K::MarksDesc, K::MarksAsc }, { K::StockCodeAsc, K::StockCodeDesc } };
    static const Pair kTab0[] = { { K::StockChangeDesc, K::StockChangeAsc }, { K::StockPriceDesc, K::StockPriceAsc },
                                  { K::BondCodeAsc, K::BondCodeDesc },         { K::BondPriceDesc, K::BondPriceAsc },
                                  { K::ParityDesc, K::ParityAsc },             { K::Int10040Desc, K::Int10040Asc },
                                  { K::SpreadDesc, K::SpreadAsc },             { K::Float10041Desc, K::Float10041Asc } };
    static const Pair kTab1[] = { { K::BondCodeAsc, K::BondCodeDesc },
                                  { K::StockPriceDesc, K::StockPriceAsc },
                                  { K::BondPriceDesc, K::BondPriceAsc },
                                  { K::BestAskDesc, K::BestAskAsc },
                                  { K::PremiumCopyDesc, K::PremiumCopyAsc },
                                  { K::ConversionPriceDesc, K::ConversionPriceAsc },
                                  { K::ConversionRatioDesc, K::ConversionRatioAsc },
                                  { K::Int10040Desc, K::Int10040Asc } };
    // Tabs 2, 3 and 5; tab 2 ends a column early, tab 5 reverses the codes.
    static const Pair kTab3[] = { { K::StockChangeDesc, K::StockChangeAsc }, { K::StockPriceDesc, K::StockPriceAsc },
                                  { K::BondCodeAsc, K::BondCodeDesc },         { K::BondPriceDesc, K::BondPriceAsc },
                                  { K::ParityDesc, K::ParityAsc },             { K::Int10040Desc, K::Int10040Asc },
                                  { K::SpreadDesc, K::SpreadAsc } };
    static const Pair kTab6[] = { { K::StockChangeDesc, K::StockChangeAsc }, { K::StockPriceDesc, K::StockPriceAsc },
                                  { K::BondCodeAsc, K::BondCodeDesc },         { K::BondPriceDesc, K::BondPriceAsc },
                                  { K::AvgVolume5Desc, K::AvgVolume5Asc },     { K::Int10047Desc, K::Int10047Asc },
                                  { K::Int10048Desc, K::Int10048Asc },         { K::Float10068Desc, K::Float10068Asc } };
    // The negative column has to be refused here, as it would pass the column < 2 test below and
    // read before kCommon.
    if (direction < 0 || direction > 1 || column < 0)
        return K::None;
    Pair pair { K::None, K::None };
    if (column < 2) {
        pair = kCommon[column];
    } else {
        const size_t at = size_t(column - 2);
        const Pair* table = nullptr;
        size_t count = 0;
        switch (tab) {
        case 0: table = kTab0, count = std::size(kTab0); break;
        case 1:
        case 4: table = kTab1, count = std::size(kTab1); break;
        // Leaving out the last entry makes column 8 unsortable on tab 2, while on tabs 3 and 5 it
        // sorts by the gap.
        case 2: table = kTab3, count = std::size(kTab3) - 1; break;
        case 3:
        case 5: table = kTab3, count = std::size(kTab3); break;
        case 6: table = kTab6, count = std::size(kTab6); break;
        default: break;
        }
        if (!table || at >= count)
            return K::None;
        pair = table[at];
        // Column 4 is the bond code, so on tab 5 its first press sorts descending. pair is a copy,
        // so the swap does not touch the table shared with tabs 2 and 3.
        if (tab == 5 && column == 4)
            std::swap(pair.first, pair.second);
    }
    return direction == 0 ? pair.first : pair.second;
}

// Pressing the same title steps the direction 0, 1, 2 and back to 0; another title starts at 0.
// State 2 means no sort, since both key functions answer None for it. The caller has to run the
// sort itself afterwards.
void StepSortState(int32_t column, int32_t& sortColumn, int32_t& sortDirection)
{
    if (column == sortColumn) {
        sortDirection = sortDirection == 0 ? 1 : sortDirection == 1 ? 2 : 0;
    } else {
        sortColumn = column;
        sortDirection = 0;
    }
}

} // namespace zw_rows
