// The branch chart's construction, loading chain, bar series, scales,
// cursor and input; the painters and the legend texts are in
// BrokerChartPaint.cpp.
#include "screens/industry/AnalyseBrokerUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/BrokerRules.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2VolumeTop.h"
#include "screens/pageframe/StratCentredAxis.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace broker_chart {

// Loads a stock's daily K-lines and one broker branch's trades in it, joins them by date into
// bars, and keeps the visible window, scales and cursor in step with them. Showing the screen or
// changing the stock restarts a two-step chain: the K-lines give the date range, the range is
// needed for the branch request, and the branch reply triggers BuildBars. Live quotes then update
// or append the last bar. Scrolling, zooming and resizing recompute the scales from the same bars,
// while cursor moves only note a bar whose legend Update builds on the next tick.
constexpr int32_t kUnauthorized = 401;
constexpr int32_t kPriceText = 9;
constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoStockText = 88;
constexpr int32_t kMonthDayText = 106;
constexpr int32_t kFullDateText = 107;
constexpr int32_t kDateKeyText = 108;
constexpr size_t kDateChars = 8;
constexpr int32_t kOpenHour = 9;
// Start value for the search for highest and lowest; it must lie beyond any price shown, so that
// the first bar replaces it.
constexpr float kPriceSeed = 999999999.0f;

