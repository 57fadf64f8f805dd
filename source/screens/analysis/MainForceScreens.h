#pragma once

#include "datacenter/GameCenter.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class VCButton;
class VCCheckBox;
class VCEdit;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// True when the daily bar list holds its newest day first.
bool NewestFirst(const RecordList<GameCenter::CandleChartData>& list);

// One trading day of the main-force page.
struct MainforceDay {
    std::string dayLabel;  // "MM/DD" (text 106)
    std::string axisLabel; // month digits on a month's first day, the year on a new year's
    float close { 0 };
    int32_t creditValue { 0 };
    int32_t selfValue { 0 };
    // The foreign holding and weight (per cent): no reply the page asks for
    // carries them (the indicator row's cells 8 and 10 are the chips page's
    // 5- and 20-day concentration), so they stay no figure (NaN), drawn as
    // kNoNumberText, and the foreign chart draws the close only.
    float foreignValue1 { std::numeric_limits<float>::quiet_NaN() };
    float foreignValue2 { std::numeric_limits<float>::quiet_NaN() };
};

// The main-force page of one stock: the day list and three stacked charts
// (foreign holdings, credit and dealers) over a zoomable window of days, a
// cursor by double click with the cursor day's values in three HTML boxes.
// Main thread only.
class AnalyseMainforceUI : public CustomUI {
public:
    static constexpr int32_t kSeriesBoxes = 7;
    static constexpr int32_t kViewers = 3;
    static constexpr int32_t kShowCount = 45;
    static constexpr int32_t kStockChangeCount = 60;
    static constexpr int32_t kMinCount = 10;

    explicit AnalyseMainforceUI(ViewPageframeUI* pageFrame);
    ~AnalyseMainforceUI() override;

    std::string ClassName() const override { return "AnalyseMainforceUI"; }
    UI* New() const override { return new AnalyseMainforceUI(pageFrame); }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "analysemainforceui.xml"; }
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;

    void BuildDays();
    void Rescale();
    void LocateCursor();
    void SelectDay();
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnScroll();
    void PaintDataCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintForeignChart(VisualComponent* panel);
    void PaintCreditChart(VisualComponent* panel);
    void PaintSelfChart(VisualComponent* panel);
    void PaintCursor(VisualComponent* panel);

    // Foreign scale over [minimum, maximum]: top = trunc(max) + 1, bottom =
    // trunc(min), the span widened to a multiple of 4.
    static void ForeignScale(float minimum, float maximum, int32_t& top, int32_t& bottom);
    // The larger absolute value, rounded up to a multiple of 4.
    static int32_t BarScale(int32_t minimum, int32_t maximum);
    // The visible count after a wheel of `steps` over `days` days.
    static int32_t ZoomedCount(int32_t count, float steps, int32_t days);

    int32_t WindowStart() const;
    int32_t VisibleCount() const { return visibleCount; }
    VisualComponent* Control(const std::string& name);
    VCHTMLViewer* Viewer(int32_t i) const { return i >= 0 && i < kViewers ? m_viewers[i] : nullptr; }
    VCListBox* DataList() const { return m_dataList; }

    std::vector<MainforceDay> days;
    // The daily bars, the indicators (foreign holdings) and the institutional
    // rows (the margin change and the dealers' net) that build the days.
    enum RequestStep : size_t { KLineStep, IndicatorStep, CorporateStep };
    RequestChain requests;
    int32_t visibleCount { kShowCount };
    float slotWidth { 0 };
    float priceTop { 0 };
    float priceBottom { 0 };
    std::string priceFormat;
    int32_t foreignTop { 0 };
    int32_t foreignBottom { 0 };
    int32_t creditScale[2] { 0, 0 }; // +M1, -M1
    int32_t selfScale[2] { 0, 0 };   // +M2, -M2
    bool cursorMode { false };
    int32_t pointer[2] { 0, 0 };
    int32_t cursorPoint[2] { 0, 0 };
    int32_t cursorIndex { 0 };
    // Set when a 401 asked for a token; a second refusal before any reply
    // succeeds asks no more, so a refusing server cannot make a loop.
    bool tokenAsked { false };
    // HTML viewer rebuilds, counted for the benchmark.
    int32_t viewerBuilds { 0 };
    ViewPageframeUI* pageFrame { nullptr };

