// The futures chips page's data side: the positions list, the day entries,
// the group series, the axes, the day cursor and the labels above the charts.
#include "screens/chips/ToplegalChipsUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/common/Chips2LabelValueRows.h"
#include "screens/kline/IntradayScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tlchips_data {

// Whole numbers ("%d"; the table's text 10 pads to two digits, a date field).
constexpr int32_t kIntegerText = 16;
// The number of values RebuildRetail has for the positions list; a label row past it shows "-".
constexpr int32_t kPositionRows = 6;
constexpr int32_t kRatioStep = 10;
// The low bounds of the rebuilds start at plus these values and the high bounds at minus them, so
// the first day read replaces both.
constexpr float kCloseStart = 9999999.0f;
// This start lies past kRatioLimit, so with no day at all SaneBound turns both ratio bounds into 0
// and the ratio axis runs from 0% to 10%.
constexpr float kRatioStart = 99999.0f;
constexpr float kPerStart = 99999.0f;
constexpr double kGroupStart = 99999999.0;
constexpr double kEmptyGroup = 100000000.0;
constexpr double kGroupDivisor = 100.0;
// The painter keeps its own copy of these two PER limits; both pairs must change together, or the
// label's colour and the curve's colour part.
constexpr float kPerLow = 13.0f;
constexpr float kPerHigh = 17.0f;
const VCColor kBlue { 2 / 255.0f, 167 / 255.0f, 240 / 255.0f, 1 };

// The series of a market institutional list (0 "Y9999", 1 "GB999", 2
// "X9999", 3 "Z9999"); -1 for another index.
int32_t SeriesOfList(int32_t list)
{
    // The data center's list order differs from the page's series order: list 1 fills series 3.
    // RebuildGroupSeries reads with the list index and stores under the series index, so the two
    // must not be mixed.
    static constexpr int32_t kSeries[4] = { 0, 3, 1, 2 };
    return list >= 0 && list < 4 ? kSeries[list] : -1;
}

// The month is the two digits after the year: "20240315" gives 3. A date shorter than six
// characters gives 0, which RebuildRetail takes as no previous month.
int32_t MonthOf(const std::string& date)
{
    int32_t month = 0;
    if (date.size() >= 6)
        ParseIntPrefix(date.substr(4, 2), month);
    return month;
}

VCColor ColourOf(uint32_t rgb)
{
    // Each byte becomes a share of 255: 0xe13b3b gives 225, 59 and 59 over 255, opaque.
    return { float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1 };
}

void SetCaption(VCLabel* label, const std::string& text)
{
    if (label)
        label->Caption = text;
}

void SetColour(VCLabel* label, const VCColor& colour)
{
    if (label)
        label->Font.TextColor = colour;
}

// The largest share (%) and the largest PER or index an axis is built for;
// a bound of a hostile reply past them (or no number) is taken as 0.
constexpr float kRatioLimit = 1000.0f;
constexpr float kValueLimit = 1.0e8f;
// The largest group scale: a group figure past it is drawn at its edge.
constexpr int64_t kGroupScaleLimit = 1000000000;

// The axis builders cast their bounds to int32_t, which is undefined for NaN or a float outside
// that range, so each bound passes through here before the first cast.
float SaneBound(float value, float limit)
{
    return CheckedInt<int32_t>(value) && std::fabs(value) <= limit ? value : 0.0f;
}

} // namespace tlchips_data


uint32_t ToplegalChipsUI::PerColour(float per)
{
    // Both limits are exclusive: a PER of exactly 13 or 17 is still green.
    if (per > tlchips_data::kPerHigh)
        return 0xe13b3b;
    if (per < tlchips_data::kPerLow)
        return 0x02a7f0;
    return 0x31a931;
}

