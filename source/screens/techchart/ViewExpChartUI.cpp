// The index chart cell: the index feed subscription, the bars of the day
// from the feed's rows, the whole-percent scale and the name line.
#include "screens/techchart/ViewExpChartUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/FeedFields.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr int32_t kExpCellTextUp = 1, kExpCellTextDown = 2;
constexpr int32_t kExpCellTextValue = 9;
constexpr int32_t kExpCellTextHour = 10;
constexpr int32_t kExpCellTextAmount = 58;
constexpr int32_t kExpCellDestinationOffset = 2;
constexpr int32_t kExpCellFontIncrease = 2;
constexpr int32_t kExpCellAuctionHour = 8, kExpCellAuctionMinute = 25;
constexpr int32_t kExpCellOpenHour = 9;
constexpr int32_t kExpCellLastHour = 13, kExpCellAfterCloseMinute = 31;
constexpr int32_t kExpCellMarks = 5;
constexpr float kExpCellHourStep = 4.5f;
constexpr size_t kExpCellRowFields = 6;
// Texts 58 and 36 count in 10^8.
constexpr double kExpCellAmountUnit = 100000000.0;
constexpr size_t kExpCellChangeChars = 63; // 62 and the terminator

} // namespace

namespace chartcell {

void IndexBarsFromRows(const std::vector<std::string>& rows, std::vector<ChartBar>& bars)
{
    bars.clear();
    int64_t base = 0;
    bool haveBase = false;
    std::vector<std::string_view> fields;
    for (const std::string& row : rows) {
        SplitFeedFields(row, fields);
        if (fields.size() < kExpCellRowFields || fields[0].size() < 14)
            continue;
        const std::string stamp(fields[0]);
        const int year = DigitsAt(stamp, 0, 4), month = DigitsAt(stamp, 4, 2), day = DigitsAt(stamp, 6, 2);
        int hour = DigitsAt(stamp, 8, 2), minute = DigitsAt(stamp, 10, 2);
        const int second = DigitsAt(stamp, 12, 2);
        if (!haveBase) {
            base = TaiwanEpochSeconds(year, month, day, kExpCellOpenHour, 0, 0);
            haveBase = true;
        }
        const float value = float(FeedDouble(fields[1]));
        if (hour > kExpCellLastHour)
            continue;
        if (hour == kExpCellLastHour && minute >= kExpCellAfterCloseMinute) {
            if (!bars.empty())
                bars.back().close = value;
            continue;
        }
        if (second != 0 && ++minute == 60) {
            minute = 0;
            ++hour;
        }
        const int64_t offset = TaiwanEpochSeconds(year, month, day, hour, minute, 0) - base;
        ChartBar bar;
        bar.timeOffset = int32_t(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
        if (offset % 3600 == 0)
            bar.shortLabel = GetText(kExpCellTextHour, hour);
        bar.open = bar.close = bar.high = bar.low = value;
        auto same = std::find_if(bars.begin(), bars.end(),
                                 [&bar](const ChartBar& b) { return b.timeOffset == bar.timeOffset; });
        if (same != bars.end())
            same->close = value;
        else
            bars.push_back(std::move(bar));
    }
}

} // namespace chartcell

ViewExpChartUI::ViewExpChartUI() = default;

ViewExpChartUI::~ViewExpChartUI() = default;

void ViewExpChartUI::SetIndex(int32_t textId)
{
    m_indexTextId = textId;
    m_subscriptionId.clear();
    m_feedDestination = GetText(textId + kExpCellDestinationOffset);
}

void ViewExpChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_subscriptionId.empty() &&
        GetNydraExponentStompClient()->SubscribeLocked(m_feedDestination, m_subscriptionId))
        BuildBars();
}

void ViewExpChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == FeedMessage::kIndexError) {
        SetIndex(m_indexTextId);
    } else if (message.id == FeedMessage::kIndex && !m_subscriptionId.empty() &&
               message.Text() == m_subscriptionId) {
        BuildBars();
    }
    if (!handled)
        ViewChartUI::OnMessage(message, handled);
}

void ViewExpChartUI::AddOrUpdateBar(ChartBar bar)
{
    for (ChartBar& held : m_bars) {
        if (held.timeOffset == bar.timeOffset) {
            held.close = bar.close;
            return;
        }
    }
    m_bars.push_back(std::move(bar));
}

void ViewExpChartUI::WriteMarketLine(int32_t fontIncrease, const std::string& name, const std::string& value,
                                     double change, double percent, const std::string& tail)
{
    if (!m_nameViewer)
        return;
    const char* colour = "#ffffff";
    char text[kExpCellChangeChars];
    std::snprintf(text, sizeof text, " 0.00(0.00%%)");
    if (change > 0) {
        colour = "#e13b3b";
        std::snprintf(text, sizeof text, "%s+%.02f(+%.02f%%)", GetText(kExpCellTextUp).c_str(), change, percent);
    } else if (change < 0) {
        colour = "#31a931";
        std::snprintf(text, sizeof text, "%s%.02f(%.02f%%)", GetText(kExpCellTextDown).c_str(), change, percent);
    }
    WriteNameLine(NameLine(m_nameViewer->Font.FontSize + fontIncrease, HtmlEscape(name), colour, value, text) + " " +
                  tail);
}

bool ViewExpChartUI::BuildIndexNameLine(double& high, double& low, double& previousClose)
{
    SubscribedExponent* record = GetNydraExponentStompClient()->FindSubscription(m_feedDestination);
    if (!record || record->IsEmpty())
        return false;
    double value = 0, change = 0, percent = 0, amount = 0, open = 0;
    int32_t count = 0;
    std::string time;
    if (!record->GetQuote(value, change, percent, count, amount, time))
        return false;
    record->GetOpenHighLow(open, high, low, previousClose);
    tm now {};
    GetTaiwanNow(now);
    if (TradingDay() && now.tm_hour == kExpCellAuctionHour && now.tm_min >= kExpCellAuctionMinute)
        change = percent = 0;
    std::string name = GetText(m_indexTextId);
    if (m_indexTextId != kTxfText)
        name = chartcell::HalfName(name);
    WriteMarketLine(kExpCellFontIncrease, name, GetText(kExpCellTextValue, value), change, percent,
                    GetText(kExpCellTextAmount, amount / kExpCellAmountUnit));
    return true;
}

void ViewExpChartUI::UpdateNameText()
{
    double high = 0, low = 0, previousClose = 0;
    if (m_indexTextId > 0)
        BuildIndexNameLine(high, low, previousClose);
}

void ViewExpChartUI::BuildBars()
{
    SubscribedExponent* record = GetNydraExponentStompClient()->FindSubscription(m_feedDestination);
    if (!record || record->IsEmpty())
        return;
    m_bars.clear();
    double high = 0, low = 0, previousClose = 0;
    BuildIndexNameLine(high, low, previousClose);
    std::vector<ChartBar> bars;
    chartcell::IndexBarsFromRows(record->Rows(), bars);
    if (bars.empty())
        return;
    for (ChartBar& bar : bars)
        AddOrUpdateBar(std::move(bar));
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
    m_referencePrice = previousClose;
}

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
