// The shareholding page's weeks: the week rows from the weekly bars, the
// holding distribution and the insiders' holdings, the weekly list and the
// three descriptions.
#include "screens/chips/AnalyseShareholderUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChipsDateAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace share_weeks {

// Pairs weekly bars with the holding distribution of the same week, and derives the weekly list,
// the scroll range and three descriptions from the resulting rows. BuildWeekRows sums levels into
// groups of large and small holders, takes changes against the row before, and ends with
// ComputeScales and FillDescriptions. Figures that cannot be known travel as NaN shares or
// negative holder counts, so one bad level marks its whole sum and the text helpers print a dash.
// The painters work from the finished cell texts, and DrawSplitCell serves the director list too.
constexpr int32_t kRiseMark = 1;
constexpr int32_t kFallMark = 2;
constexpr int32_t kNumberText = 9;
constexpr int32_t kIntegerText = 16;
constexpr int32_t kShortDateText = 106;
constexpr int32_t kLongDateText = 107;
constexpr int32_t kColouredText = 115;
constexpr int32_t kMajorTexts[3] = { 1701, 1702, 1703 };
constexpr int32_t kInsiderText = 1704;
constexpr int32_t kMinorTexts[2] = { 1705, 1706 };
// The lowest level each large-holder group sums; the sum runs up to the last level. Group 2 starts
// at level 11 and is printed with threshold 400, so entries at the same place in both tables have
// to describe the same group.
constexpr int32_t kMajorFirst[kShareholdingGroups] = { 9, 10, 11, 12, 13, 14 };
constexpr int32_t kMajorThreshold[kShareholdingGroups] = { 100, 200, 400, 600, 800, 1000 };
// The highest level each small-holder group sums, going down to level 0: group 2 takes levels 4 to
// 0 and is printed with threshold 20.
constexpr int32_t kMinorLast[kShareholdingGroups] = { 1, 2, 4, 5, 7, 8 };
constexpr int32_t kMinorThreshold[kShareholdingGroups] = { 5, 10, 20, 30, 50, 100 };
const VCColor kRiseText { 0.882353f, 0.231373f, 0.231373f, 1 };
const VCColor kFallText { 0.192157f, 0.662745f, 0.192157f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
const VCColor kRule { 0.3f, 0.3f, 0.3f, 1 };

// No stock has more holders than the island has people: a level's count
// that is negative, no number or past this is no count, and the group's
// holders are then unknown (kUnknownHolders, drawn as "—").
constexpr float kMostHolders = 100000000.0f;
// Has to stay negative, since AddedHolders and HoldersText test the sign and not this very value.
constexpr int64_t kUnknownHolders = -1;
// A figure no count is, printed where the count goes and then replaced.
constexpr int64_t kHoldersStandIn = 987654321987;
constexpr const char* kHoldersStandInText = "987654321987";

// Holders so far and a level's count, cut to a whole count.
int64_t AddedHolders(int64_t holders, float count)
{
    // Once unknown, a total stays unknown whatever is added later. The negated test also catches
    // NaN, which fails both comparisons. So 500 and 20.9 give 520, while 500 and -3 give -1, and
    // adding 40 to that still gives -1.
    if (holders < 0 || !(count >= 0 && count < kMostHolders))
        return kUnknownHolders;
    return holders + int64_t(count);
}

// Server figures may be anything: a float that does not fit is clamped, not
// converted out of range.
int32_t ClampInt(double value)
{
    // Only NaN differs from itself, and clamping would let it through to the cast. Both 32-bit
    // limits are exact in a double, so after the clamp the cast fits.
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// Reads a number from fixed places: with "20240517", from 4 and count 2 give 5. A non-digit makes
// the whole result 0, while text that ends early gives the digits read so far. Callers here ask
// for four digits at most, so the value cannot overflow.
int32_t Digits(const std::string& text, size_t from, size_t count)
{
    int32_t value = 0;
    for (size_t i = from; i < from + count && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The markup forms of kRiseText, kFallText and kWhiteText. A colour changed in one set has to be
// changed in the other, or the descriptions and the list cells will differ.
const char* ChangeColour(double change) { return change > 0 ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff"; }

// The mark follows the sign of change, not of the printed number, so both have to come from the
// same value. Zero gets no mark.
std::string Marked(double change, const std::string& number)
{
    if (change > 0)
        return GetText(kRiseMark) + number;
    if (change < 0)
        return GetText(kFallMark) + number;
    return number;
}

std::string ColouredFloat(float change)
{
    // A change is NaN when the share of either week is unknown. Without this test it would pass
    // for no change, as it is neither above nor below zero.
    if (!std::isfinite(change))
        return kNoNumberText;
    // A change shown as 0.00 is no change: no sign, arrow or colour.
    const double shown = ShownValue(double(change), 2);
    return GetText(kColouredText, ChangeColour(shown), Marked(shown, GetText(kNumberText, shown)));
}

std::string ColouredInt(int64_t change)
{
    // The difference arrives in 64 bits and is cut to the 32 bits the text is given: 4000000000
    // becomes 2147483647, and the sign, and so the colour, is kept.
    const int32_t value = ClampInt(double(change));
    return GetText(kColouredText, ChangeColour(value), Marked(value, GetText(kIntegerText, value)));
}

void SetLines(VCHTMLViewer* viewer, const std::vector<std::string>& lines)
{
    if (!viewer)
        return;
    viewer->Document = lines;
    viewer->UpdateDocument(false, 0);
}

// A figure no share is, printed where the share goes and then replaced.
constexpr double kShareStandIn = 987654321.25;
constexpr const char* kShareStandInText = "987654321.25";
// A little wider than the limit of 100 in LevelShare: IsShownShare accepts 100.4 and refuses
// 100.6.
constexpr float kLargestShare = 100.5f;

std::string DashedShare(std::string text)
{
    const size_t at = text.find(kShareStandInText);
    if (at != std::string::npos)
        text.replace(at, std::strlen(kShareStandInText), kNoNumberText);
    return text;
}

// The level's share, NaN when it is no share.
float LevelShare(float percent) { return percent >= 0 && percent <= 100 ? percent : std::nanf(""); }

// Display text `id` ("%d ... %d ..., %s") with a group's holders and their
// change from the week before; unknown holders read "—", and so does the
// change beside either side unknown.
std::string HoldersText(int32_t id, int32_t lots, int64_t holders, int64_t before)
{
    // The change needs both weeks: 1200 holders after 1150 give 50, but 1200 after the unknown -1
    // gives the dash and not 1201.
    const std::string change =
        holders < 0 || before < 0 ? std::string(kNoNumberText) : ColouredInt(holders - before);
    if (holders >= 0)
        return GetText(id, lots, holders, change);
    // The count's place in the text takes a number, so a dash cannot be passed there; it is put in
    // afterwards.
    std::string text = GetText(id, lots, kHoldersStandIn, change);
    const size_t at = text.find(kHoldersStandInText);
    if (at != std::string::npos)
        text.replace(at, std::strlen(kHoldersStandInText), kNoNumberText);
    return text;
}

} // namespace share_weeks

// NaN fails both comparisons and so counts as not shown.
bool IsShownShare(float percent) { return percent >= 0 && percent <= share_weeks::kLargestShare; }

// Prints a share inside a display text, or the dash in its place when the share is NaN or
// infinite. The overloads differ only in what is formatted ahead of the share, and a finite share
// is printed without a range check.
std::string ShareText(int32_t id, float percent)
{
    using namespace share_weeks;
    return std::isfinite(percent) ? GetText(id, double(percent)) : DashedShare(GetText(id, kShareStandIn));
}

std::string ShareText(int32_t id, const std::string& leading, float percent)
{
    using namespace share_weeks;
    return std::isfinite(percent) ? GetText(id, leading, double(percent))
                                 : DashedShare(GetText(id, leading, kShareStandIn));
}

std::string ShareText(int32_t id, int32_t lots, const std::string& change, float percent)
{
    using namespace share_weeks;
    return std::isfinite(percent) ? GetText(id, lots, change, double(percent))
                                 : DashedShare(GetText(id, lots, change, kShareStandIn));
}

int32_t AnalyseShareholderUI::MajorThreshold(int32_t group)
{
    return group >= 0 && group < kShareholdingGroups ? share_weeks::kMajorThreshold[group] : 0;
}

int32_t AnalyseShareholderUI::MinorThreshold(int32_t group)
{
    return group >= 0 && group < kShareholdingGroups ? share_weeks::kMinorThreshold[group] : 0;
}

// A group out of range gets the level after the last one, so a loop going up from it does not run
// at all. The -1 of MinorLastLevel does the same for a loop going down.
int32_t AnalyseShareholderUI::MajorFirstLevel(int32_t group)
{
    return group >= 0 && group < kShareholdingGroups ? share_weeks::kMajorFirst[group] : kShareholdingLevels;
}

int32_t AnalyseShareholderUI::MinorLastLevel(int32_t group)
{
    return group >= 0 && group < kShareholdingGroups ? share_weeks::kMinorLast[group] : -1;
}

// Walks the bars and looks for the distribution record of each one's week. A bar without such a
// record adds no row, so neighbours in m_weeks are the nearest weeks with data, not necessarily
// calendar neighbours, and changes are taken between them. The list, the scroll range, the scales
// and the descriptions depend on the finished rows and so come last.
void AnalyseShareholderUI::BuildWeekRows()
{
    using namespace share_weeks;
    GameCenter* center = Center();
    if (!center)
        return;
    const std::string& code = Symbol();
    const auto& bars = center->weeklyKLine;
    const auto& distribution = center->shareHoldingDistributions;
    size_t distributionCount = 0, barCount = 0;
    bool held = false;
    {
        // Both locks are held together so that the keys and counts of the two lists belong to one
        // moment. Other code that takes both has to keep this order, or two threads could wait for
        // each other. The locks are gone before the rows are built, so records fetched later are
        // tested for null.
        RefMutexLock lockA(distribution.mutex());
        RefMutexLock lockB(bars.mutex());
        held = distribution.Key() == code && bars.Key() == code;
        distributionCount = distribution.Count();
        barCount = bars.Count();
    }
    if (!held || distributionCount == 0 || barCount <= 1)
        return;
    // This list runs from newest to oldest, opposite to the bars, so its last record is the
    // oldest.
    RefPtr<GameCenter::ShareHoldingDistribution> oldest = distribution.At(distributionCount - 1);
    if (!oldest)
        return;
    const std::string oldestDate = oldest->cell0;
    // The insiders' list is optional: when it is held for another symbol the rows are still built,
    // with the insiders' figures left at their defaults.
    const bool insidersHeld = [&] {
        RefMutexLock lock(center->supervisors.mutex());
        return center->supervisors.Key() == code;
    }();
    m_weeks.clear();
    // The search moves from the oldest record towards index 0 while the bars move forward in time,
    // so records older than the last match are not tried again. A bar without a match leaves the
    // start where it was.
    size_t search = distributionCount - 1;
    int32_t previousYear = 0, previousMonth = 0;
    // The K-line lists run oldest to newest.
    for (size_t b = 0; b < barCount; ++b) {
        RefPtr<GameCenter::CandleChartData> bar = bars.At(b);
        // Dates written as year, month and day digits sort as text in date order. The size test
        // ensures that the fixed places read below exist.
        if (!bar || bar->date.size() < 8 || bar->date < oldestDate)
            continue;
        ShareholdingWeek row;
        const std::string& date = bar->date;
        const int32_t year = Digits(date, 0, 4), month = Digits(date, 4, 2), day = Digits(date, 6, 2);
        row.axisLabel = DayAxisLabel(date, year, month, previousYear, previousMonth);
        row.date = date;
        // This is more than display text: IsSameWeek compares it with a record date written like
        // 2024/05/17, so the display text has to remain a date in a form that it reads.
        row.longDate = GetText(kLongDateText, year, month, day);
        row.shortDate = GetText(kShortDateText, month, day);
        row.open = bar->open;
        row.close = bar->close;
        row.high = bar->high;
        row.low = bar->low;
        row.volume = bar->volume;
        if (insidersHeld)
            if (RefPtr<GameCenter::SupervisorData> insiders = center->supervisors.FindByName(date)) {
                // Cell 1 is the directors' and supervisors' holding; cells 2
                // to 4 are the foreign, trust and dealer holdings.
                row.insiders = insiders->cell1;
                row.allShares = insiders->cell5;
            }
        // The counter is lowered inside the test, so the record at search is tried first and index
        // 0 last, and the unsigned counter does not wrap while the body runs.
        for (size_t d = search + 1; d-- > 0;) {
            RefPtr<GameCenter::ShareHoldingDistribution> record = distribution.At(d);
            if (!record || record->cell0.size() < 8)
                continue;
            const std::string& c = record->cell0;
            const std::string recordDate = c.substr(0, 4) + "/" + c.substr(4, 2) + "/" + c.substr(6, 2);
            if (!IsSameWeek(recordDate, row.longDate))
                continue;
            row.holders = record->cell3;
            // A week without holders has no average rather than an endless one.
            row.average = record->cell3 > 0 ? float(record->cell4) / float(record->cell3) : 0;
            // Points into m_weeks, so it holds only until the push_back below, which may move the
            // rows. It is null for the first row, whose changes keep their defaults.
            const ShareholdingWeek* previous = m_weeks.empty() ? nullptr : &m_weeks.back();
            for (int32_t g = 0; g < kShareholdingGroups; ++g) {
                for (int32_t level = kMajorFirst[g]; level < kShareholdingLevels; ++level) {
                    // One level without a valid share turns the group's sum into NaN for good, as
                    // a bad count does for the holders. The share counts are clamped at each step
                    // instead, so they stay numbers.
                    row.majorPercent[g] += LevelShare(record->levels[level][2]);
                    row.majorHolders[g] = AddedHolders(row.majorHolders[g], record->levels[level][0]);
                    row.majorShares[g] = ClampInt(float(row.majorShares[g]) + record->levels[level][1]);
                }
                for (int32_t level = kMinorLast[g]; level >= 0; --level) {
                    row.minorPercent[g] += LevelShare(record->levels[level][2]);
                    row.minorHolders[g] = AddedHolders(row.minorHolders[g], record->levels[level][0]);
                    row.minorShares[g] = ClampInt(float(row.minorShares[g]) + record->levels[level][1]);
                }
                // Large holders with 5000 shares and insiders with 1200 leave 3800 free, which is
                // 38 percent of 10000 shares in all; insiders with 6000 would leave 0. A group
                // without shares keeps the defaults for all three free figures.
                if (row.majorShares[g] > 0) {
                    // The large holders less the directors' holding, never below none.
                    row.freeShares[g] = ClampInt(std::max(0.0, double(row.majorShares[g]) - row.insiders));
                    if (row.allShares > 0)
                        row.freePercent[g] = LevelShare(float(row.freeShares[g]) / float(row.allShares) * 100.0f);
                    if (previous)
                        row.freeChange[g] = ClampInt(double(row.freeShares[g]) - previous->freeShares[g]);
                }
                if (previous) {
                    // Widened to double before subtracting, because two 32-bit figures can lie
                    // further apart than 32 bits can hold.
                    row.majorChange[g] = ClampInt(double(row.majorShares[g]) - previous->majorShares[g]);
                    row.minorChange[g] = ClampInt(double(row.minorShares[g]) - previous->minorShares[g]);
                }
            }
            m_weeks.push_back(row);
            // The next bar starts at this same record and not at the one after it, so two bars
            // within one week can both use it.
            search = d;
            break;
        }
    }
    // The chosen groups are clamped into local copies, so the array reads below stay in range and
    // the members keep their values.
    const int32_t major = std::clamp(majorGroup, 0, kShareholdingGroups - 1);
    const int32_t minor = std::clamp(minorGroup, 0, kShareholdingGroups - 1);
    if (m_distribListBox) {
        m_distribListBox->Items.clear();
        // Newest week first, stopping before week 0, which has nothing to be compared with: three
        // weeks give list rows for weeks 2 and 1. Six cells go in for each week, and
        // PaintDistribCell relies on the changes being cells 2 and 4, counted from 0.
        for (size_t i = m_weeks.size(); i-- > 1;) {
            const ShareholdingWeek& row = m_weeks[i];
            const ShareholdingWeek& before = m_weeks[i - 1];
            // A difference with NaN on either side is NaN, so an unknown share puts a dash in its
            // own week's change and in that of the week after.
            auto number = [](float v) { return std::isfinite(v) ? GetText(kNumberText, double(v)) : kNoNumberText; };
            m_distribListBox->Items.push_back(row.shortDate);
            m_distribListBox->Items.push_back(number(row.majorPercent[major]));
            m_distribListBox->Items.push_back(number(row.majorPercent[major] - before.majorPercent[major]));
            m_distribListBox->Items.push_back(number(row.freePercent[major]));
            m_distribListBox->Items.push_back(number(row.freePercent[major] - before.freePercent[major]));
            m_distribListBox->Items.push_back(number(row.minorPercent[minor]));
        }
    }
    const int32_t rows = int32_t(m_weeks.size());
    if (rows < visibleWeeks)
        visibleWeeks = rows;
    // A panel 600 wide showing 30 weeks gives bars 20 wide. With no weeks or no panel the width is
    // 0, which also avoids a division by zero.
    barWidth = visibleWeeks > 0 && m_ratioPanel ? float(m_ratioPanel->Width) / float(visibleWeeks) : 0;
    if (m_scrollBar) {
        // With 50 rows and 30 visible, Max is 20. Position starts there, at the end where the
        // newest weeks are.
        m_scrollBar->Max = std::max(0, rows - visibleWeeks);
        m_scrollBar->Position = m_scrollBar->Max;
    }
    ComputeScales();
    FillDescriptions();
}

// Describes the newest week and its change from the row before. With fewer than two rows both
// weeks are default ones, so the three texts are still written, from default figures.
void AnalyseShareholderUI::FillDescriptions()
{
    using namespace share_weeks;
    const int32_t major = std::clamp(majorGroup, 0, kShareholdingGroups - 1);
    const int32_t minor = std::clamp(minorGroup, 0, kShareholdingGroups - 1);
    ShareholdingWeek newest, previous;
    if (m_weeks.size() >= 2) {
        newest = m_weeks.back();
        previous = m_weeks[m_weeks.size() - 2];
    }
    const int32_t majorAt = MajorThreshold(major), minorAt = MinorThreshold(minor);
    // The change is passed as finished markup ahead of the share, the order in which ShareText
    // hands them to GetText, so these display texts need their places in that order.
    const std::string joined = ShareText(kMajorTexts[0], majorAt,
                                         ColouredFloat(newest.majorPercent[major] - previous.majorPercent[major]),
                                         newest.majorPercent[major]) +
                               "<br>" +
                               ShareText(kMajorTexts[1], majorAt,
                                         ColouredFloat(newest.freePercent[major] - previous.freePercent[major]),
                                         newest.freePercent[major]) +
                               "<br>" +
                               HoldersText(kMajorTexts[2], majorAt, newest.majorHolders[major],
                                           previous.majorHolders[major]);
    SetLines(m_descriptions[0], { "<b>", joined, "</b>" });
    // One side is widened to 64 bits before the subtraction, so the difference cannot wrap;
    // ColouredInt then limits it for printing.
    SetLines(m_descriptions[1],
             { "<b>",
               GetText(kInsiderText, newest.insiders,
                       ColouredInt(int64_t(newest.insiders) - previous.insiders)),
               "</b>" });
    const std::string minorText =
        ShareText(kMinorTexts[0], minorAt, ColouredFloat(newest.minorPercent[minor] - previous.minorPercent[minor]),
                  newest.minorPercent[minor]) +
        "<br>" +
        HoldersText(kMinorTexts[1], minorAt, newest.minorHolders[minor], previous.minorHolders[minor]);
    SetLines(m_descriptions[2], { "<b>", minorText, "</b>" });
}

void AnalyseShareholderUI::PaintDistribCell(VisualComponent* control, const VCHandlerArgs& args)
{
    using namespace share_weeks;
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    const int32_t column = args.Index % kDistribColumns;
    // The colour follows the printed figure and not the stored one, so a slight fall printed as
    // -0.00 reads back as zero and stays white.
    if (column == 2 || column == 4) {
        float value = 0;
        ParseFloatPrefix(text, value);
        VCFontStyle font = list->Font;
        font.TextColor = value > 0 ? kRiseText : value < 0 ? kFallText : kWhiteText;
        list->Canvas.Font = font;
    }
    list->Canvas.DrawText(text);
    // Runs along the top edge of the cell, so the cells of a week together show one line above it.
    list->Canvas.Color = kRule;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.top);
    list->Canvas.LineTo(args.Rect.right, args.Rect.top);
}

// Draws one or two lines of text in a cell, split at the first two-character mark. A null colour
// keeps that of the canvas font.
void AnalyseShareholderUI::DrawSplitCell(VCListBox& list, const std::string& text, const DisplayRect& rect,
                                         const VCColor* upper, const VCColor* lower)
{
    const size_t split = text.find("\\n");
    if (split == std::string::npos) {
        // Text without a mark takes only the lower colour; upper is not looked at.
        if (lower) {
            VCFontStyle font = list.Canvas.Font;
            font.TextColor = *lower;
            list.Canvas.Font = font;
        }
        list.Canvas.DrawText(text);
        return;
    }
    std::string first = text.substr(0, split), rest = text.substr(split + 2);
    // Further breaks of a long text go: the cell has two lines.
    for (size_t more = rest.find("\\n"); more != std::string::npos; more = rest.find("\\n", more))
        rest.erase(more, 2);
    int32_t w = 0, h = 0;
    // The two lines stand half the measured height above and below the cell's middle: in a cell
    // from 0 to 40 with a height of 16 they are placed at 12 and 28.
    list.Canvas.MeasureText(text, w, h);
    const int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // Kept so that the second line starts from the original font and not from the upper colour,
    // and so that the canvas has its font back at the end.
    const VCFontStyle base = list.Canvas.Font;
    VCFontStyle font = base;
    if (upper)
        font.TextColor = *upper;
    list.Canvas.Font = font;
    list.Canvas.MoveTo(cx, cy - h / 2);
    list.Canvas.DrawText(first);
    font = base;
    if (lower)
        font.TextColor = *lower;
    list.Canvas.Font = font;
    list.Canvas.MoveTo(cx, cy + h / 2);
    list.Canvas.DrawText(rest);
    list.Canvas.Font = base;
}

// The index is tested against Headers and not Items. Headers go through the same splitting as
// cells, so a mark in a header's text gives it two lines.
void AnalyseShareholderUI::PaintHeaderCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Headers.size())
        return;
    DrawSplitCell(*list, list->Headers[size_t(args.Index)], args.Rect, nullptr, nullptr);
}
