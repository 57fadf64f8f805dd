// The index chart cell: the index feed subscription, the bars of the day
// from the feed's rows, the whole-percent scale and the name line.
#include "screens/techchart/ViewExpChartUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/FeedFields.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "screens/stockchart/Chart2IndexFeed.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr int32_t kExpCellTextUp = 1, kExpCellTextDown = 2;
constexpr int32_t kExpCellTextValue = 9;
constexpr int32_t kExpCellTextHour = 10;
constexpr int32_t kExpCellTextAmount = 58;
// Added to the name's text id: index 3001 has its feed destination in text 3003.
constexpr int32_t kExpCellDestinationOffset = 2;
constexpr int32_t kExpCellFontIncrease = 2;
constexpr int32_t kExpCellOpenHour = 9;
constexpr int32_t kExpCellLastHour = 13, kExpCellAfterCloseMinute = 31;
constexpr int32_t kExpCellMarks = 5;
constexpr float kExpCellHourStep = 4.5f;
// Rows with fewer fields are skipped as incomplete.
constexpr size_t kExpCellRowFields = 6;
// Texts 58 and 36 count in 10^8.
constexpr double kExpCellAmountUnit = 100000000.0;
constexpr size_t kExpCellChangeChars = 63; // 62 and the terminator

} // namespace