// Reads up to `count` digits from `at`: "20240315" at 4 for 2 gives 3. A non-digit makes the whole
// result 0, while text that ends early gives the digits read so far.
int32_t Digits(const std::string& text, size_t at, size_t count)
{
    int32_t value = 0;
    for (size_t i = at; i < at + count && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The mean close of the `period` bars ending with the last; 0 with fewer.
float MeanClose(const std::vector<BrokerBar>& bars, size_t period)
{
    if (period == 0 || bars.size() < period)
        return 0;
    // Summed in double, so that adding up to 60 float prices does not build up rounding error.
    double sum = 0;
    for (size_t i = bars.size() - period; i < bars.size(); ++i)
        sum += bars[i].close;
    return float(sum / double(period));
}

// The daily records oldest first, one reference each, while the list holds
// `code`'s data; none while it holds another stock's.
std::vector<RefPtr<GameCenter::CandleChartData>> DailyRecords(const GameCenter& center, const std::string& code)
{
    std::vector<RefPtr<GameCenter::CandleChartData>> out;
    const RecordList<GameCenter::CandleChartData>& list = center.dailyKLine;
    RefMutexLock lock(list.mutex());
    // The key is checked under the same lock as the copy, so the list cannot change stock between
    // the two.
    if (code.empty() || list.Key() != code)
        return out;
    // The references keep the records alive after the lock is released, when callers go on reading
    // them.
    for (GameCenter::CandleChartData* record : list.Records())
        out.emplace_back(record);
    // The chart runs oldest first, whichever way the list holds the days.
    if (out.size() > 1 && out.front()->date > out.back()->date)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace broker_chart

AnalyseBrokerUI::AnalyseBrokerUI(ViewPageframeUI* owner) : CustomUI("AnalyseBrokerUI"), pageFrame(owner)
{
    for (auto& doc : legendDocs)
        doc = std::make_unique<HTMLDocument>();
    using Outcome = RequestChain::Outcome;
    // Update fires the steps only with a stock and a data center.
    chain.SetSteps({
        { GameCenter::kKLineMessage,
          [this] {
              GameCenter& center = *CurrentCenter();
              const std::string code = CurrentCode();
              // Enough days of this stock are already held, so no request goes out. The range must
              // then be computed here, because the reply that normally does it will not come.
              if (broker_chart::DailyRecords(center, code).size() > size_t(kReusedKBars)) {
                  ComputeDateRange();
                  return Outcome::Ready;
              }
              center.RequestDailyKLine(code, kRequestedKBars, true, false, ClassName());
              return Outcome::Asked;
          } },
        { GameCenter::kBrokerDailyMessage,
          [this] {
              // An empty table means this branch has not been loaded. ResetChain empties it for
              // that reason, and rows already present go straight into the bars.
              if (CurrentCenter()->brokerTopTable.daily.empty()) {
                  RequestBranchDays();
                  return Outcome::Asked;
              }
              BuildBars();
              return Outcome::Ready;
          },
          RequestChain::kNone },
    });
    chain.RetryFailures();
}

AnalyseBrokerUI::~AnalyseBrokerUI() = default;

std::string AnalyseBrokerUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

std::string AnalyseBrokerUI::BranchCode() const
{
    const VisualComponent* top = pageFrame ? FindControl(*pageFrame, "TopLabel") : nullptr;
    const auto* label = dynamic_cast<const VCLabel*>(top);
    // Read from the page's caption at each call, so a newly picked branch is seen without being
    // stored here. A missing label, or a control of another type, gives an empty code.
    return label ? broker::BranchCodeOfCaption(label->Caption) : std::string();
}

GameCenter* AnalyseBrokerUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// Index of the first visible bar; 0 without a scroll bar or with a negative position.
int32_t AnalyseBrokerUI::WindowStart() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

HTMLDocument* AnalyseBrokerUI::LegendDocument(int32_t k) const
{
    // Null for an index out of range and also after OnRelease, which destroys the documents.
    return k >= 0 && k < kLegends ? legendDocs[size_t(k)].get() : nullptr;
}

float AnalyseBrokerUI::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0.0f; }

void AnalyseBrokerUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // The controls must be bound first: the wheel regions below are given the pointers this sets.
    BindControls();
    AdoptMessageBox(CMessageBoxUI::Make());
    screen_kit::AddWheelRegions(*this, m_scrollBar0, { m_chartPanel, m_volumePanel });
}

void AnalyseBrokerUI::BindControls()
{
    auto any = [this](const char* name) { return BindControl(*this, name); };
    // A control that is absent or of another type becomes null, which is why the code below tests
    // these pointers before using them.
    auto text = [&](const char* name) { return dynamic_cast<VCLabel*>(any(name)); };
    m_bgPanel = any("BgPanel");
    m_chartPanel = any("ChartPanel");
    m_volumePanel = any("VolumePanel");
    SetControlVisible(any("TrianglePanel"), false);
    m_seperatePanel = any("SeperatePanel");
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_markLabel = text("MarkLabel");
    m_xPanel = any("XPanel");
    m_xLabel = text("XLabel");
    m_yPanel = any("YPanel");
    m_yLabel = text("YLabel");
    m_noDataLabel = text("NoDataLabel");
    m_filterPanel = any("FilterPanel");
    m_scrollBar0 = dynamic_cast<VCScrollBar*>(any("ScrollBar0"));
    m_subDescriptionViewer0 = dynamic_cast<VCHTMLViewer*>(any("SubDescriptionViewer0"));
    m_subDescriptionViewer1 = dynamic_cast<VCHTMLViewer*>(any("SubDescriptionViewer1"));
    // These start hidden. Their captions can still be written while they are, as the no-data
    // label's is during loading.
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_numLabel, m_dateLabel, m_markLabel, m_xPanel, m_xLabel, m_yPanel, m_yLabel, m_noDataLabel,
             m_subDescriptionViewer1 })
        SetControlVisible(c, false);
    // Both panels share the mouse and double-click handlers and differ only in their painters, so
    // one cursor serves both charts.
    screen_kit::HookCharts(
        { m_chartPanel }, { m_volumePanel }, [this](VisualComponent*, int32_t x, int32_t y) { OnPanelMouseMove(x, y); },
        [this](int32_t x, int32_t y) { OnPanelDoubleClick(x, y); }, [this](VisualComponent* c) { PaintChartPanel(c); },
        [this](VisualComponent* c) { PaintVolumePanel(c); });
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScrollBarChange(); };
}

void AnalyseBrokerUI::OnRelease()
{
    // The pending index is dropped together with the bars it points into.
    pendingLegendBar = -1;
    bars.clear();
    // The viewer goes back to its own document before the legends go.
    screen_kit::RestoreOwnDocument(m_subDescriptionViewer1);
    for (auto& doc : legendDocs)
        doc.reset();
    CustomUI::OnRelease();
}

