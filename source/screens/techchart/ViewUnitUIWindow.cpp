// The stock tile's window of bar slots: rebuild, scroll and zoom, the
// crosshair pick, the scales of the visible bars and the layout for the
// size the grid gives.
#include "screens/techchart/ViewUnitUI.h"

#include "chart/BarSlots.h"
#include "chart/StockInfo.h"
#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

// Seeds for a running maximum and minimum. ComputeScales also reads an untouched kTileNoMin as the
// sign that no low price was found.
constexpr float kTileNoMax = -999999.0f;
constexpr float kTileNoMin = 999999.0f;
constexpr int32_t kTileAxisLabels = 5;
constexpr float kTileFundsCap = 100.0f;
// Control types whose font the layout document sets: buttons and labels,
// list boxes, HTML viewers.
constexpr int32_t kTypeButton = 0, kTypeLabel = 1, kTypeBitLabel = 10, kTypeListBox = 8, kTypeHtmlViewer = 17;

// These helpers read a missing control as 0, so the layout sums need no null tests. Right and
// bottom are the first pixel past the control.
int32_t TileRight(const VisualComponent* c) { return c ? c->Left + c->Width : 0; }
int32_t TileBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
int32_t TileHeight(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t TileWidth(const VisualComponent* c) { return c ? c->Width : 0; }
int32_t TileLeft(const VisualComponent* c) { return c ? c->Left : 0; }
int32_t TileTop(const VisualComponent* c) { return c ? c->Top : 0; }

} // namespace

namespace tilescale {

// Rounds up to the next even number above the input: 7 gives 8, 8 gives 10 and 0 gives 2, so the
// volume pane has a span even without trades.
int32_t VolumeTop(int32_t largestVolume) { return (largestVolume / 2) * 2 + 2; }

// Gives the half height of a pane that is symmetric about 0, in steps of ten: a magnitude of 37
// gives 40, 40 gives 50, and 250 is cut to 100.
float FundsRange(bool any, float largest, float smallest)
{
    if (!any)
        return kTileFundsCap;
    const float magnitude = std::max(std::fabs(largest), std::fabs(smallest));
    // The bound of 1.0e9 keeps the conversion to int32_t in range; the cap on the result comes too
    // late for that.
    const float r = float(int32_t(std::min(magnitude, 1.0e9f) / 10.0f) * 10 + 10);
    return std::min(r, kTileFundsCap);
}

} // namespace tilescale

// Counts the bars the window really holds, which can be fewer than its slots: 100 bars at position
// 70 with 60 slots give 30. A position past the end gives 0, so loops over the window run no
// further than m_bars.
int32_t ViewUnitUI::WindowCount() const
{
    const int64_t left = int64_t(m_bars.size()) - ScrollPosition();
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(m_visibleBars, left)));
}

// Replaces the bars for the current mode and then refits the window. An empty series leaves early,
// with the old bar width, scroll range and scales still in place.
void ViewUnitUI::RebuildSeries()
{
    // The series is replaced: no bar of the old one may be shown later.
    m_pendingInfoBar = -1;
    switch (m_dateMode) {
    case DayMode: BuildDailyBars(); break;
    case WeekMode: BuildWeeklyBars(); break;
    case MonthMode: BuildMonthlyBars(); break;
    default: BuildMinuteBars(); break;
    }
    if (m_bars.empty())
        return;
    // Must come before ComputeScales, whose ranges take in the averages, MACD and DMI values of
    // the bars.
    StockInfo::ComputeIndicators(m_bars);
    ShowLatestBarInfo();
    const int32_t count = int32_t(m_bars.size());
    // A window wider than the series shrinks to it: 60 slots over 20 bars become 20. The next test
    // turns a count that was never set into the whole series.
    if (count < m_visibleBars)
        m_visibleBars = count;
    if (m_visibleBars <= 0)
        m_visibleBars = count;
    m_barWidth = bar_slots::SlotWidth(float(TileWidth(m_chartPanel)), m_visibleBars, count, kFirstVisibleBars);
    if (m_scrollBar) {
        m_scrollBar->Min = 0;
        // Position is the index of the first bar shown, so 200 bars with 60 slots give a maximum
        // of 140. The window jumps to the newest bars unless the position is held, and a held
        // position past the new maximum is pulled back too.
        m_scrollBar->Max = std::max(count - m_visibleBars, 0);
        if (!m_holdPosition || m_scrollBar->Position > m_scrollBar->Max)
            m_scrollBar->Position = m_scrollBar->Max;
    }
    ComputeScales();
}