namespace chartcell {

// Each usable row is placed by its stamp rounded up to the minute. Rows at 09:00:01 with 100 and
// at 09:01:00 with 105 both belong to offset 60: the bar opens at 100 and closes at 105, while its
// high and low stay at 100. Later rows of a bar change its close alone.
void IndexBarsFromRows(const std::vector<std::string>& rows, std::vector<ChartBar>& bars)
{
    bars.clear();
    int64_t base = 0;
    bool haveBase = false;
    // The start of the last row's day: rows of one day share it.
    int cachedDate = -1;
    int64_t dayStart = 0;
    // A full day is 16,200 rows, sixty to a bar: only the stamp is read of
    // each; the value of the newest bar's last row is read once it is known.
    std::string_view pendingValue;
    // Writes the waiting value into the newest bar, so it has to run before another bar is added
    // and once more after the loop. The view points into `rows`, which stays unchanged meanwhile.
    auto settle = [&] {
        if (!pendingValue.empty() && !bars.empty())
            bars.back().close = float(FeedDouble(pendingValue));
        pendingValue = std::string_view();
    };
    for (const std::string& row : rows) {
        const std::string_view text(row);
        // One pass over the row for the first two commas and a count to the
        // fifth (rows of fewer than six fields are left out).
        size_t stampEnd = 0, valueEnd = 0, commas = 0;
        // The scan stops at the fifth comma, so the rest of a long row is not read.
        for (size_t i = 0; i < text.size() && commas + 1 < kExpCellRowFields; ++i) {
            if (text[i] != ',')
                continue;
            if (commas == 0)
                stampEnd = i;
            else if (commas == 1)
                valueEnd = i;
            ++commas;
        }
        // The digits below are read from positions 0 to 13; a stamp of at least 14 characters
        // keeps those reads inside the row.
        if (commas + 1 < kExpCellRowFields || stampEnd < 14)
            continue;
        const std::string_view value = text.substr(stampEnd + 1, valueEnd - stampEnd - 1);
        // A character that is not a digit counts as 0, so a garbled stamp gives an odd time but no
        // failure.
        auto digits = [&text](size_t at, size_t count) {
            int number = 0;
            for (size_t i = at; i < at + count; ++i)
                number = number * 10 + (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0);
            return number;
        };
        const int year = digits(0, 4), month = digits(4, 2), day = digits(6, 2);
        int hour = digits(8, 2), minute = digits(10, 2);
        const int second = digits(12, 2);
        const int date = (year * 100 + month) * 100 + day;
        if (date != cachedDate) {
            cachedDate = date;
            dayStart = TaiwanEpochSeconds(year, month, day, 0, 0, 0);
        }
        // The first complete row fixes the zero point, even when its own hour is too late to give
        // a bar.
        if (!haveBase) {
            base = dayStart + kExpCellOpenHour * 3600;
            haveBase = true;
        }
        if (hour > kExpCellLastHour)
            continue;
        // The minute is tested before it is rounded up. A row at 13:30:05 therefore still gets a
        // bar, at 13:31 or offset 16,260, while one at 13:31:00 only replaces the last close.
        if (hour == kExpCellLastHour && minute >= kExpCellAfterCloseMinute) {
            if (!bars.empty())
                pendingValue = value;
            continue;
        }
        // A stamp at 09:59:30 becomes 10:00, so the carry into the hour is needed for both the
        // offset and the hour label.
        if (second != 0 && ++minute == 60) {
            minute = 0;
            ++hour;
        }
        // Taiwan keeps no daylight saving: a day's times are plain offsets.
        const int64_t offset = dayStart + hour * 3600 + minute * 60 - base;
        // Rows whose dates lie far apart can exceed 32 bits; clamping keeps the narrowing from
        // wrapping round.
        const int32_t at = int32_t(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
        if (!bars.empty() && bars.back().timeOffset == at) {
            pendingValue = value;
            continue;
        }
        settle();
        ChartBar bar;
        bar.timeOffset = at;
        // Full hours carry the axis text; 10:00 is offset 3600.
        if (offset % 3600 == 0)
            bar.shortLabel = GetText(kExpCellTextHour, hour);
        bar.open = bar.close = bar.high = bar.low = float(FeedDouble(value));
        // The test above looks at the newest bar alone. A row that returns to an older minute is
        // caught here, where it updates that bar's close instead of adding a second bar.
        AddOrUpdateBar(bars, std::move(bar));
    }
    settle();
}

void AddOrUpdateBar(std::vector<ChartBar>& bars, ChartBar bar)
{
    // Offsets are unique in the list, and rows come in time order: the
    // search runs from the newest bar.
    for (auto held = bars.rbegin(); held != bars.rend(); ++held) {
        if (held->timeOffset == bar.timeOffset) {
            held->close = bar.close;
            return;
        }
    }
    bars.push_back(std::move(bar));
}

} // namespace chartcell

ViewExpChartUI::ViewExpChartUI() = default;

ViewExpChartUI::~ViewExpChartUI() = default;

// Clearing the id is what starts a subscription: the next Update sees it empty and subscribes to
// the new destination.
void ViewExpChartUI::SetIndex(int32_t textId)
{
    m_indexTextId = textId;
    m_subscriptionId.clear();
    m_feedDestination = GetText(textId + kExpCellDestinationOffset);
}

// While there is no subscription id, the attempt is repeated at each update. On success the bars
// are built at once from the rows the record already holds, without waiting for a feed message.
void ViewExpChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_subscriptionId.empty() &&
        GetNydraExponentStompClient()->SubscribeLocked(m_feedDestination, m_subscriptionId))
        BuildBars();
}

// A hidden cell ignores messages altogether, the base class's share included. Neither branch sets
// `handled`, so the base class also sees the feed messages.
void ViewExpChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == FeedMessage::kIndexError) {
        // Setting the same index again drops the subscription id, and the next Update subscribes
        // anew.
        SetIndex(m_indexTextId);
    } else if (message.id == FeedMessage::kIndex && !m_subscriptionId.empty() &&
               message.Text() == m_subscriptionId) {
        BuildBars();
    }
    if (!handled)
        ViewChartUI::OnMessage(message, handled);
}

