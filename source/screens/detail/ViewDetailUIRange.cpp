// The stock detail page's visible range: the scales of the bars in view,
// the price-volume profile, the crosshair hit test and read-outs, the wheel
// zoom and the date range from the time picker.
#include "screens/detail/ViewDetailUI.h"

#include "chart/BarSlots.h"
#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/TimePickUI.h"
#include "screens/stockchart/StockChartControls.h"
#include "screens/stockchart/VisibleExtents.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Keeps the visible window and all that is measured from it in step. Zooming and picking dates
// both set the slot width, the visible count and the scroll position first and then call
// ComputeVisibleRange, which derives the scales, grid and profile the painters read. The pointer
// methods work the other way, from pixels back to a bar or price level, and so rely on scales that
// match the current window. The hit test only notes which legend is wanted; Update writes it with
// the next frame.
constexpr int32_t kPriceText = 9;
constexpr float kProfileMatch = 0.0001f;
constexpr int32_t kGridSteps = 5;
constexpr int32_t kTimePickOk = 1;

// The exchange's tick ladder in hundredths: the step of a price level.
int32_t LadderStep(int32_t hundredths)
{
    // A limit belongs to the band above it, so the ladder runs through without a gap: 999 steps by
    // 1 to 1000, and 1000 steps by 5 to 1005.
    if (hundredths < 1000)
        return 1;
    if (hundredths < 5000)
        return 5;
    if (hundredths < 10000)
        return 10;
    if (hundredths < 50000)
        return 50;
    if (hundredths < 100000)
        return 100;
    return 500;
}

// Gives both ends the same size, which puts zero at half the pane's height.
ViewDetailUI::Range Symmetric(const Extent& e)
{
    const float m = float(e.SymmetricTop());
    return { m, -m };
}

} // namespace

// Rounds up to the next full step, and past it when the value is already full, so the tallest
// column stays below the top: 950 gives 1000, 1000 gives 2000 and 2500 gives 3000.
int32_t ViewDetailUI::VolumeTopFor(int32_t largest)
{
    const int32_t step = largest < 1000 ? 100 : 1000;
    return ChartWhole(double(largest / step + 1) * step);
}

