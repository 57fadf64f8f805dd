// The candle chart the margin and day-trade pages share: controls, layout,
// the request cycle, messages, today's quote, the scales and the input.
#include "screens/analysis/MarginPages.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/StockPrice.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/analysis/ListStep.h"
#include "screens/common/ChipsDateAxis.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace margin_page {

// The constants ending in Text are preset numbers that GetText looks up.
constexpr int32_t kNoDataText = 88;
constexpr int32_t kPriceText = 9;
constexpr int32_t kFullDateText = 103;
constexpr int32_t kDayLabelText = 106;
constexpr int32_t kDayKeyText = 107;
constexpr int32_t kOpenHour = 9;
constexpr int32_t kDateChars = 8;
// Sentinels of the price scan.
constexpr float kNoLowYet = 999999.0f;

// The integer of characters [first, first + count) of a date text.
int32_t DatePart(const std::string& date, size_t first, size_t count)
{
    // substr throws when first lies past the end, so the caller checks the length beforehand.
    // "20240315" is cut into 2024, 3 and 15.
    int32_t value = 0;
    ParseIntPrefix(date.substr(first, count), value);
    return value;
}

} // namespace margin_page


MarginChartUI::MarginChartUI(const std::string& className, ViewPageframeUI* owner)
    : CandlePageUI(className), pageFrame(owner)
{
    // Without a stock or a data center the rows are built from what there is.
    requests.SetSteps({
        ListStep(
            [this] {
                // The request lambda below uses CurrentCenter() unchecked, so it relies on this
                // test answering true when there is no center.
                const std::string code = CurrentCode();
                GameCenter* center = CurrentCenter();
                if (code.empty() || !center)
                    return true;
                // The shared list counts as loaded only while it holds this stock.
                RefMutexLock lock(center->dailyKLine.mutex());
                // The right key alone is not enough: a list of kLoadedKLineDays bars or fewer is
                // still requested again at the full kKLineDays.
                return center->dailyKLine.Key() == code && center->dailyKLine.Count() > kLoadedKLineDays;
            },
            [this] { CurrentCenter()->RequestDailyKLine(CurrentCode(), kKLineDays, true, false, ClassName()); }),
        ListStep(
            [this] {
                GameCenter* center = CurrentCenter();
                return CurrentCode().empty() || !center || SecondListLoaded(*center, CurrentCode());
            },
            [this] { RequestSecond(*CurrentCenter(), CurrentCode()); }, [this] { BuildRows(); }),
    });
    requests.RetryFailures();
}

MarginChartUI::~MarginChartUI() = default;

VisualComponent* MarginChartUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* MarginChartUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// An empty code stands for "no stock", and the callers here test for that before they read or
// request anything.
std::string MarginChartUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

void MarginChartUI::OnRelease()
{
    // The queued summary and the selected bar are indexes that mean nothing without the days, so
    // they go too; -1 stands for none.
    ClearDays();
    pendingSummary = -1;
    crossBar = -1;
}

