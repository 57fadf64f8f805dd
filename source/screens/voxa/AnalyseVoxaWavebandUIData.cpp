// The Voxa wave-band screen's data: the 30-minute series from the data
// center's history and EMA lists, the live trade merged into its slot, the
// long/short marks, the window's ranges, the description and summary texts
// and the crosshair selection.
#include "screens/voxa/AnalyseVoxaWavebandUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/StratCentredAxis.h"
#include "screens/pageframe/StratHighLowSlots.h"
#include "screens/pageframe/StratLegendLine.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

// Turns stored half-hour records and the newest trade into one list of bars, then derives what the
// painters read from it. BuildBars drives the chain: it copies the history, merges the live trade
// through UpdateRealtimeBar, sizes the window, then runs ComputeRanges and RefreshInfo.
// ComputeMarks is a separate pass over the finished bars and ends in the summary line. The
// crosshair path goes from the stored pointer position to a slot and from there to the label
// texts. All of it shares the bar list, the window size and the bar width, so a changed list has
// to be followed by the steps that depend on it.
constexpr int32_t kWavebandPriceText = 9;
constexpr int32_t kWavebandTwoDigitsText = 10;
constexpr int32_t kWavebandUpSuffixText = 1;
constexpr int32_t kWavebandDownSuffixText = 2;
constexpr int32_t kWavebandMonthDayText = 106;
constexpr int32_t kWavebandDateText = 107;
constexpr int32_t kWavebandCompactDateText = 108;
constexpr int32_t kWavebandClockText = 109;
constexpr int32_t kWavebandFlatPriceText = 110;
constexpr int32_t kWavebandUpPriceText = 111;
constexpr int32_t kWavebandDownPriceText = 112;
constexpr int32_t kWavebandColouredText = 115;
constexpr int32_t kWavebandBarLineText = 121;
constexpr int32_t kWavebandVolumeLineText = 122;
constexpr int32_t kWavebandEmaColourText = 7031;
// Minimum key length, and the length every bar's dateKey is cut to; the EMA and mark lists are
// searched by that cut key.
constexpr size_t kWavebandKeyChars = 12;  // YYYYMMDDhhmm
constexpr size_t kWavebandDateChars = 10; // YYYY/MM/DD
constexpr size_t kWavebandChangeChars = 62;
constexpr size_t kWavebandSummaryChars = 126;
// Start value for the search of the lowest price, so it has to lie above any price a bar can hold.
constexpr float kWavebandNoLow = 999999;
// Added to the hours of a slot end, which SlotEnd counts from the session start and not from
// midnight.
constexpr int32_t kWavebandOpenHour = 9;
constexpr const char* kWavebandUpColour = "#e13b3b";
constexpr const char* kWavebandDownColour = "#31a931";
constexpr const char* kWavebandFlatColour = "#ffffff";

// The history list of 30-minute bars.
RecordList<GameCenter::MinK>* WavebandHistory(GameCenter& center)
{
    // Finds the list by its period in minutes, so the order of the periods may change without
    // touching this. Null comes back when no period matches, and BuildBars then leaves the series
    // alone.
    for (size_t i = 0; i < GameCenter::kMinutePeriodCount; ++i)
        if (GameCenter::kMinutePeriods[i] == waveband::kSlotSeconds / 60)
            return &center.minuteBars[i];
    return nullptr;
}

// Returns 0 both for a missing record and for a value that is not finite. Zero therefore means "no
// EMA", and the range, text and dot code tests for a value above 0 before using it.
float WavebandEmaAt(GameCenter& center, const std::string& key)
{
    RefPtr<GameCenter::EmaData> ema = center.ema30MinSeries.FindByName(key);
    return ema.Get() && std::isfinite(ema->ema) ? ema->ema : 0;
}

// YYYYMMDDhhmm and nothing else but digits after it.
bool WavebandKeyValid(const std::string& key)
{
    // The length test comes first so that the loop can index twelve characters. Only those twelve
    // are examined; a longer key passes whatever follows, since BuildBars cuts the rest away.
    if (key.size() < kWavebandKeyChars)
        return false;
    for (size_t i = 0; i < kWavebandKeyChars; ++i)
        if (key[i] < '0' || key[i] > '9')
            return false;
    return true;
}