// Scrolling away from the right end holds the position through later rebuilds; scrolling back to
// the end lets the window follow new bars again.
void ViewUnitUI::OnScrollChanged()
{
    if (m_scrollBar)
        m_holdPosition = m_scrollBar->Position < m_scrollBar->Max;
    ComputeScales();
}

// Zooms by changing the slot count while the right edge of the window stays on the same bar.
void ViewUnitUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t, float steps)
{
    if (m_bars.empty())
        return;
    const int32_t count = int32_t(m_bars.size());
    // Number of bars hidden to the right, taken before the slot count changes. With 200 bars, 60
    // slots and position 100 it is 40; ten steps leave 50 slots, and the position becomes 200 - 40
    // - 50 = 110, so the window still ends before bar 160.
    const int32_t keep = count - (m_visibleBars + ScrollPosition());
    const int32_t n = std::max(0, int32_t(float(m_visibleBars) - steps));
    // The fewest slots first, then no more than there are bars.
    m_visibleBars = std::min(std::max(n, kFewestZoomBars), count);
    m_barWidth = bar_slots::SlotWidth(float(TileWidth(m_chartPanel)), m_visibleBars, count, kFirstVisibleBars);
    const int32_t maximum = std::max(count - m_visibleBars, 0);
    if (m_scrollBar) {
        m_scrollBar->Max = maximum;
        m_scrollBar->Position = std::clamp(count - keep - m_visibleBars, 0, maximum);
    }
    // Held even when the window touches the newest bar, so the next rebuild keeps the zoomed
    // place.
    m_holdPosition = true;
    ComputeScales();
    // The slots have a new width, so the old slot index no longer lies under the pointer and must
    // be picked again.
    if (m_crosshairOn) {
        m_pointerX = x;
        PickBarAt();
    }
}

void ViewUnitUI::OnChartMouseMove(int32_t x, int32_t)
{
    if (!m_crosshairOn)
        return;
    m_pointerX = x;
    PickBarAt();
}

// Switches the crosshair off, or on if a bar lies under the pointer. Dropping the hold doesn't
// move the window here; the next RebuildSeries takes it to the newest bars.
void ViewUnitUI::OnChartDoubleClick(int32_t, int32_t x, int32_t)
{
    if (m_crosshairOn) {
        // Cleared before ShowLatestBarInfo, which would otherwise return early while the crosshair
        // stands on an earlier bar.
        m_crosshairOn = false;
        m_holdPosition = false;
        ShowLatestBarInfo();
        return;
    }
    m_pointerX = x;
    PickBarAt();
}

// Finds the slot under m_pointerX and puts the crosshair there. A pointer to the right of the last
// bar takes nothing and leaves the crosshair as it was; one to the left of the first slot takes
// slot 0.
void ViewUnitUI::PickBarAt()
{
    if (m_bars.empty() || m_visibleBars <= 0 || !(m_barWidth > 0))
        return;
    const float width = float(TileWidth(m_chartPanel)), half = m_barWidth / 2;
    const float x = float(m_pointerX);
    const int32_t count = WindowCount();
    int32_t taken = -1;
    for (int32_t i = 0; i < count; ++i) {
        const float centre = (float(i) + 0.5f) * m_barWidth;
        if (centre + half < 0 || centre - half > width)
            continue;
        // Both comparisons are strict, so an edge belongs to neither slot here. With slots 10 wide
        // and the pointer at 10, slots 0 and 1 both fail; slot 2 starts at 20, past the pointer,
        // and the branch below steps back to slot 1.
        if (x > centre - half && x < centre + half) {
            taken = i;
            break;
        }
        if (centre - half > x) {
            // The pointer lies on the left edge of the slot before: that
            // slot, the right one of the two the edge divides.
            taken = i + ScrollPosition() <= 0 ? 0 : std::max(0, i - 1);
            break;
        }
    }
    if (taken < 0)
        return;
    // The index counts from the left of the window, not from the start of m_bars; PlaceCrosshair
    // adds the scroll position.
    m_crosshairIndex = taken;
    PlaceCrosshair();
    m_crosshairOn = true;
    m_holdPosition = true;
}

// Turns the window slot into a series index for the info line, or -1 if no bar is there, and into
// the pixel at the middle of the slot: slot 5 at width 8 gives 44.
void ViewUnitUI::PlaceCrosshair()
{
    const int32_t index = ScrollPosition() + m_crosshairIndex;
    m_pendingInfoBar = index >= 0 && size_t(index) < m_bars.size() ? index : -1;
    m_crosshairX = int32_t((float(m_crosshairIndex) + 0.5f) * m_barWidth);
}

