// The Plen realtime chart's data: price ranges and axes, the minute records
// with the live minute, the averages, CDP, EMA lines and depth, the signal
// marks, the trade list, the big orders, the cursor and the legends.
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

#include "chart/LegendTexts.h"
#include "chart/MinuteBucket.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/ControlRedraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Fills the fields that the chart's painters read from the owner page's quote, minute bars and
// order series, and from the data centre's stores. A range is computed first and then widened by
// the data on show; that step also makes the price labels and the volume axes, and ends by putting
// the legends on the newest record unless the cursor is locked. The minute records and the one
// live minute behind them share a numbering, and a live minute with negative seconds does not
// exist. The average volume curve has to be in place before the minute records are built, because
// each record takes its volume ratio from it.
constexpr int32_t kPlenRtRiseMark = 1;
constexpr int32_t kPlenRtFallMark = 2;
constexpr int32_t kPlenRtNumberText = 9;
constexpr int32_t kPlenRtTwoDigits = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kPlenRtIntegerText = 16;
constexpr int32_t kPlenRtAmountWord = 60;
constexpr int32_t kPlenRtNetWord = 67;
constexpr int32_t kPlenRtFlowWord = 68;
constexpr int32_t kPlenRtPercentText = 70;
constexpr int32_t kPlenRtClockText = 109;
constexpr int32_t kPlenRtHeaderText = 124;
constexpr int32_t kPlenRtJoinWord = 166;
constexpr int32_t kPlenRtVolumeWord = 270;
constexpr int32_t kPlenRtAverageWord = 271;
constexpr int32_t kPlenRtRatioWord = 272;
constexpr int32_t kPlenRtCumulativeWord = 164;
constexpr int32_t kPlenRtGroupTexts[] = { 161, 162, 163 };
// Indexed with kPlenRtSecondWords by legend number 0 to 5: an even legend shows a group's running
// value, an odd one its change since the minute before.
constexpr int32_t kPlenRtFirstWords[] = { 164, 165, 164, 165, 164, 165 };
constexpr int32_t kPlenRtSecondWords[] = { 161, 161, 162, 162, 163, 163 };
// Record times count from 09:00, so 16200 seconds, four and a half hours, is 13:30 at the right
// edge of the chart.
constexpr int32_t kPlenRtSessionSeconds = 16200;
constexpr int32_t kPlenRtOpenSeconds = 32400;
// Start value of the search for the lowest price; a result still this large means that no low was
// found.
constexpr float kPlenRtNoLow = 999999.0f;
// Fixed full scale of the flow bars, in per cent: a flow of 100 fills its half of the band.
constexpr float kPlenRtFlowScale = 100;

// Clamps before the cast, because casting a double outside the int32 range is undefined. 3e9 gives
// 2147483647, and NaN or infinity gives 0.
int32_t PlenRtSaturate(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp<double>(v, double(INT32_MIN), double(INT32_MAX)));
}

// Turns NaN and infinity into 0, which the tests for "> 0" further on read as no value.
float PlenRtFinite(float v) { return std::isfinite(v) ? v : 0.0f; }
double PlenRtFinite(double v) { return std::isfinite(v) ? v : 0.0; }

// Up to the next multiple of 4.
int32_t PlenRtRoundUp4(int64_t v) { return int32_t(std::min<int64_t>(INT32_MAX - 3, (v + 3) / 4 * 4)); }

// hh:mm of a "YYYY/MM/DD hh:mm..." text; empty when it is shorter.
std::string PlenRtClock(const std::string& text) { return text.size() >= 16 ? text.substr(11, 5) : std::string(); }

} // namespace

// Returns the opening tag only; the caller appends the text and the closing tag. With integer set
// a value counts as up from 1, so 0.4 is flat there but up without it. A NaN fails both tests and
// comes out flat.
std::string AnalysePlenRealtimeChartUI::LegendColourTag(double value, bool integer)
{
    const bool up = integer ? value >= 1 : value > 0;
    const char* colour = up ? legend::kUpColour : value < 0 ? legend::kDownColour : legend::kFlatColour;
    return FormatTextArgs("<font color=\"%s\">", colour);
}

// -- ranges and axes

void AnalysePlenRealtimeChartUI::ComputeRanges()
{
    if (!owner)
        return;
    const ViewPageframeUI::QuoteCopy& quote = owner->Quote();
    refPrice = PlenRtFinite(quote.referencePrice);
    // Despite its name this value serves as the open price: it is what OpenRange and
    // ComputeStopLevels are given as the open.
    prevClose = PlenRtFinite(quote.matchValue3);
    const double high = PlenRtFinite(quote.dayHigh), low = PlenRtFinite(quote.dayLow);
    limitRange = plenchart::LimitRange(refPrice, PlenRtFinite(quote.limitUp), PlenRtFinite(quote.limitDown), high, low);
    autoRange = plenchart::OpenRange(prevClose, high, low, refPrice);
    ApplyRangeMode();
}