void MarginChartUI::LayOut(int32_t bottom)
{
    if (m_scrollBar)
        m_scrollBar->Top = bottom - m_scrollBar->Height;
    for (VisualComponent* c : { m_bigBasePanel, m_detailBasePanel, static_cast<VisualComponent*>(m_detailListBox) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // The chart ends where the scroll bar starts: with bottom 600, a bar 20 high and Top 100 it
    // gets 480. A bottom above Top gives 0, not a negative height.
    if (m_bigPanel)
        m_bigPanel->Height = std::max(0, bottom - (m_scrollBar ? m_scrollBar->Height : 0) - m_bigPanel->Top);
}

// Drops the days and restarts the chain from the bars; the days return when BuildRows runs. The
// detail list keeps its texts here, so StartOver and the MsgStockShown case clear it themselves.
void MarginChartUI::ResetView()
{
    ClearDays();
    crossBar = -1;
    pendingSummary = -1;
    requests.Start(KLineStep);
    ResetWindow(!CurrentCode().empty());
}

void MarginChartUI::StartOver()
{
    ResetView();
    // Cancels a restart still waiting from a daily reset, which would otherwise start the chain a
    // second time.
    startDelay = 0;
    if (m_detailListBox)
        m_detailListBox->Items.clear();
}

void MarginChartUI::RunCycle(float seconds)
{
    // While the delay runs, the chain is not updated at all. With 0.5 seconds left and frames of
    // 0.2, the third frame passes zero and starts the chain.
    if (startDelay > 0) {
        startDelay -= seconds;
        if (startDelay > 0)
            return;
        requests.Start(KLineStep);
    }
    if (TimersNeedStock() && CurrentCode().empty())
        return;
    requests.Update(seconds);
}

void MarginChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    RunCycle(seconds);
    // SelectBar only queues a day, so several cursor moves within one frame cost a single HTML
    // build. The index is checked again because the days may have been cleared or rebuilt since.
    // For day 0 the previous index passed is -1.
    if (pendingSummary >= 0) {
        const int32_t day = pendingSummary;
        pendingSummary = -1;
        if (size_t(day) < DayCount())
            BuildSummaryHtml(day, day - 1);
    }
}

void MarginChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // Marks the message handled even when the reply failed. Only a good reply to the second step
    // builds the rows, because by then the bars have had their turn.
    auto reply = [&](bool kline) {
        handled = true;
        const bool ok = ChipsStepReplySucceeded(*this, requests, kline ? KLineStep : SecondStep, result, nullptr,
                                                CurrentCenter(), ClassName());
        if (ok && !kline)
            BuildRows();
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        ResetView();
        screen_kit::ClearViewers({ m_descriptionViewer });
        if (m_detailListBox)
            m_detailListBox->Items.clear();
        break;
    // The merge comes first so that the summary shows the updated last day.
    case ViewPageframeUI::MsgQuoteRefreshed:
        MergeQuote();
        ShowSummary();
        break;
    case GameCenter::kKLineMessage:
        // Another period's reply is not this page's.
        if (message.p2 == GameCenter::kDailyPeriod)
            reply(true);
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            requests.Start(KLineStep);
        break;
    // Only arms the delay; RunCycle restarts the chain once it runs out, and the days on screen
    // stay until BuildRows replaces them.
    case UIMessageId::DailyReset: startDelay = RequestChain::kSoon; break;
    default:
        // The id of the second list's reply comes from a call, so it is compared here instead of
        // standing as a case label.
        if (message.id == SecondReplyMessage())
            reply(false);
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Fills the part of a day that both pages share, or returns false when the bar must be skipped.
// prevMonth and prevYear carry over from bar to bar for the axis marks, so bars have to be passed
// oldest first.
bool MarginChartUI::FillFromKBar(const GameCenter* center, size_t index, MarginChartDay& day, int32_t& prevMonth,
                                 int32_t& prevYear) const
{
    RefPtr<GameCenter::CandleChartData> record = center->dailyKLine.At(index);
    if (!record || record->date.size() < size_t(margin_page::kDateChars))
        return false;
    // A bar whose prices no stock trades at (a broken reply) makes no day: it
    // would set the price scale to the billions.
    for (float price : { record->open, record->high, record->low, record->close })
        if (!IsStockPrice(price))
            return false;
    const std::string& date = record->date;
    const int32_t year = margin_page::DatePart(date, 0, 4), month = margin_page::DatePart(date, 4, 2), dayOfMonth = margin_page::DatePart(date, 6, 2);
    // Bars rejected above never get here, so they cannot use up the mark of a new month or year.
    day.mark = DayAxisLabel(date, year, month, prevYear, prevMonth, true);
    day.dayLabel = GetText(margin_page::kDayLabelText, month, dayOfMonth);
    // MergeQuote builds its key from the same preset, and equal keys are how a live quote finds
    // its own bar.
    day.dayKey = GetText(margin_page::kDayKeyText, year, month, dayOfMonth);
    day.fullDate = GetText(margin_page::kFullDateText, year, month, dayOfMonth);
    day.open = record->open;
    day.close = record->close;
    day.high = record->high;
    day.low = record->low;
    day.volume = record->volume;
    day.klineColumn8 = record->cell8;
    day.klineColumn9 = record->cell9;
    day.ma5 = record->cell23;
    day.ma20 = record->cell25;
    day.ma60 = record->cell26;
    day.fromDataSet = true;
    return true;
}

template<typename Day>
void MarginDaysUI<Day>::BuildRows()
{
    if (m_detailListBox)
        m_detailListBox->Items.clear();
    days.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (center && !code.empty()) {
        // The lock is held over the whole read so that Key, Count and At describe the same list; a
        // reply arriving in between could swap in another stock.
        RefMutexLock klines(center->dailyKLine.mutex());
        ReadSecondList(*center, code, [&](bool secondOurs) {
            // Lists held for another stock add nothing.
            const bool klinesOurs = center->dailyKLine.Key() == code;
            int32_t prevMonth = 0, prevYear = 0;
            const size_t count = klinesOurs ? center->dailyKLine.Count() : 0;
            days.reserve(count);
            // The list runs oldest to newest.
            for (size_t i = 0; i < count; ++i) {
                Day day;
                // AddFigures runs only for a bar that was filled. Either one may skip the bar, so
                // an index into days is not an index into the bar list.
                if (!FillFromKBar(center, i, day, prevMonth, prevYear) || !AddFigures(*center, i, secondOurs, day))
                    continue;
                days.push_back(std::move(day));
            }
        });
    }
    if (m_detailListBox) {
        std::vector<std::string>& items = m_detailListBox->Items;
        items.reserve(days.size() * kDetailCells);
        // The list shows the newest day first while days stays oldest first. The test decrements
        // after comparing, so three days give 2, 1, 0 and the unsigned index never wraps inside
        // the loop.
        for (size_t i = days.size(); i-- > 0;) {
            items.push_back(days[i].dayLabel);
            AppendDetailCells(items, days[i]);
        }
    }
    FinishRows();
}

// MergeQuote knows only the shared part of a day, so this override makes the page's own type. The
// fields that type adds keep their initial values.
template<typename Day>
void MarginDaysUI<Day>::AppendQuoteDay(const MarginChartDay& day)
{
    Day added;
    static_cast<MarginChartDay&>(added) = day;
    days.push_back(std::move(added));
}

// The template bodies live in this source file, so other files can link only to the types
// instantiated here; a new day type needs its own line.
template class MarginDaysUI<MarginDay>;
template class MarginDaysUI<DaytradeDay>;

void MarginChartUI::FinishRows()
{
    if (m_detailListBox && m_detailListBox->VScrollBar)
        GetScrollCtrl()->SetTarget(m_detailListBox->VScrollBar);
    // Merged before counting, as the quote may add a day. It never adds one to an empty list, so
    // the no-data caption below still applies.
    MergeQuote();
    const int32_t count = int32_t(DayCount());
    if (count == 0) {
        // The data came and holds nothing for this stock.
        if (m_emptyLabel)
            m_emptyLabel->Caption = GetText(margin_page::kNoDataText);
        return;
    }
    ShowSummary();
    ShowNewestBars(count);
    // The selected bar is a position within the window, which has just moved, so it would now name
    // another day. Rescale comes last because it reads the new window.
    crossBar = -1;
    Rescale();
}

// Folds the live quote into the days: it updates the last day if the dates match, else appends
// one. The last day's averages, the scale and the crosshair are then brought up to date in that
// order.
void MarginChartUI::MergeQuote()
{
    const size_t count = DayCount();
    if (count == 0 || !IsNowAtOrAfter(margin_page::kOpenHour, 0))
        return;
    const std::string code = CurrentCode();
    if (code.empty())
        return;
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(code);
    if (!stock || stock->IsEmpty() || !stock->TradingToday() || stock->InPreOpenWindow())
        return;
    double price = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
    int32_t tick = 0, volume = 0;
    std::string timeText;
    if (!stock->GetLastMatch(price, tick, volume, open, timeText, bid, ask))
        return;
    int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0;
    // A time that does not read as a date makes no day.
    if (std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &dayOfMonth, &hour, &minute,
                    &second) < 3 ||
        year <= 0 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31)
        return;
    stock->GetDayHighLow(high, low);
    // A quote without the day's high or low would stretch the scale to 0.
    if (!(high > 0))
        high = price;
    if (!(low > 0))
        low = price;
    // Checked after high and low were filled in, so a quote lacking only those still passes.
    for (double figure : { open, price, high, low })
        if (!IsStockPrice(figure))
            return;
    const std::string key = GetText(margin_page::kDayKeyText, year, month, dayOfMonth);
    if (key == DayAt(count - 1).dayKey) {
        // The open stays as the bar list gave it, and the volume is replaced, not added to.
        MarginChartDay& last = MutableDay(count - 1);
        last.close = float(price);
        last.high = float(high);
        last.low = float(low);
        last.volume = volume;
    } else {
        MarginChartDay day;
        day.dayLabel = GetText(margin_page::kDayLabelText, month, dayOfMonth);
        day.dayKey = key;
        day.fullDate = GetText(margin_page::kFullDateText, year, month, dayOfMonth);
        day.open = float(open);
        day.close = float(price);
        day.high = float(high);
        day.low = float(low);
        day.volume = volume;
        day.fromDataSet = false;
        AppendQuoteDay(day);
        // A view at the newest day stays there.
        if (m_scrollBar && m_scrollBar->Position >= m_scrollBar->Max && int32_t(count) >= visibleCount) {
            // count is the size before the append: with 100 days and 60 visible, Max becomes 100 +
            // 1 - 60 = 41.
            m_scrollBar->Max = int32_t(count) + 1 - visibleCount;
            m_scrollBar->Position = m_scrollBar->Max;
        }
    }
    const size_t n = DayCount();
    // Taken after the append, which may move the days in memory and leave earlier pointers
    // dangling.
    float* averages[3] = { &MutableDay(n - 1).ma5, &MutableDay(n - 1).ma20, &MutableDay(n - 1).ma60 };
    for (size_t k = 0; k < 3; ++k) {
        const size_t period = size_t(kAveragePeriods[k]);
        // Must precede the subtraction below, which would wrap for an unsigned n smaller than
        // period. An average of 0 means none, and Rescale keeps it out of the minimum.
        if (n < period) {
            *averages[k] = 0;
            continue;
        }
        double sum = 0;
        // Covers the last period closes, the live one included: with 80 days and a period of 20,
        // indexes 60 to 79.
        for (size_t i = n - period; i < n; ++i)
            sum += DayAt(i).close;
        *averages[k] = float(sum / double(period));
    }
    // The merged day may reach beyond the scale.
    Rescale();
    // The close and the scale may both have changed, so the crosshair height is worked out again
    // after Rescale.
    if (crosshairOn)
        LocateCursor();
}

// True when any part of the slot touches the panel. In a panel 300 wide with slots of 10, a centre
// at -4 counts because its right edge is at 1, while one at -6 does not.
bool MarginChartUI::SlotUsed(int32_t i) const
{
    const float x = SlotCentre(i);
    const float width = m_chartPanel ? float(m_chartPanel->Width) : 0;
    return !(x + slotWidth / 2 < 0) && !(x - slotWidth / 2 > width);
}

float MarginChartUI::PriceY(float price, float height) const
{
    const float range = priceTop - priceBottom;
    // Pixels grow downward, so priceTop maps to 0. For a scale of 110 to 90 and a height of 200,
    // price 105 lands at 200 * 5 / 20 = 50. Without a range the price sits halfway.
    return range > 0 ? height * (priceTop - price) / range : height / 2;
}

void MarginChartUI::Rescale()
{
    if (DayCount() == 0)
        return;
    const int32_t first = FirstVisible(), count = VisibleBars();
    float priceMax = 0, priceMin = margin_page::kNoLowYet, highest = 0, lowest = margin_page::kNoLowYet;
    // Both are positions within the window, not indexes into the days.
    highIndex = lowIndex = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotUsed(i))
            continue;
        const MarginChartDay& d = DayAt(size_t(first + i));
        priceMax = std::max({ priceMax, d.high, d.ma5, d.ma20, d.ma60 });
        priceMin = std::min(priceMin, d.low);
        // A missing average is 0 and would drag the bottom of the scale down to zero, so only
        // positive ones count.
        for (float ma : { d.ma5, d.ma20, d.ma60 })
            if (ma > 0)
                priceMin = std::min(priceMin, ma);
        // Tracked apart from priceMax and priceMin, which include the averages, so that the two
        // marks always refer to a bar's own high and low.
        if (d.high > highest) {
            highest = d.high;
            highIndex = i;
        }
        if (d.low < lowest) {
            lowest = d.low;
            lowIndex = i;
        }
    }
    // If no slot was used, the minimum is still the sentinel and the maximum 0; this makes both 0.
    if (priceMin > priceMax)
        priceMin = priceMax;
    const float step = AxisSpanForValue(priceMax - priceMin);
    // The axis span is centred on the data: prices from 90 to 106 with a span of 20 have their
    // middle at 98, giving 108 and 88.
    const float mid = (priceMax + priceMin) / 2;
    priceTop = mid + step / 2;
    priceBottom = mid - step / 2;
    GetPriceFormat(priceFormat, priceTop);
    priceLabels.assign(kPriceLabelCount, MarginPriceLabel());
    const float range = priceTop - priceBottom;
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0;
    // Labels run evenly from top to bottom with both ends included: five labels over a range of 20
    // sit 0, 5, 10, 15 and 20 below the top.
    for (int32_t k = 0; k < kPriceLabelCount; ++k) {
        const float offset = float(k) * range / float(kPriceLabelCount - 1);
        priceLabels[size_t(k)].text = FormatTextArgs(priceFormat, double(priceTop - offset));
        priceLabels[size_t(k)].offset = range > 0 ? CheckedIntOr<int32_t>(height * offset / range, 0) : 0;
    }
    RescaleBands();
}

