// The valuation band screen's numbers: the quarter table and daily series,
// rolling averages, the five-line bands with their axes and legends, and
// the earnings projection panel.
#include "screens/quomira/AnalyseQMFluidUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/StratLegendLine.h"
#include "screens/quomira/QMFluidSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Ids of display texts passed to GetText. Some are bases to which an index is added: the title and
// average texts take the chart number, so their ids must stay consecutive.
constexpr int32_t kFluidNumberText = 9;
constexpr int32_t kFluidTwoDigitText = 10;
constexpr int32_t kFluidIntegerText = 16;
constexpr int32_t kFluidRightLegendText = 2385;
constexpr int32_t kFluidPriceText = 2389;
constexpr int32_t kFluidAverageText = 2381;
constexpr int32_t kFluidTitleText = 2391;
constexpr int32_t kFluidSignTexts[3] = { 6901, 6902, 6903 };
constexpr int32_t kFluidNoPegText = 6904;
constexpr int32_t kFluidPegIdleText = 6905;
// Each projection method owns a block of ten text ids, of which SelectMethod uses the first four:
// method 2 reads 6931 to 6934.
constexpr int32_t kFluidMethodTexts = 6911;
constexpr int32_t kFluidMethodStride = 10;
constexpr int32_t kFluidPaletteSize = 6;
constexpr int32_t kFluidRevenueMonths = 12;
constexpr float kFluidTooHigh = 3.0f;
constexpr float kFluidPegMultipliers[5] = { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f };
// Axis values beyond this are not plotted (integer axis steps).
constexpr float kFluidAxisLimit = 1.0e8f;

// Takes the leading digits, so "20240315" becomes 20240315. Text without a leading number becomes
// 0 rather than an error.
int32_t FluidInt(const std::string& text) { return int32_t(std::strtol(text.c_str(), nullptr, 10)); }

// The rows of a per-stock list held for `code`, in list order (null rows
// left out).
template<typename T>
std::vector<RefPtr<T>> FluidRows(const RecordList<T>& list, const std::string& code)
{
    // The key is tested and the rows gathered under one lock, so a list refilled for another stock
    // can't mix into the result. A list keyed to another stock looks the same as an empty one to
    // the callers.
    std::vector<RefPtr<T>> rows;
    RefMutexLock lock(list.mutex());
    if (list.Key() != code)
        return rows;
    for (size_t i = 0; i < list.Count(); ++i)
        if (RefPtr<T> row = list.At(i))
            rows.push_back(row);
    return rows;
}

// The daily bars oldest first, whichever way the list holds them.
std::vector<RefPtr<GameCenter::CandleChartData>> FluidBars(const RecordList<GameCenter::CandleChartData>& list,
                                                           const std::string& code)
{
    std::vector<RefPtr<GameCenter::CandleChartData>> bars = FluidRows(list, code);
    // The dates compare as text, which orders them correctly because they are written year first
    // with fixed width.
    if (bars.size() > 1 && bars.front()->date > bars.back()->date)
        std::reverse(bars.begin(), bars.end());
    return bars;
}

// The limit also keeps BuildAxes' conversions of the extremes to int32_t in range.
bool FluidFinite(float v) { return std::isfinite(v) && std::fabs(v) < kFluidAxisLimit; }

} // namespace

namespace qm_fluid {

// One unreadable piece or fewer than six colours replaces the whole palette, not just the bad
// entry. A longer readable list is returned at its full length, so callers get at least six
// colours.
std::vector<ColorRGBA> BandPalette(const std::string& text)
{
    static const char* const kBuiltIn[kFluidPaletteSize] = { "#31a931", "#51b4ef", "#f8c91c",
                                                             "#ff8c1a", "#e13b3b", "#ffffff" };
    std::vector<ColorRGBA> colours;
    bool readable = true;
    StringSplitter pieces(text, ',');
    for (const std::string& piece : pieces.Pieces()) {
        // ParseColor takes anything; only "#" and six or eight hex digits is a colour here.
        const bool hex = (piece.size() == 7 || piece.size() == 9) && piece[0] == '#' &&
                         piece.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex)
            readable = false;
        colours.push_back(ParseColor(piece));
    }
    if (!readable || colours.size() < size_t(kFluidPaletteSize)) {
        colours.clear();
        for (const char* c : kBuiltIn)
            colours.push_back(ParseColor(c));
    }
    return colours;
}