// Sets the range back to the plain one of the current mode and so drops what UpdatePriceAxis had
// widened. The labels and the volume axes are not touched here; they match again after
// UpdatePriceAxis.
void AnalysePlenRealtimeChartUI::ApplyRangeMode()
{
    if (ModeDown()) {
        topPrice = limitRange.upper;
        bottomPrice = limitRange.lower;
        centrePrice = refPrice;
    } else {
        topPrice = autoRange.upper;
        bottomPrice = autoRange.lower;
        centrePrice = prevClose;
    }
}

// Widens the range from ApplyRangeMode until the drawn prices fit, then makes the labels, the
// volume and ratio axes and the indices of the high and low. The range can only grow here, so a
// tighter one needs ApplyRangeMode first.
void AnalysePlenRealtimeChartUI::UpdatePriceAxis()
{
    if (minutes.empty())
        return;
    int64_t largestCumulative = 0, largestVolume = 0;
    float high = 0, low = kPlenRtNoLow, largestRatio = 0;
    int32_t highAt = -1, lowAt = -1;
    // Takes in one record under index j. The strict comparisons keep the first of several equal
    // highs or lows, and a low of 0 is passed over as a minute without a price.
    auto scan = [&](const PlenMinutePoint& m, int32_t j) {
        largestCumulative = std::max<int64_t>(largestCumulative, m.cumulativeVolume);
        largestVolume = std::max<int64_t>(largestVolume, m.volume);
        if (m.high > high) {
            high = m.high;
            highAt = j;
        }
        if (m.low > 0 && m.low < low) {
            low = m.low;
            lowAt = j;
        }
        largestRatio = std::max(largestRatio, m.volumeRatio);
    };
    for (size_t j = 0; j < minutes.size(); ++j)
        scan(minutes[j], int32_t(j));
    // The live minute takes the index just behind the closed records, the same numbering
    // PaintChart uses to find highIndex and lowIndex.
    if (liveMinute.seconds >= 0)
        scan(liveMinute, int32_t(minutes.size()));
    // The CDP levels and EMA values stretch the range without moving highAt or lowAt, so the high
    // and low marks stay on real minutes.
    if (CdpShown()) {
        if (cdpLevels[0] > 0 && cdpLevels[0] > high)
            high = cdpLevels[0];
        if (cdpLevels[4] > 0 && cdpLevels[4] < low)
            low = cdpLevels[4];
    }
    for (auto [box, line] : { std::pair { int32_t(Ema5Line), &ema5Points }, std::pair { int32_t(Ema30Line), &ema30Points } })
        if (LineBoxChecked(box))
            for (const plenchart::EmaPoint& p : *line)
                if (p.value > 0) {
                    high = std::max(high, p.value);
                    low = std::min(low, p.value);
                }
    // Without any low the range must not reach down from the start value, so the low falls back to
    // the high.
    if (low >= kPlenRtNoLow)
        low = high;
    // Symmetric about the centre.
    const double up = std::fabs(high - centrePrice), down = std::fabs(low - centrePrice);
    // The larger distance is used on both sides. With a centre of 100, a high of 103 and a low of
    // 98, d is 3 and the data needs 97 to 103; a mode range of 90 to 110 already covers that and
    // stays.
    const double d = std::max(up, down);
    const double rangeHigh = centrePrice + d, rangeLow = centrePrice - d;
    topPrice = std::max(topPrice, rangeHigh);
    bottomPrice = std::min(bottomPrice, rangeLow);
    GetPriceFormat(priceFormat, float(rangeHigh));
    const int32_t h = (m_realTimePanel ? m_realTimePanel->Height : 0) / 2;
    priceLabels.clear();
    char text[64];
    // Five labels from the top to just above the centre, then six from the centre to the bottom.
    // With 110, 100 and 90 they read 110, 108, 106, 104, 102 and 100, 98 and so on to 90. The
    // centre is therefore entry 5 of 11, which PaintChart finds as n / 2.
    for (int32_t j = 0; j < 5; ++j) {
        // The format is one GetPriceFormat gives, never data.
        std::snprintf(text, sizeof text, priceFormat.c_str(), topPrice - j * (topPrice - centrePrice) / 5);
        priceLabels.push_back({ text, j * h / 5 });
    }
    for (int32_t j = 0; j <= 5; ++j) {
        std::snprintf(text, sizeof text, priceFormat.c_str(), centrePrice - j * (centrePrice - bottomPrice) / 5);
        priceLabels.push_back({ text, h + j * h / 5 });
    }
    // A cumulative axis of 0 is the sign for no volume: PaintChart stops after its grid and
    // labels, and PaintVolume draws nothing. The other axes, the indices and the legends keep
    // their earlier state on this path.
    if (largestCumulative <= 0) {
        cumVolumeAxisMax = 0;
        return;
    }
    // The volume strip divides by the minute axis, the ratio panel by the
    // ratio axis: both stay above 0 while there is volume.
    minuteVolumeAxisMax = std::max({ PlenRtRoundUp4(largestVolume), minuteVolumeAxisFloor, 4 });
    cumVolumeAxisMax = std::max(PlenRtRoundUp4(largestCumulative), cumVolumeAxisFloor);
    highIndex = highAt;
    lowIndex = lowAt;
    // Whole numbers of at least 2: a largest ratio of 0.6 or 1.2 gives 2, and 2.3 gives 3.
    // DrawVolumeRatio counts its grid lines from this number.
    ratioAxisMax = largestRatio < 1 ? 2 : std::max(2.0f, std::ceil(largestRatio));
    ResetCursorToLatest();
}

