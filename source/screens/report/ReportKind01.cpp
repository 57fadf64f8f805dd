// The rows of report kinds 0 and 1: monthly revenue, quarterly EPS with the
// year estimates, and the dividends by year and by distribution.
#include "screens/report/AnalyseReportUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRecords.h"
#include "screens/report/ReportRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace report_kind01 {

using namespace report_rows;

// Turns the records of the current stock into the rows, list cells and info labels of report kinds
// 0 and 1. A builder clears its rows, checks that the needed records exist, joins record lists by
// date through LabelIndex, and stores numbers in SeriesRow slots while adding the matching text
// cells to a list box. The label writers later read those rows, mostly the newest one at index 0,
// and so have to run after the builders. Kind 1 keeps its distributions in kind1ExtraRows[0] and
// its years in kind1ExtraRows[2], with kind1Rows as a copy of the years.
constexpr int32_t kRowsNoDataText = 88;
constexpr int32_t kNumberText = 9;
constexpr int32_t kMonthText = 10;
constexpr int32_t kYearText = 11;
constexpr int32_t kDaysText = 16;
constexpr int32_t kPercentText = 70;
constexpr int32_t kDecember = 12;
// More revenue records than this are needed for the year-to-date estimate.
constexpr size_t kEstimateMonths = 15;
constexpr size_t kYearMonths = 12;
// Counted in rows, which equals one year when no month is absent from the joined rows.
constexpr int32_t kRevisedLag = 12;
constexpr int32_t kYearQuarters = 4;
// Turns a stock dividend into new shares per share held: a stock dividend of 1 gives 0.1.
constexpr float kStockDividendShare = 0.1f;
constexpr float kDefaultParValue = 10.0f;

using report_records::LabelIndex;

std::string Number(double v) { return GetText(kNumberText, v); }
// The finite test is needed because a NaN compares unequal to 0. Negative numbers are printed,
// unlike in PositiveOrDash.
std::string NumberOrDash(double v) { return v != 0 && std::isfinite(v) ? "n" + Number(v) : "n-"; }
std::string PositiveOrDash(double v) { return v > 0 && std::isfinite(v) ? "n" + Number(v) : "n-"; }

// A missing growth value can carry a text id in its value slot, put there by GrowthRule, so the
// slot is read in two ways depending on the flag. An id of 0, or a value that does not convert to
// an int32_t, gives the dash.
std::string GrowthCell(const SeriesRow& row, int k)
{
    if (!row.missing[k])
        return "n" + GetText(kPercentText, row.value[k]);
    const std::optional<int32_t> id = CheckedInt<int32_t>(row.value[k]);
    return !id || *id == 0 ? "n-" : "n" + GetText(*id);
}

// A null list is accepted, so the builders still produce their chart rows when the list box is
// absent.
void Append(VCListBox* list, std::initializer_list<std::string> cells)
{
    if (list)
        for (const std::string& c : cells)
            list->Items.push_back(c);
}

// Reads "20240315" as 20240315. Text that does not start with a number gives 0, the same as empty
// text, but strtod also accepts infinities, so IsDateNumber has to check the result before it is
// used as a day.
double DateNumber(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

// Whether a date text read by DateNumber can name a day (an infinity or a
// number past any year cannot); 0 and below stand for no date.
bool IsDateNumber(double yyyymmdd) { return CheckedInt<int64_t>(yyyymmdd) && yyyymmdd <= double(kLastDateNumber); }

// now minus the date of `yyyymmdd`, in seconds; a number that names no day
// counts as no date.
double SecondsSince(const std::tm& now, double yyyymmdd)
{
    // A copy, so the caller's `now` can be used again for the next row.
    std::tm a = now;
    // The check comes before the cast, because converting an infinity or an out-of-range double to
    // int64_t is undefined.
    std::tm b = DateOfNumber(IsDateNumber(yyyymmdd) ? int64_t(yyyymmdd) : 0);
    return SecondsBetween(a, b);
}

// One number carries either a day count or a text id. Above kLongestCount it is the id of a
// message, from 1 to kLongestCount it is a number of days, and 0 or less gives the dash.
std::string DayCountCell(double code)
{
    if (code > kLongestCount)
        return "n" + GetText(int32_t(code));
    if (code > 0)
        return "n" + GetText(kDaysText, int32_t(code));
    return "n-";
}

} // namespace report_kind01