// The name is escaped here; `value` and `tail` go into the line as they are. The tail is added
// after NameLine has cut its part, so a long name cannot push it out.
void ViewExpChartUI::WriteMarketLine(int32_t fontIncrease, const std::string& name, const std::string& value,
                                     double change, double percent, const std::string& tail)
{
    if (!m_nameViewer)
        return;
    const char* colour = "#ffffff";
    char text[kExpCellChangeChars];
    std::snprintf(text, sizeof text, " 0.00(0.00%%)");
    // A change that prints as zero is flat.
    const int direction = legend::ChangeDirection(change, 2);
    if (direction > 0) {
        colour = "#e13b3b";
        // The plus sign is written by hand because %f prints none. The falling case needs no sign
        // of its own, as the negative number brings its minus: 12.5 and 0.08 print as
        // +12.50(+0.08%).
        std::snprintf(text, sizeof text, "%s+%.02f(+%.02f%%)", GetText(kExpCellTextUp).c_str(), change, percent);
    } else if (direction < 0) {
        colour = "#31a931";
        std::snprintf(text, sizeof text, "%s%.02f(%.02f%%)", GetText(kExpCellTextDown).c_str(), change, percent);
    }
    WriteNameLine(NameLine(m_nameViewer->Font.FontSize + fontIncrease, HtmlEscape(name), colour, value, text) + " " +
                  tail);
}

// On false the three outputs are left untouched, so callers set them beforehand.
bool ViewExpChartUI::BuildIndexNameLine(double& high, double& low, double& previousClose)
{
    indexfeed::IndexQuote quote;
    SubscribedExponent* record = indexfeed::ReadQuote(m_feedDestination, quote);
    if (!record)
        return false;
    double open = 0;
    record->GetOpenHighLow(open, high, low, previousClose);
    const double value = quote.value, amount = quote.amount;
    double change = quote.change, percent = quote.percent;
    // During trial matching on a trading day the change is shown as zero, which makes the line
    // white and flat.
    if (TradingDay() && indexfeed::InTrialMatching())
        change = percent = 0;
    std::string name = GetText(m_indexTextId);
    if (m_indexTextId != kTxfText)
        name = chartcell::HalfName(name);
    // The amount is shown in units of 10^8: 250,000,000,000 is passed to the text as 2500.
    WriteMarketLine(kExpCellFontIncrease, name, GetText(kExpCellTextValue, value), change, percent,
                    GetText(kExpCellTextAmount, amount / kExpCellAmountUnit));
    return true;
}

void ViewExpChartUI::UpdateNameText()
{
    double high = 0, low = 0, previousClose = 0;
    // Id 0 means that no index has been set. The prices filled in here are not needed for a text
    // update and are dropped.
    if (m_indexTextId > 0)
        BuildIndexNameLine(high, low, previousClose);
}

// Without a record the old bars and line stay. Otherwise the name line is written first, as the
// same call supplies the high, low and previous close for the scale. When the rows give no bars,
// the former scale and reference price remain.
void ViewExpChartUI::BuildBars()
{
    SubscribedExponent* record = indexfeed::FindRecord(m_feedDestination);
    if (!record)
        return;
    m_bars.clear();
    double high = 0, low = 0, previousClose = 0;
    BuildIndexNameLine(high, low, previousClose);
    chartcell::IndexBarsFromRows(record->Rows(), m_bars);
    if (m_bars.empty())
        return;
    // A quote without a high or low takes both from the closes. Closes of 100, 104 and 98 give 104
    // and 98. The negated comparison also catches a NaN.
    if (!(high > 0) || !(low > 0)) {
        high = 0;
        low = 9999999;
        for (const ChartBar& bar : m_bars) {
            high = std::max(high, double(bar.close));
            low = std::min(low, double(bar.close));
        }
    }
    const chartcell::Scale scale = chartcell::PercentScale(float(high), float(low), float(previousClose), true);
    m_scaleTop = scale.top;
    m_scaleBottom = scale.bottom;
    // Kept for PaintChart, which draws the line against it.
    m_referencePrice = previousClose;
}

// The axis is worked out from the panel's present width at each paint, so it follows a resize
// without a call to BuildAxis. The session length is passed directly, since an index has no
// emerging session.
void ViewExpChartUI::PaintChart(VisualComponent* panel)
{
    std::vector<AxisMark> marks;
    const float w = float(panel->Width);
    for (int32_t i = 0; i < kExpCellMarks; ++i)
        marks.push_back({ GetText(kExpCellTextHour, kExpCellOpenHour + i), int32_t(float(i) * w / kExpCellHourStep) });
    m_pixelsPerSecond = w / kSessionSeconds;
    PaintFrame(panel, marks);
    PaintLine(panel, float(m_referencePrice), kSessionSeconds);
}
