// The index column: the TSE and OTC series from the index feed, the TXF
// series from the futures pool, their price ranges and quote lines, and the
// chart painter the three panels share.
#include "screens/market/MarketUI.h"

#include "chart/IntradayLine.h"
#include "datacenter/GameCenter.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextEncoding.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketIndexColumn.h"
#include "screens/stockchart/Chart2IndexFeed.h"

#include <cmath>
#include <cstdlib>

namespace {

// Preset text ids handed to GetText, alone or with the value that the text formats.
constexpr int32_t kUpArrowText = 1;
constexpr int32_t kDownArrowText = 2;
using marketdraw::kPriceText;
constexpr int32_t kHourText = 10;
using marketdraw::kCountText;
constexpr int32_t kVolumeText = 122;
constexpr int32_t kTurnoverText = 138;
// Turnover is divided by this before it is formatted, so an amount of 250,000,000,000 is passed on
// as 2500.
constexpr double kHundredMillion = 100000000.0;
// The viewers format into a 255-byte buffer: 254 bytes of text.
constexpr size_t kViewerLineBytes = 254;
constexpr int32_t kMarks = 5;
// Starting value of a running minimum: the first lower price replaces it. As a chart's bottom
// under a top of 0 it makes a range without height, which the painter draws along the midline.
constexpr float kNoLow = 9999999;
// The year takes 4 digits, and month, day, hour, minute and second take 2 each: 4 + 5 * 2 = 14.
constexpr size_t kStampDigits = 14;

constexpr const char* kRiseHtml = "#e13b3b";
constexpr const char* kFallHtml = "#31a931";
constexpr const char* kFlatHtml = "#ffffff";
using marketdraw::kRiseText;
using marketdraw::kFallText;
using marketdraw::kFlatText;
constexpr GLColor kGrey { 0.298039f, 0.298039f, 0.298039f, 1 };
constexpr GLColor kFlatLine { 1, 1, 1, 1 };

// The start must not lie past the end of the text, or substr throws, so callers test the length
// first. Text that does not begin with a number gives 0, and "09" reads as 9.
int32_t Digits(const std::string& text, size_t from, size_t count)
{
    return std::atoi(text.substr(from, count).c_str());
}

} // namespace