// Must run again after any change to the window, the slot width or an overlay switch, since the
// painters take these results as they are. With no bars it returns at once and the earlier scales
// stay.
void ViewDetailUI::ComputeVisibleRange()
{
    if (m_bars.empty())
        return;
    // The overlay switches go into the rules, so switching one can change the price scale and not
    // just what is drawn.
    ExtentRules rules = OverlayRules<Overlay>([this](Overlay overlay) { return OverlayOn(overlay); });
    rules.widenBothEnds = true;
    rules.macdWithOscillator = true;
    VisibleExtents e(rules);
    // One pass over the bars in view collects every extent; all that follows is derived from e.
    ForEachVisibleBar(m_bars, FirstVisible(), m_visibleCount, m_barWidth, float(ChartWidth()),
                      [&e](const ChartBar& bar, int32_t slot) { e.Take(bar, slot); });
    std::tie(m_chartHigh, m_chartLow) = e.PriceScale();
    m_highBarIndex = e.highSlot;
    m_lowBarIndex = e.lowSlot;
    const std::vector<std::pair<float, float>>& entries = e.marks;
    const Extent& profile = e.profile;

    m_volumeProfile.clear();
    m_volumeProfileMax = 0;
    if (!entries.empty()) {
        // The small addition makes up for float error before the price becomes whole hundredths:
        // 50.00 is taken as 5000.005 and gives 5000. The bottom is held at 1 or more, so no level
        // stands at or below zero.
        const int32_t top = ChartWhole((double(profile.high) + 0.00005) * 100);
        const int32_t bottom = std::max(1, ChartWhole((double(profile.low) + 0.00005) * 100));
        // Prices from a reply: a ladder far beyond any quoted stock is cut.
        constexpr size_t kMostLevels = 20000;
        // Levels are made in rising order, which the search below needs. From 9.98 to 10.10 they
        // are 998, 999, 1000, 1005 and 1010, and each keeps its step as its height.
        for (int32_t h = bottom; h <= top && m_volumeProfile.size() < kMostLevels;) {
            const int32_t s = LadderStep(h);
            m_volumeProfile.push_back({ float(h) / 100.0f + 0.000005f, 0, s, false });
            h += s;
        }
        for (const auto& entry : entries) {
            // The search starts a little below the price, or a level that float error left just
            // under it would be passed over. The second test drops a price that fits no level.
            auto it = std::lower_bound(m_volumeProfile.begin(), m_volumeProfile.end(), entry.first - kProfileMatch,
                                       [](const ProfileLevel& level, float p) { return level.price < p; });
            if (it == m_volumeProfile.end() || std::fabs(it->price - entry.first) >= kProfileMatch)
                continue;
            it->volume = ChartWhole(double(it->volume) + double(entry.second));
            // Taken from the running sum, since several entries can add to one level.
            m_volumeProfileMax = std::max(m_volumeProfileMax, it->volume);
        }
    }

    std::string format;
    GetPriceFormat(format, m_chartHigh);
    m_priceGridLines.clear();
    const float span = m_chartHigh - m_chartLow;
    const int32_t height = ChartHeight();
    for (int32_t k = 0; k <= kGridSteps; ++k) {
        const float offset = float(k) * span / kGridSteps;
        // Six lines divide the height into five equal parts: at a height of 300 the third is at
        // 120. With no span all of them fall on 0 instead of dividing by zero.
        const int32_t y = span != 0 ? int32_t(float(height) * offset / span) : 0;
        m_priceGridLines.push_back({ FormatTextArgs(format, double(m_chartHigh - offset)), y });
    }

    m_ranges.volumeTop = VolumeTopFor(e.volumeMax);
    m_ranges.mainforce = Symmetric(e.institutions[0]);
    m_ranges.foreign = Symmetric(e.institutions[1]);
    m_ranges.investment = Symmetric(e.institutions[2]);
    m_ranges.dealer = Symmetric(e.institutions[3]);
    m_ranges.indicatorData = Symmetric(e.indicator);
    m_ranges.macd = { e.macd.Magnitude(), -e.macd.Magnitude() };
    m_ranges.kdj = { 110, -10 };
    m_ranges.rsi = { 100, 0 };
    m_ranges.dmi = { e.dmi.high, e.dmi.low };
    // Leaves room above the largest flow but stops at 100: 40 gives 50, and 98 gives 100. The
    // bottom mirrors it.
    const float flowTop = std::min(float(e.netFlow.SymmetricTop() / 10 * 10 + 10), 100.0f);
    m_ranges.netFlowTop = flowTop;
    m_ranges.netFlowBottom = -flowTop;
    m_ranges.bias = { e.BiasTop(), -e.BiasTop() };
    const std::pair<float, float> atr = e.AtrScale();
    m_ranges.atr = { atr.first, atr.second };
    // Without a bar in view the maximum stays far below zero.
    constexpr float kNoEquivalent = -VisibleExtents::kFar;
    const int32_t equivalentTop =
        ChartWhole(e.any ? std::max(kNoEquivalent, float(e.equivalentMax)) : kNoEquivalent);
    // An odd top is raised by one, so half of it is still a whole number: 7 becomes 8.
    m_ranges.equivalentTop = equivalentTop + (equivalentTop & 1);
    m_ranges.equivalentRatioTop = ChartWhole(e.ratioMax) / 10 * 10 + 10;
    int32_t turnoverTop = ChartWhole(e.turnover.high) + 1;
    const int32_t turnoverBottom = ChartWhole(e.turnover.low);
    // An even distance gives a whole middle value. High 6 and low 2 first give 7 and a distance of
    // 5, so the top becomes 8 and the middle 5.
    if ((turnoverTop - turnoverBottom) % 2 != 0)
        turnoverTop = ChartWhole(e.turnover.high) + 2;
    m_ranges.turnover = { float(turnoverTop), float(turnoverBottom) };
}