// Finds the first band price above the close and names the zone by its index less one. With bands
// 80, 90, 110, 120, 130 and a close of 100, band 2 is the first above, so 1 is formatted. Index 0
// gives "0", and a close at or above all the bands gives "3".
std::string ZoneText(const ValuationPoint& band, float close)
{
    // BuildCharts gives all five flags of a day the same value, so the first one speaks for the
    // whole band.
    if (!band.valid[0])
        return std::string();
    for (int32_t k = 0; k < ValuationPoint::kBands; ++k) {
        const float price = band.values[1 + k];
        if (price > 0 && price > close) {
            if (k == 0)
                return "0";
            return GetText(kFluidIntegerText, k - 1);
        }
    }
    return "3";
}

std::string FigureText(float value)
{
    // The projection's divisions can yield an infinity or NaN, and this is where such a figure
    // turns into a dash.
    if (!std::isfinite(value))
        return "-";
    return GetText(kFluidNumberText, double(value));
}

int32_t MonthsBefore(int32_t yearMonth, int32_t back)
{
    // Counts months from year 0 with January as 0, so that borrowing across years is plain integer
    // division. For 202402 and 3 back: 24289 - 3 = 24286, which is year 2023 and remainder 10,
    // giving 202311.
    int32_t months = (yearMonth / 100) * 12 + (yearMonth % 100 - 1) - back;
    return (months / 12) * 100 + months % 12 + 1;
}

// Fills four methods side by side. Methods 0 and 1 project a figure per share from revenue and
// compare it with a base; methods 2 and 3 share one figure and differ only in growth. base is set
// for the first two alone, so readers must not use it for the others.
Projection ProjectFigures(const ProjectionInputs& in)
{
    Projection out;
    const double cap100 = in.capital * 100.0;
    double a = in.a, b = in.b, c = in.c, n = in.n, s = in.s;
    if (!in.hasSummary) {
        a = b = c = n = 0;
        s = in.capital / in.par;
    }
    const double e0 = n / s;
    // The last twelve months' growth is assumed to repeat: with r12 = 120 and p12 = 100, g is 0.2
    // and the projected figure is 1.2 * 120 * 1000 = 144000.
    const float g = float((in.r12 - in.p12) / in.p12);
    const double projected = (1.0 + double(g)) * in.r12 * 1000.0;
    // The share of n in the revenue of the same twelve months, applied to the projected revenue
    // below. The par / 10 factor is 1 for a par of 10.
    const float m0 = float(n / in.q12);
    out.eps[0] = float(in.par / 10.0 * (double(m0) * projected / cap100));
    out.base[0] = float(e0);
    // For a positive b this equals c / b, so a is scaled by the change from b to c: a = 2, b = 4,
    // c = 5 gives x = 2.5. A negative b would turn the ratio's sign round, so a fixed 0.8 is used
    // instead.
    const double f = b < 0 ? 0.8 : 1.0 + (c - b) / b;
    const double x = a * f;
    const float m1 = float(x / in.q12);
    out.base[1] = float(x * 1000.0 / cap100);
    out.eps[1] = float(in.par / 10.0 * (double(m1) * projected / cap100));
    for (int32_t k = 0; k < 2; ++k) {
        const float base = out.base[k], eps = out.eps[k];
        // With a close of 100, a base of 4 and a projected 5, pe is 25, growth is 25 percent and
        // peg is 1. Growth needs both figures positive, since a percentage from a negative base
        // has no meaning. A 0 in growth or peg means "none", and SelectMethod tests for it.
        out.pe[k] = base != 0 ? float(in.close / double(base)) : 0.0f;
        out.growth[k] = base > 0 && eps > 0 ? (eps - base) / base * 100.0f : 0.0f;
        out.peg[k] = out.pe[k] > 0 && out.growth[k] > 0 ? out.pe[k] / out.growth[k] : 0.0f;
    }
    const double payout = in.payoutBase != 0 && in.dividends != in.payoutBase ? in.dividends / in.payoutBase : 0.0;
    const float pe = e0 != 0 ? float(in.close / e0) : 0.0f;
    out.eps[2] = out.eps[3] = float(e0);
    // Only the part of the rate not paid out counts as growth: a rate of 20 with a payout of 0.6
    // leaves 8. Method 3 takes the full 20.
    out.growth[2] = float((1.0 - payout) * in.rate);
    out.growth[3] = float(in.rate);
    out.pe[2] = out.pe[3] = pe;
    out.peg[2] = pe > 0 && out.growth[2] > 0 ? pe / out.growth[2] : 0.0f;
    out.peg[3] = pe > 0 && in.rate > 0 ? float(double(pe) / in.rate) : 0.0f;
    return out;
}

} // namespace qm_fluid

