#pragma once

#include "chart/ChartBar.h"
#include "chart/KeptCandles.h"
#include "chart/KeptShapes.h"
#include "graphics/controls/VCColor.h"
#include "net/FeedHolder.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/stockchart/ChartPageControls.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/CustomUI.h"
#include "ui/StripItem.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace candle {
struct PriceScale;
}
namespace pane {
class PaneClip;
}
struct GLColor;
class GameCenter;
class HTMLDocument;
class StockInfo;
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCListBox;
class VisualComponent;

// One level of the price-volume histogram of the visible window.
struct PriceLevel {
    float price { 0 };
    int32_t total { 0 };   // volume traded at the price in the visible bars
    int32_t step { 0 };    // the level's price step in hundredths
    bool highlighted { false };
};

// The technical chart of one symbol: a K-line chart in nine periods (six
// minute periods, day, week, month) with switchable price overlays, one to
// five indicator sub-panes, legends and the information line. It requests
// its data sets one after another, follows the quote feed for the newest
// bar and keeps each period's overlay and pane choices in the profile. Main
// thread only (frame update, UI messages, control events).
class ViewTechUI : public CustomUI, public ITechChartPage, public StockChartBasics, public ChartPageControls {
public:
    // Sub-pane kinds (row index of "NameListBox").
    enum PaneKind : int32_t {
        PaneKd = 1,
        PaneMacd = 2,
        PaneRsi = 3,
        PaneDmi = 4,
        PaneForeign = 5,
        PaneInvestment = 6,
        PaneDealers = 7,
        PaneMainForce = 8,
        PaneAtr = 9,
        PaneBias = 10,
        PaneBreakout = 11,
        PaneIndicatorData = 12,
        PaneEquivalent = 13,
        PaneTurnover = 14,
    };
    // The bars the chart opens with; a shorter series keeps their width.
    static constexpr int32_t kFirstVisibleCount = 120;
    static constexpr int32_t kPaneKinds = 15;
    static constexpr int32_t kMaxPanes = 5;
    static constexpr int32_t kTypeButtons = 15;
    // The overlay check boxes, in their layout order.
    enum Overlay : int32_t {
        OverlayLong,
        OverlayShort,
        OverlayEma,
        OverlayBoll1,
        OverlayBoll2,
        OverlayKeltner,
        OverlaySar,
        OverlayMainforce,
        OverlayForeign,
        OverlayCredit,
        OverlayFinancing,
        OverlayLongEma,
        OverlayShortEma,
        OverlayCalendar,
        OverlayVolume,
        kOverlays
    };
    // Value ranges of the sub-pane kinds, in `paneRanges` order.
    enum PaneRange : int32_t {
        RangeMainForce,
        RangeForeign,
        RangeInvestment,
        RangeDealers,
        RangeMacd,
        RangeKd,
        RangeRsi,
        RangeDmi,
        RangeBias,
        RangeAtr,
        RangeIndicatorData,
        RangeEquivalent,
        RangeTurnover,
        kPaneRanges
    };
    struct AxisLabel {
        std::string text;
        int32_t y { 0 };
    };

    ViewTechUI();
    ~ViewTechUI() override;

    std::string ClassName() const override { return "ViewTechUI"; }
    UI* New() const override { return new ViewTechUI(); }
    std::string LayoutFileName() const override { return "viewtechui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    // Own operations, in this order.
    void SetStock(const std::string& code, int32_t periodIndex) override;
    virtual bool BuildMinuteBars();
    virtual bool BuildDayBars();
    virtual bool BuildWeekBars();
    virtual bool BuildMonthBars();
    virtual bool UpdateLiveBar();
    virtual void OnBack(VisualComponent* sender);
    virtual void OnDescriptionLink(const std::string& link);
    // The volume bars of the window in the band from `top` (panel-relative)
    // `height` pixels down, scaled to the window's largest volume.
    virtual void PaintVolumeOverlay(VisualComponent* panel, int32_t top, float height);

    // Paint handlers: the K-line panel and the whole-series thumbnail.
    void PaintChart(VisualComponent* panel);
    void PaintGuide(VisualComponent* guide);
    // The indicator sub-panes, one to five stacked in "VolumePanel", and
    // their painters; `top` is panel-relative, the plot `height` pixels.
    void PaintPanes(VisualComponent* panel);
    void PaintForeignPane(VisualComponent* panel, int32_t top, float height);
    void PaintInvestmentPane(VisualComponent* panel, int32_t top, float height);
    void PaintDealerPane(VisualComponent* panel, int32_t top, float height);
    void PaintMainForcePane(VisualComponent* panel, int32_t top, float height);
    void PaintIndicatorDataPane(VisualComponent* panel, int32_t top, float height);
    void PaintAtrPane(VisualComponent* panel, int32_t top, float height);
    void PaintBiasPane(VisualComponent* panel, int32_t top, float height);
    void PaintTurnoverPane(VisualComponent* panel, int32_t top, float height);
    void PaintKdPane(VisualComponent* panel, int32_t top, float height);
    void PaintMacdPane(VisualComponent* panel, int32_t top, float height);
    void PaintRsiPane(VisualComponent* panel, int32_t top, float height);
    void PaintDmiPane(VisualComponent* panel, int32_t top, float height);
    void PaintBreakoutPane(VisualComponent* panel, int32_t top, float height);
    void PaintEquivalentPane(VisualComponent* panel, int32_t top, float height);

    // Input: scrolling, zoom, the cursor and pane editing.
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;
    void OnMainScroll();
    void OnGuideScroll();
    void OnChartDoubleClick(int32_t x, int32_t y);
    // Snaps the crosshair to the bar under the pointer and turns it on.
    void PlaceCursor();
    void OnSwitchButton(VisualComponent* sender);
    void OnSwitchListPress();
    void OnAddPane();
    void OnDeletePane(VisualComponent* sender);
    // The overlay check strip and the bottom strip: a drag scrolls them, a
    // tap toggles a box or picks a type. The painters draw the items that
    // show at the strip's scroll position.
    void PaintCheckStrip(VisualComponent* panel);
    void PaintBottomStrip(VisualComponent* panel);
    void OnCheckPress(int32_t x, int32_t y);
    void OnCheckDrag(int32_t x, int32_t y);
    void OnCheckRelease(int32_t x, int32_t y);
    void OnBottomPress(int32_t x, int32_t y);
    void OnBottomDrag(int32_t x, int32_t y);
    void OnBottomRelease(int32_t x, int32_t y);

    // Period selection and layout.
    void SelectPeriod(VisualComponent* button);
    UI_ScrollCtrl* GetStripScroller();
    void ClearBottomStrip();
    void LayoutBottomStrip();
    void SelectTypeButton(VisualComponent* button);
    void SaveChartSettings();

    // Data, series and window.
    void RebuildBars();
    void RefreshLegend();
    void CollectTicks();
    void MergeFundsFlow();
    void UpdateLiveMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                             float price, int32_t volume);
    void UpdateWindow();

