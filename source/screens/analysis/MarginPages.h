#pragma once

#include "screens/common/CandlePageUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class ViewPageframeUI;
struct VCHandlerArgs;


// One trading day of the margin and day-trade pages: what the candle chart,
// the crosshair and the summary line read.
struct MarginChartDay {
    std::string dayLabel; // text 106 (month, day)
    std::string dayKey;   // text 107 (year, month, day): today's quote merges into the day of its key
    std::string mark;     // date-axis mark: empty, the month, or the year at a new year
    std::string fullDate; // text 103 (year, month, day)
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
    float klineColumn8 { 0 };
    float klineColumn9 { 0 };
    float ma5 { 0 };
    float ma20 { 0 };
    float ma60 { 0 };
    bool fromDataSet { false }; // false for the day appended from today's quote
};

// A day of the margin page: the detail list's four numbers (corporate
// column 27, K-bar column 49, corporate columns 29 and 30) and the three
// bands (corporate columns 37, 32 and 39).
struct MarginDay : MarginChartDay {
    int32_t detailValues[4] {};
    int32_t bandValues[3] {};
};

// A day of the day-trade page. The ratios are stored as the division gives
// them: a day without volume has a non-finite dayTradeRatio, a quarter whose
// column 33 is 0 a non-finite capitalRatio; readers skip such values.
struct DaytradeDay : MarginChartDay {
    int32_t dayTradeVolume { 0 }; // K-bar column 49
    float dayTradeRatio { 0 };    // dayTradeVolume / volume x 100
    float capitalRatio { 0 };     // dayTradeVolume x 100 / column 33 of the quarter x 10
    float amplitude { 0 };        // (high - low) / previous close x 100
};

// A grid label of the price scale: its text and offset below the chart's top.
using MarginPriceLabel = CandlePriceTick;

// The daily candle chart with its 5-, 20- and 60-day averages, crosshair,
// wheel zoom and scroll bar, the detail list and the summary line that the
// margin and day-trade pages share. Each page keeps its own days and draws
// its own bands and detail cells. Made once by a page frame, which it keeps
// as a plain pointer. Main thread only.
class MarginChartUI : public CandlePageUI {
public:
    static constexpr int32_t kPriceLabelCount = 5;
    static constexpr int32_t kKLineDays = 999;
    // A daily list longer than this is taken as loaded.
    static constexpr size_t kLoadedKLineDays = 30;
    // Averages: period, palette entry, colour text.
    static constexpr int32_t kAveragePeriods[3] = { 5, 20, 60 };

    MarginChartUI(const std::string& className, ViewPageframeUI* owner);
    ~MarginChartUI() override;

    void OnRelease() override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    // -- days (each page keeps its own kind)
    virtual size_t DayCount() const = 0;
    virtual const MarginChartDay& DayAt(size_t index) const = 0;
    virtual void BuildRows() = 0;

    // Merges today's realtime quote (from 09:00 Taiwan time) into the last
    // day, or appends a day, and recomputes that day's averages.
    void MergeQuote();
    // Price range, grid labels, extremes and band ranges of the visible days.
    void Rescale() override;

    // -- input
    // A double-click on the chart: the crosshair on at (x, y), or off.
    void OnDoubleClick(int32_t x, int32_t y) { OnChartDoubleClick(x, y); }
    void LocateCursor();
    void SelectBar(int32_t bar);

    // -- texts
    void ShowSummary();
    // The summary line of day `index` against `previous` (-1: none), then
    // the page's band titles.
    void BuildSummaryHtml(int32_t index, int32_t previous);
    // The summary line alone.
    static std::string SummaryLine(const MarginChartDay& day, const MarginChartDay* previous);