using namespace report_kind01;

// Joins the monthly bars with the revenue records; a month lacking either one gets no row. The
// list is filled in a second pass because the revision mark of a row needs a row twelve places
// older.
void AnalyseReportUI::BuildKind0LeftRows()
{
    auto* list = dynamic_cast<VCListBox*>(Control("IncomeListBox"));
    if (list)
        list->Items.clear();
    kind0LeftRows.clear();
    GameCenter* center = CurrentCenter();
    if (!center || center->monthlyRevenues.Count() == 0) {
        ShowNoData(kRowsNoDataText);
        return;
    }
    const LabelIndex<GameCenter::MonthlyRevenue> revenues(center->monthlyRevenues);
    // The K-bar list runs oldest to newest; the rows run newest first.
    const size_t bars = center->monthlyKLine.Count();
    // Counts down without wrapping: the test compares i with 0 before the decrement, so the body
    // sees bars - 1 down to 0 and an empty list is skipped.
    for (size_t i = bars; i-- > 0;) {
        RefPtr<GameCenter::CandleChartData> bar = center->monthlyKLine.At(i);
        if (!bar)
            continue;
        // The first six characters of the bar's date, year and month, are the key of the revenue
        // record.
        const GameCenter::MonthlyRevenue* r = revenues.Find(bar->date.substr(0, 6));
        if (!r)
            continue;
        SeriesRow row;
        row.label = r->date;
        // Writes value and flag together, so a slot cannot keep a flag that belongs to another
        // value.
        auto set = [&row](int k, double v, bool empty) {
            row.value[k] = v;
            row.missing[k] = empty ? 1 : 0;
        };
        set(0, r->cell1.value / SeriesRow::kMoneyUnit, r->cell1.empty);
        set(1, r->cell5.value, r->cell5.empty);
        set(2, r->cell2.value / SeriesRow::kMoneyUnit, r->cell2.empty);
        set(3, r->cell4.value, r->cell4.empty);
        set(4, r->cell3.value, r->cell3.empty);
        set(5, r->cell6.value / SeriesRow::kMoneyUnit, r->cell6.empty);
        set(6, bar->close, false);
        kind0LeftRows.push_back(row);
    }
    const size_t n = kind0LeftRows.size();
    for (size_t j = 0; j < n; ++j) {
        const SeriesRow& row = kind0LeftRows[j];
        // Value 5 is compared with the amount stored twelve rows earlier, and a difference adds
        // "*". If row 0 has 101 in value 5 and row 12 has 100 in value 0, row 0 is marked. Both
        // were divided by the same unit, so equal inputs stay exactly equal. With 13 rows just row
        // 0 can be compared.
        const bool revised = j + kRevisedLag < n && !(kind0LeftRows[j + kRevisedLag].value[0] == row.value[5]);
        Append(list, { "n" + row.label, "n" + Number(row.value[0]) + (revised ? "*" : ""),
                       std::string(ColourKey(row.value[1])) + Number(row.value[1]), "n" + Number(row.value[2]),
                       std::string(ColourKey(row.value[3])) + GetText(kPercentText, row.value[3]) });
    }
}