// Both legend documents exist from the start, so UpdateLegends can hand them out without a null
// test.
ValuationChart::ValuationChart() : leftLegend(std::make_unique<HTMLDocument>()), rightLegend(std::make_unique<HTMLDocument>())
{
}

// Defined here, where HTMLDocument is a complete type, because destroying a unique_ptr member
// needs the full definition.
ValuationChart::~ValuationChart() = default;

// Makes one ValuationPoint per daily bar and passes them on to ComputeAverages, which builds the
// charts. Slots: 0 close, 1 and 2 price-earnings ratio and earnings, 3 the scale ratio, 4 and 5
// price-to-worth ratio and worth, 8 and 9 sales per share and its ratio; 6, 7 and 10 are left to
// the averages.
void AnalyseQMFluidUI::BuildStockSeries()
{
    // Cleared before the first return, so a stock without data can't show the previous stock's
    // bands.
    days.clear();
    charts.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (!center)
        return;
    const auto bars = FluidBars(center->dailyKLine, code);
    const auto performance = FluidRows(center->performance, code);
    const auto basics = FluidRows(center->basics, code);
    const auto revenues = FluidRows(center->monthlyRevenues, code);
    if (bars.empty() || performance.empty() || basics.empty()) {
        SetNoData(kNoDataText);
        return;
    }
    // The quarter table, oldest first, with the quarters the reply left out.
    std::vector<int32_t> labels;
    // The performance rows come newest first, so walking them in reverse gives labels in ascending
    // order.
    for (auto it = performance.rbegin(); it != performance.rend(); ++it)
        labels.push_back(FluidInt((*it)->date));
    std::vector<ValuationPoint> quarters;
    // Counts down from the oldest row, and each slot that isn't a gap takes the next one. This
    // relies on FillQuarterGaps keeping the order of the labels and returning one such slot per
    // row.
    size_t row = performance.size();
    for (const qm_fluid::QuarterSlot& slot : qm_fluid::FillQuarterGaps(labels)) {
        ValuationPoint entry;
        if (slot.gap) {
            char text[16];
            std::snprintf(text, sizeof text, "%04d%02d", int(slot.label / 100), int(slot.label % 100));
            entry.label = text;
        } else {
            const GameCenter::PerformanceData& r = *performance[--row];
            entry.label = r.date;
            entry.values[1] = float(r.Column(10).value);
            entry.values[3] = float(r.Column(12).value);
            entry.values[4] = float(r.Column(33).value);
        }
        quarters.push_back(entry);
    }
    // A rolling yearly sum needs four quarters; with fewer, eps4 would be empty and the clamp
    // below would give an index of -1.
    if (quarters.size() < 4) {
        SetNoData(kNoDataText);
        return;
    }
    std::vector<float> eps4, nwps;
    // Entry k sums quarters k to k + 3 and belongs to the last of them. Five quarters therefore
    // give two entries, and quarters[k + 3] is the quarter that entry k stands for.
    for (size_t k = 0; k + 4 <= quarters.size(); ++k) {
        eps4.push_back(quarters[k].values[1] + quarters[k + 1].values[1] + quarters[k + 2].values[1] +
                       quarters[k + 3].values[1]);
        nwps.push_back(quarters[k + 3].values[3]);
    }
    const int32_t first = FluidInt(quarters[3].label);
    const int32_t y0 = first / 100, q0 = first % 100;
    const float latestPar = basics[0]->cell24;
    int32_t lastQuarter = 0;
    for (const auto& bar : bars) {
        const int32_t date = FluidInt(bar->date);
        const qm_fluid::ReportQuarter report = qm_fluid::ReportQuarterOf(date);
        // The distance in quarters from the first full sum. If that is 2022 Q4, a bar reporting on
        // 2023 Q2 gets (2 - 4) + 4 * 1 = 2. Bars from before the first full sum are dropped.
        int32_t k = (report.quarter - q0) + 4 * (report.year - y0);
        if (k < 0)
            continue;
        // Bars later than the newest reported quarter keep using the last sum.
        k = std::min(k, int32_t(eps4.size()) - 1);
        RefPtr<GameCenter::BasicData> yearRow = center->basics.FindByName(bar->date.substr(0, 4));
        const float yearPar = yearRow ? yearRow->cell24 : basics.back()->cell24;
        const std::string monthKey = GetText(kFluidTwoDigitText, qm_fluid::RevenueMonthOf(date));
        double revenue = 0;
        const int32_t at = center->monthlyRevenues.IndexOf(monthKey);
        if (at >= 0) {
            // At most twelve present rows from the month back.
            int32_t taken = 0;
            // The list is newest first, so a rising index goes back in time. Where it ends early,
            // the sum simply covers fewer months.
            for (size_t i = size_t(at); taken < kFluidRevenueMonths; ++i) {
                RefPtr<GameCenter::MonthlyRevenue> r = center->monthlyRevenues.At(i);
                if (!r)
                    break;
                revenue += r->cell1.value;
                ++taken;
            }
        }
        ValuationPoint day;
        day.label = bar->date;
        const float close = bar->close;
        day.values[0] = close;
        const float eps = eps4[size_t(k)];
        // A loss or zero sets both slots to 0, which the averages skip. Otherwise ratio times
        // earnings gives back the close, and the bands are built on that.
        day.values[1] = eps > 0 ? close / eps : 0;
        day.values[2] = eps > 0 ? eps : 0;
        const float worth = nwps[size_t(k)];
        day.values[4] = worth > 0 ? close / worth : 0;
        day.values[5] = worth > 0 ? worth : 0;
        day.values[3] = yearPar / latestPar;
        // Capital and revenue come unguarded: a zero gives an infinity or
        // NaN, which leaves the day's price-sales band undrawn.
        day.values[8] = float(revenue * double(yearPar) / double(quarters[size_t(k) + 3].values[4]));
        day.values[9] = close / day.values[8];
        // Only the first day of a new report quarter carries a tag. lastQuarter starts at 0, which
        // no quarter equals, so the first day kept is tagged too.
        if (report.quarter != lastQuarter)
            day.tag = GetText(kFluidTwoDigitText, report.year % 100) + "Q" + GetText(kFluidTwoDigitText, report.quarter);
        lastQuarter = report.quarter;
        days.push_back(std::move(day));
    }
    if (!days.empty())
        ComputeAverages(window);
}