// Shows the newest bar along with the one before it, or null if there is only one. While the
// crosshair stands on an earlier bar nothing changes, so a rebuild doesn't overwrite what the user
// is looking at.
void ViewUnitUI::ShowLatestBarInfo()
{
    if (m_bars.empty())
        return;
    if (m_crosshairOn && ScrollPosition() + m_crosshairIndex < int32_t(m_bars.size()) - 1 && m_crosshairIndex >= 0)
        return;
    const size_t n = m_bars.size();
    ShowBarInfo(m_bars[n - 1], n > 1 ? &m_bars[n - 2] : nullptr);
}

// A slot that is only partly inside the panel still counts as shown. PickBarAt applies the same
// test, so the scales and the crosshair agree on the bars.
bool ViewUnitUI::SlotShown(int32_t slot) const
{
    const float width = float(TileWidth(m_chartPanel)), half = m_barWidth / 2;
    const float centre = (float(slot) + 0.5f) * m_barWidth;
    return !(centre + half < 0 || centre - half > width);
}

// The averages widen both ends so that their lines fit in the price pane. Values of 0 or less
// count as absent; otherwise a bar without a 60-bar average would pull the low down to 0.
void ViewUnitUI::WidenPriceRange(const ChartBar& bar, float& high, float& low)
{
    for (float v : { bar.high, bar.ma5, bar.ma10, bar.ma20, bar.ma60 })
        if (v > 0)
            high = std::max(high, v);
    for (float v : { bar.low, bar.ma5, bar.ma10, bar.ma20, bar.ma60 })
        if (v > 0)
            low = std::min(low, v);
}

// Derives the range of each pane from the bars on show, so it has to run after every change of
// series, position, slot count or panel width.
void ViewUnitUI::ComputeScales()
{
    if (m_bars.empty())
        return;
    const int32_t first = ScrollPosition(), count = WindowCount();
    int32_t volumeMax = 0;
    float high = 0, low = kTileNoMin;
    float macdMax = kTileNoMax, macdMin = kTileNoMin, dmiMax = kTileNoMax, dmiMin = kTileNoMin;
    float fundsMax = kTileNoMax, fundsMin = kTileNoMin;
    bool anyFunds = false;
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotShown(i))
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        // Volumes held in shares are brought to thousands and rounded up past the quotient: 2500
        // gives 3.
        volumeMax = std::max(volumeMax, bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume);
        WidenPriceRange(bar, high, low);
        for (float v : { bar.macdSignal + bar.macdOsc, bar.macdSignal }) {
            macdMax = std::max(macdMax, v);
            macdMin = std::min(macdMin, v);
        }
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0) {
                dmiMax = std::max(dmiMax, v);
                dmiMin = std::min(dmiMin, v);
            }
        if (bar.screenValue7 != 0) {
            anyFunds = true;
            fundsMax = std::max(fundsMax, float(bar.screenValue7));
            fundsMin = std::min(fundsMin, float(bar.screenValue7));
        }
    }
    m_volumeTop = m_visibleBars > 0 ? tilescale::VolumeTop(volumeMax) : 2;
    // With no price at all both ends become 0, the value high started with.
    if (low == kTileNoMin)
        low = high;
    // A range of 0 (or no price) still gets the span the axis gives for 0.
    const float span = AxisSpanForValue(high - low);
    const float mid = (low + high) / 2;
    m_priceTop = mid + span / 2;
    m_priceBottom = mid - span / 2;
    std::string format;
    // The format is chosen once, from the top price, so all the labels share it.
    GetPriceFormat(format, m_priceTop);
    m_axisLabels.clear();
    // Five labels have four gaps between them: a top of 110 and a bottom of 90 give 110, 105, 100,
    // 95 and 90.
    const float q = (m_priceTop - m_priceBottom) / 4;
    for (int32_t i = 0; i < kTileAxisLabels; ++i) {
        char text[48];
        std::snprintf(text, sizeof text, format.c_str(), double(m_priceTop - float(i) * q));
        m_axisLabels.emplace_back(text);
    }
    // The larger magnitude serves both ends, which keeps zero in the middle: values from -0.8 to
    // 0.5 give -0.8 to 0.8.
    m_macdTop = std::max(std::fabs(macdMax), std::fabs(macdMin));
    m_macdBottom = -m_macdTop;
    m_kdTop = 110;
    m_kdBottom = -10;
    m_rsiTop = 100;
    m_rsiBottom = 0;
    m_dmiTop = dmiMax;
    m_dmiBottom = dmiMin;
    // Equal ends also come here, for example when the only positive value in the window is a
    // single 25.
    if (!(m_dmiTop > m_dmiBottom)) {
        // No DMI value in the window: a plain 0..100 pane, never a 0 span.
        m_dmiTop = 100;
        m_dmiBottom = 0;
    }
    const float r = tilescale::FundsRange(anyFunds, fundsMax, fundsMin);
    m_fundsTop = r;
    m_fundsBottom = -r;
}