// Rounds the bounds outward to whole tens. Ratios from -12.5 to 23.4 give a top of 30, a bottom of
// -20 and six ticks from -20% to 30%.
void ToplegalChipsUI::BuildRatioAxis(float smallest, float largest, int32_t height, DayScales& scales,
                                     std::vector<AxisTick>& ticks)
{
    smallest = tlchips_data::SaneBound(smallest, tlchips_data::kRatioLimit);
    largest = tlchips_data::SaneBound(largest, tlchips_data::kRatioLimit);
    // A full step is added even to an exact multiple, so a largest ratio of 30 gives a top of 40
    // and its bar stays clear of the panel's edge.
    const int32_t top = tlchips_data::kRatioStep * (int32_t(std::fabs(largest)) / tlchips_data::kRatioStep) + tlchips_data::kRatioStep;
    const int32_t low = tlchips_data::kRatioStep * (int32_t(std::fabs(smallest)) / tlchips_data::kRatioStep);
    // A negative bound moves one step further down, away from zero: -20 gives -30. A positive one
    // is rounded down, so the axis need not start at zero.
    const int32_t bottom = smallest >= 0 ? low : -(low + tlchips_data::kRatioStep);
    scales.top = top;
    scales.bottom = bottom;
    const int32_t n = std::max(1, (top - bottom) / tlchips_data::kRatioStep);
    ticks.clear();
    for (int32_t j = 0; j <= n; ++j)
        ticks.push_back({ PrintfText("%d%%", int(bottom + tlchips_data::kRatioStep * j)), 0 });
    PlaceTicks(ticks, height);
}

void ToplegalChipsUI::BuildPerAxis(float smallest, float largest, int32_t height, DayScales& scales,
                                   std::vector<AxisTick>& ticks)
{
    smallest = tlchips_data::SaneBound(smallest, tlchips_data::kValueLimit);
    largest = tlchips_data::SaneBound(largest, tlchips_data::kValueLimit);
    // The step divides below, so it must be at least 1 even when all PERs are equal.
    const int32_t s = std::max(1, AxisStepForRange(largest - smallest));
    // With a step of 2, PERs from 12.2 to 19.4 give a top of 20 and a bottom of 12, thus four
    // intervals.
    const int32_t top = (int32_t(std::fabs(largest)) / s + 1) * s;
    const int32_t bottom = smallest >= 0 ? s * (int32_t(std::fabs(smallest)) / s)
                                         : -(int32_t(std::fabs(smallest)) / s + 1) * s;
    scales.top = top;
    scales.bottom = bottom;
    const int32_t n = std::max(1, (top - bottom) / s);
    ticks.clear();
    for (int32_t j = 0; j <= n; ++j)
        ticks.push_back({ PrintfText("%d", int(bottom + j * s)), 0 });
    PlaceTicks(ticks, height);
}

// Centres the index on the middle of its range and cuts it into as many intervals as the left axis
// has, so both label columns sit on the same grid lines. The left axis must therefore be built
// first.
void ToplegalChipsUI::BuildIndexAxis(float smallest, float largest, int32_t intervals, int32_t height,
                                     DayScales& scales, std::vector<AxisTick>& ticks)
{
    smallest = tlchips_data::SaneBound(smallest, tlchips_data::kValueLimit);
    largest = tlchips_data::SaneBound(largest, tlchips_data::kValueLimit);
    const int32_t n = std::max(1, intervals);
    const int32_t s = AxisStepForRange(largest - smallest);
    // Five steps of range are shared out over n intervals. Whole division can leave 0 when n
    // exceeds 5 * s; the index axis then has no span and AxisY draws the index line at mid-height.
    const int32_t d = (5 * s) / n;
    const int32_t mid = int32_t(smallest + (largest - smallest) * 0.5f);
    // The middle moves up to the next ten. For closes from 17200 to 17650 with s = 100 and n = 5,
    // d is 100, mid is 17425 and m is 17430, so the axis runs from 17180 to 17680.
    const int32_t m = 10 * (mid / 10) + 10;
    const int32_t span = n * d;
    scales.indexBottom = m - span / 2;
    scales.indexTop = m + span / 2;
    ticks.clear();
    for (int32_t j = 0; j <= n; ++j)
        ticks.push_back({ PrintfText("%d", int(scales.indexBottom + j * d)), 0 });
    PlaceTicks(ticks, height);
}

// Makes the scale symmetric, so zero lies in the middle and a rise and a fall of equal size draw
// equally tall bars. As the step equals the top, the axis has three ticks: top, 0 and bottom.
ToplegalChipsUI::GroupScale ToplegalChipsUI::GroupScaleFor(double smallest, double largest)
{
    // Only magnitudes count, so the swapped bounds of an empty series work too. The product is
    // taken in 64 bits because five steps may pass 32 bits before the limit is applied.
    const int64_t a = 5 * int64_t(AxisStepForRange(float(std::fabs(largest))));
    const int64_t b = 5 * int64_t(AxisStepForRange(float(std::fabs(smallest))));
    // Top to bottom is two of these: both within 32 bits.
    const int32_t s = int32_t(std::min(std::max(a, b), tlchips_data::kGroupScaleLimit));
    return GroupScale { s, -s, s };
}

