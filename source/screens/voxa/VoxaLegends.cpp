// The Voxa realtime chart's legends: the crosshair on the selected minute,
// its time and price tags, the legend lines over the price chart and the
// eight title documents of the big-order and net-funds panels.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/StratLegendLine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLegendRiseText = 1;
constexpr int32_t kLegendFallText = 2;
constexpr int32_t kLegendNumberText = 9;
constexpr int32_t kLegendIntText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kLegendAmountText = 60;
constexpr int32_t kLegendNetText = 67;
constexpr int32_t kLegendShareText = 68;
constexpr int32_t kLegendPercentText = 70;
constexpr int32_t kLegendHeaderText = 124;
constexpr int32_t kLegendOpenText = 141;
constexpr int32_t kLegendHighText = 142;
constexpr int32_t kLegendLowText = 143;
constexpr int32_t kLegendPreviousText = 149;
constexpr int32_t kLegendTodayText = 150;
constexpr int32_t kLegendGroupText = 161; // 161, 162, 163: series A, B, C
constexpr int32_t kLegendTotalText = 164;
constexpr int32_t kLegendMinuteText = 165;
constexpr int32_t kLegendColonText = 166;
constexpr int32_t kLegendDailyText = 273;
constexpr int32_t kPerMinuteEdition = 1;

// Zero and NaN both fall through to white, since neither comparison holds for NaN.
const char* LegendColour(double v) { return v > 0 ? "#e13b3b" : v < 0 ? "#31a931" : "#ffffff"; }

// Leaves the tag open; the title documents end it with their shared closing text.
std::string LegendFont(double v) { return std::string("<font color=\"") + LegendColour(v) + "\">"; }

// Keeps "nan" and "inf" out of the printed legends by showing 0 instead.
double LegendFinite(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

// Returns one minute's figure for a series: 0 is A, 1 is B, anything else C. Under the per-minute
// edition it is the step between neighbouring running totals; otherwise it is the point's stored
// minuteValue, which does not depend on the series.
int32_t AnalyseVoxaRealtimeChartUI::MinuteValueOf(size_t i, int32_t series) const
{
    if (i >= bigOrders.size())
        return 0;
    auto total = [this, series](size_t k) {
        const voxa::BigOrderPoint& p = bigOrders[k];
        return series == 0 ? p.totalA : series == 1 ? p.totalB : p.totalC;
    };
    GameCenter* main = MainFrameUI::DataCenter();
    if (main && main->edition == kPerMinuteEdition) {
        // The first point has no predecessor, so its whole total is the change. Later ones
        // subtract in 64 bits: totals of 500 then 420 give -80.
        const int64_t change = i == 0 ? int64_t(total(i)) : int64_t(total(i)) - total(i - 1);
        // Two totals of opposite sign can differ by more than 32 bits hold: from -2000000000 to
        // 2000000000 is clamped to 2147483647.
        return int32_t(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX));
    }
    return bigOrders[i].minuteValue;
}

// Only records the text and marks it; FlushLegends does the layout. An unchanged text returns
// early, so calling this repeatedly with the same figures costs no new layout.
void AnalyseVoxaRealtimeChartUI::SetTitleDocument(int32_t index, const std::string& html)
{
    if (index < 0 || index >= kLegendDocuments || m_titleTexts[size_t(index)] == html)
        return;
    m_titleTexts[size_t(index)] = html;
    m_titleDirty[size_t(index)] = true;
}

// Carries out the layout that BuildLegends and SetTitleDocument have only requested. Because it
// changes the description's height, it also moves the result of PlotOffset.
void AnalyseVoxaRealtimeChartUI::FlushLegends()
{
    if (m_descriptionDirty && m_description) {
        m_description->UpdateDocument(false, 0);
        // The legend is as tall as its lines: the plot starts under it.
        m_description->Height = m_description->ContentHeight;
    }
    // Cleared even when there is no description control, so the request does not linger.
    m_descriptionDirty = false;
    for (int32_t i = 0; i < kLegendDocuments; ++i)
        if (m_titleDirty[size_t(i)]) {
            m_titleDirty[size_t(i)] = false;
            LayoutTitleDocument(i, m_titleTexts[size_t(i)]);
        }
}