void AnalysePlenRealtimeChartUI::ResetCursorToLatest()
{
    RefreshLegendSelection();
}

// -- minute records

void AnalysePlenRealtimeChartUI::RebuildMinuteRecords()
{
    noData = false;
    // The ranges come before the records because UpdatePriceAxis at the end widens what is set
    // here.
    ComputeRanges();
    minutes.clear();
    if (owner)
        intraday::LoadMinutes(
            owner->MinuteBars(), minutes,
            [this](const PageframeMinuteBar& bar, PlenMinutePoint& m, int64_t& total) {
                m.rawTime = bar.timeText;
                m.timeText = bar.displayText;
                m.seconds = bar.seconds;
                // A negative volume counts as 0, so the cumulative volume never falls from one bar
                // to the next. The sum runs in 64 bits and is saturated only when it is stored in
                // the record.
                m.volume = std::max(0, PlenRtSaturate(bar.volume));
                total += m.volume;
                m.cumulativeVolume = PlenRtSaturate(double(total));
                m.averagePrice = PlenRtFinite(bar.averagePrice);
                // Index of the average for the same minute: times are minute ends, so 60 seconds
                // is entry 0 and 540 seconds is entry 8. This relies on a curve without gaps.
                // Where there is no entry, or its cumulative average is 0, no ratio is set.
                const int32_t k = m.seconds / 60 - 1;
                if (k >= 0 && size_t(k) < volumeAverages.size() && volumeAverages[size_t(k)].cumulative > 0)
                    m.volumeRatio = float(m.cumulativeVolume / double(volumeAverages[size_t(k)].cumulative));
            },
            intraday::FiniteOrZero);
    // The live minute was derived from the previous last record and no longer fits the rebuilt
    // ones; UpdateLiveBar makes a new one.
    liveMinute.seconds = -1;
    // Without records the axes are set to 0, so the painters stop after grid, titles and the
    // no-data notice.
    if (minutes.empty()) {
        noData = true;
        SetEmptyPriceLabels();
        ratioAxisMax = 0;
        cumVolumeAxisMax = 0;
        return;
    }
    UpdatePriceAxis();
}

void AnalysePlenRealtimeChartUI::UpdateLiveBar()
{
    ComputeRanges();
    UpdatePriceAxis();
    // The old live minute is dropped before a new one is considered, so a match time that no
    // longer lies behind the last record leaves none.
    liveMinute.seconds = -1;
    if (minutes.empty()) {
        noData = true;
        SetEmptyPriceLabels();
        cumVolumeAxisMax = 0;
        refillLists = true;
        return;
    }
    // A live minute is added only while the last record lies before the session's end and the
    // match time's minute ends later than that record. Once the store delivers the bar for that
    // minute, the closed record takes its place.
    const PlenMinutePoint& last = minutes.back();
    int32_t s = 0;
    // The live minute reads the page's match time, never the machine's clock.
    if (owner && last.seconds < kPlenRtSessionSeconds && IntradayMinuteEnd(owner->TradingDate(), s) &&
        s > last.seconds) {
        const ViewPageframeUI::QuoteCopy& quote = owner->Quote();
        // Starting from a copy keeps what the quote does not replace here, such as the average
        // price and the volume ratio of the last closed minute.
        PlenMinutePoint live = last;
        live.seconds = s;
        // One match price serves as open, high, low and close, because the quote has no range for
        // the unfinished minute.
        live.open = live.close = live.high = live.low = float(PlenRtFinite(quote.matchPrice));
        // The minute's own volume is the day's total less what the closed records hold: 1250 less
        // 1200 gives 50. A total that lags behind the records gives 0 rather than a negative bar.
        live.volume = std::max(0, quote.totalVolume - last.cumulativeVolume);
        live.cumulativeVolume = quote.totalVolume;
        // The first eleven characters carry the date and its separator, which puts the clock where
        // PlenRtClock reads it, from character 11. For 5400 seconds the hour is 1 + 9 = 10 and the
        // minute 90 - 60 = 30.
        live.timeText = owner->TradingDate().substr(0, 11) +
                        GetText(kPlenRtClockText, s / 3600 + 9, s / 60 - (s / 3600) * 60);
        liveMinute = std::move(live);
    }
    // Runs again so that the live minute takes part in the range, the high and low and the volume
    // axes. With an unlocked cursor this also moves the legends to the live minute.
    UpdatePriceAxis();
    // A locked cursor keeps its pixel position, so the record under it is looked up afresh;
    // RefreshLegendSelection leaves a locked cursor alone.
    if (cursorLocked)
        PickCursorRecord();
    refillLists = true;
}

