#pragma once

#include "chart/ChartBar.h"
#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/voxa/VoxaChartRecords.h"
#include "ui/ChildHolder.h"
#include "ui/RequestChain.h"

#include <vector>

class TrailingStopUI;
class VCBitButton;
class ViewPageframeUI;

// One 30-minute bar of the wave-band chart: a chart bar and the Voxa
// long/short strategy's marks on it. The marks are plain bytes, so every
// copy or move of a bar takes them along; a new bar has all four at 0.
// Of the chart bar: dateKey the key (YYYYMMDDhhmm, the slot's end),
// shortLabel hh:mm, axisLabel the day label (first bar of a date),
// dateText the crosshair label, dateText2 "YYYY/MM/DD hh:mm", volume the
// bar's own lots, screenValue1 the day's running volume at its end and
// ema23 the service's 30-minute EMA (0: none).
struct WavebandBar : ChartBar {
    uint8_t longMark { 0 };   // 0 none, 1 a "903" long match, 2 a "904"
    uint8_t logMark { 0 };    // 0 none, 1 a 905 log, 2 a 906 log (status 1)
    uint8_t regime { 0 };     // the nearest earlier longMark (0 on the signal bars)
    uint8_t yellowMark { 0 }; // 1: a 905 or 906 log with another status

    int32_t DayVolume() const { return screenValue1; }
    void SetDayVolume(int32_t v) { screenValue1 = v; }
};

namespace waveband {

constexpr int32_t kSlotSeconds = 1800;   // one bar
constexpr int32_t kLastSlotEnd = 16200;  // 13:30, in seconds since 09:00
constexpr int32_t kMinVisibleSlots = 10; // the wheel zooms in no further
constexpr int32_t kMaxInitialSlots = 60; // a rebuild shows at most this many

// The end of the 30-minute slot of a trade at hour:minute:second, in
// seconds since 09:00: 09:30:00 gives 10:00, anything before 09:00 09:30,
// anything from 13:30:00 on 13:30.
int32_t SlotEnd(int32_t hour, int32_t minute, int32_t second);
// The top of the volume axis: the largest volume rounded up to the next
// thousand (1000 and more) or hundred.
int32_t VolumeScaleOf(int32_t largest);

} // namespace waveband

// The Voxa wave-band (swing) analysis screen of the page frame's stock:
// 30-minute candles of the recent days with the long/short strategy's star
// marks and the service's 30-minute EMA as dots, a volume panel, the best
// five and today's trades, a summary of the latest signals and the
// trailing-stop setup. The data comes from three requests run as a chain
// (history 210, EMA 283, long/short state 290) and from the quote store.
// Main thread only: input, Update, OnMessage and painting run on the frame
// loop; the data center's lists are read under their own locks.
class AnalyseVoxaWavebandUI : public CustomUI, protected intraday::ChartControls {
public:
    static constexpr int32_t kPriceLabels = 6;

    explicit AnalyseVoxaWavebandUI(ViewPageframeUI* owner);
    ~AnalyseVoxaWavebandUI() override;

    std::string ClassName() const override { return "AnalyseVoxaWavebandUI"; }
    UI* New() const override { return new AnalyseVoxaWavebandUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysevoxawavebandui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // -- input
    void OnScroll();
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnSwitchButton();
    void OnSetupButton();
    void OnInfoButton();
    // The trailing-stop dialog, made hidden on first use (null when its
    // layout does not load).
    TrailingStopUI* GetTrailingStopChild();

    // -- bars, marks and texts
    void BuildBars();
    void UpdateRealtimeBar();
    void ComputeMarks();
    void UpdateSummary();
    void ComputeRanges();
    void RefreshInfo();
    void BuildInfoTexts(const WavebandBar& bar, const WavebandBar* previous);
    void SelectBarAtPointer();
    void ShowCursorLabels();

    // -- painting
    void PaintChart(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void PaintVolumeBars(VisualComponent* panel, float top, float height);
    void ReadFivePrice();
    void PaintFivePrice(VisualComponent* panel);
    void FillDetailList();
    void PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args);
    void OnDetailScrollEnd();
    void OnDetailScrollStart();

    VisualComponent* Control(const std::string& name);
    GameCenter* CurrentCenter() const;
    KlineSideArea& Side() { return m_side; }
    // The window: index of the first visible bar (ScrollBar0's Position).
    int32_t WindowStart() const;
    // The bar of window slot i, or null for a slot without one.
    const WavebandBar* SlotBar(int32_t slot) const;

    // -- state (read by the painters and the tests)
    std::unique_ptr<HTMLDocument> volumeDocument;
    std::vector<WavebandBar> bars;
    ViewPageframeUI* pageFrame { nullptr };
    float barWidth { 0 };
    int32_t visibleCount { 0 };
    bool browsing { false };
    int32_t pointer[2] { 0, 0 };
    int32_t cursorPoint[2] { 0, 0 };
    bool cursorOn { false };
    int32_t cursorIndex { 0 };
    // Series index of the bar whose description the next Update rebuilds;
    // -1 for none. An index, not a pointer: the series grows and is rebuilt
    // between the selection and the next frame.
    int32_t pendingInfoIndex { -1 };
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t volumeScale { 0 };
    int32_t highestIndex { 0 };
    int32_t lowestIndex { 0 };
    double referencePrice { 0 };
    // The 30-minute history, its EMA, then the long/short state.
    enum RequestStep : size_t { HistoryStep, EmaStep, LongShortStep };
    RequestChain requests;
    bool detailDirty { false };
    int32_t markerFilter { 0 };
    std::vector<voxa::AxisLabel> priceLabels;

protected:
    void Reset(bool keepPending);
    RequestChain::Outcome Ask(RequestStep step);
    // The chart panel's width, 0 without one.
    float ChartWidth() const;

    KlineSideArea m_side;
    ChildHolder<TrailingStopUI> m_trailingStop { this };
    // The history reply met an expired token: the token reply asks again.
    bool m_historyTokenAsked { false };
    int32_t m_placedX { 0 };
    int32_t m_placedY { 0 };

    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };
    VisualComponent* m_seperatePanel1 { nullptr };
    VCButton* m_fStarButton { nullptr };
    VCButton* m_hStarButton { nullptr };
    VCButton* m_emaDotButton { nullptr };
    VCButton* m_yellowDotButton { nullptr };
    VCBitButton* m_switchButton { nullptr };
    VCHTMLViewer* m_summaryViewer { nullptr };
    VCButton* m_setupButton { nullptr };
    VCButton* m_infoButton { nullptr };
    VisualComponent* m_startEdit { nullptr };
    VisualComponent* m_endEdit { nullptr };
    VisualComponent* m_editLabel { nullptr };
    VisualComponent* m_filterPanel { nullptr };
    VCScrollBar* m_scrollBar0 { nullptr };
    VCHTMLViewer* m_description0 { nullptr };
    VCHTMLViewer* m_description1 { nullptr };
};