// The fund counterpart of BuildStockSeries, using the same slots for the first two charts so that
// the averaging and band code serves both. Each ratio comes from the profile row, and its base is
// then the close divided by that ratio. Slots 8 and 9 aren't filled.
void AnalyseQMFluidUI::BuildEtfSeries()
{
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (!center)
        return;
    const auto bars = FluidBars(center->dailyKLine, code);
    const auto profits = FluidRows(center->netProfiles, code);
    if (bars.empty() || profits.empty())
        return;
    days.clear();
    int32_t lastQuarter = 0;
    for (const auto& bar : bars) {
        // Only days with a profile row of the same date are kept, so the series may be shorter
        // than the bars.
        RefPtr<GameCenter::NetProfileData> row = center->netProfiles.FindByName(bar->date);
        if (!row)
            continue;
        const qm_fluid::ReportQuarter report = qm_fluid::ReportQuarterOf(FluidInt(bar->date));
        ValuationPoint day;
        day.label = bar->date;
        const float close = bar->close;
        day.values[0] = close;
        day.values[1] = row->cell4 > 0 ? float(row->cell3 / row->cell4) : 0;
        day.values[2] = day.values[1] > 0 ? close / day.values[1] : 0;
        // A ratio of 1 leaves prices and bands unscaled in BuildCharts.
        day.values[3] = 1.0f;
        day.values[4] = row->cell5 > 0 ? float(row->cell3 / row->cell5) : 0;
        day.values[5] = day.values[4] > 0 ? close / day.values[4] : 0;
        if (report.quarter != lastQuarter)
            day.tag = GetText(kFluidTwoDigitText, report.year % 100) + "Q" + GetText(kFluidTwoDigitText, report.quarter);
        lastQuarter = report.quarter;
        days.push_back(std::move(day));
    }
    if (!days.empty())
        ComputeAverages(window);
}