void AnalysePlenRealtimeChartUI::RefreshLegendSelection()
{
    if (minutes.empty() || cursorLocked)
        return;
    // -1 stands for the live minute; without one the last closed record is chosen. BuildLegend
    // decodes the same value.
    cursorMinute = liveMinute.seconds < 0 ? int32_t(minutes.size()) - 1 : -1;
    // Becomes -1 when there are no big orders, which BuildLegend and the panels read as no
    // selection.
    cursorBigOrder = int32_t(bigOrderMinutes.size()) - 1;
    BuildLegend();
}

// -- averages, CDP, EMA, depth

void AnalysePlenRealtimeChartUI::LoadAverageVolume()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const plenchart::AverageVolume curve = plenchart::BuildAverageVolume(center->volumeAverages);
    volumeAverages = curve.curve;
    minuteVolumeAxisFloor = curve.minuteFloor;
    cumVolumeAxisFloor = curve.cumulativeFloor;
    // The volume ratio is worked out while the records are loaded, so a new curve needs the
    // records built again and not just a new axis.
    RebuildMinuteRecords();
}

void AnalysePlenRealtimeChartUI::ComputeCdpLevels()
{
    GameCenter* center = CurrentCenter();
    if (!center || !owner)
        return;
    plenchart::PreviousDayCdp(*center, owner->CurrentCode(), owner->TradingDate(), cdpLevels);
    // The highest and lowest CDP level may lie outside the present range, so the axis has to make
    // room for them.
    UpdatePriceAxis();
}

void AnalysePlenRealtimeChartUI::LoadEma5()
{
    if (GameCenter* center = CurrentCenter(); center && owner)
        plenchart::EmaLine(*center, 5, owner->CurrentCode(), owner->TradingDate(), ema5Points);
    // Runs even when no points could be loaded; the line then keeps its earlier points, and the
    // axis is built from those.
    UpdatePriceAxis();
}

void AnalysePlenRealtimeChartUI::LoadEma30()
{
    if (GameCenter* center = CurrentCenter(); center && owner)
        plenchart::EmaLine(*center, 30, owner->CurrentCode(), owner->TradingDate(), ema30Points);
    UpdatePriceAxis();
}

void AnalysePlenRealtimeChartUI::UpdateDepthTotals() { intraday::RefreshDepth(side, owner); }

// -- signal marks

void AnalysePlenRealtimeChartUI::LoadScoutSignals()
{
    scoutMarks.clear();
    MainFrameUI* frame = MainFrameUI::Instance();
    if (frame && owner && !owner->CurrentCode().empty())
        if (const LongShortWarning* warning = frame->FindWatchedCode(owner->CurrentCode()))
            scoutMarks = plenchart::ScoutMarks(warning->types, warning->times, warning->prices);
    // The button shows only when there are marks, and DrawMarks asks for a button that is both
    // visible and pressed.
    SetControlVisible(m_scoutButton, !scoutMarks.empty());
    if (!minutes.empty())
        ComputeStopLevels();
}

namespace {

// A long and a short alert of one kind as marks sorted by time.
void PlenRtAlertMarks(const AlertRow* longRow, const AlertRow* shortRow, std::vector<plenchart::SignalMark>& marks)
{
    // Yields at most two marks, one for each row. A null row or a time that does not read adds
    // none, and each stop level starts at 0.
    marks.clear();
    for (auto [row, kind] : { std::pair { longRow, "l" }, std::pair { shortRow, "s" } }) {
        int32_t s = 0;
        if (row && plenchart::SignalSeconds(row->time, false, s))
            marks.push_back({ s, kind, row->price, 0 });
    }
    // The order matters to ComputeStopLevels, which works on the last mark. The stable sort keeps
    // the long mark before the short one when both have the same second, so the short one is then
    // last.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const plenchart::SignalMark& a, const plenchart::SignalMark& b) { return a.seconds < b.seconds; });
}

} // namespace

void AnalysePlenRealtimeChartUI::LoadSoldierSignals()
{
    LoadAlertMarks(&MainFrameUI::FindAlertByCode, &MainFrameUI::FindAlertByCode2, soldierMarks, m_soldierButton);
}