// The YYYY/MM/DD part of the full date text. Comparing it tells whether two bars share a day,
// which decides if their volumes run on.
std::string WavebandDateOf(const WavebandBar& bar) { return bar.dateText2.substr(0, kWavebandDateChars); }

// Sets the views' single line and lays it out.
void WavebandSetLine(VCHTMLViewer* viewer, const std::string& line)
{
    if (!viewer)
        return;
    viewer->Document.clear();
    viewer->Document.push_back(line);
    viewer->UpdateDocument(false, 0);
}

} // namespace

namespace waveband {

// Gives the end of the slot holding a trade, in seconds from the session start. A trade exactly on
// a boundary opens the next slot: 09:29:59 is 1799 and gives 1800 (09:30), while 09:30:00 is 1800
// and gives 3600 (10:00).
int32_t SlotEnd(int32_t hour, int32_t minute, int32_t second)
{
    // Trades before 09:00 (trial matches) belong to the first bar.
    const int32_t s = std::max(0, hour * 3600 + minute * 60 + second - voxa::kSessionStart);
    // Trades at or after the last slot's end are folded into the last slot, so a closing match
    // opens no extra bar.
    if (s > kLastSlotEnd - 1)
        return kLastSlotEnd;
    return (s / kSlotSeconds) * kSlotSeconds + kSlotSeconds;
}

// Rounds up to the next whole unit, strictly above the largest volume, so no column touches the
// top grid line. 950 gives (9 + 1) * 100 = 1000, 1000 gives (1 + 1) * 1000 = 2000, and 0 or less
// gives 100, which keeps the scale usable as a divisor.
int32_t VolumeScaleOf(int32_t largest)
{
    const int32_t unit = largest >= 1000 ? 1000 : 100;
    return (std::max(0, largest) / unit + 1) * unit;
}

} // namespace waveband

// Rebuilds the whole series into a local list and swaps it in only when every record was usable,
// so each early return leaves the earlier bars on screen. Marks are not set here; the new bars get
// theirs when ComputeMarks runs.
void AnalyseVoxaWavebandUI::BuildBars()
{
    GameCenter* center = CurrentCenter();
    if (!center || !pageFrame)
        return;
    RecordList<GameCenter::MinK>* history = WavebandHistory(*center);
    if (!history)
        return;
    // Only the references are copied under the history's lock; the parsing and EMA lookups below
    // run after it is released.
    std::vector<RefPtr<GameCenter::MinK>> records;
    {
        // A list filled for another stock (an old reply) is not this one's.
        RefMutexLock lock(history->mutex());
        if (history->Key() != pageFrame->CurrentCode())
            return;
        records.reserve(history->Count());
        for (uint64_t i = 0; i < history->Count(); ++i)
            records.push_back(history->At(i));
    }
    std::vector<WavebandBar> built;
    // One place more than the records, for the bar UpdateRealtimeBar may append.
    built.reserve(records.size() + 1);
    std::string previousDay;
    for (const RefPtr<GameCenter::MinK>& record : records) {
        // A row without its date and slot (a cut reply) makes the whole
        // reply unusable: the series stays as it was.
        if (!record.Get() || !WavebandKeyValid(record->date))
            return;
        const std::string& key = record->date;
        const std::string year = key.substr(0, 4), month = key.substr(4, 2), day = key.substr(6, 2);
        const std::string hour = key.substr(8, 2), minute = key.substr(10, 2);
        WavebandBar bar;
        bar.dateKey = key.substr(0, kWavebandKeyChars);
        bar.shortLabel = hour + ":" + minute;
        bar.dateText2 = year + "/" + month + "/" + day + " " + hour + ":" + minute;
        // Only the first bar of a day gets an axis label. The painters use a non-empty label as
        // the sign of a new day.
        if (month + day != previousDay)
            bar.axisLabel = month + "/" + day + " " + hour + ":" + minute;
        previousDay = month + day;
        int32_t m = 0, d = 0;
        ParseIntPrefix(month, m);
        ParseIntPrefix(day, d);
        bar.dateText = GetText(kWavebandMonthDayText, m, d) + " " + hour + ":" + minute;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.volume = record->volume;
        // The running day total, which restarts with each date: volumes 100, 50 and 70 on one day
        // store 100, 150 and 220. UpdateRealtimeBar subtracts such a total from the live day
        // volume to get a single bar's share.
        int32_t running = record->volume;
        if (!built.empty() && WavebandDateOf(built.back()) == WavebandDateOf(bar))
            running += built.back().DayVolume();
        bar.SetDayVolume(running);
        bar.ema23 = WavebandEmaAt(*center, bar.dateKey);
        built.push_back(std::move(bar));
    }
    if (built.empty())
        return;
    // The swap has to come before the live merge, because UpdateRealtimeBar works on the member
    // list and compares the trade with its last bar.
    bars.swap(built);
    UpdateRealtimeBar();
    if (bars.empty())
        return;
    // Counted after the merge, since that may have added a bar.
    const int32_t n = int32_t(bars.size());
    visibleCount = std::min(n, waveband::kMaxInitialSlots);
    barWidth = ChartWidth() / float(visibleCount);
    if (m_scrollBar0) {
        m_scrollBar0->Min = 0;
        m_scrollBar0->Max = std::max(n - visibleCount, 0);
        // Keeps the newest bars in view unless the user is browsing; a browsing position moves
        // only when it lies past the new end.
        if (!browsing || m_scrollBar0->Position > m_scrollBar0->Max)
            m_scrollBar0->Position = m_scrollBar0->Max;
    }
    ComputeRanges();
    RefreshInfo();
}

