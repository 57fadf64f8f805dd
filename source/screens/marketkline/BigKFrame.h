#pragma once

#include "screens/marketkline/BigKBar.h"
#include "screens/marketkline/BigKIndicators.h"
#include "screens/marketkline/BigKPainters.h"
#include "screens/marketkline/BigKScale.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// The frame of the big K-line design on "marketbigkui.xml", shared by the
// index K-line screen (`BigKBar`) and the TXF K-line screens
// (`FutureBigKBar`): the intraday chart with its trade list on the left,
// the K-line chart with overlays, a sub-chart and the period, minute and
// kind buttons on the right, in three display modes read from the controls
// (normal, full-screen intraday, full-screen K-line), the collapse arrows,
// the wheel, the scroll bar, the two cursors and the geometry on resize.
// Each screen loads its own data and paints through the shared painters;
// the frame calls it back through the pure virtual operations. Main thread
// only (frame update, UI messages, control events); no locks of its own.
template<class Bar>
class BigKFrameUI : public CustomUI {
public:
    enum PeriodType : int32_t { PeriodMinute = 0, PeriodDay = 1, PeriodWeek = 2, PeriodMonth = 3 };
    static constexpr int32_t kPeriodButtons = 4;
    static constexpr int32_t kKindButtons = 11;
    static constexpr int32_t kMinuteButtons = 5;
    // Minutes of the minute buttons, in their order.
    static constexpr int32_t kMinuteCounts[kMinuteButtons] = { 1, 5, 15, 30, 60 };
    static constexpr int32_t kArrowButtons = 4;
    static constexpr int32_t kOverlayBoxes = 7;
    static constexpr int32_t kFirstVisibleBars = 60;
    static constexpr int32_t kLeastVisibleBars = 10;
    static constexpr float kMinutePoll = 15.0f;
    // Arrow buttons: 0 intraday and 1 K-line side of the normal mode, 2 and
    // 3 the same in the full-screen modes.
    enum Arrow : int32_t { ArrowRealtime = 0, ArrowKLine = 1, ArrowFullRealtime = 2, ArrowFullKLine = 3 };
    static constexpr int32_t kMsgCursorReleased = 335;
    // The data center's result for a refused data token.
    static constexpr int32_t kHttpUnauthorized = 401;

    BigKFrameUI(const std::string& name, int32_t marketCode);
    ~BigKFrameUI() override;