namespace market {

// Both results are always written, starting from the flat ones. The sign of the rounded change
// alone picks colour and arrow; the percentage only follows it. A rise of 12.5 at 0.5 percent
// reads +12.50(+0.50%) after its arrow.
void ChangeText(double change, double percent, std::string& colour, std::string& text)
{
    colour = kFlatHtml;
    text = " 0.00(0.00%)";
    // A change shown as 0.00 is no change: flat, without an arrow.
    change = ShownValue(change, 2);
    if (change > 0) {
        colour = kRiseHtml;
        text = PrintfText("%s+%.02f(+%.02f%%)", GetText(kUpArrowText).c_str(), change, percent);
    } else if (change < 0) {
        // The format has no sign of its own here, because a negative number prints its minus
        // itself.
        colour = kFallHtml;
        // A fall too small for its percentage's digits is 0.00%, never -0.00%.
        text = PrintfText("%s%.02f(%.02f%%)", GetText(kDownArrowText).c_str(), change, ShownValue(percent, 2));
    }
}

// Keeps one point per time. A later price for the same second replaces the earlier one, while the
// point's place and label stay. Index rows need this because they are rounded up to the minute:
// 09:00:20 and 09:01:00 both land on second 60.
void PutChartPoint(std::vector<ChartPoint>& points, const ChartPoint& point)
{
    for (ChartPoint& held : points) {
        if (held.seconds == point.seconds) {
            held.price = point.price;
            return;
        }
    }
    points.push_back(point);
}

// Turns feed rows into points measured in seconds from 09:00. Field 0 is the time stamp and field
// 1 the price; a row needs at least six fields. The old points go first, so the result depends on
// these rows alone, and no rows give no points.
void BuildIndexPoints(const std::vector<std::string>& lines, std::vector<ChartPoint>& points)
{
    points.clear();
    bool started = false;
    int64_t start = 0;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        size_t from = 0;
        while (true) {
            const size_t comma = line.find(',', from);
            // The last field runs to the end of the line. Empty fields are kept, so "a,,b" counts
            // as three and the positions of later fields hold.
            fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        // The length test must come before the stamp is cut up, since Digits relies on it.
        if (fields.size() <= 5 || fields[0].size() < kStampDigits)
            continue;
        const std::string& t = fields[0];
        const int32_t year = Digits(t, 0, 4), month = Digits(t, 4, 2), day = Digits(t, 6, 2);
        int32_t hour = Digits(t, 8, 2), minute = Digits(t, 10, 2);
        const int32_t second = Digits(t, 12, 2);
        if (hour > 13)
            continue;
        const float price = std::strtof(fields[1].c_str(), nullptr);
        // A price that cannot be drawn leaves its line out.
        if (!std::isfinite(price))
            continue;
        // Rows from 13:31 to 13:59 make no point of their own; each one overwrites the last
        // point's price, so the latest of them wins. With no point yet there is nothing to
        // overwrite, and the row is dropped.
        if (hour == 13 && minute > 30) {
            // The close folds into the 13:30 point.
            if (!points.empty())
                points.back().price = price;
            continue;
        }
        // A started minute counts as the next full one, with a carry into the hour: 10:59:20
        // becomes minute 60 and so 11:00, and takes the label of hour 11.
        if (second != 0 && ++minute == 60) {
            minute = 0;
            ++hour;
        }
        // The first row that passes the tests above fixes the origin for the whole series. Rows
        // before 09:00 get negative seconds, which the painter leaves off the axis.
        if (!started) {
            start = TaiwanEpochSeconds(year, month, day, 9, 0, 0);
            started = true;
        }
        ChartPoint point;
        point.seconds = int32_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0) - start);
        // Full hours carry a label: 09:00 is second 0 and 10:00 is second 3600. The label uses the
        // hour after the carry.
        if (point.seconds % 3600 == 0)
            point.label = GetText(kHourText, hour);
        point.price = price;
        PutChartPoint(points, point);
    }
}

// Sets the chart's top, bottom and five marks so that the reference price sits in the middle.
// Reference 20000 with high 20240 and low 19900: the larger excursion is 240, or 1.2 percent,
// which counts as 1; one more makes 2 percent, or 400. The range is 20400 to 19600, with marks 200
// apart.
void IndexRange(float hi, float lo, float ref, int32_t height, IndexChart& chart, bool centreAlways)
{
    const float up = std::fabs(hi - ref), down = std::fabs(ref - lo);
    // The larger excursion in whole percent of the reference.
    const std::optional<int32_t> percent = CheckedInt<int32_t>((up > down ? up : down) / ref * 100);
    // Written as a negation, the first test also catches a reference that is not a number. The
    // percentage must be tested here, because it is dereferenced below.
    if (!(ref > 0) || !std::isfinite(ref) || !percent || !std::isfinite(hi) || !std::isfinite(lo)) {
        // No reference price, or a range that cannot be drawn: nothing to
        // scale against; the chart stays flat.
        chart.marks.clear();
        chart.top = chart.bottom = 0;
        return;
    }
    // Equal excursions keep the given high and low unless centring is forced. The remainder makes
    // an excursion of exactly 100 percent count as 0, so the half range is then 1 percent of the
    // reference.
    if (up != down || centreAlways) {
        const float half = float((*percent % 100 + 1) * ref / 100);
        hi = ref + half;
        lo = ref - half;
    }
    chart.marks.assign(kMarks, ScaleMark());
    // Five marks enclose four gaps, hence the quarter. Offsets are cut to whole pixels: a height
    // of 90 gives 0, 22, 45, 67 and 90.
    const float priceStep = (hi - lo) * 0.25f;
    const float pixelStep = float(height) * 0.25f;
    for (int32_t k = 0; k < kMarks; ++k) {
        chart.marks[size_t(k)].text = PrintfText("%.02f", hi - float(k) * priceStep);
        chart.marks[size_t(k)].offset = int32_t(float(k) * pixelStep);
    }
    chart.top = hi;
    chart.bottom = lo;
}