// Works out the share count, margin and two estimates first, then one row per quarter, then the
// growth against the quarter four rows older. The growth pass has to come last, as it reads older
// rows that must already exist.
void AnalyseReportUI::BuildKind0RightRows()
{
    kind0RightRows.clear();
    GameCenter* center = CurrentCenter();
    if (!center || center->performance.Count() == 0 || center->monthlyRevenues.Count() == 0) {
        ShowNoData(kRowsNoDataText);
        return;
    }
    // Share count and the trailing margin.
    double shareCount = 0;
    float margin = 0;
    if (RefPtr<GameCenter::PerformanceSumData> s0 = center->performanceSums.At(0)) {
        // A first choice, replaced below when both the newest performance record and the basic
        // data are present.
        shareCount = s0->Column(12);
        margin = s0->Column(2) != 0 ? float(s0->Column(14) / s0->Column(2)) : 0.0f;
    }
    RefPtr<GameCenter::PerformanceData> p0 = center->performance.At(0);
    RefPtr<GameCenter::BasicData> b0 = center->basics.At(0);
    if (p0 && b0) {
        // A par value of 0 or less falls back to 10, which also keeps the division below valid. A
        // capital sum of 250000 at par 10 gives 25000 shares.
        const double par = b0->cell24 > 0 ? double(b0->cell24) : double(kDefaultParValue);
        shareCount = (p0->Column(33).value + p0->Column(92).value + p0->Column(93).value) / par;
    }
    // Twelve-month revenue sums, this year's and the year before.
    const LabelIndex<GameCenter::MonthlyRevenue> revenues(center->monthlyRevenues);
    double r12 = 0, p12 = 0;
    // Records 0 to 11 go into r12 and records 12 to 23 into p12. With fewer than 24 records p12
    // covers fewer months, and with 12 or fewer it stays 0.
    for (size_t i = 0; i < revenues.records.size() && i < 2 * kYearMonths; ++i)
        (i < kYearMonths ? r12 : p12) += revenues.records[i]->cell1.value;
    // Year-to-date estimate from the December totals.
    float ytd = 0;
    if (revenues.records.size() > kEstimateMonths) {
        const GameCenter::MonthlyRevenue& latest = *revenues.records[0];
        int y = 0, m = 0;
        // The widths split "202402" into year 2024 and month 2; a date that does not give both
        // leaves the estimate at 0.
        if (std::sscanf(latest.date.c_str(), "%04d%02d", &y, &m) == 2) {
            auto december = [&revenues](int year) {
                return revenues.Find(GetText(kYearText, year) + GetText(kMonthText, kDecember));
            };
            float growth = latest.cell4.value;
            const GameCenter::MonthlyRevenue* base = nullptr;
            bool formed = true;
            // In January and February the growth comes from last December and the base from the
            // December before it. For 202402 that is 202312 and 202212, the latter at index 14
            // when no month is absent, within the 16 records required above. From March on, 202405
            // uses its own growth and 202312 as the base.
            if (m <= 2) {
                const GameCenter::MonthlyRevenue* lastDecember = december(y - 1);
                formed = lastDecember != nullptr;
                if (lastDecember)
                    growth = lastDecember->cell4.value;
                base = december(y - 2);
            } else {
                base = december(y - 1);
            }
            // Without the December records no estimate is formed: 0, shown "-".
            if (formed && base)
                ytd = YearToDateEstimate(growth, base->cell2.value, margin, shareCount);
        }
    }
    const float runRate = RunRateEstimate(r12, p12, margin, shareCount);

    auto* list = dynamic_cast<VCListBox*>(Control("EpsListBox"));
    if (list)
        list->Items.clear();
    const LabelIndex<GameCenter::PerformanceSumData> sums(center->performanceSums);
    const size_t quarters = center->performance.Count();
    for (size_t i = 0; i < quarters; ++i) {
        RefPtr<GameCenter::PerformanceData> p = center->performance.At(i);
        if (!p)
            continue;
        // Null when no sum record has this quarter's date; the row is then kept with its per-share
        // figures marked missing.
        const GameCenter::PerformanceSumData* s = sums.Find(p->date);
        SeriesRow row;
        row.label = report_scale::QuarterLabel(p->date);
        row.value[0] = p->Column(10).value;
        row.missing[0] = p->Column(10).empty ? 1 : 0;
        // A zero share count is handled like an absent record, since every figure in the branch
        // below is divided by it.
        const double shares = s ? s->Column(12) : 0;
        if (s && shares != 0) {
            auto ratio = [](double a, double b, double otherwise) { return b != 0 ? a / b : otherwise; };
            // The capped share: a ratio that is not a number is taken as it is.
            auto capped = [](double r) { return std::isnan(r) ? r : std::min(1.0, r); };
            const double p16 = p->Column(16).value, p47 = p->Column(47).value;
            // Apart from rounding this is p47 / p16, with 1 when p16 is 0 and the fixed kLossShare
            // when p16 is negative, where a ratio would have no useful sign.
            const double f1 = p16 < 0 ? kLossShare : 1 + (ratio(p47, p16, 1.0) - 1);
            const double c1 = capped(ratio(p47, p->Column(17).value, 1.0));
            const double f2 = s->Column(5) < 0 ? kLossShare : 1 + (ratio(s->Column(14), s->Column(5), 1.0) - 1);
            const double c2 = capped(ratio(s->Column(14), s->Column(6), 1.0));
            row.value[1] = s->Column(14) / shares;
            // With column 15 at 200, column 16 at 160, column 47 at 120, column 17 at 150 and 100
            // shares, f1 is 0.75 and c1 is 0.8, so the result is 200 * 0.75 * 0.8 / 100 = 1.2.
            row.value[3] = p->Column(15).value * f1 * c1 / shares;
            row.missing[3] = p->Column(15).empty || p->Column(16).empty || p->Column(47).empty ? 1 : 0;
            // The same calculation as value 3, taken from the sum record instead of the single
            // quarter.
            row.value[4] = s->Column(4) * f2 * c2 / shares;
        } else {
            row.missing[1] = row.missing[3] = row.missing[4] = 1;
        }
        kind0RightRows.push_back(row);
    }
    // The two estimates belong to the stock and not to a quarter, so they are stored on the newest
    // row; WriteKind0RightLabels reads value 6 from there.
    if (!kind0RightRows.empty()) {
        kind0RightRows[0].value[6] = runRate;
        kind0RightRows[0].value[7] = ytd;
    }
    const size_t n = kind0RightRows.size();
    for (size_t j = 0; j < n; ++j) {
        SeriesRow& row = kind0RightRows[j];
        // Rows without a partner four places older keep these settings, which GrowthCell prints as
        // a dash.
        row.value[2] = row.value[5] = 0;
        row.missing[2] = row.missing[5] = 1;
        if (j + kYearQuarters < n) {
            const SeriesRow& before = kind0RightRows[j + kYearQuarters];
            // Compares a quarter with the row four places older, so 2024 Q1 is set against 2023 Q1
            // when no quarter is absent. GrowthRule writes both the value and the missing flag.
            GrowthRule(row.value[0], before.value[0], row.value[2], row.missing[2]);
            GrowthRule(row.value[3], before.value[3], row.value[5], row.missing[5]);
        }
        Append(list, { "n" + row.label, NumberOrDash(row.value[0]), NumberOrDash(row.value[1]), GrowthCell(row, 2),
                       NumberOrDash(row.value[3]), NumberOrDash(row.value[4]), GrowthCell(row, 5) });
    }
}