void AnalysePlenRealtimeChartUI::LoadWolfSignals()
{
    LoadAlertMarks(&MainFrameUI::FindAlertByCode3, &MainFrameUI::FindAlertByCode4, wolfMarks, m_wolfButton);
}

// Common path of the soldier and wolf signals: the two member pointers choose which alert stores
// of the main frame are searched for the current code. Without a frame or a code the marks are
// emptied and the button is hidden.
void AnalysePlenRealtimeChartUI::LoadAlertMarks(AlertFinder longAlerts, AlertFinder shortAlerts,
                                                std::vector<plenchart::SignalMark>& marks, VCButton* button)
{
    MainFrameUI* frame = MainFrameUI::Instance();
    const std::string code = owner ? owner->CurrentCode() : std::string();
    if (frame && !code.empty())
        PlenRtAlertMarks((frame->*longAlerts)(code), (frame->*shortAlerts)(code), marks);
    else
        marks.clear();
    SetControlVisible(button, !marks.empty());
    // Freshly built marks carry no stop level, so it is worked out again here; without minute
    // records there is nothing to measure against.
    if (!minutes.empty())
        ComputeStopLevels();
}

// Splits the minute records into the parallel lists of seconds and closes that StopLevel takes,
// then sets the level of the latest soldier mark and the latest wolf mark. Earlier marks keep 0
// and get no dashed line. A result of 0 leaves the mark's present level as it is.
void AnalysePlenRealtimeChartUI::ComputeStopLevels()
{
    std::vector<int32_t> seconds;
    std::vector<float> closes;
    seconds.reserve(minutes.size());
    closes.reserve(minutes.size());
    for (const PlenMinutePoint& m : minutes) {
        seconds.push_back(m.seconds);
        closes.push_back(m.close);
    }
    const float open = owner ? float(PlenRtFinite(owner->Quote().matchValue3)) : 0;
    for (std::vector<plenchart::SignalMark>* marks : { &soldierMarks, &wolfMarks })
        if (!marks->empty()) {
            const float level = plenchart::StopLevel(marks->back(), seconds, closes, open);
            if (level > 0)
                marks->back().stopLevel = level;
        }
}

// -- trades and big orders

void AnalysePlenRealtimeChartUI::RebuildTradeDetails()
{
    if (!owner)
        return;
    // Only the trades the store added since the last call are encoded.
    intraday::ListNewTrades(*this, side, *owner, true);
}

void AnalysePlenRealtimeChartUI::LoadBigOrders()
{
    if (m_buySellListBox)
        m_buySellListBox->Items.clear();
    bigOrderMinutes.clear();
    if (!owner)
        return;
    for (const PageframeLargePower& p : owner->LargePowerSeries()) {
        BigOrderMinute m;
        // The time text doubles as the name under which the minute's flow record is looked up
        // below.
        m.key = p.timeText;
        m.seconds = p.seconds;
        m.values = { p.amount1, p.amount2, p.amount3 };
        bigOrderMinutes.push_back(std::move(m));
    }
    GameCenter* center = CurrentCenter();
    // Runs before the funds store is locked; it takes the lock of another store itself, so the two
    // locks are not held together.
    if (!bigOrderMinutes.empty())
        FillBuySellTable();
    if (center) {
        RefMutexLock lock(center->fundsNetFlows.mutex());
        double running = 0;
        // A minute without a flow record adds nothing but still carries the running sum: amounts
        // of 5, none and -2 give 5, 5 and 3. The line in PaintNetFunds therefore stays level there
        // instead of falling to 0.
        for (BigOrderMinute& m : bigOrderMinutes) {
            if (!m.key.empty())
                if (const RefPtr<GameCenter::FundsNetFlowData> flow = center->fundsNetFlows.FindByName(m.key)) {
                    m.flow = PlenRtFinite(flow->value68);
                    m.amount = PlenRtFinite(flow->value69);
                    running += m.amount;
                }
            m.cumulativeAmount = running;
        }
    }
    ScaleBigOrders();
}

void AnalysePlenRealtimeChartUI::FillBuySellTable()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_buySellListBox)
        return;
    m_buySellListBox->Items.clear();
    {
        RefMutexLock lock(center->largeTradings.mutex());
        if (center->largeTradings.Count() == 0)
            return;
        const RefPtr<GameCenter::LargeTradingData> last = center->largeTradings.At(center->largeTradings.Count() - 1);
        // Each group adds four items in a fixed order: name, buy, sell, net. PaintBuySellRow picks
        // its colours from the index modulo 4, so a change of order or number has to be made in
        // both places.
        for (int32_t g = 0; g < 2 && last; ++g) {
            m_buySellListBox->Items.push_back(GetText(kPlenRtGroupTexts[g]));
            m_buySellListBox->Items.push_back(GetText(kPlenRtIntegerText, last->buy[g]));
            m_buySellListBox->Items.push_back(GetText(kPlenRtIntegerText, last->sell[g]));
            m_buySellListBox->Items.push_back(GetText(kPlenRtIntegerText, last->net[g]));
        }
    }
    m_buySellListBox->LayoutDirty = true;
}