// Joins the index K-line with the TXF chips by date and makes the days both day charts share. The
// entries are made anew, so their PER values are gone until RebuildPer runs again; it has to
// follow this method.
void ToplegalChipsUI::RebuildRetail()
{
    GameCenter* center = Center();
    if (!center)
        return;
    // The positions list: the layout's labels with the newest day's values.
    if (RefPtr<GameCenter::TXFChipsData> newest = center->txfChips.At(0); newest && m_chipsListBox) {
        const int32_t values[tlchips_data::kPositionRows] = { newest->cell5, newest->cell6, newest->cell7,
                                                newest->cell8, newest->cell9, newest->cell10 };
        // The items alternate label and value. Only the labels at even positions are carried over,
        // so a repeated rebuild replaces the values instead of adding to them.
        const std::vector<std::string> copied = m_chipsListBox->Items;
        std::vector<std::string> items;
        for (size_t i = 0; i < copied.size(); i += 2) {
            items.push_back(copied[i]);
            const size_t row = i / 2;
            if (row >= size_t(tlchips_data::kPositionRows)) {
                items.push_back("-");
                continue;
            }
            const int32_t v = values[row];
            std::string text = GetText(tlchips_data::kIntegerText, v);
            // The second value of each pair of rows shows its sign: 1200 becomes "+1200". A
            // negative number brings its own minus, and 0 stays bare.
            if (v > 0 && row % 2 == 1)
                text = "+" + text;
            items.push_back(text);
        }
        m_chipsListBox->SetItems(items);
    }

    m_days.clear();
    float lowClose = tlchips_data::kCloseStart, highClose = -tlchips_data::kCloseStart;
    float lowRatio = tlchips_data::kRatioStart, highRatio = -tlchips_data::kRatioStart;
    int32_t previousMonth = 0;
    // The K-line list runs oldest to newest, and so do the days: the last
    // entry is the latest day.
    const size_t count = center->marketDailyKLine.Count();
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::MarketChartData> bar = center->marketDailyKLine.At(i);
        if (!bar)
            continue;
        // A day without a chips record is left out altogether, so it takes no slot on either chart
        // and does not widen the index range.
        RefPtr<GameCenter::TXFChipsData> chips = center->txfChips.FindByName(bar->date);
        if (!chips)
            continue;
        ChipsDay day;
        day.date = chips->date;
        day.close = bar->close;
        day.retailRatio = chips->cell13;
        day.retailLong = chips->cell15;
        day.retailShort = chips->cell16;
        const int32_t month = tlchips_data::MonthOf(day.date);
        // The first day gets no label because no month precedes it. After "20240131" the day
        // "20240201" gets "0201".
        if (previousMonth > 0 && month != previousMonth && day.date.size() >= 8)
            day.monthLabel = day.date.substr(4, 4);
        previousMonth = month;
        lowClose = std::min(lowClose, day.close);
        highClose = std::max(highClose, day.close);
        lowRatio = std::min(lowRatio, day.retailRatio);
        highRatio = std::max(highRatio, day.retailRatio);
        m_days.push_back(std::move(day));
    }
    // The tick offsets are pixels for this height; when the panel's height changes they have to be
    // placed again.
    const int32_t height = m_retailPanel ? m_retailPanel->Height : 0;
    BuildRatioAxis(lowRatio, highRatio, height, m_retailScales, m_ratioTicks);
    // The same interval count BuildRatioAxis used, so the index ticks fall on the ratio's grid
    // lines.
    const int32_t n = std::max(1, (m_retailScales.top - m_retailScales.bottom) / tlchips_data::kRatioStep);
    BuildIndexAxis(lowClose, highClose, n, height, m_retailScales, m_retailIndexTicks);
    ShowLatestEntry();
}