// Averages each ratio over the last daysInWindow days, then rebuilds charts and legends in that
// order, since the legends read the new charts. It can be run again on the same days with another
// window.
void AnalyseQMFluidUI::ComputeAverages(int32_t daysInWindow)
{
    window = daysInWindow;
    const int32_t count = int32_t(days.size());
    // Paired source and target slots: 1 averages into 6, 4 into 7 and 9 into 10.
    static constexpr int32_t kFrom[3] = { 1, 4, 9 };
    static constexpr int32_t kTo[3] = { 6, 7, 10 };
    for (int32_t i = 0; i < count; ++i) {
        ValuationPoint& day = days[size_t(i)];
        // Clears results of an earlier window, because days without a full window are skipped
        // below and would keep them. With a window of 3, the first two days stay at 0.
        for (int32_t t : kTo)
            day.values[t] = 0;
        if (i - window + 1 < 0)
            continue;
        for (int32_t s = 0; s < 3; ++s) {
            double sum = 0;
            int32_t n = 0;
            for (int32_t j = i - window + 1; j <= i; ++j) {
                const float v = days[size_t(j)].values[kFrom[s]];
                // Days without a positive ratio count in neither the sum nor the divisor: 10, 0
                // and 20 average to 15, not 10.
                if (v > 0) {
                    sum += double(v);
                    ++n;
                }
            }
            if (n > 0)
                day.values[kTo[s]] = float(sum / n);
        }
    }
    BuildCharts();
    UpdateLegends();
}

// Cuts the days to the chosen period, turns each into one band per chart, and stacks the three
// charts in the scroll list. The charts are dropped first, so after an early return UpdateLegends
// finds nothing to write.
void AnalyseQMFluidUI::BuildCharts()
{
    charts.clear();
    GameCenter* center = CurrentCenter();
    if (!center || days.empty())
        return;
    const auto bars = FluidBars(center->dailyKLine, CurrentCode());
    if (bars.empty())
        return;
    const RefPtr<GameCenter::CandleChartData> last = bars.back();
    const int32_t lastDate = FluidInt(last->date);
    int32_t start = lastDate;
    for (int32_t k = 0; k < kDateButtons; ++k)
        if (m_dateButtons[k] && m_dateButtons[k]->Down) {
            // Dates are plain numbers here, so taking 10000 goes back a year: 20240315 with the
            // first button gives 20230315, itself excluded. A result such as 20230229 is no real
            // day but still compares correctly. With no button down, start stays at the last date
            // and no day passes.
            start = lastDate - 10000 * (k + 1);
            break;
        }
    // For each chart, the slot of its averaged ratio and the slot of the per-share figure it
    // multiplies.
    static constexpr int32_t kAverage[kCharts] = { 6, 7, 10 };
    static constexpr int32_t kBase[kCharts] = { 2, 5, 8 };
    std::vector<ValuationPoint> bands[kCharts];
    for (const ValuationPoint& day : days) {
        if (FluidInt(day.label) <= start)
            continue;
        for (int32_t c = 0; c < kCharts; ++c) {
            ValuationPoint band;
            band.label = day.label;
            band.tag = day.tag;
            const float ratio = day.values[3];
            const float average = day.values[kAverage[c]];
            const float base = day.values[kBase[c]];
            band.values[0] = day.values[0] * ratio;
            for (int32_t k = 0; k < ValuationPoint::kBands; ++k) {
                // Slots 12 to 16 hold the band's multiples and 1 to 5 its prices. With an average
                // of 10, a factor of 1.2, a base of 5 and a ratio of 1, the multiple is 12 and the
                // price 60. The close in slot 0 is scaled by the same ratio, so the two stay
                // comparable.
                band.values[12 + k] = average * qm_fluid::kBandFactors[k];
                band.values[1 + k] = band.values[12 + k] * base * ratio;
            }
            bool drawable = c == 2 ? base > 0 : average > 0;
            // Slot 3 is the middle band. At three times the price or more, such as 150 against 50,
            // the day is left out so that it doesn't flatten the rest of the chart.
            if (band.values[3] >= kFluidTooHigh * band.values[0])
                drawable = false;
            // A day whose figures are not numbers has no band to draw.
            for (int32_t k = 0; k <= ValuationPoint::kBands; ++k)
                if (!std::isfinite(band.values[k]))
                    drawable = false;
            for (bool& v : band.valid)
                v = drawable;
            // Undrawable days are added too, so the three charts have equal lengths and one day
            // index fits them all.
            bands[c].push_back(std::move(band));
        }
    }
    if (bands[0].empty()) {
        SetNoData(kNoDataText);
        return;
    }
    const int32_t plotTop = m_plot ? m_plot->Top : 0;
    const int32_t plotHeight = m_plot ? m_plot->Height : 0;
    const int32_t listTop = m_listPanel ? m_listPanel->Top : 0;
    // The height of one chart, from the list's top to the bottom of the date axis. Plot top 40,
    // plot height 200, axis 20 and list top 10 give 250, which puts the charts at 0, 250 and 500.
    const int32_t h = plotTop + plotHeight + (m_xPanel ? m_xPanel->Height : 0) - listTop;
    for (int32_t c = 0; c < kCharts; ++c) {
        auto chart = std::make_unique<ValuationChart>();
        chart->title = GetText(kFluidTitleText + c);
        chart->top = c * h;
        chart->height = h;
        // Must come before the points are moved into the chart, which leaves bands[c] without its
        // last day.
        chart->zoneText = qm_fluid::ZoneText(bands[c].back(), last->close);
        chart->points = std::move(bands[c]);
        charts.push_back(std::move(chart));
    }
    if (m_scrollBar) {
        m_scrollBar->Min = 0;
        // The part of the stack that doesn't fit: three charts of 250 in a panel of 600 scroll by
        // 150. It is 0 when everything fits.
        m_scrollBar->Max = std::max(0, kCharts * h - (m_listPanel ? m_listPanel->Height : 0));
        m_scrollBar->Position = 0;
    }
    // The check for an empty band list above keeps this divisor from being zero.
    dayStep = PlotWidth() / float(charts[0]->points.size());
    cursorShown = false;
    // A selection past the end of a shorter period is dropped, and the legends then fall back to
    // the last day.
    if (selectedDay >= int32_t(charts[0]->points.size()))
        selectedDay = -1;
    BuildAxes();
}