    // Legend and information texts.
    void BuildLegend(const ChartBar& bar, const ChartBar* previous);
    void UpdateDescription(StockInfo& stock);
    void ShowHoverInfo(int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);

    // What the painters, the tests and the state report read.
    StockInfo* Stock() const { return m_stock.get(); }
    int32_t PeriodIndex() const { return m_periodIndex; }
    const std::vector<ChartBar>& Bars() const { return m_bars; }
    std::vector<ChartBar>& MutableBars() { return m_bars; }
    const std::deque<int32_t>& PaneKinds() const { return m_paneKinds; }
    const std::deque<int32_t>& SwitchKinds() const { return m_switchKinds; }
    const std::vector<StripItem>& CheckStrip() const { return m_checkStrip; }
    const std::map<int32_t, int32_t>& VolumeAtPrice() const { return m_volumeAtPrice; }
    const std::vector<PriceLevel>& PriceLevels() const { return m_priceLevels; }
    int32_t PriceLevelMax() const { return m_priceLevelMax; }
    float PriceTop() const { return m_priceTop; }
    float PriceBottom() const { return m_priceBottom; }
    int32_t VolumeMax() const { return m_volumeMax; }
    int32_t HighBarIndex() const { return m_highBarIndex; }
    int32_t LowBarIndex() const { return m_lowBarIndex; }
    const std::array<std::pair<float, float>, kPaneRanges>& PaneRanges() const { return m_paneRanges; }
    const std::vector<AxisLabel>& PriceAxisLabels() const { return m_priceAxisLabels; }
    const std::vector<VCColor>& Palette() const { return m_palette; }
    HTMLDocument* KindLegend(int32_t kind) const;
    VCCheckBox* OverlayBox(Overlay overlay) const { return m_overlayBoxes[overlay]; }
    int32_t VisibleCount() const { return m_visibleCount; }
    float BarWidth() const { return m_barWidth; }
    bool CursorMode() const { return m_cursorMode; }
    void SetCursorMode(bool on) { m_cursorMode = on; }

    // The profile's stored choices of a period ("DayRecord", "WeekRecord",
    // "MonthRecord", "MinRecord"; null without a profile) and their defaults.
    static std::string* StoredRecord(int32_t periodIndex);
    static const char* RecordDefaultsOf(int32_t periodIndex);
    // The check boxes offered for a period, in strip order.
    static const std::vector<Overlay>& OverlaysOf(int32_t periodIndex);
    // The pane kinds offered for a period, in switch-list order.
    static const std::vector<int32_t>& PaneKindsOf(int32_t periodIndex);
    // The volume axis top for the largest visible volume.
    static int32_t VolumeAxisMax(int32_t largest);

protected:
    // Lays the chart out in "BgPanel" with the main chart taking
    // `chartShareTenths` / 10 of the free height.
    void LayoutChart(int32_t chartShareTenths);
    // The current form's data center, and the main form's.
    GameCenter* CurrentCenter() const;
    static GameCenter* MainCenter();
    // The overlay counts: offered for the period and ticked.
    bool OverlayOn(Overlay overlay) const;
    // Steps 2 to 4 of showing the screen, shared with the detached view.
    void ShowChart();