std::string FormatViewerLine(const std::string& format, const std::string& colour1, const std::string& value,
                             const std::string& colour2, const std::string& change)
{
    std::string text = FormatTextArgs(format, colour1, value, colour2, change);
    if (text.size() <= kViewerLineBytes)
        return text;
    // Cut before the first character that does not fit whole.
    size_t end = 0;
    // With 253 bytes kept, a three-byte character would end at 256, past 254, so the text stops at
    // 253. A length of zero or less must also end the loop, which would otherwise stand still.
    while (end < text.size()) {
        const int length = Utf8CharLengthAt(text, end);
        if (length <= 0 || end + size_t(length) > kViewerLineBytes)
            break;
        end += size_t(length);
    }
    text.resize(end);
    return text;
}

} // namespace market

// Index topics.

void MarketUI::OnIndexTopic(const std::string& id)
{
    // A slot that is not subscribed holds an empty id, so an empty topic id would match it.
    if (id.empty())
        return;
    if (id == m_slots[SlotTse].id) {
        market::WriteIndexQuoteLine(m_viewers[0], m_slots[SlotTse].destination);
        UpdateTSEChart();
    } else if (id == m_slots[SlotOtc].id) {
        market::WriteIndexQuoteLine(m_viewers[1], m_slots[SlotOtc].destination);
        UpdateOTCChart();
    } else if (id == m_slots[SlotTseContribution].id || id == m_slots[SlotOtcContribution].id) {
        const bool otc = id == m_slots[SlotOtcContribution].id;
        // Lists 0 and 1 hold the TSE's rising and falling items, lists 2 and 3 the OTC's.
        std::vector<market::ContributionItem>& up = m_contributions[otc ? 2 : 0];
        std::vector<market::ContributionItem>& down = m_contributions[otc ? 3 : 1];
        // Emptied before the record is looked up: without a client or a record the lists end up
        // empty instead of keeping the previous items.
        up.clear();
        down.clear();
        NydraExponentStompClient* client = GetNydraExponentStompClient();
        SubscribedExponent* record =
            client ? client->FindSubscription(m_slots[otc ? SlotOtcContribution : SlotTseContribution].destination)
                   : nullptr;
        if (record)
            market::ParseContributions(record->ContentText(), up, down);
    }
}

void MarketUI::BuildIndexSeries(std::vector<market::ChartPoint>& points, const std::string& destination)
{
    market::BuildIndexSeries(points, destination);
}

void MarketUI::UpdateTSEChart()
{
    market::UpdateIndexChart(m_charts[0], m_slots[SlotTse].destination, m_chartPanels[0]);
}

void MarketUI::UpdateOTCChart()
{
    market::UpdateIndexChart(m_charts[1], m_slots[SlotOtc].destination, m_chartPanels[1]);
}

void MarketUI::BuildTXFSeries()
{
    market::BuildTxfChart(m_charts[2], m_slots[SlotTxfBars].destination, m_slots[SlotTxfQuote].destination,
                          m_chartPanels[2], market::IndexChartStyle());
}

void MarketUI::UpdateTXFViewer()
{
    market::WriteTxfQuoteLine(m_viewers[2], m_slots[SlotTxfQuote].destination);
}

// Gathers the panel and label pointers so that the free functions of the column can work without
// this class. The pointers are borrowed and may be null; the functions that use them test them.
market::IndexColumnControls MarketUI::ColumnControls() const
{
    market::IndexColumnControls c;
    c.bgPanel = m_bgPanel;
    c.bgBasePanel = m_bgBasePanel;
    for (int32_t i = 0; i < 3; ++i) {
        c.chartPanels[i] = m_chartPanels[i];
        c.viewers[i] = m_viewers[i];
    }
    c.seperatePanels[0] = m_seperatePanels[0];
    c.seperatePanels[1] = m_seperatePanels[1];
    c.twseLabel = m_twseLabel;
    c.timeLabel = m_timeLabel;
    c.emptyLabel = m_emptyLabel;
    return c;
}