void AnalyseQMFluidUI::BuildAxes()
{
    const float plotHeight = m_plot ? float(m_plot->Height) : 0;
    for (auto& chart : charts) {
        // Starting with lo above hi marks "nothing found"; the test after the loop relies on it.
        float lo = 999999, hi = 0;
        for (const ValuationPoint& p : chart->points) {
            for (int32_t k = 0; k < ValuationPoint::kBands; ++k)
                if (p.valid[k] && FluidFinite(p.values[1 + k])) {
                    lo = std::min(lo, p.values[1 + k]);
                    hi = std::max(hi, p.values[1 + k]);
                }
            if (p.values[0] > 0 && FluidFinite(p.values[0])) {
                lo = std::min(lo, p.values[0]);
                hi = std::max(hi, p.values[0]);
            }
        }
        chart->axisLabels.clear();
        if (lo > hi) {
            // Nothing to plot: a unit axis without labels.
            chart->axisMin = 0;
            chart->axisMax = 1;
            continue;
        }
        // At least 1, because the step is a divisor below and a flat series has a range of 0.
        const int32_t step = std::max(1, AxisStepForRange(hi - lo));
        // Rounds outward to whole steps. With a step of 20, a high of 95 gives 100 and a low of 35
        // gives 20; a high of exactly 100 goes up to 120, so the line never touches the top.
        // Integer division rounds toward zero, hence the extra step down for a negative low.
        chart->axisMax = float((int32_t(hi) / step + 1) * step);
        chart->axisMin = float((int32_t(lo) / step - (lo < 0 ? 1 : 0)) * step);
        const float span = chart->axisMax - chart->axisMin;
        const int32_t c = int32_t(span) / step;
        if (c <= 0)
            continue;
        // Labels run from the top down, one more than the steps: 100 to 20 by 20 gives five,
        // placed at 0, 50, 100, 150 and 200 in a plot 200 high.
        for (int32_t l = 0; l <= c; ++l) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", double(chart->axisMax - float(l) * span / float(c)));
            chart->axisLabels.push_back({ text, int32_t(plotHeight * float(l) * span / float(c) / span) });
        }
    }
}

