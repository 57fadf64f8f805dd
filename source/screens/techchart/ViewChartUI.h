#pragma once

#include "chart/ChartBar.h"
#include "net/FeedHolder.h"
#include "ui/CustomUI.h"
#include "ui/RetryBackoff.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
struct KBarRecord;
class StockInfo;
class VCHTMLViewer;
class VCLabel;
class VCPanel;
class VisualComponent;

// One cell of the watch-list grid in its chart mode: the day's price line of
// one stock against its reference price, with its name and quote on top.
// The minute bars come from the "/topic/mk" body the data center injects
// into the quote store, asked for every 15 s. The grid owns the stock record
// and outlives the cell. Main thread only (frame update, UI messages,
// control events, painting).
class ViewChartUI : public CustomUI {
public:
    // The cell's design size: the layout scales against it.
    static constexpr int32_t kDesignWidth = 1024;
    static constexpr int32_t kDesignHeight = 600;
    static constexpr float kRequestSoon = 0.1f;
    static constexpr float kRequestEvery = 15.0f;
    // Seconds of the session drawn: 09:00 to 13:30, or 15:00 on the
    // emerging board.
    static constexpr float kSessionSeconds = 16200.0f;
    static constexpr float kEmergingSessionSeconds = 21600.0f;
    // The name line is cut to this many bytes (at a character boundary).
    static constexpr size_t kNameLineBytes = 254;

    struct AxisMark {
        std::string text;
        int32_t x { 0 }; // from the chart panel's left edge
    };

    ViewChartUI();
    ~ViewChartUI() override;

    UI* New() const override { return new ViewChartUI(); }
    std::string ClassName() const override { return "ViewChartUI"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "viewchartui.xml"; }

    // Own operations, in this order: the market cells override them.
    virtual void BuildBars();
    virtual void UpdateNameText();
    virtual void ComputeScale();
    virtual void PaintChart(VisualComponent* panel);

    void SetStock(StockInfo* stock);
    void OnNameLink(const std::string& target);
    void BuildAxis();
    void PlaceLimitPanel();

    // What the painters, tests and benchmarks read.
    StockInfo* Stock() const { return m_stock; }
    const std::vector<ChartBar>& Bars() const { return m_bars; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }
    const std::vector<AxisMark>& AxisLabels() const { return m_axisLabels; }

protected:
    GameCenter* CurrentCenter() const;
    static bool TradingDay();
    // The name line's template (NameViewer's Hint) filled with its six
    // typed arguments, cut to kNameLineBytes at a character boundary.
    std::string NameLine(int32_t fontSize, const std::string& name, const char* colour, const std::string& price,
                         const std::string& change) const;
    // NameViewer's document: "<b>", the line, "</b>", laid out.
    void WriteNameLine(const std::string& line);
    // The frame, the grid lines with their labels and the reference line;
    // then the day's line of `bars` against `reference` over `daySeconds`
    // (a scale of no height draws the line flat on the middle).
    void PaintFrame(VisualComponent* panel, const std::vector<AxisMark>& marks);
    void PaintLine(VisualComponent* panel, float reference, float daySeconds);

    // Controls of the layout (owned by it).
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCPanel* m_limitPanel { nullptr };
    VCHTMLViewer* m_nameViewer { nullptr };

    std::string m_subscriptionId;
    FeedHolder m_feeds;
    float m_requestTimer { 0 };
    RetryBackoff m_tokenFailures; // told once a run; the poll paces the fetches
    bool m_hasBars { false };
    bool m_barsDirty { false };
    std::vector<ChartBar> m_bars;
    float m_pixelsPerSecond { 0 };
    float m_scaleTop { 0 };
    float m_scaleBottom { 0 };
    bool m_axisBuilt { false };
    StockInfo* m_stock { nullptr }; // the grid's; never freed here
    std::vector<AxisMark> m_axisLabels;
    int32_t m_cellWidth { 0 };
    int32_t m_cellHeight { 0 };
};

// The cells' arithmetic, kept apart to be checked on plain numbers.
namespace chartcell {
struct Scale {
    float top { 0 };
    float bottom { 0 };
};
// The stock cell's scale: symmetric about the reference, from the closes
// above 0 (the low of the bar with the lowest close); high to low when both
// lie equally far from it.
Scale StockScale(const std::vector<ChartBar>& bars, float reference);
// The market cells' scale: the larger distance of high and low from the
// reference rounded up to the next whole percent of it. Equal distances
// give high to low (`equalToRange`) or 0 to 0.
Scale PercentScale(float high, float low, float reference, bool equalToRange);
// The first half of the characters of a UTF-8 name (never a cut character).
std::string HalfName(const std::string& name);
// At most `bytes` bytes of a UTF-8 text, cut before a character that does
// not fit whole.
std::string CutUtf8(const std::string& text, size_t bytes);
// Minute bars of "/topic/mk" rows placed by seconds after 09:00 of `baseDate`
// ("YYYYMMDD"), in Taiwan time whatever the machine's zone; false when a row
// is damaged (the bars are left as they were).
bool BarsFromRows(const std::vector<KBarRecord>& rows, const std::string& baseDate,
                  std::vector<ChartBar>& bars);
} // namespace chartcell