private:
    GameCenter* CurrentCenter() const;
    std::string CurrentCode() const;
    bool SeriesOn(int32_t box) const;
    void LayoutBoxes(int32_t gap);
    void SetNoDataCaption();
    void ShowFailedReply();
    void HideViewers();
    void AskToken();
    // The grid, axis labels and month marks shared by the three charts;
    // false when the chart draws nothing more.
    bool PaintFrame(VisualComponent* panel, int32_t chart, int32_t scaleTop, int32_t scaleBottom);
    void PaintBarChart(VisualComponent* panel, int32_t chart);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_leftBase { nullptr };
    VisualComponent* m_rightBase { nullptr };
    VCListBox* m_dataList { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VisualComponent* m_foreignPanel { nullptr };
    VisualComponent* m_foreignBase { nullptr };
    VisualComponent* m_creditPanel { nullptr };
    VisualComponent* m_selfPanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_lnumLabel { nullptr };
    VCLabel* m_dayLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VCCheckBox* m_boxes[kSeriesBoxes] {};
    VCHTMLViewer* m_viewers[kViewers] {};
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
};

// One cash dividend of the reinvestment plan.
struct DividendEvent {
    int32_t entitlementDate { 0 }; // YYYYMMDD; bought before it, entitled
    int32_t paymentDate { 0 };     // YYYYMMDD; the cash arrives after it
    float amountPerShare { 0 };
};

// One monthly purchase of the plan.
struct PurchaseRow {
    int32_t date { 0 };
    float price { 0 };
    float gain { 0 };
    float change { 0 };
    float reinvestCash { 0 };
};

// One daily close the plan buys at.
struct DividendBar {
    int32_t date { 0 };
    float close { 0 };
};

// What a plan run gives, before it becomes texts.
struct DividendPlan {
    static constexpr int32_t kHorizons = 3;
    std::vector<PurchaseRow> rows; // the kept purchases, oldest first
    std::vector<std::string> texts; // four per purchase, newest first
    int32_t invested { 0 };
    float gains { 0 };      // G
    float dividends { 0 };  // D
    float shares { 0 };
    float reinvested[kHorizons] { 0, 0, 0 }; // A_t
    float entitled[kHorizons] { 0, 0, 0 };   // B_t
    float priceGain[kHorizons] { 0, 0, 0 };  // C_t
    int32_t horizonInvested[kHorizons] { 0, 0, 0 }; // I_t
};

// The dividend-reinvestment calculator: a monthly amount buys the stock on
// a chosen day for one to three years; the result panels show gains, cash
// dividends and returns with and without reinvesting them. Main thread only.
class AnalyseCalculateUI : public CustomUI {
public:
    static constexpr int32_t kDayColumns = 5;
    static constexpr int32_t kPurchaseColumns = 4;
    // The largest monthly amount: three years of it fit the int32 totals.
    static constexpr double kMaxMonthlyAmount = 10000000.0;

    explicit AnalyseCalculateUI(ViewPageframeUI* pageFrame);
    ~AnalyseCalculateUI() override;

    std::string ClassName() const override { return "AnalyseCalculateUI"; }
    UI* New() const override { return new AnalyseCalculateUI(pageFrame); }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "analysecalculateui.xml"; }

    void Compute();
    static float AddReinvestment(int32_t paymentDate, std::vector<PurchaseRow>& rows, float amount, float shares);
    // The purchases, totals and horizons of a plan (rules of Compute).
    static DividendPlan RunPlan(const std::vector<DividendBar>& bars, const std::vector<DividendEvent>& events,
                                double amount, int32_t day, int32_t years, float lastClose);
    // The events of the dividend list paid for entitlements up to `today`.
    static std::vector<DividendEvent> CollectEvents(GameCenter& center, int32_t today);

    void OnDayButton();
    void OnDayListPress(int32_t x);
    void OnYearButton();
    void OnYearListPress();
    void OnCalcButton();
    void OnInfoButton(VisualComponent* button);
    void PaintValuePanel(VisualComponent* panel);
    void PaintReturnCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintPurchaseCell(VisualComponent* list, const VCHandlerArgs& args);

    VisualComponent* Control(const std::string& name);

    bool startFlag { false };
    // The daily bars, then the season dividends that the plan is computed from.
    enum RequestStep : size_t { BarStep, DividendStep };
    RequestChain requests;
    float lastClose { 0 };
    bool tokenAsked { false };
    ViewPageframeUI* pageFrame { nullptr };

private:
    GameCenter* CurrentCenter() const;
    std::string CurrentCode() const;
    void ShowAmountError();
    void AskToken();

    VisualComponent* m_bgPanel { nullptr };
    VCButton* m_dayButton { nullptr };
    VCListBox* m_dayList { nullptr };
    VCEdit* m_moneyEdit { nullptr };
    VCButton* m_yearButton { nullptr };
    VCListBox* m_yearList { nullptr };
    VCLabel* m_payRateTitle { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_unitLabel { nullptr };
    VCLabel* m_result0 { nullptr };
    VCLabel* m_result1 { nullptr };
    VCListBox* m_retryList { nullptr };
    VCListBox* m_excelList { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCHTMLViewer* m_outline { nullptr };
};