void AnalyseQMFluidUI::UpdateLegends()
{
    if (charts.empty())
        return;
    const int32_t count = int32_t(charts[0]->points.size());
    // Without a valid selection the legends describe the last day.
    const int32_t a = selectedDay >= 0 && selectedDay < count ? selectedDay : count - 1;
    // The legend texts format numbers, so an infinity or NaN from an undrawn day is shown as 0.
    auto shown = [](float v) { return std::isfinite(v) ? double(v) : 0.0; };
    for (int32_t i = 0; i < int32_t(charts.size()); ++i) {
        ValuationChart& chart = *charts[size_t(i)];
        if (a >= int32_t(chart.points.size()))
            continue;
        const ValuationPoint& p = chart.points[size_t(a)];
        screen_kit::LayLegendLine(m_rightViewer, chart.rightLegend.get(),
                  GetText(kFluidRightLegendText, shown(p.values[1]), shown(p.values[2]), shown(p.values[3]),
                          shown(p.values[4]), shown(p.values[5])));
        // Slot 14 is the multiple of the middle band, the average times its factor, and the price
        // is the scaled one the chart plots.
        screen_kit::LayLegendLine(m_leftViewer, chart.leftLegend.get(),
                  GetText(kFluidPriceText, shown(p.values[0])) + " " +
                      GetText(kFluidAverageText + i, window, shown(p.values[14])));
    }
}

// -- the earnings projection panel

void AnalyseQMFluidUI::ComputeProjection()
{
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (!center)
        return;
    const auto performance = FluidRows(center->performance, code);
    const auto dividends = FluidRows(center->seasonDividends, code);
    const auto revenues = FluidRows(center->monthlyRevenues, code);
    const auto basics = FluidRows(center->basics, code);
    if (performance.empty() || dividends.empty() || revenues.empty() || basics.empty())
        return;
    qm_fluid::ProjectionInputs in;
    in.par = basics[0]->cell24;
    const int32_t latest = FluidInt(performance[0]->date);
    in.capital = performance[0]->Column(33).value;
    double summed = 0;
    // The rate is the sum over the newest four quarters, or fewer if the list is shorter. It also
    // goes into the edit box, where OnEarningChanged may replace it.
    for (size_t i = 0; i < 4 && i < performance.size(); ++i)
        summed += performance[i]->Column(22).value;
    rate = summed;
    in.rate = rate;
    if (m_earningEdit)
        m_earningEdit->Text = GetText(kFluidNumberText, rate);
    const auto sums = FluidRows(center->performanceSums, code);
    if (!sums.empty()) {
        in.hasSummary = true;
        in.a = sums[0]->Column(4);
        in.b = sums[0]->Column(5);
        in.c = sums[0]->Column(6);
        in.n = sums[0]->Column(14);
        in.s = sums[0]->Column(12);
    }
    auto monthRevenue = [&](int32_t ym) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d", int(ym / 100), int(ym % 100));
        RefPtr<GameCenter::MonthlyRevenue> r = center->monthlyRevenues.FindByName(key);
        // A month without a row counts as 0, so a gap lowers the sum instead of stopping the
        // projection.
        return r ? r->cell1.value : 0.0;
    };
    const int32_t latestMonth = FluidInt(revenues[0]->date);
    // Months 0 to 11 back go to r12 and 12 to 23 to p12. From 202405, r12 covers 202306 to 202405
    // and p12 the twelve months before that.
    for (int32_t m = 0; m < 2 * kFluidRevenueMonths; ++m)
        (m < kFluidRevenueMonths ? in.r12 : in.p12) += monthRevenue(qm_fluid::MonthsBefore(latestMonth, m));
    // Turns a quarter label into its last month: 202402 becomes 202406. q12 thus ends with the
    // latest reported quarter, while r12 may already include later months.
    const int32_t reported = (latest / 100) * 100 + (latest % 100) * 3;
    for (int32_t m = 0; m < kFluidRevenueMonths; ++m)
        in.q12 += monthRevenue(qm_fluid::MonthsBefore(reported, m));
    if (const auto bars = FluidBars(center->dailyKLine, code); !bars.empty())
        in.close = bars.back()->close;
    // The dividend year: the latest, or the one before while the latest is
    // still open (its fourth distribution not yet set).
    const GameCenter::SeasonDividendData* year = dividends[0].Get();
    if (year->cell4[3].empty)
        year = dividends.size() > 1 ? dividends[1].Get() : nullptr;
    if (year) {
        for (const CellValue<float>& cash : year->cell4)
            in.dividends += cash.empty ? 0.0 : double(cash.value);
        if (RefPtr<GameCenter::PerformanceData> q4 = center->performance.FindByName(year->date + "04"))
            in.payoutBase = q4->Column(9).value;
    }
    projection = qm_fluid::ProjectFigures(in);
    // Selecting the same method again rewrites its captions from the new projection.
    SelectMethod(method >= 0 && method < kMethods ? m_funcButtons[method] : nullptr);
}