// Builds the year rows, then the distribution rows, and copies the years to kind1Rows at the very
// end. A return before that leaves kind1Rows empty, which in turn stops WriteScales and
// WriteKind1Labels.
void AnalyseReportUI::BuildKind1Rows()
{
    kind1Rows.clear();
    for (auto& rows : kind1ExtraRows)
        rows.clear();
    auto* years = dynamic_cast<VCListBox*>(Control("YearDividListBox"));
    auto* distributions = dynamic_cast<VCListBox*>(Control("SeasonDividListBox"));
    for (VCListBox* list : { years, distributions })
        if (list)
            list->Items.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    // A code starting with "0" is treated as an ETF; WriteKind1Labels repeats the same test, so
    // the two have to change together.
    const bool etf = !code.empty() && code[0] == '0';
    // An ETF's distributions come in a list of their own; the year records
    // are read when there are some.
    const size_t dividendRecords = etf ? center ? center->etfDividends.Count() + center->seasonDividends.Count() : 0
                                       : center ? center->seasonDividends.Count() : 0;
    if (!center || dividendRecords == 0 || center->dailyKLine.Count() == 0) {
        ShowNoData(kRowsNoDataText);
        return;
    }
    const LabelIndex<GameCenter::PerformanceData> performance(center->performance);
    const LabelIndex<GameCenter::SeasonDividendData> dividends(center->seasonDividends);

    // Years.
    for (const auto& d : dividends.records) {
        // The year's fourth-quarter record, such as "202304" for "2023". A stock's year is dropped
        // without it, while an ETF's year is kept and its payout figure stays 0.
        const GameCenter::PerformanceData* p4 = performance.Find(d->date + "04");
        if (!etf && !p4)
            continue;
        float cash = 0, stock = 0;
        for (int g = 0; g < GameCenter::SeasonDividendData::kGroups; ++g) {
            cash += d->cell3[g].value;
            stock += d->cell4[g].value;
        }
        const float ref = d->cell5[3].value;
        // Rebuilds the price before the dividend from the reference price in the fourth group.
        // With ref 100, stock 1 and cash 5 it is 100 * 1.1 + 5 = 115, and the yield below is 5 /
        // 115 * 100, about 4.35. Without a reference price both are 0 and the yield cell shows a
        // dash.
        const float price = ref > 0 ? ref * (stock * kStockDividendShare + 1) + cash : 0;
        const float eps = p4 ? float(p4->Column(9).value) : 0;
        SeriesRow row;
        row.label = d->date;
        row.value[0] = cash;
        row.value[1] = stock;
        row.value[2] = cash + stock;
        row.value[3] = price > 0 ? cash / price * 100 : 0;
        // Cash as a percentage of the year's earnings per share: cash 5 on earnings of 10 gives
        // 50. Earnings of 0 or less give 0, which is listed as a dash.
        row.value[4] = !etf && p4 && eps > 0 ? cash / eps * 100 : 0;
        row.value[5] = price;
        row.value[6] = p4 ? p4->Column(9).value : 0;
        kind1ExtraRows[2].push_back(row);
        Append(years, { "n" + row.label, "n" + Number(row.value[0]), "n" + Number(row.value[1]),
                        PositiveOrDash(row.value[2]), PositiveOrDash(row.value[3]), PositiveOrDash(row.value[4]) });
    }

    // Dates: now, and the newest ex-dividend date.
    std::tm now {};
    GetTaiwanNow(now);
    double latest = 0;
    RefPtr<GameCenter::ETF_DividendData> e0 = etf ? center->etfDividends.At(0) : RefPtr<GameCenter::ETF_DividendData>();
    if (etf) {
        if (e0)
            latest = DateNumber(e0->text1);
    } else if (!dividends.records.empty()) {
        const GameCenter::SeasonDividendData& d0 = *dividends.records[0];
        // Goes from the last group to the first, so the first date found is that of the latest
        // group which has one.
        for (int g = GameCenter::SeasonDividendData::kGroups - 1; g >= 0; --g)
            if (!d0.text1[g].empty()) {
                latest = DateNumber(d0.text1[g]);
                break;
            }
    }
    const bool latestPassed = IsDateNumber(latest) && SecondsSince(now, latest) >= 0;
    // The close of the trading day before an ex-dividend date: the bar
    // before it in the list, which runs oldest to newest.
    std::unordered_map<std::string, size_t> barOfDate;
    std::vector<float> closes;
    const size_t dailyCount = center->dailyKLine.Count();
    closes.reserve(dailyCount);
    for (size_t i = 0; i < dailyCount; ++i)
        if (RefPtr<GameCenter::CandleChartData> bar = center->dailyKLine.At(i)) {
            // The index is the place in `closes`, not i, because null bars are skipped and the two
            // can drift apart. If a date occurs twice, emplace keeps the first.
            barOfDate.emplace(bar->date, closes.size());
            closes.push_back(bar->close);
        }
    // With bars for 20240313, 20240314 and 20240315, the date 20240315 is at index 2 and the close
    // at index 1 is returned. A date without a bar, or the very first bar, gives 0. The lookup
    // compares text, so the date has to be written just as in the bars.
    auto closeBefore = [&](const std::string& date) -> double {
        auto it = barOfDate.find(date);
        return it == barOfDate.end() || it->second == 0 ? 0.0 : double(closes[it->second - 1]);
    };
    // Adds the chart row and its six list cells together, so both keep the same order and count.
    auto appendDistribution = [&](SeriesRow& row, const std::string& exDate, const std::string& paid) {
        kind1ExtraRows[0].push_back(row);
        Append(distributions, { "n" + row.label, "n" + SlashedDate(exDate), "n" + Number(row.value[1]),
                                PositiveOrDash(row.value[2]), DayCountCell(row.value[4]), "n" + SlashedDate(paid) });
    };

    if (etf) {
        const size_t n = center->etfDividends.Count();
        for (size_t i = 0; i < n; ++i) {
            RefPtr<GameCenter::ETF_DividendData> e = center->etfDividends.At(i);
            if (!e || e->text1.empty() || !IsDateNumber(DateNumber(e->text1)))
                continue;
            SeriesRow row;
            row.label = e->date;
            row.value[0] = DateNumber(e->text1);
            row.value[1] = e->cell4.value;
            row.value[2] = e->cell6.value;
            row.value[3] = closeBefore(e->text1);
            // Passes on whether this is the first record, whether its date is still to come
            // (negative seconds), and whether the latest date has been reached. The result is a
            // day count or a text id, as read by DayCountCell.
            row.value[4] = EtfDayCode(e->cell4.value, e->text7, i == 0, SecondsSince(now, row.value[0]) < 0,
                                      latestPassed);
            row.value[5] = DateNumber(e->text3);
            appendDistribution(row, e->text1, e->text3);
        }
    } else {
        for (size_t k = 0; k < dividends.records.size(); ++k) {
            const GameCenter::SeasonDividendData& d = *dividends.records[k];
            // Quarters run 4 to 1 inside years taken in record order, so with the newest year
            // first the rows come out newest first. The ten-year loop in WriteKind1Labels stops at
            // the first old row and depends on this.
            for (int q = kYearQuarters; q >= 1; --q) {
                const int g = q - 1;
                char suffix[16];
                std::snprintf(suffix, sizeof suffix, "%02d", q);
                // A quarter is listed when its performance record exists, for example "202303" for
                // the third, and its date is present and usable.
                if (!performance.Find(d.date + suffix) || d.text1[g].empty() || !IsDateNumber(DateNumber(d.text1[g])))
                    continue;
                SeriesRow row;
                row.label = report_scale::DividendQuarterLabel(q, d.date);
                row.value[0] = DateNumber(d.text1[g]);
                row.value[1] = d.cell3[g].value;
                row.value[2] = d.cell5[g].value;
                row.value[3] = closeBefore(d.text1[g]);
                // k == 0 holds for all quarters of the newest year record, not just for its latest
                // distribution.
                row.value[4] = StockDayCode(d.cell3[g].value, d.cell6[g].isNull, d.cell6[g].value, k == 0,
                                            SecondsSince(now, row.value[0]) < 0, latestPassed);
                row.value[5] = DateNumber(d.text2[g]);
                appendDistribution(row, d.text1[g], d.text2[g]);
            }
        }
    }
    kind1Rows = kind1ExtraRows[2];
}