// Works out the window only; the view does not change until the caller applies the result.
daily_candles::Window MarginChartUI::ZoomedWindow(float steps) const
{
    return daily_candles::Zoom(int32_t(DayCount()), visibleCount, FirstVisible(), steps);
}

void MarginChartUI::ShowNewestTexts()
{
    // Otherwise the next Update would replace the newest texts with those of a day the cursor had
    // queued.
    pendingSummary = -1;
    ShowSummary();
}

void MarginChartUI::LocateCursor()
{
    const int32_t count = VisibleBars();
    if (DayCount() == 0 || visibleCount < 1)
        return;
    // Slots are tried from left to right. A pointer exactly on a border is inside neither
    // neighbour and goes to the left one: with slots 0 to 10 and 10 to 20, pixel 10 selects the
    // first. Left of the first slot selects bar 0, and right of the last used slot the selection
    // stays as it was.
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotUsed(i))
            continue;
        const float x = SlotCentre(i);
        const float left = x - slotWidth / 2, right = x + slotWidth / 2;
        const float px = float(pointerX);
        if (left < px && px < right) {
            SelectBar(i);
            return;
        }
        if (px <= left) {
            SelectBar(std::max(0, i - 1));
            return;
        }
    }
}

// Takes a position within the window and ignores one outside the window or the days. The labels
// and crosshair change at once, while the summary waits for Update.
void MarginChartUI::SelectBar(int32_t bar)
{
    const int32_t index = FirstVisible() + bar;
    if (bar < 0 || bar >= VisibleBars() || size_t(index) >= DayCount())
        return;
    const MarginChartDay& day = DayAt(size_t(index));
    crossBar = bar;
    pendingSummary = index;
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0;
    // The small subtraction pulls a centre on a whole pixel to the one before: 15.0 becomes 14,
    // while 15.5 still becomes 15.
    crossX = int32_t(SlotCentre(bar) - 0.00005f);
    crossY = int32_t(PriceY(day.close, height));
    crosshairOn = true;
    if (m_xLabel)
        m_xLabel->Caption = day.dayLabel;
    if (m_yLabel)
        m_yLabel->Caption = GetText(margin_page::kPriceText, double(day.close));
}