void AnalysePlenRealtimeChartUI::ScaleBigOrders()
{
    // Each group has two scales: index g * 2 holds the largest absolute value, and the one after
    // it the largest absolute change between neighbouring minutes.
    bigOrderScales.fill(0);
    netFundsScale = 0;
    for (size_t i = 0; i < bigOrderMinutes.size(); ++i) {
        const BigOrderMinute& m = bigOrderMinutes[i];
        for (size_t g = 0; g < 3; ++g) {
            const int64_t v = m.values[g];
            if (v == 0)
                continue;
            // The first minute has no predecessor, so its whole value counts as the change. Values
            // of 10, 25 and 5 give a value scale of 25 and changes of 10, 15 and 20, so a change
            // scale of 20.
            const int64_t change = i == 0 ? std::llabs(v) : std::llabs(v - bigOrderMinutes[i - 1].values[g]);
            bigOrderScales[g * 2] = std::max(bigOrderScales[g * 2], PlenRtSaturate(double(std::llabs(v))));
            bigOrderScales[g * 2 + 1] = std::max(bigOrderScales[g * 2 + 1], PlenRtSaturate(double(change)));
        }
        netFundsScale = std::max(netFundsScale, std::fabs(m.cumulativeAmount));
    }
    netFlowScale = kPlenRtFlowScale;
    // No record has the index -2, so the shortcut in PickCursorRecord cannot mistake the legends
    // for current after the big orders were replaced.
    m_legendMinute = -2;
    RefreshLegendSelection();
}

// -- cursor and legends

void AnalysePlenRealtimeChartUI::PickCursorRecord()
{
    // Needs the pointer inside positive coordinates and the panel for its width; otherwise the
    // earlier choice stays.
    if (minutes.empty() || pointer[0] < 0 || pointer[1] < 0 || !m_realTimePanel)
        return;
    const float w = float(m_realTimePanel->Width);
    // Half the width of a minute's bar, which fills three quarters of its minute. At a width of
    // 540 a minute is 2 pixels wide and half is 0.75.
    const float half = 60 * (w / kPlenRtSessionSeconds) * 0.75f * 0.5f;
    const float cx = float(pointer[0]);
    // Finds the record for the pointer's x. A bar under the pointer wins, a gap between two bars
    // belongs to the earlier record, and a pointer right of the last bar gives the last record.
    // Times outside the panel are passed over. The search relies on records in ascending time.
    auto pick = [&](auto secondsOf, size_t count) -> int32_t {
        for (size_t i = 0; i < count; ++i) {
            const float x = TimeX(secondsOf(i), w);
            if (x < 0 || x > w + 0.5f)
                continue;
            if (cx >= x - half && cx <= x + half)
                return int32_t(i);
            if (cx < x - half)
                return i == 0 ? 0 : int32_t(i) - 1;
        }
        return count > 0 ? int32_t(count) - 1 : -1;
    };
    const int32_t minute = keyedMinute.Choose(pick([this](size_t i) { return minutes[i].seconds; }, minutes.size()),
                                              int32_t(minutes.size()));
    // The big orders have their own times and count, so the same pointer is looked up in them
    // separately rather than by the minute's index.
    cursorBigOrder = bigOrderMinutes.empty()
                         ? -1
                         : pick([this](size_t i) { return bigOrderMinutes[i].seconds; }, bigOrderMinutes.size());
    // Inside one minute the legends stay as they are.
    if (minute == cursorMinute && minute == m_legendMinute)
        return;
    cursorMinute = minute;
    BuildLegend();
}

// Lays out one legend in its own document with the one shared template viewer. The same markup at
// the same size is skipped, since a layout depends on nothing else here.
void AnalysePlenRealtimeChartUI::SetLegendDocument(int32_t k, const std::string& html)
{
    HTMLDocument* doc = LegendDocument(k);
    if (!doc || !m_largeNameLabel)
        return;
    LegendShown& shown = m_legendShown[size_t(k)];
    const int32_t width = m_largeNameLabel->Width, height = m_largeNameLabel->Height;
    if (shown.laidOut && shown.markup == html && shown.width == width && shown.height == height)
        return;
    {
        // The template viewer only lays the legend out: what changed on the
        // window is the legend's own place.
        RedrawCapture layout;
        // The viewer borrows document k, is filled and laid out, and then gets its own document
        // back. Leaving out the last step would let the next use of the viewer write into this
        // legend.
        m_largeNameLabel->SetDocument(doc, true);
        m_largeNameLabel->Document.clear();
        m_largeNameLabel->Document.push_back(html);
        m_largeNameLabel->UpdateDocument(false, 0);
        m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
    }
    shown.markup = html;
    shown.width = width;
    shown.height = height;
    shown.laidOut = true;
    // A legend no frame drew yet shows nowhere: the frame that first draws
    // it (a shown panel, another volume mode) draws the window.
    if (shown.drawn)
        MarkRedrawWithin(shown.place);
}