void AnalyseBrokerUI::OnResize(int32_t width, int32_t height)
{
    // The scaled layout lies at the origin: put it back where the page
    // placed the chart, else a second showing (the page moves it to the
    // same place, a move of nothing) leaves it over the branch list.
    if (!screen_kit::ScaleToDesign(*this, m_bgPanel, width, height, true))
        return;
    // The filter strip is anchored to the bottom edge, and the scroll bar is centred vertically
    // within it.
    const int32_t bottom = (m_bgPanel ? m_bgPanel->Top : 0) + height;
    if (m_filterPanel) {
        m_filterPanel->Top = bottom - m_filterPanel->Height;
        if (m_scrollBar0)
            m_scrollBar0->Top = m_filterPanel->Top + (m_filterPanel->Height - m_scrollBar0->Height) / 2;
    }
    if (m_chartPanel && m_volumePanel) {
        const int32_t filterTop = m_filterPanel ? m_filterPanel->Top : bottom;
        const int32_t dateH = m_dateLabel ? m_dateLabel->Height : 0;
        const int32_t gapH = m_seperatePanel ? m_seperatePanel->Height : 0;
        // The space left after the date row and the gap is split evenly between the two charts.
        // With the filter at 560, the chart at 40, dates 20 and gap 10 high, each gets 245: the
        // chart ends at 285, the dates at 305, the gap at 315 and the volume pane at 560. The max
        // keeps a very low window from giving negative heights.
        const int32_t h = std::max(0, (filterTop - m_chartPanel->Top - dateH - gapH) / 2);
        m_chartPanel->Height = h;
        m_volumePanel->Height = h;
        const int32_t gapTop = m_chartPanel->Top + h + dateH;
        if (m_seperatePanel)
            m_seperatePanel->Top = gapTop;
        m_volumePanel->Top = gapTop + gapH;
    }
    // The bar width must be renewed before ComputeScales, which uses it to decide which bars lie
    // inside the panel. The price label offsets likewise depend on the height set above.
    barWidth = visibleCount > 0 ? ChartWidth() / float(visibleCount) : 0.0f;
    ComputeScales();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// -- the loading chain

void AnalyseBrokerUI::ResetChain()
{
    // Cursor, pending legend and bars go together, since the first two are positions in the third.
    cursorOn = false;
    pendingLegendBar = -1;
    bars.clear();
    chain.Start(KLineStep);
    // Lets the next BuildBars scroll to the newest day instead of keeping the old position.
    followFlag = false;
    // The branch's daily rows carry neither the stock nor the branch they
    // were asked for: a new chain asks again rather than show another's.
    if (GameCenter* center = CurrentCenter())
        center->brokerTopTable.daily.clear();
    screen_kit::ClearViewers({ m_subDescriptionViewer0, m_subDescriptionViewer1 });
    // The same label tells an empty selection from a stock still on its way.
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(CurrentCode().empty() ? broker_chart::kNoStockText : broker_chart::kLoadingText);
}

void AnalyseBrokerUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible)
        ResetChain();
}

void AnalyseBrokerUI::Update(float dt)
{
    CustomUI::Update(dt);
    const std::string code = CurrentCode();
    GameCenter* center = CurrentCenter();
    if (code.empty() || !center)
        return;
    // The chain runs before the legend: a step may rebuild the bars, which cancels a pending index
    // that belonged to the old ones.
    chain.Update(dt);
    if (pendingLegendBar >= 0) {
        const size_t at = size_t(pendingLegendBar);
        // Cleared before the build, so several cursor moves between two ticks cost one legend,
        // that of the last bar chosen.
        pendingLegendBar = -1;
        if (at < bars.size())
            BuildLegend(bars[at], at > 0 ? &bars[at - 1] : nullptr);
    }
}