// Puts the latest trade into the last bar or appends a new one. Volume is worked out from the
// day's accumulated figure and not added up, so running this twice for the same trade changes
// nothing. It does not refresh the ranges or the texts; BuildBars does that after the call.
void AnalyseVoxaWavebandUI::UpdateRealtimeBar()
{
    if (!pageFrame)
        return;
    // Taken before the early returns, so the reference price is current even when there are no
    // bars or no trades yet.
    referencePrice = pageFrame->Quote().referencePrice;
    if (bars.empty() || !IsNowAtOrAfter(kWavebandOpenHour, 0))
        return;
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(pageFrame->CurrentCode());
    if (!stock || stock->IsEmpty() || !stock->TradingToday() || stock->InPreOpenWindow())
        return;
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t tickVolume = 0, accumulated = 0;
    std::string timeText;
    if (!stock->GetLastMatch(price, tickVolume, accumulated, value3, timeText, bid, ask) || !std::isfinite(price) ||
        !(price > 0))
        return;
    // Five fields are enough: a time without seconds leaves second at 0, which still finds the
    // right slot.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A time without its date and clock names no bar.
    if (std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute,
                    &second) < 5)
        return;
    const std::string date = GetText(kWavebandDateText, year, month, day);
    const int32_t end = waveband::SlotEnd(hour, minute, second);
    // A trade at 10:05:12 has the slot end 5400, giving hour 5400 / 3600 + 9 = 10 and minute 1800
    // / 60 = 30, so its bar is labelled 10:30.
    const int32_t endHour = end / 3600 + kWavebandOpenHour;
    const int32_t endMinute = (end % 3600) / 60;
    const std::string clock = GetText(kWavebandClockText, endHour, endMinute);
    const std::string full = date + " " + clock;
    // Must have the same form as the history's key, because the EMA lookup below and ComputeMarks
    // search by it.
    const std::string key = GetText(kWavebandCompactDateText, year, month, day) +
                            GetText(kWavebandTwoDigitsText, endHour) + GetText(kWavebandTwoDigitsText, endMinute);
    const float p = float(price);
    // The match is on text, so the preset date and clock formats have to give exactly what
    // BuildBars puts together. A difference would append a second bar for the same slot.
    if (bars.back().dateText2 == full) {
        WavebandBar& bar = bars.back();
        bar.shortLabel = clock;
        bar.close = p;
        bar.high = std::max(bar.high, p);
        bar.low = std::min(bar.low, p);
        // The bar before the last one holds the day's total up to this slot. With 5200 accumulated
        // and 5000 stored there, the bar's volume is 200; on the first bar of a day nothing is
        // subtracted.
        const bool sameDay = bars.size() > 1 && WavebandDateOf(bars[bars.size() - 2]) == date;
        // A day total below what the history holds gives no negative bar.
        bar.volume = std::max(0, accumulated - (sameDay ? bars[bars.size() - 2].DayVolume() : 0));
        bar.SetDayVolume(accumulated);
    } else {
        // A new slot: a bar labelled as the history labels its bars.
        const bool sameDay = WavebandDateOf(bars.back()) == date;
        WavebandBar bar;
        bar.dateKey = key;
        bar.shortLabel = clock;
        bar.dateText = GetText(kWavebandMonthDayText, month, day) + " " + clock;
        bar.dateText2 = full;
        if (!sameDay)
            bar.axisLabel = GetText(kWavebandMonthDayText, month, day) + " " + clock;
        bar.open = bar.close = bar.high = bar.low = p;
        // Here the last bar is the finished slot, so its total is the one to subtract.
        bar.volume = std::max(0, accumulated - (sameDay ? bars.back().DayVolume() : 0));
        bar.SetDayVolume(accumulated);
        bars.push_back(std::move(bar));
    }
    // Without a record the bar keeps the EMA it has; a record whose value is not finite sets it to
    // 0.
    if (GameCenter* center = CurrentCenter())
        if (RefPtr<GameCenter::EmaData> ema = center->ema30MinSeries.FindByName(key); ema.Get())
            bars.back().ema23 = std::isfinite(ema->ema) ? ema->ema : 0;
    // The last bar's close may have moved or a bar may have been added, so the crosshair is worked
    // out again from the stored pointer.
    if (cursorOn)
        SelectBarAtPointer();
}