// Layout.

void ViewUnitUI::ApplyLayoutFonts()
{
    float scaleX = 1, scaleY = 1;
    GameContext::GlobalScale(scaleX, scaleY);
    DataNode& document = LayoutDocument();
    if (document.children.empty())
        return;
    // The objects are the children of the root's first child.
    std::unordered_map<std::string, DataNode*> sizes;
    for (DataNode& object : document.children.front().children) {
        DataNode* name = object.FindChild("Name");
        DataNode* property = object.FindChild("Property");
        DataNode* font = property ? property->FindChild("Font") : nullptr;
        DataNode* size = font ? font->FindChild("Size") : nullptr;
        // If two objects share a name, emplace keeps the size of the first.
        if (name && size)
            sizes.emplace(name->value, size);
    }
    for (const auto& entry : Controls().Objects) {
        VisualComponent* control = entry->GetComponent();
        auto found = sizes.find(entry->GetName());
        if (!control || found == sizes.end())
            continue;
        DataNode* size = found->second;
        int32_t value = 0;
        ParseIntPrefix(size->value, value);
        if (value <= 0)
            continue;
        // Only a horizontal scale above 1 shrinks the font: size 18 at scale 1.5 becomes 12.
        if (scaleX > 1)
            value = int32_t(float(value) / scaleX);
        const int32_t type = entry->GetType();
        if (type == kTypeButton || type == kTypeLabel || type == kTypeBitLabel) {
            if (auto* label = dynamic_cast<VCLabel*>(control))
                label->Font.FontSize = value;
        } else if (type == kTypeListBox) {
            if (auto* list = dynamic_cast<VCListBox*>(control))
                list->Font.FontSize = value;
        } else if (type == kTypeHtmlViewer) {
            if (auto* viewer = dynamic_cast<VCHTMLViewer*>(control))
                viewer->Font.FontSize = value;
        }
    }
}

// Refits the tile from the outside in: the scaled layout first, then the header buttons, the frame
// panels, the panes, and at last the bars. Later steps read positions that earlier ones set.
void ViewUnitUI::OnResize(int32_t width, int32_t height)
{
    if (!m_bgPanel)
        return;
    int32_t design[2] = { 0, 0 };
    ParseIntPairPrefix(m_bgPanel->Hint, design);
    ScaleLayout(width, height, design[0], design[1]);
    ApplyLayoutFonts();
    m_bgPanel->Width = std::max(m_bgPanel->Width, width);
    m_bgPanel->Height = std::max(m_bgPanel->Height, height);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);

    const int32_t bgRight = TileRight(m_bgPanel), bgBottom = TileBottom(m_bgPanel);
    // Keeps the button's distance from the right edge of m_minPanel, now measured from the
    // background's edge: 270 in a panel ending at 300 becomes 470 when the background ends at 500.
    if (m_deleteButton && m_minPanel)
        m_deleteButton->Left = bgRight - (TileRight(m_minPanel) - m_deleteButton->Left);
    if (m_searchButton && m_deleteButton)
        m_searchButton->Left = m_deleteButton->Left;
    // Leaves one search button's width free before the delete button's place. This has to be
    // worked out before the delete button moves into that gap below.
    if (m_nameViewer && m_deleteButton)
        m_nameViewer->Width = std::max(0, m_deleteButton->Left - (TileWidth(m_searchButton) + m_nameViewer->Left));
    // The delete button, where the tile offers it, takes the slot between
    // the name line and the search button.
    if (m_deleteButton && m_searchButton && RemovingOwner())
        m_deleteButton->Left = m_searchButton->Left - m_deleteButton->Width;

    VisualComponent** mp = m_mainPanels;
    // The left margin of the first panel, used again on the right side and for the scroll bar.
    const int32_t m = TileLeft(mp[0]) - m_bgPanel->Left;
    if (mp[1]) {
        mp[1]->Left = bgRight - (mp[1]->Width + m);
        if (mp[4])
            mp[4]->Left = mp[1]->Left;
        if (mp[2])
            mp[2]->Width = mp[1]->Left + m - mp[2]->Left;
        if (mp[5] && mp[2])
            mp[5]->Width = mp[2]->Width;
    }
    if (mp[3]) {
        mp[3]->Top = bgBottom - mp[3]->Height;
        for (int32_t k : { 4, 5 })
            if (mp[k])
                mp[k]->Top = mp[3]->Top;
    }
    if (mp[6]) {
        mp[6]->Top = TileBottom(mp[0]);
        mp[6]->Height = std::max(0, TileTop(mp[5]) - mp[6]->Top);
    }
    // Needs the bottom row and panel 6 in place, since the pane heights end at the top of panel 5.
    LayoutPanes();
    // LayoutPanes has just moved the volume line, so the type button follows it here; the list box
    // sits directly above the button.
    if (m_typeButton && m_volumeViewer) {
        m_typeButton->Top = m_volumeViewer->Top;
        if (m_typeArrowButton)
            m_typeArrowButton->Top = m_typeButton->Top + (m_typeButton->Height - m_typeArrowButton->Height) / 2;
        if (m_typeListBox)
            m_typeListBox->Top = m_typeButton->Top - m_typeListBox->Height;
        m_volumeViewer->Left = m_typeButton->Left;
    }
    if (m_scrollBar) {
        m_scrollBar->Top = TileTop(mp[5]);
        m_scrollBar->Width = std::max(0, m_bgPanel->Width - (2 * m + m_scrollBar->Left));
        m_scrollBar->PageSize = TileWidth(m_chartPanel);
    }
    for (VCHTMLViewer* v : { m_nameViewer, m_realTimeViewer, m_priceViewer, m_fundsViewer, m_volumeViewer })
        if (v)
            v->UpdateDocument(false, 0);
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    if (x != 0 || y != 0) {
        // The grid's MoveTo places the tile afterwards; the controls stay.
        Controls().ResetOrigin();
    }
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // Comes last because the slot width is computed from the chart panel's final width.
    RebuildSeries();
}