void AnalysePlenRealtimeChartUI::BuildLegend()
{
    if (minutes.empty())
        return;
    // The live minute is meant both by -1 and by an index behind the records, which can remain
    // when the records were replaced by fewer.
    const bool live = cursorMinute < 0 || size_t(cursorMinute) >= minutes.size();
    if (live && liveMinute.seconds < 0)
        return;
    const PlenMinutePoint& r = live ? liveMinute : minutes[size_t(cursorMinute)];
    // Remembers which minute the legends show, so that PickCursorRecord can skip a rebuild while
    // the pointer stays inside it.
    m_legendMinute = cursorMinute;
    if (m_realTimePanel) {
        const bool full = m_fullRealPanel && m_fullRealPanel->Visible;
        const VisualComponent* chart = full ? m_fullRealPanel : m_realTimePanel;
        const float w = float(chart->Width);
        // Header height and half a number label are taken off just as PaintChart does it; if one
        // of the two changes alone, the crosshair leaves the price line.
        const int32_t head = std::max(m_description ? m_description->Height : 0, m_modeButton ? m_modeButton->Height : 0);
        const double h = double(chart->Height) - head - (m_numLabel ? m_numLabel->Height / 2 : 0);
        const double span = topPrice - bottomPrice;
        cursorX = int32_t(TimeX(r.seconds, w));
        // Offset below the plot's top edge. With a range of 90 to 110, a close of 105 and a height
        // of 400 it is 5 * 400 / 20 = 100. Without a usable span it is -1, and PaintChart then
        // draws no crosshair.
        cursorY = span > 0 && std::isfinite(span) ? int32_t((topPrice - r.close) * h / span) : -1;
    }
    const std::string clock = PlenRtClock(r.timeText);
    if (m_xLabel)
        m_xLabel->Caption = clock;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kPlenRtNumberText, double(r.close));
    // Text, sign, arrow and colour all follow this one shown change, so they cannot contradict
    // each other.
    const float d = float(legend::ShownChange(double(r.close - float(refPrice)), 2));
    // A reference of 0 has no percentage: the change part is left out.
    const double percent = refPrice > 0 && d != 0 ? double(d) / refPrice * 100 : 0;
    const char* colour = d > 0 ? legend::kUpColour : d < 0 ? legend::kDownColour : legend::kFlatColour;
    std::string price;
    if (!(refPrice > 0))
        price = FormatTextArgs("<font color=\"%s\">%.02f</font> ", legend::kFlatColour, double(r.close));
    else if (d > 0)
        price = FormatTextArgs("<font color=\"%s\">%.02f +%.02f(+%.02f%%)%s</font> ", colour, double(r.close),
                               double(d), percent, GetText(kPlenRtRiseMark));
    else if (d < 0)
        price = FormatTextArgs("<font color=\"%s\">%.02f %.02f(%.02f%%)%s</font> ", colour, double(r.close), double(d),
                               percent, GetText(kPlenRtFallMark));
    else
        price = FormatTextArgs("<font color=\"%s\">%.02f %.02f(%.02f%%)%s</font> ", colour, double(r.close), double(d),
                               percent, "");
    const std::string volume = FormatTextArgs("<font color=\"%s\">%d</font>", colour, r.volume);
    // The average is coloured by its own side of the reference, while the volume takes the colour
    // of the price change.
    const char* averageColour = refPrice < r.averagePrice   ? legend::kUpColour
                                : refPrice > r.averagePrice ? legend::kDownColour
                                                            : legend::kFlatColour;
    const std::string average = FormatTextArgs("<font color=\"%s\">%.02f</font>", averageColour, double(r.averagePrice));
    // The header is laid out again on every reply: a changed one draws its
    // own box, one as it stood nothing.
    bool headerChanged = false;
    if (m_description) {
        RedrawCapture header;
        m_description->Document.clear();
        m_description->Document.push_back("<b>");
        m_description->Document.push_back(GetText(kPlenRtHeaderText, HtmlEscape(clock), price, average, volume));
        m_description->Document.push_back("<br>");
        if (CdpShown()) {
            std::string line;
            if (cdpLevels[0] > 0)
                line += FormatTextArgs("<font color=\"#FF8080\">AH:&nbsp;%.02f ", double(cdpLevels[0]));
            if (cdpLevels[2] > 0)
                line += FormatTextArgs("<font color=\"#80FF80\">CDP:&nbsp;%.02f ", double(cdpLevels[2]));
            if (cdpLevels[4] > 0)
                line += FormatTextArgs("<font color=\"#C0C0C0\">AL:&nbsp;%.02f ", double(cdpLevels[4]));
            m_description->Document.push_back(line);
            m_description->Document.push_back("<br>");
        }
        for (auto [box, line, name] : { std::tuple { int32_t(Ema5Line), &ema5Points, "5EMA" },
                                        std::tuple { int32_t(Ema30Line), &ema30Points, "30EMA" } }) {
            if (!LineBoxChecked(box) || line->empty())
                continue;
            // Looks for the last EMA point that is not later than the chosen minute. The points
            // must be in time order for the early break; if all of them are later, the line is
            // left out.
            const plenchart::EmaPoint* at = nullptr;
            for (const plenchart::EmaPoint& p : *line) {
                if (p.seconds > float(r.seconds))
                    break;
                at = &p;
            }
            if (at)
                m_description->Document.push_back(
                    FormatTextArgs("<font color=\"#FF8E2B\">%s:&nbsp;%.02f ", name, double(at->value)));
        }
        m_description->UpdateDocument(false, 0);
        headerChanged = header.Take();
    }
    if (headerChanged)
        MarkControlRedraw(*m_description);
    if (cursorBigOrder >= 0 && size_t(cursorBigOrder) < bigOrderMinutes.size()) {
        const size_t i = size_t(cursorBigOrder);
        const BigOrderMinute& m = bigOrderMinutes[i];
        if (m_realTimePanel)
            cursorBigOrderX = int32_t(TimeX(m.seconds, float(m_realTimePanel->Width)));
        // Legends come in pairs for each of the three groups: o / 2 is the group, and an odd o
        // shows the change since the minute before. With 25 after 10 the pair reads 25 and 15. The
        // first minute shows its whole value twice, as in ScaleBigOrders.
        for (int32_t o = 0; o < 6; ++o) {
            int64_t v = m.values[size_t(o / 2)];
            if (o % 2 == 1 && i >= 1)
                v -= bigOrderMinutes[i - 1].values[size_t(o / 2)];
            SetLegendDocument(o, "<b>" + GetText(kPlenRtFirstWords[o]) + GetText(kPlenRtSecondWords[o]) +
                                     GetText(kPlenRtJoinWord) + LegendColourTag(double(v), true) +
                                     GetText(kPlenRtTwoDigits, int32_t(v)) + "</font></b>");
        }
        std::string amount;
        FormatAmountWithUnit(amount, 2, false, m.cumulativeAmount);
        SetLegendDocument(6, "<b>" + GetText(kPlenRtNetWord) + GetText(kPlenRtAmountWord) +
                                 LegendColourTag(m.cumulativeAmount, false) + amount + "</font></b>");
        // The flow is written without its sign; the colour alone tells the direction.
        SetLegendDocument(7, "<b>" + GetText(kPlenRtNetWord) + GetText(kPlenRtFlowWord) +
                                 LegendColourTag(m.flow, false) +
                                 GetText(kPlenRtPercentText, double(std::fabs(m.flow))) + "</font></b>");
    }
    if (!volumeAverages.empty()) {
        // Same index rule as in RebuildMinuteRecords, but a minute outside the curve shows the
        // curve's last entry here, so the legend always has an average to print.
        int32_t k = r.seconds / 60 - 1;
        if (k < 0 || size_t(k) >= volumeAverages.size())
            k = int32_t(volumeAverages.size()) - 1;
        const plenchart::AverageVolumeEntry& a = volumeAverages[size_t(k)];
        SetLegendDocument(8, FormatTextArgs("<font color=\"#00b7fc\">%s:%d</font> ", GetText(kPlenRtVolumeWord), r.volume) +
                                 FormatTextArgs("<font color=\"#f8c91c\">%s:%.01f", GetText(kPlenRtAverageWord),
                                                double(a.volume)));
        SetLegendDocument(9, FormatTextArgs("<font color=\"#00b7fc\">%s%s:%d</font> ", GetText(kPlenRtCumulativeWord),
                                            GetText(kPlenRtVolumeWord), r.cumulativeVolume) +
                                 FormatTextArgs("<font color=\"#f8c91c\">%s%s:%.01f</font>",
                                                GetText(kPlenRtCumulativeWord), GetText(kPlenRtAverageWord),
                                                double(a.cumulative)));
        SetLegendDocument(10, FormatTextArgs("<font color=\"#00b7fc\">%s:%.02f", GetText(kPlenRtRatioWord),
                                             double(r.volumeRatio)));
    }
}

void AnalysePlenRealtimeChartUI::BuildBigOrderLegends()
{
    // Moves just the big-order selection to the newest entry; the chosen minute stays, and a
    // locked cursor keeps both.
    if (cursorLocked || bigOrderMinutes.empty())
        return;
    cursorBigOrder = int32_t(bigOrderMinutes.size()) - 1;
    BuildLegend();
}