void AnalyseVoxaRealtimeChartUI::LayoutTitleDocument(int32_t index, const std::string& html)
{
    // The label is the layout engine of the title documents.
    screen_kit::LayLegendLine(m_largeNameLabel, LegendDocument(index), html);
}

// Distance from the panel's top to the plot: the taller of the legend and the mode button, plus
// half a number label. Heights of 40, 24 and 16 give 48.
int32_t AnalyseVoxaRealtimeChartUI::PlotOffset() const
{
    return std::max(m_description ? m_description->Height : 0, m_modeButton ? m_modeButton->Height : 0) +
           (m_numLabel ? m_numLabel->Height / 2 : 0);
}

// Works in two independent halves: the crosshair, tags and price legends of the selected minute,
// then the titles of the selected big-order point. Without a bar the first half keeps its previous
// contents and the second still runs.
void AnalyseVoxaRealtimeChartUI::BuildLegends()
{
    const voxa::MinuteBar* bar = nullptr;
    // A negative selection means the live bar, which counts as present only once its time is not
    // negative. An index past the end of the series selects nothing.
    if (selectedMinute < 0 && liveBar.time >= 0)
        bar = &liveBar;
    else if (selectedMinute >= 0 && size_t(selectedMinute) < series.size())
        bar = &series[size_t(selectedMinute)];
    if (bar) {
        // Cursor: snapped to the selected bar's close.
        const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
        int32_t y0 = 0, bottom = 0;
        if (m_realTimePanel) {
            // PlotOffset still reflects the legend height of the last FlushLegends, as the lines
            // built below are not laid out yet.
            y0 = m_realTimePanel->Top + PlotOffset();
            const VisualComponent* chart =
                m_fullRealPanel && m_fullRealPanel->Visible ? m_fullRealPanel : m_realTimePanel;
            // The plot ends at the bottom of the full panel while that is visible, otherwise at
            // the bottom of the realtime panel.
            bottom = chart->Top + chart->Height;
        }
        const double h = double(bottom - y0);
        cursorPoint[0] = int32_t(TimeX(float(bar->time), float(w)));
        const double span = priceTop - priceBottom;
        // Measured down from the top of the plot: with prices from 110 to 90 over 400 pixels, a
        // close of 105 lies at 100. A zero price span would divide by zero, so the cursor goes to
        // mid-height.
        const double y = span != 0 ? (priceTop - bar->close) * h / span : h / 2;
        // Limited before the cast, because converting a double outside the int range is undefined.
        // A non-finite result becomes 0.
        cursorPoint[1] = std::isfinite(y) ? int32_t(std::clamp(y, -1e6, 1e6)) : 0;

        // Tags.
        if (m_xLabel)
            m_xLabel->Caption = bar->timeText.size() >= 16 ? bar->timeText.substr(11, 5) : std::string();
        if (m_yLabel)
            m_yLabel->Caption = GetText(kLegendNumberText, double(bar->close));

        // Header fragments.
        const double reference = dayReference;
        // This one value decides the sign, the arrow text and the colour of the price, so they
        // cannot disagree with each other.
        const float d = float(legend::ShownChange(double(float(double(bar->close) - reference)), 2));
        const bool percent = reference != 0;
        // Computed from the change as shown, not from the raw one: 1.5 on a reference of 50 gives
        // 3 percent. With a zero reference the percentage is left out of the text altogether.
        const double p = percent && d != 0 ? double(d) / reference * 100 : 0;
        std::string price;
        // Rises need their own formats because the plus sign is written out; a fall brings its
        // minus with the number.
        if (d > 0)
            price = percent ? PrintfText("<font color=\"%s\">%.02f +%.02f(+%.02f%%)%s</font> ", "#e13b3b",
                                         double(bar->close), double(d), p, GetText(kLegendRiseText).c_str())
                            : PrintfText("<font color=\"%s\">%.02f +%.02f%s</font> ", "#e13b3b", double(bar->close),
                                         double(d), GetText(kLegendRiseText).c_str());
        else
            price = percent ? PrintfText("<font color=\"%s\">%.02f %.02f(%.02f%%)%s</font> ", LegendColour(d),
                                         double(bar->close), double(d), p,
                                         d < 0 ? GetText(kLegendFallText).c_str() : "")
                            : PrintfText("<font color=\"%s\">%.02f %.02f%s</font> ", LegendColour(d),
                                         double(bar->close), double(d), d < 0 ? GetText(kLegendFallText).c_str() : "");
        price = voxa::LimitLegendLine(price);
        const std::string volume =
            voxa::LimitLegendLine(PrintfText("<font color=\"%s\">%d</font>", LegendColour(d), int(bar->volume)));
        const std::string average = voxa::LimitLegendLine(
            PrintfText("<font color=\"%s\">%.02f</font>", LegendColour(double(bar->averagePrice) - reference),
                       double(bar->averagePrice)));
        const std::string hhmm = bar->timeText.size() >= 16 ? bar->timeText.substr(11, 5) : std::string();

        // Legend lines.
        std::vector<std::string> lines;
        // Limits each value line separately; the plain tags are pushed directly.
        auto add = [&lines](const std::string& line) { lines.push_back(voxa::LimitLegendLine(line)); };
        lines.push_back("<b>");
        lines.push_back(GetText(kLegendHeaderText, hhmm, price, average, volume));
        lines.push_back("<br>");
        // One row of the table below: whether it is switched on, its price, its colour and the two
        // text ids that make up its label.
        struct DayLine {
            bool on;
            double value;
            const char* colour;
            int32_t day;
            int32_t what;
        };
        const DayLine days[] = {
            { lastDayOn[0], lastDay[0], "#F8C91C", kLegendPreviousText, kLegendOpenText },
            { lastDayOn[1], lastDay[1], "#FF3030", kLegendPreviousText, kLegendHighText },
            { lastDayOn[2], lastDay[2], "#00B9F2", kLegendPreviousText, kLegendLowText },
            { todayOn[0], todayOpen, "#F8C91C", kLegendTodayText, kLegendOpenText },
            { todayOn[1], todayHigh, "#FF3030", kLegendTodayText, kLegendHighText },
            { todayOn[2], todayLow, "#00B9F2", kLegendTodayText, kLegendLowText },
        };
        const size_t beforeDays = lines.size();
        for (const DayLine& l : days)
            if (l.on && l.value > 0)
                add(PrintfText("<font color=\"%s\">%s%s:&nbsp;%.02f ", l.colour, GetText(l.day).c_str(),
                               GetText(l.what).c_str(), LegendFinite(l.value)));
        // The break is added only when the group wrote a line, which avoids an empty row in the
        // legend.
        const bool anyDay = lines.size() > beforeDays;
        if (anyDay)
            lines.push_back("<br>");
        if (CdpDown()) {
            static const char* const kCdpLines[kCdpLevels] = {
                "<font color=\"#FF0019\">AH:&nbsp;%.02f ", "<font color=\"#FF8E2B\">NH:&nbsp;%.02f ",
                "<font color=\"#F8C91C\">CDP:&nbsp;%.02f ", "<font color=\"#00FF00\">NL:&nbsp;%.02f ",
                "<font color=\"#007C00\">AL:&nbsp;%.02f " };
            const size_t beforeCdp = lines.size();
            for (int32_t k = 0; k < kCdpLevels; ++k)
                if (cdpOn[k] && cdp[k] > 0)
                    add(PrintfText(kCdpLines[k], LegendFinite(cdp[k])));
            if (lines.size() > beforeCdp)
                lines.push_back("<br>");
        }
        // The EMA value at the bar: the last point not after it.
        auto emaAt = [bar](const std::deque<voxa::EmaPoint>& points, float& value) {
            bool found = false;
            for (const voxa::EmaPoint& pt : points) {
                if (pt.time > float(bar->time))
                    break;
                value = pt.value;
                found = true;
            }
            return found;
        };
        float value = 0;
        if (ema5On && emaAt(ema5Points, value))
            add(PrintfText("<font color=\"#FF8E2B\">5EMA:&nbsp;%.02f ", LegendFinite(value)));
        if (ema30On && emaAt(ema30Points, value))
            add(PrintfText("<font color=\"#FF8E2B\">30EMA:&nbsp;%.02f ", LegendFinite(value)));
        const std::string daily = GetText(kLegendDailyText);
        if (ema23On && ema23 > 0)
            add(PrintfText("<font color=\"#FF8E2B\">%sEMA:&nbsp;%.02f ", daily.c_str(), LegendFinite(ema23)));
        static const char* const kMaColours[3] = { "#FFFA00", "#75CAFD", "#BB85FF" };
        static const int kMaDays[3] = { 5, 10, 20 };
        // These averages belong to the selected bar, while dailyMa below does not change with the
        // selection. Both sets share colours and periods, and the daily text in front tells them
        // apart.
        const float minuteMa[3] = { bar->ma5, bar->ma10, bar->ma20 };
        for (int32_t k = 0; k < 3; ++k)
            if (minuteMaOn[k] && minuteMa[k] > 0)
                add(PrintfText("<font color=\"%s\">%dma:&nbsp;%.02f ", kMaColours[k], kMaDays[k],
                               LegendFinite(minuteMa[k])));
        for (int32_t k = 0; k < 3; ++k)
            if (dailyMaOn[k] && dailyMa[k] > 0)
                add(PrintfText("<font color=\"%s\">%s%dma:&nbsp;%.02f ", kMaColours[k], daily.c_str(), kMaDays[k],
                               LegendFinite(dailyMa[k])));
        lines.push_back("</b>");
        if (m_description) {
            // Laid out by FlushLegends, once a frame and only when changed.
            if (static_cast<const std::vector<std::string>&>(m_description->Document) != lines) {
                m_description->Document.assign(lines.begin(), lines.end());
                m_descriptionDirty = true;
            }
        }
    }

    // Title documents of the big-order and net-funds panels.
    if (selectedBigOrder < 0 || size_t(selectedBigOrder) >= bigOrders.size())
        return;
    // Reached only with a valid selection; otherwise the titles keep the last point's figures.
    const size_t i = size_t(selectedBigOrder);
    const voxa::BigOrderPoint& pt = bigOrders[i];
    const int32_t w = m_realTimePanel ? m_realTimePanel->Width : 0;
    bigOrderCursorX = int32_t(TimeX(float(pt.time), float(w)));
    const std::string open = "<b>", close = "</font></b>";
    const int32_t totals[3] = { pt.totalA, pt.totalB, pt.totalC };
    // Each series fills two neighbouring documents, the total at 2k and the minute figure at 2k +
    // 1, so series C uses 4 and 5. Documents 6 and 7 are left for the net funds.
    for (int32_t k = 0; k < 3; ++k) {
        const std::string group = GetText(kLegendGroupText + k) + GetText(kLegendColonText);
        SetTitleDocument(2 * k, open + GetText(kLegendTotalText) + group + LegendFont(totals[k]) +
                                    GetText(kLegendIntText, totals[k]) + close);
        const int32_t minute = MinuteValueOf(i, k);
        SetTitleDocument(2 * k + 1, open + GetText(kLegendMinuteText) + group + LegendFont(minute) +
                                        GetText(kLegendIntText, minute) + close);
    }
    std::string amount;
    FormatAmountWithUnit(amount, 2, false, LegendFinite(pt.runningNetFunds));
    SetTitleDocument(6, open + GetText(kLegendNetText) + GetText(kLegendAmountText) +
                            LegendFont(LegendFinite(pt.runningNetFunds)) + amount + close);
    const double share = LegendFinite(pt.percentage);
    // The share is printed without its sign; the colour from LegendFont, taken before fabs,
    // carries the direction.
    SetTitleDocument(7, open + GetText(kLegendNetText) + GetText(kLegendShareText) + LegendFont(share) +
                            GetText(kLegendPercentText, std::fabs(share)) + close);
}