// Walks the bars from oldest to newest and looks up both strategy lists by dateKey. Old marks are
// cleared first, so it can be run again whenever the bars or the lists change.
void AnalyseVoxaWavebandUI::ComputeMarks()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // The side set by the latest long/short mark, handed on to later bars. The marked bar itself
    // gets regime 0: with 903 on bar 3 and 904 on bar 6, bars 4 and 5 have regime 1, bar 6 has 0
    // and bars from 7 on have 2.
    uint8_t carry = 0;
    for (WavebandBar& bar : bars) {
        bar.longMark = bar.logMark = bar.yellowMark = 0;
        bar.regime = carry;
        if (RefPtr<GameCenter::MatchLongShort> match = center->longMatches.FindByName(bar.dateKey); match.Get()) {
            // Only the two ids exactly: "9030" or "90" mark nothing.
            if (match->strategyIds == "903") {
                bar.longMark = 1;
                bar.regime = 0;
                carry = 1;
            } else if (match->strategyIds == "904") {
                bar.longMark = 2;
                bar.regime = 0;
                carry = 2;
            }
        }
        if (RefPtr<GameCenter::ShortSellBuyLog> log = center->shortBuySellLogs.FindByName(bar.dateKey); log.Get()) {
            const bool known = log->strategyId == 905 || log->strategyId == 906;
            // Status 1 gives a star mark, 1 for id 905 and 2 for 906. Any other status of these
            // two ids gives the yellow mark, and other ids give none.
            if (log->status == 1) {
                if (known)
                    bar.logMark = log->strategyId == 906 ? 2 : 1;
            } else if (known) {
                bar.yellowMark = 1;
            }
        }
    }
    UpdateSummary();
}