// Adds the PER to the days RebuildRetail made; without days there is nothing to fill and the
// former axes stay.
void ToplegalChipsUI::RebuildPer()
{
    GameCenter* center = Center();
    if (!center || m_days.empty())
        return;
    float lowPer = tlchips_data::kPerStart, highPer = -tlchips_data::kPerStart;
    float lowClose = tlchips_data::kCloseStart, highClose = -tlchips_data::kCloseStart;
    for (ChipsDay& day : m_days) {
        if (RefPtr<GameCenter::NetProfileData> profit = center->netProfiles.FindByName(day.date)) {
            // The PER is cell3 over cell4. A cell4 of zero or less gives 0, and so does a quotient
            // that is not finite; such a day still counts as present and pulls the lower bound to
            // 0.
            const double per = profit->cell4 > 0 ? profit->cell3 / profit->cell4 : 0;
            day.per = std::isfinite(per) ? float(per) : 0.0f;
            day.perPresent = true;
            lowPer = std::min(lowPer, day.per);
            highPer = std::max(highPer, day.per);
        }
        // The index range covers the days without a PER as well.
        lowClose = std::min(lowClose, day.close);
        highClose = std::max(highClose, day.close);
    }
    const int32_t height = m_perPanel ? m_perPanel->Height : 0;
    BuildPerAxis(lowPer, highPer, height, m_perScales, m_perTicks);
    // One tick more than intervals: five PER ticks give the index axis four intervals.
    const int32_t n = std::max<int32_t>(1, int32_t(m_perTicks.size()) - 1);
    BuildIndexAxis(lowClose, highClose, n, height, m_perScales, m_perIndexTicks);
    ShowLatestEntry();
}

// Refills one group's bars and its scale from one list; the other groups stay as they are. An
// index outside the four lists changes nothing.
void ToplegalChipsUI::RebuildGroupSeries(int32_t listIndex)
{
    const int32_t k = tlchips_data::SeriesOfList(listIndex);
    GameCenter* center = Center();
    if (k < 0 || !center)
        return;
    std::vector<GroupBar>& series = m_series[k];
    series.clear();
    double low = tlchips_data::kGroupStart, high = -tlchips_data::kGroupStart;
    const RecordList<GameCenter::MarketCorporateData>& list = center->marketCorporateSeries[listIndex];
    const size_t count = list.Count();
    // Read back to front, so the list's first record becomes the last bar, at the chart's right
    // edge. The decrement sits in the test because an unsigned index cannot go below zero.
    for (size_t i = count; i-- > 0;) {
        RefPtr<GameCenter::MarketCorporateData> row = list.At(i);
        if (!row)
            continue;
        GroupBar bar;
        bar.date = row->date.size() > 4 ? row->date.substr(4) : std::string();
        // A figure that is not finite becomes 0, which keeps the bounds and the painter's clamp
        // meaningful; 12345 becomes 123.45.
        bar.value = std::isfinite(row->cell5) ? row->cell5 / tlchips_data::kGroupDivisor : 0.0;
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
        series.push_back(std::move(bar));
    }
    if (series.empty()) {
        high = -tlchips_data::kEmptyGroup;
        low = tlchips_data::kEmptyGroup;
    }
    m_groupScales[k] = GroupScaleFor(low, high);
}

void ToplegalChipsUI::OnChartDoubleClick(int32_t, int32_t x, int32_t y)
{
    // The cursor shows where it finds an entry.
    intraday::ToggleCursor(
        m_cursorShown, m_pointerX, m_pointerY, x, y, [this] { ShowLatestEntry(); }, [this] { PickEntryAtPointer(); },
        false);
}

void ToplegalChipsUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(m_cursorShown, m_pointerX, m_pointerY, x, y, [this] { PickEntryAtPointer(); });
}

// Finds the day whose slot holds the pointer, whose x counts from the panel's left edge. At 600
// pixels and 60 days a slot is 10 wide, so x = 37 picks index 3.
void ToplegalChipsUI::PickEntryAtPointer()
{
    if (m_days.empty() || !m_retailPanel)
        return;
    const float panelWidth = float(m_retailPanel->Width);
    const float w = panelWidth / float(m_days.size());
    // Stored before SelectEntry runs, which places the cursor with it.
    m_barWidth = w;
    if (!(w > 0))
        return;
    const float x = float(m_pointerX);
    int32_t chosen = -1;
    for (size_t i = 0; i < m_days.size(); ++i) {
        const float centre = (float(i) + 0.5f) * w;
        const float left = centre - w / 2, right = centre + w / 2;
        if (right < 0 || left > panelWidth)
            continue;
        if (x > left && x < right) {
            chosen = int32_t(i);
            break;
        }
        // Reached for an x exactly on a slot's border, which goes to the day on its left: x = 30
        // picks index 2. An x at or before the panel's left edge picks the first day.
        if (x <= left) {
            chosen = i == 0 ? 0 : int32_t(i) - 1;
            break;
        }
    }
    // A pointer at or past the right edge matches no slot; the cursor and the labels keep their
    // last state.
    if (chosen < 0)
        return;
    m_cursorIndex = chosen;
    SelectEntry();
    m_cursorShown = true;
}