// Painting.

bool MarketUI::ChartVisible(const VisualComponent* panel) const
{
    // A null panel is never visible. Without a main frame, or outside it, there is no content
    // rectangle to test against, so the panel counts as visible and is painted.
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!panel || !frame || !IsInFrame())
        return panel != nullptr;
    const DisplayRect content = frame->GetContentRect(true);
    // Only the vertical overlap is tested, and edges that merely touch count as visible.
    return panel->Top <= content.bottom && panel->Top + panel->Height >= content.top;
}

void MarketUI::OnPaintTSEChart(VisualComponent* panel)
{
    if (ChartVisible(panel))
        market::PaintIndexChart(panel, m_charts[0], market::kIndexAxisSeconds, ColumnControls(),
                                market::IndexChartStyle());
}

void MarketUI::OnPaintOTCChart(VisualComponent* panel)
{
    if (ChartVisible(panel))
        market::PaintIndexChart(panel, m_charts[1], market::kIndexAxisSeconds, ColumnControls(),
                                market::IndexChartStyle());
}

void MarketUI::OnPaintTXFChart(VisualComponent* panel)
{
    if (ChartVisible(panel))
        market::PaintIndexChart(panel, m_charts[2], market::kTxfAxisSeconds, ColumnControls(),
                                market::IndexChartStyle());
}