void ViewUnitUI::LayoutPanes()
{
    if (!m_bgPanel || !m_chartPanel || !m_volumePanel || !m_priceViewer || !m_volumeViewer)
        return;
    VisualComponent* b = m_bgPanel;
    // Gives the right side the same margin as the left: a background 500 wide at 0, with both
    // panels at 5, yields 490.
    const int32_t w6 = 2 * b->Left + b->Width - TileLeft(m_mainPanels[0]) - TileLeft(m_mainPanels[6]);
    const int32_t paneWidth = std::max(0, TileRight(b) - (TileWidth(m_numLabel) + m_chartPanel->Left));
    if (m_mainPanels[6])
        m_mainPanels[6]->Width = w6;
    m_volumeViewer->Width = w6;
    if (m_realTimeViewer)
        m_realTimeViewer->Width = std::max(0, TileRight(b) - m_realTimeViewer->Left);
    m_priceViewer->Width = w6;
    m_volumePanel->Width = m_chartPanel->Width = paneWidth;
    if (m_numLabel)
        m_numLabel->Left = TileRight(m_chartPanel);
    const int32_t bottomStrip = TileTop(m_mainPanels[5]);
    // Places the controls one below another, skipping missing ones. It reads their heights, so
    // these must be set before the call.
    auto stack = [](int32_t y, std::initializer_list<VisualComponent*> controls) {
        for (VisualComponent* c : controls) {
            if (!c)
                continue;
            c->Top = y;
            y += c->Height;
        }
    };
    if (m_fundsPanel && m_fundsPanel->Visible) {
        if (m_fundsViewer)
            m_fundsViewer->Width = w6;
        m_fundsPanel->Width = paneWidth;
        const int32_t free = std::max(0, bottomStrip - (m_priceViewer->Top + m_priceViewer->Height +
                                                        TileHeight(m_fundsViewer) + m_volumeViewer->Height +
                                                        TileHeight(m_dateLabel)));
        // The chart takes half of the free height and the other two panes a quarter each: 400
        // gives 200, 100 and 100.
        m_chartPanel->Height = free / 2;
        m_fundsPanel->Height = m_volumePanel->Height = free / 4;
        stack(TileBottom(m_priceViewer),
              { m_chartPanel, m_fundsViewer, m_fundsPanel, m_volumeViewer, m_volumePanel, m_dateLabel });
    } else {
        // The price line's height isn't subtracted here, because the chart starts at that line's
        // top and shares its space.
        const int32_t free = std::max(
            0, bottomStrip - (m_priceViewer->Top + m_volumeViewer->Height + TileHeight(m_dateLabel)));
        m_chartPanel->Height = free * 3 / 4;
        m_volumePanel->Height = free / 4;
        stack(m_priceViewer->Top, { m_chartPanel, m_volumeViewer, m_volumePanel, m_dateLabel });
    }
}