void AnalyseBrokerUI::RequestBranchDays()
{
    GameCenter* center = CurrentCenter();
    const VisualComponent* top = pageFrame ? FindControl(*pageFrame, "TopLabel") : nullptr;
    const auto* label = dynamic_cast<const VCLabel*>(top);
    // Only a caption naming a branch of the table is a broker: another page's
    // caption (an ETF, a sector) is never sent as one.
    if (!center || !label || BranchCode().empty()) {
        if (m_noDataLabel)
            m_noDataLabel->Caption = GetText(broker_chart::kNoStockText);
        return;
    }
    // The full caption is sent; the branch code served only as the test above. The dates must
    // already have been set by ComputeDateRange.
    center->RequestBrokerDaily(label->Caption, CurrentCode(), startDate, endDate, true, ClassName());
}

void AnalyseBrokerUI::ComputeDateRange()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const auto records = broker_chart::DailyRecords(*center, CurrentCode());
    // Without records the previous range is left as it was.
    if (records.empty())
        return;
    endDate = records.back()->date;
    // The records run oldest first, so the last one ends the range and an earlier index starts it.
    startDate = records[broker::FirstRequestedBar(records.size())]->date;
}

// Rebuilds the whole series from the two lists, adds today's quote, then settles window, scales
// and legend in that order. Without a data center the chart ends up empty.
void AnalyseBrokerUI::BuildBars()
{
    pendingLegendBar = -1;
    bars.clear();
    GameCenter* center = CurrentCenter();
    if (center) {
        const auto records = broker_chart::DailyRecords(*center, CurrentCode());
        const std::vector<GameCenter::BrokerTradeEntry>& daily = center->brokerTopTable.daily;
        // One extra place for the bar that today's quote may append.
        bars.reserve(records.size() + 1);
        // -1 matches no month or year, so the first bar gets a month mark.
        int32_t lastMonth = -1, lastYear = -1;
        for (const auto& record : records) {
            const std::string& date = record->date;
            if (date.size() < broker_chart::kDateChars)
                continue;
            const int32_t year = broker_chart::Digits(date, 0, 4);
            const int32_t month = broker_chart::Digits(date, 4, 2);
            const int32_t day = broker_chart::Digits(date, 6, 2);
            BrokerBar bar;
            bar.dateKey = date;
            bar.shortLabel = GetText(broker_chart::kMonthDayText, month, day);
            // Only the first bar of a month is marked. "20240102" after a December 2023 bar shows
            // "2024"; "20240201" after January shows "02".
            if (month != lastMonth)
                bar.axisLabel = lastYear >= 0 && year != lastYear ? date.substr(0, 4) : date.substr(4, 2);
            lastMonth = month;
            lastYear = year;
            bar.dateText = GetText(broker_chart::kFullDateText, year, month, day);
            bar.dateText2 = bar.dateText;
            bar.open = record->open;
            bar.close = record->close;
            bar.high = record->high;
            bar.low = record->low;
            bar.volume = record->volume;
            bar.ma5 = record->cell23;
            bar.ma10 = record->cell24;
            bar.ma20 = record->cell25;
            bar.ma60 = record->cell26;
            // The first branch row with the same date supplies the units. A day on which the
            // branch has no row keeps the bar's initial values.
            for (const GameCenter::BrokerTradeEntry& e : daily)
                if (e.date == date) {
                    bar.buyUnits = broker::SharesToUnits(e.buy_volume);
                    bar.sellUnits = broker::SharesToUnits(e.sell_volume);
                    break;
                }
            bars.push_back(std::move(bar));
        }
    }
    // Must come before the count is taken, as it may add a bar.
    UpdateLastBarFromQuote();
    const int32_t count = int32_t(bars.size());
    visibleCount = std::min(count, kFullBars);
    barWidth = visibleCount > 0 ? ChartWidth() / float(visibleCount) : 0.0f;
    if (m_scrollBar0) {
        m_scrollBar0->Min = 0;
        m_scrollBar0->Max = std::max(0, count - visibleCount);
        // The window jumps to the newest bars unless the user has scrolled, zoomed or placed the
        // cursor. Even then a position beyond the new maximum is pulled back.
        if (!followFlag || m_scrollBar0->Position > m_scrollBar0->Max)
            m_scrollBar0->Position = m_scrollBar0->Max;
    }
    if (bars.empty() && m_noDataLabel)
        m_noDataLabel->Caption = GetText(broker_chart::kNoStockText);
    // Needs the scroll position, visible count and bar width settled above.
    ComputeScales();
    RefreshLegend();
}