namespace market {

void WriteIndexQuoteLine(VCHTMLViewer* viewer, const std::string& destination)
{
    // Without a viewer or a readable quote the line shown before stays as it is.
    indexfeed::IndexQuote quote;
    if (!viewer || !indexfeed::ReadQuote(destination, quote))
        return;
    const double value = quote.value, amount = quote.amount;
    double change = quote.change, percent = quote.percent;
    GameCenter* main = MainFrameUI::DataCenter();
    // During trial matching on a trading day the line shows no change, while the value and the
    // turnover are still those of the quote.
    if (main && main->isTradingDay && indexfeed::InTrialMatching())
        change = percent = 0;
    std::string colour, changeText;
    market::ChangeText(change, percent, colour, changeText);
    // The viewer's hint is the format and takes colour, price, colour and change in this order.
    // Turnover is added after the cut, so it does not count towards the byte limit.
    viewer->Document.assign({ "<b>",
                              FormatViewerLine(viewer->Hint, colour, GetText(kPriceText, value), colour, changeText) +
                                  GetText(kTurnoverText, amount / kHundredMillion),
                              "</b>" });
    viewer->UpdateDocument(false, 0);
}

void BuildIndexSeries(std::vector<ChartPoint>& points, const std::string& destination)
{
    SubscribedExponent* record = indexfeed::FindRecord(destination);
    // Without a record the points already held are kept; with one they are rebuilt from nothing.
    if (!record)
        return;
    const std::vector<std::string> lines = record->Rows();
    BuildIndexPoints(lines, points);
}

void UpdateIndexChart(IndexChart& chart, const std::string& destination, const VisualComponent* panel)
{
    BuildIndexSeries(chart.points, destination);
    SubscribedExponent* record = indexfeed::FindRecord(destination);
    // No range is known here. With its top below its bottom, the chart draws the points it still
    // has as a flat line.
    if (!record) {
        chart.top = 0;
        chart.bottom = kNoLow;
        return;
    }
    double open = 0, high = 0, low = 0, previousClose = 0;
    record->GetOpenHighLow(open, high, low, previousClose);
    float hi = 0, lo = kNoLow;
    // The record's high and low are used only when both are above 0. Otherwise the range comes
    // from the points, where the starting values 0 and kNoLow give way to the first price.
    if (high > 0 && low > 0) {
        hi = float(high);
        lo = float(low);
    } else {
        for (const ChartPoint& p : chart.points) {
            hi = std::max(hi, p.price);
            lo = std::min(lo, p.price);
        }
        if (chart.points.empty())
            hi = 0;
    }
    // The previous close is the reference. Without a panel the height is 0, so the marks all sit
    // at offset 0.
    IndexRange(hi, lo, float(previousClose), panel ? panel->Height : 0, chart);
}

void BuildTxfChart(IndexChart& chart, const std::string& barsDestination, const std::string& quoteDestination,
                   const VisualComponent* panel, const IndexChartStyle& style)
{
    // Bars and quote are looked up separately. Missing bars leave the old points in place, and a
    // missing or empty quote leaves the old range.
    if (SubscribedFuture* bars = LumenfallFutureStomp::FindSubscribedFuture(barsDestination)) {
        chart.points.clear();
        for (const FutureMinuteBar& bar : bars->Bars()) {
            if (bar.date.size() < 8 || bar.hhmm.size() < 4)
                continue;
            const int32_t year = Digits(bar.date, 0, 4), month = Digits(bar.date, 4, 2), day = Digits(bar.date, 6, 2);
            const int32_t hour = Digits(bar.hhmm, 0, 2), minute = Digits(bar.hhmm, 2, 2);
            ChartPoint point;
            // Each bar is measured from 08:45 of its own date, so a bar at 0900 lies at second
            // 900.
            point.seconds = int32_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0) -
                                    TaiwanEpochSeconds(year, month, day, 8, 45, 0));
            // Seconds start at 08:45 here, so a full hour is not a multiple of 3600; the minute
            // digits decide instead, and "0900" is labelled "09".
            if (bar.hhmm.compare(2, 2, "00") == 0)
                point.label = bar.hhmm.substr(0, 2);
            point.price = float(bar.close);
            chart.points.push_back(point);
        }
    }
    SubscribedFuture* quote = LumenfallFutureStomp::FindSubscribedFuture(quoteDestination);
    if (!quote || quote->IsEmpty())
        return;
    double first = 0, second = 0, ref = 0, high = 0, low = 0;
    quote->GetBullBearRefPx(first, second, ref);
    // With both at 0, either excursion equals the reference, which is 100 percent. IndexRange
    // turns that into 100 % 100 + 1 = 1 percent if centring is forced; a reference of 20000 then
    // gives 20200 to 19800. Without forced centring, top and bottom both stay 0.
    if (!quote->GetDayHighLow(high, low))
        high = low = 0;
    // Without a day range (both 0) the overview's range is the reference plus
    // and minus 1 %.
    IndexRange(float(high), float(low), float(ref), panel ? panel->Height : 0, chart, style.centreTxfAlways);
}

void TakeTxfFeedMessage(int32_t messageId, const std::string& id, FeedSlot& quote, FeedSlot& bars,
                        const std::function<void()>& rebuild)
{
    switch (messageId) {
    case FeedMessage::kFutureBars:
        // The id test keeps out bars of other subscriptions, and the empty test keeps an
        // unsubscribed slot from matching.
        if (!id.empty() && id == bars.id)
            rebuild();
        break;
    case FeedMessage::kFutureError:
        // An empty id marks a slot as not subscribed, so a caller that subscribes its empty slots
        // takes both up again. The destinations are left alone.
        quote.id.clear();
        bars.id.clear();
        break;
    default: break;
    }
}