// Finds the bar at m_pointerX and turns the crosshair on there. Right of the newest bar nothing is
// hit, and the crosshair stays as it was.
void ViewDetailUI::HitTestBar()
{
    if (m_bars.empty() || m_visibleCount < 1)
        return;
    const float width = float(ChartWidth());
    const int32_t first = FirstVisible();
    std::optional<size_t> hit;
    float hitX = 0;
    int32_t hitSlot = 0;
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float x = (float(i) + 0.5f) * m_barWidth;
        const float left = x - m_barWidth / 2, right = x + m_barWidth / 2;
        if (right < 0 || left > width)
            continue;
        // Both comparisons are strict, so a pointer exactly on a border is in neither slot. With
        // slots of 10 and the pointer at 20, slot 1 fails, and slot 2 takes the branch below,
        // which picks slot 1's bar with x 25.
        if (left < float(m_pointerX) && float(m_pointerX) < right) {
            hit = size_t(first + i);
            hitSlot = i;
            hitX = x;
            break;
        }
        if (left >= float(m_pointerX)) {
            // Between two slots: the bar before, drawn at this slot's x.
            hit = first + i > 0 ? size_t(first + i - 1) : 0;
            hitSlot = std::max(0, i - 1);
            hitX = x;
            break;
        }
    }
    if (!hit)
        return;
    const ChartBar& bar = m_bars[*hit];
    m_crosshairBar = hitSlot;
    // Only noted here. Update writes the legend and clears the note, so several moves within one
    // frame cost one legend.
    m_pendingLegendBar = *hit;
    m_crosshairX = int32_t(hitX);
    const float span = m_chartHigh - m_chartLow;
    // The row of the close, measured from the chart's top; a flat scale gives 0 instead of a
    // division by zero.
    m_crosshairY = span != 0 ? ChartWhole(double(m_chartHigh - bar.close) * ChartHeight() / span) : 0;
    m_crosshairOn = true;
    m_detachedFromEnd = true;
    if (auto* label = dynamic_cast<VCLabel*>(m_xLabel))
        label->Caption = bar.shortLabel;
    if (auto* label = dynamic_cast<VCLabel*>(m_yLabel))
        label->Caption = GetText(kPriceText, bar.close);
}

void ViewDetailUI::ShowPriceVolumeTip(int32_t pointerY)
{
    if (!m_priceViewer || !m_chartPanel)
        return;
    // Hidden before the search, so the tip is gone when the pointer is over no traded level.
    ShowControl(m_priceViewer, false);
    const float span = m_chartHigh - m_chartLow;
    if (span == 0)
        return;
    const float height = float(ChartHeight());
    // The loop goes through all levels even after a match, because each one's old highlight has to
    // be cleared. PaintPriceBars passes the flag on when it draws the profile.
    for (ProfileLevel& level : m_volumeProfile) {
        level.highlighted = false;
        const float y = height * (m_chartHigh - level.price) / span;
        // A level covers the prices from its own up to the next: 50.00 with height 10 reaches to
        // 50.10, so its band lies above y on the screen.
        const float h = height * (float(level.height) * 0.01f) / span;
        if (!(y > float(pointerY) && float(pointerY) > y - h) || level.volume <= 0)
            continue;
        level.highlighted = true;
        const std::string volumeText = chartcontrols::ProfileVolumeText(m_stock && m_stock->emerging, level.volume);
        m_priceViewer->Document.clear();
        m_priceViewer->Document.push_back(FormatTextArgs(m_priceFormat, volumeText, double(level.price)));
        // The document is laid out before the tip is placed, since the lower position is worked
        // out from the viewer's Height.
        m_priceViewer->UpdateDocument(false, 0);
        // The tip goes to the half of the chart the pointer is not in, so it does not cover the
        // level being read.
        const bool upperHalf = pointerY < ChartHeight() / 2;
        m_priceViewer->Top = upperHalf ? m_chartPanel->Top + m_chartPanel->Height - m_priceViewer->Height
                                       : m_chartPanel->Top;
        ShowControl(m_priceViewer, true);
    }
}

void ViewDetailUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float delta)
{
    if (m_bars.empty())
        return;
    const int32_t bars = int32_t(m_bars.size());
    // A positive delta shows fewer bars and so zooms in.
    const int32_t wanted = int32_t(float(m_visibleCount) - delta);
    // Held between the smallest zoom and the number of bars. A series shorter than kFewestZoomBars
    // is shown whole.
    int32_t n = std::max(wanted, 0);
    if (n > bars)
        n = bars;
    else if (wanted < kFewestZoomBars)
        n = std::min(kFewestZoomBars, bars);
    n = std::max(n, 1);
    // The old window is read before the count and the scroll bar change, as the new position is
    // worked out from it.
    const int32_t oldFirst = FirstVisible(), oldCount = m_visibleCount;
    m_barWidth = bar_slots::SlotWidth(float(ChartWidth()), n, bars, kFirstVisibleCount);
    m_visibleCount = n;
    if (m_scrollBar0) {
        // Max comes first because the clamp uses it. With first 100 and 50 visible, going to 40
        // gives position 110, and bar 149 is still the last in view.
        m_scrollBar0->Max = std::max(bars - n, 0);
        // The newest visible bar stays where it was.
        m_scrollBar0->Position = std::clamp(oldFirst + oldCount - n, 0, m_scrollBar0->Max);
    }
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = bars - n;
        m_guideScrollBar->Position = FirstVisible();
        if (m_guideScrollBar->DragBar)
            m_guideScrollBar->DragBar->Width = m_guideScrollBar->Width * n / bars;
    }
    m_detachedFromEnd = true;
    // The scales are renewed before the pointer is handled again, so that what lies under it is
    // measured in the new window.
    ComputeVisibleRange();
    OnChartMouseMove(x, y);
}

void ViewDetailUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    TimePickUI* picker = m_timePick.Peek();
    // Other children close through here too. Only this page's own picker, closed with OK, changes
    // the range.
    if (result != kTimePickOk || !picker || child != picker)
        return;
    ShowDateRange(picker->GetStart(), picker->GetEnd());
}

// Shows the bars from one day to another, both included. The edits get the keys as given, even
// when no bar carries them and the window falls back to other days.
void ViewDetailUI::ShowDateRange(const std::string& startKey, const std::string& endKey)
{
    if (m_startEdit)
        m_startEdit->SetText(startKey);
    if (m_endEdit)
        m_endEdit->SetText(endKey);
    if (m_bars.empty())
        return;
    // The picker names days by their key.
    auto dayOf = [](const ChartBar& bar, const std::string& key) { return bar.dateKey == key; };
    const size_t n = m_bars.size();
    size_t s = 0;
    while (s < n && !dayOf(m_bars[s], startKey))
        ++s;
    // A start day without a bar falls back to the oldest one.
    if (s == n)
        s = 0;
    // The search for the end begins at the start, so an end before the start counts as not found
    // and s never exceeds e.
    size_t e = s;
    while (e < n && !dayOf(m_bars[e], endKey))
        ++e;
    // An end not found from the start on: from the start to the newest bar.
    if (e == n)
        e = n - 1;
    // Both days count: s 10 and e 19 give 10 bars. As s is at most e, at least one bar is shown.
    m_visibleCount = int32_t(e - s + 1);
    m_barWidth = bar_slots::SlotWidth(float(ChartWidth()), m_visibleCount, int32_t(n), kFirstVisibleCount);
    if (m_scrollBar0) {
        // The limit is set before the position. s always fits within it, because e is at most n -
        // 1.
        m_scrollBar0->Max = std::max(int32_t(n) - m_visibleCount, 0);
        m_scrollBar0->Position = int32_t(s);
    }
    m_detachedFromEnd = true;
    ComputeVisibleRange();
}