// Brings the newest bar up to the live quote, or starts a new day's bar. Every check comes before
// the first write, so an unusable quote leaves the series untouched.
void AnalyseBrokerUI::UpdateLastBarFromQuote()
{
    if (bars.empty() || !IsNowAtOrAfter(broker_chart::kOpenHour, 0))
        return;
    const std::string code = CurrentCode();
    LumenfallStock* stock = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    // Nothing is merged unless the stock has data, trades today and is past its pre-open window.
    if (!stock || stock->IsEmpty() || !stock->TradingToday() || stock->InPreOpenWindow())
        return;
    double price = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
    int32_t tick = 0, volume = 0;
    std::string when;
    // Written as a negated comparison, so that a NaN price is refused along with zero and negative
    // ones.
    if (!stock->GetLastMatch(price, tick, volume, open, when, bid, ask) || !(price > 0))
        return;
    // A quote without the day's range keeps the bar on its price.
    if (!stock->GetDayHighLow(high, low) || !(high > 0) || !(low > 0))
        high = low = price;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The date alone is enough: three fields must read, and the time of day may be missing.
    if (std::sscanf(when.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second) < 3 ||
        year <= 0)
        return;
    const std::string today = GetText(broker_chart::kFullDateText, year, month, day);
    // BuildBars writes dateText2 with the same text number, so equal strings mean the same day and
    // the K-line's own bar is updated, not doubled.
    if (bars.back().dateText2 != today) {
        BrokerBar bar;
        bar.dateKey = GetText(broker_chart::kDateKeyText, year, month, day);
        bar.shortLabel = GetText(broker_chart::kMonthDayText, month, day);
        bar.dateText = today;
        bar.dateText2 = today;
        // The open is set only on a new bar; an existing day keeps the one from its record.
        bar.open = float(open);
        bars.push_back(std::move(bar));
    }
    // Taken after the possible push_back, which could have moved the bars.
    BrokerBar& last = bars.back();
    last.close = float(price);
    last.high = float(high);
    last.low = float(low);
    // The bar holds its own open and close, whatever range the quote gives
    // (none yet: the price alone).
    if (last.open > 0) {
        // An open of 100 with a quoted range of 101 to 105 lowers the low to 100.
        last.high = std::max(last.high, last.open);
        last.low = std::min(last.low, last.open);
    }
    // The quote's volume replaces the bar's and is not added to it, so repeated quotes do not
    // inflate it.
    last.volume = volume;
    // The averages include the close just written, so they must follow it. With too few bars they
    // become 0, which ComputeScales skips for ma20.
    last.ma5 = broker_chart::MeanClose(bars, 5);
    last.ma10 = broker_chart::MeanClose(bars, 10);
    last.ma20 = broker_chart::MeanClose(bars, 20);
    last.ma60 = broker_chart::MeanClose(bars, 60);
    // The close may have moved, so the cursor's height and labels are worked out again.
    if (cursorOn)
        LocateCursorBar();
}