    std::string LayoutFileName() const override { return "marketbigkui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // Modes and controls.
    void ShowNormal();
    void ShowFullRealtime();
    void ShowFullKLine();
    void OnArrowButton(VisualComponent* button);
    void SelectPeriod(VisualComponent* button);
    void SelectMinutePeriod(VisualComponent* button);
    void SelectSubChart(VisualComponent* button);
    void ShowSubChartButtons();
    void OnOverlayCheckBox();
    void OnScrollBar();
    void OnLockButton();

    // Indicators of the K-bars.
    void ComputeIndicators();
    void UpdateLastBarIndicators();

    // What each screen loads, scales and paints.
    virtual void LoadDayBars() = 0;
    virtual void LoadWeekBars() = 0;
    virtual void LoadMonthBars() = 0;
    virtual void LoadMinuteBars() = 0;
    virtual void ComputeKScale() = 0;
    virtual void BuildRealtimeScale() = 0;
    virtual void RefreshLegends() = 0;
    virtual bigk::ChartState<Bar> ChartStateNow() const = 0;
    virtual void PaintSubChart(VisualComponent* panel) = 0;
    virtual void PaintRealtime(VisualComponent* panel) = 0;
    virtual void PaintRealtimeVolume(VisualComponent* panel) = 0;
    virtual int32_t SessionSeconds() const = 0;

    // The main chart and the sub-chart kinds both screens draw, each
    // through its shared painter.
    virtual void PaintMainChart(VisualComponent* panel);
    virtual void PaintVolumeChart(VisualComponent* panel);
    virtual void PaintKdjChart(VisualComponent* panel);
    virtual void PaintMacdChart(VisualComponent* panel);
    virtual void PaintRsiChart(VisualComponent* panel);
    virtual void PaintDmiChart(VisualComponent* panel);
    virtual void PaintAtrChart(VisualComponent* panel);
    virtual void PaintBiasChart(VisualComponent* panel);
    virtual void PaintBreakoutChart(VisualComponent* panel);

    // The cursors: a double click on a chart puts its cursor on the bar or
    // minute under the pointer (or takes it away), the pointer then moves
    // it from bar to bar.
    void OnKChartPointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnKChartDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    virtual void PickKBar();
    virtual void SelectKBar() = 0;
    void OnRealtimePointerMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnRealtimeDoubleClick(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    void PickRealtimeMinute();
    virtual void SelectRealtimeMinute(int32_t index) = 0;
    // Left and right step a shown intraday cursor a minute, as on the
    // emerging board's time-share; true when the key was taken.
    bool StepRealtimeCursor(int32_t key);

    // State.
    int32_t marketCode;
    int32_t periodType { PeriodMinute };
    int32_t loadedPeriodType { PeriodMinute };
    int32_t subChartKind { 0 };
    int32_t minuteIndex { 0 };
    int32_t visibleBars { kFirstVisibleBars };
    int32_t pendingVisibleBars { 0 };
    float barStep { 0 };
    bool keepView { false };
    bool minuteReload { false };
    bool cursorOn { false };
    std::vector<Bar> bars;
    std::vector<Bar> intradayMinutes;
    // Request countdowns of the five minute buttons, in seconds.
    std::array<float, kMinuteButtons> minuteTimers {};

    float referencePrice { 0 };
    float openPrice { 0 };
    float dayHigh { 0 };
    float dayLow { 0 };
    float lastPrice { 0 };
    std::string feedTime;

    bigk::KScale kScale;
    bigk::RealtimeScale realtimeScale;
    // The pointer relative to the panel under it, and the K-chart cursor's
    // window index.
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t kCursorIndex { 0 };
    // The intraday cursor: its minute and where it stands relative to the
    // shown intraday panel.
    bool realtimeCursorOn { false };
    int32_t realtimeCursorIndex { 0 };
    int32_t realtimeCursorX { -1 };
    int32_t realtimeCursorY { -1 };
    float realtimeCursorPrice { 0 };
    std::string realtimeCursorTimeText;
    // What the shared painters and the legends draw differently.
    bigk::ChartVariant variant;

    // What the painters and the tests read.
    int32_t FirstVisible() const;
    bigk::OverlaySwitches Overlays() const;
    bool OverlayOn(int32_t box) const;
    bool IsFullKLineMode() const;
    bool IsFullRealtimeMode() const;
    VCButton* ArrowButton(int32_t i) const { return m_arrowButtons[i]; }
    VCButton* PeriodButton(int32_t i) const { return m_typeButtons[i]; }
    VCButton* KindButton(int32_t i) const { return m_kindButtons[i]; }
    VCButton* MinuteButton(int32_t i) const { return m_minuteButtons[i]; }
    VCButton* FullRealButton(int32_t i) const { return m_fullRealButtons[i]; }
    VCButton* FullKButton(int32_t i) const { return m_fullKButtons[i]; }
    VCButton* NormalButton() const { return m_normalButton; }
    VCButton* LockButton() const { return m_lockButton; }
    VCCheckBox* OverlayBox(int32_t i) const { return m_checkBoxes[i]; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VCListBox* MatchList() const { return m_matchListBox; }
    VCListBox* FullList() const { return m_fullListBox; }
    VisualComponent* Control(const std::string& name) const;
    GameCenter* Center() const;

protected:
    friend struct bigk::ChartStateFiller;

    // What the period buttons do once the frame is laid out for the new
    // period: load its bars (or arm their requests) and pick a sub-chart.
    virtual void LoadSelectedPeriod() = 0;
    // A minute button chose bars of `minutes` minutes.
    virtual void SetMinuteBars(int32_t minutes) = 0;
    // A double click took the K-chart cursor away: the legends go back to
    // the newest bar.
    virtual void OnKCursorReleased() = 0;
    // A double click took the intraday cursor away.
    virtual void OnRealtimeCursorReleased() = 0;
    // The day's quote so far (its prices 0 while not known) as the first bar
    // of a new day, week or month; the screen adds what the bar counts.
    Bar QuoteBar(const std::string& shortLabel, const std::string& date) const;

    void BindLayout();
    void ColumnGeometry();
    void ApplyArrow(int32_t i);
    void HideKindButtons();
    void HideFullPanels();
    void ShowPeriodButtons(bool show);
    void ShowMinuteButtons(bool show);
    void ShowOverlayBoxes(bool show);
    void LayOutPeriodButtons();
    void LayOutOverlayBoxes();
    // The kind buttons of a period type, in their order (kinds 5 to 7 only
    // where the variant has institutions).
    std::vector<int32_t> KindsOfPeriod(int32_t period) const;
    VisualComponent* ShownChartPanel() const;
    VisualComponent* ShownKPanel() const;
    VisualComponent* ShownRealtimePanel() const;
    bigk::IndicatorOptions IndicatorOptionsNow() const;
    // The bars of the loaded period type from the screen's loaders.
    void LoadBarsOfPeriod();
    // The indicators, legends, window and scale after the bars changed.
    void FitWindowToBars();
    // The K-chart cursor on the bar at its window index: that bar's index
    // and where the cursor stands; false when the window has no such bar.
    bool PlaceKCursorNow(int32_t& index, bigk::KCursorPlace& place) const;
    // What the painters read, with the K-chart cursor at `cursor`.
    bigk::ChartState<Bar> ChartStateWith(const bigk::KCursorPlace& cursor) const;
    // The pointer is at (x, y) of a chart panel: `pick` puts that chart's
    // cursor under it.
    void PointAt(int32_t x, int32_t y, void (BigKFrameUI::*pick)());
    // The resize of a detached window: the window is the screen.
    void FitDetachedWindow(int32_t width, int32_t height);
    // Whether a data-center reply with `result` carries data; if not, a
    // refused token is renewed (`renewToken`) or dropped, and any other
    // failure is shown (unless `tell` is false: the member heard of it).
    bool ReplyCarriesData(int32_t result, bool renewToken, bool tell = true);
    // The daily reset's common part: the bars, the minute series and the
    // trade rows go, and the intraday legends are emptied.
    void ForgetDay();

    // Where the two screens' frames differ: the index screen lays its
    // overlay boxes out again on every resize; the futures screens copy the
    // trade list into the full-screen list when they open it.
    bool m_resizeLaysOutOverlays { true };
    bool m_fullListCopiesTrades { false };

    // The main chart and the KDJ chart as their last frames made them (the
    // painters' keys say when).
    bigk::MainChartKept m_keptMain;
    pane::KeptShapes m_keptKdj;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_leftBasePanel { nullptr };
    VisualComponent* m_rightBasePanel { nullptr };
    VisualComponent* m_leftPanel { nullptr };
    VisualComponent* m_rightPanel { nullptr };
    VisualComponent* m_bottomPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_mainLabel { nullptr };
    VCLabel* m_leftLabel { nullptr };
    VCLabel* m_rightLabel { nullptr };
    std::array<VCButton*, kArrowButtons> m_arrowButtons {};
    std::array<VCButton*, kPeriodButtons> m_typeButtons {};
    std::array<VCButton*, kKindButtons> m_kindButtons {};
    std::array<VCButton*, kMinuteButtons> m_minuteButtons {};
    VCButton* m_lockButton { nullptr };
    std::array<VCHTMLViewer*, 2> m_descriptions {};
    std::array<VCHTMLViewer*, 2> m_rDescriptions {};
    std::array<VCCheckBox*, kOverlayBoxes> m_checkBoxes {};
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_halfChartPanel { nullptr };
    VisualComponent* m_fullChartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_fullVolumePanel { nullptr };
    VisualComponent* m_realTimePanel { nullptr };
    VisualComponent* m_halfRealPanel { nullptr };
    VisualComponent* m_fullRealPanel { nullptr };
    VisualComponent* m_realVolumePanel { nullptr };
    VisualComponent* m_fullRealVolumePanel { nullptr };
    VCListBox* m_matchListBox { nullptr };
    VCListBox* m_fullListBox { nullptr };
    VisualComponent* m_shinePanel { nullptr };
    VisualComponent* m_shineCenterPanel { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VisualComponent* m_dotPanel { nullptr };
    VCLabel* m_emptyLabel { nullptr };
    VCLabel* m_emptyMinuteLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_fullBgBasePanel { nullptr };
    VisualComponent* m_fullBgPanel { nullptr };
    std::array<VCButton*, 2> m_fullRealButtons {};
    std::array<VCButton*, 2> m_fullKButtons {};
    VCButton* m_normalButton { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCLabel* m_nameLabel { nullptr };

    // ATR10 of each bar as the last indicator pass left it (the bar has no
    // field for it); the last-bar pass continues from bar n - 2's.
    std::vector<float> m_atr10;
};

// Registers the detached window type `type` for a big K-line screen named
// `className`: `make` gives a new screen, which is created (and activated
// where `activate`) and shown.
void RegisterDetachedBigK(int32_t type, const std::string& className, std::function<CustomUI*()> make, bool activate);

extern template class BigKFrameUI<BigKBar>;
extern template class BigKFrameUI<FutureBigKBar>;