    // -- painting
    void PaintChart(VisualComponent* panel) override;
    // A detail cell and the rule above it; a figure cell is coloured by its
    // sign and shows "-" for nothing.
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args) override;

    bool SlotUsed(int32_t i) const override;
    float PriceY(float price, float height) const override;

    VisualComponent* Control(const std::string& name);
    VCListBox* DetailList() const { return m_detailListBox; }
    VCHTMLViewer* Description() const { return m_descriptionViewer; }
    VCHTMLViewer* TitleViewer() const { return m_largeNameLabel; }
    VCLabel* EmptyLabel() const { return m_emptyLabel; }

    float priceTop { 0 };
    float priceBottom { 0 };
    std::string priceFormat;
    std::vector<MarginPriceLabel> priceLabels;
    int32_t highIndex { 0 };
    int32_t lowIndex { 0 };
    int32_t crossBar { -1 };
    int32_t pendingSummary { -1 }; // day index, -1 for none
    float startDelay { 0 }; // the daily reset's restart
    // The daily bars, then the corporate (margin) or performance (day trade)
    // list that builds the rows.
    enum RequestStep : size_t { KLineStep, SecondStep };
    RequestChain requests;
    ViewPageframeUI* pageFrame { nullptr };

protected:
    GameCenter* CurrentCenter() const;
    std::string CurrentCode() const;
    virtual MarginChartDay& MutableDay(size_t index) = 0;
    virtual void AppendQuoteDay(const MarginChartDay& day) = 0;
    virtual void ClearDays() = 0;
    // Band ranges over the visible bars that lie in the chart.
    virtual void RescaleBands() = 0;
    virtual void BuildBandTitles(size_t index) = 0;
    // The second request of the cycle: whether its list is loaded, sending it.
    virtual bool SecondListLoaded(GameCenter& center, const std::string& code) const = 0;
    virtual void RequestSecond(GameCenter& center, const std::string& code) = 0;
    virtual int32_t SecondReplyMessage() const = 0;
    // The day-trade page runs its timers only with a stock.
    virtual bool TimersNeedStock() const { return false; }
    void LayOut(int32_t bottom) override;

    int32_t BarTotal() const override { return int32_t(DayCount()); }
    daily_candles::Window ZoomedWindow(float steps) const override;
    daily_candles::Day CandleDay(int32_t index) const override;
    void PlaceAtPointer() override { LocateCursor(); }
    void ShowNewestTexts() override;
    void StartOver() override;

    // Fills the shared fields of a day from a daily K-bar (false: a date of
    // fewer than eight characters). prevMonth and prevYear carry the marks.
    bool FillFromKBar(const GameCenter* center, size_t index, MarginChartDay& day, int32_t& prevMonth,
                      int32_t& prevYear) const;
    // Steps after the days are in: drag scroll, quote, summary, window.
    void FinishRows();
    void ResetView();
    void RunCycle(float seconds);
    // A band `height` high from `top` down in `panel`: its three grid lines
    // and the scale labels of max, middle and min.
    void DrawBandScale(VisualComponent* panel, int32_t top, int32_t height, int32_t max, int32_t min);
    // The crosshair's line down a band panel and its date box.
    void DrawBandCrosshair(VisualComponent* panel);
    // Whether detail cell `index` holds a figure, and its sign (-1, 0, 1).
    virtual bool FigureSign(int32_t index, const std::string& text, int32_t& sign) const = 0;
};

// The days of one page's kind over the shared chart: the daily K-bars of
// the stock shown, each given the page's own figures from its second list,
// and the detail list built from them newest first.
template<typename Day>
class MarginDaysUI : public MarginChartUI {
public:
    // The day label and four figures.
    static constexpr int32_t kDetailCells = 5;

    using MarginChartUI::MarginChartUI;

    size_t DayCount() const override { return days.size(); }
    const MarginChartDay& DayAt(size_t index) const override { return days[index]; }
    void BuildRows() override;

    std::vector<Day> days;

protected:
    MarginChartDay& MutableDay(size_t index) override { return days[index]; }
    void AppendQuoteDay(const MarginChartDay& day) override;
    void ClearDays() override { days.clear(); }
    // Runs `read` with the page's second list locked; `ours` tells whether
    // the list is held for `code`.
    virtual void ReadSecondList(GameCenter& center, const std::string& code,
                                const std::function<void(bool ours)>& read) = 0;
    // The page's own figures of a day from daily K-bar `index`, the shared
    // fields already filled; false leaves the day out.
    virtual bool AddFigures(GameCenter& center, size_t index, bool secondOurs, Day& day) = 0;
    // The detail cells of a day after its label.
    virtual void AppendDetailCells(std::vector<std::string>& items, const Day& day) const = 0;
};