// Searches back from the newest bar for the latest mark of each kind and counts how many bars ago
// it was, with the newest bar as 1. In a list of ten bars, a mark at index 7 has age 3.
void AnalyseVoxaWavebandUI::UpdateSummary()
{
    int32_t a = 0, b = 0, ageA = 0, ageB = 0;
    int32_t age = 0;
    for (auto it = bars.rbegin(); it != bars.rend() && (a == 0 || b == 0); ++it) {
        ++age;
        if (a == 0 && it->longMark != 0) {
            a = it->longMark;
            ageA = age;
        }
        if (b == 0 && it->logMark != 0) {
            b = it->logMark;
            ageB = age;
        }
    }
    // Both marks are needed to fill the line; if one is missing the viewer keeps its present text.
    if (a == 0 || b == 0 || !m_summaryViewer)
        return;
    // The layout's hint is the line's format: (colour, bars, colour, bars).
    // The typed formatter shows a marker for a conversion that does not fit.
    const std::string line = FormatTextArgs(m_summaryViewer->Hint, a == 1 ? kWavebandUpColour : kWavebandDownColour,
                                            ageA, b == 1 ? kWavebandUpColour : kWavebandDownColour, ageB);
    WavebandSetLine(m_summaryViewer, voxa::LimitLegendLine(line, kWavebandSummaryChars));
}

// Scales the axes to the bars in the window only, so it has to run again after the window, the bar
// width or a visible bar changes. When no slot holds a bar, the price axis and volume scale keep
// their earlier values.
void AnalyseVoxaWavebandUI::ComputeRanges()
{
    if (bars.empty() || visibleCount <= 0)
        return;
    const float width = ChartWidth();
    int32_t largest = 0;
    float maximum = 0, minimum = kWavebandNoLow;
    HighLowSlots marks(highestIndex, lowestIndex, kWavebandNoLow);
    bool any = false;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const WavebandBar* bar = SlotBar(i);
        if (!bar || (float(i) + 0.5f) * barWidth - barWidth / 2 > width)
            continue;
        any = true;
        largest = std::max(largest, bar->volume);
        maximum = std::max(maximum, bar->high);
        minimum = std::min(minimum, bar->low);
        // An EMA of 0 stands for none and would drag the bottom of the axis down to 0.
        if (bar->ema23 > 0) {
            maximum = std::max(maximum, bar->ema23);
            minimum = std::min(minimum, bar->ema23);
        }
        // Takes the slot number and not the bar's index, because PaintChart compares the high and
        // low marks with its slot counter.
        marks.Take(bar->high, bar->low, i);
    }
    if (!any)
        return;
    std::tie(priceTop, priceBottom) = CentredAxis(maximum, minimum);
    std::string format;
    // One format, chosen from the top price, serves all labels, so they share the same number of
    // decimals.
    GetPriceFormat(format, priceTop);
    priceLabels.assign(kPriceLabels, voxa::AxisLabel());
    const double range = double(priceTop) - double(priceBottom);
    const double step = range / (kPriceLabels - 1);
    const double height = m_chartPanel ? double(m_chartPanel->Height) : 0;
    for (int32_t k = 0; k < kPriceLabels; ++k) {
        char text[48];
        std::snprintf(text, sizeof text, format.c_str(), double(priceTop) - k * step);
        priceLabels[size_t(k)].text = text;
        // Pixels down from the panel's top. With a range of 110 to 100 and a height of 200, the
        // label for 105 gets 200 * 5 / 10 = 100. A range of 0 puts all labels at the top instead
        // of dividing by it.
        priceLabels[size_t(k)].offset = range > 0 ? int32_t(height * (k * step) / range) : 0;
    }
    volumeScale = waveband::VolumeScaleOf(largest);
}

void AnalyseVoxaWavebandUI::RefreshInfo()
{
    if (bars.empty())
        return;
    // The selected bar keeps its texts while it is not the newest.
    if (cursorOn && WindowStart() + cursorIndex != int32_t(bars.size()) - 1)
        return;
    BuildInfoTexts(bars.back(), bars.size() >= 2 ? &bars[bars.size() - 2] : nullptr);
}