// -- info labels of kinds 0 and 1

namespace report_kind01 {

constexpr int32_t kUnitText = 36;
constexpr int32_t kFillDaysText = 8127;
constexpr int32_t kEstimateTitleText = 313;
constexpr int32_t kDateComeText = 8185;
constexpr size_t kMeanYears = 10;
constexpr size_t kPayoutYears = 3;
constexpr int32_t kFillYears = 10;
const VCColor kRise { 0.882353f, 0.231373f, 0.231373f, 1 };
const VCColor kFall { 0.192157f, 0.662745f, 0.192157f, 1 };
const VCColor kFlat { 1, 1, 1, 1 };

// The format has to take exactly one double. The result is cut at 30 characters, the buffer less
// its terminator; 3.456 with "%.02f%%" becomes "3.46%".
std::string Format(const char* format, double v)
{
    char buffer[31];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

} // namespace report_kind01

// Shows the newest month. With no rows the method returns before touching a label, so the captions
// stay as they were.
void AnalyseReportUI::WriteKind0LeftLabels()
{
    if (kind0LeftRows.empty())
        return;
    const SeriesRow& r = kind0LeftRows[0];
    if (auto* label = dynamic_cast<VCLabel*>(Control("Data0Label3")))
        label->Caption = Format("%.02f", r.value[0]) + GetText(kUnitText);
    if (auto* label = dynamic_cast<VCLabel*>(Control("Data0Label4"))) {
        label->Caption = Format("%.02f%%", r.value[3]);
        // Zero and NaN both fail the two comparisons and get the flat colour.
        label->Font.TextColor = r.value[3] > 0 ? kRise : r.value[3] < 0 ? kFall : kFlat;
    }
}

void AnalyseReportUI::WriteKind0RightLabels()
{
    if (kind0RightRows.empty())
        return;
    const SeriesRow& r = kind0RightRows[0];
    if (auto* label = dynamic_cast<VCLabel*>(Control("Data1Label0")))
        label->Caption = Format("%.02f", r.value[1]);
    // A run-rate estimate of 0 means that none was formed, so it is shown as a dash like a
    // non-finite one.
    if (auto* label = dynamic_cast<VCLabel*>(Control("Data1Label1")))
        label->Caption = r.value[6] == 0 || !std::isfinite(r.value[6]) ? "-" : GetText(kNumberText, r.value[6]);
}

void AnalyseReportUI::WriteKind1Labels()
{
    if (kind1Rows.empty())
        return;
    auto label = [this](const char* name) { return dynamic_cast<VCLabel*>(Control(name)); };
    auto caption = [&label](const char* name, const std::string& text) {
        if (VCLabel* l = label(name))
            l->Caption = text;
    };
    const std::vector<SeriesRow>& years = kind1ExtraRows[2];
    const std::vector<SeriesRow>& paid = kind1ExtraRows[0];
    // The dashes are set first, so each path below that cannot form a figure can simply leave its
    // label alone.
    caption("Data0Label2", "-");
    caption("Data0Label1", "-");
    caption("Data0Label0", "-");
    GameCenter* center = CurrentCenter();
    if (!years.empty() && center) {
        // The newest daily bar (the last of the list): none when the list is
        // empty, and then every figure that needs its close shows "-" and no
        // date is shown.
        const size_t dailyBars = center->dailyKLine.Count();
        RefPtr<GameCenter::CandleChartData> candle = dailyBars ? center->dailyKLine.At(dailyBars - 1) : nullptr;
        const float close = candle ? candle->close : 0;
        float sum = 0;
        int32_t counted = 0;
        // Mean cash dividend over the first ten year rows, where years without cash are left out
        // of the divisor too. Cash of 3, 0 and 5 gives 8 / 2 = 4.
        for (size_t i = 0; i < years.size() && i < kMeanYears; ++i)
            if (years[i].value[0] > 0) {
                sum += float(years[i].value[0]);
                ++counted;
            }
        if (counted > 0)
            caption("Data0Label0", Format("%.02f", double(sum / float(counted))));
        const VCColor plain = label("Data0Label0") ? label("Data0Label0")->Font.TextColor : kFlat;
        auto paint = [&label, &plain](const char* name) {
            if (VCLabel* l = label(name))
                l->Font.TextColor = plain;
        };
        const std::string code = CurrentCode();
        if (!code.empty() && code[0] == '0') {
            caption("Title0Label3", candle ? "(" + candle->date + ")" : std::string());
            paint("Data0Label2");
            // The newest year's cash against the latest close: 2 on a close of 40 gives 5.00. The
            // index is valid because kind1Rows is a copy of the years, just found not empty.
            const double cash = kind1Rows[0].value[0];
            caption("Data0Label2", cash > 0 && close > 0 ? Format("%.02f", cash / double(close) * 100) : "-");
        } else if (RefPtr<GameCenter::SeasonDividendData> rec = center->seasonDividends.At(0)) {
            std::string tag = "Q", date;
            // Looks for the latest quarter with a date or a cash amount. An amount alone ends the
            // search with `date` still empty, so if Q3 has an amount without a date and Q2 has a
            // date, the tag is Q3 and no date is parsed.
            for (int q = GameCenter::SeasonDividendData::kGroups; q >= 1; --q) {
                const int g = q - 1;
                if (!rec->text1[g].empty()) {
                    date = rec->text1[g];
                    tag = "Q" + std::to_string(q);
                    break;
                }
                if (rec->cell3[g].value > 0) {
                    tag = "Q" + std::to_string(q);
                    break;
                }
            }
            // The newest year's cash total stands as the estimate until the distribution date has
            // been reached.
            float estimate = float(years[0].value[0]);
            int32_t ending = kUpcoming;
            if (!date.empty()) {
                std::tm when {};
                std::string slashed = date;
                // The slash at 6 goes in before the one at 4, as the other order would shift the
                // later position: "20240315" becomes "202403/15" and then "2024/03/15".
                if (slashed.size() > 6)
                    slashed.insert(6, "/");
                if (slashed.size() > 4)
                    slashed.insert(4, "/");
                ParseDateTimePrefix(slashed, when);
                std::tm now {};
                GetTaiwanNow(now);
                // Once the date has been reached, the estimate changes from the declared cash to
                // earnings per share times an average payout ratio.
                if (SecondsBetween(now, when) >= 0) {
                    ending = kDateComeText;
                    float share = 0;
                    if (RefPtr<GameCenter::PerformanceSumData> s0 = center->performanceSums.At(0))
                        if (s0->Column(12) != 0)
                            share = float(s0->Column(14) / s0->Column(12));
                    float payout = 0;
                    int32_t rows = 0;
                    // Averages the payout of up to three years that had a dividend. A ratio is
                    // capped at 1, and a year without positive earnings counts as 1. Dividends of
                    // 5 on earnings of 10, any on a loss, and 6 on 10 give (0.5 + 1 + 0.6) / 3 =
                    // 0.7, so earnings per share of 8 lead to an estimate of 5.6.
                    for (size_t i = 0; i < years.size() && i < kPayoutYears; ++i)
                        if (years[i].value[2] > 0) {
                            payout += years[i].value[6] > 0
                                ? std::min(float(years[i].value[2] / years[i].value[6]), 1.0f)
                                : 1.0f;
                            ++rows;
                        }
                    estimate = share * (rows > 0 ? payout / float(rows) : 0.0f);
                }
            }
            caption("Title0Label3", "(" + rec->date + tag + GetText(ending) + ")");
            paint("Data0Label2");
            paint("Data0Label1");
            if (estimate > 0 && close > 0) {
                caption("Data0Label1", Format("%.02f", double(estimate)));
                caption("Data0Label2", Format("%.02f", double(estimate / close * 100)));
            }
        }
        VCLabel* third = label("Title0Label3");
        // Repeats the text of Title0Label3 behind the title, so it has to run after that caption
        // is set.
        caption("Title0Label2", GetText(kEstimateTitleText) + (third ? third->Caption : std::string()));
    }
    // How often and how fast the price came back after the distributions
    // of the last ten years.
    int32_t filled = 0, considered = 0;
    float days = 0;
    if (!paid.empty()) {
        // If the newest row's year number is 24, `first` is 14: rows of years 24 to 15 are counted
        // and the first row at 14 or below ends the loop. The break relies on the rows being
        // newest first.
        const int32_t first = LeadingNumber(ShortYearLabel(paid[0].label)) - kFillYears;
        for (const SeriesRow& row : paid) {
            if (LeadingNumber(ShortYearLabel(row.label)) <= first)
                break;
            const double t = row.value[4];
            // Just a real day count marks a distribution whose price came back; message ids and 0
            // do not pass.
            if (t > 0 && t < kLongestCount) {
                ++filled;
                // The running total is cut to a whole number before each addition, so a fraction
                // can remain from the last count alone.
                days = std::trunc(days) + float(t);
            }
            // Distributions still to come are left out of the total, as their price has had no
            // time to recover.
            if (t != kUpcoming)
                ++considered;
        }
    }
    caption("Data2Label0", "-");
    // Guards both divisions. A counted row is also in `considered` as long as kUpcoming lies
    // outside the range of day counts. With 7 of 8 filled in 210 days altogether, the labels get
    // 87.5 and 30.
    if (filled >= 1) {
        caption("Data2Label0", GetText(kPercentText, double(100.0f * float(filled) / float(considered))));
        caption("Data2Label1", GetText(kFillDaysText, double(days / float(filled))));
    } else {
        caption("Data2Label1", "-");
    }
}