// The margin page: the candle chart over three bands of the stock's margin
// series (corporate columns 37, 32 and 39), each titled by its own HTML
// document, and the detail list of four daily figures.
class AnalyseMarginUI : public MarginDaysUI<MarginDay> {
public:
    static constexpr int32_t kBands = 3;

    explicit AnalyseMarginUI(ViewPageframeUI* owner);
    ~AnalyseMarginUI() override;

    std::string ClassName() const override { return "AnalyseMarginUI"; }
    UI* New() const override { return new AnalyseMarginUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysemarginui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;

    void PaintBands(VisualComponent* panel);
    void PaintBand(VisualComponent* panel, int32_t band, int32_t top, int32_t height);

    // The text of band k's title for a day (HTML).
    static std::string BandTitle(int32_t band, const MarginDay& day);
    // Widens an odd (max - min) by one so the middle label is exact; (0, 0)
    // when no positive value was seen.
    static void SettleBandRange(int32_t& max, int32_t& min);

    int32_t bandMax[kBands] {};
    int32_t bandMin[kBands] {};

protected:
    void ReadSecondList(GameCenter& center, const std::string& code,
                        const std::function<void(bool ours)>& read) override;
    bool AddFigures(GameCenter& center, size_t index, bool corporateOurs, MarginDay& day) override;
    void AppendDetailCells(std::vector<std::string>& items, const MarginDay& day) const override;
    bool FigureSign(int32_t index, const std::string& text, int32_t& sign) const override;
    void RescaleBands() override;
    void BuildBandTitles(size_t index) override;
    bool SecondListLoaded(GameCenter& center, const std::string& code) const override;
    void RequestSecond(GameCenter& center, const std::string& code) override;
    int32_t SecondReplyMessage() const override;

private:
    std::unique_ptr<HTMLDocument> m_bandDocuments[kBands];
};

// The day-trade page: the same candle chart over one band with the close
// and the day-trade ratio, the quarter's capital ratio and the amplitude in
// the detail list.
class AnalyseDaytradeUI : public MarginDaysUI<DaytradeDay> {
public:
    explicit AnalyseDaytradeUI(ViewPageframeUI* owner);
    ~AnalyseDaytradeUI() override;

    std::string ClassName() const override { return "AnalyseDaytradeUI"; }
    UI* New() const override { return new AnalyseDaytradeUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysedaytradeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;

    void PaintBand(VisualComponent* panel);

    // The performance key of the latest quarter reported by a date: text 11
    // of the year and text 10 of the quarter ("YYYYQQ").
    static std::string QuarterKey(int32_t year, int32_t month, int32_t day);
    // The largest integer part of the finite ratios, at least 0, raised by
    // one when odd.
    static int32_t RatioMax(const std::vector<float>& ratios);
    // A ratio's detail text: text 9, or "-" when the value is not finite.
    static std::string RatioText(float value);

    int32_t ratioMax { 0 };
    int32_t ratioMin { 0 };

protected:
    void ReadSecondList(GameCenter& center, const std::string& code,
                        const std::function<void(bool ours)>& read) override;
    bool AddFigures(GameCenter& center, size_t index, bool performanceOurs, DaytradeDay& day) override;
    void AppendDetailCells(std::vector<std::string>& items, const DaytradeDay& day) const override;
    bool FigureSign(int32_t index, const std::string& text, int32_t& sign) const override;
    void RescaleBands() override;
    void BuildBandTitles(size_t index) override;
    bool SecondListLoaded(GameCenter& center, const std::string& code) const override;
    void RequestSecond(GameCenter& center, const std::string& code) override;
    int32_t SecondReplyMessage() const override;
    bool TimersNeedStock() const override { return true; }
    void LayOut(int32_t bottom) override;

private:
    VisualComponent* m_seperatePanel { nullptr };
};