void WriteTxfQuoteLine(VCHTMLViewer* viewer, const std::string& quoteDestination)
{
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(quoteDestination);
    if (!viewer || !record || record->IsEmpty())
        return;
    tm now {};
    GetTaiwanNow(now);
    GameCenter* main = MainFrameUI::DataCenter();
    double first = 0, second = 0, ref = 0, price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, totalVolume = 0;
    std::string time;
    record->GetBullBearRefPx(first, second, ref);
    // The qualified name calls the base class's GetMatch, whatever SubscribedFuture declares under
    // that name.
    record->Subscription::GetMatch(price, volume, totalVolume, value3, time, bid, ask);
    float change = 0, percent = 0;
    // On a trading day change and percentage stay 0 from 08:25 through 08:44, both minutes
    // included. Otherwise a price of 20100 against a reference of 20000 gives 100 and 0.5 percent,
    // and a reference of 0 gives 0 percent instead of a division by zero.
    if (!(main && main->isTradingDay && now.tm_hour == 8 && now.tm_min >= 25 && now.tm_min <= 44)) {
        change = float(price - ref);
        percent = ref != 0 ? float(change / ref * 100) : 0;
    }
    std::string colour, changeText;
    market::ChangeText(change, percent, colour, changeText);
    viewer->Document.assign({ "<b>",
                              FormatViewerLine(viewer->Hint, colour, GetText(kPriceText, price), colour, changeText) +
                                  GetText(kVolumeText, CountText(totalVolume)),
                              "</b>" });
    viewer->UpdateDocument(false, 0);
}

void PaintIndexChart(VisualComponent* panel, const IndexChart& chart, float axisSeconds,
                     const IndexColumnControls& controls, const IndexChartStyle& style)
{
    if (!panel)
        return;
    VCLabel* twseLabel = controls.twseLabel;
    VCLabel* timeLabel = controls.timeLabel;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t X = panel->Left, Y = panel->Top, W = panel->Width, H = panel->Height;
    GLBatch rules;
    if (chart.points.empty()) {
        // The quarter is a whole number, so the lowest rule can end just above the bottom edge: a
        // height of 90 puts the rules at 0, 22, 44, 66 and 88.
        const int32_t q = H / 4;
        for (int32_t k = 0; k <= 4; ++k)
            rules.Line(float(X), float(Y + k * q), float(X + W), float(Y + k * q), 1, kGrey);
        rules.Line(float(X), float(Y), float(X), float(Y + H), 1, kGrey);
        rules.Flush();
        if (twseLabel) {
            twseLabel->Caption = "0";
            twseLabel->Font.TextColor = kFlatText;
            for (int32_t k = 0; k <= 4; ++k)
                DrawControlAt(twseLabel, 0, Y - twseLabel->Height / 2 + k * q - twseLabel->Top);
        }
        // The no-data text sits in the middle of this chart: placed where
        // the layout has it, it lay over the first chart whichever chart
        // had nothing.
        if (VCLabel* empty = controls.emptyLabel)
            DrawControlAt(empty, X + (W - empty->Width) / 2 - empty->Left,
                                  Y + (H - empty->Height) / 2 - empty->Top);
        return;
    }
    const size_t n = chart.marks.size();
    for (const ScaleMark& mark : chart.marks)
        rules.Line(float(X), float(Y + mark.offset), float(X + W), float(Y + mark.offset), 1, kGrey);
    rules.Flush();
    if (twseLabel) {
        // The offset is relative to the label's own place, so its Top is taken off again. Half the
        // label's height centres the text on its rule. One label serves for every mark, with its
        // caption and colour set before each drawing.
        const int32_t dy = Y - twseLabel->Height / 2 - twseLabel->Top;
        for (size_t i = 0; i < n; ++i) {
            twseLabel->Caption = chart.marks[i].text;
            // With five marks the two above the middle take the rise colour, the third is flat and
            // the last two take the fall colour.
            twseLabel->Font.TextColor = i < n / 2 ? kRiseText : i == n / 2 ? kFlatText : kFallText;
            DrawControlAt(twseLabel, 0, dy + chart.marks[i].offset);
        }
    }
    // The line and its fill: points off the axis are left out.
    std::vector<ChartBar> bars;
    bars.reserve(chart.points.size());
    const float perSecond = float(W) / axisSeconds;
    for (const ChartPoint& p : chart.points) {
        const float x = perSecond * (float(p.seconds) + 0.005f);
        // A point left out here loses its time label too, since labels are drawn further down in
        // this same pass.
        if (x < 0 || x > float(W))
            continue;
        ChartBar bar;
        bar.timeOffset = p.seconds;
        bar.close = p.price;
        bars.push_back(bar);
        if (!p.label.empty() && timeLabel) {
            timeLabel->Caption = p.label;
            DrawControlPlaced(timeLabel, int32_t(float(X) + x - float(timeLabel->Width) / 2), Y + H);
        }
    }
    // For a height of 45 the midline is at 22 in whole pixels and at 22.5 otherwise.
    const float midline = style.wholePixelMidline ? float(H / 2) : float(H) * 0.5f;
    if (!(chart.top > chart.bottom)) {
        // A range without height maps every price to the midline.
        GLBatch flat;
        // A negative value means there is no previous point yet, so a single point draws no line.
        float previous = -1;
        for (const ChartBar& bar : bars) {
            const float x = float(X) + perSecond * (float(bar.timeOffset) + 0.005f);
            if (previous >= 0)
                flat.Line(previous, float(Y) + midline, x, float(Y) + midline, 1, kFlatLine);
            previous = x;
        }
        flat.Flush();
        return;
    }
    IntradayScale scale;
    scale.top = chart.top;
    scale.bottom = chart.bottom;
    // The middle of the range, which is the reference price once IndexRange has centred it: 20400
    // and 19600 give 20000.
    scale.reference = (chart.top - chart.bottom) * 0.5f + chart.bottom;
    scale.daySeconds = axisSeconds;
    scale.average = false;
    scale.wholePixelMiddle = style.wholePixelMidline;
    GLBatch line;
    DrawIntradayLine(line, float(X), float(Y), float(W), float(H), bars, scale);
    line.Flush();
}