void AnalyseVoxaWavebandUI::BuildInfoTexts(const WavebandBar& bar, const WavebandBar* previous)
{
    // The bar's own direction, close against open, picks one coloured preset for all four prices.
    const int32_t k = bar.close > bar.open   ? kWavebandUpPriceText
                      : bar.close < bar.open ? kWavebandDownPriceText
                                             : kWavebandFlatPriceText;
    std::string line = GetText(kWavebandBarLineText, bar.shortLabel, GetText(k, bar.open), GetText(k, bar.high),
                               GetText(k, bar.low), GetText(k, bar.close));
    if (previous) {
        // The change is measured from the previous bar's close, not from the reference price: 105
        // after 100 shows 5 and 5 percent.
        const float change = bar.close - previous->close;
        const float percent = previous->close != 0 ? change / previous->close * 100 : 0;
        // A previous close of 0 gives no change to show.
        if (previous->close != 0 && std::isfinite(percent)) {
            line += voxa::LimitLegendLine(legend::ChangePiece(double(change), double(percent)),
                                          kWavebandChangeChars);
        }
    }
    if (bar.ema23 > 0)
        line += GetText(kWavebandColouredText, GetText(kWavebandEmaColourText),
                        "EMA " + GetText(kWavebandPriceText, bar.ema23));
    WavebandSetLine(m_description0, "<b>" + line + "</b>");
    // The volume line goes into volumeDocument, which PaintVolume draws itself at the top of its
    // panel.
    screen_kit::LayLegendLine(
        m_description1, volumeDocument.get(),
        "<b>" + GetText(kWavebandVolumeLineText, CountText(bar.volume)) + "</b>");
}

// Turns the pointer's x, measured from the chart's left edge, into a slot. A position past the
// last bar changes nothing, so the earlier selection stays.
void AnalyseVoxaWavebandUI::SelectBarAtPointer()
{
    if (bars.empty() || visibleCount <= 0)
        return;
    const float half = barWidth / 2;
    const float x = float(pointer[0]);
    // -2 means nothing was hit. -1 is a real result: the bar just left of the window.
    int32_t selected = -2;
    for (int32_t i = 0; i < visibleCount && SlotBar(i); ++i) {
        const float c = (float(i) + 0.5f) * barWidth;
        // The left edge belongs to the slot and the right edge does not, so a shared edge selects
        // one bar: with a width of 10, x = 20 is slot 2.
        if (c - half <= x && x < c + half) {
            selected = i;
            break;
        }
        if (x < c - half) {
            // Left of the slot, the bar before it is taken if the series has one; at the very
            // start of the series the slot itself is.
            selected = WindowStart() + i > 0 ? i - 1 : i;
            break;
        }
    }
    if (selected < -1)
        return;
    // Set before the labels are filled, since ShowCursorLabels reads it. The browsing flag set
    // below makes BuildBars keep the scroll position.
    cursorIndex = selected;
    ShowCursorLabels();
    cursorOn = true;
    browsing = true;
}

void AnalyseVoxaWavebandUI::ShowCursorLabels()
{
    const int32_t index = WindowStart() + cursorIndex;
    if (index < 0 || index >= int32_t(bars.size()))
        return;
    const WavebandBar& bar = bars[size_t(index)];
    // Only records which bar the info texts should describe; the texts are not built here.
    pendingInfoIndex = index;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kWavebandPriceText, bar.close);
    if (m_xLabel)
        m_xLabel->Caption = bar.dateText;
    const double range = double(priceTop) - double(priceBottom);
    const double height = m_chartPanel ? double(m_chartPanel->Height) : 0;
    cursorPoint[0] = int32_t((float(cursorIndex) + 0.5f) * barWidth);
    // The horizontal line follows the bar's close, not the pointer. With a range of 110 to 100, a
    // height of 200 and a close of 107.5 it lies 2.5 * 200 / 10 = 50 pixels down.
    cursorPoint[1] = range > 0 ? int32_t((double(priceTop) - bar.close) * height / range) : 0;
}