    // -- controls besides the chart pages' own (any may be missing from a layout)
    VisualComponent* m_dotPanel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VCButton* m_typeButtons[kTypeButtons] {};
    VCCheckBox* m_overlayBoxes[kOverlays] {};
    VCHTMLViewer* m_legendViewers[2] {};
    std::array<std::unique_ptr<HTMLDocument>, kPaneKinds> m_kindLegendDocs;
    VCButton* m_switchButtons[kMaxPanes] {};
    VCButton* m_arrowButtons[kMaxPanes] {};
    VCButton* m_delButtons[kMaxPanes] {};
    VCButton* m_addButton { nullptr };
    VCListBox* m_switchListBox { nullptr };
    VCListBox* m_nameListBox { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stripScroller;

    // -- state
    std::unique_ptr<StockInfo> m_stock;
    std::deque<int32_t> m_paneKinds;
    std::deque<int32_t> m_switchKinds;
    std::vector<std::unique_ptr<StripItem>> m_bottomStrip;
    std::vector<StripItem> m_checkStrip;
    std::string m_subscribedId;
    FeedHolder m_feeds;
    float m_minuteTimers[kMinutePeriods] {};
    int32_t m_periodIndex { kDayPeriod };
    bool m_rebuildPending { false };
    std::vector<ChartBar> m_bars;
    // The K-line panel's candles and overlays of the last frame.
    candle::KeptCandles m_keptCandles;
    // Each sub-pane kind's shapes of the last frame.
    std::array<pane::KeptShapes, kPaneKinds> m_keptPanes;
    // The volume overlay's shapes of the last frame.
    pane::KeptShapes m_keptVolume;
    // The bar-series panes' shapes, by their range.
    std::array<pane::KeptShapes, kPaneRanges> m_keptSeries;
    float m_barWidth { 0 };
    int32_t m_visibleCount { 0 };
    bool m_holdPosition { false };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
    int32_t m_crossX { 0 };
    int32_t m_crossY { 0 };
    bool m_cursorMode { false };
    int32_t m_cursorOffset { 0 };
    // The bar whose legend the next Update writes, by index: a rebuild or a
    // live bar may move the series meanwhile. -1: none.
    int32_t m_legendBar { -1 };
    std::map<int32_t, int32_t> m_volumeAtPrice; // price x 100 -> volume
    std::vector<PriceLevel> m_priceLevels;
    int32_t m_priceLevelMax { 0 };
    int32_t m_ticksCounted { 0 };
    bool m_ticksPending { false };
    bool m_quoteChanged { false };
    bool m_collectTicks { false };
    int32_t m_editingPane { 0 };
    float m_priceTop { 0 };
    float m_priceBottom { 0 };
    int32_t m_volumeMax { 0 };
    int32_t m_highBarIndex { 0 };
    int32_t m_lowBarIndex { 0 };
    float m_seriesHigh { 0 };
    float m_seriesLow { 0 };
    std::array<std::pair<float, float>, kPaneRanges> m_paneRanges {};
    int32_t m_typeIndex { 0 };
    std::vector<AxisLabel> m_priceAxisLabels;
    std::vector<VCColor> m_palette;
    // The feed, the request chain of the stages and the replies over the
    // state above.
    StockChartFeed m_dataFeed;

private:
    void BindControls();
    StockChartFeed::State FeedState();
    StockChartFeed::Hooks FeedHooks();
    bool BuildPeriodBars(int32_t periodIndex);
    // The turnover of a day's volume against the stock's share count.
    float TurnoverOf(int32_t volume, bool inShares) const;
    // The name of a pane kind from "NameListBox".
    std::string PaneKindName(int32_t kind) const;
    void SetCheckStripLayout(int32_t spacing);
    // The first bar of the window and the slots that have a bar.
    int32_t WindowStart() const;
    int32_t WindowCount() const;
    void PaintPricePass(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip);
    void PaintMarks(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip);
    void PaintCrosshair(VisualComponent* panel, const candle::PriceScale& scale);
    void BindInput();
    void BindStrips();
    // Releases every switch and arrow button and hides the switch list.
    void CloseSwitchList();
    // The switch, arrow and delete buttons of the panes, and the add button.
    void ShowPaneButtons();
    // KD or RSI: curves with overbought and oversold fills.
    void PaintBoundedPane(VisualComponent* panel, int32_t top, float height, bool rsi);
    void PaintPane(int32_t kind, VisualComponent* panel, int32_t top, float height);
    // Bars about a zero line (and an optional line on the same scale).
    void PaintBarSeriesPane(VisualComponent* panel, int32_t top, float height, int32_t range, int32_t ChartBar::*value,
                            int32_t ChartBar::*line, bool labelRight);
    // One line with three labelled grid lines.
    void PaintLinePane(VisualComponent* panel, int32_t top, float height, int32_t range, float ChartBar::*value,
                       int32_t labelText, const GLColor& colour, bool slotTest, bool labelRight);
};

// Registers the technical chart pages with the main frame's page makers and
// the detached technical view; called once by the shell.
void RegisterTechChartScreens();