int32_t StackIndexColumn(const IndexColumnControls& c, IndexChart charts[3])
{
    // Without both background panels nothing is moved, and the caller gets a chart height of 0.
    if (!c.bgPanel || !c.bgBasePanel)
        return 0;
    const int32_t H = c.bgPanel->Top + c.bgPanel->Height - c.bgBasePanel->Top;
    c.bgBasePanel->Height = H;
    const int32_t viewerH = c.viewers[0] ? c.viewers[0]->Height : 0;
    const int32_t timeH = c.timeLabel ? c.timeLabel->Height : 0;
    // Each third of the column holds a quote line, a chart and a row of time labels. A column of
    // 600 with a viewer of 30 and a time label of 20 leaves 200 - 50 = 150 for the chart. The
    // first viewer's height stands for the three, and a column too low gives 0.
    const int32_t g = std::max(0, H / 3 - viewerH - timeH);
    for (VisualComponent* chart : c.chartPanels)
        if (chart)
            chart->Height = g;
    int32_t y = c.bgBasePanel->Top;
    for (int32_t i = 0; i < 3; ++i) {
        // The separator shares the top of the block below it, so the first block has none.
        if (i > 0 && c.seperatePanels[i - 1])
            c.seperatePanels[i - 1]->Top = y;
        if (c.viewers[i])
            c.viewers[i]->Top = y;
        const int32_t viewerHeight = c.viewers[i] ? c.viewers[i]->Height : 0;
        if (c.chartPanels[i])
            c.chartPanels[i]->Top = y + viewerHeight;
        // The next block begins below the chart and its time labels: from top 0 with the figures
        // above, 30 + 150 + 20 = 200.
        y = (c.chartPanels[i] ? c.chartPanels[i]->Top : 0) + g + timeH;
    }
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<ScaleMark>& marks = charts[i].marks;
        const size_t n = marks.size();
        // The mark offsets belong to the old chart height and are spread over the new one, while
        // their price texts stay valid. Five marks over 150 pixels fall at 0, 37, 75, 112 and 150.
        // The test for more than one mark also keeps the divisor above 0.
        if (n > 1)
            for (size_t k = 0; k < n; ++k)
                marks[k].offset = int32_t(float(k) * float(g) / float(n - 1));
    }
    return g;
}

} // namespace market