// Derives the price axis, volume top and net-trade scale from the visible bars alone, so scrolling
// or zooming must call it again. Without bars the previous scales stay.
void AnalyseBrokerUI::ComputeScales()
{
    if (bars.empty())
        return;
    float highest = -broker_chart::kPriceSeed, lowest = broker_chart::kPriceSeed;
    int32_t volumeMax = 0;
    // Offsets count from the window's first bar, not from the start of the series.
    highestOffset = lowestOffset = 0;
    std::vector<broker::NetTrade> nets;
    const int32_t start = WindowStart();
    const float width = ChartWidth();
    for (int32_t i = 0; i < visibleCount; ++i) {
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        // Centre of the bar: with a width of 10, bar 2 is centred at 25 and spans 20 to 30.
        const float x = (float(i) + 0.5f) * barWidth;
        if (x + barWidth / 2 < 0 || x - barWidth / 2 > width)
            continue;
        const BrokerBar& bar = bars[at];
        if (bar.high > highest) {
            highest = bar.high;
            highestOffset = i;
        }
        if (bar.low < lowest) {
            lowest = bar.low;
            lowestOffset = i;
        }
        // Widens the range so that the average line fits in the pane. It does not move the
        // offsets, which stay on the bars with the highest high and lowest low. A value of 0 means
        // no average and would drag the axis down.
        if (bar.ma20 > 0) {
            highest = std::max(highest, bar.ma20);
            lowest = std::min(lowest, bar.ma20);
        }
        volumeMax = std::max(volumeMax, bar.volume);
        nets.push_back({ bar.buyUnits, bar.sellUnits });
    }
    // Still inverted when no bar was measured, so the axis falls back to zero.
    if (highest < lowest)
        highest = lowest = 0;
    volumeMaximum = RoundedVolumeTop(volumeMax);
    netMaximum = broker::NetScale(nets);
    std::tie(priceTop, priceBottom) = CentredAxis(highest, lowest);
    std::string format;
    GetPriceFormat(format, priceTop);
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    for (int32_t i = 0; i < kPriceLabels; ++i) {
        // Evenly spaced from the top price at index 0 to the bottom price at the last index.
        const double value = double(priceTop) - double(i) * double(priceTop - priceBottom) / (kPriceLabels - 1);
        priceLabels[size_t(i)].text = PrintfText(format.c_str(), value);
        // Multiplied before dividing, since integer division first would lose the fraction of each
        // step.
        priceLabels[size_t(i)].offset = height * i / (kPriceLabels - 1);
    }
}

void AnalyseBrokerUI::RefreshLegend()
{
    if (bars.empty())
        return;
    // While the cursor rests on an older bar its legend is kept. With 100 bars, a window starting
    // at 40 and offset 58 is bar 98 and returns here; offset 59 is the last bar and is refreshed,
    // because a quote may have changed it.
    if (cursorOn && size_t(WindowStart() + cursorOffset) + 1 < bars.size())
        return;
    const size_t last = bars.size() - 1;
    BuildLegend(bars[last], last > 0 ? &bars[last - 1] : nullptr);
}

// -- the cursor and input

void AnalyseBrokerUI::LocateCursorBar()
{
    // Also refuses a zero or NaN width, with which no bar could be hit.
    if (bars.empty() || visibleCount <= 0 || !(barWidth > 0))
        return;
    const int32_t start = WindowStart();
    const float px = float(pointerX);
    for (int32_t i = 0; i < visibleCount && size_t(start + i) < bars.size(); ++i) {
        const float x = (float(i) + 0.5f) * barWidth;
        // Both edges are exclusive. With a width of 10, a pointer at exactly 20 misses bar 1 here
        // and is caught by the next test at bar 2, which hands it back to bar 1.
        if (px > x - barWidth / 2 && px < x + barWidth / 2) {
            SetCursorBar(i);
            return;
        }
        // The max keeps a pointer at or left of the first bar's edge on bar 0. A pointer beyond
        // the last bar changes nothing.
        if (px <= x - barWidth / 2) {
            SetCursorBar(std::max(0, i - 1));
            return;
        }
    }
}

// Places the cursor on a bar given by its offset in the window, and is what switches the cursor
// on. An offset past the series leaves the old cursor in place.
void AnalyseBrokerUI::SetCursorBar(int32_t offset)
{
    const size_t at = size_t(WindowStart() + offset);
    if (at >= bars.size())
        return;
    const BrokerBar& bar = bars[at];
    cursorOffset = offset;
    if (m_xLabel)
        m_xLabel->Caption = bar.dateKey;
    if (m_yLabel)
        m_yLabel->Caption = GetText(broker_chart::kPriceText, double(bar.close));
    cursorX = (float(offset) + 0.5f) * barWidth;
    const float range = priceTop - priceBottom;
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0.0f;
    // Prices fall as y grows: top 110, bottom 90, height 200 and a close of 95 give 15 * 200 / 20
    // = 150. A flat axis puts the line at mid-height and avoids dividing by zero.
    cursorY = range > 0 ? (priceTop - bar.close) * height / range : height / 2;
    // Only noted here; Update builds the legend on its next run.
    pendingLegendBar = int32_t(at);
    cursorOn = true;
    // Keeps a later BuildBars from scrolling the chosen bar out of view.
    followFlag = true;
}