// Presses one method button, raises the others and fills the panel from the stored projection
// without computing it anew. For null or an unknown button all are raised, and the method and
// captions stay as they were.
void AnalyseQMFluidUI::SelectMethod(VisualComponent* button)
{
    int32_t a = -1;
    for (int32_t k = 0; k < kMethods; ++k) {
        VCButton* b = m_funcButtons[k];
        if (!b)
            continue;
        const bool pressed = button && button == b;
        b->Down = pressed;
        if (pressed)
            a = k;
        const VCColor colour = pressed ? b->DownFont.TextColor : b->Font.TextColor;
        for (VCLabel* l : { m_funcLabels[k], m_funcSLabels[k] })
            if (l)
                l->Font.TextColor = colour;
    }
    if (a < 0)
        return;
    auto caption = [](VCLabel* label, const std::string& text) {
        if (label)
            label->Caption = text;
    };
    const int32_t texts = kFluidMethodTexts + kFluidMethodStride * a;
    caption(m_peTitle, GetText(texts));
    caption(m_pegTitle, GetText(texts + 1));
    caption(m_epsTitle, GetText(texts + 2));
    if (m_funcViewer) {
        m_funcViewer->Document = { GetText(texts + 3) };
        m_funcViewer->UpdateDocument(false, 0);
    }
    // Placeholders go in first, so the return for a zero figure below can't leave the previous
    // method's numbers standing.
    for (VCLabel* l : { m_funcNumLabel, m_pegLabel, m_peLabel, m_epsLabel })
        caption(l, "-");
    for (VCLabel* l : m_pegLabels)
        caption(l, GetText(kFluidPegIdleText));
    method = a;
    const float eps = projection.eps[a], growth = projection.growth[a], peg = projection.peg[a];
    if (eps == 0)
        return;
    caption(m_funcNumLabel, qm_fluid::FigureText(growth) + "%");
    caption(m_peLabel, qm_fluid::FigureText(projection.pe[a]));
    caption(m_pegLabel, peg > 0 ? qm_fluid::FigureText(peg) : GetText(kFluidNoPegText));
    caption(m_epsLabel, qm_fluid::FigureText(eps));
    if (a < 2) {
        const float base = projection.base[a];
        if (eps < 0 || base < 0) {
            // Picks the text by the signs: a figure of 2 on a base of -1 gives 0, -1 on a base of
            // 3 gives 1, and the rest 2. ProjectFigures leaves growth at 0 in these cases, so the
            // percentage would say nothing and the price row below stays idle.
            const int32_t sign = eps > 0 && base < 0 ? 0 : (eps < 0 && base > 0 ? 1 : 2);
            caption(m_funcNumLabel, GetText(kFluidSignTexts[sign]));
            caption(m_pegLabel, GetText(kFluidSignTexts[sign]));
        }
    }
    // Each price is a PEG multiplier times the figure per share times the rate: 5 per share at a
    // rate of 20 gives 50 for 0.5 and 100 for 1.0. It uses the editable rate, not the method's
    // growth, which only decides whether prices appear.
    if (growth > 0)
        for (int32_t k = 0; k < kPegPrices; ++k)
            caption(m_pegLabels[k], qm_fluid::FigureText(float(kFluidPegMultipliers[k] * eps * rate)));
}

// Takes the typed rate and refreshes the panel. The projection isn't recalculated, so only the PEG
// prices follow the edit; growth and peg keep the rate ComputeProjection found.
void AnalyseQMFluidUI::OnEarningChanged()
{
    float value = 0;
    if (m_earningEdit && !m_earningEdit->Text.empty())
        ParseFloatPrefix(m_earningEdit->Text, value);
    // An empty box counts as 0, and so does text that parses to an infinity or NaN, which keeps
    // such values out of the prices.
    rate = std::isfinite(value) ? double(value) : 0.0;
    SelectMethod(method >= 0 && method < kMethods ? m_funcButtons[method] : nullptr);
}
