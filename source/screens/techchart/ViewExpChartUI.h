#pragma once

#include "screens/techchart/ViewChartUI.h"

#include <cstdint>
#include <string>
#include <vector>

// The chart cell of a market index (text ids 3001 and 3004): the day's line
// from the index feed's rows against the previous close, on a scale of whole
// percents of it. No stock record, no data-center requests. Main thread
// only.
class ViewExpChartUI : public ViewChartUI {
public:
    static constexpr int32_t kTaiexText = 3001;
    static constexpr int32_t kOtcText = 3004;
    static constexpr int32_t kTxfText = 3007;

    ViewExpChartUI();
    ~ViewExpChartUI() override;

    UI* New() const override { return new ViewExpChartUI(); }
    std::string ClassName() const override { return "ViewExpChartUI"; }
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void BuildBars() override;
    void UpdateNameText() override;
    void ComputeScale() override { }
    void PaintChart(VisualComponent* panel) override;
    virtual void SetIndex(int32_t textId);

    const std::string& FeedDestination() const { return m_feedDestination; }
    float ReferencePrice() const { return float(m_referencePrice); }

protected:
    // The name line from the index record; false (old line kept) without a
    // record or a quote. Fills high, low and previous close.
    bool BuildIndexNameLine(double& high, double& low, double& previousClose);
    // The market cells' name line: the name, the value and its change in
    // the change's colour, then `tail`.
    void WriteMarketLine(int32_t fontIncrease, const std::string& name, const std::string& value, double change,
                         double percent, const std::string& tail);
    int32_t m_indexTextId { 0 };
    std::string m_feedDestination;
    double m_referencePrice { 0 };
};

namespace chartcell {
// The index rows "YYYYMMDDhhmmss,value,..." as minute bars placed by seconds
// after 09:00 of the first row's day: a row inside a minute goes to the next
// one, two rows of a minute leave the later value, rows from 13:31 change
// only the last bar's close and rows after 13:59 are left out.
void IndexBarsFromRows(const std::vector<std::string>& rows, std::vector<ChartBar>& bars);
// A bar of the same time offset takes the close, else the bar is added.
void AddOrUpdateBar(std::vector<ChartBar>& bars, ChartBar bar);
} // namespace chartcell