void AnalyseBrokerUI::OnPanelMouseMove(int32_t x, int32_t y)
{
    // Moves count only after a double click has switched the cursor on.
    if (!cursorOn)
        return;
    pointerX = x;
    pointerY = y;
    LocateCursorBar();
}

void AnalyseBrokerUI::OnPanelDoubleClick(int32_t x, int32_t y)
{
    // The second double click ends cursor mode: the legend returns to the newest bar, and the next
    // rebuild may scroll to the end again.
    if (cursorOn) {
        cursorOn = false;
        followFlag = false;
        pendingLegendBar = -1;
        // The cursor must be off first, or RefreshLegend would keep the older bar's legend.
        RefreshLegend();
        return;
    }
    pointerX = x;
    pointerY = y;
    LocateCursorBar();
}

void AnalyseBrokerUI::OnScrollBarChange()
{
    // Scrolled back from the end, the window holds its place on a rebuild; at the far right it
    // goes on showing the newest day.
    followFlag = m_scrollBar0 && m_scrollBar0->Position < m_scrollBar0->Max;
    ComputeScales();
}

void AnalyseBrokerUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float delta)
{
    if (!day_series::ZoomOnWheel(int32_t(bars.size()), delta, WindowStart(), kFewestBars, ChartWidth(), m_scrollBar0,
                                 visibleCount, barWidth))
        return;
    followFlag = true;
    ComputeScales();
    // After a zoom another bar may lie under the pointer, so the cursor is located again from the
    // wheel's position.
    if (cursorOn) {
        pointerX = x;
        pointerY = y;
        LocateCursorBar();
    }
}

// -- messages

void AnalyseBrokerUI::OnMessage(UIMessage& message, bool& handled)
{
    // Replies that arrive while hidden are dropped; OnShow starts the chain afresh.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    GameCenter* center = CurrentCenter();
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // `handled` stays false here, so the base class also receives this message through the
        // call at the end.
        ResetChain();
        for (auto& doc : legendDocs)
            if (doc)
                doc->ClearLines();
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
        UpdateLastBarFromQuote();
        RefreshLegend();
        break;
    case GameCenter::kKLineMessage:
        handled = true;
        // An authorization failure asks for a new token and is not reported to the chain as a
        // failed step.
        if (result == broker_chart::kUnauthorized) {
            if (center)
                center->RequestDataToken(true, ClassName());
        } else if (result != 0) {
            if (UIManager* manager = Manager())
                manager->PostMessage(UIMessageId::Busy, 0, 0);
            // The error is shown only when the chain's Failed returns true for it.
            if (chain.Failed(KLineStep, result))
                ShowErrorCode(result);
        } else {
            // The range must be in place before the chain is told of the reply, as the branch step
            // sends these dates.
            ComputeDateRange();
            chain.ReplyTo(KLineStep, 0);
        }
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            if (UIManager* manager = Manager())
                manager->PostMessage(UIMessageId::Busy, 0, 0);
        break;
    case GameCenter::kBrokerDailyMessage:
        handled = true;
        if (result == broker_chart::kUnauthorized) {
            if (center)
                center->InvalidateDataToken();
        } else if (result != 0) {
            if (chain.Failed(BrokerStep, result))
                ShowErrorCode(result);
        } else {
            chain.ReplyTo(BrokerStep, 0);
            // The rows are in the table by now, so the bars are built straight from this reply.
            BuildBars();
        }
        break;
    // Restarts the loading without ResetChain, so the current bars and cursor stay on screen
    // meanwhile.
    case UIMessageId::DailyReset: chain.Start(KLineStep); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Ties the screen's name to a maker that creates it with `new` for the given page; the page frame
// can create it by that name only after this has been called.
void RegisterBrokerAnalysisScreen()
{
    RegisterAnalysisScreenMaker("AnalyseBrokerUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseBrokerUI(owner); });
}