void ToplegalChipsUI::SelectEntry()
{
    // The index may be left from a longer list of days, since a rebuild does not reset it.
    if (m_cursorIndex < 0 || size_t(m_cursorIndex) >= m_days.size())
        return;
    const ChipsDay& day = m_days[size_t(m_cursorIndex)];
    tlchips_data::SetCaption(m_xLabel, day.date);
    // The centre of the day's slot: index 3 with slots of 10 gives 35.
    m_cursorX = int32_t((float(m_cursorIndex) + 0.5f) * m_barWidth);
    ShowEntry(day);
}

void ToplegalChipsUI::ShowLatestEntry()
{
    // A rebuild must not take the labels away from the day under the cursor. On the last day the
    // cursor and the latest entry agree, so the labels are refreshed.
    if (m_cursorShown && m_cursorIndex < int32_t(m_days.size()) - 1)
        return;
    if (!m_days.empty())
        ShowEntry(m_days.back());
}

void ToplegalChipsUI::ShowEntry(const ChipsDay& day)
{
    const float ratio = day.retailRatio;
    tlchips_data::SetColour(m_lastRetailLabel, kChipsFlat);
    tlchips_data::SetCaption(m_lastRetailLabel, PrintfText("%.02f%%", double(ratio)));
    if (ratio > 0) {
        tlchips_data::SetColour(m_lastRetailLabel, kChipsRise);
        tlchips_data::SetCaption(m_lastRetailLabel, PrintfText("+%.02f%%", double(ratio)));
    } else if (ratio < 0) {
        tlchips_data::SetColour(m_lastRetailLabel, kChipsFall);
    }
    tlchips_data::SetCaption(m_retailLongLabel, GetText(tlchips_data::kIntegerText, day.retailLong));
    tlchips_data::SetCaption(m_retailShortLabel, GetText(tlchips_data::kIntegerText, day.retailShort));
    // The hint serves as a fixed suffix, so the caption is made whole each time and does not grow
    // with every call.
    if (m_txfUpdateLabel)
        m_txfUpdateLabel->Caption = (day.date.size() > 4 ? day.date.substr(4) : std::string()) + m_txfUpdateLabel->Hint;
    // Comes after the captions above because it replaces them: a ratio of exactly 0 shows "-" for
    // the long and short counts too.
    if (ratio == 0) {
        tlchips_data::SetCaption(m_retailShortLabel, "-");
        tlchips_data::SetCaption(m_retailLongLabel, "-");
        tlchips_data::SetCaption(m_lastRetailLabel, "-");
    }
    tlchips_data::SetCaption(m_latestPerLabel, PrintfText("%.02f", double(day.per)));
    tlchips_data::SetColour(m_latestPerLabel, tlchips_data::ColourOf(PerColour(day.per)));
}

void ToplegalChipsUI::PaintChipsCell(VisualComponent* control, const VCHandlerArgs& args)
{
    DrawLabelValueRow(control, args, [&args](VCListBox& list, const std::string& text) {
        const VCFontStyle saved = list.Canvas.Font;
        VCFontStyle font = list.Font;
        font.HAlign = VCFontStyle::ALIGN_LEFT;
        font.VAlign = VCFontStyle::VALIGN_TOP;
        // A lone "-" stands for no value and keeps the list's own colour, as "0" does; only a
        // minus with something after it is a fall.
        if (!text.empty() && text[0] == '-' && text != "-")
            font.TextColor = kChipsFall;
        else if (text != "0" && text != "-")
            font.TextColor = kChipsRise;
        list.Canvas.Font = font;
        int32_t tw = 0, th = 0;
        // Measured after the font is set, as the width decides where the right-aligned text
        // starts.
        list.Canvas.MeasureText(text, tw, th);
        const DisplayRect& cell = args.Rect;
        // Ends the text one padding before the cell's right edge and centres it vertically: 16
        // high in a cell of 24 starts 4 below its top.
        list.Canvas.MoveTo(cell.right - list.TextPadding - tw, cell.top + (cell.bottom - cell.top - th) / 2);
        list.Canvas.DrawText(text);
        list.Canvas.Font = saved; // the next label cell draws in the list's own font
    });
}
